#pragma once
// The error tone. The window sounds it through this interface so that tests can count tones
// instead of hearing them.

#include <memory>

namespace lumera {

class Tone {
public:
    virtual ~Tone() = default;
    // Starts a tone of `frequencyHz` lasting `durationMs` and returns at once; the window stays
    // responsive while it plays. Silent where the machine has no audio output.
    virtual void Beep(int frequencyHz, int durationMs) = 0;
};

// The machine's default audio output.
std::unique_ptr<Tone> makeAudioTone();

}  // namespace lumera
