#pragma once
// One ray through one circular boundary, by Snell's law n1 sin(alpha) = n2 sin(beta), at its
// entry (outside n1 -> inside n2) and again at its exit (n2 -> n1).

#include "scene.h"

namespace lumera {

// How the ray that the caller traces goes on after a call.
enum class RayEnd {
    Travels,     // the last element of Lines travels on: the caller may draw it or trace it further
    AtBoundary,  // the ray was totally reflected at a boundary and is drawn only up to it
};

// Takes `line`, which must be the last element of Lines, through `circle` (or none).
//
// On a hit: draws the piece to the entry point, appends the inner ray (from the entry point)
// and the outgoing ray (from the exit point) to Lines, points CurrentVector at the outgoing
// direction, reports "alfa: A° beta: B" / "°" once per boundary and draws the first stretch of
// the outgoing ray with its exit point. Every refracted direction is (50, 50 tan(phi)): the
// refracted rays travel to the right; of the two senses of turning by |beta - alpha| the one
// whose angle with the normal is beta (within 1e-9 rad) is taken, the first tried being
// theta - |beta - alpha|, theta the inclination of the current ray.
// Where the inner ray has no second point, only the inner ray is appended and drawn as a line.
// On a miss (no circle, no intersection, zero direction): appends nothing, reports nothing and
// draws `line` with DrawLine.
//
// Total internal reflection (sin(alpha) * n_from / n_to above 1 by more than 1e-12): the pass
// draws its piece to the boundary, appends no ray, reports "Totální odraz" as a plain report,
// and the call returns AtBoundary without drawing further. Above 1 by rounding alone, beta is 90°.
//
// HitPoint1 and HitPoint2 are empty when the call returns, also when an error ends it; every
// intersection point that starts no ray and every replaced normal is released. A current ray
// with dx = 0 raises EZeroDivide before its ray is appended.
RayEnd RefractThroughCircle(const Stage& stage, const Tline& line, const Tcircle* circle);

}  // namespace lumera
