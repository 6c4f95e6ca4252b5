#pragma once
// The tone helper's audio output (Qt Multimedia): plays the requested tones on the machine's
// default audio output and says what became of them. Lives in the helper process alone
// (helpertone.cpp says why); everything here runs on the thread that made it, under its event
// loop.

#include <functional>
#include <memory>

#include "sound/tonecounts.h"
#include "sound/toneprotocol.h"

namespace lumera {

class ToneOutput {
  public:
    // `changed` is called with the counts whenever they have changed (beeps is not counted
    // here: the calls are counted where they are made).
    explicit ToneOutput(std::function<void(const ToneCounts&)> changed);
    ~ToneOutput();
    ToneOutput(const ToneOutput&) = delete;
    ToneOutput& operator=(const ToneOutput&) = delete;

    // Plays the tone of `request` after those queued, as Tone::beep describes.
    void beep(const ToneRequest& request);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumera
