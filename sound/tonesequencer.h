#pragma once
// The error tone's samples: a queue of sine tones, each with its own fade in and out, played one
// after the other with a short silence between them. Plain computation with no audio device:
// the caller says what time it is, so the queueing rules can be checked sample by sample.
//
// Times are milliseconds of one steady clock of the caller's choosing; samples are values in
// [-1, 1] (one a frame, the caller spreads them over the output's channels).

#include <cstdint>
#include <deque>
#include <span>

#include "sound/tonecounts.h"

namespace lumera {

class ToneSequencer {
  public:
    static constexpr int kGapMs = 15;            // silence from the end of a tone to the next
    static constexpr int kMaxPending = 10;       // tones waiting or playing; more are refused
    static constexpr int kMaxLateMs = 200;       // a tone that cannot start this late is dropped
    static constexpr int kLongestToneMs = 2000;  // longer tones are cut to this
    static constexpr int kRampMs = 2;            // fade in and out, against clicks
    static constexpr double kAmplitude = 0.5;    // of full scale

    explicit ToneSequencer(int sampleRate);

    // Queues a tone of `frequencyHz` lasting `durationMs`, asked for at `askedAtMs`. It is due
    // when the sound queued ahead of it (and the gap after that) has played, counted from
    // `askedAtMs`; it is dropped if rendering reaches it more than kMaxLateMs after that.
    // False when refused: out of range, or kMaxPending tones already pending.
    bool enqueue(int frequencyHz, int durationMs, std::int64_t askedAtMs);

    // Fills `out` with the next samples. `nowMs` is the time of out[0]; each later sample is
    // 1/sampleRate later. A tone once started plays to its end, unless the output stalls: when
    // this call comes more than kMaxLateMs after the samples of the one before ran out, the rest
    // of the tone playing is dropped.
    void render(std::span<float> out, std::int64_t nowMs);

    int pending() const { return int(queue_.size()) + (playing_ ? 1 : 0); }
    // What became of the tones offered so far: started, finished, cut, droppedFull (refused at
    // enqueue, kMaxPending already pending), droppedLate (not started within kMaxLateMs of their
    // due time) and refused (frequency or duration out of range); the other counters stay 0.
    const ToneCounts& counts() const { return counts_; }
    int sampleRate() const { return sampleRate_; }

  private:
    struct Queued {
        double phaseStep;  // radians a frame
        std::int64_t frames;
        double dueMs;
    };

    std::int64_t framesFor(int ms) const { return std::int64_t(sampleRate_) * ms / 1000; }
    // Frames until a tone queued now could start.
    std::int64_t framesAhead() const;
    float nextSample();

    int sampleRate_;
    std::int64_t rampFrames_;
    std::int64_t gapFrames_;
    std::deque<Queued> queue_;  // waiting, in order
    bool playing_ = false;
    double phaseStep_ = 0.0;        // radians a frame
    std::int64_t done_ = 0;         // frames of the playing tone rendered
    std::int64_t frames_ = 0;       // frames of the playing tone
    std::int64_t silenceLeft_ = 0;  // frames of the gap still to come before a tone may start
    double renderedToMs_ = -1.0;    // when the samples rendered so far run out; -1 before any
    ToneCounts counts_;
};

}  // namespace lumera
