#pragma once
// A whole experiment on the bench: its elements (experiment/bench.h), its source and its light,
// and the trace of every ray of the source through the bench at each wavelength of the light.
// World units (4 to the millimetre), angles in radians, x to the right, y up.

#include <optional>
#include <vector>

#include "experiment/bench.h"

namespace lumera {

// A parallel beam: `rays` rays spread evenly across twice `halfHeight`, about the line through
// `centre` turned up by `tilt` from the axis, starting on the line across it through `centre`.
struct BeamSource {
    optics::Vec2 centre{-500, 0};
    double halfHeight = 80;
    double tilt = 0;
    int rays = 81;
};

// A point source at `at` sending `rays` rays evenly in angle within `halfAngle` either side of
// the direction `aim` (0: along the axis, to the right).
struct PointSource {
    optics::Vec2 at{-450, 0};
    double halfAngle = 0.2;
    double aim = 0;
    int rays = 81;
};

struct Source {
    enum class Kind { Beam, Point };
    Kind kind = Kind::Beam;
    BeamSource beam;
    PointSource point;
};

inline constexpr int kMaxBenchRays = 1000;
inline constexpr int kMaxElements = 32;
inline constexpr double kMaxTilt = 1.3962634016;       // 80 degrees
inline constexpr double kMaxHalfAngle = 1.3962634016;  // 80 degrees
inline constexpr int kMaxBounces = 64;

struct BenchSetup {
    Bench bench;
    Source source;
    bool whiteLight = false;  // C, d and F; otherwise d alone
};

// The rays of the source: starts and unit directions.
struct StartRay {
    optics::Vec2 start, direction;
};
std::vector<StartRay> startRays(const Source& source);

// One wavelength's paths, in the order of the source's rays.
struct BenchColour {
    double wavelengthNm;
    std::vector<LightPath> paths;
};

struct BenchTrace {
    std::vector<BenchColour> colours;  // C, d, F in white light; d alone otherwise
};

BenchTrace traceBench(const BenchSetup& setup);

// The bench of a new experiment: a glass ball of radius 25 mm in air at the centre, in a beam of
// 81 rays 20 mm high, as the live experiment starts.
BenchSetup defaultBench();

}  // namespace lumera
