// Selecting and changing the bench's elements in its view: a click inside each kind selects
// it; each handle's cursor and tooltip say what its drag does, and the drag changes that value
// as the element's geometry says, as one undo step; the keyboard moves, removes and selects;
// the ruler measures the distance and angle between two points.

#include <QSignalSpy>
#include <QToolTip>
#include <numbers>

#include "tests/bench/benchviewtest.h"

namespace lumera::test {
namespace {

// A point of an element's body off its handles: a quarter of the way along a screen, a little
// above the position of the others.
Vec2 bodyPoint(const Element& e) {
    if (const std::optional<Segment> s = e.detector())
        return {s->a.x + 0.25 * (s->b.x - s->a.x), s->a.y + 0.25 * (s->b.y - s->a.y)};
    return {e.position().x, e.position().y + 10};
}

TEST_F(BenchViewTest, AClickInsideEachKindOfElementSelectsIt) {
    setBench(elements(ball({-250, 0}, 100), thickLens({50, 0}), plate({300, 0}), prism({550, 0}),
                      screen({850, 200}, {850, -200})));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Vec2 p = bodyPoint(element(i));
        if (!element(i).detector()) {
            ASSERT_TRUE(element(i).outline().contains(p));
        }
        click(at(p));
        EXPECT_EQ(model.selected(), i);
    }
    // Beside the screen, within a few pixels of it.
    click(at({0, 300}));
    EXPECT_EQ(model.selected(), -1);
    click(at({850, 100}) + QPoint(4, 0));
    EXPECT_EQ(model.selected(), 4);
    click(at({850, 100}) + QPoint(12, 0));
    EXPECT_EQ(model.selected(), -1);
    EXPECT_EQ(model.undoStack().count(), 0);  // selecting is no change of the experiment
}

struct HandleCase {
    const char* name;
    std::unique_ptr<Element> (*make)();
    HandleRole role;
    QPoint move;  // the drag, in pixels
    Qt::CursorShape cursor;
    const char* tip;
    const char* step;  // the undo step's text
    // What the element is after the handle at `h` moved by `d` (world units) from `before`.
    void (*check)(const Element& before, const Element& after, Vec2 h, Vec2 d);
};
void PrintTo(const HandleCase& c, std::ostream* os) {
    *os << c.name;
}

template <typename T>
const T& as(const Element& e) {
    return static_cast<const T&>(e);
}
void near(Vec2 got, Vec2 expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-9);
    EXPECT_NEAR(got.y, expected.y, 1e-9);
}
Vec2 moved(Vec2 p, Vec2 d) {
    return {p.x + d.x, p.y + d.y};
}
// The sag of a spherical surface of signed radius r at height h from its axis, and the radius
// of the sphere through the vertex with sag s at height h: r = (h^2 + s^2) / (2 s).
double sagOf(double r, double h) {
    return r - std::copysign(std::sqrt(r * r - h * h), r);
}
double radiusOf(double s, double h) {
    return (h * h + s * s) / (2 * s);
}

const HandleCase kHandles[] = {
    {"BallMove",
     [] {
         return ball({0, 0}, 100);
     },
     HandleRole::Move,
     {40, -25},
     Qt::SizeAllCursor,
     "Přesunout prvek",
     "Přesunutí prvku",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         near(as<BallLens>(a).centre, moved(as<BallLens>(b).centre, d));
         EXPECT_DOUBLE_EQ(as<BallLens>(a).radius, as<BallLens>(b).radius);
     }},
    {"BallRadius",
     [] {
         return ball({0, 0}, 100);
     },
     HandleRole::Radius,
     {30, 10},
     Qt::SizeHorCursor,
     "Změnit poloměr koule",
     "Změna poloměru",
     [](const Element&, const Element& a, Vec2 h, Vec2 d) {
         EXPECT_NEAR(as<BallLens>(a).radius, std::hypot(h.x + d.x, h.y + d.y), 1e-9);
         near(as<BallLens>(a).centre, {0, 0});
     }},
    {"ThickLensFirstRadius",
     [] {
         return thickLens({0, 0});
     },
     HandleRole::FirstRadius,
     {12, -6},
     Qt::SizeHorCursor,
     "Změnit poloměr první (levé) plochy",
     "Změna poloměru",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         const ThickLens &l = as<ThickLens>(a), &o = as<ThickLens>(b);
         EXPECT_NEAR(l.r1, radiusOf(sagOf(o.r1, o.aperture) + d.x, o.aperture), 1e-9);
         EXPECT_DOUBLE_EQ(l.r2, o.r2);
         EXPECT_DOUBLE_EQ(l.thickness, o.thickness);
         near(l.centre, o.centre);
     }},
    {"ThickLensSecondRadius",
     [] {
         return thickLens({0, 0});
     },
     HandleRole::SecondRadius,
     {-12, 0},
     Qt::SizeHorCursor,
     "Změnit poloměr druhé (pravé) plochy",
     "Změna poloměru",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         const ThickLens &l = as<ThickLens>(a), &o = as<ThickLens>(b);
         EXPECT_NEAR(l.r2, radiusOf(sagOf(o.r2, o.aperture) + d.x, o.aperture), 1e-9);
         EXPECT_DOUBLE_EQ(l.r1, o.r1);
     }},
    // The first vertex stays where it was.
    {"ThickLensThickness",
     [] {
         return thickLens({0, 0});
     },
     HandleRole::Thickness,
     {20, 7},
     Qt::SizeHorCursor,
     "Změnit tloušťku",
     "Změna tloušťky",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         const ThickLens &l = as<ThickLens>(a), &o = as<ThickLens>(b);
         EXPECT_NEAR(l.thickness, o.thickness + d.x, 1e-9);
         EXPECT_NEAR(l.centre.x - l.thickness / 2, o.centre.x - o.thickness / 2, 1e-9);
     }},
    {"ThickLensAperture",
     [] {
         return thickLens({0, 0});
     },
     HandleRole::Aperture,
     {3, 15},
     Qt::SizeVerCursor,
     "Změnit poloviční výšku",
     "Změna poloviční výšky",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         EXPECT_NEAR(as<ThickLens>(a).aperture, as<ThickLens>(b).aperture - d.y, 1e-9);
     }},
    {"PlateThickness",
     [] {
         return plate({0, 0});
     },
     HandleRole::Thickness,
     {10, 4},
     Qt::SizeHorCursor,
     "Změnit tloušťku",
     "Změna tloušťky",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         EXPECT_NEAR(as<Plate>(a).thickness, as<Plate>(b).thickness + 2 * d.x, 1e-9);
     }},
    {"PlateAperture",
     [] {
         return plate({0, 0});
     },
     HandleRole::Aperture,
     {-5, 20},
     Qt::SizeVerCursor,
     "Změnit poloviční výšku",
     "Změna poloviční výšky",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         EXPECT_NEAR(as<Plate>(a).halfHeight, as<Plate>(b).halfHeight - d.y, 1e-9);
     }},
    // Turned so that the handle on its top lies on the line from its centre to the pointer.
    {"PlateRotate",
     [] {
         return plate({0, 0});
     },
     HandleRole::Rotate,
     {30, 0},
     Qt::BitmapCursor,
     "Otočit prvek kolem jeho středu",
     "Otočení prvku",
     [](const Element& b, const Element& a, Vec2 h, Vec2 d) {
         EXPECT_NEAR(as<Plate>(a).tilt, std::atan2(-(h.x + d.x), h.y + d.y), 1e-9);
         EXPECT_DOUBLE_EQ(as<Plate>(a).thickness, as<Plate>(b).thickness);
     }},
    {"PrismRotate",
     [] {
         return prism({0, 0});
     },
     HandleRole::Rotate,
     {-25, 5},
     Qt::BitmapCursor,
     "Otočit prvek kolem jeho středu",
     "Otočení prvku",
     [](const Element& b, const Element& a, Vec2 h, Vec2 d) {
         EXPECT_NEAR(as<Prism>(a).rotation, std::atan2(-(h.x + d.x), h.y + d.y), 1e-9);
         EXPECT_DOUBLE_EQ(as<Prism>(a).side, as<Prism>(b).side);
     }},
    // A base corner of an isosceles triangle of apex A and side s lies
    // s sqrt(sin^2(A/2) + cos^2(A/2) / 9) from its centroid.
    {"PrismSize",
     [] {
         return prism({0, 0});
     },
     HandleRole::Aperture,
     {15, 10},
     Qt::SizeFDiagCursor,
     "Změnit velikost hranolu",
     "Změna velikosti hranolu",
     [](const Element& b, const Element& a, Vec2 h, Vec2 d) {
         const double half = as<Prism>(b).apex / 2;
         const double k =
             std::sqrt(std::sin(half) * std::sin(half) + std::cos(half) * std::cos(half) / 9);
         EXPECT_NEAR(as<Prism>(a).side, std::hypot(h.x + d.x, h.y + d.y) / k, 1e-9);
         EXPECT_DOUBLE_EQ(as<Prism>(a).apex, as<Prism>(b).apex);
     }},
    {"ScreenFirstEnd",
     [] {
         return screen({400, 200}, {400, -200});
     },
     HandleRole::FirstEnd,
     {-20, -10},
     Qt::SizeAllCursor,
     "Přesunout konec stínítka",
     "Přesunutí konce stínítka",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         near(as<Screen>(a).first, moved(as<Screen>(b).first, d));
         near(as<Screen>(a).second, as<Screen>(b).second);
     }},
    {"ScreenSecondEnd",
     [] {
         return screen({400, 200}, {400, -200});
     },
     HandleRole::SecondEnd,
     {25, 30},
     Qt::SizeAllCursor,
     "Přesunout konec stínítka",
     "Přesunutí konce stínítka",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         near(as<Screen>(a).second, moved(as<Screen>(b).second, d));
         near(as<Screen>(a).first, as<Screen>(b).first);
     }},
    {"ScreenMove",
     [] {
         return screen({400, 200}, {400, -200});
     },
     HandleRole::Move,
     {25, 5},
     Qt::SizeAllCursor,
     "Přesunout stínítko",
     "Přesunutí prvku",
     [](const Element& b, const Element& a, Vec2, Vec2 d) {
         near(as<Screen>(a).first, moved(as<Screen>(b).first, d));
         near(as<Screen>(a).second, moved(as<Screen>(b).second, d));
     }},
};

class BenchHandle : public BenchViewTest, public ::testing::WithParamInterface<HandleCase> {};

// Selected by a click on its body, the element shows its handles; over the handle the cursor
// and the tooltip say what a drag does; the drag changes that value at every step, and the
// whole drag is one undo step that undo takes back.
TEST_P(BenchHandle, ADragOfTheHandleChangesItsValueAsOneUndoStep) {
    const HandleCase& c = GetParam();
    setBench(elements(c.make()));
    const std::unique_ptr<Element> before = element(0).clone();
    click(at(bodyPoint(element(0))));
    ASSERT_EQ(model.selected(), 0);
    std::optional<Vec2> handle;
    for (const Handle& h : element(0).handles())
        if (h.role == c.role) handle = h.at;
    ASSERT_TRUE(handle);

    const QPoint from = at(*handle);
    QTest::mouseMove(view, from);
    EXPECT_EQ(view->cursor().shape(), c.cursor);
    QHelpEvent help(QEvent::ToolTip, from, view->mapToGlobal(from));
    QApplication::sendEvent(view, &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
    QToolTip::hideText();

    const int steps = model.undoStack().count();
    const QPoint to = from + c.move;
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 3; ++i) {
        const QPoint step = from + c.move * i / 3;
        QTest::mouseMove(view, step);
        SCOPED_TRACE(i);
        c.check(*before, element(0), *handle, worldStep(from, step));
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    c.check(*before, element(0), *handle, worldStep(from, to));
    ASSERT_EQ(model.undoStack().count(), steps + 1);
    EXPECT_EQ(model.undoStack().undoText(), QString::fromUtf8(c.step));
    model.undoStack().undo();
    {
        SCOPED_TRACE("undone");
        c.check(*before, element(0), *handle, {0, 0});
    }
}

INSTANTIATE_TEST_SUITE_P(EachHandle, BenchHandle, ::testing::ValuesIn(kHandles),
                         [](const auto& info) { return std::string(info.param.name); });

// The source is dragged anywhere, grabbed where it is drawn, as one undo step.
TEST_F(BenchViewTest, TheSourceIsDraggedAsOneUndoStep) {
    Source point;
    point.kind = Source::Kind::Point;
    point.point.at = {-300, 20};
    for (const Source& source : {Source{}, point}) {
        setBench(elements(ball({0, 0}, 100)), source);
        const Vec2 was = source.kind == Source::Kind::Beam ? source.beam.centre : source.point.at;
        // On the beam's start line a little above its centre; on the point.
        const QPoint from = at({was.x, was.y + (source.kind == Source::Kind::Beam ? 30 : 0)});
        QTest::mouseMove(view, from);
        EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
        QHelpEvent help(QEvent::ToolTip, from, view->mapToGlobal(from));
        QApplication::sendEvent(view, &help);
        EXPECT_EQ(QToolTip::text(), u"Přesunout zdroj"_s);
        QToolTip::hideText();
        const QPoint to = from + QPoint(60, -20);
        drag(from, to);
        const Source& now = model.setup().source;
        const Vec2 is = now.kind == Source::Kind::Beam ? now.beam.centre : now.point.at;
        const Vec2 d = worldStep(from, to);
        near(is, moved(was, d));
        EXPECT_EQ(model.undoStack().count(), 1);
        EXPECT_EQ(model.undoStack().undoText(), u"Přesunutí zdroje"_s);
        EXPECT_EQ(model.selected(), -1);
    }
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double dxMm, dyMm;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchArrow : public BenchViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BenchArrow, MovesTheSelectedElementAsOneUndoStep) {
    const KeyCase& c = GetParam();
    setBench(elements(ball({0, 0}, 100), screen({400, 200}, {400, -200})));
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i);
        click(at(bodyPoint(element(i))));
        ASSERT_EQ(model.selected(), i);
        const Vec2 was = element(i).position();
        const int steps = model.undoStack().index();
        QTest::keyClick(view, c.key, c.modifiers);
        near(element(i).position(), {was.x + 4 * c.dxMm, was.y + 4 * c.dyMm});
        EXPECT_EQ(model.undoStack().index(), steps + 1);
        QTest::keyClick(view, c.key, c.modifiers);
        near(element(i).position(), {was.x + 8 * c.dxMm, was.y + 8 * c.dyMm});
        model.undoStack().undo();
        model.undoStack().undo();
        near(element(i).position(), was);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BenchArrow,
    ::testing::Values(KeyCase{"Right", Qt::Key_Right, {}, 1, 0},
                      KeyCase{"Left", Qt::Key_Left, {}, -1, 0}, KeyCase{"Up", Qt::Key_Up, {}, 0, 1},
                      KeyCase{"Down", Qt::Key_Down, {}, 0, -1},
                      KeyCase{"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, 10, 0},
                      KeyCase{"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BenchViewTest, DeleteRemovesTheSelectedElement) {
    setBench(elements(ball({-300, 0}, 100), prism({300, 0})));
    click(at(bodyPoint(element(1))));
    ASSERT_EQ(model.selected(), 1);
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(model.setup().bench.elements.size(), 1u);
    EXPECT_EQ(element(0).kind(), ElementKind::Ball);
    EXPECT_EQ(model.selected(), -1);
    EXPECT_EQ(model.undoStack().undoText(), u"Odstranění prvku"_s);
    model.undoStack().undo();
    ASSERT_EQ(model.setup().bench.elements.size(), 2u);
    EXPECT_EQ(element(1).kind(), ElementKind::Prism);
}

// Space selects the next element along the axis, from the first after the last.
TEST_F(BenchViewTest, SpaceSelectsTheNextElementAlongTheAxis) {
    setBench(elements(screen({1200, 100}, {1200, -100}), ball({-1000, 0}, 80), prism({500, 0})));
    view->setFocus();
    for (const int expected : {1, 2, 0, 1}) {
        QTest::keyClick(view, Qt::Key_Space);
        EXPECT_EQ(model.selected(), expected);
    }
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(model.selected(), -1);
}

struct RulerCase {
    const char* name;
    Vec2 from;    // world
    QPoint move;  // pixels
};
void PrintTo(const RulerCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchRuler : public BenchViewTest, public ::testing::WithParamInterface<RulerCase> {};

// The length and the angle from the axis (counter-clockwise positive) of the line between the
// pixels, from the view's scale alone: hypot and atan2 of the pixels' difference, y up.
TEST_P(BenchRuler, ReadsTheDistanceAndTheAngleBetweenTwoPoints) {
    const RulerCase& c = GetParam();
    QSignalSpy spy(view, &BenchView::measured);
    view->setRulerMode(true);
    const QPoint from = at(c.from), to = from + c.move;
    QTest::mouseMove(view, from);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    drag(from, to);
    const double dx = c.move.x() / view->scale(), dy = -c.move.y() / view->scale();
    const double mm = std::hypot(dx, dy) / 4;
    const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi + 0.0;  // no -0
    ASSERT_GE(spy.count(), 1);
    EXPECT_NEAR(spy.last().at(0).toDouble(), mm, 1e-9);
    EXPECT_NEAR(spy.last().at(1).toDouble(), degrees, 1e-9);
    const QString reading = u"%1 mm, %2°"_s.arg(mm, 0, 'f', 2).arg(degrees, 0, 'f', 2);
    EXPECT_EQ(view->rulerReading(), reading);
    // Measuring changes nothing on the bench, even from the ball's centre.
    EXPECT_EQ(model.undoStack().count(), 0);
    EXPECT_EQ(model.selected(), -1);
    // The reading stays while the pointer moves on, until the next measurement.
    QTest::mouseMove(view, from + QPoint(5, 5));
    EXPECT_EQ(view->rulerReading(), reading);
    drag(from, from + QPoint(0, -40));
    EXPECT_EQ(view->rulerReading(), u"%1 mm, 90.00°"_s.arg(40 / view->scale() / 4, 0, 'f', 2));
}

INSTANTIATE_TEST_SUITE_P(Lines, BenchRuler,
                         ::testing::Values(RulerCase{"AlongTheAxis", {-200, 0}, {150, 0}},
                                           RulerCase{"UpAndBack", {100, -50}, {-90, -60}},
                                           RulerCase{"StraightDown", {0, 120}, {0, 80}},
                                           RulerCase{"BackAlongTheAxis", {300, 0}, {-100, 0}},
                                           RulerCase{"FromTheBallsCentre", {0, 0}, {70, 45}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BenchViewTest, LeavingTheRulerClearsItsReadingAndDragsMoveAgain) {
    view->setRulerMode(true);
    drag(at({0, 0}), at({0, 0}) + QPoint(50, 0));
    ASSERT_FALSE(view->rulerReading().isEmpty());
    view->setRulerMode(false);
    EXPECT_TRUE(view->rulerReading().isEmpty());
    drag(at({0, 10}), at({0, 10}) + QPoint(50, 0));
    EXPECT_EQ(model.undoStack().count(), 1);
    // Grabbed 10 units above its centre, the ball keeps that point under the pointer.
    EXPECT_NEAR(element(0).position().x, 50 / view->scale(), 1e-9);
    EXPECT_NEAR(element(0).position().y, 0, 1e-9);
}

}  // namespace
}  // namespace lumera::test
