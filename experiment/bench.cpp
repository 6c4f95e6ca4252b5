#include "experiment/bench.h"

#include <cmath>

#include "optics/vectorsnell.h"

namespace lumera {

namespace {

using optics::Vec2;

// A ray goes on from a boundary no nearer than this (world units) to it: a step of rounding
// must not meet the same boundary again.
constexpr double kMinStep = 1e-7;
// A path has at most this many pieces.
constexpr int kMaxPieces = 256;

// The direction a ray along the unit d takes, reflected where it meets a boundary of unit
// normal n.
Vec2 reflected(Vec2 d, Vec2 n) {
    return plus(d, times(-2 * optics::dot(d, n), n));
}

}  // namespace

Bench::Bench(const Bench& other)
    : n1(other.n1), followReflections(other.followReflections), bounceLimit(other.bounceLimit) {
    elements.reserve(other.elements.size());
    for (const auto& e : other.elements) elements.push_back(e->clone());
}

Bench& Bench::operator=(const Bench& other) {
    if (this != &other) *this = Bench(other);
    return *this;
}

BenchOptics::BenchOptics(const Bench& bench, double wavelengthNm)
    : n1_(bench.n1), followReflections_(bench.followReflections), bounceLimit_(bench.bounceLimit) {
    for (std::size_t i = 0; i < bench.elements.size(); ++i) {
        const Element& e = *bench.elements[i];
        if (const std::optional<Segment> s = e.detector())
            screens_.push_back({*s, int(i)});
        else
            glass_.push_back({e.outline(), e.medium.index(wavelengthNm)});
    }
}

LightPath BenchOptics::trace(Vec2 start, Vec2 direction) const {
    LightPath path;
    path.points.push_back(start);
    const double len = std::hypot(direction.x, direction.y);
    Vec2 d{direction.x / len, direction.y / len};
    Vec2 p = start;
    // The glass the ray is in, or -1 for the surrounding medium.
    int inside = -1;
    for (std::size_t i = 0; i < glass_.size() && inside < 0; ++i)
        if (glass_[i].outline.contains(start)) inside = int(i);

    for (int piece = 0; piece < kMaxPieces; ++piece) {
        // The nearest boundary or screen ahead.
        std::optional<Meeting> best;
        int bestGlass = -1, bestScreen = -1;
        for (std::size_t i = 0; i < glass_.size(); ++i) {
            const std::optional<Meeting> m = glass_[i].outline.firstMeeting(p, d, kMinStep);
            if (m && (!best || m->t < best->t)) best = m, bestGlass = int(i), bestScreen = -1;
        }
        double along = 0;  // on the nearest screen
        for (std::size_t i = 0; i < screens_.size(); ++i) {
            const std::optional<SegmentCrossing> c = crossSegment(screens_[i].segment, p, d);
            if (c && c->t > kMinStep && (!best || c->t < best->t)) {
                best = Meeting{c->t, plus(p, times(c->t, d)), {0, 0}};
                bestGlass = -1;
                bestScreen = int(i);
                along = c->u;
            }
        }
        if (!best) {
            path.onward = d;
            path.end = PathEnd::Escaped;
            return path;
        }
        p = best->point;
        path.points.push_back(p);
        if (bestScreen >= 0) {
            path.end = PathEnd::OnScreen;
            path.screen = screens_[std::size_t(bestScreen)].element;
            path.along = along;
            return path;
        }
        // Into the glass where the ray meets its outside, out of it where it meets its inside.
        const bool entering = optics::dot(d, best->outward) < 0;
        const double nFrom = entering ? (inside >= 0 ? glass_[std::size_t(inside)].n : n1_)
                                      : glass_[std::size_t(bestGlass)].n;
        const double nTo = entering ? glass_[std::size_t(bestGlass)].n : n1_;
        const Vec2 normal = entering ? best->outward : times(-1, best->outward);
        // Snell's law in vector form (optics/vectorsnell.h).
        if (const std::optional<Vec2> t = optics::refractUnit(d, normal, nFrom / nTo)) {
            d = *t;
            inside = entering ? bestGlass : -1;
        } else if (followReflections_ && path.reflections < bounceLimit_) {
            d = reflected(d, normal);
            ++path.reflections;
        } else {
            path.end = followReflections_ ? PathEnd::BounceLimit : PathEnd::TotallyReflected;
            return path;
        }
        const double l = std::hypot(d.x, d.y);
        d = {d.x / l, d.y / l};
    }
    path.end = PathEnd::BounceLimit;
    return path;
}

}  // namespace lumera
