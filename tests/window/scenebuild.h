#pragma once
// Scenes entered through the entry panel, and the pictures the redraw commands should give for
// them, drawn on a canvas of their own.

#include "window/windowtest.h"

#include <functional>

namespace lumera::test {

// Points at (-400 + 90 i, 220 - 35 i), circles at (-250 + 200 i, -150) with r = 40 + 10 i, lines
// from point 0 (direction (10, -1 - 2 i)); a line needs at least one point.
inline void enterScene(Form& f, int points, int circles, int lines) {
    for (int i = 0; i < points; ++i)
        enterPoint(f, QString::number(-400 + 90 * i), QString::number(220 - 35 * i));
    for (int i = 0; i < circles; ++i)
        enterCircle(f, QString::number(-250 + 200 * i), u"-150"_s, QString::number(40 + 10 * i));
    for (int i = 0; i < lines; ++i) {
        prepareLine(f, u"10"_s, QString::number(-1 - 2 * i), 0);
        click(f.ButtonLineAdd);
    }
}

// What is drawn of the scene, in the order of the flags' kinds: points, circles, lines. `upTo`
// limits each list to its first elements (to leave the last one out).
struct Drawn {
    bool points = false, circles = false, lines = false;
    std::size_t upTo = std::size_t(-1);
};

inline QImage picture(const Scene& s, Drawn what) {
    Canvas c = freshCanvas();
    const auto count = [&](std::size_t n) { return std::min(n, what.upTo); };
    if (what.points)
        for (std::size_t i = 0; i < count(s.points.size()); ++i) drawPoint(c, *s.points[i]);
    if (what.circles)
        for (std::size_t i = 0; i < count(s.circles.size()); ++i)
            drawCircle(c, *s.circles[i], s.hatch);
    if (what.lines)
        for (std::size_t i = 0; i < count(s.lines.size()); ++i)
            drawLine(c, *s.lines[i], s.fullLines);
    return c.image();
}

// The pixels where `a` and `b` both differ from the fresh canvas, and in different colours.
inline std::vector<QPoint> overlap(const QImage& a, const QImage& b) {
    const QImage fresh = freshCanvas().image();
    std::vector<QPoint> out;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) {
            const QRgb f = fresh.pixel(x, y) & 0xFFFFFFu;
            const QRgb pa = a.pixel(x, y) & 0xFFFFFFu, pb = b.pixel(x, y) & 0xFFFFFFu;
            if (pa != f && pb != f && pa != pb) out.emplace_back(x, y);
        }
    return out;
}

}  // namespace lumera::test
