#pragma once
// One ray through one circle, start to finish: where it enters, where it leaves, and where it
// goes on, with Snell's law at both boundaries (optics/refraction.h). Points only, for whoever
// draws or measures them.

#include <array>
#include <optional>

#include "optics/geometry.h"

namespace lumera::optics {

// What became of the ray.
enum class RayFate {
    Missed,            // the circle is not on its way: it goes straight on from its start
    Passed,            // refracted in (unless it started inside) and out, it goes on from the exit
    ReflectedAtEntry,  // totally reflected where it meets the circle: it ends there
    ReflectedAtExit,   // totally reflected where it would leave: it ends there
    Failed,            // a boundary the refraction cannot handle in doubles: it ends there
};

// The ray's path: its points in order (the start, then the boundary points it reached), and the
// direction in which it goes on from the last one (Missed, Passed); a ray that ends at
// its last point has none.
struct TracedRay {
    std::array<Vec2, 3> points{};
    int count = 0;
    std::optional<Vec2> onward;
    RayFate fate = RayFate::Missed;

    Vec2 last() const { return points[count - 1]; }
};

// Traces the ray from `start` along `direction` (any nonzero length, any sense) through
// `circle`, index nInside within it and nOutside around it; a start inside the circle (strictly)
// begins in nInside. Only the part ahead of the start counts; a tangent line enters where it
// touches, at grazing incidence (the main window traces it so too). Each boundary is refracted by
// refractAtBoundary, in a frame turned so that the ray arrives along +x (the step's refracted
// directions point to +x, and there the first one is never vertical); the sense of each
// refracted direction is then the one at an acute angle to the direction it arrived in (the one
// that crosses the boundary, and at grazing the one that goes on), so a ray turned by more than
// 90 degrees in all goes back the way it came. The entry uses kSineRoundingSlack, an exit along
// the chord it entered by kChordExitSlack. A zero direction raises InvalidOperation; any other
// arithmetic fault ends the ray at its last boundary as Failed.
TracedRay traceThroughCircle(Vec2 start, Vec2 direction, CircleShape circle, double nOutside,
                             double nInside);

}  // namespace lumera::optics
