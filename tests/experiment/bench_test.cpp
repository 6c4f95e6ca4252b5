// The bench's trace through each kind of element against closed forms: a ball as the
// one-circle trace has it, a plate's lateral shift t sin(theta - theta') / cos(theta'), a
// prism's minimum deviation, a thick lens's back focus by the lensmaker's formula with its
// thickness, a screen where the light lands, and total reflection followed or ended.

#include "experiment/bench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "optics/paraxial.h"
#include "optics/singleray.h"

namespace lumera {
namespace {

using optics::Vec2;

template <typename T>
Bench benchOf(T element, double n1 = 1.0, double n = 1.5) {
    element.medium.customIndex = n;
    Bench bench;
    bench.n1 = n1;
    bench.elements.push_back(std::make_unique<T>(element));
    return bench;
}

double angleOf(Vec2 v) {
    return std::atan2(v.y, v.x);
}

// The ball on the bench is the ball of the one-circle trace: the same points and the same
// direction onward, for rays across the whole ball, both ways of the indices.
TEST(BenchBall, TracesAsTheOneCircleTrace) {
    BallLens ball;
    ball.centre = {30, 5};
    ball.radius = 100;
    for (const double n2 : {1.5, 2.4, 0.8}) {
        const BenchOptics optics(benchOf(ball, 1.0, n2), 587.6);
        for (double h = -99.5; h <= 99.5; h += 3.7) {
            SCOPED_TRACE(testing::Message() << "n2 " << n2 << " h " << h);
            const Vec2 start{-500, h}, d{1, 0.01};
            const LightPath path = optics.trace(start, d);
            const optics::TracedRay exact =
                optics::traceThroughCircle(start, d, {30, 5, 100}, 1.0, n2);
            if (exact.fate == optics::RayFate::ReflectedAtEntry ||
                exact.fate == optics::RayFate::ReflectedAtExit) {
                EXPECT_EQ(path.end, PathEnd::TotallyReflected);
            } else {
                EXPECT_EQ(path.end, PathEnd::Escaped);
            }
            ASSERT_EQ(int(path.points.size()), exact.count);
            for (int i = 0; i < exact.count; ++i) {
                EXPECT_NEAR(path.points[std::size_t(i)].x, exact.points[std::size_t(i)].x, 1e-9);
                EXPECT_NEAR(path.points[std::size_t(i)].y, exact.points[std::size_t(i)].y, 1e-9);
            }
            if (exact.onward && path.onward) {
                const double l = std::hypot(exact.onward->x, exact.onward->y);
                EXPECT_NEAR(path.onward->x, exact.onward->x / l, 1e-12);
                EXPECT_NEAR(path.onward->y, exact.onward->y / l, 1e-12);
            }
        }
    }
}

struct PlateCase {
    const char* name;
    double thetaDeg, n, thickness;
};
void PrintTo(const PlateCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchPlate : public ::testing::TestWithParam<PlateCase> {};

// A ray through an upright plate leaves parallel to itself, shifted sideways by
// t sin(theta - theta') / cos(theta'), sin(theta) = n sin(theta').
TEST_P(BenchPlate, ShiftsARayByTheClosedForm) {
    const PlateCase c = GetParam();
    Plate plate;
    plate.thickness = c.thickness;
    plate.halfHeight = 280;
    const double theta = c.thetaDeg * std::numbers::pi / 180;
    const Vec2 d{std::cos(theta), std::sin(theta)};
    const Vec2 start{-300, -300 * std::tan(theta)};  // through the origin
    const LightPath path = BenchOptics(benchOf(plate, 1.0, c.n), 587.6).trace(start, d);
    ASSERT_EQ(path.end, PathEnd::Escaped);
    ASSERT_EQ(path.points.size(), 3u);
    EXPECT_NEAR(path.onward->x, d.x, 1e-12);
    EXPECT_NEAR(path.onward->y, d.y, 1e-12);
    // The distance of the leaving line from the incoming one.
    const Vec2 exit = path.points[2];
    const double shift = std::fabs(exit.y * d.x - exit.x * d.y);
    const double inside = std::asin(std::sin(theta) / c.n);
    EXPECT_NEAR(shift, c.thickness * std::sin(theta - inside) / std::cos(inside), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Angles, BenchPlate,
                         ::testing::Values(PlateCase{"Normal", 0, 1.5, 40},
                                           PlateCase{"Thirty", 30, 1.5, 40},
                                           PlateCase{"SixtyThick", 60, 1.7, 120},
                                           PlateCase{"Steep", 80, 1.5, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PrismCase {
    const char* name;
    double apexDeg, n;
};
void PrintTo(const PrismCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchPrism : public ::testing::TestWithParam<PrismCase> {};

// At minimum deviation the ray crosses the prism parallel to its base: it meets the first face
// at i with sin(i) = n sin(A / 2) and is turned by D = 2 i - A in all, where
// n = sin((A + D) / 2) / sin(A / 2).
TEST_P(BenchPrism, DeviatesByTheMinimumDeviationWhenPassingSymmetrically) {
    const PrismCase c = GetParam();
    Prism prism;
    prism.apex = c.apexDeg * std::numbers::pi / 180;
    prism.side = 200;
    const double i = std::asin(c.n * std::sin(prism.apex / 2));
    // The first face's outward normal points up-left at A / 2 from the horizontal's normal: a
    // ray rising at i - A / 2 meets it at i.
    const double rise = i - prism.apex / 2;
    const Vec2 d{std::cos(rise), std::sin(rise)};
    const Vec2 start{-400, -400 * std::tan(rise)};  // through the centroid
    const LightPath path = BenchOptics(benchOf(prism, 1.0, c.n), 587.6).trace(start, d);
    ASSERT_EQ(path.end, PathEnd::Escaped);
    ASSERT_EQ(path.points.size(), 3u);
    const Vec2 chord{path.points[2].x - path.points[1].x, path.points[2].y - path.points[1].y};
    EXPECT_NEAR(angleOf(chord), 0, 1e-9);  // parallel to the base
    const double deviation = rise - angleOf(*path.onward);
    EXPECT_NEAR(deviation, 2 * i - prism.apex, 1e-9);
    EXPECT_NEAR(c.n, std::sin((prism.apex + deviation) / 2) / std::sin(prism.apex / 2), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Prisms, BenchPrism,
                         ::testing::Values(PrismCase{"Equilateral", 60, 1.5},
                                           PrismCase{"EquilateralFlint", 60, 1.62},
                                           PrismCase{"Narrow", 30, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LensCase {
    const char* name;
    double r1, r2, thickness;
};
void PrintTo(const LensCase& c, std::ostream* os) {
    *os << c.name;
}

class BenchThickLens : public ::testing::TestWithParam<LensCase> {};

// A ray near the axis leaves a thick lens crossing the axis at its back focus: the back focal
// distance of the lensmaker's formula with thickness, from the second vertex.
TEST_P(BenchThickLens, NearAxisRaysMeetAtTheBackFocus) {
    const LensCase c = GetParam();
    ThickLens lens;
    lens.r1 = c.r1;
    lens.r2 = c.r2;
    lens.thickness = c.thickness;
    lens.aperture = 80;
    ASSERT_TRUE(lens.feasible());
    const double h = 1e-3;
    const LightPath path = BenchOptics(benchOf(lens, 1.0, 1.5), 587.6).trace({-500, h}, {1, 0});
    ASSERT_EQ(path.end, PathEnd::Escaped);
    ASSERT_EQ(path.points.size(), 3u);
    const Vec2 exit = path.points[2];
    const double crossing = exit.x - exit.y * path.onward->x / path.onward->y;
    const std::optional<optics::ThickLensFocus> f =
        optics::thickLensFocus(1.0, 1.5, c.r1, c.r2, c.thickness);
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(crossing - c.thickness / 2, f->backFocalDistance,
                1e-5 * std::fabs(f->backFocalDistance));
}

INSTANTIATE_TEST_SUITE_P(Lenses, BenchThickLens,
                         ::testing::Values(LensCase{"Biconvex", 200, -200, 60},
                                           LensCase{"PlanoConvex", 200, 0, 40},
                                           LensCase{"ConvexPlano", 0, -200, 40},
                                           LensCase{"Meniscus", 150, 300, 40},
                                           LensCase{"Biconcave", -200, 200, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam ends on a screen across the axis, each ray where its line meets it.
TEST(BenchScreen, StopsTheLightWhereItLands) {
    Screen screen;
    screen.first = {300, 200};
    screen.second = {300, -200};
    const BenchOptics optics(benchOf(screen), 587.6);
    const LightPath path = optics.trace({-300, 50}, {1, 0});
    EXPECT_EQ(path.end, PathEnd::OnScreen);
    EXPECT_EQ(path.screen, 0);
    EXPECT_NEAR(path.points.back().x, 300, 1e-12);
    EXPECT_NEAR(path.along, 150.0 / 400, 1e-12);
    EXPECT_EQ(optics.trace({-300, 250}, {1, 0}).end, PathEnd::Escaped);
}

// Inside a plate a ray beyond the critical angle is totally reflected: it ends there unless the
// bench follows reflections, when it bounces between the faces up to the limit.
TEST(BenchReflection, EndsAtTheBoundaryOrBouncesUpToTheLimit) {
    Plate guide;
    guide.thickness = 2000;  // a long light guide along the axis
    guide.halfHeight = 20;
    Bench bench = benchOf(guide, 1.0, 1.5);
    const Vec2 start{-900, 0}, d{std::cos(0.5), std::sin(0.5)};  // 61 degrees at the faces
    LightPath ended = BenchOptics(bench, 587.6).trace(start, d);
    EXPECT_EQ(ended.end, PathEnd::TotallyReflected);
    EXPECT_EQ(ended.points.size(), 2u);
    EXPECT_NEAR(ended.points[1].y, 20, 1e-9);
    bench.followReflections = true;
    bench.bounceLimit = 5;
    const LightPath bounced = BenchOptics(bench, 587.6).trace(start, d);
    EXPECT_EQ(bounced.end, PathEnd::BounceLimit);
    EXPECT_EQ(bounced.reflections, 5);
    for (std::size_t i = 1; i < bounced.points.size(); ++i)
        EXPECT_NEAR(std::fabs(bounced.points[i].y), 20, 1e-9) << i;
}

// Several elements in a row: a plate, then a ball, then a screen; the path passes each.
TEST(BenchSeveral, PassesEachElementInTurn) {
    Bench bench;
    auto plate = std::make_unique<Plate>();
    plate->centre = {-300, 0};
    bench.elements.push_back(std::move(plate));
    auto ball = std::make_unique<BallLens>();
    bench.elements.push_back(std::move(ball));
    auto screen = std::make_unique<Screen>();
    bench.elements.push_back(std::move(screen));
    const LightPath path = BenchOptics(bench, 587.6).trace({-600, 30}, {1, 0});
    EXPECT_EQ(path.end, PathEnd::OnScreen);
    EXPECT_EQ(path.screen, 2);
    EXPECT_EQ(path.points.size(), 6u);  // start, plate in and out, ball in and out, screen
    const Bench copy = bench;
    EXPECT_EQ(copy.elements.size(), 3u);
    EXPECT_NE(copy.elements[0].get(), bench.elements[0].get());
}

}  // namespace
}  // namespace lumera
