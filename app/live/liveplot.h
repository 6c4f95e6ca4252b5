#pragma once
// The live experiment's aberration plot, beside its view (Qt Charts, as "Graf průsečíků"):
// where each ray crosses the axis against its height, both in millimetres, one curve per
// wavelength in the ray's colour, its virtual crossings hollow, and each wavelength's paraxial
// focus (or image of the point source) as a line, dashed where real, dotted where virtual.
// Each present() replaces every series' points at once; a curve of more than 201 rays shows
// 201 of them, evenly spread. White light as a spectrum turns it into a plot of the paraxial
// focus (or image) against the wavelength, a point per line of the spectrum in its colour,
// joined by a line: the longitudinal chromatic aberration at a glance.

#include <QWidget>
#include <array>

#include "app/crossingchart.h"
#include "experiment/livetrace.h"

class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lumera {

class LivePlot : public QWidget {
    Q_OBJECT
  public:
    explicit LivePlot(QWidget* parent);

    // `pointSource`: the marks are the images of a point source, not the foci of a beam.
    // `spectrum`: the trace's colours are the lines of a spectrum (the focus against the
    // wavelength).
    void present(const LiveTrace& trace, bool whiteLight, bool pointSource, bool spectrum = false);

    QSize sizeHint() const override;

  private:
    // The focus (or image) against the wavelength.
    void presentSpectrum(const LiveTrace& trace, bool pointSource);
    // The axes' titles of the crossings' plot or of the spectrum's (foci, or images of the point
    // source).
    void titleAxes(bool spectrum, bool pointSource);

    QChart* chart_;
    QChartView* view_;
    std::array<CrossingSeries, 3> curves_;
    QValueAxis* heightAxis_;
    QValueAxis* crossingAxis_;
    int shownCurves_ = 0;             // the curves the legend was last laid out for
    QLineSeries* spectrumLine_;       // the spectrum's foci, joined
    QScatterSeries* spectrumPoints_;  // each line's focus in its colour
    bool spectrumShown_ = false;
};

}  // namespace lumera
