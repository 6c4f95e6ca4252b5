#pragma once
// "Graf průsečíků": the sweep's spherical aberration as a plot in a window of its own, beside
// the main window. The x axis is the height of a tick's ray, the y axis the crossing that the
// readout lists, both in millimetres. Each curve is one sweep under one pair of indices, in a
// colour of its own, with its paraxial focus as a horizontal line (dashed where the focus is
// real, dotted where it is virtual); crossings behind the ray's exit point are hollow. The title
// names the circle's radius and each curve's indices, so a saved picture tells what it shows.
// The window shows the scene model's curves, following them while it is shown, and asks the
// main window to save its picture and to clear its curves.

#include "app/crossingchart.h"
#include "demos/aberration.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <vector>

class QAbstractSeries;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QValueAxis;

namespace lumera {

class SceneModel;

class AberrationPlot : public QWidget {
    Q_OBJECT
public:
    // A window of its own over `parent`, which owns it, kept above it (app/subwindow.h); it
    // keeps no application running. It shows the curves of `model`, which outlives it.
    AberrationPlot(const SceneModel& model, QWidget* parent);

    // Shows the curves, their foci and the title, and under the plot the counts of readings
    // left out and of virtual crossings and the reason for a missing focus (or, with no curve,
    // the hint to start the sweep); numbers as the readout writes them, with the default
    // locale's decimal mark. A legend entry stands only for what is drawn. Where the curves
    // are the ones shown already, only their new points are added, so a curve that grew by one
    // point costs one point.
    void present(const AberrationCurves& curves);

    // The plot as drawn, its title included, without the window's line and buttons under it.
    QImage image() const;

Q_SIGNALS:
    // "Uložit PNG…" was pressed.
    void saveRequested();
    // "Vymazat" was pressed.
    void clearRequested();

protected:
    // Shown, it shows the model's curves as they are now.
    void showEvent(QShowEvent* event) override;

private:
    // The series of one curve.
    struct Shown {
        unsigned id;
        int colour;  // index into the palette
        CrossingSeries series;
    };
    void fitScreen();

    void rebuild(const AberrationCurves& curves);

    const SceneModel& model_;
    QChart* chart_;
    QChartView* view_;
    QValueAxis* heightAxis_;
    QValueAxis* crossingAxis_;
    QLabel* note_;
    QPushButton* clearButton_;
    QPushButton* saveButton_;
    std::vector<Shown> shown_;
};

}  // namespace lumera
