#pragma once
// Canvas pixels as the tests read them, and case tables that print their rows by name.

#include "platform/canvas.h"

#include <ostream>

namespace lumera::test {

// The colour of the canvas pixel (x, y), as 0xRRGGBB.
inline unsigned pixel(const Canvas& canvas, int x, int y) {
    return canvas.image().pixel(x, y) & 0xFFFFFFu;
}
// The colour a TColor is drawn in, as 0xRRGGBB.
inline unsigned drawn(TColor c) { return resolveColor(c).rgb() & 0xFFFFFFu; }

// A row of a case table prints as its name.
template <typename Row>
    requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace lumera::test
