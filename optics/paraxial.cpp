#include "optics/paraxial.h"

namespace lumera::optics {

std::optional<double> paraxialFocus(double n1, double n2, double r) {
    if (!(n2 > n1)) return std::nullopt;
    return n2 * r / (2 * (n2 - n1));
}

}  // namespace lumera::optics
