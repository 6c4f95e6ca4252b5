#pragma once
// The world's length unit: world coordinates are canvas pixels at the classic scale, and four of
// them make a millimetre, as the sweep's readout and the live experiment count.

namespace lumera {

inline constexpr double kUnitsPerMm = 4;

}  // namespace lumera
