/*
 * Builds the group of four series that draws one curve, takes it away again, and keeps its focus
 * line, legend entries and axis labels current. addCrossingSeries returns plain pointers that the
 * caller passes back to the other functions; after removeCrossingSeries they dangle and must not
 * be used. Nothing is stored here, the state is in the chart's own objects.
 */
#include "app/crossingchart.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

constexpr qreal kMarkerSize = 7;

// Multiplies the step by ten until it is whole within a relative tolerance, which absorbs binary
// rounding: 0.25 becomes 2.5, then 25, so 2 decimals; 20 is whole at once, so 0.
int decimalsOf(double step) {
    int decimals = 0;
    for (double scaled = step; decimals < 3; ++decimals, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
    return decimals;
}

}  // namespace

std::array<QAbstractSeries*, 4> CrossingSeries::all() const {
    return {line, real, hollow, focus};
}

QLocale plotLocale() {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

CrossingSeries addCrossingSeries(QChart* chart, QValueAxis* heightAxis, QValueAxis* crossingAxis,
                                 QColor ink) {
    const CrossingSeries s{new QLineSeries(chart), new QScatterSeries(chart),
                           new QScatterSeries(chart), new QLineSeries(chart)};
    s.line->setPen(QPen(ink, 2));
    s.real->setMarkerSize(kMarkerSize);
    s.real->setColor(ink);
    s.real->setBorderColor(ink);
    s.hollow->setMarkerSize(kMarkerSize);
    s.hollow->setBrush(Qt::white);
    s.hollow->setPen(QPen(ink, 1.5));
    s.focus->setPen(QPen(ink, 1.5, Qt::DashLine));
    for (QAbstractSeries* series : s.all()) {
        // A series must be in the chart before an axis can be attached to it.
        chart->addSeries(series);
        series->attachAxis(heightAxis);
        series->attachAxis(crossingAxis);
    }
    return s;
}

void removeCrossingSeries(QChart* chart, const CrossingSeries& series) {
    for (QAbstractSeries* s : series.all()) {
        // removeSeries hands ownership back from the chart, so the delete falls to this function.
        chart->removeSeries(s);
        delete s;
    }
}

void showFocus(const CrossingSeries& series, const optics::AxialImage& focus, double from,
               double to, const QString& name) {
    if (!focus.finite()) {
        series.focus->clear();
        return;
    }
    QPen pen = series.focus->pen();
    pen.setStyle(focus.real() ? Qt::DashLine : Qt::DotLine);
    series.focus->setPen(pen);
    series.focus->setName(name);
    series.focus->replace({{from, focus.distance}, {to, focus.distance}});
}

bool showLegendEntry(QChart* chart, QAbstractSeries* series, bool shown) {
    bool changed = false;
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        changed = changed || marker->isVisible() != shown;
        marker->setVisible(shown);
    }
    return changed;
}

void labelTicks(QValueAxis* axis) {
    // Five ticks from 0 to 10 span four steps of 2.5, which gives "%.1f".
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(
        decimalsOf((axis->max() - axis->min()) / (axis->tickCount() - 1))));
}

}  // namespace lumera
