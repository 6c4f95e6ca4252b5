#pragma once
// The world-to-canvas mapping and the drawing routines. They draw at once on the stage's
// canvas and keep no record of what they drew. Each sets only the canvas state its steps name
// (pen, brush, font colour); the rest stays as the previous routine left it.
// Mapping: column = CW div 2 + Round(x), row = CH div 2 - Round(y), Round taking halves to even;
// where a vector is added to a point, each part is rounded by itself and the integers added.
// Coordinates beyond the canvas's 32-bit integers raise EOverflow (platform/rounding.h).

#include "scene.h"

#include <cstdint>

namespace lumera {

std::int32_t ToScreenX(const Canvas& canvas, double x);
std::int32_t ToScreenY(const Canvas& canvas, double y);

// The point's plus-shaped cross (five pixels) and its name 4 pixels right of and below it. The
// label's background follows the brush that the canvas has.
void DrawBod(Canvas& canvas, const Tbod& point);
// From `from` to `to`, in the colour of `from`.
void DrawSegment(Canvas& canvas, const Tbod& from, const Tbod& to);
// The vector at its own length from `start`, in start's colour, then start's cross and label.
void DrawVector(Canvas& canvas, const Tvector& vector, const Tbod& start);
// The half line from the point along 1000 direction lengths (drawn from its far end back to the
// point), or with `fullLines` the whole line reaching 1000 direction lengths to each side. The
// far ends are not bound to the 32-bit range: a steep or long direction draws its clipped line.
void DrawLine(Canvas& canvas, const Tline& line, bool fullLines);
// Sky-blue outline, inside hatched in sky blue with `hatch` (the pixels between the hatch lines
// kept). Leaves the brush sky blue with that style.
void DrawCircle(Canvas& canvas, const Tcircle& circle, TBrushStyle hatch);
// The two axes across the whole canvas and their labels "x" and "y", in the button-face colour.
void DrawAxes(Canvas& canvas);
// Black canvas with the axes; leaves a solid black brush and button-face pen and font.
void ResetCanvas(Canvas& canvas);

// The same routines reading the settings from the scene.
inline void DrawLine(const Stage& s, const Tline& line) { DrawLine(s.canvas, line, s.scene.FullLines); }
inline void DrawCircle(const Stage& s, const Tcircle& c) { DrawCircle(s.canvas, c, s.scene.HatchStyle); }

}  // namespace lumera
