/*
 * Turns requests and counts into single text lines and back. Both parsers split the line into
 * words first, then check the word count and leading keyword, and convert each number strictly, so
 * a line is taken whole or not at all.
 */
#include "sound/toneprotocol.h"

#include <charconv>
#include <chrono>
#include <vector>

namespace lumera {

namespace {

constexpr std::string_view kBeep = "beep";
constexpr std::string_view kCounts = "counts";

// The words of `line` between single spaces; nothing if any is empty (two spaces in a row, a
// space at either end) or the line is too long.
std::optional<std::vector<std::string_view>> words(std::string_view line) {
    // The limit includes the newline, which `line` lacks, so 255 characters is the longest
    // accepted.
    if (line.size() >= kToneLineMax) return std::nullopt;
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        // A trailing space leaves an empty rest, so the next round ends here. The words returned
        // point into the caller's text and must not outlive it.
        if (word.empty()) return std::nullopt;
        out.push_back(word);
        if (space == std::string_view::npos) return out;
        line.remove_prefix(space + 1);
    }
}

// The whole of `word` as a decimal number of type T.
template <typename T>
std::optional<T> number(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "12x" stops at the x and fails the end check; a value too large for T sets the error.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string toneRequestLine(const ToneRequest& request) {
    return std::string(kBeep) + ' ' + std::to_string(request.frequencyHz) + ' ' +
           std::to_string(request.durationMs) + ' ' + std::to_string(request.askedAtMs) + '\n';
}

std::string toneCountsLine(const ToneCounts& counts) {
    std::string line(kCounts);
    for (const auto counter : kToneCounters) line += ' ' + std::to_string(counts.*counter);
    return line + '\n';
}

std::optional<ToneRequest> parseToneRequest(std::string_view line) {
    const auto w = words(line);
    if (!w || w->size() != 4 || (*w)[0] != kBeep) return std::nullopt;
    // Zero or negative values pass here; ToneSequencer::enqueue refuses them.
    const auto frequency = number<int>((*w)[1]);
    const auto duration = number<int>((*w)[2]);
    const auto askedAt = number<std::int64_t>((*w)[3]);
    if (!frequency || !duration || !askedAt) return std::nullopt;
    return ToneRequest{*frequency, *duration, *askedAt};
}

std::optional<ToneCounts> parseToneCounts(std::string_view line) {
    const auto w = words(line);
    // Nine counters and the keyword make ten words; both sides must share kToneCounters' order,
    // since the values carry no names.
    if (!w || w->size() != kToneCounters.size() + 1 || (*w)[0] != kCounts) return std::nullopt;
    ToneCounts counts;
    for (std::size_t i = 0; i < kToneCounters.size(); ++i) {
        const auto value = number<long>((*w)[i + 1]);
        if (!value || *value < 0) return std::nullopt;
        counts.*kToneCounters[i] = *value;
    }
    return counts;
}

std::int64_t steadyClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace lumera
