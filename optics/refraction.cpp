#include "optics/refraction.h"

#include "optics/arithmetic.h"

#include <cmath>
#include <numbers>

namespace lumera::optics {

namespace {

constexpr double kAngleTolerance = 1e-9;

// arcsin(y) for 0 <= y <= 1 as atan2(y, sqrt(1 - y*y)); a y at or above 1 gives 90 degrees.
double arcsine(double y) {
    if (y >= 1.0) return std::numbers::pi / 2;
    return std::atan2(y, std::sqrt(1.0 - y * y));
}

}  // namespace

std::variant<Refracted, TotallyReflected> refractAtBoundary(Vec2 normal, Vec2 direction,
                                                            double k, double slack) {
    const double alpha = angleBetween(normal, direction);
    const double y = std::sin(alpha) * k;
    if (y > 1.0 + slack) return TotallyReflected{alpha, arcsine(1.0 / k)};
    const double beta = arcsine(y);
    const double theta = std::atan(checked::divide(direction.y, direction.x));
    const double delta = std::fabs(beta - alpha);
    auto formsBeta = [&](Vec2 d) {
        return std::fabs(angleBetween(normal, d) - beta) < kAngleTolerance;
    };

    const Vec2 first{kRefractedDx, checked::finite(kRefractedDx * std::tan(theta - delta))};
    if (!formsBeta(first))
        return Refracted{alpha, beta,
                         {kRefractedDx, checked::finite(kRefractedDx * std::tan(theta + delta))}};
    // Both senses form beta only at grazing incidence, where they mirror each other in the
    // boundary: the first one stays unless it stays on the normal's side and the second one
    // crosses. Only this choice checks the second sense, so it must raise nothing that the first
    // did not: theta + delta lies in (-pi/2, pi), its tangent is finite, and a check that would
    // overflow keeps the first.
    if (dot(first, normal) >= 0.0) {
        const Vec2 second{kRefractedDx, kRefractedDx * std::tan(theta + delta)};
        if (dot(second, normal) < 0.0) {
            try {
                if (formsBeta(second)) return Refracted{alpha, beta, second};
            } catch (const ArithmeticError&) {
            }
        }
    }
    return Refracted{alpha, beta, first};
}

}  // namespace lumera::optics
