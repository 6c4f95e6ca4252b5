// The live experiment by hand: the lens dragged along the axis, its rim dragged to change the
// radius, the point source dragged anywhere, each checked at every step of the drag (the rays,
// the figures over the view, the plot, the view's pixels), and the same moves by the keyboard.

#include <QImage>

#include "tests/live/livewindow.h"

namespace lumera::test {
namespace {

// Whether a pixel within `radius` (logical pixels) of p is the lens's rim colour (light blue).
bool rimNear(const QImage& image, QPoint p, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QColor c = colourAt(image, p + QPoint(dx, dy));
            if (c.blue() > 150 && c.blue() > c.red() + 60) return true;
        }
    return false;
}

bool blackAround(const QImage& image, QPoint p, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QColor c = colourAt(image, p + QPoint(dx, dy));
            if (c.red() > 12 || c.green() > 12 || c.blue() > 12) return false;
        }
    return true;
}

const QString kRealFocus = u"Paraxiální ohnisko F′: %1 mm od středu čočky (skutečné)"_s;

TEST_F(LiveWindow, DraggingTheLensMovesItAlongTheAxisWithItsRaysAtEveryStep) {
    const QPoint from = at(0, 30);
    const QPoint to = at(240, 70);  // the pointer leaves the axis; the lens does not
    drag(from, to, 6, [&](int stepNo, QPoint p) {
        SCOPED_TRACE(stepNo);
        const double x = worldX(p.x()) - worldX(from.x());
        EXPECT_NEAR(model->setup().lensX, x, 1e-9);
        // The ray along the axis (the middle of 81) enters at the lens's new left end.
        const optics::TracedRay& axial = model->trace().colours.at(0).rays.at(40);
        ASSERT_EQ(axial.fate, optics::RayFate::Passed);
        EXPECT_NEAR(axial.points[1].x, x - 100, 1e-9);
        EXPECT_NEAR(axial.points[1].y, 0, 1e-9);
        EXPECT_EQ(readoutLines().at(0), kRealFocus.arg(mm(ballFocus(1.0, 1.5, 100))));
        EXPECT_TRUE(view->accessibleDescription().contains(u"v x = %1 mm"_s.arg(mm(x))))
            << view->accessibleDescription().toStdString();
    });
    EXPECT_NEAR(model->setup().lensX, 240, 1.5 / scale());
    const QImage image = view->grab().toImage();
    EXPECT_TRUE(rimNear(image, at(model->setup().lensX, 100)));
    EXPECT_TRUE(blackAround(image, at(0, 100)));
}

TEST_F(LiveWindow, DraggingTheRimChangesTheRadiusAndTheFocusMarksAndPlotFollow) {
    const QPoint from = at(0, 100);
    drag(from, at(0, 180), 5, [&](int stepNo, QPoint p) {
        SCOPED_TRACE(stepNo);
        const double r = std::hypot(worldX(p.x()), (view->height() / 2.0 - p.y()) / scale());
        ASSERT_NEAR(model->setup().radius, r, 1e-9);
        const double f = ballFocus(1.0, 1.5, r);
        const double marginal = crossingAt(80, r, 1.0, 1.5);
        const QStringList lines = readoutLines();
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], kRealFocus.arg(mm(f)));
        EXPECT_EQ(lines[1], u"Okrajový paprsek ve výšce 20.00 mm protíná osu v M: %1 mm od středu"_s.arg(mm(marginal)));
        EXPECT_EQ(lines[2], u"Podélná sférická vada M − F′: %1 mm"_s.arg(mm(marginal - f)));
        // The plot: a point per ray but the one along the axis (which never crosses it), the
        // top one at 20 mm, those next to the axis (0.5 mm) all but at the focus line.
        ASSERT_EQ(curve(0)->count(), 80);
        EXPECT_DOUBLE_EQ(curve(0)->at(0).x(), 20.0);
        EXPECT_NEAR(curve(0)->at(0).y(), marginal / 4, 1e-6);
        EXPECT_DOUBLE_EQ(curve(0)->at(39).x(), 0.5);
        EXPECT_NEAR(curve(0)->at(39).y(), f / 4, 0.01);
        ASSERT_EQ(focusLine(0)->count(), 2);
        EXPECT_NEAR(focusLine(0)->at(0).y(), f / 4, 1e-9);
        EXPECT_TRUE(rimNear(view->grab().toImage(), at(0, r), 2));
    });
    EXPECT_NEAR(model->setup().radius, 180, 1.5 / scale());
}

TEST_F(LiveWindow, ThePointSourceFollowsTheDragAndItsImageFollowsGauss) {
    auto* source = part<QComboBox>(live, u"liveSourceBox"_s);
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Down);
    ASSERT_EQ(model->setup().source, SourceKind::Point);
    const QPoint from = at(-450, 0);
    drag(from, at(-330, 90), 4, [&](int stepNo, QPoint p) {
        SCOPED_TRACE(stepNo);
        const optics::Vec2 s{worldX(p.x()), (view->height() / 2.0 - p.y()) / scale()};
        ASSERT_NEAR(model->setup().pointSource.x, s.x, 1e-9);
        ASSERT_NEAR(model->setup().pointSource.y, s.y, 1e-9);
        for (const optics::TracedRay& ray : model->trace().colours.at(0).rays) {
            EXPECT_EQ(ray.points[0].x, model->setup().pointSource.x);
            EXPECT_EQ(ray.points[0].y, model->setup().pointSource.y);
        }
        // The image on the line from the source through the centre, by 1/s + 1/s' = 1/f.
        const double d = std::hypot(s.x, s.y), f = ballFocus(1.0, 1.5, 100);
        const double image = f * d / (d - f);
        EXPECT_EQ(readoutLines().at(0),
                  u"Paraxiální obraz zdroje A′: %1 mm od středu čočky (skutečný)"_s.arg(mm(image)));
        ASSERT_EQ(focusLine(0)->count(), 2);
        EXPECT_NEAR(focusLine(0)->at(0).y(), image / 4, 1e-9);
        EXPECT_GT(curve(0)->count(), 60);
        // Every ray crosses between the lens and the paraxial image (the one through the
        // centre, along the axis, crosses nowhere of its own and is left out).
        for (const QPointF& point : curve(0)->points()) {
            EXPECT_GT(point.y(), 25.0) << point.x();
            EXPECT_LT(point.y(), image / 4 + 1e-3) << point.x();
        }
        // The source's dot is drawn where it now is.
        const QColor dot = colourAt(view->grab().toImage(), p);
        EXPECT_GT(dot.red(), 200);
        EXPECT_GT(dot.green(), 200);
    });
}

// What the mouse does, the keyboard does: the arrows move the selected item a millimetre a
// press (Shift: ten), Space and the list "Šipkami posouvat" choose the item.
TEST_F(LiveWindow, TheKeyboardMovesTheLensTheRimAndTheSource) {
    auto* selected = part<QComboBox>(live, u"liveSelectedBox"_s);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(model->setup().lensX, 4.0);
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(model->setup().lensX, -36.0);
    EXPECT_TRUE(view->accessibleDescription().contains(u"v x = -9.00 mm"_s));

    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(model->selected(), LiveItem::Rim);
    EXPECT_EQ(selected->currentText(), u"okraj čočky"_s);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(model->setup().radius, 104.0);
    EXPECT_EQ(readoutLines().at(0), kRealFocus.arg(mm(ballFocus(1.0, 1.5, 104))));

    // Without a point source Space goes round to the lens; with one, on to the source.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(model->selected(), LiveItem::Lens);
    auto* source = part<QComboBox>(live, u"liveSourceBox"_s);
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Down);
    selected->setFocus();
    QTest::keyClick(selected, Qt::Key_End);
    EXPECT_EQ(model->selected(), LiveItem::Source);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(model->setup().pointSource.x, -410.0);
    EXPECT_DOUBLE_EQ(model->setup().pointSource.y, 4.0);
    // Back to the beam, the source's item is no longer there to move.
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Up);
    EXPECT_EQ(model->selected(), LiveItem::Lens);
}

// A press on empty black moves nothing; a press on the lens selects it.
TEST_F(LiveWindow, APressBesideTheItemsMovesNothing) {
    drag(at(-400, 250), at(-200, 250), 3, [&](int, QPoint) {
        EXPECT_EQ(model->setup().lensX, 0.0);
        EXPECT_EQ(model->setup().radius, 100.0);
    });
    QTest::keyClick(view, Qt::Key_Space);
    QTest::mouseClick(view, Qt::LeftButton, {}, at(10, -40));
    EXPECT_EQ(model->selected(), LiveItem::Lens);
}

}  // namespace
}  // namespace lumera::test
