/*
 * Turns a source into start rays and follows them through the bench once for each wavelength of
 * the light. The rays are worked out once and reused, so path i belongs to the same ray in every
 * colour.
 */
#include "experiment/benchsetup.h"

#include <cmath>

namespace lumera {

std::vector<StartRay> startRays(const Source& source) {
    std::vector<StartRay> out;
    if (source.kind == Source::Kind::Beam) {
        const BeamSource& b = source.beam;
        const optics::Vec2 along{std::cos(b.tilt), std::sin(b.tilt)};
        const optics::Vec2 across{-along.y, along.x};
        out.reserve(std::size_t(b.rays));
        for (int i = 0; i < b.rays; ++i) {
            // Offsets run from +halfHeight down to -halfHeight: 81 rays with halfHeight 80 lie 2
            // units apart. A lone ray takes the middle, since rays - 1 would divide by zero.
            const double h =
                b.rays == 1 ? 0.0 : b.halfHeight - 2.0 * b.halfHeight * i / (b.rays - 1);
            out.push_back({{b.centre.x + h * across.x, b.centre.y + h * across.y}, along});
        }
        return out;
    }
    const PointSource& p = source.point;
    out.reserve(std::size_t(p.rays));
    for (int i = 0; i < p.rays; ++i) {
        // The same spacing in angle: 3 rays with aim 0 and halfAngle 0.2 leave at 0.2, 0 and -0.2.
        const double a =
            p.rays == 1 ? p.aim : p.aim + p.halfAngle - 2.0 * p.halfAngle * i / (p.rays - 1);
        out.push_back({p.at, {std::cos(a), std::sin(a)}});
    }
    return out;
}

BenchTrace traceBench(const BenchSetup& setup) {
    BenchTrace trace;
    const std::vector<StartRay> rays = startRays(setup.source);
    const std::vector<double> lines =
        setup.whiteLight ? std::vector<double>{optics::kLineC, optics::kLineD, optics::kLineF}
                         : std::vector<double>{optics::kLineD};
    for (const double nm : lines) {
        const BenchOptics optics(setup.bench, nm);
        BenchColour colour{nm, {}};
        colour.paths.reserve(rays.size());
        for (const StartRay& r : rays) colour.paths.push_back(optics.trace(r.start, r.direction));
        trace.colours.push_back(std::move(colour));
    }
    return trace;
}

BenchSetup defaultBench() {
    BenchSetup setup;
    setup.bench.elements.push_back(std::make_unique<BallLens>());
    return setup;
}

}  // namespace lumera
