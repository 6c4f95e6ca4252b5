#pragma once
// "Projet shora": a horizontal ray from x = -300 steps down by 4 units a tick, from y = 160 to
// y = -164, through the circle r = 198.8 at the origin; each tick reports where the ray that
// leaves the circle crosses the x axis, measured from the centre of the last circle: in world
// units in the status line and in millimetres (4 units each) as a line of the readout.

#include "optics/crossing.h"
#include "optics/units.h"
#include "scene/scene.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace lumera {

// How far the sweep has come: running or not, and the step k of the next tick (the classic
// timer's Enabled and Tag). The window keeps its real timer in step with `running`.
struct SweepProgress {
    bool running = false;
    int step = 0;
};

// The sweep's geometry in world units: the radius of its circle and the heights of its first
// and last rays (kUnitsPerMm of them make a millimetre of the readings).
inline constexpr double kSweepRadius = 198.8;
inline constexpr double kSweepFirstY = 160;
inline constexpr double kSweepLastY = -164;

// Value of the crossing where the leaving ray runs parallel to the axis (|dy| < 0.01).
inline constexpr double kNoCrossing = 1e25;

// What one tick measured, in world units: the height y of its ray and the crossing t it listed,
// with its kind (optics/crossing.h: real ahead of the ray's exit point, virtual behind it, on the
// backward extension of the leaving ray, which itself never reaches the axis there), or none
// where its readout line holds no crossing (the ray left along the axis, listed as
// kNoCrossing / 4, or was totally reflected, listed as "odraz"); the indices in force and the
// radius of the circle the ray was traced through; and where the ray left that circle (none
// where it missed it or was reflected).
struct SweepReading {
    double height;
    std::optional<optics::AxisCrossing> crossing;
    double n1 = 1, n2 = 1;
    double radius = kSweepRadius;
    std::optional<QPointF> exit = std::nullopt;
};

// One tick, with k = timer.step: repaints, adds the tick's point (and at k = 0 the circle), traces
// the ray, shows "Průsečík s osou x je v bodě x=" + t, lists t / 4 and advances the step; the
// tick at y = -164 stops the timer and sets the step back to 0. A ray totally reflected at the
// boundary has no crossing: the status line keeps the tracing's "Totální odraz" report and the
// readout gets the line "odraz", one line per height as for the others. An arithmetic error ends
// the tick where it arises, after stopping the timer and resetting the step, so that it is
// reported once. Returns what the tick listed. (The classic Timer1Timer.)
SweepReading sweepTick(const Stage& stage, SweepProgress& timer);

}  // namespace lumera
