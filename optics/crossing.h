#pragma once
// What a number on the axis is: where a ray crosses the optical axis, and where a lens brings the
// rays of a source together (a focus or an image), each with its kind. Every window, plot and
// description takes the kind from here; nothing else decides what "real" means.
//
// Distances are signed, along the axis from the lens centre, positive in the direction of the
// light, in the units of the positions given.

#include <optional>

#include "optics/geometry.h"

namespace lumera::optics {

enum class CrossingKind {
    Real,     // the ray itself crosses the axis after it has left the glass
    Virtual,  // only the backward extension of the ray that leaves crosses it
    Inside,   // the ray crosses the axis within the glass
};

struct AxisCrossing {
    double distance;
    CrossingKind kind;
};

// Where the line through `point` along `direction` crosses the axis through `origin` along the
// unit vector `axis`: the signed distance from `origin` along `axis`. None where the line is
// parallel to the axis (within 1e-12 rad: the rounding of a refraction that leaves it parallel)
// or the crossing is beyond a double.
std::optional<double> axisCrossing(Vec2 point, Vec2 direction, Vec2 origin, Vec2 axis);

// Where the ray that leaves the glass at `exit` along `direction` (any nonzero length) meets the
// axis through `origin` along the unit vector `axis`: real where that lies on the ray (at or
// ahead of the exit point), virtual where it lies behind it. None where the ray runs parallel
// to the axis or the crossing is beyond a double.
std::optional<AxisCrossing> leavingCrossing(Vec2 exit, Vec2 direction, Vec2 origin, Vec2 axis);

// Where the path from `from` to `to` inside the glass crosses the axis strictly between its ends
// (kind Inside); none where it stays on one side or runs along the axis.
std::optional<AxisCrossing> insideCrossing(Vec2 from, Vec2 to, Vec2 origin, Vec2 axis);

// A focus or an image on the axis: a distance with its kind, at infinity (the leaving rays run
// parallel), or none with its reason.
struct AxialImage {
    enum class Kind {
        Real,        // the leaving rays meet there
        Virtual,     // the leaving rays diverge as if they came from there
        AtInfinity,  // the leaving rays run parallel
        None,        // the lens forms no image: see `reason`
    };
    enum class Reason {
        EqualIndices,  // n1 = n2: nothing is refracted
    };

    Kind kind = Kind::None;
    double distance = 0.0;  // Real and Virtual only
    Reason reason = Reason::EqualIndices;

    // A point at a finite distance: real or virtual.
    bool finite() const { return kind == Kind::Real || kind == Kind::Virtual; }
    bool real() const { return kind == Kind::Real; }

    static AxialImage at(double distance, bool real) {
        return {real ? Kind::Real : Kind::Virtual, distance, Reason::EqualIndices};
    }
    static AxialImage atInfinity() { return {Kind::AtInfinity, 0.0, Reason::EqualIndices}; }
    static AxialImage none(Reason why) { return {Kind::None, 0.0, why}; }
};

// The same image with its distance in other units (distance / unitsPerLength).
AxialImage scaled(AxialImage image, double unitsPerLength);

}  // namespace lumera::optics
