#include "optics/refraction.h"

#include "platform/fpcheck.h"

#include <cmath>
#include <numbers>

namespace lumera::optics {

namespace {

constexpr double kAngleTolerance = 1e-9;
// How far above 1 rounding alone may put sin(alpha) * k; beyond it the ray is totally reflected.
constexpr double kRoundingAboveOne = 1e-12;

// arcsin(y) for 0 <= y <= 1 as atan2(y, sqrt(1 - y*y)); a y at or above 1 gives 90 degrees.
double arcsine(double y) {
    if (y >= 1.0) return std::numbers::pi / 2;
    return std::atan2(y, std::sqrt(1.0 - y * y));
}

}  // namespace

std::variant<Refracted, TotallyReflected> refractAtBoundary(Vec2 normal, Vec2 direction,
                                                            double k) {
    const double alpha = angleBetween(normal, direction);
    const double y = std::sin(alpha) * k;
    if (y > 1.0 + kRoundingAboveOne) return TotallyReflected{alpha, arcsine(1.0 / k)};
    const double beta = arcsine(y);
    const double theta = std::atan(fp::divide(direction.y, direction.x));
    const double delta = std::fabs(beta - alpha);

    Vec2 refracted{kRefractedDx, fp::finite(kRefractedDx * std::tan(theta - delta))};
    if (!(std::fabs(angleBetween(normal, refracted) - beta) < kAngleTolerance))
        refracted.y = fp::finite(kRefractedDx * std::tan(theta + delta));
    return Refracted{alpha, beta, refracted};
}

}  // namespace lumera::optics
