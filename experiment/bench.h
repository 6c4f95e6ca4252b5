#pragma once
// The optical bench: elements in a surrounding medium of index n1, and the trace of a ray
// through all of them, surface after surface, by Snell's law in vector form. World units (4 to
// the millimetre), x to the right, y up.

#include <memory>
#include <optional>
#include <vector>

#include "experiment/elements.h"

namespace lumera {

struct Bench {
    double n1 = 1.0;  // around the elements, the same at every wavelength
    std::vector<std::unique_ptr<Element>> elements;
    // A ray totally reflected inside an element goes on reflected, at most `bounceLimit` times;
    // otherwise it ends where it was reflected.
    bool followReflections = false;
    int bounceLimit = 8;

    Bench() = default;
    Bench(const Bench& other);
    Bench& operator=(const Bench& other);
    Bench(Bench&&) = default;
    Bench& operator=(Bench&&) = default;
};

// How a ray's path ends.
enum class PathEnd {
    Escaped,           // it leaves the bench: it goes on along `onward`
    OnScreen,          // it ends on a screen
    TotallyReflected,  // totally reflected at a boundary, where it ends
    BounceLimit,       // reflected as often as the bench allows, and ended there
};

// A ray's path: its start, then every point where it met a boundary or a screen.
struct LightPath {
    std::vector<optics::Vec2> points;
    std::optional<optics::Vec2> onward;  // unit; Escaped only
    PathEnd end = PathEnd::Escaped;
    int reflections = 0;
    // OnScreen: the screen's index among the elements, and where the ray landed on it, as the
    // fraction of the way from its first end to its second.
    int screen = -1;
    double along = 0;
};

// The bench as one wavelength sees it: the outlines, screens and indices, worked out once for
// the many rays traced through it.
class BenchOptics {
  public:
    BenchOptics(const Bench& bench, double wavelengthNm);

    // Traces the ray from `start` along `direction` (any nonzero length). It starts in the glass
    // of the element that holds `start`, or in n1.
    LightPath trace(optics::Vec2 start, optics::Vec2 direction) const;

  private:
    struct Glass {
        Outline outline;
        double n;
    };
    struct Detector {
        Segment segment;
        int element;
    };
    double n1_;
    bool followReflections_;
    int bounceLimit_;
    std::vector<Glass> glass_;
    std::vector<Detector> screens_;
};

}  // namespace lumera
