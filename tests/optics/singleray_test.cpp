// One ray through one circle: the paths of a ray that passes, one totally reflected at either
// boundary, one that misses and a tangent one, and the focus of near-axis rays against the
// ball lens's paraxial formula for both signs of n2 - n1.

#include "optics/singleray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "optics/crossing.h"
#include "optics/paraxial.h"

namespace lumera::optics {
namespace {

constexpr CircleShape kBall{30.0, 0.0, 100.0};

double distanceToCentre(Vec2 p, CircleShape c) {
    return std::hypot(p.x - c.m, p.y - c.n);
}

// A horizontal ray from the left at height h.
TracedRay beamRay(double h, double n1, double n2) {
    return traceThroughCircle({-500.0, h}, {1.0, 0.0}, kBall, n1, n2);
}

struct Indices {
    const char* name;
    double n1, n2;
};
void PrintTo(const Indices& c, std::ostream* os) {
    *os << c.name;
}

class NearAxisRay : public ::testing::TestWithParam<Indices> {};

// A ray near the axis crosses it (its line, behind the ball or in front of it) where the ball's
// focal length says, and exactly where the two refractions worked out by hand put it.
TEST_P(NearAxisRay, CrossesTheAxisAtTheBallsFocalLength) {
    const Indices c = GetParam();
    const double h = 1e-3;
    const TracedRay ray = beamRay(h, c.n1, c.n2);
    ASSERT_EQ(ray.fate, RayFate::Passed);
    ASSERT_EQ(ray.count, 3);
    const std::optional<double> t =
        axisCrossing(ray.last(), *ray.onward, {kBall.m, kBall.n}, {1.0, 0.0});
    ASSERT_TRUE(t.has_value());
    const std::optional<double> f = ballFocalLength(c.n1, c.n2, kBall.r);
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(*t, *f, 1e-4 * std::fabs(*f));
    // h / sin(2 (alpha - beta)) from the centre, signed by the turn.
    const double alpha = std::asin(h / kBall.r);
    const double beta = std::asin(h * c.n1 / (c.n2 * kBall.r));
    EXPECT_NEAR(*t, h / std::sin(2 * (alpha - beta)), 1e-6 * std::fabs(*f));
    // Real behind the centre, virtual in front of it.
    EXPECT_EQ(*t > 0, c.n2 > c.n1);
}

INSTANTIATE_TEST_SUITE_P(Signs, NearAxisRay,
                         ::testing::Values(Indices{"Glass", 1.0, 1.5},
                                           Indices{"Diamond", 1.0, 2.4175},
                                           Indices{"AirBubbleInWater", 1.33, 1.0},
                                           Indices{"DenserOutside", 2.5, 1.2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallFocalLength, HasNoneForEqualIndicesAndTheImageFollowsGauss) {
    EXPECT_FALSE(ballFocalLength(1.5, 1.5, 100).has_value());
    EXPECT_DOUBLE_EQ(*ballFocalLength(1.0, 1.5, 100), 150.0);
    EXPECT_DOUBLE_EQ(*ballFocalLength(1.5, 1.0, 100), -100.0);
    // 1/s + 1/s' = 1/f: s = 450, f = 150 -> s' = 225, s = 120 -> -600 (virtual); s = f: at
    // infinity.
    EXPECT_DOUBLE_EQ(ballImage(1.0, 1.5, 100, 450).distance, 225.0);
    EXPECT_TRUE(ballImage(1.0, 1.5, 100, 450).real());
    EXPECT_DOUBLE_EQ(ballImage(1.0, 1.5, 100, 120).distance, -600.0);
    EXPECT_EQ(ballImage(1.0, 1.5, 100, 120).kind, AxialImage::Kind::Virtual);
    EXPECT_EQ(ballImage(1.0, 1.5, 50, 75).kind, AxialImage::Kind::AtInfinity);
}

// A point source near the axis: the ray's crossing is the Gaussian image.
TEST(NearAxisRayFromAPoint, CrossesTheAxisAtTheGaussianImage) {
    const Vec2 source{kBall.m - 450.0, 0.0};
    const TracedRay ray = traceThroughCircle(source, {450.0, 1e-3}, kBall, 1.0, 1.5);
    ASSERT_EQ(ray.fate, RayFate::Passed);
    const std::optional<double> t =
        axisCrossing(ray.last(), *ray.onward, {kBall.m, kBall.n}, {1.0, 0.0});
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 225.0, 1e-3);
}

TEST(TracedRay, PassingEntersAndLeavesOnTheCircleAndKeepsItsSide) {
    const TracedRay ray = beamRay(60.0, 1.0, 1.5);
    ASSERT_EQ(ray.fate, RayFate::Passed);
    ASSERT_EQ(ray.count, 3);
    EXPECT_EQ(ray.points[0].x, -500.0);
    EXPECT_NEAR(distanceToCentre(ray.points[1], kBall), kBall.r, 1e-9);
    EXPECT_NEAR(distanceToCentre(ray.points[2], kBall), kBall.r, 1e-9);
    EXPECT_NEAR(ray.points[1].y, 60.0, 1e-12);
    EXPECT_LT(ray.points[1].x, ray.points[2].x);
    // Turned towards the axis, going on to the right.
    EXPECT_GT(ray.onward->x, 0.0);
    EXPECT_LT(ray.onward->y, 0.0);
}

TEST(TracedRay, MissingGoesStraightOnFromItsStart) {
    const TracedRay ray = beamRay(100.5, 1.0, 1.5);
    EXPECT_EQ(ray.fate, RayFate::Missed);
    EXPECT_EQ(ray.count, 1);
    EXPECT_EQ(ray.onward->x, 1.0);
    EXPECT_EQ(ray.onward->y, 0.0);
    // The circle behind the start does not count.
    const TracedRay away = traceThroughCircle({300.0, 0.0}, {1.0, 0.0}, kBall, 1.0, 1.5);
    EXPECT_EQ(away.fate, RayFate::Missed);
    EXPECT_EQ(away.count, 1);
}

// A tangent enters where it touches, at grazing incidence, as the main window traces it: it is
// refracted to the critical angle arcsin(n1 / n2), meets the far side at the same angle and
// leaves it grazing again, turned by 2 (90 degrees - critical) in all.
TEST(TracedRay, ATangentEntersAtTheTopAndLeavesTurnedTwiceByTheComplementOfTheCriticalAngle) {
    const TracedRay ray = beamRay(100.0, 1.0, 1.5);
    ASSERT_EQ(ray.fate, RayFate::Passed);
    ASSERT_EQ(ray.count, 3);
    EXPECT_DOUBLE_EQ(ray.points[1].x, kBall.m);
    EXPECT_DOUBLE_EQ(ray.points[1].y, 100.0);
    EXPECT_NEAR(distanceToCentre(ray.points[2], kBall), kBall.r, 1e-9);
    const double turn = 2 * (std::numbers::pi / 2 - std::asin(1.0 / 1.5));
    EXPECT_NEAR(std::atan2(ray.onward->y, ray.onward->x), -turn, 1e-6);
}

// Where the outside is denser, the tangent is totally reflected where it touches.
TEST(TracedRay, ATangentFromTheDenserSideIsTotallyReflectedWhereItTouches) {
    const TracedRay ray = beamRay(100.0, 1.5, 1.0);
    EXPECT_EQ(ray.fate, RayFate::ReflectedAtEntry);
    ASSERT_EQ(ray.count, 2);
    EXPECT_DOUBLE_EQ(ray.points[1].y, 100.0);
}

// n1 = 1.5 outside, n2 = 1.0 inside: beyond the critical height r n2 / n1 the ray ends where
// it meets the circle; below it, it passes.
TEST(TracedRay, TotallyReflectedAtEntryEndsOnTheCircle) {
    const TracedRay ray = beamRay(90.0, 1.5, 1.0);
    ASSERT_EQ(ray.fate, RayFate::ReflectedAtEntry);
    ASSERT_EQ(ray.count, 2);
    EXPECT_FALSE(ray.onward.has_value());
    EXPECT_NEAR(distanceToCentre(ray.last(), kBall), kBall.r, 1e-9);
    EXPECT_EQ(beamRay(66.0, 1.5, 1.0).fate, RayFate::Passed);
}

// From inside the ball along a chord that meets the rim beyond the critical angle.
TEST(TracedRay, TotallyReflectedAtExitEndsOnTheCircle) {
    const TracedRay ray = traceThroughCircle({kBall.m, 90.0}, {1.0, 0.0}, kBall, 1.0, 1.5);
    ASSERT_EQ(ray.fate, RayFate::ReflectedAtExit);
    ASSERT_EQ(ray.count, 2);
    EXPECT_NEAR(distanceToCentre(ray.last(), kBall), kBall.r, 1e-9);
    EXPECT_FALSE(ray.onward.has_value());
}

// A ball is the same seen from any side: a ray through the centre is not turned whatever its
// direction, and a ray from the right is the mirror image of its twin from the left.
TEST(TracedRay, IsTheSameFromEverySide) {
    for (double degrees : {0.0, 37.0, 90.0, 180.0, 233.0}) {
        const double a = degrees * std::acos(-1.0) / 180.0;
        const Vec2 d{std::cos(a), std::sin(a)};
        const TracedRay ray =
            traceThroughCircle({kBall.m - 400 * d.x, kBall.n - 400 * d.y}, d, kBall, 1.0, 1.5);
        ASSERT_EQ(ray.fate, RayFate::Passed) << degrees;
        const double len = std::hypot(ray.onward->x, ray.onward->y);
        EXPECT_NEAR(ray.onward->x / len, d.x, 1e-12) << degrees;
        EXPECT_NEAR(ray.onward->y / len, d.y, 1e-12) << degrees;
    }
    const TracedRay left = beamRay(70.0, 1.0, 1.5);
    const TracedRay right =
        traceThroughCircle({2 * kBall.m + 500.0, 70.0}, {-1.0, 0.0}, kBall, 1.0, 1.5);
    ASSERT_EQ(right.fate, RayFate::Passed);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(right.points[i].x, 2 * kBall.m - left.points[i].x, 1e-9);
        EXPECT_NEAR(right.points[i].y, left.points[i].y, 1e-9);
    }
    EXPECT_NEAR(right.onward->x / std::hypot(right.onward->x, right.onward->y),
                -left.onward->x / std::hypot(left.onward->x, left.onward->y), 1e-12);
}

// A marginal ray of a strong ball is turned by more than 90 degrees and goes back to the left.
TEST(TracedRay, TurnedBeyondARightAngleGoesBack) {
    const TracedRay ray = beamRay(99.0, 1.0, 2.5);
    ASSERT_EQ(ray.fate, RayFate::Passed);
    // 2 (alpha - beta) at sin alpha = 0.99: 2 (81.9 - 23.3) = 117 degrees.
    const double turn = std::atan2(-ray.onward->y, ray.onward->x) * 180 / std::acos(-1.0);
    EXPECT_NEAR(turn, 2 * (std::asin(0.99) - std::asin(0.99 / 2.5)) * 180 / std::acos(-1.0), 1e-6);
    EXPECT_LT(ray.onward->x, 0.0);
}

TEST(AxisCrossing, IsSignedAlongTheAxisAndNoneForAParallelLine) {
    EXPECT_DOUBLE_EQ(*axisCrossing({10, 5}, {1, -1}, {0, 0}, {1, 0}), 15.0);
    EXPECT_DOUBLE_EQ(*axisCrossing({10, 5}, {-1, 1}, {0, 0}, {1, 0}), 15.0);
    EXPECT_DOUBLE_EQ(*axisCrossing({0, 5}, {1, 0}, {0, 0}, {0, 1}), 5.0);
    EXPECT_DOUBLE_EQ(*axisCrossing({10, 5}, {-1, -1}, {20, 0}, {-1, 0}), 15.0);
    EXPECT_FALSE(axisCrossing({10, 5}, {1, 0}, {0, 0}, {1, 0}).has_value());
}

}  // namespace
}  // namespace lumera::optics
