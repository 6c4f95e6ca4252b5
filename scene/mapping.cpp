/*
 * Rounds world values to whole pixels and flips y, with range checks for points and a length limit
 * for far line ends.
 */
#include "scene/mapping.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace lumera {

std::int32_t Mapping::column(double x) const { return addCoord(halfW_, roundHalfEven(x)); }

// Widened before negating, since -INT32_MIN does not fit 32 bits.
std::int32_t Mapping::row(double y) const { return addCoord(halfH_, -std::int64_t(roundHalfEven(y))); }

Mapping::Step Mapping::step(double dx, double dy) const {
    return {roundHalfEven(dx), -std::int64_t(roundHalfEven(dy))};
}

Mapping::Step Mapping::reach(double dx, double dy, double factor) const {
    double fx = factor * dx, fy = factor * dy;
    const double span = std::max(std::fabs(fx), std::fabs(fy));
    constexpr double kLimit = double(Canvas::kFar / 4);
    if (std::isnan(span)) throw EInvalidOp();
    if (span > kLimit) {
        // Dividing by the larger component keeps the direction: (3, 4) becomes 0.75 and 1 times
        // kLimit.
        const double s = std::max(std::fabs(dx), std::fabs(dy));
        fx = dx / s * kLimit;
        fy = dy / s * kLimit;
    }
    return {std::int64_t(std::nearbyint(fx)), -std::int64_t(std::nearbyint(fy))};
}

}  // namespace lumera
