#pragma once
// The paraxial focus of a ball lens and the paraxial image of a point source on its axis, each
// with its kind (optics/crossing.h). Distances are from the ball's centre along the axis,
// positive in the direction of the light, in the units of the radius.

#include <optional>

#include "optics/crossing.h"

namespace lumera::optics {

// The focal length of a ball of radius r, index n2 inside n1, from its centre, where both of its
// principal planes lie (the thick lens whose two surfaces are the ball's): n2 r / (2 (n2 - n1)).
// Positive where n2 > n1, negative where n2 < n1; none where n2 = n1.
// A ray at a small height h meets the ball at alpha = h / r and is refracted to beta =
// alpha n1 / n2; entry and exit each turn it by alpha - beta, and the line that leaves at height
// about h crosses the axis at h / (2 (alpha - beta)) = r / (2 (1 - n1 / n2)) from the centre.
std::optional<double> ballFocalLength(double n1, double n2, double r);

// The focus of a parallel beam along the axis: at the focal length above. The leaving rays meet
// there (real) where it lies at or beyond the exit surface (distance >= r: n1 < n2 <= 2 n1).
// Otherwise it is virtual: the leaving rays diverge as if they came from it, from in front of
// the ball where n2 < n1, from inside it where n2 > 2 n1 (the rays themselves cross inside the
// glass, nearer the centre, and diverge once they leave). None (EqualIndices) where n2 = n1.
AxialImage ballFocus(double n1, double n2, double r);

// The paraxial image of a point on the axis at distance s >= 0 in front of the centre (at -s).
// Outside the ball (s > r) by the Gaussian formula about the principal planes at the centre,
// 1/s + 1/s' = 1/f: s' = f s / (s - f), at infinity where s = f (the source in the front focus).
// Inside it or on its rim (s <= r) only the far surface refracts the rays that go on along the
// axis: n2 / (r + s) + n1 / v = (n2 - n1) / r with v measured from that surface's vertex, so
// v = n1 r (r + s) / ((n2 - n1) s - n1 r) and the image lies at r + v, at infinity where the
// denominator vanishes. Both agree at s = r. Real at or beyond the exit surface (r + v >= r, as
// for the focus), virtual before it; none where n2 = n1. "At infinity" is taken within a relative
// 1e-9 of the exact condition: an image beyond a billion focal lengths is a rounding of it.
AxialImage ballImage(double n1, double n2, double r, double s);

// A thick lens of index n2 in n1, its surfaces of signed radii r1 and r2 (positive where the
// centre of curvature lies to the right of the vertex, that is along the light; 0 for a flat
// surface) and its vertices t apart. The surfaces' powers are P1 = (n2 - n1) / r1 and
// P2 = (n1 - n2) / r2, the lens's P = P1 + P2 - (t / n2) P1 P2 (the lensmaker's formula with the
// thickness); its focal length n1 / P and its back focal distance, from the second vertex to the
// focus, n1 (1 - t P1 / n2) / P. None where P = 0 (an afocal lens).
struct ThickLensFocus {
    double focalLength;
    double backFocalDistance;
};
std::optional<ThickLensFocus> thickLensFocus(double n1, double n2, double r1, double r2, double t);

}  // namespace lumera::optics
