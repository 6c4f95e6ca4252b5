#pragma once
// Helpers for the canvas and drawing tests: a plain reference walk of a line, pixel sets read
// back from a canvas, and a guard that switches the default locale for one test.

#include "platform/canvas.h"

#include <QLocale>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace lumera::test {

using Pixel = std::pair<std::int64_t, std::int64_t>;  // (column, row)
using PixelSet = std::set<Pixel>;

// The line from (x0, y0) towards (x1, y1), its end pixel left out, walked one pixel at a time
// along the major axis. The error grows by the minor extent at every step; when it reaches half
// the major extent the minor coordinate moves one pixel (a tie moves it). Only pixels inside
// `clip` are kept, so the walk may start and end far outside it.
inline PixelSet referenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                              const QRect& clip) {
    PixelSet out;
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t a = xMajor ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    std::int64_t x = x0, y = y0, err = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())
            out.insert({x, y});
        err += a;
        const bool minorStep = 2 * err >= n;
        if (minorStep) err -= n;
        if (xMajor) {
            x += sx;
            if (minorStep) y += sy;
        } else {
            y += sy;
            if (minorStep) x += sx;
        }
    }
    return out;
}

// Every pixel of the canvas that has the colour rgb (0xRRGGBB).
inline PixelSet pixelsOf(const Canvas& canvas, unsigned rgb) {
    PixelSet out;
    const QImage& img = canvas.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) == rgb) out.insert({x, y});
    return out;
}

// The pixels where two pictures of the same size differ.
inline PixelSet changedPixels(const QImage& before, const QImage& after) {
    PixelSet out;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) out.insert({x, y});
    return out;
}

inline QRect boundingRect(const PixelSet& s) {
    QRect r;
    for (const auto& [x, y] : s) r |= QRect(int(x), int(y), 1, 1);
    return r;
}

// Sets the default locale for the life of the guard and restores the previous one.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale saved_;
};

inline QLocale czechLocale() { return QLocale(QLocale::Czech, QLocale::CzechRepublic); }

}  // namespace lumera::test
