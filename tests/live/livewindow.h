#pragma once
// The live experiment as a user meets it: the main window shown, "Nástroje" → "Živý pokus"
// chosen, and the live window's parts found by their objectNames; presses and drags on its
// view with real mouse events at world points, worked out from the view's size on their own
// (the world's 1200 x 600 units fitted into the view, centred, y up).

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPointF>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <ostream>

#include "app/live/liveexperiment.h"
#include "app/live/livemodel.h"
#include "app/live/liveview.h"
#include "support/testsupport.h"

namespace lumera::test {

using namespace Qt::StringLiterals;

class LiveWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        w->show();
        choose(part<QAction>(w.form.get(), u"liveExperimentAction"_s));
        live = w->findChild<LiveExperiment*>();
        ASSERT_NE(live, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(live));
        view = part<LiveView>(live, u"liveView"_s);
        model = part<LiveModel>(live, u"liveModel"_s);
        readout = part<QLabel>(live, u"liveReadout"_s);
    }

    // Pixels per world unit, and the view's pixel of a world point.
    double scale() const { return std::min(view->width() / 1200.0, view->height() / 600.0); }
    QPoint at(double x, double y) const {
        return QPointF(view->width() / 2.0 + x * scale(), view->height() / 2.0 - y * scale())
            .toPoint();
    }
    // The world x of a view pixel column.
    double worldX(int px) const { return (px - view->width() / 2.0) / scale(); }

    // A drag with the left button from `from` to `to` in `steps` moves, and after each of them
    // `check` (given the step's number, from 1).
    template <typename Check>
    void drag(QPoint from, QPoint to, int steps, Check check) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) {
            const QPoint step = from + (to - from) * i / steps;
            QTest::mouseMove(view, step);
            check(i, step);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }

    // The lines of the figures written over the view.
    QStringList readoutLines() const { return readout->text().split(u'\n'); }

    // A length in world units as the readout writes it, in millimetres.
    static QString mm(double units) { return QLocale().toString(units / 4.0, 'f', 2); }

    // The plot's series, in its chart (which the chart view holds, not as a QObject child).
    QLineSeries* series(const QString& name) const {
        auto* chartView = part<QChartView>(live, u"liveChart"_s);
        return chartView ? part<QLineSeries>(chartView->chart(), name) : nullptr;
    }
    QLineSeries* curve(int slot) const { return series(u"liveCurve%1"_s.arg(slot)); }
    QLineSeries* focusLine(int slot) const { return series(u"liveFocus%1"_s.arg(slot)); }

    Window w;
    LiveExperiment* live = nullptr;
    LiveView* view = nullptr;
    LiveModel* model = nullptr;
    QLabel* readout = nullptr;
};

// The colour of an image grabbed from a widget at a point in the widget's (logical) pixels.
inline QColor colourAt(const QImage& image, QPoint logical) {
    return image.pixelColor((QPointF(logical) * image.devicePixelRatio()).toPoint());
}

// The paraxial focus of a ball from its centre, n2 R / (2 (n2 - n1)).
inline double ballFocus(double n1, double n2, double r) {
    return n2 * r / (2 * (n2 - n1));
}

// Where a ray at height h crosses the axis behind a ball, from its centre, from its two
// refractions: h / sin(2 (alpha - beta)).
inline double crossingAt(double h, double r, double n1, double n2) {
    const double alpha = std::asin(h / r);
    const double beta = std::asin(h * n1 / (n2 * r));
    return h / std::sin(2 * (alpha - beta));
}

}  // namespace lumera::test
