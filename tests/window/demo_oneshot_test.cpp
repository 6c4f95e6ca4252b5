// The three ready-made scenes, on the real window (clicked through real mouse events) and on a
// stage with a recording port where the order of the reports matters.

#include "window/demohelpers.h"
#include "demos/demos.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>

namespace lumera::test {
namespace {

// Checks the one-click demonstrations by the points, circles, lines, chooser entries, reports and
// pixels they leave behind. Tests on a StageFixture read the recording port, which keeps the whole
// sequence of reports, while tests on a Window click the buttons and see the latest report in the
// status bar. A demonstration appends to the scene and keeps what is already there, so expected
// names and indices go on where the previous one stopped. rayStarts splits the flat line list back
// into rays: one line for a miss, three through one circle, five through two.
const unsigned kRed = drawn(clRed);
const unsigned kSky = drawn(clSkyBlue);

// Distance from the origin of the point source's ray i, (-450, 0) + t (100, 4i).
double sourceRayDistance(int i) { return 450 * std::fabs(std::sin(std::atan(4.0 * i / 100))); }

// The farthest rays, i = -7 and i = 7, pass about 121.3 from the origin (450 sin(atan 0.28)), well
// inside the radius of 200. No ray misses, so each of the 15 has an entry and an exit report.
TEST(PointSource, ReportsPointThenCircleThenBothAnglesOfEveryRay) {
    StageFixture f;
    pointSource(f.stage);
    const auto& r = f.port.reports;
    // Asserted, because the loop below indexes up to r[31].
    ASSERT_EQ(r.size(), 2u + 15 * 2);
    EXPECT_EQ(r[0].title, QStringLiteral("Přidání bodu"));
    EXPECT_EQ(r[0].message, QStringLiteral("Bod byl přidán jako bod0."));
    EXPECT_EQ(r[1].title, QStringLiteral("Přidání kružnice"));
    EXPECT_EQ(r[1].message, QStringLiteral("Kružnice byla přidána jako číslo 0."));
    EXPECT_EQ(f.port.pointNames, QStringList{QStringLiteral("bod0")});
    // Entry: alpha the incidence, beta the refraction; the exit mirrors them.
    for (int i = -7; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const double in = incidenceDeg(sourceRayDistance(i), 200);
        const double out = refractionDeg(sourceRayDistance(i), 200, kDefaultN2);
        // Ray i has its entry at 2 + 2(i + 7) and its exit right after it: i = -7 gives 2 and 3, i
        // = 7 gives 30 and 31. The cast comes after the addition because i alone can be negative.
        const std::size_t at = 2 + 2 * std::size_t(i + 7);
        double a = 0, b = 0;
        ASSERT_TRUE(parseAngles(r[at].title, a, b)) << r[at].title.toStdString();
        EXPECT_NEAR(a, in, 1e-3);
        EXPECT_NEAR(b, out, 1e-3);
        ASSERT_TRUE(parseAngles(r[at + 1].title, a, b)) << r[at + 1].title.toStdString();
        EXPECT_NEAR(a, out, 1e-3);
        EXPECT_NEAR(b, in, 1e-3);
        EXPECT_EQ(r[at + 1].message, QStringLiteral("°"));
    }
    ASSERT_EQ(f.scene.lines.size(), 45u);
}

TEST(PointSource, FreshWindowListsBod0AndShowsExitAnglesOfLastRay) {
    Window w;
    w->show();
    click(w->Button3);
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), 1u);
    EXPECT_EQ(s.points[0]->x, -450);
    EXPECT_EQ(s.points[0]->y, 0);
    EXPECT_EQ(s.points[0]->color, clRed);
    EXPECT_EQ(chooserItems(w), QStringList{QStringLiteral("bod0")});
    ASSERT_EQ(s.circles.size(), 1u);
    EXPECT_EQ(s.circles[0]->r, 200);
    EXPECT_EQ(s.lines.size(), 45u);
    const auto starts = rayStarts(s);
    ASSERT_EQ(starts.size(), 15u);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        EXPECT_EQ(starts[k], 3 * k);
        // The cast to int keeps 0 - 7 from wrapping round in unsigned arithmetic; dy runs from -28
        // to 28.
        EXPECT_EQ(s.lines[starts[k]]->direction->dy, 4.0 * (int(k) - 7));
    }

    double a = 0, b = 0;
    ASSERT_TRUE(parseAngles(w->StatusBar1->panelText(0), a, b))
        << w->StatusBar1->panelText(0).toStdString();
    // The bar holds the last report, which is the exit of ray i = 7, so alpha is the refraction
    // angle and beta the incidence.
    EXPECT_NEAR(a, refractionDeg(sourceRayDistance(7), 200, kDefaultN2), 1e-3);
    EXPECT_NEAR(b, incidenceDeg(sourceRayDistance(7), 200), 1e-3);
    EXPECT_EQ(w->StatusBar1->panelText(1), QStringLiteral("°"));
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());

    const Canvas& c = w->canvas();
    EXPECT_EQ(pixel(c, column(-450), row(0)), kRed);
    EXPECT_TRUE(colorNear(c, column(0), row(200), kSky));
    EXPECT_TRUE(colorNear(c, column(0), row(-200), kSky));
    // The outgoing half lines reach the right part of the canvas.
    EXPECT_GT(countColor(c, QRect(column(300), 0, 200, 720), kRed), 0);
}

TEST(ParallelBeam, AfterPointSourceNamesBod1ToBod81AndReportsCircle1) {
    StageFixture f;
    pointSource(f.stage);
    const std::size_t before = f.port.reports.size();
    parallelBeam(f.stage);
    const auto& r = f.port.reports;
    // Of the 81 rays, 67 meet the circle of radius 100 (the multiples of 3 from -99 to 99) and
    // report twice each; the other 14 report no angles. All points are added before the circle,
    // which puts its report at before + 81.
    ASSERT_EQ(r.size(), before + 81 + 1 + 2 * 67);
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(r[before + k].title, QStringLiteral("Přidání bodu"));
        EXPECT_EQ(r[before + k].message, QStringLiteral("Bod byl přidán jako bod%1.").arg(k + 1));
    }
    EXPECT_EQ(r[before + 81].title, QStringLiteral("Přidání kružnice"));
    EXPECT_EQ(r[before + 81].message, QStringLiteral("Kružnice byla přidána jako číslo 1."));
    EXPECT_EQ(f.port.pointNames, pointNames(f.scene));
}

TEST(ParallelBeam, AfterPointSourceTracesFromItsOwnPointsAndLeavesOuterRaysStraight) {
    Window w;
    w->show();
    click(w->Button3);
    click(w->Button5);
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), 82u);
    EXPECT_EQ(chooserItems(w), pointNames(s));
    EXPECT_EQ(s.points.back()->name, QStringLiteral("bod81"));
    ASSERT_EQ(s.circles.size(), 2u);
    EXPECT_EQ(s.circles[1]->r, 100);
    // The point source's 45 lines stay. The beam adds 67 rays of three lines and 14 of one, 201 +
    // 14 = 215.
    ASSERT_EQ(s.lines.size(), 45u + 215u);

    std::vector<std::size_t> starts;
    // Line indices below 45 belong to the point source's rays and are left out.
    for (std::size_t i : rayStarts(s))
        if (i >= 45) starts.push_back(i);
    ASSERT_EQ(starts.size(), 81u);
    int straight = 0;
    for (std::size_t k = 0; k < 81; ++k) {
        SCOPED_TRACE(k);
        const Line& ray = *s.lines[starts[k]];
        // Point 0 is the earlier source, so beam ray k starts at point k + 1. Tracing from the
        // front of the point list would be off by one here.
        EXPECT_EQ(pointIndex(s, ray.point), int(k) + 1);
        EXPECT_EQ(ray.point->x, -400);
        const double y = 3.0 * (int(k) - 40);
        EXPECT_EQ(ray.point->y, y);
        // A ray's line count is the gap to the next start; the last ray has no next start and is
        // closed by the end of the list.
        const std::size_t next = k + 1 < 81 ? starts[k + 1] : s.lines.size();
        const bool refracted = next - starts[k] == 3;
        // Heights step by 3, so 99 is the last one inside the circle and 102 the first outside; no
        // ray grazes it.
        EXPECT_EQ(refracted, std::fabs(y) <= 99) << "y " << y;
        if (!refracted) {
            ++straight;
            EXPECT_EQ(next - starts[k], 1u);
            // Drawn straight from its point to the right edge.
            EXPECT_TRUE(rowAll(w->canvas(), row(int(y)), column(-400), 1017, kRed)) << "y " << y;
        }
    }
    // Seven heights on each side, 102 to 120.
    EXPECT_EQ(straight, 14);
    // Nothing is drawn at the earlier source's place: the canvas was repainted.
    EXPECT_EQ(countColor(w->canvas(), QRect(column(-450) - 2, row(130), 40, 261), kRed), 0);
    double a = 0, b = 0;  // the last ray that met the circle is the one at y = 99
    ASSERT_TRUE(parseAngles(w->StatusBar1->panelText(0), a, b));
    EXPECT_NEAR(a, refractionDeg(99, 100, kDefaultN2), 1e-3);
    EXPECT_NEAR(b, incidenceDeg(99, 100), 1e-3);
}

class TwoLensesAt : public ::testing::TestWithParam<int> {};

// Circle A spans x from -400 to 0 and B from p to p + 100, so they touch at the origin for p = 0
// and stand apart for 75 and 150.
TEST_P(TwoLensesAt, TopPointStartsNoRayAndEveryRayMeetsBothCircles) {
    const int p = GetParam();
    Window w;
    w->show();
    // The slider is set before the click because the demonstration places circle B by it.
    w->TrackBar1->setValue(p);
    click(w->Button4);
    const Scene& s = w->scene();
    ASSERT_EQ(s.circles.size(), 2u);
    const Circle& a = *s.circles[0];
    const Circle& b = *s.circles[1];
    EXPECT_EQ(a.m, -200);
    EXPECT_EQ(a.n, 0);
    EXPECT_EQ(a.r, 200);
    EXPECT_EQ(b.m, p + 50);
    EXPECT_EQ(b.n, 0);
    EXPECT_EQ(b.r, 50);

    ASSERT_EQ(s.points.size(), 61u);
    for (int i = 0; i < 61; ++i) EXPECT_EQ(s.points[i]->y, 5.0 * (i - 30));
    EXPECT_EQ(chooserItems(w), pointNames(s));
    EXPECT_EQ(s.points[60]->name, QStringLiteral("bod60"));
    // The top point is drawn with its label...
    const Canvas& c = w->canvas();
    EXPECT_EQ(pixel(c, column(-450), row(150)), kRed);
    EXPECT_GT(countColor(c, QRect(column(-450) + 4, row(150) + 4, 30, 14), kRed), 0);
    // ...but starts no ray: nothing red to its right on its row.
    EXPECT_EQ(countColor(c, QRect(column(-450) + 2, row(150), 200, 1), kRed), 0);

    // 60 rays from y = 145 down to -150; each meets A, then B (all 60 do at these positions).
    const auto starts = rayStarts(s);
    ASSERT_EQ(starts.size(), 60u);
    ASSERT_EQ(s.lines.size(), 60u * 5);
    for (std::size_t j = 0; j < 60; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(starts[j], 5 * j);
        // Points are numbered from the bottom up but rays are traced from the top down: ray 0
        // starts at point 59 (y = 145) and ray 59 at point 0 (y = -150).
        EXPECT_EQ(pointIndex(s, s.lines[starts[j]]->point), 59 - int(j));
        const Point& entryA = *s.lines[starts[j] + 1]->point;
        EXPECT_NEAR(std::hypot(entryA.x - a.m, entryA.y - a.n), a.r, 1e-9);
        const Point& entryB = *s.lines[starts[j] + 3]->point;
        EXPECT_NEAR(std::hypot(entryB.x - b.m, entryB.y - b.n), b.r, 1e-9);
        EXPECT_LT(entryA.x, entryB.x);
    }
    EXPECT_TRUE(colorNear(c, column(p + 50), row(50), kSky));
    EXPECT_TRUE(colorNear(c, column(p + 50), row(-50), kSky));
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TrackBar, TwoLensesAt, ::testing::Values(0, 75, 150),
                         [](const auto& info) { return "Position" + std::to_string(info.param); });

struct Demo {
    const char* name;
    // A pointer to a member, since each test builds its own window and picks the button out of it
    // with ->*.
    QPushButton* Form::*button;
    // What a single click adds, not totals; the second click has to double them.
    std::size_t points, circles, lines;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in failure messages
// instead of the struct's bytes.
void PrintTo(const Demo& d, std::ostream* os) { *os << d.name; }

class SameDemoTwice : public ::testing::TestWithParam<Demo> {};

// The picture with the label cells of the scene's points blacked out: the labels are the one
// thing that differs between two clicks of the same demonstration.
QImage withoutLabels(QImage img, const Scene& scene) {
    // A cell begins 3 pixels right of and below the point and is 47 wide and 19 high, so the
    // point's own pixel is still compared. Parts beyond the picture's edge are skipped.
    for (const auto& p : scene.points)
        for (int y = row(int(p->y)) + 3; y < row(int(p->y)) + 22; ++y)
            for (int x = column(int(p->x)) + 3; x < column(int(p->x)) + 50; ++x)
                if (img.rect().contains(x, y)) img.setPixel(x, y, 0);
    return img;
}

TEST_P(SameDemoTwice, DrawsTheSamePictureAndKeepsBothSetsUnderNewNames) {
    const Demo d = GetParam();
    Window w;
    w->show();
    click(w.form.get()->*d.button);
    // A reference to the live scene, so the sizes read after the second click cover both sets.
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), d.points);
    ASSERT_EQ(s.circles.size(), d.circles);
    ASSERT_EQ(s.lines.size(), d.lines);
    // A deep copy, because the second click repaints the canvas.
    const QImage first = w->canvas().image().copy();
    click(w.form.get()->*d.button);
    ASSERT_EQ(s.points.size(), 2 * d.points);
    ASSERT_EQ(s.circles.size(), 2 * d.circles);
    ASSERT_EQ(s.lines.size(), 2 * d.lines);
    EXPECT_EQ(s.points[d.points]->name, QStringLiteral("bod%1").arg(d.points));
    EXPECT_EQ(chooserItems(w), pointNames(s));
    for (std::size_t i = 0; i < d.points; ++i) {
        EXPECT_EQ(s.points[i]->x, s.points[d.points + i]->x);
        EXPECT_EQ(s.points[i]->y, s.points[d.points + i]->y);
    }
    // The second click's rays start at the second click's points.
    for (std::size_t i : rayStarts(s))
        EXPECT_EQ(pointIndex(s, s.lines[i]->point) >= int(d.points), i >= d.lines) << i;

    const QImage second = w->canvas().image().copy();
    EXPECT_NE(first, second);  // the labels differ
    // The scene holds both sets by now, but they lie at the same positions, so the same cells are
    // blacked out in both pictures.
    EXPECT_EQ(withoutLabels(first, s), withoutLabels(second, s));
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());
}

// The line totals are 15 rays of 3 for the point source, 67 of 3 and 14 of 1 for the beam, and 60
// of 5 for the two lenses.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SameDemoTwice,
    ::testing::Values(Demo{"PointSource", &Form::Button3, 1, 1, 45},
                      Demo{"ParallelBeam", &Form::Button5, 81, 1, 215},
                      Demo{"TwoLenses", &Form::Button4, 61, 2, 300}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
