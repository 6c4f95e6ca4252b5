/*
 * Turns a raw recording into a list of measured tones. The file's bytes become 16-bit samples, and
 * one pass over them groups the loud ones into runs, with a level set from the recording's own
 * peak. Each run is measured as it closes: start and length from its first and last loud samples,
 * pitch from its zero crossings.
 */
#include "tools/tone_soak/captureanalysis.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lumera::soak {

namespace {

// Pitch from the upward zero crossings between `first` and `last`, placed between samples by
// linear interpolation.
double pitchOf(const std::vector<std::int16_t>& s, std::size_t first, std::size_t last,
               int sampleRate) {
    double firstCrossing = -1.0;
    double lastCrossing = -1.0;
    int crossings = 0;
    for (std::size_t i = first + 1; i <= last; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double before = s[i - 1];
            const double after = s[i];
            // From -100 at sample 9 to 300 at sample 10 the crossing lies at 9.25.
            const double at = double(i - 1) + (-before) / (after - before);
            if (crossings == 0) firstCrossing = at;
            lastCrossing = at;
            ++crossings;
        }
    }
    if (crossings < 2 || lastCrossing <= firstCrossing) return 0.0;
    // N crossings span N - 1 periods: 40 crossings over 4680 samples at 48000 Hz give 400 Hz.
    return (crossings - 1) / (lastCrossing - firstCrossing) * sampleRate;
}

}  // namespace

std::vector<MeasuredTone> findTones(const std::vector<std::int16_t>& samples, int sampleRate,
                                    double threshold, double maxGapMs) {
    std::vector<MeasuredTone> tones;
    if (samples.empty() || sampleRate <= 0) return tones;

    int peak = 0;
    for (const std::int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
    // Below this it is noise or dither, not a tone.
    constexpr int kQuietest = 64;
    if (peak < kQuietest) return tones;
    // A peak of 16384 with threshold 0.1 gives 1638; the floor takes over for faint recordings.
    const int level = std::max(kQuietest, int(peak * threshold));
    const auto maxGap = std::size_t(maxGapMs * sampleRate / 1000.0);

    const auto close = [&](std::size_t first, std::size_t last) {
        MeasuredTone t;
        t.startMs = 1000.0 * double(first) / sampleRate;
        t.lengthMs = 1000.0 * double(last - first + 1) / sampleRate;
        t.pitchHz = pitchOf(samples, first, last, sampleRate);
        int top = 0;
        for (std::size_t i = first; i <= last; ++i) top = std::max(top, std::abs(int(samples[i])));
        t.peak = top / 32768.0;
        tones.push_back(t);
    };

    bool open = false;
    std::size_t first = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) < level) continue;
        // `last` is the latest loud sample, so quiet dips inside a tone don't split it: 2 ms at
        // 48000 Hz allows a step of 96 samples.
        if (open && i - last > maxGap) {
            close(first, last);
            open = false;
        }
        if (!open) {
            open = true;
            first = i;
        }
        last = i;
    }
    // A tone still sounding when the recording ends has no later sample to close it.
    if (open) close(first, last);
    return tones;
}

std::optional<std::vector<std::int16_t>> readRawS16(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The division drops an odd trailing byte; samples are taken in the machine's own byte order.
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
    return samples;
}

}  // namespace lumera::soak
