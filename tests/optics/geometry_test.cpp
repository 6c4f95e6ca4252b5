// Vector geometry: lengths, the acute angle between two lines, where a line meets a circle and
// the radius vector that serves as the normal.

#include "errors.h"
#include "geometry.h"
#include "opticstest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace lumera::test {
namespace {

using test::PrintTo;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-12;

struct LengthCase {
    const char* name;
    double dx, dy, length;
};

class VectorLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(VectorLengthTest, IsEuclidean) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(VectorLength(Tvector(c.dx, c.dy)), c.length);
}

INSTANTIATE_TEST_SUITE_P(Geometry, VectorLengthTest,
                         ::testing::Values(LengthCase{"three_four", 3, 4, 5},
                                           LengthCase{"negative_parts", -3, -4, 5},
                                           LengthCase{"along_y", 0, -7, 7},
                                           LengthCase{"zero", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AngleCase {
    const char* name;
    double ax, ay, bx, by, angle;
};

class AngleBetweenTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetweenTest, SameInBothOrders) {
    const AngleCase& c = GetParam();
    const Tvector a(c.ax, c.ay), b(c.bx, c.by);
    EXPECT_NEAR(AngleBetween(a, b), c.angle, kTol);
    EXPECT_NEAR(AngleBetween(b, a), c.angle, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, AngleBetweenTest,
    ::testing::Values(AngleCase{"opposite", 1, 0, -1, 0, 0},
                      AngleCase{"perpendicular", 1, 0, 0, 5, kPi / 2},
                      AngleCase{"diagonal", 1, 0, 1, 1, kPi / 4},
                      AngleCase{"obtuse_pair_gives_acute_angle", 1, 0, -1, 1, kPi / 4},
                      AngleCase{"sixty_degrees", 1, 0, 1, std::sqrt(3.0), kPi / 3},
                      AngleCase{"normal_and_horizontal_ray", -100 * std::sqrt(3.0), 100, 400, 0,
                                kPi / 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Vectors along one line whose quotient |a.b| / (|a| |b|) rounds to 1 or just above it.
struct CollinearCase {
    const char* name;
    double ax, ay, bx, by;
    bool above;  // the rounded quotient exceeds 1 (otherwise it is exactly 1)
};

class AngleBetweenCollinearTest : public ::testing::TestWithParam<CollinearCase> {};

TEST_P(AngleBetweenCollinearTest, QuotientAtOrAboveOneGivesZero) {
    const CollinearCase& c = GetParam();
    // The quotient as the angle forms it, to be sure the row reaches the case it is meant for.
    const double la = std::sqrt(c.ax * c.ax + c.ay * c.ay);
    const double lb = std::sqrt(c.bx * c.bx + c.by * c.by);
    const double q = std::fabs(c.ax * c.bx + c.ay * c.by) / (la * lb);
    if (c.above) {
        ASSERT_GT(q, 1.0);
    } else {
        ASSERT_EQ(q, 1.0);
    }
    const Tvector a(c.ax, c.ay), b(c.bx, c.by);
    EXPECT_EQ(AngleBetween(a, b), 0.0);
    EXPECT_EQ(AngleBetween(b, a), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, AngleBetweenCollinearTest,
    ::testing::Values(CollinearCase{"rounds_to_one", 1, 1, 3, 3, false},
                      CollinearCase{"rounds_to_one_opposite", 1, 2, -7, -14, false},
                      CollinearCase{"rounds_above_one", 2, 3, 4, 6, true},
                      CollinearCase{"rounds_above_one_opposite", 2, 3, -2, -3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, AngleWithZeroVectorIsInvalidOperation) {
    const Tvector zero(0, 0), x(1, 0);
    EXPECT_THROW(AngleBetween(zero, x), EInvalidOp);
    EXPECT_THROW(AngleBetween(x, zero), EInvalidOp);
    EXPECT_THROW(AngleBetween(zero, zero), EInvalidOp);
}

struct IntersectCase {
    const char* name;
    double m, n, r;          // circle
    double x0, y0, dx, dy;   // line
    std::optional<Pt> p1, p2;
};

const double kS3 = 100 * std::sqrt(3.0);

class IntersectLineCircleTest : public ::testing::TestWithParam<IntersectCase> {};

// The slots start with points of their own, so that a slot left alone, replaced or emptied can
// be told apart, and the counter shows that the replaced points were released.
TEST_P(IntersectLineCircleTest, FillsSlots) {
    const IntersectCase& c = GetParam();
    const Tcircle circle(c.m, c.n, c.r);
    Tbod start(c.x0, c.y0, clLime, QStringLiteral("bod0"));
    const Tline line(&start, std::make_unique<Tvector>(c.dx, c.dy));
    auto first = std::make_unique<Tbod>(1, 2, clWhite, QStringLiteral("old1"));
    auto second = std::make_unique<Tbod>(3, 4, clWhite, QStringLiteral("old2"));
    const Alive base;

    IntersectLineCircle(circle, line, first, second);

    auto check = [](const std::unique_ptr<Tbod>& slot, const std::optional<Pt>& want,
                    const char* name) {
        if (!want) {
            EXPECT_EQ(slot, nullptr) << name;
            return;
        }
        ASSERT_NE(slot, nullptr) << name;
        EXPECT_NEAR(slot->x, want->x, 1e-9) << name;
        EXPECT_NEAR(slot->y, want->y, 1e-9) << name;
        EXPECT_EQ(slot->color, TColor(255)) << name;
        EXPECT_EQ(slot->name, QString::fromLatin1(name));
    };
    check(first, c.p1, "p1");
    check(second, c.p2, "p2");
    // Two old points released, as many new ones made as there are results.
    EXPECT_EQ(Alive().since(base).bods, (c.p1 ? 1 : 0) + (c.p2 ? 1 : 0) - 2);
    // The line itself is not touched.
    EXPECT_EQ(line.point, &start);
    EXPECT_EQ(start.x, c.x0);
    EXPECT_EQ(start.y, c.y0);
    EXPECT_EQ(line.direction->dx, c.dx);
    EXPECT_EQ(line.direction->dy, c.dy);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, IntersectLineCircleTest,
    ::testing::Values(
        IntersectCase{"diagonal_secant", 100, 50, 50, 0, 0, 1, 1, Pt{50, 50}, Pt{100, 100}},
        IntersectCase{"horizontal_secant", 0, 0, 200, -300, 100, 400, 0, Pt{-kS3, 100},
                      Pt{kS3, 100}},
        IntersectCase{"reversed_direction_swaps", 0, 0, 200, -300, 100, -400, 0, Pt{kS3, 100},
                      Pt{-kS3, 100}},
        IntersectCase{"start_inside_first_point_behind", 0, 0, 200, 0, 100, 400, 0,
                      Pt{-kS3, 100}, Pt{kS3, 100}},
        IntersectCase{"tangent", 0, 0, 200, -300, 200, 400, 0, Pt{0, 200}, std::nullopt},
        IntersectCase{"miss", 0, 0, 200, -300, 300, 400, 0, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, ZeroDirectionLeavesSlotsAsTheyWere) {
    const Tcircle circle(0, 0, 200);
    Tbod start(-300, 100, clLime, QStringLiteral("bod0"));
    const Tline line(&start, std::make_unique<Tvector>(0, 0));
    auto first = std::make_unique<Tbod>(1, 2, clWhite, QStringLiteral("old1"));
    auto second = std::make_unique<Tbod>(3, 4, clWhite, QStringLiteral("old2"));
    const Tbod* const firstBefore = first.get();
    const Tbod* const secondBefore = second.get();
    const Alive base;

    IntersectLineCircle(circle, line, first, second);

    ASSERT_EQ(first.get(), firstBefore);
    ASSERT_EQ(second.get(), secondBefore);
    EXPECT_EQ(first->name, QStringLiteral("old1"));
    EXPECT_EQ(second->x, 3.0);
    EXPECT_EQ(Alive().since(base).bods, 0);

    // Empty slots stay empty too.
    std::unique_ptr<Tbod> none1, none2;
    IntersectLineCircle(circle, line, none1, none2);
    EXPECT_EQ(none1, nullptr);
    EXPECT_EQ(none2, nullptr);
}

TEST(Geometry, RadiusVectorFromCentreToPoint) {
    const Tcircle circle(100, 50, 50);
    const Tbod p(50, 50, clRed, QStringLiteral("p1"));
    auto normal = std::make_unique<Tvector>(7, 7);
    const Alive base;

    RadiusVector(circle, p, normal);

    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->dx, -50.0);
    EXPECT_EQ(normal->dy, 0.0);
    EXPECT_EQ(Alive().since(base).vectors, 0);  // the previous normal was released

    std::unique_ptr<Tvector> empty;
    RadiusVector(Tcircle(0, 0, 200), Tbod(-kS3, 100, clRed, QStringLiteral("p1")), empty);
    ASSERT_NE(empty, nullptr);
    EXPECT_NEAR(empty->dx, -kS3, 1e-12);
    EXPECT_EQ(empty->dy, 100.0);
    EXPECT_NEAR(VectorLength(*empty), 200.0, 1e-12);
}

}  // namespace
}  // namespace lumera::test
