#pragma once
// What the canvas's painting code shares inside the platform library: colours as the bitmap
// stores them, the brushes' 8 x 8 patterns and the painting of brush spans.

#include <QBrush>
#include <QRgb>
#include <algorithm>
#include <cstdint>

#include "canvas.h"

namespace lumera::paint {

Qt::BrushStyle qtBrush(TBrushStyle s);

// The colour as the bitmap stores it: a plain colour from its bytes, a system colour from the
// palette as it is now.
inline QRgb rgbOf(TColor c) {
    if (isSystemColor(c)) return resolveColor(c).rgb();
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The eight rows of a brush's 8 x 8 pattern as the painter lays it from the bitmap's origin: bit
// x of row y set where pixel (x mod 8, y mod 8) takes the brush colour. Read from the painter
// itself once, so that the canvas hatches exactly as it does.
struct Pattern {
    std::uint8_t rows[8];
};

const Pattern& patternOf(TBrushStyle style);

// A brush as the spans use it.
struct Brush {
    TBrushStyle style;
    QRgb color;
    // Paints the pixels [x0, x1) of row y, which lie on the bitmap.
    void span(QRgb* row, std::int64_t y, std::int64_t x0, std::int64_t x1) const {
        if (style == bsClear || x0 >= x1) return;
        const std::uint8_t bits = style == bsSolid ? 0xFF : patternOf(style).rows[y & 7];
        if (bits == 0xFF) {
            std::fill(row + x0, row + x1, color);
            return;
        }
        for (int b = 0; b < 8; ++b) {
            if (!(bits & (1u << b))) continue;
            for (std::int64_t x = x0 + ((b - x0) & 7); x < x1; x += 8) row[x] = color;
        }
    }
};

}  // namespace lumera::paint
