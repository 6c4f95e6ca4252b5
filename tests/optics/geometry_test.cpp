// Vector geometry on plain values: lengths, the acute angle between two lines, where a line meets
// a circle and the radius vector that serves as the normal. Expected values are worked out by
// hand or by plain trigonometry, never by the functions under test.

#include "optics/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "optics/faulttest.h"

namespace lumera::optics {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAngleTol = 1e-12;  // radians
constexpr double kPointTol = 1e-9;   // absolute, in the scene's units
const double kS3 = 100 * std::sqrt(3.0);

constexpr auto kByName = [](const auto& info) { return std::string(info.param.name); };

struct LengthCase {
    const char* name;
    Vec2 v;
    double length;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class VectorLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(VectorLengthTest, IsEuclidean) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(vectorLength(c.v), c.length);
}

INSTANTIATE_TEST_SUITE_P(Geometry, VectorLengthTest,
                         ::testing::Values(LengthCase{"three_four", {3, 4}, 5},
                                           LengthCase{"negative_parts", {-3, -4}, 5},
                                           LengthCase{"along_y", {0, -7}, 7},
                                           LengthCase{"zero", {0, 0}, 0}),
                         kByName);

struct AngleCase {
    const char* name;
    Vec2 a, b;
    double angle;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class AngleBetweenTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetweenTest, SameInBothOrders) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(angleBetween(c.a, c.b), c.angle, kAngleTol);
    EXPECT_NEAR(angleBetween(c.b, c.a), c.angle, kAngleTol);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, AngleBetweenTest,
    ::testing::Values(AngleCase{"opposite", {1, 0}, {-1, 0}, 0},
                      AngleCase{"perpendicular", {1, 0}, {0, 5}, kPi / 2},
                      AngleCase{"diagonal", {1, 0}, {1, 1}, kPi / 4},
                      AngleCase{"obtuse_pair_gives_acute_angle", {1, 0}, {-1, 1}, kPi / 4},
                      AngleCase{"sixty_degrees", {1, 0}, {1, std::sqrt(3.0)}, kPi / 3},
                      AngleCase{"normal_and_horizontal_ray", {-kS3, 100}, {400, 0}, kPi / 6}),
    kByName);

// Vectors along one line whose quotient |a.b| / (|a| |b|) rounds to 1 or just above it.
struct CollinearCase {
    const char* name;
    Vec2 a, b;
    bool above;  // the rounded quotient exceeds 1 (otherwise it is exactly 1)
};
void PrintTo(const CollinearCase& c, std::ostream* os) {
    *os << c.name;
}

class AngleBetweenCollinearTest : public ::testing::TestWithParam<CollinearCase> {};

TEST_P(AngleBetweenCollinearTest, QuotientAtOrAboveOneGivesZero) {
    const CollinearCase& c = GetParam();
    // The quotient as the angle forms it, to be sure the row reaches the case it is meant for.
    const double la = std::sqrt(c.a.x * c.a.x + c.a.y * c.a.y);
    const double lb = std::sqrt(c.b.x * c.b.x + c.b.y * c.b.y);
    const double q = std::fabs(c.a.x * c.b.x + c.a.y * c.b.y) / (la * lb);
    if (c.above) {
        ASSERT_GT(q, 1.0);
    } else {
        ASSERT_EQ(q, 1.0);
    }
    EXPECT_EQ(angleBetween(c.a, c.b), 0.0);
    EXPECT_EQ(angleBetween(c.b, c.a), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, AngleBetweenCollinearTest,
    ::testing::Values(CollinearCase{"rounds_to_one", {1, 1}, {3, 3}, false},
                      CollinearCase{"rounds_to_one_opposite", {1, 2}, {-7, -14}, false},
                      CollinearCase{"rounds_above_one", {2, 3}, {4, 6}, true},
                      CollinearCase{"rounds_above_one_opposite", {2, 3}, {-2, -3}, true}),
    kByName);

TEST(Geometry, AngleWithZeroVectorIsInvalidOperation) {
    const Vec2 zero{0, 0}, x{1, 0};
    EXPECT_EQ(faultOf([&] { angleBetween(zero, x); }), ArithmeticFault::InvalidOperation);
    EXPECT_EQ(faultOf([&] { angleBetween(x, zero); }), ArithmeticFault::InvalidOperation);
    EXPECT_EQ(faultOf([&] { angleBetween(zero, zero); }), ArithmeticFault::InvalidOperation);
}

struct IntersectCase {
    const char* name;
    CircleShape circle;
    Vec2 p, v;  // the line p + t*v
    std::optional<Vec2> first, second;
};
void PrintTo(const IntersectCase& c, std::ostream* os) {
    *os << c.name;
}

class IntersectLineCircleTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectLineCircleTest, FindsCrossingsInOrderAlongDirection) {
    const IntersectCase& c = GetParam();
    const std::optional<Crossings> got = intersectLineCircle(c.circle, c.p, c.v);
    ASSERT_TRUE(got.has_value());

    auto check = [](const std::optional<Vec2>& point, const std::optional<Vec2>& want,
                    const char* which) {
        ASSERT_EQ(point.has_value(), want.has_value()) << which;
        if (!want) return;
        EXPECT_NEAR(point->x, want->x, kPointTol) << which;
        EXPECT_NEAR(point->y, want->y, kPointTol) << which;
    };
    check(got->first, c.first, "first");
    check(got->second, c.second, "second");
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, IntersectLineCircleTest,
    ::testing::Values(
        IntersectCase{
            "diagonal_secant", {100, 50, 50}, {0, 0}, {1, 1}, Vec2{50, 50}, Vec2{100, 100}},
        IntersectCase{"horizontal_secant",
                      {0, 0, 200},
                      {-300, 100},
                      {400, 0},
                      Vec2{-kS3, 100},
                      Vec2{kS3, 100}},
        IntersectCase{"reversed_direction_swaps",
                      {0, 0, 200},
                      {-300, 100},
                      {-400, 0},
                      Vec2{kS3, 100},
                      Vec2{-kS3, 100}},
        IntersectCase{"start_inside_first_point_behind",
                      {0, 0, 200},
                      {0, 100},
                      {400, 0},
                      Vec2{-kS3, 100},
                      Vec2{kS3, 100}},
        IntersectCase{"tangent", {0, 0, 200}, {-300, 200}, {400, 0}, Vec2{0, 200}, std::nullopt},
        IntersectCase{"miss", {0, 0, 200}, {-300, 300}, {400, 0}, std::nullopt, std::nullopt}),
    kByName);

TEST(Geometry, ZeroDirectionIsNoLine) {
    EXPECT_EQ(intersectLineCircle({0, 0, 200}, {-300, 100}, {0, 0}), std::nullopt);
    // Also from a start on the circle, where every t would otherwise solve the equation.
    EXPECT_EQ(intersectLineCircle({0, 0, 200}, {200, 0}, {0, 0}), std::nullopt);
}

// Lines and circles whose coefficients A, B, C or the discriminant exceed a double.
struct OverflowCase {
    const char* name;
    CircleShape circle;
    Vec2 p, v;
};
void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.name;
}

class IntersectOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(IntersectOverflowTest, RaisesOverflow) {
    const OverflowCase& c = GetParam();
    EXPECT_EQ(faultOf([&] { intersectLineCircle(c.circle, c.p, c.v); }), ArithmeticFault::Overflow);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, IntersectOverflowTest,
    ::testing::Values(
        // A = v.v = 1e400.
        OverflowCase{"huge_direction", {0, 0, 200}, {-300, 100}, {1e200, 0}},
        // C holds p.p = 1e400.
        OverflowCase{"huge_start", {0, 0, 200}, {1e200, 0}, {1, 0}},
        // C holds r^2 = 1e400.
        OverflowCase{"huge_radius", {0, 0, 1e200}, {-300, 100}, {400, 0}},
        // C holds (2 p.y - n) n = 1e400.
        OverflowCase{"huge_centre", {0, 1e200, 200}, {-300, 100}, {400, 0}},
        // A = 1e200, B = 2e160 and C = 0 (the start lies on the circle), but B^2 = 4e320.
        OverflowCase{"huge_discriminant", {0, 0, 1e60}, {1e60, 0}, {1e100, 0}}),
    kByName);

struct RadiusCase {
    const char* name;
    CircleShape circle;
    Vec2 p, radius;
};
void PrintTo(const RadiusCase& c, std::ostream* os) {
    *os << c.name;
}

class RadiusVectorTest : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(RadiusVectorTest, RunsFromCentreToPoint) {
    const RadiusCase& c = GetParam();
    const Vec2 got = radiusVector(c.circle, c.p);
    EXPECT_NEAR(got.x, c.radius.x, kPointTol);
    EXPECT_NEAR(got.y, c.radius.y, kPointTol);
    // For a point on the circle the vector is a radius.
    EXPECT_NEAR(std::hypot(got.x, got.y), c.circle.r, kPointTol);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, RadiusVectorTest,
    ::testing::Values(RadiusCase{"left_point_off_centre", {100, 50, 50}, {50, 50}, {-50, 0}},
                      RadiusCase{"upper_left_entry_point", {0, 0, 200}, {-kS3, 100}, {-kS3, 100}},
                      RadiusCase{"lower_right_off_centre", {100, 50, 50}, {130, 10}, {30, -40}}),
    kByName);

}  // namespace
}  // namespace lumera::optics
