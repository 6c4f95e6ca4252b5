#include "experiment/livetrace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "optics/paraxial.h"
#include "optics/lightcolour.h"
#include "optics/vectorsnell.h"

namespace lumera {

namespace {

using optics::Vec2;

// A ray whose line passes the centre closer than this many radii runs along the axis.
constexpr double kAlongTheAxis = 1e-9;

// Crossings farther than this from the centre (25 m) stay out of the plot's curve: they belong
// to lines all but parallel to the axis and would squeeze every other point into a line. The
// marginal ray's crossing is shown however far it lies.
constexpr double kFarCrossing = 1e5;


std::optional<double> finiteDistance(const optics::AxialImage& image) {
    if (!image.finite()) return std::nullopt;
    return image.distance;
}

}  // namespace

std::optional<double> ColourTrace::sphericalAberration() const {
    const std::optional<double> f = finiteDistance(image);
    if (!marginal || !f) return std::nullopt;
    return marginal->crossing.distance - *f;
}

const ColourTrace& LiveTrace::longest() const {
    return *std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
        return a.wavelengthNm < b.wavelengthNm;
    });
}

const ColourTrace& LiveTrace::shortest() const {
    return *std::min_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
        return a.wavelengthNm < b.wavelengthNm;
    });
}

std::optional<double> LiveTrace::chromaticAberration() const {
    if (colours.size() < 3) return std::nullopt;
    const std::optional<double> c = finiteDistance(longest().image);
    const std::optional<double> f = finiteDistance(shortest().image);
    if (!c || !f) return std::nullopt;
    return *c - *f;
}

int LiveTrace::rayCount() const {
    int n = 0;
    for (const ColourTrace& c : colours) n += int(c.rays.size());
    return n;
}

std::vector<double> wavelengths(const LiveSetup& setup) {
    if (setup.whiteLight && setup.spectrum) {
        std::vector<double> out;
        for (const optics::SpectralLine& line : optics::spectralLines(kSpectralLines))
            out.push_back(line.wavelengthNm);
        return out;
    }
    if (setup.whiteLight) return {optics::kLineC, optics::kLineD, optics::kLineF};
    return {optics::kLineD};
}

double rayJitter(int i, int n) {
    if (n < kJitteredFrom || i <= 0 || i >= n - 1) return 0.0;
    // SplitMix64 of the ray's number: a fixed, evenly spread sequence.
    std::uint64_t z = std::uint64_t(i) * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Over the middle half of the interval: neighbours stay half a spacing apart at least, so
    // no two bunch into a bright streak with a dark gap beside it.
    return 0.5 * (double(z >> 11) * 0x1.0p-53 - 0.5);
}

std::vector<SourceRay> sourceRays(const LiveSetup& setup) {
    std::vector<SourceRay> out;
    const int n = setup.rays;
    out.reserve(std::size_t(n));
    const Vec2 centre{setup.lensX, 0.0};
    if (setup.source == SourceKind::Beam) {
        const double x = std::min(-kWorldHalfWidth, setup.lensX - setup.radius - 1.0);
        for (int i = 0; i < n; ++i) {
            const double y = n == 1 ? 0.0
                                    : setup.halfHeight -
                                          2.0 * setup.halfHeight * (i + rayJitter(i, n)) / (n - 1);
            out.push_back({{x, y}, {1.0, 0.0}});
        }
        return out;
    }
    const Vec2 s = setup.pointSource;
    const Vec2 towards{centre.x - s.x, centre.y - s.y};
    const double distance = std::hypot(towards.x, towards.y);
    if (distance < setup.radius) {
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            out.push_back({s, {std::cos(a), std::sin(a)}});
        }
        return out;
    }
    const double middle = std::atan2(towards.y, towards.x);
    const double half = std::asin(std::min(setup.halfHeight, setup.radius) / distance);
    for (int i = 0; i < n; ++i) {
        const double a =
            n == 1 ? middle : middle + half - 2.0 * half * (i + rayJitter(i, n)) / (n - 1);
        out.push_back({s, {std::cos(a), std::sin(a)}});
    }
    return out;
}

LiveTrace traceExperiment(const LiveSetup& setup) {
    LiveTrace trace;
    trace.centre = {setup.lensX, 0.0};
    const optics::CircleShape lens{setup.lensX, 0.0, setup.radius};
    std::optional<double> sourceDistance;
    if (setup.source == SourceKind::Point) {
        const Vec2 towards{trace.centre.x - setup.pointSource.x,
                           trace.centre.y - setup.pointSource.y};
        const double distance = std::hypot(towards.x, towards.y);
        trace.sourceInLens = distance < setup.radius;
        trace.offAxis = setup.pointSource.y != 0.0;
        if (distance > 0.0) trace.axis = {towards.x / distance, towards.y / distance};
        // A source in the lens shines all round; its axis keeps the bench's sense, left to
        // right, and the source lies beyond the centre (s < 0) where it is right of it.
        double s = distance;
        if (trace.sourceInLens && trace.axis.x < 0.0) {
            trace.axis = {-trace.axis.x, -trace.axis.y};
            s = -distance;
        }
        sourceDistance = s;
    }
    const std::vector<SourceRay> rays = sourceRays(setup);
    std::vector<Vec2> starts, directions;
    starts.reserve(rays.size());
    directions.reserve(rays.size());
    for (const SourceRay& r : rays) {
        starts.push_back(r.start);
        directions.push_back(r.direction);
    }
    for (double nm : wavelengths(setup)) {
        ColourTrace colour;
        colour.wavelengthNm = nm;
        colour.nInside = optics::refractiveIndex(setup.material, nm, setup.n2);
        colour.image = sourceDistance ? optics::ballImage(setup.n1, colour.nInside, setup.radius,
                                                          *sourceDistance)
                                      : optics::ballFocus(setup.n1, colour.nInside, setup.radius);
        // Every ray at once by vector Snell; those it cannot decide safely by the exact step.
        optics::traceThroughCircleBatch(starts, directions, lens, setup.n1, colour.nInside,
                                        colour.rays);
        colour.curve.reserve(rays.size());
        double marginal = -1.0;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const SourceRay& r = rays[i];
            const optics::TracedRay& ray = colour.rays[i];
            if (ray.fate == optics::RayFate::ReflectedAtEntry ||
                ray.fate == optics::RayFate::ReflectedAtExit)
                ++colour.totallyReflected;
            if (ray.fate != optics::RayFate::Passed || trace.sourceInLens) continue;
            const std::optional<optics::AxisCrossing> t =
                optics::leavingCrossing(ray.last(), *ray.onward, trace.centre, trace.axis);
            if (!t) continue;
            // The signed distance of the incoming line from the centre: + above the axis.
            const double length = std::hypot(r.direction.x, r.direction.y);
            const double height = optics::cross({r.direction.x / length, r.direction.y / length},
                                        {r.start.x - trace.centre.x, r.start.y - trace.centre.y});
            // The ray along the axis (through the centre) has no crossing of its own: its
            // line is the axis, and rounding alone decides where it seems to cross.
            if (std::fabs(height) < kAlongTheAxis * setup.radius) continue;
            if (std::fabs(t->distance) <= kFarCrossing)
                colour.curve.push_back(
                    {{height / kUnitsPerMm, t->distance / kUnitsPerMm}, t->kind});
            if (std::fabs(height) > marginal) {
                marginal = std::fabs(height);
                colour.marginal =
                    MarginalRay{height, *t,
                                optics::insideCrossing(ray.points[ray.count - 2], ray.last(),
                                                       trace.centre, trace.axis)};
            }
        }
        trace.colours.push_back(std::move(colour));
    }
    return trace;
}

}  // namespace lumera
