/*
 * Carries out the changes to the scene and turns their effects into signals. The demonstrations
 * work on the stage, which joins the scene, the canvas and the model as their port, so their
 * reports, point names and readout lines come back here and go on to the reporter or out as
 * signals. Commands that may append run inside appending(), which compares the scene's counts with
 * those last announced. Settings are stored and signalled without any drawing.
 */
#include "app/scenemodel.h"

#include "demos/demos.h"
#include "demos/tracing.h"
#include "scene/drawing.h"

#include <QScopeGuard>

namespace lumera {

SceneModel::SceneModel(Canvas& canvas, Reporter& reporter, QObject* parent)
    : QObject(parent), reporter_(reporter), stage_{scene_, canvas, *this} {
    setObjectName(QStringLiteral("sceneModel"));
}

SceneModel::~SceneModel() = default;

template <typename Command>
auto SceneModel::appending(Command&& command) {
    const auto announce = qScopeGuard([this] {
        const SceneCounts now = scene_.counts();
        if (now == announced_) return;
        // Stored before the signal, so that a slot that runs another appending command compares
        // with these counts and does not announce the same objects again.
        announced_ = now;
        Q_EMIT objectsAdded(now);
    });
    return command();
}

void SceneModel::showReport(const Report& report) { reporter_.showReport(report); }

void SceneModel::addPointName(const QString& name) { Q_EMIT pointAdded(name); }

void SceneModel::addReadoutLine(const QString& line) { Q_EMIT readoutLineAdded(line); }

void SceneModel::addPointSource() {
    appending([&] { pointSource(stage_); });
}

void SceneModel::addParallelBeam() {
    appending([&] { parallelBeam(stage_); });
}

void SceneModel::addTwoLenses(int secondLensPosition) {
    appending([&] { twoLenses(stage_, secondLensPosition); });
}

void SceneModel::toggleSweep() {
    // Only the flag is turned; the rest of the progress stays, so a paused sweep goes on from
    // where it was.
    sweep_.running = !sweep_.running;
    Q_EMIT sweepChanged(sweep_);
    Q_EMIT readoutCleared();
}

// The progress is signalled also when the tick fails (it has stopped the sweep), before the
// error reaches the error box.
void SceneModel::stepSweep() {
    const auto progressed = qScopeGuard([this] { Q_EMIT sweepChanged(sweep_); });
    // The objects are announced inside this call, so objectsAdded comes before readingAdded and
    // curvesChanged, and sweepChanged comes last. If the tick throws, no reading reaches the
    // curves.
    const SweepReading reading = appending([&] { return sweepTick(stage_, sweep_); });
    Q_EMIT readingAdded(reading);
    curves_.add(reading);
    Q_EMIT curvesChanged();
}

void SceneModel::addPoint(double x, double y, TColor color) {
    appending([&] { lumera::addPoint(stage_, x, y, color); });
}

void SceneModel::addCircle(double m, double n, double r) {
    appending([&] { lumera::addCircle(stage_, m, n, r); });
}

// Appended first, then drawn: a direction too long for the canvas fails in the drawing, with the
// line already in the scene.
const Line& SceneModel::appendLine(std::size_t pointIndex, double dx, double dy) {
    // at() throws for an index past the points, before anything is appended.
    Point& start = *scene_.points.at(pointIndex);
    const Line& line = *scene_.lines.emplace_back(
        std::make_unique<Line>(&start, std::make_unique<Vector>(dx, dy)));
    drawVector(stage_.canvas, *line.direction, start);
    return line;
}

std::size_t SceneModel::addLine(std::size_t pointIndex, double dx, double dy) {
    appending([&] { appendLine(pointIndex, dx, dy); });
    return scene_.lines.size() - 1;
}

std::size_t SceneModel::addLineAndRefract(std::size_t pointIndex, double dx, double dy) {
    return appending([&] {
        const Line& line = appendLine(pointIndex, dx, dy);
        // Taken before the tracing, so it remains the entered line's index even if the tracing
        // appends lines: with 4 lines before, the result is 4.
        const std::size_t index = scene_.lines.size() - 1;
        if (!scene_.circles.empty())
            refractThroughCircle(stage_, line, scene_.circles.front().get());
        return index;
    });
}

void SceneModel::setFullLines(bool whole) {
    scene_.fullLines = whole;
    Q_EMIT drawingSettingsChanged();
}

void SceneModel::setHatch(TBrushStyle hatch) {
    scene_.hatch = hatch;
    Q_EMIT drawingSettingsChanged();
}

void SceneModel::setN1(double n1) {
    scene_.n1 = n1;
    Q_EMIT indicesChanged(scene_.n1, scene_.n2);
}

void SceneModel::setN2(double n2) {
    scene_.n2 = n2;
    Q_EMIT indicesChanged(scene_.n1, scene_.n2);
}

void SceneModel::clear() {
    sweep_ = {};
    Q_EMIT sweepChanged(sweep_);
    scene_.clear();
    // The emptied counts become the announced ones without a signal. Otherwise, after 3 announced
    // points and a clearing, adding 3 points again would look like no change and go unsignalled.
    announced_ = scene_.counts();
}

void SceneModel::clearCurves() {
    curves_.clear();
    Q_EMIT curvesChanged();
}

void SceneModel::beginRedraw() { redrawing_ = true; }

void SceneModel::endRedraw() {
    if (!redrawing_) return;
    // Lowered before the signal, so that slots already find redrawing() false.
    redrawing_ = false;
    Q_EMIT redrawFinished();
}

}  // namespace lumera
