/*
 * Draws a trace as a chart in one of two modes that share the axes, the title and the legend: the
 * rays' crossings against their height, with up to three curves, or the paraxial image against the
 * wavelength for a white light spectrum. The constructor makes the series once; present() then
 * chooses the mode, refills the series and shows or hides them. spectrumShown_ and shownCurves_
 * remember what was shown last, so that the legend is laid out again only when needed. Curve
 * points come in millimetres, image distances in world units that are divided by kUnitsPerMm.
 */
#include "app/live/liveplot.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>
#include <QStringList>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "optics/lightcolour.h"

namespace lumera {

namespace {

// With 201 points the middle one, k = 100, takes index (n - 1) / 2, so the curve's middle ray is
// kept as well as its ends.
constexpr std::size_t kMaxPlotted = 201;

// The plot's colour of each slot: C, d, F in white light; the one colour otherwise.
QColor slotColour(int slot, bool whiteLight) {
    if (!whiteLight) return QColor(0xB0, 0x20, 0x20);
    static const QColor colours[] = {QColor(0xD0, 0x20, 0x20), QColor(0xC0, 0x90, 0x00),
                                     QColor(0x20, 0x50, 0xD0)};
    // In white light the slot has to be 0, 1 or 2; it indexes the table directly.
    return colours[slot];
}

// The curve's points, or kMaxPlotted of them evenly spread over its rays (the first and the last
// among them) where it has more: the crossings vary smoothly with the height, and Qt Charts
// takes about a millisecond per thousand points to take them and as much again to draw them.
// Split into the line through all of them, the real points and the virtual (hollow) ones.
struct Thinned {
    QList<QPointF> all, real, hollow;
};
Thinned thinned(const std::vector<CurvePoint>& curve) {
    const std::size_t n = curve.size();
    const std::size_t shown = std::min(n, kMaxPlotted);
    Thinned out;
    out.all.reserve(qsizetype(shown));
    for (std::size_t k = 0; k < shown; ++k) {
        // Multiplied before dividing, so the rounding does not add up: 300 rays give the indexes
        // 0, 1, 2, 4 and so on up to 299. More than 201 rays make the step larger than 1, so no
        // ray is taken twice.
        const CurvePoint& p = curve[shown == n ? k : k * (n - 1) / (kMaxPlotted - 1)];
        out.all.append(p.mm);
        (p.kind == optics::CrossingKind::Real ? out.real : out.hollow).append(p.mm);
    }
    return out;
}

}  // namespace

// The view, the axes and the spectrum's series are built from chart_, so the class has to declare
// it ahead of them.
LivePlot::LivePlot(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart),
      view_(new QChartView(chart_, this)),
      heightAxis_(new QValueAxis(chart_)),
      crossingAxis_(new QValueAxis(chart_)),
      spectrumLine_(new QLineSeries(chart_)),
      spectrumPoints_(new QScatterSeries(chart_)) {
    setObjectName(QStringLiteral("livePlot"));
    view_->setObjectName(QStringLiteral("liveChart"));
    view_->setAccessibleName(tr("Graf průsečíků pokusu"));
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->setLocalizeNumbers(true);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // A line's entry shows its line, a point's its marker.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart_->setMargins(QMargins(4, 4, 4, 4));

    heightAxis_->setObjectName(QStringLiteral("liveHeightAxis"));
    crossingAxis_->setObjectName(QStringLiteral("liveCrossingAxis"));
    titleAxes(false, false);
    chart_->addAxis(heightAxis_, Qt::AlignBottom);
    chart_->addAxis(crossingAxis_, Qt::AlignLeft);
    spectrumLine_->setObjectName(QStringLiteral("liveSpectrumFocus"));
    spectrumPoints_->setObjectName(QStringLiteral("liveSpectrumPoints"));
    spectrumLine_->setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    spectrumPoints_->setMarkerSize(7);
    spectrumPoints_->setBorderColor(Qt::transparent);
    // Needs the axes in the chart already, and each series added before it is attached to them.
    // The casts give the list one common type.
    for (QXYSeries* series :
         {static_cast<QXYSeries*>(spectrumLine_), static_cast<QXYSeries*>(spectrumPoints_)}) {
        chart_->addSeries(series);
        series->attachAxis(heightAxis_);
        series->attachAxis(crossingAxis_);
        series->setVisible(false);
    }
    showLegendEntry(chart_, spectrumPoints_, false);
    for (int i = 0; i < 3; ++i) {
        CrossingSeries& s = curves_[std::size_t(i)];
        // Only a starting colour: present() sets the colours again for the curves it uses.
        s = addCrossingSeries(chart_, heightAxis_, crossingAxis_, slotColour(1, false));
        s.line->setObjectName(QStringLiteral("liveCurve%1").arg(i));
        s.real->setObjectName(QStringLiteral("liveRealPoints%1").arg(i));
        s.hollow->setObjectName(QStringLiteral("liveVirtualPoints%1").arg(i));
        // Named on all three curves, because the single legend entry for hollow points goes to
        // whichever curve is the first to have some.
        s.hollow->setName(tr("zdánlivý průsečík (dutý bod)"));
        s.focus->setObjectName(QStringLiteral("liveFocus%1").arg(i));
        s.real->setMarkerSize(5);
        s.hollow->setMarkerSize(5);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

QSize LivePlot::sizeHint() const {
    return {420, 400};
}

// The horizontal axis carries ray heights in one mode and wavelengths in the other, so the titles
// have to follow the mode, and in the spectrum also the kind of source.
void LivePlot::titleAxes(bool spectrum, bool pointSource) {
    heightAxis_->setTitleText(spectrum ? tr("vlnová délka [nm]") : tr("výška paprsku [mm]"));
    crossingAxis_->setTitleText(!spectrum     ? tr("průsečík s osou [mm]")
                                : pointSource ? tr("paraxiální obraz zdroje [mm]")
                                              : tr("paraxiální ohnisko [mm]"));
}

void LivePlot::presentSpectrum(const LiveTrace& trace, bool pointSource) {
    QList<QPointF> points;
    // Starting from +infinity and -infinity, the first point sets both bounds; with no point, lo
    // <= hi stays false, which is tested below.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    bool real = false, virtualImage = false;
    for (const ColourTrace& c : trace.colours) {
        // A colour without a finite image has no place on the axis; the line then runs straight
        // between its neighbours.
        if (!c.image.finite()) continue;
        const double mm = c.image.distance / kUnitsPerMm;
        points.append({c.wavelengthNm, mm});
        lo = std::min(lo, mm);
        hi = std::max(hi, mm);
        (c.image.real() ? real : virtualImage) = true;
    }
    spectrumLine_->replace(points);
    spectrumPoints_->replace(points);
    // Each point in its line's colour.
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Set again on each call, since an index can stand for another wavelength than before when
        // a colour was left out above.
        const optics::Srgb8 c = optics::srgb8(optics::spectralColour(points[i].x()));
        spectrumPoints_->setPointConfiguration(
            i, {{QXYSeries::PointConfiguration::Color, QColor(c[0], c[1], c[2])}});
    }
    spectrumLine_->setName(pointSource ? tr("paraxiální obraz zdroje podle vlnové délky")
                                       : tr("paraxiální ohnisko podle vlnové délky"));
    if (!(lo <= hi)) lo = 0, hi = 100;
    // A tenth of the spread on either side, at least 0.05 mm: foci from 98 to 101 mm get 0.3 mm,
    // and foci that coincide still get an axis of some width.
    const double margin = std::max(0.1 * (hi - lo), 0.05);
    // Seven ticks over 300 nm put one at each 50 nm. This axis is left out of applyNiceNumbers(),
    // which could move them.
    heightAxis_->setRange(400, 700);
    heightAxis_->setTickCount(7);
    crossingAxis_->setRange(lo - margin, hi + margin);
    crossingAxis_->applyNiceNumbers();
    labelTicks(heightAxis_);
    labelTicks(crossingAxis_);
    // A point that was added has set one of the two flags, so once the list is not empty the last
    // case means virtual images alone.
    const QString text = points.isEmpty() ? tr("žádné ohnisko v konečné vzdálenosti")
                         : pointSource
                             ? (real && virtualImage ? tr("obrazy zdroje skutečné i zdánlivé")
                                : real               ? tr("obrazy zdroje skutečné")
                                                     : tr("obrazy zdroje zdánlivé"))
                         : real && virtualImage ? tr("ohniska skutečná i zdánlivá")
                         : real                 ? tr("ohniska skutečná")
                                                : tr("ohniska zdánlivá");
    if (chart_->title() != text) chart_->setTitle(text);
}

void LivePlot::present(const LiveTrace& trace, bool whiteLight, bool pointSource, bool spectrum) {
    const QLocale locale = plotLocale();
    chart_->setLocale(locale);
    // The spectrum can stay chosen while white light is off; it counts only with both.
    spectrum = spectrum && whiteLight;
    titleAxes(spectrum, pointSource);
    if (spectrum != spectrumShown_) {
        spectrumShown_ = spectrum;
        spectrumLine_->setVisible(spectrum);
        spectrumPoints_->setVisible(spectrum);
        showLegendEntry(chart_, spectrumLine_, spectrum);
        showLegendEntry(chart_, spectrumPoints_, false);
        // Takes back the seven ticks of the spectrum; 5 is the default of QValueAxis.
        if (!spectrum) heightAxis_->setTickCount(5);
        // Equals neither 0, which stands for the spectrum, nor a number of curves, so either
        // branch below finds a difference.
        shownCurves_ = -1;  // the legend laid out again
    }
    if (spectrum) {
        bool legendChanged = false;
        // The curves keep their old points while hidden; the next call without the spectrum
        // replaces them before they are seen.
        for (const CrossingSeries& s : curves_)
            for (QAbstractSeries* series : s.all()) {
                series->setVisible(false);
                // The call stands to the left of ||, here and below, because it must run for each
                // series: with legendChanged first, a true value would skip it and leave the entry
                // as it was.
                legendChanged = showLegendEntry(chart_, series, false) || legendChanged;
            }
        presentSpectrum(trace, pointSource);
        if (legendChanged || shownCurves_ != 0) {
            shownCurves_ = 0;
            chart_->legend()->update();
            chart_->legend()->layout()->invalidate();
        }
        return;
    }
    static const char* lineNames[] = {"C", "d", "F"};
    const int shown = int(trace.colours.size());

    double maxHeight = 0;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    // One range over all colours, so that the curves can be compared; the paraxial images count
    // too, or a focus away from the crossings would lie outside the chart.
    for (const ColourTrace& c : trace.colours) {
        for (const CurvePoint& p : c.curve) {
            maxHeight = std::max(maxHeight, std::fabs(p.mm.x()));
            lo = std::min(lo, p.mm.y());
            hi = std::max(hi, p.mm.y());
        }
        if (c.image.finite()) {
            lo = std::min(lo, c.image.distance / kUnitsPerMm);
            hi = std::max(hi, c.image.distance / kUnitsPerMm);
        }
    }
    // A single ray along the axis, or no curve, would otherwise leave the height axis without any
    // width.
    if (maxHeight == 0) maxHeight = 1;
    if (!(lo <= hi)) lo = 0, hi = 100;
    // Crossings from 90 to 130 mm get 2 mm on either side; a spread below 10 mm gets the least
    // margin, 0.5 mm.
    const double margin = std::max(0.05 * (hi - lo), 0.5);

    bool hollowInLegend = false, legendChanged = false, realFocus = false, virtualFocus = false;
    for (int i = 0; i < 3; ++i) {
        const CrossingSeries& s = curves_[std::size_t(i)];
        const bool used = i < shown;
        for (QAbstractSeries* series : s.all()) series->setVisible(used);
        if (!used) continue;
        const ColourTrace& c = trace.colours[std::size_t(i)];
        // Light of one colour takes slot 1; slotColour() then ignores the slot, and the name below
        // leaves the letter out.
        const int slot = whiteLight ? i : 1;
        const QColor colour = slotColour(slot, whiteLight);
        s.line->setPen(QPen(colour, 2));
        s.real->setColor(colour);
        s.real->setBorderColor(colour);
        s.hollow->setPen(QPen(colour, 1.5));
        s.focus->setPen(QPen(colour, 1.5));
        const QString line = QLatin1String(lineNames[slot]);
        s.line->setName(whiteLight
                            ? tr("%1 %2 nm").arg(line, locale.toString(c.wavelengthNm, 'f', 1))
                            : tr("průsečíky paprsků s osou"));
        const Thinned points = thinned(c.curve);
        s.line->replace(points.all);
        s.real->replace(points.real);
        s.hollow->replace(points.hollow);
        const optics::AxialImage focus = optics::scaled(c.image, kUnitsPerMm);
        // Uses the height range found above, before applyNiceNumbers() may widen the axis.
        showFocus(s, focus, -maxHeight, maxHeight, QString());
        realFocus = realFocus || focus.real();
        virtualFocus = virtualFocus || (focus.finite() && !focus.real());
        // The legend names the curves, and the hollow points once; the foci are named in the
        // title.
        legendChanged = showLegendEntry(chart_, s.line, true) || legendChanged;
        legendChanged = showLegendEntry(chart_, s.real, false) || legendChanged;
        legendChanged =
            showLegendEntry(chart_, s.hollow, !points.hollow.empty() && !hollowInLegend) ||
            legendChanged;
        // Updated only after the call above has used it; the other way round, even the first curve
        // with hollow points would get no entry.
        hollowInLegend = hollowInLegend || !points.hollow.empty();
        legendChanged = showLegendEntry(chart_, s.focus, false) || legendChanged;
    }
    // Symmetrical about the optical axis even when the rays reach higher on one side.
    heightAxis_->setRange(-maxHeight, maxHeight);
    heightAxis_->applyNiceNumbers();
    crossingAxis_->setRange(lo - margin, hi + margin);
    crossingAxis_->applyNiceNumbers();
    labelTicks(heightAxis_);
    labelTicks(crossingAxis_);

    QStringList title;
    if (realFocus)
        title << (pointSource ? tr("čárkovaně: paraxiální obraz zdroje (skutečný)")
                  : shown > 1 ? tr("čárkovaně: paraxiální ohniska (skutečná)")
                              : tr("čárkovaně: paraxiální ohnisko (skutečné)"));
    if (virtualFocus)
        title << (pointSource ? tr("tečkovaně: paraxiální obraz zdroje (zdánlivý)")
                  : shown > 1 ? tr("tečkovaně: paraxiální ohniska (zdánlivá)")
                              : tr("tečkovaně: paraxiální ohnisko (zdánlivé)"));
    // The chart reads its title as HTML, so <br> puts real and virtual foci on two lines when the
    // colours give both. Without a finite focus the title is empty.
    const QString text = title.join(QStringLiteral("<br>"));
    if (chart_->title() != text) chart_->setTitle(text);
    // The legend lays its markers out again only when asked: after a change of the entries
    // shown or of their names (white light on or off).
    if (legendChanged || shown != shownCurves_) {
        shownCurves_ = shown;
        chart_->legend()->update();
        chart_->legend()->layout()->invalidate();
    }
}

}  // namespace lumera
