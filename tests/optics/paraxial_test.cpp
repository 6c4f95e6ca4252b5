// The paraxial focus of a ball lens and the paraxial image of a point source, against the
// crossing of a ray very near the axis worked out from its two refractions, against rays traced
// very near the axis, and against the textbook values of a glass ball.

#include "optics/paraxial.h"
#include "optics/singleray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace lumera::optics {
namespace {

constexpr double kRadius = 198.8;  // the sweep's circle

// The crossing of a ray at height h through a ball of radius r and relative index n, from the
// centre, worked out from the two refractions: h / sin(2 (alpha - beta)).
double ballCrossing(double h, double r, double n) {
    const double alpha = std::asin(h / r);
    const double beta = std::asin(h / (n * r));
    return h / std::sin(2 * (alpha - beta));
}

struct Indices {
    const char* name;
    double n1, n2;
};
void PrintTo(const Indices& c, std::ostream* os) {
    *os << c.name;
}

class FocalLength : public ::testing::TestWithParam<Indices> {};

// Where there is a focal length, the crossings of rays ever closer to the axis approach it, in
// front of the ball where n2 < n1.
TEST_P(FocalLength, IsTheLimitOfTheCrossingsNearTheAxisOrNone) {
    const Indices c = GetParam();
    const std::optional<double> f = ballFocalLength(c.n1, c.n2, kRadius);
    if (c.n2 == c.n1) {
        EXPECT_FALSE(f.has_value());
        return;
    }
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(*f, ballCrossing(1e-3, kRadius, c.n2 / c.n1), 1e-4 * std::fabs(*f));
}

INSTANTIATE_TEST_SUITE_P(Indices, FocalLength,
                         ::testing::Values(Indices{"Defaults", 1.0, 1.33167},
                                           Indices{"Glass", 1.0, 1.5},
                                           Indices{"GlassInWater", 1.33167, 1.5},
                                           Indices{"Equal", 1.5, 1.5},
                                           Indices{"OuterDenser", 1.5, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FocalLength, IsInTheUnitsOfTheRadius) {
    EXPECT_EQ(ballFocalLength(1.0, 2.0, 10.0), 10.0);
    EXPECT_EQ(ballFocalLength(1.0, 2.0, 20.0), 20.0);
}

struct FocusCase {
    const char* name;
    double n1, n2;
    bool real;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class BallFocusOf : public ::testing::TestWithParam<FocusCase> {};

// The limit of the crossings near the axis, real where it lies at or beyond the exit surface:
// in front of the ball (n2 < n1) and inside it (n2 > 2 n1) the leaving rays only seem to come
// from it.
TEST_P(BallFocusOf, IsTheLimitOfTheCrossingsNearTheAxisRealBeyondTheBall) {
    const FocusCase c = GetParam();
    const AxialImage f = ballFocus(c.n1, c.n2, kRadius);
    ASSERT_TRUE(f.finite());
    EXPECT_NEAR(f.distance, ballCrossing(1e-3, kRadius, c.n2 / c.n1), 1e-4);
    EXPECT_EQ(f.real(), c.real);
    EXPECT_EQ(f.distance, ballFocalLength(c.n1, c.n2, kRadius));
}

INSTANTIATE_TEST_SUITE_P(Indices, BallFocusOf,
                         ::testing::Values(FocusCase{"Defaults", 1.0, 1.33167, true},
                                           FocusCase{"GlassInWater", 1.33167, 1.5, true},
                                           FocusCase{"JustBelowTwice", 1.0, 1.99, true},
                                           FocusCase{"JustAboveTwice", 1.0, 2.01, false},
                                           FocusCase{"ThreeTimes", 1.0, 3.0, false},
                                           FocusCase{"OuterDenser", 1.5, 1.0, false},
                                           FocusCase{"GlassInDenserGlass", 1.6, 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallFocusOf, TwiceTheIndexMeetsOnTheSurfaceAndEqualIndicesHaveNone) {
    const AxialImage f = ballFocus(1.0, 2.0, kRadius);
    ASSERT_TRUE(f.finite());
    EXPECT_EQ(f.distance, kRadius);
    EXPECT_TRUE(f.real());
    const AxialImage none = ballFocus(1.5, 1.5, kRadius);
    EXPECT_EQ(none.kind, AxialImage::Kind::None);
    EXPECT_EQ(none.reason, AxialImage::Reason::EqualIndices);
}

// A glass ball of radius 25 mm (n 1.5 in air, the live experiment's default): its focal length
// n r / (2 (n - 1)) is 37.5 mm from the centre, and a point source at s gives s' = f s / (s - f)
// outside the ball. Inside it only the far surface refracts: n / (r + s) + 1 / v = (n - 1) / r,
// the image at r + v. The rows inside the ball are the values worked out by hand for a source
// at x = -24, -12, 0 and +10 mm.
struct ImageCase {
    const char* name;
    double n1, n2, r, s;
    AxialImage::Kind kind;
    double distance;  // where finite
};
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class BallImageOf : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BallImageOf, IsTheGaussianImageWithItsKind) {
    const ImageCase c = GetParam();
    const AxialImage image = ballImage(c.n1, c.n2, c.r, c.s);
    EXPECT_EQ(image.kind, c.kind);
    if (image.finite()) {
        EXPECT_NEAR(image.distance, c.distance, 0.005);
    }
}

constexpr auto kReal = AxialImage::Kind::Real;
constexpr auto kVirtual = AxialImage::Kind::Virtual;
constexpr auto kInfinity = AxialImage::Kind::AtInfinity;

INSTANTIATE_TEST_SUITE_P(
    Sources, BallImageOf,
    ::testing::Values(
        // 1 / s' = 1 / f - 1 / s: s = 112.5, f = 37.5 -> s' = 56.25.
        ImageCase{"FarOutside", 1.0, 1.5, 25, 112.5, kReal, 56.25},
        // s = 50, f = 37.5 -> s' = 150.
        ImageCase{"NearTheFocus", 1.0, 1.5, 25, 50, kReal, 150},
        // s = 30 < f: s' = 37.5 * 30 / (30 - 37.5) = -150, virtual in front.
        ImageCase{"WithinTheFocus", 1.0, 1.5, 25, 30, kVirtual, -150},
        // n2 = 1.2: f = 1.2 * 25 / 0.4 = 75; a source at 75 mm sends parallel rays.
        ImageCase{"AtTheFocus", 1.0, 1.2, 25, 75, kInfinity, 0},
        // The same rounded to the last bit of the world's units (300 units = 75 mm).
        ImageCase{"AtTheFocusRounded", 1.0, 1.2, 100, 300.00000000000006, kInfinity, 0},
        // r 26, n 1.5: f = 39.
        ImageCase{"AtTheFocusOfAnotherBall", 1.0, 1.5, 26, 39, kInfinity, 0},
        ImageCase{"InsideNearTheRim", 1.0, 1.5, 25, 24, kVirtual, -69.23},
        ImageCase{"InsideHalfway", 1.0, 1.5, 25, 12, kVirtual, -23.68},
        ImageCase{"AtTheCentre", 1.0, 1.5, 25, 0, kVirtual, 0.0},
        ImageCase{"InsideBeyondTheCentre", 1.0, 1.5, 25, -10, kVirtual, 12.5},
        // On the rim both formulas give n2 r / (n2 - 2 n1) = 1.5 * 25 / -0.5 = -75.
        ImageCase{"OnTheRim", 1.0, 1.5, 25, 25, kVirtual, -75},
        // n2 = 2.5 > 2 n1: the far surface alone focuses; v = 25 * 49 / (1.5 * 24 - 25) =
        // 111.36, beyond the exit: real.
        ImageCase{"InsideADenseBall", 1.0, 2.5, 25, 24, kReal, 136.36},
        // Denser outside: f = 1 * 25 / (2 * -0.5) = -25; s' = -25 * 100 / 125 = -20.
        ImageCase{"DenserOutside", 1.5, 1.0, 25, 100, kVirtual, -20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallImageOf, EqualIndicesHaveNone) {
    for (const double s : {0.0, 10.0, 100.0}) {
        const AxialImage image = ballImage(1.3, 1.3, 25, s);
        EXPECT_EQ(image.kind, AxialImage::Kind::None) << s;
        EXPECT_EQ(image.reason, AxialImage::Reason::EqualIndices) << s;
    }
}

// A ray from the source at a very small angle, traced through the ball by Snell's law, crosses
// the axis where the paraxial image lies: the exact reference for the closed forms, outside the
// ball and inside it, for both kinds.
struct TracedSource {
    const char* name;
    double n1, n2, r, s;
};
void PrintTo(const TracedSource& c, std::ostream* os) { *os << c.name; }

class BallImageTraced : public ::testing::TestWithParam<TracedSource> {};

TEST_P(BallImageTraced, IsWhereANearAxisRayCrosses) {
    const TracedSource c = GetParam();
    const AxialImage image = ballImage(c.n1, c.n2, c.r, c.s);
    ASSERT_TRUE(image.finite());
    const double angle = 1e-5;
    const TracedRay ray = traceThroughCircle({-c.s, 0}, {std::cos(angle), std::sin(angle)},
                                             {0, 0, c.r}, c.n1, c.n2);
    ASSERT_EQ(ray.fate, RayFate::Passed);
    const std::optional<AxisCrossing> t = leavingCrossing(ray.last(), *ray.onward, {0, 0}, {1, 0});
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(t->distance, image.distance, 1e-4 * std::max(1.0, std::fabs(image.distance)));
    EXPECT_EQ(t->kind == CrossingKind::Real, image.real());
}

INSTANTIATE_TEST_SUITE_P(Sources, BallImageTraced,
                         ::testing::Values(TracedSource{"FarOutside", 1.0, 1.5, 25, 112.5},
                                           TracedSource{"WithinTheFocus", 1.0, 1.5, 25, 30},
                                           TracedSource{"InsideNearTheRim", 1.0, 1.5, 25, 24},
                                           TracedSource{"InsideHalfway", 1.0, 1.5, 25, 12},
                                           TracedSource{"InsideBeyondTheCentre", 1.0, 1.5, 25, -10},
                                           TracedSource{"InsideADenseBall", 1.0, 2.5, 25, 24},
                                           TracedSource{"DenserOutside", 1.5, 1.0, 25, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line's crossing of the axis is real ahead of its point and virtual behind it; a path inside
// the glass crosses only strictly between its ends.
TEST(Crossings, LeavingIsRealAheadAndVirtualBehindAndInsideOnlyBetweenTheEnds) {
    const auto ahead = leavingCrossing({10, 5}, {1, -1}, {0, 0}, {1, 0});
    ASSERT_TRUE(ahead.has_value());
    EXPECT_DOUBLE_EQ(ahead->distance, 15.0);
    EXPECT_EQ(ahead->kind, CrossingKind::Real);
    const auto behind = leavingCrossing({10, 5}, {1, 1}, {0, 0}, {1, 0});
    ASSERT_TRUE(behind.has_value());
    EXPECT_DOUBLE_EQ(behind->distance, 5.0);
    EXPECT_EQ(behind->kind, CrossingKind::Virtual);
    const auto onIt = leavingCrossing({10, 0}, {1, 1}, {0, 0}, {1, 0});
    ASSERT_TRUE(onIt.has_value());
    EXPECT_EQ(onIt->kind, CrossingKind::Real);
    EXPECT_FALSE(leavingCrossing({10, 5}, {1, 0}, {0, 0}, {1, 0}).has_value());

    const auto inside = insideCrossing({-10, 5}, {10, -5}, {0, 0}, {1, 0});
    ASSERT_TRUE(inside.has_value());
    EXPECT_DOUBLE_EQ(inside->distance, 0.0);
    EXPECT_EQ(inside->kind, CrossingKind::Inside);
    EXPECT_FALSE(insideCrossing({-10, 5}, {10, 1}, {0, 0}, {1, 0}).has_value());
    EXPECT_FALSE(insideCrossing({-10, 5}, {10, 5}, {0, 0}, {1, 0}).has_value());
}

}  // namespace
}  // namespace lumera::optics
