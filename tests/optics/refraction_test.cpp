// One refraction at a boundary. Expected angles follow Snell's law worked by hand:
// beta = asin(sin(alpha) k) with k = n_from / n_to, and the refracted direction (50, 50 tan(phi)).
// The scene of the worked example: a circle of radius 200 about the origin, water (n = 1.33167)
// inside, air (n = 1) outside, a horizontal ray along (400, 0). The normal points into the medium
// the ray comes from: the outward radius at an entry, the inward one at an exit.

#include "optics/refraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "optics/faulttest.h"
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
    // Only one sense forms beta, so the sense of the normal cannot matter (false at grazing).
    bool eitherNormal = true;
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
         {-exit.x, -exit.y},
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
         50 * std::tan(-(kPi / 2 - grazingBeta)),
         false},
        // Both senses coincide: the ray goes on along the tangent.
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
    if (!c.eitherNormal) return;
    const auto flipped = refractAtBoundary({-c.normal.x, -c.normal.y}, c.direction, c.k);
    const Refracted* f = std::get_if<Refracted>(&flipped);
    ASSERT_NE(f, nullptr) << "totally reflected with the normal reversed";
    EXPECT_EQ(f->alpha, r->alpha);
    EXPECT_EQ(f->beta, r->beta);
    EXPECT_EQ(f->direction.y, r->direction.y);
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
    EXPECT_EQ(faultOf([] { refractAtBoundary({0, -200}, {0, 400}, 1 / kWater); }),
              ArithmeticFault::DivisionByZero);
    EXPECT_EQ(faultOf([] { refractAtBoundary({-kS3, 100}, {0, -400}, 1 / kWater); }),
              ArithmeticFault::DivisionByZero);
}

TEST(Refraction, ZeroVectorIsInvalidOperation) {
    EXPECT_EQ(faultOf([] { refractAtBoundary({-kS3, 100}, {0, 0}, 1 / kWater); }),
              ArithmeticFault::InvalidOperation);
    EXPECT_EQ(faultOf([] { refractAtBoundary({0, 0}, {400, 0}, 1 / kWater); }),
              ArithmeticFault::InvalidOperation);
}

// A direction with a denormal dx: it refracts (it grazes the normal (-1, 0)), but its slope
// dy / dx = -1e320 is beyond a double.
TEST(Refraction, SlopeBeyondADoubleIsOverflow) {
    EXPECT_EQ(faultOf([] { refractAtBoundary({-1, 0}, {1e-320, -1}, 1 / kWater); }),
              ArithmeticFault::Overflow);
}

// Grazing incidence, where both turning senses form beta with the normal: the ray crosses the
// boundary, into the circle where it enters and out of it where it leaves, on either side of
// the axis. A horizontal ray touching the circle r 100 at the top or the bottom; at an exit the
// normal points inwards. With the default indices only the entry refracts (leaving the water at
// grazing is total reflection); with the denser medium outside (n1 = 1.5, n2 = 1) only the exit.
struct GrazingCase {
    const char* name;
    Vec2 normal, direction;
    double k;
    double alpha;  // exactly 90 degrees, or short of it by less than the angle tolerance
    double sign;   // of the refracted slope: where the far side of the boundary lies
};
void PrintTo(const GrazingCase& c, std::ostream* os) {
    *os << c.name;
}

class GrazingIncidence : public ::testing::TestWithParam<GrazingCase> {};

TEST_P(GrazingIncidence, CrossesTheBoundary) {
    const GrazingCase& c = GetParam();
    const auto result = refractAtBoundary(c.normal, c.direction, c.k);
    const Refracted* r = std::get_if<Refracted>(&result);
    ASSERT_NE(r, nullptr) << "totally reflected";
    const double beta = std::asin(std::sin(c.alpha) * c.k);
    EXPECT_NEAR(r->alpha, c.alpha, kAngleTol);
    EXPECT_NEAR(r->beta, beta, kAngleTol);
    EXPECT_EQ(r->direction.x, 50.0);
    // The tangent's line is horizontal up to the tilt kTilt at most: the ray turns off it by
    // 90 degrees less beta, towards the far side.
    EXPECT_NEAR(r->direction.y, c.sign * 50 * std::tan(kPi / 2 - beta), 1e-6);
    EXPECT_LT(r->direction.x * c.normal.x + r->direction.y * c.normal.y, 0.0);
}

constexpr double kTilt = 2e-10;  // radians, within the angle tolerance (1e-9) of the tangent
const double kTiltSlope = 100 * std::tan(kTilt);

INSTANTIATE_TEST_SUITE_P(
    Refraction, GrazingIncidence,
    ::testing::Values(
        GrazingCase{"entry_above_axis", {0, 100}, {100, 0}, 1 / kWater, kPi / 2, -1},
        GrazingCase{"entry_below_axis", {0, -100}, {100, 0}, 1 / kWater, kPi / 2, 1},
        GrazingCase{"exit_above_axis_denser_outside", {0, -100}, {100, 0}, 1 / 1.5, kPi / 2, 1},
        GrazingCase{"exit_below_axis_denser_outside", {0, 100}, {100, 0}, 1 / 1.5, kPi / 2, -1},
        // Slightly into the circle below it and slightly out of it above: the sense that is
        // tried first would turn each back to the side it came from.
        GrazingCase{"nearly_grazing_entry_below_axis",
                    {0, -100},
                    {100, kTiltSlope},
                    1 / kWater,
                    kPi / 2 - kTilt,
                    1},
        GrazingCase{"nearly_grazing_exit_above_axis_denser_outside",
                    {0, -100},
                    {100, kTiltSlope},
                    1 / 1.5,
                    kPi / 2 - kTilt,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// The sweep's rays at heights +-160 (from x = -300 along (400, 0) through the circle r 198.8 at
// the origin) with the denser medium outside, n2 = 1: sin(alpha) = 160 / 198.8, so n1 = 1.2425
// is the critical index exactly. Entry and exit refract the values that the tracing computes:
// the entry point from the line, the exit as the inner ray's second crossing, the normal outward
// at the entry and inward at the exit. An index 1e-13 or 1e-12 above the critical one is total
// reflection (sin(beta) would exceed 1 by 8e-14 and 8e-13, far beyond rounding); the critical
// index itself refracts at 90 degrees along the tangent, as do the indices just below it, and
// the exit, met at grazing incidence, sends the ray out of the circle.
struct CriticalCase {
    const char* name;
    double n1;
    double height;
    bool reflected;
};
void PrintTo(const CriticalCase& c, std::ostream* os) {
    *os << c.name;
}

class NearTheCriticalAngle : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(NearTheCriticalAngle, ReflectsOnlyBeyondRounding) {
    const CriticalCase& c = GetParam();
    const CircleShape circle{0, 0, 198.8};
    const double alpha = std::asin(std::fabs(c.height) / 198.8);
    const auto crossings = intersectLineCircle(circle, {-300, c.height}, {400, 0});
    ASSERT_TRUE(crossings && crossings->first);
    const Vec2 entry = *crossings->first;
    ASSERT_NEAR(entry.x, -std::sqrt(198.8 * 198.8 - 160.0 * 160.0), 1e-9);

    const auto atEntry = refractAtBoundary(radiusVector(circle, entry), {400, 0}, c.n1);
    if (c.reflected) {
        const TotallyReflected* t = std::get_if<TotallyReflected>(&atEntry);
        ASSERT_NE(t, nullptr) << "refracted";
        EXPECT_NEAR(t->alpha, alpha, kAngleTol);
        EXPECT_NEAR(t->critical, std::asin(1 / c.n1), kAngleTol);
        return;
    }
    const Refracted* in = std::get_if<Refracted>(&atEntry);
    ASSERT_NE(in, nullptr) << "totally reflected";
    EXPECT_NEAR(in->alpha, alpha, kAngleTol);
    // Snell's law on the sines: near 90 degrees the arcsine would magnify the rounding of its
    // argument (an ulp below 1 is 1.5e-8 below 90 degrees).
    const double sineBeta = std::fmin(std::sin(alpha) * c.n1, 1.0);
    const double beta = std::asin(sineBeta);
    EXPECT_NEAR(std::sin(in->beta), sineBeta, 4e-16);
    EXPECT_LE(in->beta, kPi / 2);
    // Along the tangent at the entry point, away from the axis.
    const double sign = c.height > 0 ? 1 : -1;
    EXPECT_NEAR(in->direction.y, sign * 50 * -entry.x / 160, 1e-3);

    const auto inner = intersectLineCircle(circle, entry, in->direction);
    ASSERT_TRUE(inner && inner->second) << "the inner ray meets the circle once";
    const Vec2 exit = *inner->second;
    const Vec2 outward = radiusVector(circle, exit);
    const auto atExit = refractAtBoundary({-outward.x, -outward.y}, in->direction, 1 / c.n1);
    const Refracted* out = std::get_if<Refracted>(&atExit);
    ASSERT_NE(out, nullptr) << "totally reflected at the exit";
    EXPECT_NEAR(out->alpha, in->beta, 1e-6);
    EXPECT_NEAR(out->beta, alpha, 1e-9);
    // Turned by beta - alpha at the entry and again at the exit, away from the axis, and out of
    // the circle.
    EXPECT_NEAR(out->direction.y, sign * 50 * std::tan(2 * (beta - alpha)), 1e-3);
    EXPECT_GT(out->direction.x * outward.x + out->direction.y * outward.y, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Refraction, NearTheCriticalAngle,
    ::testing::Values(CriticalCase{"critical_above_axis", 1.2425, 160, false},
                      CriticalCase{"critical_below_axis", 1.2425, -160, false},
                      CriticalCase{"above_by_1e13_above_axis", 1.2425000000001, 160, true},
                      CriticalCase{"above_by_1e13_below_axis", 1.2425000000001, -160, true},
                      CriticalCase{"above_by_1e12_above_axis", 1.242500000001, 160, true},
                      CriticalCase{"above_by_1e12_below_axis", 1.242500000001, -160, true},
                      CriticalCase{"below_by_1e13_above_axis", 1.2424999999999, 160, false},
                      CriticalCase{"below_by_1e13_below_axis", 1.2424999999999, -160, false},
                      CriticalCase{"below_by_1e12_above_axis", 1.242499999999, 160, false},
                      CriticalCase{"below_by_1e12_below_axis", 1.242499999999, -160, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where rounding alone puts sin(alpha) k above 1 by a few ulps, the ray still refracts, at 90
// degrees; 8e-14 above 1 is no longer rounding.
TEST(Refraction, SlackAboveOneIsAFewUlps) {
    const double eps = std::numeric_limits<double>::epsilon();
    for (const double k : {1 + eps, 1 + 2 * eps, 1 + 4 * eps}) {
        const auto result = refractAtBoundary({0, 1}, {400, 0}, k);
        const Refracted* r = std::get_if<Refracted>(&result);
        ASSERT_NE(r, nullptr) << "k - 1 = " << k - 1;
        EXPECT_EQ(r->beta, kPi / 2);
    }
    for (const double k : {1 + 8 * eps, 1 + 8e-14}) {
        const auto result = refractAtBoundary({0, 1}, {400, 0}, k);
        EXPECT_TRUE(std::holds_alternative<TotallyReflected>(result)) << "k - 1 = " << k - 1;
    }
}

}  // namespace
}  // namespace lumera::optics
