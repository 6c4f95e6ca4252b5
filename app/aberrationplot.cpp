#include "app/aberrationplot.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumera {

namespace {

using namespace Qt::StringLiterals;

// The sweep's heights, 40 mm down to -41 mm, within whole tens.
constexpr double kHeightMinMm = -50;
constexpr double kHeightMaxMm = 50;

// The crossing axis covers the points and the focus line with a margin; with no point yet it
// shows the stretch below the focus where the crossings will lie.
std::pair<double, double> crossingRange(const std::vector<QPointF>& points,
                                        std::optional<double> focusMm) {
    if (points.empty()) {
        if (focusMm) return {0.7 * *focusMm, 1.1 * *focusMm};
        return {0, 100};
    }
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const QPointF& p : points) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    if (focusMm) {
        lo = std::min(lo, *focusMm);
        hi = std::max(hi, *focusMm);
    }
    const double margin = std::max(0.05 * (hi - lo), 1.0);
    return {lo - margin, hi + margin};
}

// The decimals that show a tick step of the crossing axis (nice numbers: 1, 2 or 5 times a power
// of ten) exactly, up to 3.
int decimalsOf(double step) {
    int decimals = 0;
    for (double scaled = step; decimals < 3; ++decimals, scaled *= 10)
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
    return decimals;
}

}  // namespace

AberrationPlot::AberrationPlot(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      chart_(new QChart),
      view_(new QChartView(chart_, this)),
      curve_(new QLineSeries(chart_)),
      focus_(new QLineSeries(chart_)),
      heightAxis_(new QValueAxis(chart_)),
      crossingAxis_(new QValueAxis(chart_)),
      note_(new QLabel(this)),
      saveButton_(new QPushButton(u"Uložit PNG…"_s, this)) {
    setObjectName(u"aberrationPlot"_s);
    setWindowTitle(u"Graf průsečíků"_s);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 540);

    view_->setObjectName(u"aberrationChart"_s);
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->setLocalizeNumbers(true);
    chart_->legend()->setAlignment(Qt::AlignBottom);

    curve_->setObjectName(u"curveSeries"_s);
    focus_->setObjectName(u"focusSeries"_s);
    heightAxis_->setObjectName(u"heightAxis"_s);
    crossingAxis_->setObjectName(u"crossingAxis"_s);
    curve_->setName(u"průsečíky paprsků s osou"_s);
    curve_->setPointsVisible(true);
    curve_->setPen(QPen(QColor(0xB0, 0x20, 0x20), 2));
    focus_->setPen(QPen(QColor(0x20, 0x40, 0xC0), 1.5, Qt::DashLine));
    chart_->addSeries(curve_);
    chart_->addSeries(focus_);

    heightAxis_->setTitleText(u"výška paprsku [mm]"_s);
    heightAxis_->setRange(kHeightMinMm, kHeightMaxMm);
    heightAxis_->setTickCount(11);
    heightAxis_->setLabelFormat(u"%.0f"_s);
    crossingAxis_->setTitleText(u"průsečík s osou [mm]"_s);
    chart_->addAxis(heightAxis_, Qt::AlignBottom);
    chart_->addAxis(crossingAxis_, Qt::AlignLeft);
    for (QLineSeries* s : {curve_, focus_}) {
        s->attachAxis(heightAxis_);
        s->attachAxis(crossingAxis_);
    }

    note_->setObjectName(u"aberrationNote"_s);
    saveButton_->setObjectName(u"savePlotButton"_s);
    connect(saveButton_, &QPushButton::clicked, this, &AberrationPlot::saveRequested);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note_, 1);
    bottom->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    present(AberrationCurve(), std::nullopt);
}

void AberrationPlot::present(const AberrationCurve& curve, std::optional<double> focusMm) {
    const QLocale locale;
    chart_->setLocale(locale);

    const std::vector<QPointF>& points = curve.points();
    const qsizetype held = curve_->count();
    if (curve.generation() == shownGeneration_ && held <= qsizetype(points.size())) {
        for (std::size_t i = std::size_t(held); i < points.size(); ++i) curve_->append(points[i]);
    } else {
        curve_->replace(QList<QPointF>(points.begin(), points.end()));
        shownGeneration_ = curve.generation();
    }

    if (focusMm) {
        focus_->setName(u"paraxiální ohnisko %1 mm"_s.arg(locale.toString(*focusMm, 'f', 2)));
        focus_->replace({{kHeightMinMm, *focusMm}, {kHeightMaxMm, *focusMm}});
    } else {
        focus_->setName(u"bez paraxiálního ohniska (n2 ≤ n1)"_s);
        focus_->clear();
    }

    const auto [lo, hi] = crossingRange(points, focusMm);
    crossingAxis_->setRange(lo, hi);
    crossingAxis_->applyNiceNumbers();
    crossingAxis_->setLabelFormat(u"%.%1f"_s.arg(decimalsOf(
        (crossingAxis_->max() - crossingAxis_->min()) / (crossingAxis_->tickCount() - 1))));

    note_->setText(curve.empty() ? u"Spusťte „Projet shora“."_s
                                 : u"Vynecháno bez průsečíku: %1"_s.arg(curve.leftOut()));
}

QImage AberrationPlot::image() const { return view_->grab().toImage(); }

}  // namespace lumera
