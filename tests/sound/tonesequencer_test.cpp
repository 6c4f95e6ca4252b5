// The error tone's queueing rules, checked on the samples the sequencer renders: each call is a
// tone of its own, queued after the one playing with a gap of silence, at most ten pending, and
// none started later than ~200 ms after it was due.

#include "sound/tonesequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace lumera {
namespace {

constexpr int kRate = 48000;
constexpr std::int64_t kFramesPerMs = kRate / 1000;

struct Call {
    std::int64_t atMs;  // wall time of the call
    int frequencyHz = 400;
    int durationMs = 100;
};

// What a simulated output pulled from a sequencer.
struct Played {
    std::vector<float> samples;  // every sample rendered, in order (a stall renders none)
    ToneCounts counts;
    int refusedCalls = 0;  // calls for which enqueue returned false
};

// Runs an output that pulls `chunkFrames` at a time in real time for `totalMs` of wall time,
// except from `stallFromMs` to `stallToMs`, when it pulls nothing (a server that has stopped).
// Each call is made as soon as the wall clock reaches its time, between two pulls.
Played simulate(const std::vector<Call>& calls, std::int64_t totalMs, std::int64_t chunkFrames,
                std::int64_t stallFromMs = -1, std::int64_t stallToMs = -1) {
    ToneSequencer sequencer(kRate);
    Played played;
    std::size_t next = 0;
    std::vector<float> chunk(static_cast<std::size_t>(chunkFrames));
    for (std::int64_t wallFrames = 0; wallFrames < totalMs * kFramesPerMs;
         wallFrames += chunkFrames) {
        const std::int64_t nowMs = wallFrames / kFramesPerMs;
        for (; next < calls.size() && calls[next].atMs * kFramesPerMs <= wallFrames; ++next)
            if (!sequencer.enqueue(calls[next].frequencyHz, calls[next].durationMs,
                                   calls[next].atMs))
                ++played.refusedCalls;
        if (nowMs >= stallFromMs && nowMs < stallToMs) continue;
        sequencer.render(chunk, nowMs);
        played.samples.insert(played.samples.end(), chunk.begin(), chunk.end());
    }
    played.counts = sequencer.counts();
    return played;
}

struct Heard {
    std::int64_t first;  // first and last sounding sample
    std::int64_t last;
    double pitchHz;
    double lengthMs() const { return double(last - first + 1) / kFramesPerMs; }
};

// The tones in `samples`: runs of sound with no silence of 1 ms or more inside (a sine is
// silent only for a sample at a time, near its zero crossings).
std::vector<Heard> tonesIn(const std::vector<float>& samples) {
    std::vector<Heard> tones;
    const auto sounding = [&](std::size_t i) { return std::abs(samples[i]) > 1e-6f; };
    std::size_t i = 0;
    while (i < samples.size()) {
        if (!sounding(i)) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        std::size_t last = i;
        for (; i < samples.size() && i - last < std::size_t(kFramesPerMs); ++i)
            if (sounding(i)) last = i;
        // Pitch from the first to the last upward zero crossing.
        int crossings = 0;
        std::size_t firstCrossing = 0;
        std::size_t lastCrossing = 0;
        for (std::size_t k = first + 1; k <= last; ++k) {
            if (!(samples[k - 1] < 0 && samples[k] >= 0)) continue;
            if (crossings++ == 0) firstCrossing = k;
            lastCrossing = k;
        }
        const double pitchHz =
            crossings < 2 ? 0.0
                          : (crossings - 1) * double(kRate) / double(lastCrossing - firstCrossing);
        tones.push_back({std::int64_t(first), std::int64_t(last), pitchHz});
    }
    return tones;
}

// Every tone lasts 100 ms (within a sample at each end, silent under the fade) at 400 Hz, and
// each follows the one before after the gap of silence, and no more than `maxGapMs` later.
void expectSeparateTones(const std::vector<Heard>& tones, double maxGapMs = 20.0) {
    for (std::size_t k = 0; k < tones.size(); ++k) {
        EXPECT_NEAR(tones[k].lengthMs(), 100.0, 0.05) << "tone " << k;
        EXPECT_NEAR(tones[k].pitchHz, 400.0, 4.0) << "tone " << k;
        if (k == 0) continue;
        const double gapMs = double(tones[k].first - tones[k - 1].last - 1) / kFramesPerMs;
        EXPECT_GE(gapMs, ToneSequencer::kGapMs) << "before tone " << k;
        EXPECT_LE(gapMs, maxGapMs) << "before tone " << k;
    }
}

TEST(ToneSequencer, OneCallSoundsOneToneAtOnceThenSilence) {
    const Played played = simulate({{0}}, 500, 480);
    const auto tones = tonesIn(played.samples);
    ASSERT_EQ(tones.size(), 1u);
    expectSeparateTones(tones);
    EXPECT_LE(tones[0].first, 1) << "the tone starts with the first sample pulled after the call";
    for (const float v : played.samples) EXPECT_LE(std::abs(v), ToneSequencer::kAmplitude + 1e-6);
    EXPECT_EQ(played.counts.started, 1);
    EXPECT_EQ(played.counts.finished, 1);
}

// Calls close together: each one its own tone, queued one after the other, ten at most.
struct BurstCase {
    const char* name;
    int calls;
    int spacingMs;    // between one call and the next
    int tones;        // heard
    double maxGapMs;  // the longest silence between two of them
};

class ToneBurst : public testing::TestWithParam<BurstCase> {};

TEST_P(ToneBurst, EachCallIsAToneOfItsOwnUpToTen) {
    const BurstCase& c = GetParam();
    std::vector<Call> calls;
    for (int k = 0; k < c.calls; ++k) calls.push_back({std::int64_t(k) * c.spacingMs});
    const Played played = simulate(calls, 3000, 480);
    const auto tones = tonesIn(played.samples);
    EXPECT_EQ(int(tones.size()), c.tones);
    expectSeparateTones(tones, c.maxGapMs);
    EXPECT_EQ(played.counts.started, c.tones);
    EXPECT_EQ(played.counts.droppedFull, c.calls - c.tones);
    EXPECT_EQ(played.refusedCalls, c.calls - c.tones);
    EXPECT_EQ(played.counts.droppedLate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ToneBurst,
    testing::Values(
        BurstCase{"TwoAtOnce", 2, 0, 2, 20.0}, BurstCase{"TwoWhileTheFirstPlays", 2, 50, 2, 20.0},
        BurstCase{"TenAtOnce", 10, 0, 10, 20.0}, BurstCase{"Ten30msApart", 10, 30, 10, 20.0},
        BurstCase{"ElevenAtOnce", 11, 0, 10, 20.0}, BurstCase{"FortyAtOnce", 40, 0, 10, 20.0},
        // Each after the one before has ended: sounded when called, 50 ms apart.
        BurstCase{"Twenty150msApart", 20, 150, 20, 50.1}),
    [](const testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

TEST(ToneSequencer, TheQueueTakesCallsAgainOnceTonesHaveFinished) {
    ToneSequencer sequencer(kRate);
    for (int k = 0; k < ToneSequencer::kMaxPending; ++k)
        EXPECT_TRUE(sequencer.enqueue(400, 100, 0));
    EXPECT_EQ(sequencer.pending(), ToneSequencer::kMaxPending);
    EXPECT_FALSE(sequencer.enqueue(400, 100, 0));

    std::vector<float> chunk(480);
    std::int64_t nowMs = 0;
    for (; nowMs < 1500; nowMs += 10) sequencer.render(chunk, nowMs);
    EXPECT_EQ(sequencer.pending(), 0);
    EXPECT_EQ(sequencer.counts().finished, ToneSequencer::kMaxPending);
    EXPECT_TRUE(sequencer.enqueue(400, 100, nowMs));
}

// A tone the output reaches more than ~200 ms after it was due is dropped; one it has started
// plays to its end.
struct LateCase {
    const char* name;
    std::vector<Call> calls;
    std::int64_t stallFromMs, stallToMs;  // the output pulls nothing meanwhile
    int tones;                            // heard
    long droppedLate;
    double firstToneMs = 100.0;  // heard of the first tone
};

class ToneLateness : public testing::TestWithParam<LateCase> {};

TEST_P(ToneLateness, TonesThatCannotStartInTimeAreDropped) {
    const LateCase& c = GetParam();
    const Played played = simulate(c.calls, 3000, 480, c.stallFromMs, c.stallToMs);
    auto tones = tonesIn(played.samples);
    ASSERT_EQ(int(tones.size()), c.tones);
    if (!tones.empty()) {
        EXPECT_NEAR(tones[0].lengthMs(), c.firstToneMs, 0.05);
        EXPECT_EQ(played.counts.cut, c.firstToneMs < 100.0 ? 1 : 0);
        if (c.firstToneMs < 100.0) tones.erase(tones.begin());
    }
    expectSeparateTones(tones);
    EXPECT_EQ(played.counts.finished, c.tones);
    EXPECT_EQ(played.counts.droppedLate, c.droppedLate);
    EXPECT_EQ(played.counts.started, c.tones);
    EXPECT_EQ(played.counts.droppedFull, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, ToneLateness,
    testing::Values(
        LateCase{"OutputStarts150msLate", {{0}}, 0, 150, 1, 0},
        LateCase{"OutputStarts250msLate", {{0}}, 0, 250, 0, 1},
        // The first has started when the output stops: what is left of it, and the two queued
        // behind it, are stale by the time it comes back.
        LateCase{"StallMidToneDropsTheRest", {{0}, {0}, {0}}, 50, 1000, 1, 2, 50.0},
        // Called now and then while the output has stopped: each stale one gives up its place
        // to the next, so the queue does not fill, and a call after it is back sounds.
        LateCase{
            "CallsDuringAStall", {{100}, {400}, {700}, {1000}, {1300}, {2000}}, 50, 1550, 1, 5},
        // Back within ~200 ms: the tone playing goes on, and the queue with it.
        LateCase{"ShortStallKeepsTheQueue", {{0}, {0}, {0}}, 150, 250, 3, 0},
        LateCase{"ShortStallMidTone", {{0}, {0}}, 50, 200, 2, 0}),
    [](const testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// How the output pulls the samples does not change them.
class ToneChunking : public testing::TestWithParam<std::int64_t> {};

TEST_P(ToneChunking, TheSamplesDoNotDependOnHowTheyArePulled) {
    const std::vector<Call> calls = {{0}, {0, 440, 30}, {0, 400, 100}, {1000, 523, 250}, {2000}};
    const Played reference = simulate(calls, 3000, 48000);
    const Played played = simulate(calls, 3000, GetParam());
    ASSERT_EQ(played.samples.size(), reference.samples.size());
    for (std::size_t i = 0; i < reference.samples.size(); ++i)
        ASSERT_EQ(played.samples[i], reference.samples[i]) << "sample " << i;
    EXPECT_EQ(tonesIn(played.samples).size(), calls.size());
}

INSTANTIATE_TEST_SUITE_P(Pulls, ToneChunking, testing::Values(1, 16, 480, 4800),
                         [](const testing::TestParamInfo<std::int64_t>& info) {
                             return std::to_string(info.param) + "Frames";
                         });

// Out of range calls are refused and make no sound; long ones are cut.
struct RangeCase {
    const char* name;
    int frequencyHz;
    int durationMs;
    double heardMs;  // 0: refused
};

class ToneRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ToneRange, OutOfRangeCallsAreRefusedAndLongOnesCut) {
    const RangeCase& c = GetParam();
    const Played played = simulate({{0, c.frequencyHz, c.durationMs}}, 3000, 480);
    const auto tones = tonesIn(played.samples);
    if (c.heardMs == 0) {
        EXPECT_TRUE(tones.empty());
        EXPECT_EQ(played.counts.refused, 1);
        EXPECT_EQ(played.refusedCalls, 1);
        return;
    }
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].lengthMs(), c.heardMs, 0.05);
    EXPECT_NEAR(tones[0].pitchHz, c.frequencyHz, c.frequencyHz * 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ToneRange,
    testing::Values(RangeCase{"ZeroHz", 0, 100, 0}, RangeCase{"NegativeHz", -400, 100, 0},
                    RangeCase{"AtNyquist", kRate / 2, 100, 0}, RangeCase{"ZeroMs", 400, 0, 0},
                    RangeCase{"NegativeMs", 400, -100, 0}, RangeCase{"HighPitch", 8000, 100, 100},
                    RangeCase{"LongestKept", 400, ToneSequencer::kLongestToneMs,
                              ToneSequencer::kLongestToneMs},
                    RangeCase{"LongerCut", 400, 5000, ToneSequencer::kLongestToneMs}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera
