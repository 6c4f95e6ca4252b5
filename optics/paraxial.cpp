#include "optics/paraxial.h"

namespace lumera::optics {

std::optional<double> ballFocalLength(double n1, double n2, double r) {
    if (n2 == n1) return std::nullopt;
    return n2 * r / (2 * (n2 - n1));
}

std::optional<double> paraxialFocus(double n1, double n2, double r) {
    if (!(n2 > n1)) return std::nullopt;
    return ballFocalLength(n1, n2, r);
}

std::optional<BallFocus> ballFocus(double n1, double n2, double r) {
    const std::optional<double> distance = ballFocalLength(n1, n2, r);
    if (!distance) return std::nullopt;
    return BallFocus{*distance, *distance >= r};
}

std::optional<double> ballImageDistance(double n1, double n2, double r, double s) {
    const std::optional<double> f = ballFocalLength(n1, n2, r);
    if (!f || !(s > r) || s == *f) return std::nullopt;
    return *f * s / (s - *f);
}

}  // namespace lumera::optics
