/*
 * Plane vector and line-circle geometry whose lengths, coefficients and points go through the
 * checked steps, so an overflow or NaN raises ArithmeticError instead of reaching the caller.
 */
#include "optics/geometry.h"

#include "optics/arithmetic.h"

#include <cmath>

namespace lumera::optics {

double vectorLength(Vec2 v) { return checked::finite(std::sqrt(v.x * v.x + v.y * v.y)); }

double angleBetween(Vec2 a, Vec2 b) {
    const double la = vectorLength(a);
    const double lb = vectorLength(b);
    // The absolute value folds the angle into 0 to pi/2, so opposite vectors give 0; a zero vector
    // raises InvalidOperation.
    const double q = checked::divide(std::fabs(checked::finite(a.x * b.x + a.y * b.y)),
                                     checked::finite(la * lb));
    // Rounding can lift q past 1, which would make the root below NaN.
    if (q >= 1.0) return 0.0;
    return std::atan2(std::sqrt((1.0 + q) * (1.0 - q)), q);
}

std::optional<Crossings> intersectLineCircle(CircleShape circle, Vec2 p, Vec2 v) {
    const double x0 = p.x, y0 = p.y, dx = v.x, dy = v.y;
    const double m = circle.m, n = circle.n, r = circle.r;

    const double A = checked::finite(dx * dx + dy * dy);
    if (A == 0.0) return std::nullopt;
    const double B = checked::finite(2.0 * ((x0 * dx + y0 * dy) - m * dx - n * dy));
    // Equals |p - centre|^2 - r^2, negative for p inside the circle.
    const double C = checked::finite(
        -1.0 * ((r * r - x0 * x0 - y0 * y0) + (2.0 * x0 - m) * m + (2.0 * y0 - n) * n));
    const double D = checked::finite(B * B - 4.0 * A * C);

    auto pointAt = [&](double t) {
        return Vec2{checked::finite(x0 + t * dx), checked::finite(y0 + t * dy)};
    };
    Crossings out;
    if (D == 0.0) {
        out.first = pointAt(-B / (2.0 * A));
    } else if (D > 0.0) {
        const double root = std::sqrt(D);
        // A > 0 puts the smaller t first: r = 5 about the origin, p = (-10, 3), v = (1, 0) give D
        // = 64, t = 6 and 14.
        out.first = pointAt((-B - root) / (2.0 * A));
        out.second = pointAt((-B + root) / (2.0 * A));
    }
    // A miss (D < 0) arrives here with neither point assigned; nullopt means a zero direction.
    return out;
}

Vec2 radiusVector(CircleShape circle, Vec2 p) {
    return {checked::finite(p.x - circle.m), checked::finite(p.y - circle.n)};
}

}  // namespace lumera::optics
