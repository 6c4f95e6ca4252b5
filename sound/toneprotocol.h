#pragma once
// The lines between the program and its tone helper (lumera-tone), one message a line of ASCII:
//   program -> helper, on its standard input:   "beep <frequencyHz> <durationMs> <askedAtMs>"
//   helper -> program, on its standard output:  "counts <n> <n> ..." (kToneCounters' order)
// In the helper's counts, beeps is the requests it has taken so far (handed to its output).
// askedAtMs is milliseconds of std::chrono::steady_clock, which on Linux is CLOCK_MONOTONIC and
// so the same clock in both processes: the helper judges a tone's lateness from the moment the
// program was asked for it, however long the request took to get there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sound/tonecounts.h"

namespace lumera {

struct ToneRequest {
    int frequencyHz = 0;
    int durationMs = 0;
    std::int64_t askedAtMs = 0;
    bool operator==(const ToneRequest&) const = default;
};

// Longest line either side writes, its newline included; a longer line is not one of ours.
inline constexpr std::size_t kToneLineMax = 256;

// The line for `request` or `counts`, ending in a newline.
std::string toneRequestLine(const ToneRequest& request);
std::string toneCountsLine(const ToneCounts& counts);

// A line as written above, without its newline; nothing for any other text (a missing or extra
// field, a number out of range, a negative count).
std::optional<ToneRequest> parseToneRequest(std::string_view line);
std::optional<ToneCounts> parseToneCounts(std::string_view line);

// Milliseconds of std::chrono::steady_clock: the time base of askedAtMs.
std::int64_t steadyClockMs();

}  // namespace lumera
