// The paraxial focus of a ball lens, against the crossing of a ray very near the axis worked out
// from its two refractions.

#include "optics/paraxial.h"

#include <gtest/gtest.h>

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

class ParaxialFocus : public ::testing::TestWithParam<Indices> {};

// Where there is a focus, the crossings of rays ever closer to the axis approach it.
TEST_P(ParaxialFocus, IsTheLimitOfTheCrossingsNearTheAxisOrNone) {
    const Indices c = GetParam();
    const std::optional<double> f = paraxialFocus(c.n1, c.n2, kRadius);
    if (!(c.n2 > c.n1)) {
        EXPECT_FALSE(f.has_value());
        return;
    }
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(*f, ballCrossing(1e-3, kRadius, c.n2 / c.n1), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Indices, ParaxialFocus,
                         ::testing::Values(Indices{"Defaults", 1.0, 1.33167},
                                           Indices{"Glass", 1.0, 1.5},
                                           Indices{"GlassInWater", 1.33167, 1.5},
                                           Indices{"Equal", 1.5, 1.5},
                                           Indices{"OuterDenser", 1.5, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParaxialFocus, IsInTheUnitsOfTheRadius) {
    EXPECT_EQ(paraxialFocus(1.0, 2.0, 10.0), 10.0);
    EXPECT_EQ(paraxialFocus(1.0, 2.0, 20.0), 20.0);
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
    const std::optional<BallFocus> f = ballFocus(c.n1, c.n2, kRadius);
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(f->distance, ballCrossing(1e-3, kRadius, c.n2 / c.n1), 1e-4);
    EXPECT_EQ(f->real, c.real);
    if (c.n2 > c.n1) {
        EXPECT_EQ(f->distance, paraxialFocus(c.n1, c.n2, kRadius));
    }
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
    const std::optional<BallFocus> f = ballFocus(1.0, 2.0, kRadius);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->distance, kRadius);
    EXPECT_TRUE(f->real);
    EXPECT_FALSE(ballFocus(1.5, 1.5, kRadius).has_value());
}

}  // namespace
}  // namespace lumera::optics
