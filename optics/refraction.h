#pragma once
// One refraction of a ray at a boundary, by Snell's law: n_from sin(alpha) = n_to sin(beta).

#include "optics/geometry.h"

#include <limits>
#include <variant>

namespace lumera::optics {

// The x component of every refracted direction: the new direction is (50, 50 tan(phi)), so
// refracted rays always travel to the right and only the slope carries the refraction.
inline constexpr double kRefractedDx = 50.0;

// How far above 1 rounding alone may put y = sin(alpha) * k; beyond it the ray is totally
// reflected. On given values (a ray meeting a boundary from outside) y is three rounded steps
// from exact Snell: the quotient k = n_from / n_to (half an ulp), the sine of the computed alpha
// (under an ulp) and the product (half an ulp); alpha itself comes from a quotient of a dot
// product and two lengths, a few ulps, of which the sine passes on the part cot^2(alpha): at most
// about one more ulp where the critical angle lies above 45 degrees (n_from / n_to below 1.41).
// Measured on 2 million horizontal rays at the critical height of random circles (k up to 1.6),
// y lay within 3 ulps of exact Snell on the same doubles and rounding alone put it at most
// 2 ulps (4.4e-16) above 1. Four ulps keep a margin, while an index only 1e-13 above the
// critical one (y above 1 by 8e-14, some 360 ulps) is total reflection.
inline constexpr double kSineRoundingSlack = 4 * std::numeric_limits<double>::epsilon();

// The same where a ray leaves a circle along a chord that it entered by: in exact arithmetic the
// chord meets the radii at its two ends at the same angle, so at the exit sin(beta) =
// sin(alpha at the entry) <= 1, and y exceeds 1 only through the rounding of the chord's far end
// (a root of a quadratic whose constant term cancels, the chord starting on the circle). For a
// ray that entered at grazing incidence that put y up to 131 ulps (2.9e-14) above 1, measured on
// horizontal tangents typed in whole numbers (circles with centres in steps of 10 up to 200,
// radii 5 to 200, the default indices): four ulps would stop 3 % of them inside the lens as
// totally reflected. 1e-12 leaves a margin of more than 30 times over the worst of them.
inline constexpr double kChordExitSlack = 1e-12;

struct Refracted {
    double alpha;    // angle of incidence, between the ray's line and the normal's
    double beta;     // angle of refraction, arcsin(sin(alpha) * k)
    Vec2 direction;  // (50, 50 tan(phi)) of the refracted ray
};

// sin(alpha) * k exceeds 1 by more than the slack of rounding: no refracted ray.
struct TotallyReflected {
    double alpha;
    double critical;  // arcsin(1 / k), the largest angle of incidence that still refracts
};

// The ray along `direction` meets a boundary whose normal there is `normal`, pointing into the
// medium the ray comes from (at a circle: the outward radius vector where the ray enters, the
// inward one where it leaves); k is n_from / n_to. The angles depend on the normal's line only.
// alpha = angleBetween(normal, direction); y = sin(alpha) * k. Where y exceeds 1 by more than
// `slack` (kSineRoundingSlack, or kChordExitSlack where the ray leaves a circle along the chord
// it entered by) the ray is totally reflected; otherwise beta = arcsin(y), computed as
// atan2(y, sqrt(1 - y*y)), and 90 degrees where y lies above 1 within the slack.
// theta = arctan(dy / dx) is the inclination of the ray's line and delta = |beta - alpha| the
// deviation. The refracted inclination is phi = theta - delta if the direction (50, 50 tan(phi))
// forms the angle beta with the normal within 1e-9 rad, otherwise theta + delta (not checked).
// Where both senses form beta (grazing incidence, alpha within about 1e-9 of 90 degrees, where
// they mirror each other in the boundary), the one that crosses the boundary is taken: the one
// whose dot product with the normal is negative, if the first one's is not.
// A direction with dx = 0 that refracts raises DivisionByZero (total reflection is found first);
// a zero normal or direction raises InvalidOperation, a slope beyond a double Overflow.
std::variant<Refracted, TotallyReflected> refractAtBoundary(
    Vec2 normal, Vec2 direction, double k, double slack = kSineRoundingSlack);

}  // namespace lumera::optics
