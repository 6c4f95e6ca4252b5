#include "referencecanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace lumera::bench {

namespace {

__extension__ typedef __int128 wide;

Qt::BrushStyle qtBrush(TBrushStyle s) {
    switch (s) {
        case bsSolid: return Qt::SolidPattern;
        case bsClear: return Qt::NoBrush;
        case bsHorizontal: return Qt::HorPattern;
        case bsVertical: return Qt::VerPattern;
        case bsFDiagonal: return Qt::FDiagPattern;  // falls to the right, as the desktop draws it
        case bsBDiagonal: return Qt::BDiagPattern;  // rises to the right
        case bsCross: return Qt::CrossPattern;
        case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

// ceil(p / q) for q > 0.
wide ceilDiv(wide p, wide q) { return p >= 0 ? (p + q - 1) / q : -((-p) / q); }

}  // namespace

ReferenceCanvas::ReferenceCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), font_(QGuiApplication::font()) {
    image_.fill(Qt::white);
    font_.setPixelSize(11);
    font_.setStyleStrategy(QFont::NoAntialias);
}

void ReferenceCanvas::markDirty(const QRect& r) {
    const bool wasClean = dirty_.isEmpty();
    dirty_ |= r & image_.rect();
    if (wasClean && !dirty_.isEmpty() && onDirty) onDirty();
}

QRect ReferenceCanvas::takeDirty() {
    QRect r = dirty_;
    dirty_ = QRect();
    return r;
}

void ReferenceCanvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = resolveColor(c).rgb();
    markDirty(QRect(x, y, 1, 1));
}

void ReferenceCanvas::moveTo(std::int64_t x, std::int64_t y) {
    pen_x_ = std::clamp(x, -kFar, kFar);
    pen_y_ = std::clamp(y, -kFar, kFar);
}

// The pixels of the line from (x0, y0) to (x1, y1) are, along its major axis u (the axis of
// the larger extent n) at steps i = 0 .. n-1 (the end pixel left out):
//     u(i) = u0 + su*i,   v(i) = v0 + sv*q(i),   q(i) = floor((2*i*a + n) / (2*n)),
// with a the extent along the minor axis: Bresenham's line, q(i) being i*a/n rounded half up.
// Clipping solves 0 <= u(i) <= umax and 0 <= v(i) <= vmax for the range of i exactly, in
// 128-bit integers, so far-away ends cost nothing and the visible pixels are those of the
// unclipped line.
void ReferenceCanvas::lineTo(std::int64_t x, std::int64_t y) {
    const std::int64_t x0 = pen_x_, y0 = pen_y_;
    moveTo(x, y);
    const std::int64_t dx = pen_x_ - x0, dy = pen_y_ - y0;
    if (dx == 0 && dy == 0) return;

    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    const std::int64_t du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
    const std::int64_t n = std::llabs(du), a = std::llabs(dv);
    const int su = du > 0 ? 1 : -1, sv = dv >= 0 ? 1 : -1;
    const std::int64_t umax = (xMajor ? width() : height()) - 1;
    const std::int64_t vmax = (xMajor ? height() : width()) - 1;

    // Steps whose u lies on the bitmap.
    wide lo = su > 0 ? -u0 : u0 - umax;
    wide hi = su > 0 ? umax - u0 : u0;
    lo = std::max<wide>(lo, 0);
    hi = std::min<wide>(hi, n - 1);
    if (lo > hi) return;

    // Offsets q whose v lies on the bitmap, turned into steps.
    const wide qlo = sv > 0 ? -v0 : v0 - vmax;
    const wide qhi = sv > 0 ? vmax - v0 : v0;
    if (a == 0) {
        if (qlo > 0 || qhi < 0) return;
    } else {
        lo = std::max(lo, ceilDiv(2 * wide(n) * qlo - n, 2 * wide(a)));
        hi = std::min(hi, ceilDiv(2 * wide(n) * (qhi + 1) - n, 2 * wide(a)) - 1);
        if (lo > hi) return;
    }

    const wide start = 2 * lo * a + n;
    std::int64_t q = std::int64_t(start / (2 * wide(n)));
    std::int64_t rem = std::int64_t(start % (2 * wide(n)));
    const std::int64_t steps = std::int64_t(hi - lo) + 1;
    const std::int64_t uFirst = u0 + su * std::int64_t(lo), vFirst = v0 + sv * q;

    const QRgb color = resolveColor(penColor).rgb();
    const std::int64_t stride = image_.bytesPerLine() / 4;
    const std::int64_t stepU = xMajor ? su : su * stride;
    const std::int64_t stepV = xMajor ? sv * stride : sv;
    QRgb* p = reinterpret_cast<QRgb*>(image_.bits()) +
              (xMajor ? vFirst * stride + uFirst : uFirst * stride + vFirst);
    const std::int64_t twoA = 2 * a, twoN = 2 * n;
    for (std::int64_t i = 0; i < steps; ++i) {
        *p = color;
        p += stepU;
        rem += twoA;
        if (rem >= twoN) {
            rem -= twoN;
            p += stepV;
        }
    }

    const std::int64_t uLast = uFirst + su * (steps - 1);
    const std::int64_t vLast = v0 + sv * std::int64_t((2 * (hi)*a + n) / (2 * wide(n)));
    const int xa = int(xMajor ? uFirst : vFirst), ya = int(xMajor ? vFirst : uFirst);
    const int xb = int(xMajor ? uLast : vLast), yb = int(xMajor ? vLast : uLast);
    markDirty(QRect(QPoint(std::min(xa, xb), std::min(ya, yb)),
                    QPoint(std::max(xa, xb), std::max(ya, yb))));
}

void ReferenceCanvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    const QFontMetrics metrics(font_);
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (!cell.intersects(image_.rect())) return;
    QPainter painter(&image_);
    if (brushStyle == bsSolid) painter.fillRect(cell, resolveColor(brushColor));
    painter.setFont(font_);
    painter.setPen(resolveColor(fontColor));
    painter.drawText(x, y + metrics.ascent(), text);
    markDirty(cell);
}

template <typename Shape>
void ReferenceCanvas::paintShape(int x1, int y1, int x2, int y2, Shape&& shape) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (std::int64_t(x2) - x1 < 1 || std::int64_t(y2) - y1 < 1) return;
    if (x2 <= 0 || y2 <= 0 || x1 >= width() || y1 >= height()) return;
    const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(resolveColor(penColor), 0));
    painter.setBrush(QBrush(resolveColor(brushColor), qtBrush(brushStyle)));
    shape(painter, box);
    markDirty(box);
}

void ReferenceCanvas::ellipse(int x1, int y1, int x2, int y2) {
    paintShape(x1, y1, x2, y2, [](QPainter& p, const QRect& box) {
        p.drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
    });
}

void ReferenceCanvas::rectangle(int x1, int y1, int x2, int y2) {
    paintShape(x1, y1, x2, y2, [](QPainter& p, const QRect& box) {
        p.drawRect(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
    });
}

}  // namespace lumera::bench
