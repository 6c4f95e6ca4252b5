#include "sound/tonesequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumera {

ToneSequencer::ToneSequencer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      rampFrames_(std::max<std::int64_t>(1, framesFor(kRampMs))),
      gapFrames_(framesFor(kGapMs)) {}

std::int64_t ToneSequencer::framesAhead() const {
    std::int64_t ahead = playing_ ? frames_ - done_ + gapFrames_ : silenceLeft_;
    for (const Queued& q : queue_) ahead += q.frames + gapFrames_;
    return ahead;
}

bool ToneSequencer::enqueue(int frequencyHz, int durationMs, std::int64_t askedAtMs) {
    const std::int64_t frames = framesFor(std::min(durationMs, kLongestToneMs));
    if (frequencyHz <= 0 || 2 * frequencyHz >= sampleRate_ || durationMs <= 0 || frames <= 0) {
        ++counts_.refused;
        return false;
    }
    // Tones that can no longer start in time give up their places (the output has stalled).
    const auto stale = [&](const Queued& q) { return askedAtMs - q.dueMs > kMaxLateMs; };
    const auto kept = std::remove_if(queue_.begin(), queue_.end(), stale);
    counts_.droppedLate += long(queue_.end() - kept);
    queue_.erase(kept, queue_.end());

    if (pending() >= kMaxPending) {
        ++counts_.droppedFull;
        return false;
    }
    const double dueMs = double(askedAtMs) + 1000.0 * double(framesAhead()) / sampleRate_;
    queue_.push_back({2.0 * std::numbers::pi * frequencyHz / sampleRate_, frames, dueMs});
    return true;
}

void ToneSequencer::render(std::span<float> out, std::int64_t nowMs) {
    const double msPerFrame = 1000.0 / sampleRate_;
    if (playing_ && renderedToMs_ >= 0 && double(nowMs) - renderedToMs_ > kMaxLateMs) {
        // What is left of the tone would come long after its start: not a tone any more.
        playing_ = false;
        silenceLeft_ = gapFrames_;
        ++counts_.finished;
        ++counts_.cut;
    }
    renderedToMs_ = double(nowMs) + double(out.size()) * msPerFrame;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!playing_ && silenceLeft_ == 0) {
            const double atMs = double(nowMs) + double(i) * msPerFrame;
            while (!queue_.empty() && !playing_) {
                const Queued next = queue_.front();
                queue_.pop_front();
                if (atMs - next.dueMs > kMaxLateMs) {
                    ++counts_.droppedLate;
                    continue;
                }
                playing_ = true;
                phaseStep_ = next.phaseStep;
                frames_ = next.frames;
                done_ = 0;
                ++counts_.started;
            }
        }
        out[i] = nextSample();
    }
}

// The envelope rises from 0 on a tone's first frame to 1 over the ramp and falls back to 0 on
// its last frame, so that each tone starts and ends in silence.
float ToneSequencer::nextSample() {
    if (!playing_) {
        if (silenceLeft_ > 0) --silenceLeft_;
        return 0.0f;
    }
    const std::int64_t i = done_;
    const double gain = std::min(
        {1.0, double(i) / double(rampFrames_), double(frames_ - 1 - i) / double(rampFrames_)});
    const double value = kAmplitude * gain * std::sin(phaseStep_ * double(i));
    if (++done_ == frames_) {
        playing_ = false;
        silenceLeft_ = gapFrames_;
        ++counts_.finished;
    }
    return float(value);
}

}  // namespace lumera
