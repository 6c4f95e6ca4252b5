// The canvas's shapes: ellipses and rectangles, drawn as the raster painter draws them with a
// cosmetic pen and no antialiasing, straight into the bitmap.

#include <QPainter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas.h"
#include "canvas_paint.h"

namespace lumera {

namespace paint {

Qt::BrushStyle qtBrush(TBrushStyle s) {
    switch (s) {
        case bsSolid:
            return Qt::SolidPattern;
        case bsClear:
            return Qt::NoBrush;
        case bsHorizontal:
            return Qt::HorPattern;
        case bsVertical:
            return Qt::VerPattern;
        case bsFDiagonal:
            return Qt::FDiagPattern;  // falls to the right, as the desktop draws it
        case bsBDiagonal:
            return Qt::BDiagPattern;  // rises to the right
        case bsCross:
            return Qt::CrossPattern;
        case bsDiagCross:
            return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

const Pattern& patternOf(TBrushStyle style) {
    static const auto patterns = [] {
        std::array<Pattern, 8> all{};
        for (int s = 0; s < 8; ++s) {
            QImage tile(8, 8, QImage::Format_RGB32);
            tile.fill(Qt::black);
            QPainter painter(&tile);
            painter.fillRect(tile.rect(), QBrush(Qt::white, qtBrush(TBrushStyle(s))));
            painter.end();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if ((tile.pixel(x, y) & 0xFFFFFFu) != 0)
                        all[s].rows[y] |= std::uint8_t(1u << x);
        }
        return all;
    }();
    return patterns[std::size_t(style) & 7];
}

}  // namespace paint

using paint::Brush;
using paint::qtBrush;
using paint::rgbOf;

namespace {

// Draws spans on the bitmap: the brush's inside spans and the pen's outline spans, each clipped.
struct Spans {
    QRgb* bits;
    std::int64_t stride, w, h;
    QRgb pen;
    Brush brush;
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;

    void touch(std::int64_t x0, std::int64_t x1, std::int64_t y) {
        left = std::min(left, x0), right = std::max(right, x1 - 1);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    // Pixels [x, x + len) of row y; spans off the bitmap are dropped.
    bool clip(std::int64_t& x0, std::int64_t& x1, std::int64_t y) const {
        if (y < 0 || y >= h) return false;
        x0 = std::max<std::int64_t>(x0, 0), x1 = std::min(x1, w);
        return x0 < x1;
    }
    void fill(std::int64_t x, std::int64_t len, std::int64_t y) {
        std::int64_t x0 = x, x1 = x + len;
        if (brush.style == bsClear || !clip(x0, x1, y)) return;
        brush.span(bits + y * stride, y, x0, x1);
        touch(x0, x1, y);
    }
    void outline(std::int64_t x, std::int64_t len, std::int64_t y) {
        std::int64_t x0 = x, x1 = x + len;
        if (!clip(x0, x1, y)) return;
        std::fill(bits + y * stride + x0, bits + y * stride + x1, pen);
        touch(x0, x1, y);
    }
};

// Spans on the whole bitmap in the canvas's pen and brush.
Spans spansOn(QImage& image, TColor pen, TColor brushColor, TBrushStyle style) {
    return Spans{reinterpret_cast<QRgb*>(image.bits()),
                 image.bytesPerLine() / 4,
                 image.width(),
                 image.height(),
                 rgbOf(pen),
                 Brush{style, rgbOf(brushColor)}};
}

// The ellipse of the rectangle (rx, ry, w, h) as the raster painter draws it with a cosmetic pen
// and no antialiasing (its integer midpoint walk, for boxes under 32767 pixels): the same
// decisions in the same double arithmetic, each row's spans mirrored into the four quadrants.
class Midpoint {
  public:
    Midpoint(Spans& spans, std::int64_t rx, std::int64_t ry, int w, int h)
        : s_(spans), w_(w), h_(h), midx_(rx + (w + 1) / 2), midy_(ry + (h + 1) / 2) {}

    void draw() {
        const double a = double(w_) / 2;
        const double b = double(h_) / 2;
        double d = b * b - (a * a * b) + 0.25 * a * a;
        int x = 0;
        int y = (h_ + 1) / 2;
        int startx = x;
        while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
            if (d < 0) {
                d += b * b * (2 * x + 3);
                ++x;
            } else {
                d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
                points(startx, y, x - startx + 1);
                startx = ++x;
                --y;
            }
        }
        points(startx, y, x - startx + 1);
        d = b * b * (x + 0.5) * (x + 0.5) + a * a * ((y - 1) * (y - 1) - b * b);
        const int miny = h_ & 1;
        while (y > miny) {
            if (d < 0) {
                d += b * b * (2 * x + 2) + a * a * (-2 * y + 3);
                ++x;
            } else {
                d += a * a * (-2 * y + 3);
            }
            --y;
            points(x, y, 1);
        }
    }

  private:
    // The run of `length` pixels at (x, y) relative to the middle, in all four quadrants, and
    // the inside between the left and right runs of its two rows.
    void points(std::int64_t x, std::int64_t y, std::int64_t length) {
        if (length == 0) return;
        x += midx_;
        y = midy_ - y;
        const std::int64_t leftX = midx_ + (midx_ - x) - (length - 1) - (w_ & 1);
        const std::int64_t leftLen = std::min(length, x - leftX);
        const std::int64_t lowY = midy_ + (midy_ - y) - (h_ & 1);
        if (s_.brush.style != bsClear && leftX + leftLen < x) {
            const std::int64_t from = leftX + leftLen - 1;
            s_.fill(from, std::max<std::int64_t>(0, x - from), y);
            if (y < lowY) s_.fill(from, std::max<std::int64_t>(0, x - from), lowY);
        }
        s_.outline(leftX, leftLen, y);
        s_.outline(x, length, y);
        if (y < lowY) {
            s_.outline(leftX, leftLen, lowY);
            s_.outline(x, length, lowY);
        }
    }

    Spans& s_;
    const int w_, h_;
    const std::int64_t midx_, midy_;
};

}  // namespace

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const std::int64_t bw = std::int64_t(x2) - x1, bh = std::int64_t(y2) - y1;
    if (bw < 1 || bh < 1) return;
    if (x2 <= 0 || y2 <= 0 || x1 >= width() || y1 >= height()) return;
    // The painter's rectangle: (x1, y1) and a width and height one less than the box's.
    const std::int64_t w = bw - 1, h = bh - 1;
    constexpr std::int64_t kMidpointLimit = 32767;
    if (w == 0 || h == 0) {
        if (std::max(w, h) < kMidpointLimit)
            ellipseThroughPainter(x1, y1, int(w), int(h));
        else
            hugeEllipse(x1, y1, w, h);
        return;
    }
    if (std::max(w, h) >= kMidpointLimit) {
        hugeEllipse(x1, y1, w, h);
        return;
    }
    Spans spans = spansOn(image_, penColor, brushColor, brushStyle);
    Midpoint(spans, x1, y1, int(w), int(h)).draw();
    markDirty(spans.left, spans.top, spans.right, spans.bottom);
}

// A box one pixel wide or high, where the painter draws its degenerate outline by the path.
void Canvas::ellipseThroughPainter(int x, int y, int w, int h) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(QColor(rgbOf(penColor)), 0));
    painter.setBrush(QBrush(QColor(rgbOf(brushColor)), qtBrush(brushStyle)));
    painter.drawEllipse(QRect(x, y, w, h));
    painter.end();
    markDirty(x, y, std::int64_t(x) + w, std::int64_t(y) + h);
}

// A box of 32767 pixels or more, where the painter's fixed-point rasteriser breaks down: each
// visible row of the true inscribed ellipse (centre at the box's middle, half axes w/2 and h/2
// through the centres of its outermost pixels) is computed in long double. A pixel is inside
// when its centre is; the outline is every inside pixel with an outside pixel beside it.
void Canvas::hugeEllipse(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    // Doubled coordinates keep the centre integral: X = 2 * column - (2x + w), likewise Y.
    const long double lw = w, lh = h;
    const std::int64_t cx2 = 2 * x + w, cy2 = 2 * y + h;
    struct Row {
        std::int64_t l, r;  // inside columns, l > r where none
    };
    auto rowAt = [&](std::int64_t row) -> Row {
        const std::int64_t Y = 2 * row - cy2;
        if (Y < -h || Y > h) return {1, 0};
        if (w == 0) return {x, x};
        if (h == 0) return {x, x + w};
        const long double t = (lh - Y) * (lh + Y);
        std::int64_t X = std::int64_t(std::floor(lw * std::sqrt(t) / lh));  // |X| at most this
        if ((X - w) % 2 != 0) --X;                                          // X has w's parity
        if (X < 0) return {1, 0};
        return {(cx2 - X) / 2, (cx2 + X) / 2};
    };
    Spans spans = spansOn(image_, penColor, brushColor, brushStyle);
    const std::int64_t first = std::max<std::int64_t>(y, 0),
                       last = std::min<std::int64_t>(y + h, height() - 1);
    if (first > last) return;
    Row above = rowAt(first - 1), here = rowAt(first);
    for (std::int64_t row = first; row <= last; ++row) {
        const Row below = rowAt(row + 1);
        if (here.l <= here.r) {
            // Left outline: up to the first column inside both neighbours; right likewise.
            const bool open = above.l > above.r || below.l > below.r;
            const std::int64_t innerL = open ? here.r + 1 : std::max(above.l, below.l);
            const std::int64_t innerR = open ? here.l - 1 : std::min(above.r, below.r);
            const std::int64_t leftEnd = std::min(here.r, std::max(here.l, innerL - 1));
            const std::int64_t rightStart = std::max(leftEnd + 1, std::min(here.r, innerR + 1));
            spans.fill(leftEnd + 1, rightStart - leftEnd - 1, row);
            spans.outline(here.l, leftEnd - here.l + 1, row);
            if (rightStart <= here.r) spans.outline(rightStart, here.r - rightStart + 1, row);
        }
        above = here;
        here = below;
    }
    markDirty(spans.left, spans.top, spans.right, spans.bottom);
}

// As the painter draws a rectangle with a cosmetic pen: the brush fills the box less its last
// column and row, then the pen draws the box's edges; a box of one pixel draws nothing. Where the
// outline crosses an edge of the bitmap the painter's stroker leaves out a corner pixel here and
// there, so such boxes, while the painter's coordinates hold them, still go through it.
void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const std::int64_t l = x1, t = y1, r = std::int64_t(x2) - 1, b = std::int64_t(y2) - 1;
    if (r < l || b < t || (r == l && b == t)) return;
    if (x2 <= 0 || y2 <= 0 || x1 >= width() || y1 >= height()) return;
    const std::int64_t w = width(), h = height();
    const bool inside = l >= 0 && t >= 0 && r < w && b < h;
    const bool around = l < 0 && t < 0 && r >= w && b >= h;
    constexpr std::int64_t kReach = 16384;
    if (!inside && !around && l >= -kReach && t >= -kReach && r < w + kReach && b < h + kReach) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(QPen(QColor(rgbOf(penColor)), 0));
        painter.setBrush(QBrush(QColor(rgbOf(brushColor)), qtBrush(brushStyle)));
        painter.drawRect(QRect(x1, y1, int(r - l), int(b - t)));
        painter.end();
        markDirty(l, t, r, b);
        return;
    }
    Spans spans = spansOn(image_, penColor, brushColor, brushStyle);
    for (std::int64_t row = std::max<std::int64_t>(t, 0); row <= std::min(b - 1, h - 1); ++row)
        spans.fill(l, r - l, row);
    spans.outline(l, r - l + 1, t);
    if (b != t) spans.outline(l, r - l + 1, b);
    for (std::int64_t row = std::max<std::int64_t>(t + 1, 0); row <= std::min(b - 1, h - 1);
         ++row) {
        spans.outline(l, 1, row);
        if (r != l) spans.outline(r, 1, row);
    }
    markDirty(l, t, r, b);
}

}  // namespace lumera
