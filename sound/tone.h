#pragma once
// The error tone. The window sounds it through this interface so that tests can count tones
// instead of hearing them.

#include <memory>

namespace lumera {

// What a Tone has done with its Beeps so far. A Beep ends up in exactly one of started (and then
// finished), droppedFull, droppedLate, silent or refused; one still queued is in none yet.
struct ToneCounts {
    long beeps = 0;          // Beep calls taken
    long started = 0;        // tones whose first sample went to the output
    long finished = 0;       // tones whose last sample went to the output, or cut short
    long cut = 0;            // of those, cut short: the output stalled while they played
    long droppedFull = 0;    // refused: ten tones were already waiting or playing
    long droppedLate = 0;    // could not start within ~200 ms of their turn
    long silent = 0;         // no audio output to play them on
    long refused = 0;        // frequency or duration out of range
    long outputsOpened = 0;  // times the audio output was opened or reopened
};

class Tone {
public:
    virtual ~Tone() = default;
    // Queues a tone of `frequencyHz` lasting `durationMs` (cut to 2 s) and returns at once, from
    // any thread; the window stays responsive while it plays and while the audio output hangs.
    // Each call is a tone of its own: it follows the tones already queued after a short silence.
    // At most ten tones wait or play at a time (further calls are dropped), and a tone that
    // cannot start within ~200 ms of its turn (the call, or the end of the tones queued before
    // it) is dropped. Silent where the machine has no audio output.
    virtual void beep(int frequencyHz, int durationMs) = 0;

    // What became of the calls so far; all zero for a Tone that keeps no count.
    virtual ToneCounts counts() const { return {}; }
};

// The machine's default audio output, driven from a thread of its own.
std::unique_ptr<Tone> makeAudioTone();

}  // namespace lumera
