#pragma once
// The ready-made scenes. Each repaints the canvas, appends its points, circles and rays to the
// scene (nothing is ever removed, so names and numbers go on counting across clicks), traces
// every ray and draws what comes out. Arithmetic errors are not caught: they end the command at
// the ray where they arise, and what was appended and drawn before stays.

#include "scene/scene.h"
#include "demos/tracing.h"

#include <initializer_list>

namespace lumera {

// Appends the point "bod<index>" to Points, draws it, lists its name in the point chooser and
// reports "Přidání bodu" (the classic AddBod).
Point& addPoint(const Stage& stage, double x, double y, TColor color);

// Appends the circle to Circles, draws it and reports "Přidání kružnice" with its index
// (the classic AddCircle).
Circle& addCircle(const Stage& stage, double m, double n, double r);

// Starts a ray at p with direction (dx, dy) (appended to the lines, which own it), takes it
// through the circles in order, and draws the ray that travels on, unless it ended at a boundary
// by total reflection (then the remaining circles are skipped too). The classic tracing of a
// ray.
RayEnd traceRay(const Stage& stage, Point& p, double dx, double dy,
                std::initializer_list<const Circle*> circles);

// "Bodovy bez krokovani": a source at (-450, 0), the circle r = 200 at the origin, 15 rays
// (100, 4i) for i = -7 .. 7 (the classic Button3Click).
void pointSource(const Stage& stage);

// "Plosny bez krokovani": 81 points at x = -400, y = 3i for i = -40 .. 40, the circle r = 100 at
// the origin, one horizontal ray (100, 0) from each point, bottom to top (the classic
// Button5Click).
void parallelBeam(const Stage& stage);

// "Dvě čočky": 61 points at x = -450, y = 5i for i = -30 .. 30; circle A (-200, 0) r = 200, then
// circle B (p + 50, 0) r = 50 with p the track bar's position; 60 horizontal rays from the
// second-to-last point downwards (the top point starts none), each through A and then B (the
// classic Button4Click).
void twoLenses(const Stage& stage, int trackBarPosition);

}  // namespace lumera
