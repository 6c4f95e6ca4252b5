#include "platform/canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace lumera {

namespace {

// The colour as the bitmap stores it: a plain colour from its bytes, a system colour from the
// palette as it is now.
QRgb rgbOf(TColor c) { return resolveColor(c).rgb(); }

// The platform's default font at 11 pixels, without antialiasing: the font of every canvas.
QFont canvasFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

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

// x * y + z divided by d > 0, as quotient and remainder, for x, y, z >= 0 whose quotient fits
// 64 bits. The line walk's clipping needs such products of two distances of up to 2^62, which
// can exceed 64 bits; they are then formed exactly in two 64-bit halves.
struct QuotRem {
    std::uint64_t quot, rem;
};

QuotRem mulAddDiv(std::uint64_t x, std::uint64_t y, std::uint64_t z, std::uint64_t d) {
    constexpr std::uint64_t kMax = ~std::uint64_t(0);
    if (x == 0 || y <= (kMax - z) / x) {
        const std::uint64_t v = x * y + z;
        return {v / d, v % d};
    }
    // hi:lo = x * y by 32-bit halves, then + z.
    const std::uint64_t xl = x & 0xFFFFFFFFu, xh = x >> 32, yl = y & 0xFFFFFFFFu, yh = y >> 32;
    const std::uint64_t ll = xl * yl, lh = xl * yh, hl = xh * yl, hh = xh * yh;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    std::uint64_t lo = (mid << 32) | (ll & 0xFFFFFFFFu);
    std::uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    lo += z;
    hi += lo < z ? 1 : 0;
    // Long division of hi:lo by d, one bit at a time (the quotient fits: hi < d).
    std::uint64_t rem = hi, quot = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (rem >> 63) != 0;
        rem = (rem << 1) | ((lo >> bit) & 1u);
        quot <<= 1;
        if (carry || rem >= d) {
            rem -= d;
            quot |= 1u;
        }
    }
    return {quot, rem};
}

// ceil(x * y / d) for x, y >= 0, d > 0.
std::uint64_t mulDivCeil(std::uint64_t x, std::uint64_t y, std::uint64_t d) {
    const QuotRem r = mulAddDiv(x, y, 0, d);
    return r.quot + (r.rem != 0 ? 1 : 0);
}

// The bounds of the pixels an operation drew, inclusive.
struct Bounds {
    std::int64_t left, top, right, bottom;
};

// Qt's hatch of `style` (8 x 8 pixels whatever the painter's scale) drawn again on a tile of
// `tile` device pixels, the size of 8 canvas pixels at the ratio: its lines one device pixel wide
// at the device pixels where the canvas pixels of the hatch's lines begin (scale: canvas pixel
// to device pixel). Transparent between the lines, so that the brush paints only its lines.
QImage deviceHatchTile(Qt::BrushStyle style, QRgb color, int tile,
                       const std::function<int(int)>& scale) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::black);
    QPainter(&pattern).fillRect(pattern.rect(), QBrush(Qt::white, style));
    const auto set = [&](int x, int y) { return (pattern.pixel(x & 7, y & 7) & 0xFFFFFFu) != 0; };
    QImage out(tile, tile, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const auto put = [&](int x, int y) { out.setPixel(((x % tile) + tile) % tile, y, color); };
    for (int k = 0; k < 8; ++k) {
        bool row = true, column = true, falling = true, rising = true;
        for (int i = 0; i < 8; ++i) {
            row = row && set(i, k);
            column = column && set(k, i);
            falling = falling && set(k + i, i);  // x - y = k
            rising = rising && set(k - i, i);    // x + y = k
        }
        for (int i = 0; i < tile; ++i) {
            if (row) put(i, scale(k));
            if (column) put(scale(k), i);
            // A diagonal crosses the tile at 45 degrees, through its first row at scale(k).
            if (falling && !row && !column) put(scale(k) + i, i);
            if (rising && !row && !column) put(scale(k) - i, i);
        }
    }
    return out;
}

// The same pixels as an image of device pixel ratio 1, so that a painter on it is not scaled.
QImage unscaled(QImage& image) {
    return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format());
}

}  // namespace

Canvas::Canvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), font_(canvasFont()), metrics_(font_) {
    image_.fill(Qt::white);
}

void Canvas::markDirty(std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, width() - 1);
    bottom = std::min<std::int64_t>(bottom, height() - 1);
    if (left > right || top > bottom) return;
    const bool wasClean = dirty_.isEmpty();
    dirty_ |= QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
    if (wasClean && onDirty) onDirty();
}

QRect Canvas::takeDirty() { return std::exchange(dirty_, QRect()); }

std::int64_t Canvas::toDevice(std::int64_t v) const {
    if (ratioNum_ == kRatioDen) return v;
    const std::uint64_t num = std::uint64_t(ratioNum_), den = std::uint64_t(kRatioDen);
    const std::uint64_t far = std::uint64_t(kFar);
    if (v >= 0) return std::int64_t(std::min(mulAddDiv(std::uint64_t(v), num, 0, den).quot, far));
    return -std::int64_t(std::min(mulDivCeil(std::uint64_t(-v), num, den), far));
}

void Canvas::setDeviceRatio(qreal ratio) {
    // At most 8, so that a coordinate within kFar scaled stays within 64 bits.
    const std::int64_t num = std::clamp(
        std::int64_t(std::llround(double(ratio) * double(kRatioDen))), kRatioDen, 8 * kRatioDen);
    if (num == ratioNum_) return;
    ratioNum_ = num;
    ratio_ = qreal(num) / qreal(kRatioDen);
    if (num == kRatioDen) {
        device_ = QImage();
        return;
    }
    const QSize size(int(toDevice(width())), int(toDevice(height())));
    device_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    device_.setDevicePixelRatio(ratio_);
    markDirty(0, 0, width() - 1, height() - 1);
}

// A painter scaled by a ratio with fractions rounds the edges of a shape to whole device pixels,
// which may take them into the next canvas pixel.
void Canvas::markPainted(const QRect& r) {
    markDirty(device_.isNull() ? r : r.adjusted(-1, -1, 1, 1));
}

// Device pixel X belongs to canvas pixel floor(X / ratio) or, at a ratio with fractions, to the
// next one: the canvas pixel x covers the device pixels from floor(x * ratio) up to
// floor((x + 1) * ratio).
void Canvas::markDeviceDirty(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {
    const auto toCanvas = [this](std::int64_t v) {
        const std::uint64_t device = std::uint64_t(std::max<std::int64_t>(v, 0));
        return std::int64_t(
            mulAddDiv(device, std::uint64_t(kRatioDen), 0, std::uint64_t(ratioNum_)).quot);
    };
    markDirty(toCanvas(left), toCanvas(top), toCanvas(right) + 1, toCanvas(bottom) + 1);
}

void Canvas::preparePainter(QPainter& painter, Picture picture) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(QColor(rgbOf(penColor)), 0));
    painter.setBrush(brush(picture));
}

// A hatch keeps the spacing of its lines on the device picture: Qt's pattern would lie `ratio`
// times as dense there (or, scaled with the painter, its lines would be `ratio` device pixels
// wide), so it is a texture of device pixels, laid from the picture's origin like the pattern.
QBrush Canvas::brush(Picture picture) const {
    const Qt::BrushStyle style = qtBrush(brushStyle);
    const bool hatch = style != Qt::SolidPattern && style != Qt::NoBrush;
    if (picture == Picture::bitmap || !hatch) return QBrush(QColor(rgbOf(brushColor)), style);
    QBrush texture(deviceHatchTile(style, rgbOf(brushColor), int(toDevice(8)),
                                   [this](int v) { return int(toDevice(v)); }));
    if (picture == Picture::deviceScaled)
        texture.setTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_));
    return texture;
}

// On the device picture the pixel is the block of device pixels that it covers.
void Canvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const QRgb rgb = rgbOf(c);
    image_.setPixel(x, y, rgb);
    markDirty(x, y, x, y);
    if (device_.isNull()) return;
    const int left = int(toDevice(x)), right = int(toDevice(x + 1));
    const int top = int(toDevice(y)), bottom = int(toDevice(y + 1));
    for (int row = top; row < bottom; ++row)
        std::fill_n(reinterpret_cast<QRgb*>(device_.scanLine(row)) + left, right - left, rgb);
}

void Canvas::moveTo(std::int64_t x, std::int64_t y) {
    penX_ = std::clamp(x, -kFar, kFar);
    penY_ = std::clamp(y, -kFar, kFar);
}

namespace {

// Written by hand because the painter can give neither half of the contract: its lines include
// the end pixel, and it clips in fixed point, which breaks down for ends millions of pixels away
// (a ray is drawn to 1000 direction lengths from its start).
//
// Along the major axis u (the axis of the larger extent n), step i = 0 .. n-1 (the end pixel left
// out) draws the pixel
//     u(i) = u0 + su*i,   v(i) = v0 + sv*q(i),   q(i) = floor((2*i*a + n) / (2*n)),
// with a the extent along the minor axis: Bresenham's line, q(i) being i*a/n rounded half up.
// Clipping solves 0 <= u(i) <= umax and 0 <= v(i) <= vmax for the range of i exactly, so far-away
// ends cost nothing and the visible pixels are those of the unclipped line. Returns the bounds of
// the pixels drawn, none if the line misses the image.
std::optional<Bounds> walkLine(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                               std::int64_t y1, QRgb color) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return std::nullopt;

    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    const std::int64_t du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
    const std::uint64_t n = std::uint64_t(std::llabs(du)), a = std::uint64_t(std::llabs(dv));
    const int su = du > 0 ? 1 : -1, sv = dv >= 0 ? 1 : -1;
    const std::int64_t umax = (xMajor ? image.width() : image.height()) - 1;
    const std::int64_t vmax = (xMajor ? image.height() : image.width()) - 1;

    // Steps whose u lies on the bitmap.
    std::int64_t lo = std::max<std::int64_t>(su > 0 ? -u0 : u0 - umax, 0);
    std::int64_t hi = std::min<std::int64_t>(su > 0 ? umax - u0 : u0, std::int64_t(n) - 1);
    if (lo > hi) return std::nullopt;

    // Offsets q in [0, a] whose v lies on the bitmap, turned into steps: q(i) >= q' from
    // i >= n (2q' - 1) / 2a on, and q(i) <= q' up to i < n (2q' + 1) / 2a.
    const std::int64_t qlo = std::max<std::int64_t>(sv > 0 ? -v0 : v0 - vmax, 0);
    const std::int64_t qhi = std::min<std::int64_t>(sv > 0 ? vmax - v0 : v0, std::int64_t(a));
    if (qlo > qhi) return std::nullopt;
    if (a > 0) {
        if (qlo > 0)
            lo = std::max(lo, std::int64_t(mulDivCeil(n, 2 * std::uint64_t(qlo) - 1, 2 * a)));
        if (qhi < std::int64_t(a))
            hi = std::min(hi,
                          std::int64_t(mulDivCeil(n, 2 * std::uint64_t(qhi) + 1, 2 * a)) - 1);
        if (lo > hi) return std::nullopt;
    }

    const std::uint64_t twoA = 2 * a, twoN = 2 * n;
    const QuotRem first = mulAddDiv(2 * std::uint64_t(lo), a, n, twoN);
    const QuotRem last = mulAddDiv(2 * std::uint64_t(hi), a, n, twoN);
    std::uint64_t rem = first.rem;
    const std::int64_t steps = hi - lo + 1;
    const std::int64_t uFirst = u0 + su * lo, vFirst = v0 + sv * std::int64_t(first.quot);
    const std::int64_t uLast = u0 + su * hi, vLast = v0 + sv * std::int64_t(last.quot);

    const std::int64_t stride = image.bytesPerLine() / 4;
    QRgb* p = reinterpret_cast<QRgb*>(image.bits()) +
              (xMajor ? vFirst * stride + uFirst : uFirst * stride + vFirst);
    if (xMajor) {
        // Runs along a row: from remainder r a row holds ceil((2n - r) / 2a) pixels; after the
        // first run r < 2a, and with 2n = m*2a + r0 a run is m pixels long, one more if r < r0.
        const std::uint64_t m = a == 0 ? 0 : twoN / twoA, r0 = a == 0 ? 0 : twoN % twoA;
        std::int64_t left = steps;
        std::uint64_t run = a == 0 ? std::uint64_t(steps) : (twoN - rem + twoA - 1) / twoA;
        while (left > 0) {
            const std::int64_t k = std::min<std::int64_t>(std::int64_t(std::min<std::uint64_t>(
                                                              run, std::uint64_t(left))),
                                                          left);
            if (su > 0) {
                std::fill(p, p + k, color);
                p += k;
            } else {
                std::fill(p - k + 1, p + 1, color);
                p -= k;
            }
            left -= k;
            if (left == 0) break;
            rem = rem + run * twoA - twoN;
            p += sv * stride;
            run = m + (rem < r0 ? 1 : 0);
        }
    } else {
        const std::int64_t stepU = su * stride, stepV = sv;
        for (std::int64_t i = 0; i < steps; ++i) {
            *p = color;
            rem += twoA;
            const bool minor = rem >= twoN;
            rem -= minor ? twoN : 0;
            p += stepU + (minor ? stepV : 0);
        }
    }

    const std::int64_t xa = xMajor ? uFirst : vFirst, ya = xMajor ? vFirst : uFirst;
    const std::int64_t xb = xMajor ? uLast : vLast, yb = xMajor ? vLast : uLast;
    return Bounds{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

}  // namespace

// On the bitmap, and on the device picture from the ends scaled to device pixels: the same walk,
// one device pixel wide.
void Canvas::lineTo(std::int64_t x, std::int64_t y) {
    const std::int64_t x0 = penX_, y0 = penY_;
    moveTo(x, y);
    const QRgb color = rgbOf(penColor);
    if (const auto drawn = walkLine(image_, x0, y0, penX_, penY_, color))
        markDirty(drawn->left, drawn->top, drawn->right, drawn->bottom);
    if (device_.isNull()) return;
    if (const auto drawn =
            walkLine(device_, toDevice(x0), toDevice(y0), toDevice(penX_), toDevice(penY_), color))
        markDeviceDirty(drawn->left, drawn->top, drawn->right, drawn->bottom);
}

void Canvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty() || x >= width() || y >= height()) return;
    // Shaped once: the layout gives both the cell's width and the glyphs to draw.
    QTextLayout layout(text, font_);
    layout.setCacheEnabled(true);  // keeps the shaped glyphs for draw(), which shapes again otherwise
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect cell(x, y, qRound(line.horizontalAdvance()), metrics_.height());
    if (cell.right() < 0 || cell.bottom() < 0 || cell.width() <= 0) return;
    // On the device picture the painter scales by the ratio: the glyphs come at the device's size.
    const auto draw = [&](QImage& target) {
        QPainter painter(&target);
        if (brushStyle == bsSolid) painter.fillRect(cell, QColor(rgbOf(brushColor)));
        painter.setPen(QColor(rgbOf(fontColor)));
        // The baseline `ascent` whole pixels below the cell's top.
        line.draw(&painter, QPointF(x, y + metrics_.ascent() - line.ascent()));
    };
    draw(image_);
    if (!device_.isNull()) draw(device_);
    // Glyphs may reach a little beyond their cell (an overhang, a descender).
    const int margin = metrics_.height() / 2;
    markPainted(cell.adjusted(-margin, 0, margin, margin));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const std::int64_t boxW = std::int64_t(x2) - x1, boxH = std::int64_t(y2) - y1;
    if (boxW < 1 || boxH < 1) return;
    if (x2 <= 0 || y2 <= 0 || x1 >= width() || y1 >= height()) return;
    // The painter's rectangle: (x1, y1) and a width and height one less than the box's.
    const std::int64_t w = boxW - 1, h = boxH - 1;
    // The raster painter draws an aliased ellipse exactly (its integer midpoint walk) only while
    // the rectangle is under 32767 pixels; beyond, its fixed-point path rasteriser overflows.
    constexpr std::int64_t kPainterLimit = 32767;
    if (std::max(w, h) >= kPainterLimit) {
        hugeEllipse(image_, x1, y1, w, h);
        if (!device_.isNull()) {
            // The same box in device pixels, its outline through the centres of the device
            // pixels at its edges.
            const std::int64_t left = toDevice(x1), top = toDevice(y1);
            QImage target = unscaled(device_);
            hugeEllipse(target, left, top, toDevice(x2) - 1 - left, toDevice(y2) - 1 - top);
        }
        return;
    }
    // On the device picture the painter scales by the ratio; its pen stays one device pixel wide.
    const auto draw = [&](QImage& target, Picture picture) {
        QPainter painter(&target);
        preparePainter(painter, picture);
        painter.drawEllipse(QRect(x1, y1, int(w), int(h)));
    };
    draw(image_, Picture::bitmap);
    if (!device_.isNull()) draw(device_, Picture::deviceScaled);
    markPainted(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

// Written by hand for a box of 32767 pixels or more, where the painter's fixed-point rasteriser
// breaks down (a lens of a huge radius typed into the entry panel): each visible row of the true
// inscribed ellipse (centre at the box's middle, half axes w/2 and h/2 through the centres of its
// outermost pixels) is computed in long double. A pixel is inside when its centre is; the outline
// is every inside pixel with an outside pixel beside it; the brush fills the rest.
void Canvas::hugeEllipse(QImage& target, std::int64_t x, std::int64_t y, std::int64_t w,
                         std::int64_t h) {
    // Doubled coordinates keep the centre integral: X = 2 * column - (2x + w), likewise Y.
    const long double lw = static_cast<long double>(w), lh = static_cast<long double>(h);
    const std::int64_t cx2 = 2 * x + w, cy2 = 2 * y + h;
    struct Row {
        std::int64_t l, r;  // inside columns, l > r where none
    };
    auto rowAt = [&](std::int64_t row) -> Row {
        const std::int64_t Y = 2 * row - cy2;
        if (Y < -h || Y > h) return {1, 0};
        if (w == 0) return {x, x};
        if (h == 0) return {x, x + w};
        const long double t = (lh - static_cast<long double>(Y)) * (lh + static_cast<long double>(Y));
        auto X = static_cast<std::int64_t>(std::floor(lw * std::sqrt(t) / lh));  // |X| at most this
        if ((X - w) % 2 != 0) --X;                                                // w's parity
        if (X < 0) return {1, 0};
        return {(cx2 - X) / 2, (cx2 + X) / 2};
    };
    const std::int64_t first = std::max<std::int64_t>(y, 0);
    const std::int64_t last = std::min<std::int64_t>(y + h, target.height() - 1);
    if (first > last) return;

    // Spans clipped to the bitmap, painted with the painter's own brush and pen.
    QPainter painter(&target);
    painter.setPen(Qt::NoPen);
    const QBrush brush = this->brush(&target == &image_ ? Picture::bitmap : Picture::device);
    const QColor pen(rgbOf(penColor));
    const std::int64_t right = target.width();
    auto span = [&](std::int64_t from, std::int64_t to, std::int64_t row, bool outline) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, right - 1);
        if (from > to) return;
        const QRect r(int(from), int(row), int(to - from + 1), 1);
        if (outline)
            painter.fillRect(r, pen);
        else if (brushStyle != bsClear)
            painter.fillRect(r, brush);
    };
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
            span(leftEnd + 1, rightStart - 1, row, false);
            span(here.l, leftEnd, row, true);
            if (rightStart <= here.r) span(rightStart, here.r, row, true);
        }
        above = here;
        here = below;
    }
    if (&target == &image_)
        markDirty(x, first, x + w + 1, last);
    else
        markDeviceDirty(x, first, x + w + 1, last);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 <= 0 || y2 <= 0 || x1 >= width() || y1 >= height()) return;
    // An edge far outside the bitmap is brought to just outside it: its outline stays unseen and
    // the fill covers the same pixels, and the painter's coordinates stay small.
    const int l = std::max(x1, -2), t = std::max(y1, -2);
    const int r = std::min(x2, width() + 2) - 1, b = std::min(y2, height() + 2) - 1;
    if (r < l || b < t || (r == l && b == t)) return;
    // The brush fills the box less its last column and row, then the pen draws the four edges
    // [l, r] x [t, b]. As fills, so that an edge that crosses the border of the bitmap keeps
    // every pixel (the painter's outline stroker leaves out a corner pixel there).
    if (brushStyle == bsSolid && l < 0 && t < 0 && r >= width() && b >= height()) {
        // The outline lies outside on all four sides: the brush covers the bitmap.
        image_.fill(rgbOf(brushColor));
        if (!device_.isNull()) device_.fill(rgbOf(brushColor));
        markDirty(0, 0, width() - 1, height() - 1);
        return;
    }
    // On the device picture the painter scales by the ratio: an edge is as wide as a pixel of
    // the bitmap.
    const auto draw = [&](QImage& target, Picture picture) {
        QPainter painter(&target);
        if (brushStyle != bsClear && r > l && b > t)
            painter.fillRect(QRect(l, t, r - l, b - t), brush(picture));
        const QColor pen(rgbOf(penColor));
        painter.fillRect(QRect(l, t, r - l + 1, 1), pen);
        painter.fillRect(QRect(l, b, r - l + 1, 1), pen);
        painter.fillRect(QRect(l, t, 1, b - t + 1), pen);
        painter.fillRect(QRect(r, t, 1, b - t + 1), pen);
    };
    draw(image_, Picture::bitmap);
    if (!device_.isNull()) draw(device_, Picture::deviceScaled);
    markPainted(QRect(QPoint(l, t), QPoint(r, b)));
}

}  // namespace lumera
