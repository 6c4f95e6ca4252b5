// One refraction at a boundary. Expected angles follow Snell's law worked by hand:
// beta = asin(sin(alpha) k) with k = n_from / n_to, and the refracted direction (50, 50 tan(phi)).
// The scene of the worked example: a circle of radius 200 about the origin, water (n = 1.33167)
// inside, air (n = 1) outside, a horizontal ray along (400, 0).

#include "optics/refraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/errors.h"
#include "optics/geometry.h"

namespace lumera::optics {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAngleTol = 1e-12;  // radians
constexpr double kSlopeTol = 1e-9;   // absolute, on the y of the refracted direction
constexpr double kWater = 1.33167;
const double kS3 = 100 * std::sqrt(3.0);

// Entering the water at (-100 sqrt 3, 100) on the horizontal ray: 30 degrees to the normal.
const double kEntryAlpha = kPi / 6;
const double kEntryBeta = std::asin(0.5 / kWater);    // about 22.1 degrees
const double kEntryDelta = kEntryAlpha - kEntryBeta;  // the ray turns down by this much

// Where the refracted ray leaves the circle: the chord from the entry point meets the radius
// there at beta, so it is 2 r cos(beta) long, and it runs at -delta to the x axis.
Vec2 exitPoint() {
    const double chord = 2 * 200 * std::cos(kEntryBeta);
    return {-kS3 + chord * std::cos(kEntryDelta), 100 - chord * std::sin(kEntryDelta)};
}

struct RefractCase {
    const char* name;
    Vec2 normal, direction;
    double k;
    double alpha, beta;
    double dy;  // of the refracted direction, whose dx is 50
};
void PrintTo(const RefractCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<RefractCase> refractCases() {
    const double grazingBeta = std::asin(1 / kWater);  // about 48.7 degrees
    const double awayBeta = std::asin(0.75);           // about 48.59 degrees
    const Vec2 exit = exitPoint();
    return {
        {"entry_upper_half",
         {-kS3, 100},
         {400, 0},
         1 / kWater,
         kEntryAlpha,
         kEntryBeta,
         50 * std::tan(-kEntryDelta)},
        // The mirror image below the axis: the first candidate slope forms the wrong angle.
        {"entry_lower_half",
         {-kS3, -100},
         {400, 0},
         1 / kWater,
         kEntryAlpha,
         kEntryBeta,
         50 * std::tan(kEntryDelta)},
        // Leaving the water the angles swap and the ray turns down by delta once more.
        {"exit_upper_half",
         exit,
         {50, 50 * std::tan(-kEntryDelta)},
         kWater,
         kEntryBeta,
         kEntryAlpha,
         50 * std::tan(-2 * kEntryDelta)},
        {"normal_incidence_horizontal", {-200, 0}, {400, 0}, 1 / kWater, 0, 0, 0},
        {"normal_incidence_oblique",
         {-kS3, 100},
         {kS3, -100},
         1 / kWater,
         0,
         0,
         -50 / std::sqrt(3.0)},
        {"equal_indices", {-kS3, 100}, {400, 0}, 1, kPi / 6, kPi / 6, 0},
        // The normal's line lies at 150 degrees, the ray's at atan(1/4): 30 degrees plus that.
        {"equal_indices_oblique",
         {-kS3, 100},
         {400, 100},
         1,
         kPi / 6 + std::atan(0.25),
         kPi / 6 + std::atan(0.25),
         12.5},
        // Into the thinner medium below the critical angle: bent away from the normal.
        {"away_from_normal",
         {-kS3, 100},
         {400, 0},
         1.5,
         kPi / 6,
         awayBeta,
         50 * std::tan(awayBeta - kPi / 6)},
        // Grazing the top of the circle, the ray enters below the tangent.
        {"tangent_incidence",
         {0, 200},
         {400, 0},
         1 / kWater,
         kPi / 2,
         grazingBeta,
         50 * std::tan(-(kPi / 2 - grazingBeta))},
        {"grazing_equal_indices", {0, 1}, {400, 0}, 1, kPi / 2, kPi / 2, 0},
    };
}

class RefractAtBoundaryTest : public ::testing::TestWithParam<RefractCase> {};

TEST_P(RefractAtBoundaryTest, FollowsSnellsLaw) {
    const RefractCase& c = GetParam();
    const auto result = refractAtBoundary(c.normal, c.direction, c.k);
    const Refracted* r = std::get_if<Refracted>(&result);
    ASSERT_NE(r, nullptr) << "totally reflected";
    EXPECT_NEAR(r->alpha, c.alpha, kAngleTol);
    EXPECT_NEAR(r->beta, c.beta, kAngleTol);
    EXPECT_EQ(r->direction.x, 50.0);
    EXPECT_NEAR(r->direction.y, c.dy, kSlopeTol);
}

INSTANTIATE_TEST_SUITE_P(Refraction, RefractAtBoundaryTest, ::testing::ValuesIn(refractCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The exit row's point is where the geometry puts the refracted ray's second crossing.
TEST(Refraction, ExitPointIsTheChordsFarEnd) {
    const Vec2 exit = exitPoint();
    EXPECT_NEAR(std::hypot(exit.x, exit.y), 200, kSlopeTol);
    const auto crossings =
        intersectLineCircle({0, 0, 200}, {-kS3, 100}, {50, 50 * std::tan(-kEntryDelta)});
    ASSERT_TRUE(crossings && crossings->second);
    EXPECT_NEAR(crossings->second->x, exit.x, kSlopeTol);
    EXPECT_NEAR(crossings->second->y, exit.y, kSlopeTol);
}

struct ReflectCase {
    const char* name;
    Vec2 normal, direction;
    double k;
    double alpha, critical;
};
void PrintTo(const ReflectCase& c, std::ostream* os) {
    *os << c.name;
}

class TotalReflectionTest : public ::testing::TestWithParam<ReflectCase> {};

TEST_P(TotalReflectionTest, GivesNoRefractedRay) {
    const ReflectCase& c = GetParam();
    const auto result = refractAtBoundary(c.normal, c.direction, c.k);
    const TotallyReflected* t = std::get_if<TotallyReflected>(&result);
    ASSERT_NE(t, nullptr) << "refracted";
    EXPECT_NEAR(t->alpha, c.alpha, kAngleTol);
    EXPECT_NEAR(t->critical, c.critical, kAngleTol);
}

INSTANTIATE_TEST_SUITE_P(
    Refraction, TotalReflectionTest,
    ::testing::Values(
        // Glass (1.5) into air: sin 45 * 1.5 = 1.06; the critical angle is about 41.81 degrees.
        ReflectCase{"glass_to_air_at_45", {-100, 100}, {400, 0}, 1.5, kPi / 4, std::asin(1 / 1.5)},
        ReflectCase{"glass_to_air_grazing", {0, 1}, {400, 0}, 1.5, kPi / 2, std::asin(1 / 1.5)},
        // Grazing with k above 1 by more than rounding.
        ReflectCase{"grazing_beyond_rounding",
                    {0, 1},
                    {400, 0},
                    1 + 1e-11,
                    kPi / 2,
                    std::asin(1 / (1 + 1e-11))}),
    [](const auto& info) { return std::string(info.param.name); });

// Two equal indices whose quotient rounds just above 1: at grazing incidence sin(alpha) k
// exceeds 1 by rounding alone, and the ray passes on along the tangent.
TEST(Refraction, AboveOneByRoundingStillRefracts) {
    const double k = (0.1 * 3) / 0.3;
    ASSERT_GT(std::sin(kPi / 2) * k, 1.0);
    ASSERT_LT(std::sin(kPi / 2) * k, 1.0 + 1e-12);

    const auto result = refractAtBoundary({0, 1}, {400, 0}, k);
    const Refracted* r = std::get_if<Refracted>(&result);
    ASSERT_NE(r, nullptr) << "totally reflected";
    EXPECT_EQ(r->alpha, kPi / 2);
    EXPECT_EQ(r->beta, kPi / 2);
    EXPECT_EQ(r->direction.x, 50.0);
    EXPECT_NEAR(r->direction.y, 0.0, kSlopeTol);
}

TEST(Refraction, VerticalDirectionIsDivisionByZero) {
    EXPECT_THROW(refractAtBoundary({0, -200}, {0, 400}, 1 / kWater), EZeroDivide);
    EXPECT_THROW(refractAtBoundary({-kS3, 100}, {0, -400}, 1 / kWater), EZeroDivide);
}

TEST(Refraction, ZeroVectorIsInvalidOperation) {
    EXPECT_THROW(refractAtBoundary({-kS3, 100}, {0, 0}, 1 / kWater), EInvalidOp);
    EXPECT_THROW(refractAtBoundary({0, 0}, {400, 0}, 1 / kWater), EInvalidOp);
}

}  // namespace
}  // namespace lumera::optics
