#pragma once
// What the error tone has done with its Beeps: one set of counters for every part that counts
// (the sequencer its tones, the audio output its silent calls and openings, the window's side
// its calls), summed with +=.

#include <array>

namespace lumera {

// A Beep ends up in exactly one of started (and then finished), droppedFull, droppedLate, silent
// or refused; one still queued, or lost with a tone helper that ended, is in none.
struct ToneCounts {
    long beeps = 0;          // Beep calls taken
    long started = 0;        // tones whose first sample went to the output
    long finished = 0;       // tones whose last sample went to the output, or cut short
    long cut = 0;            // of those, cut short: the output stalled while they played
    long droppedFull = 0;    // refused: ten tones were already waiting or playing, or eight
                             // requests waited for a helper that did not take them
    long droppedLate = 0;    // could not start within ~200 ms of their turn
    long silent = 0;         // no audio output to play them on
    long refused = 0;        // frequency or duration out of range
    long outputsOpened = 0;  // times the audio output was opened or reopened

    ToneCounts& operator+=(const ToneCounts& other);
    bool operator==(const ToneCounts&) const = default;
};

// Every counter, in the order the tone helper writes them (toneprotocol.h).
inline constexpr std::array kToneCounters = {
    &ToneCounts::beeps,  &ToneCounts::started,     &ToneCounts::finished,
    &ToneCounts::cut,    &ToneCounts::droppedFull, &ToneCounts::droppedLate,
    &ToneCounts::silent, &ToneCounts::refused,     &ToneCounts::outputsOpened,
};

static_assert(sizeof(ToneCounts) == kToneCounters.size() * sizeof(long),
              "every counter of ToneCounts is in kToneCounters");

inline ToneCounts& ToneCounts::operator+=(const ToneCounts& other) {
    for (const auto counter : kToneCounters) this->*counter += other.*counter;
    return *this;
}

}  // namespace lumera
