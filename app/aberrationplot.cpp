#include "app/aberrationplot.h"

#include "app/crossingchart.h"
#include "app/screenplacement.h"
#include "app/subwindow.h"
#include "app/scenemodel.h"
#include "platform/numtext.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QPushButton>
#include <QScreen>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace lumera {

namespace {

using namespace Qt::StringLiterals;

// The sweep's heights, 40 mm down to -41 mm, within whole tens.
constexpr double kHeightMinMm = -50;
constexpr double kHeightMaxMm = 50;

// One colour for each of the curves kept, told apart on white.
const QColor kPalette[AberrationCurves::kKept] = {
    QColor(0xB0, 0x20, 0x20), QColor(0x20, 0x40, 0xC0), QColor(0x1E, 0x8C, 0x3C),
    QColor(0xD0, 0x70, 0x10), QColor(0x80, 0x30, 0xA0), QColor(0x10, 0x8C, 0x8C),
};

// The crossing axis covers the points and the focus lines with a margin; with no curve it
// shows the stretch where the default sweep's crossings lie.
std::pair<double, double> crossingRange(const AberrationCurves& curves) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const AberrationCurve& c : curves.curves()) {
        for (const QPointF& p : c.points()) {
            lo = std::min(lo, p.y());
            hi = std::max(hi, p.y());
        }
        if (const optics::AxialImage f = c.focus(); f.finite()) {
            lo = std::min(lo, f.distance);
            hi = std::max(hi, f.distance);
        }
    }
    if (lo > hi) return {70, 110};
    const double margin = std::max(0.05 * (hi - lo), 1.0);
    return {lo - margin, hi + margin};
}

// A length in millimetres to four significant digits, as the readout lists it.
QString millimetres(double mm) { return formatGeneral(mm, 4, 0); }

// The radius of a circle of the sweep in millimetres, all its digits.
QString radiusMm(double radius) { return formatFloat(radius / kUnitsPerMm); }

bool sameIds(const std::vector<AberrationCurve>& curves, const auto& shown) {
    return std::equal(curves.begin(), curves.end(), shown.begin(), shown.end(),
                      [](const AberrationCurve& c, const auto& s) { return c.id() == s.id; });
}

template <typename Series>
void appendFrom(Series* series, const std::vector<QPointF>& points) {
    const std::size_t held = std::size_t(series->count());
    if (held < points.size()) series->append(QList<QPointF>(points.begin() + held, points.end()));
}

}  // namespace

AberrationPlot::AberrationPlot(const SceneModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      chart_(new QChart),
      view_(new QChartView(chart_, this)),
      heightAxis_(new QValueAxis(chart_)),
      crossingAxis_(new QValueAxis(chart_)),
      note_(new QLabel(this)),
      clearButton_(new QPushButton(tr("Vymazat"), this)),
      saveButton_(new QPushButton(tr("Uložit PNG…"), this)) {
    setObjectName(u"aberrationPlot"_s);
    setWindowTitle(tr("Graf průsečíků"));
    setAttribute(Qt::WA_QuitOnClose, false);
    makeSubWindow(*this);
    resize(900, 560);
    fitWhenShownAndFramed(*this, [this] { fitScreen(); });

    view_->setObjectName(u"aberrationChart"_s);
    view_->setRenderHint(QPainter::Antialiasing);
    // The plot does nothing with the keyboard: no stop of the tab chain.
    view_->setFocusPolicy(Qt::NoFocus);
    chart_->setLocalizeNumbers(true);
    chart_->legend()->setAlignment(Qt::AlignRight);
    // A line's entry shows its line (solid, dashed or dotted), a point's its marker.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    heightAxis_->setObjectName(u"heightAxis"_s);
    crossingAxis_->setObjectName(u"crossingAxis"_s);
    heightAxis_->setTitleText(tr("výška paprsku [mm]"));
    heightAxis_->setRange(kHeightMinMm, kHeightMaxMm);
    heightAxis_->setTickCount(11);
    heightAxis_->setLabelFormat(u"%.0f"_s);
    crossingAxis_->setTitleText(tr("průsečík s osou [mm]"));
    chart_->addAxis(heightAxis_, Qt::AlignBottom);
    chart_->addAxis(crossingAxis_, Qt::AlignLeft);

    note_->setObjectName(u"aberrationNote"_s);
    note_->setWordWrap(true);
    clearButton_->setObjectName(u"clearPlotButton"_s);
    saveButton_->setObjectName(u"savePlotButton"_s);
    connect(clearButton_, &QPushButton::clicked, this, &AberrationPlot::clearRequested);
    connect(saveButton_, &QPushButton::clicked, this, &AberrationPlot::saveRequested);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note_, 1);
    bottom->addWidget(clearButton_);
    bottom->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    present(model_.curves());
    connect(&model_, &SceneModel::curvesChanged, this, [this] {
        if (isVisible()) present(model_.curves());
    });
}

void AberrationPlot::showEvent(QShowEvent* event) {
    present(model_.curves());
    QWidget::showEvent(event);
}

// Where it is opened (beside the main window) if it fits the screen's available area there,
// otherwise shrunk to that area and centred in it; clear of the main window's status line
// (StatusBar1) where the screen is too low for both.
void AberrationPlot::fitScreen() {
    const QSize room = roomOnScreen(*this);
    if (!room.isValid()) return;
    resize(size().boundedTo(room));
    if (!screen()->availableGeometry().contains(frameGeometry())) centreOnScreen(*this);
    if (parentWidget())
        keepClearOf(*this, parentWidget()->findChild<QWidget*>(QStringLiteral("StatusBar1")));
}

// New series for every curve, a curve that was shown before keeping its colour.
void AberrationPlot::rebuild(const AberrationCurves& curves) {
    std::map<unsigned, int> before;
    for (const Shown& s : shown_) {
        before[s.id] = s.colour;
        removeCrossingSeries(chart_, s.series);
    }
    shown_.clear();

    // The curves that stay keep their colours; a new one takes the first colour left free.
    const std::vector<AberrationCurve>& all = curves.curves();
    std::vector<int> colours;
    std::vector<bool> taken(AberrationCurves::kKept, false);
    for (const AberrationCurve& c : all) {
        const auto known = before.find(c.id());
        colours.push_back(known == before.end() ? -1 : known->second);
        if (known != before.end()) taken[std::size_t(known->second)] = true;
    }
    for (int& colour : colours) {
        if (colour >= 0) continue;
        colour = int(std::find(taken.begin(), taken.end(), false) - taken.begin());
        taken[std::size_t(colour)] = true;
    }

    const bool radiiDiffer = std::any_of(all.begin(), all.end(), [&](const AberrationCurve& c) {
        return c.radius() != all.front().radius();
    });
    for (std::size_t i = 0; i < all.size(); ++i) {
        const AberrationCurve& c = all[i];
        const int colour = colours[i];
        const Shown s{c.id(), colour,
                      addCrossingSeries(chart_, heightAxis_, crossingAxis_, kPalette[colour])};
        s.series.line->setObjectName(u"curveSeries"_s);
        QString name = tr("n1 = %1, n2 = %2").arg(formatFloat(c.n1()), formatFloat(c.n2()));
        if (radiiDiffer) name += tr(", r = %1 mm").arg(radiusMm(c.radius()));
        s.series.line->setName(name);
        s.series.real->setObjectName(u"realPointSeries"_s);
        s.series.hollow->setObjectName(u"virtualPointSeries"_s);
        s.series.hollow->setName(tr("virtuální průsečík"));
        s.series.focus->setObjectName(u"focusSeries"_s);
        const optics::AxialImage f = c.focus();
        showFocus(s.series, f, kHeightMinMm, kHeightMaxMm,
                  f.real() ? tr("paraxiální ohnisko %1 mm").arg(millimetres(f.distance))
                           : tr("virtuální ohnisko %1 mm").arg(millimetres(f.distance)));
        shown_.push_back(s);
    }
}

void AberrationPlot::present(const AberrationCurves& curves) {
    const QLocale locale = plotLocale();
    chart_->setLocale(locale);

    const std::vector<AberrationCurve>& all = curves.curves();
    if (!sameIds(all, shown_)) rebuild(curves);

    int leftOut = 0, hollow = 0;
    bool hollowInLegend = false;
    QStringList unfocused;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const AberrationCurve& c = all[i];
        const CrossingSeries& s = shown_[i].series;
        appendFrom(s.line, c.points());
        appendFrom(s.real, c.realPoints());
        appendFrom(s.hollow, c.virtualPoints());
        // The legend lays out the entries shown only when asked to.
        bool changed = showLegendEntry(chart_, s.line, !c.points().empty());
        changed = showLegendEntry(chart_, s.real, false) || changed;
        changed = showLegendEntry(chart_, s.hollow, !c.virtualPoints().empty() && !hollowInLegend) ||
                  changed;
        hollowInLegend = hollowInLegend || !c.virtualPoints().empty();
        changed = showLegendEntry(chart_, s.focus, s.focus->count() > 0) || changed;
        if (changed) chart_->legend()->layout()->invalidate();
        leftOut += c.leftOut();
        hollow += int(c.virtualPoints().size());
        if (c.focus().kind == optics::AxialImage::Kind::None) unfocused << s.line->name();
    }

    const auto [lo, hi] = crossingRange(curves);
    crossingAxis_->setRange(lo, hi);
    crossingAxis_->applyNiceNumbers();
    labelTicks(crossingAxis_);

    // The radii of the curves, each once in order, then the curves' names (their indices, and
    // their radii where these differ) three to a line.
    QStringList radii, pairs, lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QString r = radiusMm(all[i].radius());
        if (!radii.contains(r)) radii << r;
        pairs << shown_[i].series.line->name();
    }
    lines << (radii.isEmpty() ? tr("Průsečíky paprsků s osou")
                              : tr("Průsečíky paprsků s osou, kružnice r = %1 mm")
                                    .arg(radii.join(tr(" mm, r = "))));
    for (qsizetype i = 0; i < pairs.size(); i += 3) lines << pairs.mid(i, 3).join(u"; "_s);
    const QString title = u"<div align=\"center\">%1</div>"_s.arg(lines.join(u"<br>"_s));
    if (chart_->title() != title) chart_->setTitle(title);

    if (all.empty()) {
        note_->setText(tr("Spusťte „Projet shora“."));
        return;
    }
    QStringList note{tr("Vynecháno bez průsečíku: %1").arg(leftOut)};
    if (hollow > 0) note << tr("virtuální průsečíky (duté body): %1").arg(hollow);
    for (const QString& pair : unfocused)
        note << tr("%1: bez ohniska, paprsky se při n1 = n2 nelámou").arg(pair);
    note_->setText(note.join(u"; "_s));
}

// The picture takes the view's current size, so resizing the window changes it.
QImage AberrationPlot::image() const { return view_->grab().toImage(); }

}  // namespace lumera
