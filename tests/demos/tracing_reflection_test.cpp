// A denser medium outside the circle: rays beyond the critical angle are totally reflected and
// end at the boundary; rays below it are refracted away from the normal.

#include "demos/sweep.h"
#include "demos/tracingtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace lumera::test {
namespace {

using test::PrintTo;

constexpr double kPi = std::numbers::pi;
constexpr double kR = 200;

// A horizontal ray from x = -300 at the height that meets the circle (0, 0) r 200 at `alpha`.
struct ReflectionCase {
    const char* name;
    double n1, n2, alpha;
};

class TotalReflection : public OpticsStage, public ::testing::WithParamInterface<ReflectionCase> {};

TEST_P(TotalReflection, EndsAtTheBoundary) {
    const ReflectionCase& c = GetParam();
    f.scene.n1 = c.n1;
    f.scene.n2 = c.n2;
    const double y0 = kR * std::sin(c.alpha);
    const double entryX = -std::sqrt(kR * kR - y0 * y0);
    const Circle& circle = addCircle(0, 0, kR);
    const Line& given = addRay(-300, y0, 400, 0);
    const QImage before = f.canvas.image().copy();

    EXPECT_EQ(refract(given, &circle), RayEnd::AtBoundary);

    EXPECT_EQ(f.scene.lines.size(), 1u);

    const double critical = std::asin(1.0 / (c.n1 / c.n2));
    ASSERT_EQ(f.port.reports.size(), 1u);
    EXPECT_EQ(f.port.reports[0].title, QStringLiteral("Totální odraz"));
    EXPECT_EQ(f.port.reports[0].message, QStringLiteral("alfa: ") + angleText(c.alpha) +
                                             QStringLiteral("° > mezní úhel: ") +
                                             angleText(critical) + QStringLiteral("°"));

    // The piece up to the boundary, and nothing from the boundary on.
    EXPECT_EQ(at(-280, y0), kGreen);
    EXPECT_EQ(at(entryX - 3, y0), kGreen);
    const QImage& after = f.canvas.image();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = col(entryX); x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) ++changed;
    EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refraction, TotalReflection,
    ::testing::Values(ReflectionCase{"at_45_degrees", 1.5, 1.0, kPi / 4},
                      ReflectionCase{"just_past_critical", 1.5, 1.0, 42 * kPi / 180},
                      ReflectionCase{"at_60_degrees", 1.5, 1.0, kPi / 3},
                      ReflectionCase{"grazing_beyond_rounding", 1.0 + 1e-11, 1.0, kPi / 2},
                      // 1e-13 above 1 is 450 ulps: a real excess, not rounding.
                      ReflectionCase{"grazing_1e13_beyond_one", 1.0 + 1e-13, 1.0, kPi / 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Below the critical angle the ray leaves the normal on entering the thinner medium.
TEST_F(OpticsStage, DenserOutsideBendsAwayFromTheNormal) {
    f.scene.n1 = 1.5;
    f.scene.n2 = 1.0;
    const Circle& circle = addCircle(0, 0, kR);
    EXPECT_EQ(refract(addRay(-300, 100, 400, 0), &circle), RayEnd::Travels);

    const double alpha = kPi / 6, beta = std::asin(0.75);  // about 48.6 degrees
    ASSERT_EQ(f.scene.lines.size(), 3u);
    const Line& inner = line(1);
    EXPECT_NEAR(inner.direction->dy, 50 * std::tan(beta - alpha), 1e-9);
    EXPECT_NEAR(lineAngle(inner.point->x, inner.point->y, inner.direction->dx,
                          inner.direction->dy),
                beta, 1e-9);
    ASSERT_EQ(f.port.reports.size(), 2u);
    EXPECT_EQ(f.port.reports[0].title, passTitle(alpha, beta));
    EXPECT_EQ(f.port.reports[1].title, passTitle(beta, alpha));
}

// A sine above 1 by no more than rounding gives (2 ulps here: indices equal but for their last
// bits) makes a right angle: the grazing ray goes on along the tangent, which meets the circle
// nowhere else, so only the inner ray is appended and it is drawn as a line.
TEST_F(OpticsStage, SineAboveOneByRoundingGivesRightAngle) {
    f.scene.n1 = 1.0 + 2 * std::numeric_limits<double>::epsilon();
    f.scene.n2 = 1.0;
    const Circle& circle = addCircle(0, 0, kR);
    EXPECT_EQ(refract(addRay(-300, 200, 400, 0), &circle), RayEnd::Travels);

    ASSERT_EQ(f.port.reports.size(), 1u);
    EXPECT_EQ(f.port.reports[0].title, passTitle(kPi / 2, kPi / 2));
    ASSERT_EQ(f.scene.lines.size(), 2u);
    const Line& inner = line(1);
    EXPECT_NEAR(inner.point->x, 0.0, 1e-9);
    EXPECT_NEAR(inner.point->y, 200.0, 1e-9);
    EXPECT_EQ(inner.direction->dx, 50.0);
    EXPECT_NEAR(inner.direction->dy, 0.0, 1e-12);
    EXPECT_EQ(at(400, 200), kRed);              // the inner ray drawn as a half line
}

// A ray that touched the circle leaves it where its chord ends, at the angle it entered by, so
// its exit cannot be total reflection; the rounding of that end put sin(beta) 14 ulps above 1
// here (circle (40, 160) r 40, touched at its top), and the ray still leaves along the tangent.
TEST_F(OpticsStage, ExitAfterATangentEntryRefractsDespiteRounding) {
    const Circle& circle = addCircle(40, 160, 40);
    EXPECT_EQ(refract(addRay(-450, 200, 100, 0), &circle), RayEnd::Travels);

    const double beta = std::asin(1 / 1.33167);
    ASSERT_EQ(f.scene.lines.size(), 3u);
    ASSERT_EQ(f.port.reports.size(), 2u);
    EXPECT_EQ(f.port.reports[0].title, passTitle(kPi / 2, beta));
    EXPECT_EQ(f.port.reports[1].title, passTitle(beta, kPi / 2));
    EXPECT_NEAR(std::hypot(line(2).point->x - 40, line(2).point->y - 160), 40.0, 1e-9);
}

// A ray at the critical height (n1 = 1.25, n2 = 1: sin(alpha) = 0.8) is refracted along the
// tangent at its entry and meets the boundary again at grazing incidence, where both turning
// senses form the angle of refraction: it leaves the lens away from the axis, 2 (90 degrees -
// alpha) to it, and crosses it in front of the lens at the same point above and below the axis
// (-166.667 for r = 200); above the axis it used to leave parallel to it.
struct CriticalExitCase {
    const char* name;
    double r, side;  // the ray runs at the height side * 0.8 r
};

void PrintTo(const CriticalExitCase& c, std::ostream* os) { *os << c.name; }

class CriticalRayExit : public OpticsStage,
                        public ::testing::WithParamInterface<CriticalExitCase> {};

TEST_P(CriticalRayExit, LeavesAwayFromTheAxisOnBothSides) {
    const CriticalExitCase& c = GetParam();
    f.scene.n1 = 1.25;
    f.scene.n2 = 1.0;
    const double h = c.side * 0.8 * c.r;
    const Circle& circle = addCircle(0, 0, c.r);
    EXPECT_EQ(refract(addRay(-300 - c.r, h, 400, 0), &circle), RayEnd::Travels);

    const double alpha = std::asin(0.8);
    ASSERT_EQ(f.scene.lines.size(), 3u);
    ASSERT_EQ(f.port.reports.size(), 2u);
    EXPECT_EQ(f.port.reports[0].title, passTitle(alpha, kPi / 2));  // "alfa: 53.13° beta: 90"
    EXPECT_EQ(f.port.reports[1].title, passTitle(kPi / 2, alpha));
    const Line& outgoing = line(2);
    const double turn = 2 * (kPi / 2 - alpha);
    EXPECT_NEAR(outgoing.point->x, -0.6 * c.r, 1e-6);
    EXPECT_NEAR(outgoing.point->y, h, 1e-6);
    EXPECT_NEAR(outgoing.direction->dy, c.side * 50 * std::tan(turn), 1e-6);  // 171.429
    const double crossing =
        outgoing.point->x - outgoing.point->y * outgoing.direction->dx / outgoing.direction->dy;
    EXPECT_NEAR(crossing, -0.6 * c.r - 0.8 * c.r / std::tan(turn), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Refraction, CriticalRayExit,
                         ::testing::Values(CriticalExitCase{"r200_above_axis", 200, 1},
                                           CriticalExitCase{"r200_below_axis", 200, -1},
                                           CriticalExitCase{"r100_above_axis", 100, 1},
                                           CriticalExitCase{"r100_below_axis", 100, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sweep's rays at heights +-160 (steps 0 and 80) with the denser medium outside, n2 = 1:
// sin(alpha) = 160 / 198.8, so n1 = 1.2425 is the critical index exactly. An index 1e-13 or
// 1e-12 above it reflects the ray at its entry ("odraz"); the critical index and those just
// below it refract at 90 degrees along the tangent, and the exit, met at grazing incidence,
// turns the ray out of the lens and away from the axis: 2 (90 degrees - alpha) to it, crossing
// it in front of the lens at 160 / sin(2 (alpha - 90 degrees)), -41.87 mm.
struct SweepCriticalCase {
    const char* name;
    double n1;
    int step;
    bool reflected;
};

void PrintTo(const SweepCriticalCase& c, std::ostream* os) { *os << c.name; }

class SweepNearTheCriticalAngle : public ::testing::TestWithParam<SweepCriticalCase> {};

TEST_P(SweepNearTheCriticalAngle, ListsOdrazOnlyBeyondRounding) {
    const SweepCriticalCase& c = GetParam();
    StageFixture f;
    f.scene.n1 = c.n1;
    f.scene.n2 = 1.0;
    SweepProgress timer{true, 0};
    SweepReading reading = sweepTick(f.stage, timer);  // the first tick adds the circle
    if (c.step != 0) {
        timer.step = c.step;
        f.port.reports.clear();
        reading = sweepTick(f.stage, timer);
    }
    const double h = 160.0 - 4 * c.step;
    ASSERT_EQ(reading.height, h);
    const double alpha = std::asin(160 / 198.8);
    const auto& reports = f.port.reports;
    ASSERT_GE(reports.size(), 2u);

    if (c.reflected) {
        EXPECT_EQ(f.port.readout.back(), QStringLiteral("odraz"));
        EXPECT_FALSE(reading.crossing.has_value());
        EXPECT_EQ(reports.back().title, QStringLiteral("Totální odraz"));
        EXPECT_EQ(reports.back().message, QStringLiteral("alfa: ") + angleText(alpha) +
                                              QStringLiteral("° > mezní úhel: ") +
                                              angleText(std::asin(1 / c.n1)) + QStringLiteral("°"));
        return;
    }
    ASSERT_GE(reports.size(), 3u);
    const std::size_t entry = reports.size() - 3;
    EXPECT_EQ(reports[entry].title, passTitle(alpha, kPi / 2));  // "alfa: 53.594° beta: 90"
    EXPECT_EQ(reports[entry + 1].title, passTitle(kPi / 2, alpha));
    EXPECT_EQ(reports[entry + 2].title, QStringLiteral("info"));
    EXPECT_EQ(f.port.readout.back(), QStringLiteral("-41.87"));
    ASSERT_TRUE(reading.crossing.has_value());
    EXPECT_NEAR(reading.crossing->distance, 160 / std::sin(2 * (alpha - kPi / 2)), 1e-3);
    // Leaving away from the axis, on the side of its height.
    EXPECT_GT(f.scene.lines.back()->direction->dy * h, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, SweepNearTheCriticalAngle,
    ::testing::Values(SweepCriticalCase{"critical_above_axis", 1.2425, 0, false},
                      SweepCriticalCase{"critical_below_axis", 1.2425, 80, false},
                      SweepCriticalCase{"above_by_1e13_above_axis", 1.2425000000001, 0, true},
                      SweepCriticalCase{"above_by_1e13_below_axis", 1.2425000000001, 80, true},
                      SweepCriticalCase{"above_by_1e12_above_axis", 1.242500000001, 0, true},
                      SweepCriticalCase{"above_by_1e12_below_axis", 1.242500000001, 80, true},
                      SweepCriticalCase{"below_by_1e13_above_axis", 1.2424999999999, 0, false},
                      SweepCriticalCase{"below_by_1e13_below_axis", 1.2424999999999, 80, false},
                      SweepCriticalCase{"below_by_1e12_above_axis", 1.242499999999, 0, false},
                      SweepCriticalCase{"below_by_1e12_below_axis", 1.242499999999, 80, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
