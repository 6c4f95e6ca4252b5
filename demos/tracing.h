#pragma once
// A ray traced through one circular boundary: the optics compute each refraction, and this layer
// appends the new rays, names the boundary points, draws every piece and reports the angles, in
// that order, so that what was drawn before an arithmetic error stays on the canvas.

#include "scene/scene.h"

namespace lumera {

// How the ray that the caller traces goes on after a call.
enum class RayEnd {
    Travels,     // the last element of Lines travels on: the caller may draw it or trace it further
    AtBoundary,  // the ray was totally reflected at a boundary and is drawn only up to it
};

// Takes `line`, which must be the last element of Lines, through `circle` (or none). Outside the
// circle is the index n1, inside n2.
//
// On a hit, a pass at the entry (k = n1 / n2) and one at the exit (k = n2 / n1), each in this
// order: draws the current ray (the last element of Lines) from its point to the boundary point,
// refracts it there (optics::refractAtBoundary, with the radius vector as the normal, pointing
// into the medium the ray comes from), appends the refracted ray from the boundary
// point (a red point named "p1" at the entry, "p2" at the exit, owned by its ray) and reports
// "alfa: A° beta: B" / "°" (degrees, 5 significant digits). The exit is the second crossing of
// the inner ray with the circle; where it has none, only the inner ray is appended and it is
// drawn as a line. Otherwise the first stretch of the outgoing ray is drawn from the exit point
// (drawVector), with its cross and label.
// On a miss (no circle, no crossing, zero direction): appends nothing, reports nothing and
// draws `line` with drawLine.
// Total internal reflection at a pass: its piece to the boundary stays drawn, no ray is
// appended, "Totální odraz" / "alfa: A° > mezní úhel: C°" is reported as a plain report, and the
// call returns AtBoundary without drawing further. A current ray with dx = 0 raises EZeroDivide
// after its piece to the boundary is drawn.
// (The classic RefractThroughCircle; optics::traceThroughCircle only computes a ray's path.)
RayEnd refractThroughCircle(const Stage& stage, const Line& line, const Circle* circle);

}  // namespace lumera
