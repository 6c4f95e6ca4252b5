#pragma once
// Finds the tones in a recording of the audio output (raw signed 16-bit mono samples) and
// measures each one's length and pitch.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumera::soak {

struct MeasuredTone {
    double startMs = 0.0;   // from the start of the recording
    double lengthMs = 0.0;  // from the first to the last sample above the threshold
    double pitchHz = 0.0;   // from the upward zero crossings; 0 when there are fewer than two
    double peak = 0.0;      // largest magnitude, of full scale
};

// A tone is a run of samples above `threshold` of the recording's peak, with no quiet gap
// longer than `maxGapMs` (a sine is quiet for a moment at each zero crossing).
std::vector<MeasuredTone> findTones(const std::vector<std::int16_t>& samples, int sampleRate,
                                    double threshold = 0.1, double maxGapMs = 2.0);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::int16_t>> readRawS16(const QString& path);

}  // namespace lumera::soak
