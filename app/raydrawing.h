#pragma once
// What the live view and the bench's view share in drawing rays: the colour of a ray of a
// wavelength, and where a ray that goes on leaves the view.

#include <QColor>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "optics/geometry.h"

namespace lumera {

// The colour of a ray of the wavelength (nm) in white light of three lines: red for C, yellow
// for d, blue for F; warm white for the one colour.
inline QColor rayColour(double nm, bool whiteLight) {
    if (!whiteLight) return QColor(255, 236, 140);
    if (nm > 600) return QColor(255, 70, 60);
    if (nm > 540) return QColor(250, 220, 60);
    return QColor(80, 150, 255);
}

// Where the half line from p along d leaves the rectangle from `lo` to `hi` (p inside it or not);
// none if it never reaches beyond p within it.
inline std::optional<optics::Vec2> farEnd(optics::Vec2 p, optics::Vec2 d, optics::Vec2 lo,
                                          optics::Vec2 hi) {
    double t = std::numeric_limits<double>::infinity();
    if (d.x > 0) t = std::min(t, (hi.x - p.x) / d.x);
    if (d.x < 0) t = std::min(t, (lo.x - p.x) / d.x);
    if (d.y > 0) t = std::min(t, (hi.y - p.y) / d.y);
    if (d.y < 0) t = std::min(t, (lo.y - p.y) / d.y);
    if (!(t > 0) || !std::isfinite(t)) return std::nullopt;
    return optics::Vec2{p.x + t * d.x, p.y + t * d.y};
}

}  // namespace lumera
