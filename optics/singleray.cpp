#include "optics/singleray.h"

#include <cmath>

#include "optics/arithmetic.h"
#include "optics/refraction.h"

namespace lumera::optics {

namespace {

Vec2 negated(Vec2 v) {
    return {-v.x, -v.y};
}

// A rotation about the origin taking the unit vector (c, s) to +x, and back.
struct Frame {
    double c, s;
    Vec2 in(Vec2 p) const { return {c * p.x + s * p.y, -s * p.x + c * p.y}; }
    Vec2 out(Vec2 p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
};

// The refracted direction of the step in the sense that goes on: a refraction turns a ray by
// less than 90 degrees, so that sense makes an acute angle with the incoming direction. Away
// from grazing it is the sense that crosses to the side of the boundary the ray goes into; at
// grazing, where the refracted line runs along the boundary, it is the only one that tells.
Vec2 goingOn(Vec2 refracted, Vec2 incoming) {
    return dot(refracted, incoming) < 0.0 ? negated(refracted) : refracted;
}

}  // namespace

TracedRay traceThroughCircle(Vec2 start, Vec2 direction, CircleShape circle, double nOutside,
                             double nInside) {
    const double length = vectorLength(direction);
    const Frame frame{checked::divide(direction.x, length), checked::divide(direction.y, length)};
    const Vec2 p = frame.in(start);
    const Vec2 centre = frame.in({circle.m, circle.n});
    const CircleShape c{centre.x, centre.y, circle.r};
    const Vec2 along{1.0, 0.0};

    TracedRay ray;
    ray.points[ray.count++] = start;
    ray.onward = direction;
    auto reach = [&](Vec2 q) { ray.points[ray.count++] = frame.out(q); };

    const std::optional<Crossings> hits = intersectLineCircle(c, p, along);
    if (!hits || !hits->first) return ray;
    // A tangent enters where it touches, at grazing incidence, as the main window's rays do: it
    // is refracted in at the critical angle (or totally reflected where the outside is denser).
    const Vec2 near = *hits->first, far = hits->second ? *hits->second : near;
    if (!(far.x > p.x)) return ray;

    try {
        Vec2 inner = along;
        Vec2 exitPoint = far;
        double exitSlack = kSineRoundingSlack;
        if (near.x > p.x) {
            reach(near);
            const Vec2 outward = radiusVector(c, near);
            const auto entered = refractAtBoundary(outward, along, nOutside / nInside);
            if (std::holds_alternative<TotallyReflected>(entered)) {
                ray.onward.reset();
                ray.fate = RayFate::ReflectedAtEntry;
                return ray;
            }
            inner = goingOn(std::get<Refracted>(entered).direction, along);
            const std::optional<Crossings> chord = intersectLineCircle(c, near, inner);
            if (!chord || !chord->second) {
                ray.onward.reset();
                ray.fate = RayFate::Failed;
                return ray;
            }
            exitPoint = *chord->second;
            exitSlack = kChordExitSlack;
        }
        reach(exitPoint);
        const Vec2 inward = negated(radiusVector(c, exitPoint));
        const auto left = refractAtBoundary(inward, inner, nInside / nOutside, exitSlack);
        if (std::holds_alternative<TotallyReflected>(left)) {
            ray.onward.reset();
            ray.fate = RayFate::ReflectedAtExit;
            return ray;
        }
        ray.onward = frame.out(goingOn(std::get<Refracted>(left).direction, inner));
        ray.fate = RayFate::Passed;
    } catch (const ArithmeticError&) {
        ray.onward.reset();
        ray.fate = RayFate::Failed;
    }
    return ray;
}

}  // namespace lumera::optics
