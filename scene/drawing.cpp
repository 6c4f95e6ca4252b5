/*
 * Turns points, segments, vectors, lines and circles into canvas calls, and paints the background
 * with its axes. Each shape routine builds a Mapping from the canvas's current size, rounds world
 * coordinates to pixels through it and then draws. Colours and brush stay set on the canvas
 * between calls. resetCanvas fills the whole canvas, so it has to run before the shapes.
 */
#include "scene/drawing.h"

#include "platform/rounding.h"

#include <algorithm>

namespace lumera {

namespace {
// s + d for a mark beside a mapped point; a position beyond the integers is off the canvas
// anyway, so it is held at the bound rather than refused.
int beside(std::int32_t s, int d) {
    // The sum is formed in 64 bits, so INT32_MAX + 1 is held at INT32_MAX instead of overflowing.
    return int(std::clamp<std::int64_t>(std::int64_t(s) + d, INT32_MIN, INT32_MAX));
}
}  // namespace

void drawPoint(Canvas& canvas, const Point& point) {
    const Mapping map(canvas);
    const TColor c = point.color;
    const std::int32_t sx = map.column(point.x), sy = map.row(point.y);
    canvas.setPixel(sx, sy, c);
    canvas.setPixel(beside(sx, 1), sy, c);
    canvas.setPixel(beside(sx, -1), sy, c);
    canvas.setPixel(sx, beside(sy, 1), c);
    canvas.setPixel(sx, beside(sy, -1), c);
    canvas.fontColor = c;
    canvas.textOut(beside(sx, 4), beside(sy, 4), point.name);
}

void drawSegment(Canvas& canvas, const Point& from, const Point& to) {
    const Mapping map(canvas);
    canvas.penColor = from.color;
    canvas.moveTo(map.column(from.x), map.row(from.y));
    canvas.lineTo(map.column(to.x), map.row(to.y));
}

void drawVector(Canvas& canvas, const Vector& vector, const Point& start) {
    const Mapping map(canvas);
    canvas.penColor = start.color;
    const std::int32_t sx = map.column(start.x), sy = map.row(start.y);
    const Mapping::Step d = map.step(vector.dx, vector.dy);
    // The tip is the rounded start plus the rounded displacement: x = 0.5 with dx = 0.5 gives 0 +
    // 0, not 1. An overflow throws before anything is drawn.
    const std::int32_t ex = addCoord(sx, d.columns), ey = addCoord(sy, d.rows);
    canvas.moveTo(sx, sy);
    canvas.lineTo(ex, ey);
    drawPoint(canvas, start);
}

// The far ends are not bound to the 32-bit range: a steep or long direction draws its clipped
// line.
void drawLine(Canvas& canvas, const Line& line, bool fullLines) {
    const Mapping map(canvas);
    const Point& p = *line.point;
    const Mapping::Step far = map.reach(line.direction->dx, line.direction->dy, 1000.0);
    // Kept in 64 bits so that adding or subtracting the far step cannot overflow.
    const std::int64_t sx = map.column(p.x), sy = map.row(p.y);
    canvas.penColor = p.color;
    canvas.moveTo(sx + far.columns, sy + far.rows);
    if (fullLines) {
        canvas.lineTo(sx - far.columns, sy - far.rows);
    } else {
        canvas.lineTo(sx, sy);
    }
}

void drawCircle(Canvas& canvas, const Circle& circle, TBrushStyle hatch) {
    const Mapping map(canvas);
    // Centre and radius are rounded separately, which keeps the box symmetric about the centre
    // pixel: r = 2.5 gives 2 pixels to each side.
    const std::int64_t cx = map.column(circle.m), cy = map.row(circle.n), rr = roundHalfEven(circle.r);
    const std::int32_t x1 = addCoord(cx, rr), y1 = addCoord(cy, rr);
    const std::int32_t x2 = addCoord(cx, -rr), y2 = addCoord(cy, -rr);
    canvas.penColor = clSkyBlue;
    canvas.brushColor = clSkyBlue;
    canvas.brushStyle = hatch;
    canvas.ellipse(x1, y1, x2, y2);
}

void drawAxes(Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    canvas.penColor = clBtnFace;
    // Halved by the same integer division as in Mapping, so the axes cross at the pixel of the
    // world origin.
    canvas.moveTo(0, h / 2);
    canvas.lineTo(w, h / 2);
    canvas.moveTo(w / 2, 0);
    canvas.lineTo(w / 2, h);
    canvas.fontColor = clBtnFace;
    canvas.textOut(w - 20, h / 2 - 20, QStringLiteral("x"));
    canvas.textOut(w / 2 - 20, 20, QStringLiteral("y"));
}

void resetCanvas(Canvas& canvas) {
    canvas.brushColor = clBlack;
    canvas.brushStyle = bsSolid;
    // Reaches 10 pixels past each edge, which puts the rectangle's border outside the canvas.
    canvas.rectangle(-10, -10, canvas.width() + 10, canvas.height() + 10);
    drawAxes(canvas);
}

}  // namespace lumera
