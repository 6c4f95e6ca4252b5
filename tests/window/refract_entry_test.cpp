// "lomit" (a line added and refracted through the first circle) and the line tab's hint.

#include "window/scenebuild.h"

#include <cmath>

namespace lumera::test {
namespace {

// Each test starts with one point already entered, so point 0 is there for a line to start from.
class WindowRefract : public PanelWindow {
protected:
    // A point left of the origin whose horizontal ray passes the origin slightly above the axis.
    void SetUp() override {
        PanelWindow::SetUp();
        enterPoint(*w.form, u"-400"_s, u"20"_s);
    }
    // Fills in the line tab with point 0 and the direction (dx, dy), then presses Button2. Unlike
    // ButtonLineAdd, which enterScene uses, this button also takes the new line through the first
    // circle.
    void refract(const QString& dx, const QString& dy) {
        prepareLine(*w.form, dx, dy, 0);
        click(w->Button2);
    }
    // Distance from the circle's centre (m, n). It equals the radius exactly when the point lies
    // on the circle, which is how the tests check where a refracted ray starts.
    static double distance(const Point& p, const Circle& c) { return std::hypot(p.x - c.m, p.y - c.n); }
};

TEST_F(WindowRefract, WithoutACircleTheLineIsAddedAndDrawnOnly) {
    // Compared after the press: with nothing to refract, no angles may be reported.
    const StatusState before = status(*w.form);
    refract(u"100"_s, u"0"_s);
    const Scene& s = w->scene();
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0]->point, s.points[0].get());
    EXPECT_EQ(status(*w.form), before);
    EXPECT_TRUE(w.rec.errors->messages.empty());
    // The expected picture holds just the point and its direction vector, so one extra pixel of a
    // refracted ray would fail the comparison.
    Canvas expected = freshCanvas();
    drawPoint(expected, *s.points[0]);
    drawVector(expected, *s.lines[0]->direction, *s.points[0]);
    EXPECT_EQ(differingPixels(w->canvas().image(), expected.image()), 0);
}

TEST_F(WindowRefract, OnlyTheFirstCircleRefracts) {
    enterCircle(*w.form, u"0"_s, u"0"_s, u"100"_s);
    enterCircle(*w.form, u"250"_s, u"0"_s, u"60"_s);  // in the outgoing ray's way
    refract(u"100"_s, u"0"_s);
    const Scene& s = w->scene();
    ASSERT_EQ(s.lines.size(), 3u);  // the new line, the inner ray, the outgoing ray
    EXPECT_EQ(s.lines[0]->point, s.points[0].get());
    // Both refracted rays must start on the first circle, where the light enters and leaves it.
    // The points are computed, so a small tolerance replaces exact equality.
    EXPECT_NEAR(distance(*s.lines[1]->point, *s.circles[0]), 100.0, 1e-9);
    EXPECT_NEAR(distance(*s.lines[2]->point, *s.circles[0]), 100.0, 1e-9);
    EXPECT_TRUE(w->StatusBar1->panelText(0).startsWith(u"alfa: "_s))
        << w->StatusBar1->panelText(0).toStdString();
    EXPECT_TRUE(w.rec.errors->messages.empty());
}

TEST_F(WindowRefract, ARayMissingTheFirstCircleIsNotTakenThroughTheNext) {
    // The ray runs along y = 20. This circle covers y from 210 to 290 and is missed, while the
    // next covers -100 to 100 and would be hit if it were tried.
    enterCircle(*w.form, u"0"_s, u"250"_s, u"40"_s);  // off the ray
    enterCircle(*w.form, u"0"_s, u"0"_s, u"100"_s);   // in its way
    const StatusState before = status(*w.form);
    refract(u"100"_s, u"0"_s);
    const Scene& s = w->scene();
    EXPECT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(status(*w.form), before);
    EXPECT_TRUE(w.rec.errors->messages.empty());
}

TEST_F(WindowRefract, EachPressAppendsAndLeavesEarlierLinesAsTheyWere) {
    enterCircle(*w.form, u"0"_s, u"0"_s, u"100"_s);
    refract(u"100"_s, u"0"_s);
    const Scene& s = w->scene();
    ASSERT_EQ(s.lines.size(), 3u);
    // Keeps each line's address as well as its values, so a line that was replaced by an equal
    // copy is noticed too.
    std::vector<std::tuple<const Line*, const Point*, double, double>> earlier;
    for (const auto& l : s.lines)
        earlier.emplace_back(l.get(), l->point, l->direction->dx, l->direction->dy);
    // From (-400, 20) this direction reaches x = 0 at y = -20, still inside the circle, so the
    // press adds three more lines, at indices 3 to 5.
    refract(u"100"_s, u"-10"_s);
    ASSERT_EQ(s.lines.size(), 6u);
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        const auto& [line, point, dx, dy] = earlier[i];
        EXPECT_EQ(s.lines[i].get(), line) << i;
        EXPECT_EQ(s.lines[i]->point, point) << i;
        EXPECT_EQ(s.lines[i]->direction->dx, dx) << i;
        EXPECT_EQ(s.lines[i]->direction->dy, dy) << i;
    }
    EXPECT_EQ(s.lines[3]->point, s.points[0].get());
    EXPECT_EQ(s.lines[3]->direction->dy, -10.0);
}

// A vertical direction through a circle cannot be refracted: the error box shows the error,
// and what was appended before it stays.
TEST_F(WindowRefract, VerticalDirectionThroughACircleGoesToTheErrorBox) {
    // The circle is centred straight above the point, so the vertical ray at x = -400 passes
    // through its centre.
    enterCircle(*w.form, u"-400"_s, u"200"_s, u"50"_s);
    refract(u"0"_s, u"5"_s);
    EXPECT_EQ(w.rec.errors->messages.size(), 1u);
    // The entered line stays, but no inner or outgoing ray follows it.
    EXPECT_EQ(w->scene().lines.size(), 1u);
    // The window goes on.
    enterPoint(*w.form, u"5"_s, u"5"_s);
    EXPECT_EQ(w->scene().points.size(), 2u);
}

using WindowLineTab = PanelWindow;

TEST_F(WindowLineTab, HintOnlyWhenNoPointExists) {
    showTab(*w.form, 0);
    EXPECT_EQ(status(*w.form), (StatusState{u"Ready"_s, QString(), clBtnFace}));
    showTab(*w.form, 1);
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    EXPECT_EQ(status(*w.form),
              (StatusState{u"Rada"_s, u"Nejprve vložte alespoň jeden bod"_s, clBtnFace}));
    EXPECT_TRUE(w.rec.tone->tones.empty());
    // Leaves the line tab so that opening it again is a real change of tab, this time with a point
    // in the scene.
    showTab(*w.form, 2);
    enterPoint(*w.form, u"1"_s, u"1"_s);
    const StatusState added = status(*w.form);
    showTab(*w.form, 1);
    EXPECT_EQ(status(*w.form), added);
}

TEST_F(WindowLineTab, NoHintWhenADemonstrationAddedPoints) {
    // These points don't come from the entry tab, yet they must suppress the hint just the same.
    click(w->Button5);
    const StatusState before = status(*w.form);
    showTab(*w.form, 1);
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    EXPECT_EQ(status(*w.form), before);
}

}  // namespace
}  // namespace lumera::test
