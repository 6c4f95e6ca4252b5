// A denser medium outside the circles (n1 = 1.5, n2 = 1): rays far from the axis are totally
// reflected where they meet a boundary. They end there; the commands go on with their other rays.

#include "window/demohelpers.h"
#include "demos/demos.h"
#include "scene/drawing.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace lumera::test {
namespace {

const unsigned kRed = drawn(clRed);
constexpr double kN1 = 1.5, kN2 = 1.0;
constexpr double kRatio = kN2 / kN1;  // inner over outer

void denserOutside(Scene& s) {
    s.n1 = kN1;
    s.n2 = kN2;
}
void denserOutside(SceneModel& model) {
    model.setN1(kN1);
    model.setN2(kN2);
}

// The column where a horizontal ray at height h from the left meets the circle (m, n, r).
int entryColumn(double h, double m, double n, double r) {
    return column(int(std::nearbyint(m - std::sqrt(r * r - (h - n) * (h - n)))));
}

// A ray ended at a boundary: red from its start up to the entry, and past it no drawn line
// (other rays may cross its row; a half line drawn on would fill the whole rest of it).
void expectEndsAt(const Canvas& c, int y, int startColumn, int entry) {
    EXPECT_TRUE(rowAll(c, row(y), startColumn + 2, entry - 1, kRed)) << "y " << y;
    const int rest = 1017 - (entry + 1) + 1;
    EXPECT_LT(countColor(c, QRect(entry + 1, row(y), rest, 1), kRed), rest / 3) << "y " << y;
}

struct TraceCase {
    const char* name;
    double y;
    RayEnd end;
    std::size_t lines;
    double m, n, r;  // the circle where the ray ends at the boundary, if it does
    // A ray that missed an earlier circle was drawn whole by that miss, before it was reflected.
    bool drawnWhole = false;
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class TraceWithDenserOutside : public ::testing::TestWithParam<TraceCase> {};

// Circle A (0, 0) r = 100 and then B (200, 100) r = 25, a ray from (-300, y) to the right.
TEST_P(TraceWithDenserOutside, ReflectedRayStopsAtItsBoundaryAndSkipsTheRemainingCircles) {
    const TraceCase tc = GetParam();
    StageFixture f;
    denserOutside(f.scene);
    resetCanvas(f.canvas);
    Point& p = addPoint(f.stage, -300, tc.y, clRed);
    const Circle& a = addCircle(f.stage, 0, 0, 100);
    const Circle& b = addCircle(f.stage, 200, 100, 25);
    EXPECT_EQ(traceRay(f.stage, p, 100, 0, {&a, &b}), tc.end);
    EXPECT_EQ(f.scene.lines.size(), tc.lines);
    if (tc.end != RayEnd::AtBoundary) return;
    EXPECT_EQ(f.port.reports.back().title, QStringLiteral("Totální odraz"));
    const int entry = entryColumn(tc.y, tc.m, tc.n, tc.r);
    EXPECT_TRUE(rowAll(f.canvas, row(int(tc.y)), column(-300), entry - 1, kRed));
    if (tc.drawnWhole) {
        EXPECT_TRUE(rowAll(f.canvas, row(int(tc.y)), column(-300), 1017, kRed));
        return;
    }
    // Nothing else is drawn in this scene: not a single red pixel past the boundary.
    EXPECT_EQ(countColor(f.canvas, QRect(entry + 1, row(int(tc.y)), 1017 - entry, 1), kRed), 0);
    EXPECT_EQ(countColor(f.canvas, QRect(entry + 1, 0, 1017 - entry, 720), kRed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, TraceWithDenserOutside,
    ::testing::Values(TraceCase{"ReflectedAtFirst", 90, RayEnd::AtBoundary, 1, 0, 0, 100},
                      TraceCase{"MissesFirstReflectedAtSecond", 120, RayEnd::AtBoundary, 1, 200, 100, 25, true},
                      TraceCase{"MissesFirstThroughSecond", 110, RayEnd::Travels, 3, 0, 0, 0},
                      TraceCase{"ThroughFirstOnly", 0, RayEnd::Travels, 3, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// How many lines a ray of height h appends in the two-lens scene with circle B at p + 50, by the
// geometry of a ball lens: 1 where it is reflected at A, 3 where it leaves A and misses B or is
// reflected at B, 5 where it goes through both.
std::size_t twoLensLines(double h, int p) {
    if (h == 0) return 5;
    const double s = std::fabs(h) / 200;
    if (s / kRatio > 1) return 1;
    const double turn = 2 * (std::asin(s) - std::asin(s / kRatio));
    const double crossing = -200 + std::fabs(h) / std::sin(turn);
    const double distanceToB = std::fabs(p + 50 - crossing) * std::fabs(std::sin(turn));
    return distanceToB < 50 * kRatio ? 5 : 3;
}

struct DemoCase {
    const char* name;
    QPushButton* Form::*button;
    int trackBar;
    std::size_t rays, lines, reflected;
};

void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.name; }

class DemoWithDenserOutside : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoWithDenserOutside, TracesAllItsRaysWithoutErrorAndEndsReflectedOnesAtTheBoundary) {
    const DemoCase d = GetParam();
    Window w;
    w->show();
    denserOutside(*w->model);
    w->TrackBar1->setValue(d.trackBar);
    click(w.form.get()->*d.button);
    EXPECT_TRUE(w.rec.errors->messages.isEmpty()) << w.rec.errors->messages.join(u'|').toStdString();
    const Scene& s = w->scene();
    const auto starts = rayStarts(s);
    ASSERT_EQ(starts.size(), d.rays);
    ASSERT_EQ(s.lines.size(), d.lines);
    EXPECT_NE(w->StatusBar1->panelText(0), QStringLiteral("Chyba!"));
    EXPECT_EQ(barColor(w->StatusBar1), clBtnFace);

    const Canvas& c = w->canvas();
    std::size_t reflected = 0;
    for (std::size_t j = 0; j < starts.size(); ++j) {
        const Line& ray = *s.lines[starts[j]];
        const double h = ray.point->y;
        SCOPED_TRACE(h);
        const std::size_t next = j + 1 < starts.size() ? starts[j + 1] : s.lines.size();
        const Circle& first = *s.circles.front();  // the first circle each ray meets
        const bool meets = ray.direction->dy == 0 ? std::fabs(h) < first.r : true;
        const bool total = meets && ray.direction->dy == 0 && std::fabs(h) / first.r > kRatio;
        if (s.circles.size() == 2) {
            EXPECT_EQ(next - starts[j], twoLensLines(h, d.trackBar));
        } else if (ray.direction->dy == 0) {
            EXPECT_EQ(next - starts[j], meets && !total ? 3u : 1u);
        } else {
            EXPECT_EQ(next - starts[j], 3u);
        }
        if (total) {
            ++reflected;
            expectEndsAt(c, int(h), column(int(ray.point->x)), entryColumn(h, first.m, first.n, first.r));
        } else if (!meets) {
            EXPECT_TRUE(rowAll(c, row(int(h)), column(int(ray.point->x)), 1017, kRed));
        }
    }
    EXPECT_EQ(reflected, d.reflected);
    if (d.reflected > 0) {
        EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Totální odraz"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DemoWithDenserOutside,
    ::testing::Values(DemoCase{"PointSource", &Form::Button3, 0, 15, 45, 0},
                      DemoCase{"ParallelBeam", &Form::Button5, 0, 81, 81 + 2 * 45, 22},
                      DemoCase{"TwoLensesAt0", &Form::Button4, 0, 60, 176, 7},
                      DemoCase{"TwoLensesAt150", &Form::Button4, 150, 60, 176, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepWithDenserOutside, RunsToItsEndListingReflectedHeightsWithoutACrossing) {
    Window w;
    w->show();
    denserOutside(*w->model);
    click(w->Button7);
    int reflected = 0;
    const int ticks = runSweep(w, [&](int k) {
        const double h = 160.0 - 4 * k;
        SCOPED_TRACE(h);
        const QString status = w->StatusBar1->panelText(1);
        const QString memo = memoLines(w).back();
        if (h == 0) {  // along the axis: the ray leaves the lens parallel to it
            EXPECT_TRUE(status.endsWith(QStringLiteral("x=1E25"))) << status.toStdString();
            EXPECT_EQ(memo, QStringLiteral("2.5E24"));
            return;
        }
        if (std::fabs(h) / 198.8 > kRatio) {  // it never leaves the lens: no crossing
            ++reflected;
            EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Totální odraz"));
            EXPECT_TRUE(status.startsWith(QStringLiteral("alfa: ")) &&
                        status.endsWith(QStringLiteral("° > mezní úhel: 41.81°")))
                << status.toStdString();
            EXPECT_EQ(memo, QStringLiteral("odraz"));
            return;
        }
        double t = 0;
        ASSERT_TRUE(parseCrossing(status, t)) << status.toStdString();
        // The leaving ray turns away from the axis: its line meets the axis in front of the circle.
        EXPECT_NEAR(t, ballLensCrossing(h, 198.8, kRatio), 1e-6);
        EXPECT_LT(t, 0);
        EXPECT_TRUE(memoReads(memo, t / 4));
    });
    EXPECT_EQ(ticks, 82);
    EXPECT_EQ(reflected, 15);
    EXPECT_EQ(memoLines(w).size(), 82);
    EXPECT_EQ(memoLines(w).back(), QStringLiteral("odraz")) << "the last height, -164, is reflected";
    EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Totální odraz"));
    EXPECT_EQ(w->scene().lines.size(), 82u + 2 * (82 - 15));
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());
    EXPECT_FALSE(w->sweep().running);
    EXPECT_EQ(w->sweep().step, 0);
}

}  // namespace
}  // namespace lumera::test
