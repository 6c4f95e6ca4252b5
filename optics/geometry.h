#pragma once
// Vector geometry on the scene objects. Angles are radians. Lines are taken as full lines:
// point + t*direction for every real t, negative t included.

#include "scene.h"

#include <memory>

namespace lumera {

// The Euclidean length sqrt(dx*dx + dy*dy).
double VectorLength(const Tvector& v);

// The acute angle between the lines of a and b, in [0, pi/2]; the senses of the vectors do not
// matter and neither does the order of the arguments. arccos of q = |a.b| / (|a| |b|), taken as
// atan2(sqrt((1 + q)(1 - q)), q), and 0 where rounding puts q at or above 1.
// A zero vector makes q = 0/0: EInvalidOp.
double AngleBetween(const Tvector& a, const Tvector& b);

// The points where `line` meets `circle`: the roots t of A t^2 + B t + C = 0 for point + t*v.
// Secant: `first` receives "p1" at the smaller t (the point met first along the direction),
// `second` "p2". Tangent (discriminant exactly 0): `first` receives "p1", `second` is emptied.
// Miss: both emptied. A zero direction leaves both slots as they were. New points are red and
// belong to the caller; whatever a slot held before is released by the assignment.
// Coefficients too large for a double raise EOverflow.
void IntersectLineCircle(const Tcircle& circle, const Tline& line, std::unique_ptr<Tbod>& first,
                         std::unique_ptr<Tbod>& second);

// normal := the vector from the circle's centre to p, the outward normal for p on the circle.
void RadiusVector(const Tcircle& circle, const Tbod& p, std::unique_ptr<Tvector>& normal);

}  // namespace lumera
