// "Projet shora" on the real window: the button through real clicks, the timer's ticks called
// one by one while the sweep is enabled, so that every tick can be looked at.

#include "window/demohelpers.h"
#include "demos/demos.h"
#include "demos/sweep.h"

#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace lumera::test {
namespace {

// Steps the sweep tick by tick and checks what each tick leaves in the scene, status bar, memo and
// canvas. Button7 starts and pauses it; each tick adds a point, traces a horizontal ray from it
// through the scene's last circle and reports where the ray crosses the axis, and a quarter of
// that distance goes to the memo. The step links the ticks: it selects the height, survives a
// pause and returns to 0 after the 82nd tick. Expected readings come from expectedCrossing, with
// 1e25 for a ray that has no crossing.
const unsigned kRed = drawn(clRed);
const unsigned kSky = drawn(clSkyBlue);
// Larger than the greatest distance from the axis in the sweep, 164, so each of its rays meets
// this circle.
constexpr double kSweepRadius = 198.8;

// Step 0 is at 160, step 40 on the axis and step 81, the last, at -164. The run is not symmetric:
// 40 heights lie above the axis and 41 below.
double heightOf(int k) { return 160.0 - 4.0 * k; }

// The reading of a tick at height h through a circle of radius r centred on the axis, where the
// ray meets it; 1e25 where it runs along the axis.
double expectedCrossing(double h, double r, double n = kDefaultN2) {
    // The heights are multiples of 4 and exact in a double, so the comparison with 0 is reliable.
    return h == 0 ? 1e25 : ballLensCrossing(h, r, n);
}

// The memo line of a reading: four significant digits.
void expectMemoLine(const QString& line, double t) {
    // The marker arrives here unchanged, so exact equality picks it out; a quarter of it is
    // 2.5E24.
    if (t == 1e25) {
        EXPECT_EQ(line, QStringLiteral("2.5E24"));
        return;
    }
    EXPECT_TRUE(memoReads(line, t / 4));
}

// A failed ASSERT in here leaves only this helper; the calling test goes on.
void expectStatus(const Window& w, double t) {
    EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("info"));
    const QString message = w->StatusBar1->panelText(1);
    if (t == 1e25) {
        EXPECT_EQ(message, QString::fromUtf8(kCrossingPrefix) + QStringLiteral("1E25"));
        return;
    }
    double shown = 0;
    ASSERT_TRUE(parseCrossing(message, shown)) << message.toStdString();
    EXPECT_NEAR(shown, t, 1e-6) << message.toStdString();
}

TEST(sweepTick, FirstTickReportsPointCircleAnglesThenReadingLaterTicksAddNoCircle) {
    StageFixture f;
    // The state after a press of the button, built by hand because no window or timer takes part.
    SweepProgress timer{true, 0};
    sweepTick(f.stage, timer);
    const auto& r = f.port.reports;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].message, QStringLiteral("Bod byl přidán jako bod0."));
    EXPECT_EQ(r[1].title, QStringLiteral("Přidání kružnice"));
    EXPECT_EQ(r[1].message, QStringLiteral("Kružnice byla přidána jako číslo 0."));
    double a = 0, b = 0;
    EXPECT_TRUE(parseAngles(r[2].title, a, b));
    EXPECT_NEAR(a, incidenceDeg(160, kSweepRadius), 1e-3);
    EXPECT_TRUE(parseAngles(r[3].title, a, b));
    // The exit's beta equals the entry's alpha, hence the same expected value.
    EXPECT_NEAR(b, incidenceDeg(160, kSweepRadius), 1e-3);
    EXPECT_EQ(r[4].title, QStringLiteral("info"));
    // A crossing near 295.2, divided by four.
    EXPECT_EQ(f.port.readout, QStringList{QStringLiteral("73.8")});
    EXPECT_EQ(timer.step, 1);
    EXPECT_TRUE(timer.running);
    ASSERT_EQ(f.scene.circles.size(), 1u);
    EXPECT_EQ(f.scene.circles[0]->r, kSweepRadius);

    sweepTick(f.stage, timer);
    // r refers to the port's own list and so shows the new reports: a point, two pairs of angles
    // and a reading.
    EXPECT_EQ(r.size(), 5u + 4u);
    EXPECT_EQ(r[5].message, QStringLiteral("Bod byl přidán jako bod1."));
    EXPECT_EQ(f.scene.circles.size(), 1u);
    EXPECT_EQ(f.scene.points[1]->y, 156);
    EXPECT_EQ(timer.step, 2);
}

TEST(Sweep, FullSweepOnFreshProgram) {
    Window w;
    w->show();
    click(w->Button7);
    EXPECT_TRUE(w->sweep().running);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(memoLines(w).isEmpty());

    const int ticks = runSweep(w, [&](int k) {
        SCOPED_TRACE(k);
        expectStatus(w, expectedCrossing(heightOf(k), kSweepRadius));
        EXPECT_EQ(memoLines(w).size(), k + 1);
        // Only the current tick's ray is on the canvas.
        EXPECT_EQ(pixel(w->canvas(), column(-300), row(int(heightOf(k)))), kRed);
        // Step 0 has no earlier ray. From step 1 on, red at the previous height would mean that
        // the canvas was not repainted between ticks.
        if (k > 0) {
            EXPECT_NE(pixel(w->canvas(), column(-300), row(int(heightOf(k - 1)))), kRed);
        }
    });
    EXPECT_EQ(ticks, 82);
    EXPECT_FALSE(w->sweep().running);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->sweep().step, 0);

    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), 82u);
    for (int k = 0; k < 82; ++k) {
        EXPECT_EQ(s.points[k]->name, QStringLiteral("bod%1").arg(k));
        EXPECT_EQ(s.points[k]->x, -300);
        EXPECT_EQ(s.points[k]->y, heightOf(k));
    }
    EXPECT_EQ(chooserItems(w), pointNames(s));
    ASSERT_EQ(s.circles.size(), 1u);
    EXPECT_EQ(s.circles[0]->r, kSweepRadius);
    // 82 rays of three lines each.
    EXPECT_EQ(s.lines.size(), 246u);

    const QStringList memo = memoLines(w);
    ASSERT_EQ(memo.size(), 82);
    EXPECT_EQ(memo[0], QStringLiteral("73.8"));
    EXPECT_EQ(memo[39], QStringLiteral("99.76"));
    EXPECT_EQ(memo[40], QStringLiteral("2.5E24"));
    EXPECT_EQ(memo[41], memo[39]);  // y = -4 mirrors y = 4
    // y = -164, the one height without a mirror image above the axis.
    EXPECT_EQ(memo[81], QStringLiteral("72.19"));
    for (int k = 0; k < 82; ++k) {
        SCOPED_TRACE(k);
        expectMemoLine(memo[k], expectedCrossing(heightOf(k), kSweepRadius));
    }
    // The last reading stays in the status bar after the sweep has stopped.
    expectStatus(w, ballLensCrossing(-164, kSweepRadius, kDefaultN2));
}

TEST(Sweep, ReadingsFollowTheLocaleSeparator) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // The default locale is global to the process. The guard resets it on every way out, a failed
    // ASSERT included, so that later tests get the dot again.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    StageFixture f;
    SweepProgress timer{true, 0};
    // 41 ticks, up to and including y = 0, to reach the reading with an exponent.
    for (int k = 0; k <= 40; ++k) sweepTick(f.stage, timer);
    ASSERT_EQ(f.port.readout.size(), 41);
    EXPECT_EQ(f.port.readout[0], QStringLiteral("73,8"));
    EXPECT_EQ(f.port.readout[39], QStringLiteral("99,76"));
    EXPECT_EQ(f.port.readout[40], QStringLiteral("2,5E24"));
    EXPECT_EQ(f.port.reports.back().message, QString::fromUtf8(kCrossingPrefix) + QStringLiteral("1E25"));
}

TEST(Sweep, PauseClearsMemoAndResumeGoesOnAtItsHeightWithoutNewCircle) {
    Window w;
    w->show();
    click(w->Button7);
    for (int k = 0; k < 10; ++k) w->Timer1Timer();
    EXPECT_EQ(memoLines(w).size(), 10);
    click(w->Button7);
    EXPECT_FALSE(w->sweep().running);
    EXPECT_FALSE(w->Timer1->isActive());
    // A pause keeps the step, while the end of a sweep sets it back to 0.
    EXPECT_EQ(w->sweep().step, 10);
    EXPECT_TRUE(memoLines(w).isEmpty());

    click(w->Button7);
    EXPECT_TRUE(w->sweep().running);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->sweep().step, 10);
    EXPECT_TRUE(memoLines(w).isEmpty());
    w->Timer1Timer();
    // Step 10 is y = 120, so resuming neither repeats 124 nor skips a height.
    EXPECT_EQ(w->scene().points.back()->y, heightOf(10));
    EXPECT_EQ(w->scene().circles.size(), 1u);
    const QStringList first = memoLines(w);
    ASSERT_EQ(first.size(), 1);
    expectMemoLine(first[0], expectedCrossing(heightOf(10), kSweepRadius));

    // Of 82 steps, ten were made before the pause and one after it, which leaves 71. The memo ends
    // with 72 lines because the pause emptied it.
    EXPECT_EQ(runSweep(w), 71);
    EXPECT_EQ(memoLines(w).size(), 72);
    EXPECT_EQ(w->scene().points.size(), 82u);
    EXPECT_EQ(w->scene().circles.size(), 1u);
    EXPECT_EQ(w->sweep().step, 0);
}

TEST(Sweep, PressedTwiceBeforeAnyTickIsIdleAgain) {
    Window w;
    w->show();
    click(w->Button7);
    click(w->Button7);
    EXPECT_FALSE(w->sweep().running);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->sweep().step, 0);
    // A press adds nothing to the scene by itself; points come with the ticks.
    EXPECT_TRUE(w->scene().points.empty());
}

TEST(Sweep, SecondSweepAfterFinishedOneAddsAnotherCircleAndNamesGoOn) {
    Window w;
    w->show();
    click(w->Button7);
    ASSERT_EQ(runSweep(w), 82);
    const QStringList firstMemo = memoLines(w);
    click(w->Button7);
    EXPECT_TRUE(memoLines(w).isEmpty());
    EXPECT_TRUE(w->sweep().running);
    // The first tick of the second run is made by hand to look at the new circle, so runSweep has
    // 81 left.
    w->Timer1Timer();
    const Scene& s = w->scene();
    ASSERT_EQ(s.circles.size(), 2u);
    EXPECT_EQ(s.circles[1]->r, kSweepRadius);
    EXPECT_EQ(s.points.back()->name, QStringLiteral("bod82"));
    EXPECT_EQ(s.points.back()->y, 160);
    EXPECT_EQ(runSweep(w), 81);
    // The second circle has the same radius, so a whole run must repeat the first memo line for
    // line.
    EXPECT_EQ(memoLines(w), firstMemo);
    EXPECT_EQ(s.points.size(), 164u);
    EXPECT_EQ(s.points.back()->name, QStringLiteral("bod163"));
    EXPECT_EQ(chooserItems(w), pointNames(s));
    EXPECT_EQ(s.circles.size(), 2u);
    EXPECT_EQ(s.lines.size(), 2u * 246);
}

struct MidSweepDemo {
    const char* name;
    QPushButton* Form::*button;
    int trackBar;
    // For the two lenses this is circle B, centred at 150 + 50 = 200.
    double centre, radius;  // of the circle the demonstration leaves last
};

void PrintTo(const MidSweepDemo& d, std::ostream* os) { *os << d.name; }

class DemoMidSweep : public ::testing::TestWithParam<MidSweepDemo> {};

TEST_P(DemoMidSweep, RemainingTicksUseItsLastCircleAndMeasureFromItsCentre) {
    const MidSweepDemo d = GetParam();
    Window w;
    w->show();
    w->TrackBar1->setValue(d.trackBar);
    click(w->Button7);
    for (int k = 0; k < 10; ++k) w->Timer1Timer();
    click(w.form.get()->*d.button);
    const std::size_t circles = w->scene().circles.size();
    EXPECT_EQ(w->scene().circles.back()->m, d.centre);
    EXPECT_EQ(w->scene().circles.back()->r, d.radius);
    EXPECT_TRUE(w->sweep().running);
    EXPECT_EQ(w->sweep().step, 10);

    // The checks need k to be the sweep's step and not a count from zero: the first height seen
    // here is heightOf(10) = 120.
    const int ticks = runSweep(w, [&](int k) {
        SCOPED_TRACE(k);
        const double h = heightOf(k);
        // Radius 100 skips y = 100 and y = -100. Radius 50 is no multiple of 4, and 200 lies
        // beyond all the heights, so neither is ever grazed.
        if (std::fabs(h) == d.radius) return;  // grazing: neither side of the rule
        // A ray that misses the circle reads 1e25, just like one along the axis; with radius 50
        // that begins at a height of 52. The expected crossing includes no offset for the centre,
        // so the reading has to be measured from the centre itself.
        const double t = std::fabs(h) > d.radius ? 1e25 : expectedCrossing(h, d.radius);
        expectStatus(w, t);
        expectMemoLine(memoLines(w).back(), t);
        // The canvas shows that circle, not the sweep's own.
        const Canvas& c = w->canvas();
        EXPECT_TRUE(colorNear(c, column(int(d.centre)), row(int(d.radius)), kSky));
        // Left out for radius 200, whose own outline runs right beside the place of the sweep's
        // circle of 198.8.
        if (d.radius < 150) {
            EXPECT_FALSE(colorNear(c, column(0), row(199), kSky));
        }
    });
    // The ten ticks before the click are already done, so 72 of the 82 remain.
    EXPECT_EQ(ticks, 72);
    EXPECT_EQ(memoLines(w).size(), 82);  // the demonstration does not clear the memo
    EXPECT_EQ(w->scene().circles.size(), circles);
    EXPECT_EQ(w->sweep().step, 0);
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DemoMidSweep,
    ::testing::Values(MidSweepDemo{"ParallelBeam", &Form::Button5, 0, 0, 100},
                      MidSweepDemo{"PointSource", &Form::Button3, 0, 0, 200},
                      MidSweepDemo{"TwoLensesAt150", &Form::Button4, 150, 200, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
