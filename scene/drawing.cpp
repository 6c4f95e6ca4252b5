#include "drawing.h"

#include "rounding.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumera {

std::int32_t ToScreenX(const Canvas& canvas, double x) {
    return addCoord(canvas.width() / 2, Round(x));
}

std::int32_t ToScreenY(const Canvas& canvas, double y) {
    return addCoord(canvas.height() / 2, -std::int64_t(Round(y)));
}

namespace {
// s + d for a mark beside a mapped point; a position beyond the integers is off the canvas
// anyway, so it is held at the bound rather than refused.
int beside(std::int32_t s, int d) {
    return int(std::clamp<std::int64_t>(std::int64_t(s) + d, INT32_MIN, INT32_MAX));
}

// The far end of a line, `factor` direction lengths from its point, in canvas pixels. An end
// beyond Canvas::kFar is brought back along the line to that distance, which changes no pixel
// that the canvas can show.
std::pair<std::int64_t, std::int64_t> farEnd(const Tvector& v, double factor) {
    double fx = factor * v.dx, fy = factor * v.dy;
    const double span = std::max(std::fabs(fx), std::fabs(fy));
    constexpr double kLimit = double(Canvas::kFar / 4);
    if (std::isnan(span)) throw EInvalidOp();
    if (span > kLimit) {
        const double s = std::max(std::fabs(v.dx), std::fabs(v.dy));
        fx = v.dx / s * kLimit;
        fy = v.dy / s * kLimit;
    }
    return {std::int64_t(std::nearbyint(fx)), std::int64_t(std::nearbyint(fy))};
}
}  // namespace

void DrawBod(Canvas& canvas, const Tbod& point) {
    const TColor c = point.color;
    const std::int32_t sx = ToScreenX(canvas, point.x), sy = ToScreenY(canvas, point.y);
    canvas.setPixel(sx, sy, c);
    canvas.setPixel(beside(sx, 1), sy, c);
    canvas.setPixel(beside(sx, -1), sy, c);
    canvas.setPixel(sx, beside(sy, 1), c);
    canvas.setPixel(sx, beside(sy, -1), c);
    canvas.fontColor = c;
    canvas.textOut(beside(sx, 4), beside(sy, 4), point.name);
}

void DrawSegment(Canvas& canvas, const Tbod& from, const Tbod& to) {
    canvas.penColor = from.color;
    canvas.moveTo(ToScreenX(canvas, from.x), ToScreenY(canvas, from.y));
    canvas.lineTo(ToScreenX(canvas, to.x), ToScreenY(canvas, to.y));
}

void DrawVector(Canvas& canvas, const Tvector& vector, const Tbod& start) {
    canvas.penColor = start.color;
    const std::int32_t sx = ToScreenX(canvas, start.x), sy = ToScreenY(canvas, start.y);
    const std::int32_t ex = addCoord(sx, Round(vector.dx));
    const std::int32_t ey = addCoord(sy, -std::int64_t(Round(vector.dy)));
    canvas.moveTo(sx, sy);
    canvas.lineTo(ex, ey);
    DrawBod(canvas, start);
}

void DrawLine(Canvas& canvas, const Tline& line, bool fullLines) {
    const Tbod& p = *line.point;
    const auto [ex, ey] = farEnd(*line.direction, 1000.0);
    const std::int64_t sx = ToScreenX(canvas, p.x), sy = ToScreenY(canvas, p.y);
    canvas.penColor = p.color;
    canvas.moveTo(sx + ex, sy - ey);
    if (fullLines) {
        canvas.lineTo(sx - ex, sy + ey);
    } else {
        canvas.lineTo(sx, sy);
    }
}

void DrawCircle(Canvas& canvas, const Tcircle& circle, TBrushStyle hatch) {
    const std::int64_t rm = Round(circle.m), rn = Round(circle.n), rr = Round(circle.r);
    const std::int64_t cx = canvas.width() / 2, cy = canvas.height() / 2;
    const std::int32_t x1 = addCoord(cx + rm, rr), y1 = addCoord(cy - rn, rr);
    const std::int32_t x2 = addCoord(cx + rm, -rr), y2 = addCoord(cy - rn, -rr);
    canvas.penColor = clSkyBlue;
    canvas.brushColor = clSkyBlue;
    canvas.brushStyle = hatch;
    canvas.ellipse(x1, y1, x2, y2);
}

void DrawAxes(Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    canvas.penColor = clBtnFace;
    canvas.moveTo(0, h / 2);
    canvas.lineTo(w, h / 2);
    canvas.moveTo(w / 2, 0);
    canvas.lineTo(w / 2, h);
    canvas.fontColor = clBtnFace;
    canvas.textOut(w - 20, h / 2 - 20, QStringLiteral("x"));
    canvas.textOut(w / 2 - 20, 20, QStringLiteral("y"));
}

void ResetCanvas(Canvas& canvas) {
    canvas.brushColor = clBlack;
    canvas.brushStyle = bsSolid;
    canvas.rectangle(-10, -10, canvas.width() + 10, canvas.height() + 10);
    DrawAxes(canvas);
}

}  // namespace lumera
