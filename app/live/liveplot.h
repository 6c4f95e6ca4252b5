#pragma once
// The live experiment's aberration plot, beside its view (Qt Charts, as "Graf průsečíků"):
// where each ray crosses the axis against its height, both in millimetres, one curve per
// wavelength in the ray's colour, its virtual crossings hollow, and each wavelength's paraxial
// focus (or image of the point source) as a line, dashed where real, dotted where virtual.
// Each present() replaces every series' points at once; a curve of more than 201 rays shows
// 201 of them, evenly spread.

#include <QWidget>
#include <array>

#include "app/crossingchart.h"
#include "experiment/livetrace.h"

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace lumera {

class LivePlot : public QWidget {
    Q_OBJECT
  public:
    explicit LivePlot(QWidget* parent);

    // `pointSource`: the marks are the images of a point source, not the foci of a beam.
    void present(const LiveTrace& trace, bool whiteLight, bool pointSource);

    QSize sizeHint() const override;

  private:
    QChart* chart_;
    QChartView* view_;
    std::array<CrossingSeries, 3> curves_;
    QValueAxis* heightAxis_;
    QValueAxis* crossingAxis_;
    int shownCurves_ = 0;  // the curves the legend was last laid out for
};

}  // namespace lumera
