#pragma once
// "Graf průsečíků": the sweep's spherical aberration as a plot in a window of its own, beside
// the main window. The x axis is the height of a tick's ray, the y axis the crossing that the
// readout lists, both in millimetres; a dashed horizontal line marks the paraxial focus. The
// window shows what the main window gives it and asks the main window to save its picture.

#include "demos/aberration.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;

namespace lumera {

class AberrationPlot : public QWidget {
    Q_OBJECT
public:
    // A window of its own over `parent`, which owns it, kept on top as the main window is; it
    // keeps no application running.
    explicit AberrationPlot(QWidget* parent);

    // Shows the curve's points and its count of readings left out (or, with no reading yet,
    // the hint to start the sweep), and the paraxial focus in millimetres, or the reason for
    // its absence in the legend; numbers in the default locale's format. Points the series
    // already holds of the same curve (no clear since) are kept, so a curve that grew by one
    // point costs one point.
    void present(const AberrationCurve& curve, std::optional<double> focusMm);

    // The plot as drawn, without the window's line and button under it.
    QImage image() const;

Q_SIGNALS:
    // "Uložit PNG…" was pressed.
    void saveRequested();

private:
    QChart* chart_;
    QChartView* view_;
    QLineSeries* curve_;
    QLineSeries* focus_;
    QValueAxis* heightAxis_;
    QValueAxis* crossingAxis_;
    QLabel* note_;
    QPushButton* saveButton_;
    unsigned shownGeneration_ = 0;  // of the curve whose points curve_ holds
};

}  // namespace lumera
