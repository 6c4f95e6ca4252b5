// Arithmetic errors in the demonstrations' building blocks and in the sweep: an object that
// cannot be drawn is not added, and a failing tick stops the sweep so that it is reported once.

#include "window/demohelpers.h"
#include "demos/demos.h"
#include "platform/errors.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace lumera::test {
namespace {

struct Unplaceable {
    const char* name;
    std::function<void(const Stage&)> add;
};

void PrintTo(const Unplaceable& u, std::ostream* os) { *os << u.name; }

class BeyondTheCanvas : public ::testing::TestWithParam<Unplaceable> {};

TEST_P(BeyondTheCanvas, IsNotAddedNorListedNorReported) {
    StageFixture f;
    EXPECT_THROW(GetParam().add(f.stage), EOverflow);
    EXPECT_TRUE(f.scene.points.empty());
    EXPECT_TRUE(f.scene.circles.empty());
    EXPECT_TRUE(f.port.pointNames.isEmpty());
    EXPECT_TRUE(f.port.reports.empty());
    // The numbering is not disturbed.
    EXPECT_EQ(addPoint(f.stage, 0, 0, clRed).name, QStringLiteral("bod0"));
    addCircle(f.stage, 0, 0, 10);
    EXPECT_EQ(f.port.reports.back().message, QStringLiteral("Kružnice byla přidána jako číslo 0."));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, BeyondTheCanvas,
    ::testing::Values(
        Unplaceable{"PointFarRight", [](const Stage& s) { addPoint(s, 1e12, 0, clRed); }},
        Unplaceable{"PointFarDown", [](const Stage& s) { addPoint(s, 0, -1e12, clRed); }},
        Unplaceable{"CircleFarCentre", [](const Stage& s) { addCircle(s, 1e12, 0, 10); }},
        Unplaceable{"CircleHugeRadius", [](const Stage& s) { addCircle(s, 0, 0, 1e12); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeyondTheCanvas, PointRefusedOnTheWindowKeepsTheChooserInStep) {
    Window w;
    EXPECT_THROW(w->model->addPoint(3e9, 0, clRed), EOverflow);
    EXPECT_EQ(w->ComboBoxBody->count(), 0);
    click(w->Button3);
    EXPECT_EQ(chooserItems(w), QStringList{QStringLiteral("bod0")});
    EXPECT_EQ(chooserItems(w), pointNames(w->scene()));
}

// A sweep whose last circle lies beyond the canvas's integers: the tick fails where it draws it.
// No command appends such a circle (one that cannot be drawn is refused), so the scene is broken
// behind the model's back.
void breakNextTick(Window& w) {
    const_cast<Scene&>(w->scene()).circles.push_back(std::make_unique<Circle>(1e12, 0, 10));
}

TEST(SweepError, FailingTickStopsTheTimerAndResetsTheStepBeforeTheErrorLeaves) {
    Window w;
    w->show();
    click(w->Button7);
    for (int k = 0; k < 5; ++k) w->Timer1Timer();
    breakNextTick(w);
    EXPECT_THROW(w->Timer1Timer(), EOverflow);
    EXPECT_FALSE(w->sweep().running);
    EXPECT_EQ(w->sweep().step, 0);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(memoLines(w).size(), 5);             // no reading for the failed tick
    EXPECT_EQ(w->scene().points.size(), 6u);       // its point stays
    EXPECT_EQ(chooserItems(w), pointNames(w->scene()));
    EXPECT_NE(w->StatusBar1->panelText(0), QStringLiteral("info"));
}

TEST(SweepError, ReportedOnceThroughTheRunningTimerAndTheSweepCanStartAgain) {
    Window w;
    w->show();
    click(w->Button7);
    for (int k = 0; k < 5; ++k) w->Timer1Timer();
    breakNextTick(w);
    // Let the real timer deliver the failing tick through the window's error report.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Timer1->isActive(); }, 10000));
    QTest::qWait(300);  // ticks of a timer left running would arrive meanwhile
    ASSERT_EQ(w.rec.errors->messages.size(), 1);
    EXPECT_EQ(w.rec.errors->messages[0], EOverflow().message());
    EXPECT_FALSE(w->sweep().running);
    EXPECT_EQ(w->sweep().step, 0);
    EXPECT_EQ(memoLines(w).size(), 5);
    EXPECT_EQ(w->scene().points.size(), 6u);

    // A new press starts from the top with a circle of its own, which can be drawn.
    click(w->Button7);
    EXPECT_TRUE(memoLines(w).isEmpty());
    EXPECT_EQ(runSweep(w), 82);
    EXPECT_EQ(memoLines(w).size(), 82);
    EXPECT_EQ(memoLines(w).front(), QStringLiteral("73.8"));
    EXPECT_EQ(w.rec.errors->messages.size(), 1);
}

}  // namespace
}  // namespace lumera::test
