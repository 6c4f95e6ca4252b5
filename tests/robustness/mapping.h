#pragma once
// Which scene values the canvas mapping of the standard 1018 x 720 canvas can hold, written out
// on their own: a coordinate is rounded (halves to even) to a 32-bit integer and added to the
// origin column 509 or subtracted from the origin row 360; every sum must stay a 32-bit integer.
// Anything else is the program's overflow error.

#include <cmath>
#include <cstdint>
#include <optional>

namespace lumera::test::mapping {

inline constexpr std::int64_t kOriginX = 509;
inline constexpr std::int64_t kOriginY = 360;

inline std::optional<std::int64_t> rounded(double v) {
    if (std::isnan(v)) return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return std::int64_t(r);
}

inline bool fits(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The cross of a point.
inline bool point(double x, double y) {
    const auto rx = rounded(x), ry = rounded(y);
    return rx && ry && fits(kOriginX + *rx) && fits(kOriginY - *ry);
}

// The box of a circle: both corners.
inline bool circle(double m, double n, double r) {
    const auto rm = rounded(m), rn = rounded(n), rr = rounded(r);
    if (!rm || !rn || !rr) return false;
    return fits(kOriginX + *rm + *rr) && fits(kOriginX + *rm - *rr) && fits(kOriginY - *rn + *rr) &&
           fits(kOriginY - *rn - *rr);
}

// A vector drawn at its own length from a point that can be drawn.
inline bool vector(double x, double y, double dx, double dy) {
    const auto rx = rounded(x), ry = rounded(y), rdx = rounded(dx), rdy = rounded(dy);
    if (!rx || !ry || !rdx || !rdy) return false;
    return fits(kOriginX + *rx + *rdx) && fits(kOriginY - *ry - *rdy);
}

}  // namespace lumera::test::mapping
