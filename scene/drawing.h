#pragma once
// The drawing routines. They draw at once on the canvas through the world-to-canvas mapping
// (mapping.h) and keep no record of what they drew. Each sets only the canvas state its steps
// name (pen, brush, font colour); the rest stays as the previous routine left it.

#include "scene/mapping.h"
#include "scene/scene.h"

namespace lumera {

// The point's plus-shaped cross (five pixels) and its name 4 pixels right of and below it. The
// label's background follows the brush that the canvas has (the classic DrawBod).
void drawPoint(Canvas& canvas, const Point& point);
// From `from` to `to`, in the colour of `from` (DrawSegment).
void drawSegment(Canvas& canvas, const Point& from, const Point& to);
// The vector at its own length from `start`, in start's colour, then start's cross and label
// (DrawVector).
void drawVector(Canvas& canvas, const Vector& vector, const Point& start);
// The half line from the point along 1000 direction lengths (drawn from its far end back to the
// point), or with `fullLines` the whole line reaching 1000 direction lengths to each side
// (DrawLine).
void drawLine(Canvas& canvas, const Line& line, bool fullLines);
// Sky-blue outline, inside hatched in sky blue with `hatch` (the pixels between the hatch lines
// kept). Leaves the brush sky blue with that style (DrawCircle).
void drawCircle(Canvas& canvas, const Circle& circle, TBrushStyle hatch);
// The two axes across the whole canvas and their labels "x" and "y", in the button-face colour
// (DrawAxes).
void drawAxes(Canvas& canvas);
// Black canvas with the axes; leaves a solid black brush and button-face pen and font
// (ResetCanvas).
void resetCanvas(Canvas& canvas);

// The same routines reading the settings from the scene.
inline void drawLine(const Stage& s, const Line& line) { drawLine(s.canvas, line, s.scene.fullLines); }
inline void drawCircle(const Stage& s, const Circle& c) { drawCircle(s.canvas, c, s.scene.hatch); }

}  // namespace lumera
