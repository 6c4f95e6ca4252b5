#include "app/live/liveplot.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace lumera {

namespace {

constexpr std::size_t kMaxPlotted = 201;

// The plot's colour of each slot: C, d, F in white light; the one colour otherwise.
QColor slotColour(int slot, bool whiteLight) {
    if (!whiteLight) return QColor(0xB0, 0x20, 0x20);
    static const QColor colours[] = {QColor(0xD0, 0x20, 0x20), QColor(0xC0, 0x90, 0x00),
                                     QColor(0x20, 0x50, 0xD0)};
    return colours[slot];
}

// The curve's points, or kMaxPlotted of them evenly spread over its rays (the first and the last
// among them) where it has more: the crossings vary smoothly with the height, and Qt Charts
// takes about a millisecond per thousand points to take them and as much again to draw them.
QList<QPointF> thinned(const std::vector<QPointF>& curve) {
    const std::size_t n = curve.size();
    if (n <= kMaxPlotted) return QList<QPointF>(curve.begin(), curve.end());
    QList<QPointF> out;
    out.reserve(qsizetype(kMaxPlotted));
    for (std::size_t k = 0; k < kMaxPlotted; ++k)
        out.append(curve[k * (n - 1) / (kMaxPlotted - 1)]);
    return out;
}

// The decimals that show a tick step (1, 2 or 5 times a power of ten) exactly, up to 3.
int decimalsOf(double step) {
    int decimals = 0;
    for (double scaled = step; decimals < 3; ++decimals, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
    return decimals;
}

}  // namespace

LivePlot::LivePlot(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart),
      view_(new QChartView(chart_, this)),
      heightAxis_(new QValueAxis(chart_)),
      crossingAxis_(new QValueAxis(chart_)) {
    setObjectName(QStringLiteral("livePlot"));
    view_->setObjectName(QStringLiteral("liveChart"));
    view_->setAccessibleName(tr("Graf průsečíků pokusu"));
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->setLocalizeNumbers(true);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 4, 4, 4));

    heightAxis_->setObjectName(QStringLiteral("liveHeightAxis"));
    crossingAxis_->setObjectName(QStringLiteral("liveCrossingAxis"));
    heightAxis_->setTitleText(tr("výška paprsku [mm]"));
    crossingAxis_->setTitleText(tr("průsečík s osou [mm]"));
    chart_->addAxis(heightAxis_, Qt::AlignBottom);
    chart_->addAxis(crossingAxis_, Qt::AlignLeft);
    for (int i = 0; i < 3; ++i) {
        curves_[i] = new QLineSeries(chart_);
        curves_[i]->setObjectName(QStringLiteral("liveCurve%1").arg(i));
        foci_[i] = new QLineSeries(chart_);
        foci_[i]->setObjectName(QStringLiteral("liveFocus%1").arg(i));
        for (QLineSeries* s : {curves_[i], foci_[i]}) {
            chart_->addSeries(s);
            s->attachAxis(heightAxis_);
            s->attachAxis(crossingAxis_);
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

QSize LivePlot::sizeHint() const {
    return {420, 400};
}

void LivePlot::present(const LiveTrace& trace, bool whiteLight) {
    const QLocale locale;
    chart_->setLocale(locale);
    static const char* lineNames[] = {"C", "d", "F"};
    const int shown = int(trace.colours.size());

    double maxHeight = 0;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const ColourTrace& c : trace.colours) {
        for (const QPointF& p : c.curve) {
            maxHeight = std::max(maxHeight, std::fabs(p.x()));
            lo = std::min(lo, p.y());
            hi = std::max(hi, p.y());
        }
        if (c.paraxialFocus) {
            lo = std::min(lo, *c.paraxialFocus / kUnitsPerMm);
            hi = std::max(hi, *c.paraxialFocus / kUnitsPerMm);
        }
    }
    if (maxHeight == 0) maxHeight = 1;
    if (!(lo <= hi)) lo = 0, hi = 100;
    const double margin = std::max(0.05 * (hi - lo), 0.5);

    for (int i = 0; i < 3; ++i) {
        const bool used = i < shown;
        curves_[i]->setVisible(used);
        foci_[i]->setVisible(used && trace.colours[i].paraxialFocus.has_value());
        if (!used) continue;
        const ColourTrace& c = trace.colours[i];
        const int slot = whiteLight ? i : 1;
        const QColor colour = slotColour(slot, whiteLight);
        curves_[i]->setPen(QPen(colour, 2));
        foci_[i]->setPen(QPen(colour, 1.5, Qt::DashLine));
        const QString line = QLatin1String(lineNames[slot]);
        curves_[i]->setName(whiteLight
                                ? tr("%1 %2 nm").arg(line, locale.toString(c.wavelengthNm, 'f', 1))
                                : tr("průsečíky paprsků s osou"));
        foci_[i]->setName(whiteLight ? tr("paraxiální ohnisko %1").arg(line)
                                     : tr("paraxiální ohnisko"));
        curves_[i]->replace(thinned(c.curve));
        if (c.paraxialFocus) {
            const double f = *c.paraxialFocus / kUnitsPerMm;
            foci_[i]->replace({{-maxHeight, f}, {maxHeight, f}});
        } else {
            foci_[i]->clear();
        }
    }
    heightAxis_->setRange(-maxHeight, maxHeight);
    heightAxis_->applyNiceNumbers();
    crossingAxis_->setRange(lo - margin, hi + margin);
    crossingAxis_->applyNiceNumbers();
    for (QValueAxis* axis : {heightAxis_, crossingAxis_})
        axis->setLabelFormat(QStringLiteral("%.%1f").arg(
            decimalsOf((axis->max() - axis->min()) / (axis->tickCount() - 1))));
    // The legend lays its markers out again only when asked: after a change of the curves
    // shown or of their names (white light on or off).
    // The dashed lines are named in the chart's title, not in the legend.
    for (QLineSeries* focus : foci_)
        for (QLegendMarker* marker : chart_->legend()->markers(focus)) marker->setVisible(false);
    if (shown != shownCurves_) {
        shownCurves_ = shown;
        chart_->setTitle(shown > 1 ? tr("čárkovaně: paraxiální ohniska")
                                   : tr("čárkovaně: paraxiální ohnisko"));
        chart_->legend()->update();
        chart_->legend()->layout()->invalidate();
    }
}

}  // namespace lumera
