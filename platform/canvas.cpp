#include "canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas_paint.h"

namespace lumera {

using paint::rgbOf;

namespace {

__extension__ typedef __int128 wide;

// ceil(p / q) for q > 0.
wide ceilDiv(wide p, wide q) {
    return p >= 0 ? (p + q - 1) / q : -((-p) / q);
}

}  // namespace

// The text path: with the canvas font, the positions of the glyphs of a string are the sums of
// their kerned advances, and each glyph draws the same pixels wherever it stands, given the
// fraction (1/64 pixel) of its position. So each character is drawn by the painter once per
// fraction into a scratch bitmap and kept as runs of pixels; a string is then its characters'
// runs at their positions. Strings with characters outside the checked set (where shaping may
// join or replace glyphs) go through the painter as a whole.
struct Canvas::Text {
    struct Run {
        std::int16_t dy, dx, len;  // relative to the cell's top-left corner and the glyph's pixel
    };
    struct Glyph {
        bool made = false;
        std::vector<Run> runs;
        int left = 0, top = 0, right = -1, bottom = -1;  // the runs' bounds, relative as they are
    };
    static constexpr int kLongest = 64;  // longer strings go through the painter

    QFont font;
    QFontMetrics metrics;
    QRawFont raw;
    int ascent, height;
    bool direct;
    std::vector<Glyph> glyphs = std::vector<Glyph>(128 * 64);  // by character * 64 + fraction

    explicit Text(const QFont& f)
        : font(f),
          metrics(f),
          raw(QRawFont::fromFont(f)),
          ascent(metrics.ascent()),
          height(metrics.height()),
          direct(raw.isValid()) {}

    // The one for the font, made once for the program and kept to its end (never destroyed,
    // as the fonts must not outlive the application object).
    static std::shared_ptr<Text> of(const QFont& f) {
        static auto* made = new std::vector<std::shared_ptr<Text>>;
        for (const auto& t : *made)
            if (t->font == f) return t;
        return made->emplace_back(std::make_shared<Text>(f));
    }

    static bool plain(QChar c) {
        const char16_t u = c.unicode();
        return u < 0x7F && u > 0x20 && u != 'f';  // printable ASCII; "f" may start a ligature
    }

    // The kerned advance in 1/64 pixel of plain character c followed by `next` (0 at the end of
    // the string), or kNoGlyph when the font has no glyph for one of them. Kerning goes by pairs
    // of neighbours, so a string's advances are those of its pairs; each pair is asked of the
    // font once.
    static constexpr std::int32_t kNoGlyph = INT32_MIN, kUnknown = INT32_MIN + 1;
    std::vector<std::int32_t> advances = std::vector<std::int32_t>(128 * 128, kUnknown);
    std::int32_t advance(char16_t c, char16_t next) {
        std::int32_t& a = advances[std::size_t(c) * 128 + next];
        if (a != kUnknown) return a;
        const QChar chars[2] = {QChar(c), QChar(next)};
        const int n = next ? 2 : 1;
        quint32 glyphs[2] = {0, 0};
        QPointF steps[2];
        int count = n;
        if (!raw.glyphIndexesForChars(chars, n, glyphs, &count) || count != n || glyphs[0] == 0 ||
            (n == 2 && glyphs[1] == 0) ||
            !raw.advancesForGlyphIndexes(glyphs, steps, n, QRawFont::KernedAdvances))
            return a = kNoGlyph;
        return a = std::int32_t(std::llround(steps[0].x() * 64));
    }

    const Glyph& glyph(char16_t c, int fraction) {
        Glyph& g = glyphs[std::size_t(c) * 64 + std::size_t(fraction)];
        if (g.made) return g;
        g.made = true;
        g.left = g.top = INT_MAX / 2, g.right = g.bottom = INT_MIN / 2;
        constexpr int kMargin = 24;
        QImage scratch(2 * kMargin + 2 * height, 2 * kMargin + height, QImage::Format_RGB32);
        scratch.fill(Qt::black);
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(QColor(Qt::white));
        painter.drawText(QPointF(kMargin + fraction / 64.0, kMargin + ascent), QString(QChar(c)));
        painter.end();
        for (int y = 0; y < scratch.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width();) {
                if ((row[x] & 0xFFFFFFu) == 0) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < scratch.width() && (row[end] & 0xFFFFFFu) != 0) ++end;
                g.runs.push_back(
                    {std::int16_t(y - kMargin), std::int16_t(x - kMargin), std::int16_t(end - x)});
                g.left = std::min(g.left, x - kMargin),
                g.right = std::max(g.right, end - 1 - kMargin);
                g.top = std::min(g.top, y - kMargin), g.bottom = std::max(g.bottom, y - kMargin);
                x = end;
            }
        }
        if (g.runs.empty()) g.left = 0, g.top = 0, g.right = -1, g.bottom = -1;
        return g;
    }
};

Canvas::Canvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32),
      width_(image_.width()),
      height_(image_.height()),
      font_(QGuiApplication::font()) {
    image_.fill(Qt::white);
    font_.setPixelSize(11);
    font_.setStyleStrategy(QFont::NoAntialias);
}

Canvas::Text& Canvas::text() {
    if (!text_) text_ = Text::of(font_);
    return *text_;
}

void Canvas::markDirty(std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, width() - 1);
    bottom = std::min<std::int64_t>(bottom, height() - 1);
    if (left > right || top > bottom) return;
    if (!dirty_.isEmpty() && left >= dirty_.left() && right <= dirty_.right() &&
        top >= dirty_.top() && bottom <= dirty_.bottom())
        return;
    const QRect r{QPoint(int(left), int(top)), QPoint(int(right), int(bottom))};
    const bool wasClean = dirty_.isEmpty();
    dirty_ |= r;
    if (wasClean && onDirty) onDirty();
}

QRect Canvas::takeDirty() {
    QRect r = dirty_;
    dirty_ = QRect();
    return r;
}

void Canvas::setPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    reinterpret_cast<QRgb*>(image_.bits())[std::int64_t(y) * (image_.bytesPerLine() / 4) + x] =
        rgbOf(c);
    markDirty(x, y, x, y);
}

void Canvas::moveTo(std::int64_t x, std::int64_t y) {
    pen_x_ = std::clamp(x, -kFar, kFar);
    pen_y_ = std::clamp(y, -kFar, kFar);
}

// The pixels of the line from (x0, y0) to (x1, y1) are, along its major axis u (the axis of
// the larger extent n) at steps i = 0 .. n-1 (the end pixel left out):
//     u(i) = u0 + su*i,   v(i) = v0 + sv*q(i),   q(i) = floor((2*i*a + n) / (2*n)),
// with a the extent along the minor axis: Bresenham's line, q(i) being i*a/n rounded half up.
// Clipping solves 0 <= u(i) <= umax and 0 <= v(i) <= vmax for the range of i exactly, in
// 128-bit integers, so far-away ends cost nothing and the visible pixels are those of the
// unclipped line. A line along the rows is drawn a run of equal v at a time.
void Canvas::lineTo(std::int64_t x, std::int64_t y) {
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
    const std::int64_t q = std::int64_t(start / (2 * wide(n)));
    std::int64_t rem = std::int64_t(start % (2 * wide(n)));
    const std::int64_t steps = std::int64_t(hi - lo) + 1;
    const std::int64_t uFirst = u0 + su * std::int64_t(lo), vFirst = v0 + sv * q;

    const QRgb color = rgbOf(penColor);
    const std::int64_t stride = image_.bytesPerLine() / 4;
    QRgb* p = reinterpret_cast<QRgb*>(image_.bits()) +
              (xMajor ? vFirst * stride + uFirst : uFirst * stride + vFirst);
    const std::int64_t twoA = 2 * a, twoN = 2 * n;
    if (xMajor) {
        // Runs along a row: from remainder r a row holds ceil((2n - r) / 2a) pixels; after the
        // first run r < 2a, and with 2n = m*2a + r0 a run is m pixels long, one more if r < r0.
        const std::int64_t m = a == 0 ? 0 : twoN / twoA, r0 = a == 0 ? 0 : twoN % twoA;
        std::int64_t left = steps;
        std::int64_t run = a == 0 ? steps : std::int64_t(ceilDiv(twoN - rem, twoA));
        while (left > 0) {
            const std::int64_t k = std::min(run, left);
            if (su > 0) {
                std::fill(p, p + k, color);
                p += k;
            } else {
                std::fill(p - k + 1, p + 1, color);
                p -= k;
            }
            left -= k;
            if (left == 0) break;
            rem = std::int64_t(wide(rem) + wide(run) * twoA - twoN);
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

    const std::int64_t uLast = uFirst + su * (steps - 1);
    const std::int64_t vLast = v0 + sv * std::int64_t((2 * (hi)*a + n) / (2 * wide(n)));
    const std::int64_t xa = xMajor ? uFirst : vFirst, ya = xMajor ? vFirst : uFirst;
    const std::int64_t xb = xMajor ? uLast : vLast, yb = xMajor ? vLast : uLast;
    markDirty(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
}

void Canvas::textOut(int x, int y, const QString& string) {
    if (string.isEmpty()) return;
    Text& t = text();
    const int n = int(string.size());
    const bool direct =
        t.direct && n <= Text::kLongest && std::all_of(string.begin(), string.end(), Text::plain);
    if (!direct) {
        textThroughPainter(x, y, string);
        return;
    }
    // Positions in 1/64 pixel, as the text engine adds them up; the cell is their sum rounded.
    std::int64_t at[Text::kLongest + 1];  // NOLINT: only n + 1 of them are read
    at[0] = 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t a =
            t.advance(string[i].unicode(), i + 1 < n ? string[i + 1].unicode() : u'\0');
        if (a == Text::kNoGlyph) {
            textThroughPainter(x, y, string);
            return;
        }
        at[i + 1] = at[i] + a;
    }
    const std::int64_t cellW = (at[n] + 32) >> 6;
    const std::int64_t left = x, top = y, right = left + cellW - 1, bottom = top + t.height - 1;
    const std::int64_t w = width_, h = height_;
    if (right < 0 || bottom < 0 || left >= w || top >= h || cellW <= 0) return;

    const std::int64_t stride = image_.bytesPerLine() / 4;
    QRgb* bits = reinterpret_cast<QRgb*>(image_.bits());
    if (brushStyle == bsSolid) {
        const QRgb fill = rgbOf(brushColor);
        const std::int64_t x0 = std::max<std::int64_t>(left, 0), x1 = std::min(right + 1, w);
        for (std::int64_t row = std::max<std::int64_t>(top, 0); row <= std::min(bottom, h - 1);
             ++row)
            std::fill(bits + row * stride + x0, bits + row * stride + x1, fill);
    }
    const QRgb ink = rgbOf(fontColor);
    std::int64_t inkL = left, inkT = top, inkR = right, inkB = bottom;
    for (int i = 0; i < n; ++i) {
        const std::int64_t gx = left + (at[i] >> 6);
        const Text::Glyph& g = t.glyph(string[i].unicode(), int(at[i] & 63));
        if (g.runs.empty()) continue;
        inkL = std::min(inkL, gx + g.left), inkR = std::max(inkR, gx + g.right);
        inkT = std::min(inkT, top + g.top), inkB = std::max(inkB, top + g.bottom);
        if (gx + g.left >= 0 && gx + g.right < w && top + g.top >= 0 && top + g.bottom < h) {
            QRgb* origin = bits + top * stride + gx;  // the glyph lies on the bitmap: no clipping
            for (const Text::Run& r : g.runs) {
                QRgb* p = origin + r.dy * stride + r.dx;
                for (int k = 0; k < r.len; ++k) p[k] = ink;
            }
            continue;
        }
        for (const Text::Run& r : g.runs) {
            const std::int64_t row = top + r.dy, x0 = gx + r.dx, x1 = x0 + r.len;
            if (row < 0 || row >= h) continue;
            const std::int64_t c0 = std::max<std::int64_t>(x0, 0), c1 = std::min(x1, w);
            if (c0 < c1) std::fill(bits + row * stride + c0, bits + row * stride + c1, ink);
        }
    }
    markDirty(inkL, inkT, inkR, inkB);
}

void Canvas::textThroughPainter(int x, int y, const QString& string) {
    const Text& t = text();
    const std::int64_t cellW = t.metrics.horizontalAdvance(string);
    if (std::int64_t(x) + cellW <= 0 || std::int64_t(y) + t.height <= 0 || x >= width() ||
        y >= height() || cellW <= 0)
        return;
    const QRect cell(x, y, int(cellW), t.height);  // within the integers: x, y < the bitmap's size
    QPainter painter(&image_);
    if (brushStyle == bsSolid) painter.fillRect(cell, QColor(rgbOf(brushColor)));
    painter.setFont(font_);
    painter.setPen(QColor(rgbOf(fontColor)));
    painter.drawText(x, y + t.ascent, string);
    painter.end();
    markDirty(cell);
}

}  // namespace lumera
