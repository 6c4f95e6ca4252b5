#include "optics/crossing.h"

#include <cmath>

namespace lumera::optics {

namespace {

// A line whose angle with the axis is below this (in radians) runs parallel to it within the
// rounding of the refraction that gave it: the rays of a ball with n1 = n2 leave so.
constexpr double kParallelWithinRounding = 1e-12;

// The parameter u of the point where the line point + u direction meets the axis, with the
// axis's normal a = (-axis.y, axis.x): u = -(point - origin).a / direction.a.
std::optional<double> alongLine(Vec2 point, Vec2 direction, Vec2 origin, Vec2 axis) {
    const Vec2 normal{-axis.y, axis.x};
    const double across = dot(direction, normal);
    if (std::fabs(across) <= kParallelWithinRounding * std::hypot(direction.x, direction.y))
        return std::nullopt;
    const double u = -dot({point.x - origin.x, point.y - origin.y}, normal) / across;
    if (!std::isfinite(u)) return std::nullopt;
    return u;
}

}  // namespace

std::optional<double> axisCrossing(Vec2 point, Vec2 direction, Vec2 origin, Vec2 axis) {
    const std::optional<double> u = alongLine(point, direction, origin, axis);
    if (!u) return std::nullopt;
    const double t =
        dot({point.x - origin.x, point.y - origin.y}, axis) + *u * dot(direction, axis);
    if (!std::isfinite(t)) return std::nullopt;
    return t;
}

std::optional<AxisCrossing> leavingCrossing(Vec2 exit, Vec2 direction, Vec2 origin, Vec2 axis) {
    const std::optional<double> u = alongLine(exit, direction, origin, axis);
    const std::optional<double> t = axisCrossing(exit, direction, origin, axis);
    if (!u || !t) return std::nullopt;
    return AxisCrossing{*t, *u >= 0.0 ? CrossingKind::Real : CrossingKind::Virtual};
}

std::optional<AxisCrossing> insideCrossing(Vec2 from, Vec2 to, Vec2 origin, Vec2 axis) {
    const Vec2 path{to.x - from.x, to.y - from.y};
    const std::optional<double> u = alongLine(from, path, origin, axis);
    if (!u || !(*u > 0.0 && *u < 1.0)) return std::nullopt;
    const std::optional<double> t = axisCrossing(from, path, origin, axis);
    if (!t) return std::nullopt;
    return AxisCrossing{*t, CrossingKind::Inside};
}

AxialImage scaled(AxialImage image, double unitsPerLength) {
    if (image.finite()) image.distance /= unitsPerLength;
    return image;
}

}  // namespace lumera::optics
