#pragma once
// The bench's view as a user meets it: a BenchModel and its BenchView in a plain window (the
// window that will hold the view is not part of these tests), with a button to take the
// keyboard's focus away; presses, drags, the wheel and keys sent to the view as real events at
// pixels worked out from world points by the view's own toView.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "app/bench/benchview.h"
#include "experiment/benchmodel.h"

// gtest prints QStrings readably (as support/testsupport.h has it, which these tests do not
// include: its scene's lumera::Circle is not the bench's).
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace lumera::test {

using namespace Qt::StringLiterals;
using optics::Vec2;

class BenchViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(820, 540);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new BenchView(model, &window);
        other = new QPushButton(u"Jinam"_s, &window);
        layout->addWidget(view, 1);
        layout->addWidget(other);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(view->objectName(), u"benchView"_s);
    }

    // Puts these elements and this source on the bench (a new experiment) and fits the view.
    void setBench(std::vector<std::unique_ptr<Element>> elements, Source source = {}) {
        BenchSetup setup;
        for (auto& e : elements) setup.bench.elements.push_back(std::move(e));
        setup.source = source;
        model.reset(std::move(setup));
        view->fitAll();
    }

    const Element& element(int i) const { return *model.setup().bench.elements.at(std::size_t(i)); }

    // The view's pixel nearest a world point.
    QPoint at(Vec2 world) const { return view->toView(world).toPoint(); }
    // The world distance between two view pixels, from the scale alone (y up).
    Vec2 worldStep(QPoint from, QPoint to) const {
        return {(to.x() - from.x()) / view->scale(), -(to.y() - from.y()) / view->scale()};
    }

    void click(QPoint p) { QTest::mouseClick(view, Qt::LeftButton, {}, p); }
    // A drag with the left button from `from` to `to` in `steps` moves.
    void drag(QPoint from, QPoint to, int steps = 4) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(view, from + (to - from) * i / steps);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    // A turn of the wheel by `notches` (positive away from the user: zoom in) at p.
    void wheel(QPoint p, int notches) {
        QWheelEvent event(QPointF(p), QPointF(view->mapToGlobal(p)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view, &event);
    }

    BenchModel model;
    QWidget window;
    BenchView* view = nullptr;
    QPushButton* other = nullptr;
};

// The colour of an image grabbed from a widget at a point in the widget's (logical) pixels.
inline QColor colourAt(const QImage& image, QPointF logical) {
    return image.pixelColor((logical * image.devicePixelRatio()).toPoint());
}

// Elements made to measure.
inline std::unique_ptr<Element> ball(Vec2 centre, double radius) {
    auto b = std::make_unique<BallLens>();
    b->centre = centre;
    b->radius = radius;
    return b;
}
inline std::unique_ptr<Element> thickLens(Vec2 centre) {
    auto l = std::make_unique<ThickLens>();
    l->centre = centre;
    return l;
}
inline std::unique_ptr<Element> plate(Vec2 centre) {
    auto p = std::make_unique<Plate>();
    p->centre = centre;
    return p;
}
inline std::unique_ptr<Element> prism(Vec2 centre) {
    auto p = std::make_unique<Prism>();
    p->centre = centre;
    return p;
}
inline std::unique_ptr<Element> screen(Vec2 first, Vec2 second) {
    auto s = std::make_unique<Screen>();
    s->first = first;
    s->second = second;
    return s;
}
template <typename... E>
std::vector<std::unique_ptr<Element>> elements(E&&... e) {
    std::vector<std::unique_ptr<Element>> out;
    (out.push_back(std::forward<E>(e)), ...);
    return out;
}

}  // namespace lumera::test
