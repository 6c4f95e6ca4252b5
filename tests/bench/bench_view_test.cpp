// The bench's view itself: the wheel zooms about the pointer within its limits, a drag on empty
// space pans, "0" and fitAll() bring every element, the source and the rays into view; the
// rays' light lies where the trace says; the pointer's place in millimetres; the description
// along the axis; the keyboard's focus frame.

#include <QSignalSpy>
#include <QTranslator>
#include <algorithm>
#include <numbers>

#include "app/translations.h"
#include "tests/bench/benchviewtest.h"

namespace lumera::test {
namespace {

struct ZoomCase {
    const char* name;
    double fx, fy;  // the pointer, as fractions of the view's width and height
    std::vector<int> notches;
};
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchWheel : public BenchViewTest, public ::testing::WithParamInterface<ZoomCase> {};

// At every turn the world point under the pointer stays under it, and the scale changes by
// 1.25 a notch until it reaches 0.05 or 40 pixels per world unit.
TEST_P(BenchWheel, ZoomsAboutThePointerWithinItsLimits) {
    const ZoomCase& c = GetParam();
    const QPoint p(int(c.fx * view->width()), int(c.fy * view->height()));
    const Vec2 under = view->toWorld(p);
    double expected = view->scale();
    for (const int n : c.notches) {
        SCOPED_TRACE(n);
        wheel(p, n);
        expected = std::clamp(expected * std::pow(1.25, n), 0.05, 40.0);
        EXPECT_NEAR(view->scale(), expected, 1e-12 * expected);
        const QPointF back = view->toView(under);
        EXPECT_NEAR(back.x(), p.x(), 1e-6);
        EXPECT_NEAR(back.y(), p.y(), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, BenchWheel,
                         ::testing::Values(ZoomCase{"CentreInOnce", 0.5, 0.5, {1}},
                                           ZoomCase{"CornerInAndOut", 0.05, 0.1, {1, 1, -1, 2, -3}},
                                           ZoomCase{"RightEdgeOutTwice", 0.97, 0.6, {-2}},
                                           ZoomCase{"DeepInToTheLimit", 0.3, 0.7, {40, 3, -1}},
                                           ZoomCase{"FarOutToTheLimit", 0.8, 0.2, {-40, -2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BenchViewTest, PlusMinusZoomAboutTheMiddleAndZeroFitsAgain) {
    const double fitted = view->scale();
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    const Vec2 centre = view->toWorld(middle);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_NEAR(view->scale(), fitted * 1.25, 1e-9);
    QTest::keyClick(view, Qt::Key_Minus);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_NEAR(view->scale(), fitted / 1.25, 1e-9);
    EXPECT_NEAR(view->toView(centre).x(), middle.x(), 1e-6);
    EXPECT_NEAR(view->toView(centre).y(), middle.y(), 1e-6);
    wheel(QPoint(30, 40), 5);
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_DOUBLE_EQ(view->scale(), fitted);
}

TEST_F(BenchViewTest, DraggingEmptySpacePansAndDeselects) {
    model.select(0);
    const QPoint from(view->width() - 30, 25), to(view->width() - 230, 145);
    const Vec2 grabbed = view->toWorld(from);
    QTest::mouseMove(view, from);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(model.selected(), -1);
    for (int i = 1; i <= 4; ++i) {
        const QPoint step = from + (to - from) * i / 4;
        QTest::mouseMove(view, step);
        EXPECT_NEAR(view->toView(grabbed).x(), step.x(), 1e-6);
        EXPECT_NEAR(view->toView(grabbed).y(), step.y(), 1e-6);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(model.undoStack().count(), 0);
    EXPECT_EQ(element(0).position().x, 0);
}

// Nothing selected, the arrows move the view a tenth of its size.
TEST_F(BenchViewTest, ArrowsWithoutASelectionPan) {
    const Vec2 middle = view->toWorld(QPointF(view->width() / 2.0, view->height() / 2.0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Up);
    const QPointF now = view->toView(middle);
    EXPECT_NEAR(now.x(), view->width() / 2.0 - view->width() / 10.0, 1e-6);
    EXPECT_NEAR(now.y(), view->height() / 2.0 + view->height() / 10.0, 1e-6);
    EXPECT_EQ(model.undoStack().count(), 0);
}

std::vector<std::unique_ptr<Element>> spreadBench() {
    return elements(ball({-900, 400}, 150), thickLens({700, -300}), plate({200, 600}),
                    prism({-200, -700}), screen({1600, 300}, {1500, -500}));
}

bool inside(const BenchView* view, QPointF p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() <= view->width() && p.y() <= view->height();
}

// Every handle of every element, the source and the rays' points, in view after zooming in on
// a corner and pressing 0.
TEST_F(BenchViewTest, FitAllBringsEveryElementTheSourceAndTheRaysIntoView) {
    Source source;
    source.kind = Source::Kind::Point;
    source.point.at = {-1700, 100};
    setBench(spreadBench(), source);
    wheel(QPoint(10, 10), 12);
    ASSERT_FALSE(inside(view, view->toView(source.point.at)));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_0);
    for (const auto& e : model.setup().bench.elements)
        for (const Handle& h : e->handles()) EXPECT_TRUE(inside(view, view->toView(h.at)));
    EXPECT_TRUE(inside(view, view->toView(source.point.at)));
    for (const LightPath& path : model.trace().colours.at(0).paths)
        for (const Vec2 p : path.points) EXPECT_TRUE(inside(view, view->toView(p)));
    // Not lost in the middle of the view either: the bench fills it one way or the other.
    const double wide = (1600 + 1700) * view->scale(), high = (1000 + 700 + 150) * view->scale();
    EXPECT_TRUE(wide > 0.5 * view->width() || high > 0.5 * view->height());
}

// A beam of five rays 40 world units apart through the ball of the default bench: a pixel on
// a traced segment is lit in the rays' colour, one between two rays is black, and a ray that
// leaves the ball goes on to the view's edge.
TEST_F(BenchViewTest, TheRaysLightLiesWhereTheTraceSays) {
    Source source;
    source.beam.rays = 5;
    setBench(elements(ball({0, 0}, 100)), source);
    const QImage image = view->grab().toImage();
    const std::vector<LightPath>& paths = model.trace().colours.at(0).paths;
    ASSERT_EQ(paths.size(), 5u);
    const LightPath& ray = paths[1];  // 40 units above the axis
    ASSERT_EQ(ray.points.size(), 3u);
    ASSERT_EQ(ray.end, PathEnd::Escaped);
    auto lit = [&](Vec2 w) {
        const QColor c = colourAt(image, view->toView(w));
        return c.red() > 60 && c.green() > 50;
    };
    auto black = [&](Vec2 w) {
        const QColor c = colourAt(image, view->toView(w));
        return c.red() < 8 && c.green() < 8 && c.blue() < 8;
    };
    const Vec2 a = ray.points[0], b = ray.points[1];
    for (const double t : {0.2, 0.5, 0.8})
        EXPECT_TRUE(lit({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)})) << t;
    EXPECT_TRUE(black({a.x + 0.5 * (b.x - a.x), 60}));
    EXPECT_TRUE(black({a.x + 0.5 * (b.x - a.x), -20}));
    // Beyond the ball, up to three pixels from where it leaves the view.
    const Vec2 last = ray.points.back(), d = *ray.onward;
    const Vec2 lo = view->toWorld(QPointF(0, view->height())),
               hi = view->toWorld(QPointF(view->width(), 0));
    double t = d.x > 0 ? (hi.x - last.x) / d.x : (lo.x - last.x) / d.x;
    t = std::min(t, d.y > 0 ? (hi.y - last.y) / d.y : (lo.y - last.y) / d.y);
    t -= 3 / view->scale();
    ASSERT_GT(t, 0);
    const Vec2 far{last.x + t * d.x, last.y + t * d.y};
    ASSERT_TRUE(inside(view, view->toView(far)));
    EXPECT_TRUE(lit(far));
}

TEST_F(BenchViewTest, TheScreenIsDrawnAsALightLine) {
    Source source;
    source.beam.rays = 3;
    setBench(elements(screen({300, 150}, {300, -150})), source);
    const QImage image = view->grab().toImage();
    const QColor c = colourAt(image, view->toView({300, 110}));
    EXPECT_GT(c.red(), 150);
    EXPECT_GT(c.blue(), 150);
    EXPECT_LT(colourAt(image, view->toView({330, 110})).red(), 8);
}

TEST_F(BenchViewTest, ThePointerIsGivenInMillimetresAndItsLeaving) {
    QSignalSpy at(view, &BenchView::pointerAt), left(view, &BenchView::pointerLeft);
    const QPoint p(123, 77);
    QTest::mouseMove(view, p);
    ASSERT_GE(at.count(), 1);
    const QPointF mm = at.last().at(0).toPointF();
    const Vec2 w = view->toWorld(p);
    EXPECT_DOUBLE_EQ(mm.x(), w.x / 4);
    EXPECT_DOUBLE_EQ(mm.y(), w.y / 4);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(left.count(), 1);
}

TEST_F(BenchViewTest, TheDescriptionNamesTheElementsInOrderAlongTheAxis) {
    EXPECT_EQ(view->accessibleName(), u"Optická lavice"_s);
    setBench(elements(ball({0, 0}, 100), screen({400, 200}, {400, -200})));
    EXPECT_EQ(view->accessibleDescription(),
              u"Na lavici: kulová čočka o poloměru 25.00 mm v x = 0.00 mm; stínítko v x = "
              u"100.00 mm; zdroj: rovnoběžný svazek 81 paprsků."_s);

    auto p = std::make_unique<Plate>();
    p->centre = {-200, 40};
    p->tilt = std::numbers::pi / 6;
    auto r = std::make_unique<ThickLens>();
    r->centre = {900, 0};
    r->r2 = 0;
    Source source;
    source.kind = Source::Kind::Point;
    source.point.at = {-500, 10};
    source.point.rays = 21;
    setBench(elements(screen({1200, 100}, {1200, -100}), std::move(r), prism({500, 0}),
                      std::move(p), ball({-1000, 0}, 60)),
             source);
    EXPECT_EQ(view->accessibleDescription(),
              u"Na lavici: kulová čočka o poloměru 15.00 mm v x = -250.00 mm; planparalelní "
              u"deska tloušťky 10.00 mm skloněná o 30.00° v bodě [-50.00; 10.00] mm; hranol s "
              u"lámavým úhlem 60.00° a stranou 40.00 mm v x = 125.00 mm; tlustá čočka (r1 = "
              u"50.00 mm, r2 = ∞, tloušťka 15.00 mm, poloviční výška 20.00 mm) v x = 225.00 mm; "
              u"stínítko v x = 300.00 mm; zdroj: bodový zdroj v bodě [-125.00; 2.50] mm, 21 "
              u"paprsků."_s);

    // It follows a change, and names the selected element.
    click(at({-1000, 30}));
    ASSERT_EQ(model.selected(), 4);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_TRUE(view->accessibleDescription().startsWith(
        u"Na lavici: kulová čočka o poloměru 15.00 mm v x = -249.00 mm; "_s));
    EXPECT_TRUE(view->accessibleDescription().endsWith(
        u" Vybraný prvek: kulová čočka o poloměru 15.00 mm v x = -249.00 mm."_s));
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Delete);  // nothing selected any more: nothing happens
    EXPECT_TRUE(view->accessibleDescription().startsWith(
        u"Na lavici: planparalelní deska tloušťky 10.00 mm"_s));
    model.reset(BenchSetup{});
    EXPECT_EQ(view->accessibleDescription(),
              u"Na lavici není žádný prvek; zdroj: rovnoběžný svazek 81 paprsků."_s);
}

// In English, with the program's translation installed; the numbers as in Czech.
TEST_F(BenchViewTest, TheDescriptionInEnglish) {
    const std::vector<QTranslator*> translators = installLanguage(*qApp, QLocale(QLocale::English));
    QCoreApplication::processEvents();  // the change of language reaches the widgets
    auto p = std::make_unique<Plate>();
    p->centre = {200, 0};
    p->tilt = -std::numbers::pi / 12;
    Source source;
    source.beam.rays = 1;
    setBench(elements(std::move(p), ball({0, -20}, 100)), source);
    const QString description = view->accessibleDescription();
    const QString name = view->accessibleName();
    for (QTranslator* t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(description,
              u"On the bench: a ball lens of radius 25.00 mm at [0.00; -5.00] mm; a "
              u"plane-parallel plate 10.00 mm thick, tilted by -15.00°, at x = 50.00 mm; source: "
              u"a parallel beam of 1 ray."_s);
    EXPECT_EQ(name, u"Optical bench"_s);
}

// At least two device pixels of the frame's colour along each side while the view has the
// keyboard's focus, none without it.
TEST_F(BenchViewTest, TheKeyboardFocusShowsAsAFrame) {
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto frameAt = [](const QImage& image, QPoint device) {
        const QColor c = image.pixelColor(device);
        return std::abs(c.red() - 250) < 20 && std::abs(c.green() - 200) < 20 &&
               std::abs(c.blue() - 70) < 25;
    };
    auto framed = [&](bool expected) {
        const QImage image = view->grab().toImage();
        const int w = image.width(), h = image.height();
        for (const int depth : {0, 1}) {
            const QPoint sides[] = {
                {depth, h / 3}, {w - 1 - depth, h / 3}, {w / 3, depth}, {w / 3, h - 1 - depth}};
            for (const QPoint p : sides)
                EXPECT_EQ(frameAt(image, p), expected) << p.x() << "," << p.y();
        }
    };
    click(QPoint(view->width() - 20, 20));
    ASSERT_TRUE(view->hasFocus());
    framed(true);
    other->setFocus();
    ASSERT_FALSE(view->hasFocus());
    framed(false);
}

}  // namespace
}  // namespace lumera::test
