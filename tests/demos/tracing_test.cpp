// One ray through one circle with the default indices (outside 1, inside 1.33167): the rays it
// appends, the angles it reports, what it draws and what it makes and releases.

#include "platform/errors.h"
#include "demos/tracingtest.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace lumera::test {
namespace {

using test::PrintTo;

const double kS3 = 100 * std::sqrt(3.0);
constexpr double kN2 = 1.33167;

// The ray from (-300, side * 100) along (400, 0) through the circle (0, 0) r 200; side -1 is
// the mirror image below the axis.
struct SideCase {
    const char* name;
    double side;
};

class WorkedExample : public OpticsStage, public ::testing::WithParamInterface<SideCase> {
protected:
    // Angles at entry, from the geometry: the normal meets the horizontal ray at 30 degrees.
    const double alpha = std::asin(0.5);
    const double beta = std::asin(std::sin(alpha) * (1.0 / kN2));
    const double delta = alpha - beta;
};

TEST_P(WorkedExample, EntersAndLeaves) {
    const double s = GetParam().side;
    const Circle& circle = addCircle(0, 0, 200);
    const Line& given = addRay(-300, s * 100, 400, 0);
    const Point* const givenPoint = given.point;
    const Vector* const givenDirection = given.direction;
    const std::size_t before = f.scene.lines.size();

    EXPECT_EQ(refract(given, &circle), RayEnd::Travels);

    ASSERT_EQ(f.scene.lines.size(), before + 2);
    const Line& inner = line(before);
    const Line& outgoing = line(before + 1);
    const Pt exit = chordEnd({-kS3, s * 100}, -s * delta, 0, 0);

    EXPECT_NEAR(inner.point->x, -kS3, 1e-9);
    EXPECT_NEAR(inner.point->y, s * 100, 1e-9);
    EXPECT_EQ(inner.point->name, QStringLiteral("p1"));
    EXPECT_EQ(inner.point->color, clRed);
    EXPECT_EQ(inner.direction->dx, 50.0);
    EXPECT_NEAR(inner.direction->dy, 50 * std::tan(-s * delta), 1e-9);  // about -s * 6.98

    EXPECT_NEAR(outgoing.point->x, exit.x, 1e-6);  // about (194, s * 48.7)
    EXPECT_NEAR(outgoing.point->y, exit.y, 1e-6);
    EXPECT_EQ(outgoing.point->name, QStringLiteral("p2"));
    EXPECT_EQ(outgoing.point->color, clRed);
    EXPECT_EQ(outgoing.direction->dx, 50.0);
    EXPECT_NEAR(outgoing.direction->dy, 50 * std::tan(-s * 2 * delta), 1e-9);  // about -s * 14.2


    // One report per boundary; the exit gives back the entry's angles swapped.
    ASSERT_EQ(f.port.reports.size(), 2u);
    EXPECT_EQ(f.port.reports[0].title, passTitle(alpha, beta));
    EXPECT_EQ(f.port.reports[0].message, QStringLiteral("°"));
    EXPECT_EQ(f.port.reports[1].title, passTitle(beta, alpha));
    EXPECT_EQ(f.port.reports[1].message, QStringLiteral("°"));


    // The given line is left as it was, in its place.
    EXPECT_EQ(&line(before - 1), &given);
    EXPECT_EQ(given.point, givenPoint);
    EXPECT_EQ(given.direction, givenDirection);
    EXPECT_EQ(given.point->x, -300.0);
    EXPECT_EQ(given.point->y, s * 100);
    EXPECT_EQ(given.point->color, clLime);
    EXPECT_EQ(given.direction->dx, 400.0);
    EXPECT_EQ(given.direction->dy, 0.0);
    EXPECT_EQ(f.scene.points.size(), 1u);
    EXPECT_EQ(f.scene.circles.size(), 1u);
}

TEST_P(WorkedExample, DrawsEachPieceInItsStartColour) {
    const double s = GetParam().side;
    const Circle& circle = addCircle(0, 0, 200);
    refract(addRay(-300, s * 100, 400, 0), &circle);
    const Pt entry{-kS3, s * 100};
    const Pt exit = chordEnd(entry, -s * delta, 0, 0);

    // The incoming piece, in its start point's colour, stops at the boundary.
    EXPECT_EQ(at(-250, s * 100), kGreen);
    EXPECT_EQ(at(-100, s * 100), kBlack);
    // The inner chord is red: a point a quarter of the way along it.
    const Pt quarter{entry.x + (exit.x - entry.x) / 4, entry.y + (exit.y - entry.y) / 4};
    EXPECT_TRUE(nearInColumn(quarter.x, quarter.y, kRed));
    // The first stretch of the outgoing ray (50 units in x) with the exit point's cross; nothing
    // beyond it.
    const double slope = std::tan(-s * 2 * delta);
    EXPECT_TRUE(nearInColumn(exit.x + 25, exit.y + 25 * slope, kRed));
    EXPECT_EQ(pixel(f.canvas, col(exit.x), row(exit.y) - 1), kRed);
    EXPECT_EQ(pixel(f.canvas, col(exit.x), row(exit.y) + 1), kRed);
    EXPECT_EQ(at(exit.x + 80, exit.y + 80 * slope), kBlack);
    EXPECT_EQ(at(exit.x + 200, exit.y + 200 * slope), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Refraction, WorkedExample,
                         ::testing::Values(SideCase{"above_axis", 1}, SideCase{"below_axis", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angles are written with the decimal separator of the current locale.
TEST_F(OpticsStage, AnglesUseTheLocaleSeparator) {
    const double alpha = std::asin(0.5), beta = std::asin(0.5 / kN2);
    const QString title = passTitle(alpha, beta);
    ASSERT_TRUE(title.contains(QLatin1Char('.')));
    QString czech = title;
    czech.replace(QLatin1Char('.'), QLatin1Char(','));

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    const Circle& circle = addCircle(0, 0, 200);
    refract(addRay(-300, 100, 400, 0), &circle);
    QLocale::setDefault(saved);

    ASSERT_EQ(f.port.reports.size(), 2u);
    EXPECT_EQ(f.port.reports[0].title, czech);
}

TEST_F(OpticsStage, RayAlongTheAxisGoesStraightThrough) {
    const Circle& circle = addCircle(0, 0, 200);
    refract(addRay(-300, 0, 400, 0), &circle);

    ASSERT_EQ(f.scene.lines.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(line(i).direction->dx, 50.0) << i;
        EXPECT_NEAR(line(i).direction->dy, 0.0, 1e-12) << i;
    }
    EXPECT_NEAR(line(1).point->x, -200.0, 1e-9);
    EXPECT_NEAR(line(2).point->x, 200.0, 1e-9);
    EXPECT_NEAR(line(2).point->y, 0.0, 1e-9);
    ASSERT_EQ(f.port.reports.size(), 2u);
    for (const auto& r : f.port.reports) {
        EXPECT_EQ(r.title, QStringLiteral("alfa: 0° beta: 0"));
        EXPECT_EQ(r.message, QStringLiteral("°"));
    }
}

// A ray that only touches the circle counts as a hit: it meets the normal at 90 degrees and is
// bent into the circle at the critical angle, down where it touches the top and up where it
// touches the bottom. It leaves where its chord ends and crosses the axis behind the lens at
// r / sin(2 delta) from the centre, delta = 90 degrees - beta, on both sides the same (100.827
// for r = 100, the entry panel's circle).
struct TangentCase {
    const char* name;
    double r, side;  // the ray runs along y = side * r
};

class TangentRay : public OpticsStage, public ::testing::WithParamInterface<TangentCase> {};

TEST_P(TangentRay, IsRefractedIntoTheCircleAndCrossesTheAxis) {
    const TangentCase& c = GetParam();
    const Circle& circle = addCircle(0, 0, c.r);
    const Line& given = addRay(-300 - c.r, c.side * c.r, 400, 0);
    EXPECT_EQ(refract(given, &circle), RayEnd::Travels);

    const double beta = std::asin(1.0 / kN2);  // about 48.7 degrees
    const double delta = std::numbers::pi / 2 - beta;
    ASSERT_EQ(f.scene.lines.size(), 3u);
    EXPECT_NEAR(line(1).point->x, 0.0, 1e-9);
    EXPECT_NEAR(line(1).point->y, c.side * c.r, 1e-9);
    EXPECT_NEAR(line(1).direction->dy, 50 * std::tan(-c.side * delta), 1e-9);
    EXPECT_LT(line(1).direction->dy * c.side, 0.0);
    ASSERT_EQ(f.port.reports.size(), 2u);
    EXPECT_EQ(f.port.reports[0].title, passTitle(std::numbers::pi / 2, beta));
    EXPECT_EQ(f.port.reports[1].title, passTitle(beta, std::numbers::pi / 2));
    // No second point on entry: only the entry and exit points are left.

    const Pt exit = chordEnd({0, c.side * c.r}, -c.side * delta, 0, 0);
    const Line& outgoing = line(2);
    EXPECT_NEAR(std::hypot(outgoing.point->x, outgoing.point->y), c.r, 1e-6);
    EXPECT_NEAR(outgoing.point->x, exit.x, 1e-6);
    EXPECT_NEAR(outgoing.point->y, exit.y, 1e-6);
    // Steep (about 83 degrees), and beta at the exit an ulp of its sine short of 90 degrees.
    EXPECT_NEAR(outgoing.direction->dy, 50 * std::tan(-c.side * 2 * delta), 1e-3);
    const double crossing =
        outgoing.point->x - outgoing.point->y * outgoing.direction->dx / outgoing.direction->dy;
    EXPECT_NEAR(crossing, c.r / std::sin(2 * delta), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Refraction, TangentRay,
                         ::testing::Values(TangentCase{"r200_top", 200, 1},
                                           TangentCase{"r200_bottom", 200, -1},
                                           TangentCase{"r100_top", 100, 1},
                                           TangentCase{"r100_bottom", 100, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry panel's case of a tangent below the centre, which used to leave horizontally: the
// exact mirror image of the tangent above it, crossing the axis at the same point.
TEST_F(OpticsStage, TangentBelowTheCentreMirrorsTheOneAbove) {
    const Circle& circle = addCircle(0, 0, 100);
    refract(addRay(-400, 100, 100, 0), &circle);
    refract(addRay(-400, -100, 100, 0), &circle);
    ASSERT_EQ(f.scene.lines.size(), 6u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(line(i + 3).point->x, line(i).point->x) << i;
        EXPECT_EQ(line(i + 3).point->y, -line(i).point->y) << i;
        EXPECT_EQ(line(i + 3).direction->dy, -line(i).direction->dy) << i;
    }
    const auto crossing = [&](const Line& l) {
        return l.point->x - l.point->y * l.direction->dx / l.direction->dy;
    };
    EXPECT_NEAR(crossing(line(2)), 100.827, 5e-4);
    EXPECT_EQ(crossing(line(5)), crossing(line(2)));
    EXPECT_EQ(f.port.reports[3].title, f.port.reports[1].title);  // "alfa: 48.672° beta: 90"
}

// Travelling left, the ray is turned back to the right at its entry; the inner ray points out of
// the circle and the exit pass starts and ends at the entry point.
TEST_F(OpticsStage, RayTravellingLeftTurnsBackAtEntry) {
    const Circle& circle = addCircle(0, 0, 200);
    const Line& given = addRay(300, 100, -400, 0);
    refract(given, &circle);

    const double delta = std::asin(0.5) - std::asin(0.5 / kN2);
    ASSERT_EQ(f.scene.lines.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_NEAR(line(i).point->x, kS3, 1e-9) << i;
        EXPECT_NEAR(line(i).point->y, 100.0, 1e-9) << i;
        EXPECT_EQ(line(i).direction->dx, 50.0) << i;
    }
    EXPECT_NEAR(line(1).direction->dy, 50 * std::tan(delta), 1e-9);  // about 6.98
    EXPECT_NEAR(line(2).direction->dy, 0.0, 1e-9);
    EXPECT_EQ(f.port.reports.size(), 2u);
}

// A ray through two lenses: the second call takes the ray that the first left last in Lines.
TEST_F(OpticsStage, TwoCallsOnTwoCircles) {
    const Circle& a = addCircle(0, 0, 200);
    const Circle& b = addCircle(400, 0, 80);
    refract(addRay(-300, 100, 400, 0), &a);
    const Pt exitA{line(2).point->x, line(2).point->y};
    refract(*f.scene.lines.back(), &b);

    ASSERT_EQ(f.scene.lines.size(), 5u);
    for (std::size_t i : {3u, 4u})
        EXPECT_NEAR(std::hypot(line(i).point->x - 400, line(i).point->y), 80.0, 1e-6) << i;
    EXPECT_LT(line(3).point->x, line(4).point->x);
    EXPECT_EQ(f.port.reports.size(), 4u);

    // Each exit point carries its cross, and the second stretch leaves from the second exit.
    const Pt exitB{line(4).point->x, line(4).point->y};
    for (const Pt& p : {exitA, exitB}) {
        EXPECT_EQ(pixel(f.canvas, col(p.x), row(p.y) - 1), kRed);
        EXPECT_EQ(pixel(f.canvas, col(p.x), row(p.y) + 1), kRed);
    }
    const double slope = line(4).direction->dy / 50;
    EXPECT_TRUE(nearInColumn(exitB.x + 25, exitB.y + 25 * slope, kRed));
}

// A vertical line cannot give its inclination: the division by zero ends the entry pass after
// the piece to the boundary was drawn and before any ray was appended.
TEST_F(OpticsStage, VerticalLineDividesByZero) {
    const Circle& circle = addCircle(0, 0, 200);
    const Line& given = addRay(50, -300, 0, 5);

    EXPECT_THROW(refract(given, &circle), EZeroDivide);

    EXPECT_EQ(f.scene.lines.size(), 1u);
    EXPECT_TRUE(f.port.reports.empty());
    EXPECT_EQ(at(50, -250), kGreen);
    EXPECT_EQ(at(50, -150), kBlack);
}

// Each arithmetic fault of the optics reaches the caller as the program's error of its kind,
// with the message that the error box shows, and nothing is appended or reported after it.
struct FaultCase {
    const char* name;
    double m, n, r;       // the circle
    double x, y, dx, dy;  // the ray
    QString (*message)();
    bool (*isKind)(const std::exception&);
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

template <typename E>
bool is(const std::exception& e) {
    return dynamic_cast<const E*>(&e) != nullptr;
}

class OpticsFault : public OpticsStage, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OpticsFault, ReachesTheCallerAsTheProgramsError) {
    const FaultCase& c = GetParam();
    const Circle& circle = addCircle(c.m, c.n, c.r);
    const Line& given = addRay(c.x, c.y, c.dx, c.dy);
    try {
        refract(given, &circle);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(c.isKind(e));
        EXPECT_EQ(errorMessage(e), c.message());
    }
    EXPECT_EQ(f.scene.lines.size(), 1u);
    EXPECT_TRUE(f.port.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refraction, OpticsFault,
    ::testing::Values(
        FaultCase{"vertical_line_divides_by_zero", 0, 0, 200, 50, -300, 0, 5,
                  [] { return EZeroDivide().message(); }, is<EZeroDivide>},
        // The slope -1 / 1e-320 is beyond a double.
        FaultCase{"denormal_dx_overflows", 0, 0, 200, 50, 300, 1e-320, -1,
                  [] { return EOverflow().message(); }, is<EOverflow>},
        // r^2 is beyond a double: the line-circle roots overflow before anything is drawn.
        FaultCase{"huge_circle_overflows", 0, 0, 1e200, -300, 100, 400, 0,
                  [] { return EOverflow().message(); }, is<EOverflow>},
        // A circle of radius 0 on the ray: the touching point is the centre, whose radius
        // vector is zero, and its angle with the ray is 0 / 0.
        FaultCase{"zero_radius_is_invalid_operation", 0, 0, 0, -300, 0, 400, 0,
                  [] { return EInvalidOp().message(); }, is<EInvalidOp>}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissCase {
    const char* name;
    double x0, y0, dx, dy;
    bool withCircle, fullLines;
    std::optional<Pt> ahead, behind;  // world points that drawLine colours (or not: behind)
};

class RefractionMiss : public OpticsStage, public ::testing::WithParamInterface<MissCase> {};

TEST_P(RefractionMiss, AppendsNothingAndDrawsTheLine) {
    const MissCase& c = GetParam();
    const Circle& circle = addCircle(0, 0, 200);
    f.scene.fullLines = c.fullLines;
    f.port.showReport(Report::info(QStringLiteral("earlier"), QStringLiteral("text")));
    const Line& given = addRay(c.x0, c.y0, c.dx, c.dy);
    const QImage before = f.canvas.image().copy();

    EXPECT_EQ(refract(given, c.withCircle ? &circle : nullptr), RayEnd::Travels);

    EXPECT_EQ(f.scene.lines.size(), 1u);
    EXPECT_EQ(f.scene.lines.back().get(), &given);
    EXPECT_EQ(f.port.reports.size(), 1u);  // only the earlier one
    if (c.ahead) {
        EXPECT_EQ(at(c.ahead->x, c.ahead->y), kGreen);
    }
    if (c.behind) {
        EXPECT_EQ(at(c.behind->x, c.behind->y), c.fullLines ? kGreen : kBlack);
    }
    if (!c.ahead && !c.behind) {
        EXPECT_EQ(f.canvas.image(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refraction, RefractionMiss,
    ::testing::Values(
        MissCase{"passes_above", -300, 300, 400, 0, true, false, Pt{480, 300}, Pt{-400, 300}},
        MissCase{"passes_above_whole_line", -300, 300, 400, 0, true, true, Pt{480, 300},
                 Pt{-400, 300}},
        MissCase{"no_circle", -300, 100, 400, 0, false, false, Pt{100, 100}, Pt{-400, 100}},
        MissCase{"zero_direction", -300, 100, 0, 0, true, false, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Every object made by the calls belongs to the scene and goes with it, exactly once (the
// sanitizer build sees a leak or a second release), and every ray keeps its own start point and
// direction while the scene lives.
TEST(RefractionOwnership, SceneReleasesEverythingOnce) {
    {
        StageFixture s;
        s.scene.circles.push_back(std::make_unique<Circle>(0, 0, 200));
        s.scene.circles.push_back(std::make_unique<Circle>(400, 0, 80));
        for (double y : {100.0, -100.0, 0.0, 200.0, 300.0}) {
            s.scene.points.push_back(std::make_unique<Point>(-300, y, clLime, QStringLiteral("b")));
            s.scene.lines.push_back(std::make_unique<Line>(s.scene.points.back().get(),
                                                            std::make_unique<Vector>(400, 0)));
            for (const auto& circle : s.scene.circles)
                refractThroughCircle(s.stage, *s.scene.lines.back(), circle.get());
        }
        ASSERT_GT(s.scene.lines.size(), 5u);
        for (const auto& line : s.scene.lines) {
            EXPECT_TRUE(std::isfinite(line->point->x) && std::isfinite(line->direction->dy));
            if (line->point->name != QStringLiteral("b")) {
                EXPECT_EQ(line->point->color, clRed);
            }
        }
        s.scene.clear();
        EXPECT_TRUE(s.scene.points.empty() && s.scene.lines.empty() && s.scene.circles.empty());
    }
}

}  // namespace
}  // namespace lumera::test
