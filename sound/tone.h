#pragma once
// The error tone. The window sounds it through this interface so that tests can count tones
// instead of hearing them.

#include <QString>
#include <memory>

#include "sound/tonecounts.h"

namespace lumera {

class Tone {
  public:
    virtual ~Tone() = default;
    // Queues a tone of `frequencyHz` lasting `durationMs` (cut to 2 s) and returns at once, from
    // any thread; the window stays responsive while it plays and while the audio output hangs.
    // Each call is a tone of its own: it follows the tones already queued after a short silence.
    // At most ten tones wait or play at a time, and at most eight calls wait for an output that
    // has not taken them (so eight calls in a row at most before the event loop turns; further
    // calls are dropped, never stored), and a tone that cannot start within ~200 ms of its turn
    // (the call, or the end of the tones queued before it) is dropped. Silent where the machine
    // has no audio output.
    virtual void beep(int frequencyHz, int durationMs) = 0;

    // What became of the calls so far; all zero for a Tone that keeps no count.
    virtual ToneCounts counts() const { return {}; }
};

// The machine's default audio output, played by the tone helper `lumera-tone` in this program's
// own folder (QCoreApplication::applicationDirPath(), in the build tree and installed alike).
// Make it, use it and destroy it on a thread with an event loop (the GUI thread); destroying it
// ends the helper at once, whatever the sound server is doing. Silent without an application
// object or a helper.
std::unique_ptr<Tone> makeAudioTone();
// The same through the helper program at `helperProgram`.
std::unique_ptr<Tone> makeAudioTone(const QString& helperProgram);

}  // namespace lumera
