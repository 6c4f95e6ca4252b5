#pragma once
// roundHalfEven (the classic Round), as the canvas mapping uses it: to the nearest integer, a half to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2). The result must fit a 32-bit canvas
// coordinate: a larger value raises EOverflow, a NaN raises EInvalidOp.

#include "platform/errors.h"

#include <cmath>
#include <cstdint>

namespace lumera {

inline std::int32_t roundHalfEven(double x) {
    if (std::isnan(x)) throw EInvalidOp();
    const double r = std::nearbyint(x);  // the default rounding mode: halves to even
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw EOverflow();
    return static_cast<std::int32_t>(r);
}

// a + b for canvas coordinates, raising EOverflow where the sum leaves the 32-bit range.
inline std::int32_t addCoord(std::int64_t a, std::int64_t b) {
    const std::int64_t s = a + b;
    if (s < INT32_MIN || s > INT32_MAX) throw EOverflow();
    return static_cast<std::int32_t>(s);
}

}  // namespace lumera
