#include "experiment/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumera {

namespace {

using optics::Vec2;

// The roots t of |p + t d - c|^2 = r^2 for a unit d, nearest first: t = -b -+ sqrt(b^2 - q)
// with b = (p - c).d and q = |p - c|^2 - r^2, the smaller root taken as q / (-b + sqrt) where
// b < 0 so that neither loses its digits to cancellation.
int circleRoots(Vec2 p, Vec2 d, Vec2 c, double r, double roots[2]) {
    const Vec2 rel = minus(p, c);
    const double b = optics::dot(rel, d);
    const double q = optics::dot(rel, rel) - r * r;
    const double disc = b * b - q;
    if (!(disc >= 0)) return 0;
    const double s = std::sqrt(disc);
    const double far = b < 0 ? -b + s : -b - s;  // the root of the larger magnitude
    const double near = far != 0 ? q / far : 0.0;
    roots[0] = std::min(near, far);
    roots[1] = std::max(near, far);
    return 2;
}

void consider(std::optional<Meeting>& best, double t, Vec2 point, Vec2 outward, double minimum) {
    if (t > minimum && (!best || t < best->t)) best = Meeting{t, point, outward};
}

void meet(const Segment& s, Vec2 p, Vec2 d, double minimum, std::optional<Meeting>& best) {
    const std::optional<SegmentCrossing> c = crossSegment(s, p, d);
    if (!c) return;
    // Round a closed outline counter-clockwise, the outside is on the right of each piece.
    const Vec2 along = minus(s.b, s.a);
    const double length = std::hypot(along.x, along.y);
    consider(best, c->t, plus(p, times(c->t, d)), {along.y / length, -along.x / length}, minimum);
}

void meet(const Arc& a, Vec2 p, Vec2 d, double minimum, std::optional<Meeting>& best) {
    double roots[2];
    const int n = circleRoots(p, d, a.centre, a.radius, roots);
    for (int i = 0; i < n; ++i) {
        const Vec2 point = plus(p, times(roots[i], d));
        const Vec2 rel = minus(point, a.centre);
        if (optics::dot(rel, a.towards) <= 0 || std::fabs(optics::dot(rel, a.across)) > a.halfWidth)
            continue;
        const Vec2 radial = times(1 / a.radius, rel);
        consider(best, roots[i], point, a.bulges ? radial : times(-1, radial), minimum);
    }
}

void meet(const FullCircle& c, Vec2 p, Vec2 d, double minimum, std::optional<Meeting>& best) {
    double roots[2];
    const int n = circleRoots(p, d, c.centre, c.radius, roots);
    for (int i = 0; i < n; ++i) {
        const Vec2 point = plus(p, times(roots[i], d));
        consider(best, roots[i], point, times(1 / c.radius, minus(point, c.centre)), minimum);
    }
}

// The inside test's ray, a unit vector off every axis, so that it seldom passes through a
// corner exactly.
const Vec2 kProbe{std::cos(0.123), std::sin(0.123)};

// Crossings of the probe ray from p with one piece (at most two).
int crossingsOfProbe(const Piece& piece, Vec2 p) {
    int count = 0;
    double from = 0;
    for (int i = 0; i < 2; ++i) {
        std::optional<Meeting> m;
        std::visit([&](const auto& shape) { meet(shape, p, kProbe, from, m); }, piece);
        if (!m) break;
        ++count;
        from = m->t;
    }
    return count;
}

}  // namespace

std::optional<SegmentCrossing> crossSegment(const Segment& s, Vec2 p, Vec2 d) {
    const Vec2 along = minus(s.b, s.a);
    const double denominator = cross(d, along);
    if (denominator == 0) return std::nullopt;
    const Vec2 rel = minus(s.a, p);
    const double u = cross(rel, d) / denominator;
    if (!(u >= 0 && u <= 1)) return std::nullopt;
    return SegmentCrossing{cross(rel, along) / denominator, u};
}

std::optional<Meeting> Outline::firstMeeting(Vec2 p, Vec2 d, double minimum) const {
    std::optional<Meeting> best;
    for (const Piece& piece : pieces_)
        std::visit([&](const auto& shape) { meet(shape, p, d, minimum, best); }, piece);
    return best;
}

bool Outline::contains(Vec2 p) const {
    int count = 0;
    for (const Piece& piece : pieces_) count += crossingsOfProbe(piece, p);
    return count % 2 == 1;
}

std::vector<Vec2> Outline::polygon(int perArc) const {
    std::vector<Vec2> out;
    for (const Piece& piece : pieces_) {
        if (const auto* s = std::get_if<Segment>(&piece)) {
            out.push_back(s->a);
            out.push_back(s->b);
        } else if (const auto* a = std::get_if<Arc>(&piece)) {
            // From one end of the arc to the other, counter-clockwise about its centre where it
            // bulges (the region's boundary runs so), clockwise otherwise.
            const double mid = std::atan2(a->towards.y, a->towards.x);
            const double half = std::asin(std::min(1.0, a->halfWidth / a->radius));
            for (int i = 0; i <= perArc; ++i) {
                const double k = a->bulges ? -1 + 2.0 * i / perArc : 1 - 2.0 * i / perArc;
                const double angle = mid + k * half;
                out.push_back(
                    plus(a->centre, {a->radius * std::cos(angle), a->radius * std::sin(angle)}));
            }
        } else if (const auto* c = std::get_if<FullCircle>(&piece)) {
            for (int i = 0; i <= perArc; ++i) {
                const double angle = 2 * std::numbers::pi * i / perArc;
                out.push_back(
                    plus(c->centre, {c->radius * std::cos(angle), c->radius * std::sin(angle)}));
            }
        }
    }
    return out;
}

}  // namespace lumera
