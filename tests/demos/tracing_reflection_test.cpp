// A denser medium outside the circle: rays beyond the critical angle are totally reflected and
// end at the boundary; rays below it are refracted away from the normal.

#include "demos/tracingtest.h"

#include <gtest/gtest.h>

#include <cmath>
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
                      ReflectionCase{"grazing_beyond_rounding", 1.0 + 1e-11, 1.0, kPi / 2}),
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

// A sine that only rounding puts above 1 gives 90 degrees: the grazing ray goes on along the
// tangent, which meets the circle nowhere else, so only the inner ray is appended and it is
// drawn as a line.
TEST_F(OpticsStage, SineAboveOneByRoundingGivesRightAngle) {
    f.scene.n1 = 1.0 + 1e-13;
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

}  // namespace
}  // namespace lumera::test
