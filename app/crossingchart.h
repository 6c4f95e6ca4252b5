#pragma once
// What the two plots of axis crossings share (Qt Charts): "Graf průsečíků" of the sweep and the
// live experiment's plot. A curve is four series: its line, its real crossings as filled points,
// its virtual ones (and those inside the glass) as hollow points, and its focus or image as a
// horizontal line, dashed where it is real and dotted where it is virtual. The legend names only
// what is drawn, and numbers are written without a group separator, as the readout writes them.

#include <QColor>
#include <QLocale>
#include <QPointF>
#include <array>
#include <vector>

#include "optics/crossing.h"

class QAbstractSeries;
class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lumera {

struct CrossingSeries {
    QLineSeries* line;
    QScatterSeries* real;
    QScatterSeries* hollow;
    QLineSeries* focus;
    std::array<QAbstractSeries*, 4> all() const;
};

// The default locale without group separators, for the axes and the texts of a plot.
QLocale plotLocale();

// New series for one curve in `ink`, in `chart` over its two axes; the chart owns them.
CrossingSeries addCrossingSeries(QChart* chart, QValueAxis* heightAxis, QValueAxis* crossingAxis,
                                 QColor ink);
// Takes the curve's series out of the chart and deletes them.
void removeCrossingSeries(QChart* chart, const CrossingSeries& series);

// The focus line of the curve at `focus` (in the plot's units) from height `from` to `to`,
// dashed where it is real, dotted where it is virtual, with `name` in the legend; empty where
// the focus is not at a finite distance.
void showFocus(const CrossingSeries& series, const optics::AxialImage& focus, double from,
               double to, const QString& name);

// Shows or hides the legend entries of `series`; returns whether any changed.
bool showLegendEntry(QChart* chart, QAbstractSeries* series, bool shown);

// The tick labels of `axis` with the decimals that show its tick step (1, 2 or 5 times a power
// of ten, as nice numbers give) exactly, up to 3.
void labelTicks(QValueAxis* axis);

}  // namespace lumera
