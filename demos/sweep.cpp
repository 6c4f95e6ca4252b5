/*
 * Runs the sweep one tick at a time, with the state between ticks held in the caller's
 * SweepProgress and in the scene. A tick derives its height from the step, traces one ray, and
 * reads the result off the last line of the scene. That works only because tracing leaves the
 * outgoing ray there, so the crossing is measured right after it.
 */
#include "demos/sweep.h"

#include "demos/demos.h"
#include "demos/faults.h"
#include "scene/drawing.h"
#include "optics/arithmetic.h"
#include "platform/numtext.h"

#include <QCoreApplication>

#include <cmath>

namespace lumera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::Sweep)
};

constexpr double kStartX = -300;
constexpr double kStep = 4;
// This is -160: the tick at that height still goes on, and the next, step 81 at y = -164, is the
// last.
constexpr double kLowestGoingOn = kSweepLastY + kStep;
constexpr double kParallel = 0.01;

// The x of the crossing of the last line with the axis, less the centre x of the last circle,
// with its kind; none where the line runs along the axis.
std::optional<optics::AxisCrossing> crossing(const Scene& scene) {
    const Line& leaving = *scene.lines.back();
    const double dx = leaving.direction->dx, dy = leaving.direction->dy;
    if (std::fabs(dy) < kParallel) return std::nullopt;
    const double x0 = leaving.point->x, y0 = leaving.point->y;
    // The multiple of the direction that brings y to 0. From (100, 20) along (50, -10) it is 2, so
    // the crossing lies at x = 200; a negative multiple lies behind the start.
    const double along = -y0 / dy;
    const double t = computed(
        [&] { return optics::checked::finite(dx * along + x0 - scene.circles.back()->m); });
    const std::optional<optics::AxisCrossing> kind = optics::leavingCrossing(
        {x0, y0}, {dx, dy}, {scene.circles.back()->m, 0.0}, {1.0, 0.0});
    return optics::AxisCrossing{t, kind ? kind->kind : optics::CrossingKind::Real};
}

}  // namespace

SweepReading sweepTick(const Stage& stage, SweepProgress& timer) {
    const int k = timer.step;
    try {
        resetCanvas(stage.canvas);
        Point& p = addPoint(stage, kStartX, kSweepFirstY - kStep * k, clRed);
        if (k == 0) addCircle(stage, 0, 0, kSweepRadius);
        // After step 0 the circle is whichever is last in the scene, so the reading takes its
        // radius from there and not from kSweepRadius.
        const Circle& circle = *stage.scene.circles.back();
        drawCircle(stage, circle);
        SweepReading reading{p.y, std::nullopt};
        reading.n1 = stage.scene.n1;
        reading.n2 = stage.scene.n2;
        reading.radius = circle.r;
        const std::size_t linesBefore = stage.scene.lines.size();
        if (traceRay(stage, p, 400, 0, {&circle}) == RayEnd::AtBoundary) {
            stage.port.addReadoutLine(Texts::tr("odraz"));
        } else {
            reading.crossing = crossing(stage.scene);
            // Tracing appends the starting ray itself, so a miss adds one line, while an entry and
            // an exit add two more.
            if (stage.scene.lines.size() > linesBefore + 1) {  // the ray went through the circle
                const Point& exit = *stage.scene.lines.back()->point;
                reading.exit = QPointF(exit.x, exit.y);
            }
            const double t = reading.crossing ? reading.crossing->distance : kNoCrossing;
            stage.port.showReport(
                Report::info(QStringLiteral("info"),
                             Texts::tr("Průsečík s osou x je v bodě x=%1").arg(formatFloat(t))));
            stage.port.addReadoutLine(formatGeneral(t / kUnitsPerMm, 4, 8));
        }

        if (p.y >= kLowestGoingOn) {
            timer.step = k + 1;
        } else {
            timer.running = false;
            timer.step = 0;
        }
        return reading;
    } catch (...) {
        timer.running = false;
        timer.step = 0;
        throw;
    }
}

}  // namespace lumera
