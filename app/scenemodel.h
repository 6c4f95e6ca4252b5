#pragma once
// The one scene of the window and the only way its parts change it: the demonstrations, the
// sweep, the objects entered on the panel and the four settings. Each change draws on the canvas
// and reports as the commands always have; then the model signals what changed, so that the
// parts observe it (the plot, the chooser, the readout, the canvas's description) and nobody
// refreshes by hand. The scene and the sweep's progress are read-only outside it.

#include "demos/aberration.h"
#include "demos/sweep.h"
#include "scene/scene.h"

#include <QObject>

#include <cstddef>

namespace lumera {

class SceneModel : public QObject, private Port {
    Q_OBJECT
public:
    // Draws on `canvas` and reports to `reporter`; both outlive the model.
    SceneModel(Canvas& canvas, Reporter& reporter, QObject* parent = nullptr);
    ~SceneModel() override;

    const Scene& scene() const { return scene_; }
    const SweepProgress& sweep() const { return sweep_; }
    // The last sweeps' readings as the plot shows them ("Graf průsečíků"). They outlive the
    // readout and the scene: only clearCurves ("Vymazat") clears them.
    const AberrationCurves& curves() const { return curves_; }

    // The ready-made scenes, added to what is there.
    void addPointSource();
    void addParallelBeam();
    void addTwoLenses(int secondLensPosition);

    // "Projet shora": running becomes paused (or idle) and the other way round; the readout is
    // cleared either way.
    void toggleSweep();
    // One tick of the sweep at its current step: draws, lists the reading and advances. An
    // arithmetic error ends the sweep and escapes.
    void stepSweep();

    // The entry panel's objects. A line starts at the point `pointIndex` of the points; it is
    // appended and its direction drawn from the point; `addLineAndRefract` then takes it through
    // the first circle, if there is one. Both return the new line's index.
    void addPoint(double x, double y, TColor color);
    void addCircle(double m, double n, double r);
    std::size_t addLine(std::size_t pointIndex, double dx, double dy);
    std::size_t addLineAndRefract(std::size_t pointIndex, double dx, double dy);

    // The settings, as the menu "Nastavení" sets them. Each takes effect at the next drawing or
    // tracing; nothing is redrawn.
    void setFullLines(bool whole);
    void setHatch(TBrushStyle hatch);
    void setN1(double n1);
    void setN2(double n2);

    // Stops the sweep and empties the scene, as the window closes.
    void clear();
    void clearCurves();

    // "Vše" draws a large scene in slices, with the events handled between them. From
    // beginRedraw to endRedraw the sweep's ticks wait (its timer keeps one), so that a tick draws
    // after the drawing, as it did when the redraw held the whole program; redrawFinished follows
    // the end. There is one such drawing at a time.
    void beginRedraw();
    void endRedraw();
    bool redrawing() const { return redrawing_; }

Q_SIGNALS:
    // After a command that appended objects (also one that an error ended part way).
    void objectsAdded(const SceneCounts& counts);
    // A point was appended under this name, as the next item of the point chooser.
    void pointAdded(const QString& name);
    // A tick listed a line in the readout, then measured `reading`.
    void readoutLineAdded(const QString& line);
    void readingAdded(const SweepReading& reading);
    // A reading went into the curves, or they were cleared.
    void curvesChanged();
    void readoutCleared();
    // The sweep started, paused, advanced or ended.
    void sweepChanged(const SweepProgress& progress);
    void indicesChanged(double n1, double n2);
    void drawingSettingsChanged();
    void redrawFinished();

private:
    // Port, for the demonstrations.
    void showReport(const Report& report) override;
    void addPointName(const QString& name) override;
    void addReadoutLine(const QString& line) override;

    const Line& appendLine(std::size_t pointIndex, double dx, double dy);
    // Runs a command that may append, then signals the objects added, also when it fails.
    template <typename Command>
    auto appending(Command&& command);

    Scene scene_;
    Reporter& reporter_;
    Stage stage_;
    SweepProgress sweep_;
    AberrationCurves curves_;
    SceneCounts announced_;  // the counts last signalled
    bool redrawing_ = false;
};

}  // namespace lumera
