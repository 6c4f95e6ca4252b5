// The sweep's measurements as the aberration plot takes them: what each tick returns against
// the line it lists and against the geometry of a ball lens, the curves of the last sweeps, and
// the paraxial focus, real or virtual, in millimetres.

#include "demos/aberration.h"
#include "platform/numtext.h"
#include "support/stage.h"
#include "demos/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace lumera::test {
namespace {

// The crossing of a ray at height h through a ball of radius r and relative index n, from the
// centre, worked out from the two refractions: h / sin(2 (alpha - beta)).
double ballCrossing(double h, double r, double n) {
    const double alpha = std::asin(h / r);
    const double beta = std::asin(h / (n * r));
    return h / std::sin(2 * (alpha - beta));
}

// Where a horizontal ray at height h leaves that ball: it enters at the polar angle pi - alpha,
// and the chord inside, at beta to the radius at both ends, spans pi - 2 beta, so it leaves at
// the polar angle 2 beta - alpha; turned by 2 (alpha - beta) towards the axis in all.
struct BallExit {
    QPointF at;
    double turn;
};
BallExit ballExit(double h, double r, double n) {
    const double alpha = std::asin(h / r);
    const double beta = std::asin(h / (n * r));
    return {QPointF(r * std::cos(2 * beta - alpha), r * std::sin(2 * beta - alpha)),
            2 * (alpha - beta)};
}

struct Indices {
    const char* name;
    double n1, n2;
    int virtualCrossings;  // in a full sweep
    bool realFocus;
};

void PrintTo(const Indices& c, std::ostream* os) { *os << c.name; }

const Indices kIndices[] = {
    {"Defaults", 1.0, 1.33167, 0, true},
    {"Glass", 1.0, 1.5, 0, true},
    {"GlassInWater", 1.33167, 1.5, 0, true},
    {"Equal", 1.5, 1.5, 0, false},
    // Every crossing that is listed lies in front of the ball: the rays leave diverging.
    {"OuterDenser", 1.5, 1.0, 66, false},
    {"GlassInDenserGlass", 1.6, 1.5, 81, false},
    // Above 2 n1 the rays cross the axis inside the ball and leave diverging.
    {"ThreeTimesDenser", 1.0, 3.0, 81, false},
};

class SweepReadings : public ::testing::TestWithParam<Indices> {};

// Each tick returns its ray's height and the crossing it listed: the number of its readout line
// exactly, none for the line of a ray along the axis and for "odraz"; the indices and the
// circle it was taken with; where the ray left the circle and whether the crossing lies behind
// that point, as the ball's geometry has it.
TEST_P(SweepReadings, EachTickReturnsWhatItsReadoutLineSaysAndWhereTheRayLeft) {
    const Indices c = GetParam();
    StageFixture f;
    f.scene.n1 = c.n1;
    f.scene.n2 = c.n2;
    SweepProgress timer{true, 0};
    const QString alongAxis = formatGeneral(kNoCrossing / 4, 4, 8);  // "2.5E24"
    int ticks = 0, behind = 0;
    while (timer.running && ticks < 100) {
        const SweepReading r = sweepTick(f.stage, timer);
        ASSERT_EQ(f.port.readout.size(), ticks + 1);
        const QString& line = f.port.readout.back();
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(r.height, f.scene.points.back()->y);
        EXPECT_EQ(r.height, 160 - 4 * ticks);
        EXPECT_EQ(r.n1, c.n1);
        EXPECT_EQ(r.n2, c.n2);
        EXPECT_EQ(r.radius, kSweepRadius);
        ++ticks;
        if (line == QStringLiteral("odraz")) {
            EXPECT_FALSE(r.crossing.has_value());
            EXPECT_FALSE(r.exit.has_value());
                        continue;
        }
        ASSERT_TRUE(r.exit.has_value());
        const BallExit exit = ballExit(r.height, kSweepRadius, c.n2 / c.n1);
        EXPECT_NEAR(r.exit->x(), exit.at.x(), 1e-9 * kSweepRadius);
        EXPECT_NEAR(r.exit->y(), exit.at.y(), 1e-9 * kSweepRadius);
        if (line == alongAxis) {
            EXPECT_FALSE(r.crossing.has_value());
                        continue;
        }
        ASSERT_TRUE(r.crossing.has_value());
        EXPECT_EQ(formatGeneral(r.crossing->distance / 4, 4, 8), line);
        // Behind: the crossing lies against the leaving ray's direction from the exit point.
        const bool virtualOne = r.crossing->kind == optics::CrossingKind::Virtual;
        EXPECT_EQ(virtualOne, (r.crossing->distance - exit.at.x()) * std::cos(exit.turn) < 0);
        behind += virtualOne;
    }
    EXPECT_EQ(ticks, 82);
    EXPECT_EQ(behind, c.virtualCrossings);
}

INSTANTIATE_TEST_SUITE_P(Indices, SweepReadings, ::testing::ValuesIn(kIndices),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases the plot shows: at n1 = 1.5, n2 = 1 the crossing of the ray at 132 lies before its
// exit point; at n2 = 3 the ray at 4 crosses the axis inside the ball, before the crossing
// listed for the line that leaves it.
TEST(SweepReadings, VirtualCrossingsLieBehindTheExitPoint) {
    struct Case {
        double n1, n2;
        int step;
        double crossingMm, exitXMm;
    };
    for (const Case& c : {Case{1.5, 1.0, 7, -33.06, -30.67}, Case{1.0, 3.0, 39, 37.28, 49.70}}) {
        SCOPED_TRACE(c.n2);
        StageFixture f;
        f.scene.n1 = c.n1;
        f.scene.n2 = c.n2;
        SweepProgress timer{true, 0};
        sweepTick(f.stage, timer);
        timer.step = c.step;
        const SweepReading r = sweepTick(f.stage, timer);
        ASSERT_TRUE(r.crossing && r.exit);
        EXPECT_EQ(r.crossing->kind, optics::CrossingKind::Virtual);
        EXPECT_NEAR(r.crossing->distance / 4, c.crossingMm, 0.005);
        EXPECT_NEAR(r.exit->x() / 4, c.exitXMm, 0.005);
    }
}

class ParaxialFocus : public ::testing::TestWithParam<Indices> {};

// The crossings of rays ever closer to the axis approach the focus, in millimetres as the
// readout lists them; it is real where such a ray's crossing lies ahead of its exit point,
// at about x = r.
TEST_P(ParaxialFocus, IsTheLimitOfTheCrossingsNearTheAxisRealOrVirtual) {
    const Indices c = GetParam();
    const optics::AxialImage focus = sweepFocus(c.n1, c.n2, kSweepRadius);
    if (c.n1 == c.n2) {
        EXPECT_FALSE(focus.finite());
        return;
    }
    ASSERT_TRUE(focus.finite());
    const double nearAxis = ballCrossing(1e-3, kSweepRadius, c.n2 / c.n1);
    EXPECT_NEAR(focus.distance, nearAxis / 4, 1e-4 / 4);
    EXPECT_EQ(focus.real(), c.realFocus);
    EXPECT_EQ(focus.real(), nearAxis >= kSweepRadius);
}

INSTANTIATE_TEST_SUITE_P(Indices, ParaxialFocus, ::testing::ValuesIn(kIndices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParaxialFocus, OfTheDefaultsAndTheOuterDenserIndicesInMillimetres) {
    const optics::AxialImage real = sweepFocus(1.0, 1.33167, kSweepRadius);
    ASSERT_TRUE(real.finite());
    EXPECT_NEAR(real.distance, 99.77, 0.005);
    EXPECT_TRUE(real.real());
    const optics::AxialImage virt = sweepFocus(1.5, 1.0, kSweepRadius);
    ASSERT_TRUE(virt.finite());
    EXPECT_NEAR(virt.distance, -49.70, 0.005);
    EXPECT_FALSE(virt.real());
    // At n2 = 2 n1 the rays near the axis meet on the exit surface.
    const optics::AxialImage surface = sweepFocus(1.0, 2.0, kSweepRadius);
    ASSERT_TRUE(surface.finite());
    EXPECT_EQ(surface.distance, kSweepRadius / 4);
    EXPECT_TRUE(surface.real());
}

// ---- The curves of the last sweeps ------------------------------------------------------------

TEST(AberrationCurve, KeepsPointsInMillimetresTheVirtualOnesApartAndCountsTheRest) {
    AberrationCurve c(1.0, 1.33167, kSweepRadius, 0, 1);
    c.add({160, optics::AxisCrossing{295.2, optics::CrossingKind::Real}, 1.0, 1.33167});
    c.add({0, std::nullopt, 1.0, 1.33167});
    c.add({-4, optics::AxisCrossing{399.0, optics::CrossingKind::Virtual}, 1.0, 1.33167,
           kSweepRadius, QPointF(198, -2)});
    ASSERT_EQ(c.points().size(), 2u);
    EXPECT_EQ(c.points()[0], QPointF(40, 73.8));
    EXPECT_EQ(c.points()[1], QPointF(-1, 99.75));
    EXPECT_EQ(c.realPoints(), std::vector<QPointF>{QPointF(40, 73.8)});
    EXPECT_EQ(c.virtualPoints(), std::vector<QPointF>{QPointF(-1, 99.75)});
    EXPECT_EQ(c.leftOut(), 1);
    ASSERT_TRUE(c.focus().finite());
    EXPECT_NEAR(c.focus().distance, 99.77, 0.005);
}

// One reading: its height and the index pair (n1 = 1 unless given), with a crossing of 100 units
// unless none; a radius other than the sweep's where given.
struct Tick {
    double height;
    double n2;
    double n1 = 1.0;
    double radius = kSweepRadius;
    bool crossing = true;
};

// A curve as the scenario expects it: its index pair, its count of points and of readings left
// out, and its first point's height in millimetres.
struct Expected {
    double n1, n2;
    std::size_t points;
    int leftOut;
    double firstMm;
    double radius = kSweepRadius;
};

struct CurvesCase {
    const char* name;
    std::vector<Tick> ticks;
    std::vector<Expected> curves;  // oldest first
};

void PrintTo(const CurvesCase& c, std::ostream* os) { *os << c.name; }

// The heights of the ticks from step `from` up to before `to`.
std::vector<Tick> sweep(double n2, int from = 0, int to = 82, double n1 = 1.0) {
    std::vector<Tick> ticks;
    for (int k = from; k < to; ++k) ticks.push_back({kSweepFirstY - 4 * k, n2, n1});
    return ticks;
}

std::vector<Tick> operator+(std::vector<Tick> a, const std::vector<Tick>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const CurvesCase kCurvesCases[] = {
    {"OneSweep", sweep(1.33167), {{1, 1.33167, 82, 0, 40}}},
    {"PausedAndResumedGoesOn",
     sweep(1.33167, 0, 45) + sweep(1.33167, 45, 82),
     {{1, 1.33167, 82, 0, 40}}},
    {"SameIndicesAgainReplaces", sweep(1.33167) + sweep(1.33167, 0, 3), {{1, 1.33167, 3, 0, 40}}},
    {"TwoIndicesSideBySide",
     sweep(1.33167) + sweep(1.5),
     {{1, 1.33167, 82, 0, 40}, {1, 1.5, 82, 0, 40}}},
    {"IndicesChangedMidSweep",
     sweep(1.33167, 0, 20) + sweep(1.5, 20, 82),
     {{1, 1.33167, 20, 0, 40}, {1, 1.5, 62, 0, 20}}},
    // Back to the first indices in the same sweep: its curve goes on.
    {"IndicesChangedAndBack",
     sweep(1.33167, 0, 20) + sweep(1.5, 20, 30) + sweep(1.33167, 30, 40),
     {{1, 1.33167, 30, 0, 40}, {1, 1.5, 10, 0, 20}}},
    // A sweep again under the first of two pairs: that pair's curve is now the newest.
    {"ReplacedCurveMovesToTheEnd",
     sweep(1.33167) + sweep(1.5) + sweep(1.33167, 0, 5),
     {{1, 1.5, 82, 0, 40}, {1, 1.33167, 5, 0, 40}}},
    {"SevenPairsKeepTheLastSix",
     sweep(1.1, 0, 2) + sweep(1.2, 0, 2) + sweep(1.3, 0, 2) + sweep(1.4, 0, 2) + sweep(1.5, 0, 2) +
         sweep(1.6, 0, 2) + sweep(1.7, 0, 2),
     {{1, 1.2, 2, 0, 40},
      {1, 1.3, 2, 0, 40},
      {1, 1.4, 2, 0, 40},
      {1, 1.5, 2, 0, 40},
      {1, 1.6, 2, 0, 40},
      {1, 1.7, 2, 0, 40}}},
    {"OtherN1IsAnotherPair",
     sweep(1.5, 0, 4, 1.0) + sweep(1.5, 0, 4, 1.2),
     {{1.0, 1.5, 4, 0, 40}, {1.2, 1.5, 4, 0, 40}}},
    // The last circle is another one from the sixth tick on.
    {"AnotherCircleMidSweep",
     sweep(1.33167, 0, 5) + std::vector<Tick>{{140, 1.33167, 1.0, 100}, {136, 1.33167, 1.0, 100}},
     {{1, 1.33167, 5, 0, 40}, {1, 1.33167, 2, 0, 35, 100}}},
    {"ReadingsWithoutCrossing",
     std::vector<Tick>{{160, 1.5, 1.5, kSweepRadius, false}, {156, 1.5, 1.5, kSweepRadius, false}},
     {{1.5, 1.5, 0, 2, 0}}},
};

class Curves : public ::testing::TestWithParam<CurvesCase> {};

TEST_P(Curves, HoldOneCurvePerSweepAndIndexPair) {
    const CurvesCase& c = GetParam();
    AberrationCurves curves;
    for (const Tick& t : c.ticks) {
        SweepReading r{t.height, std::nullopt, t.n1, t.n2, t.radius};
        if (t.crossing) r.crossing = optics::AxisCrossing{400, optics::CrossingKind::Real};
        curves.add(r);
    }
    ASSERT_EQ(curves.curves().size(), c.curves.size());
    std::vector<unsigned> ids;
    for (std::size_t i = 0; i < c.curves.size(); ++i) {
        SCOPED_TRACE(i);
        const AberrationCurve& got = curves.curves()[i];
        const Expected& want = c.curves[i];
        EXPECT_EQ(got.n1(), want.n1);
        EXPECT_EQ(got.n2(), want.n2);
        EXPECT_EQ(got.radius(), want.radius);
        EXPECT_EQ(got.points().size(), want.points);
        EXPECT_EQ(got.leftOut(), want.leftOut);
        if (!got.points().empty()) {
            EXPECT_EQ(got.points().front().x(), want.firstMm);
            EXPECT_EQ(got.points().front().y(), 100.0);
        }
        for (unsigned id : ids) EXPECT_NE(got.id(), id);
        ids.push_back(got.id());
    }
    curves.clear();
    EXPECT_TRUE(curves.empty());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Curves, ::testing::ValuesIn(kCurvesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A curve that replaces another of the same indices is a new one: the plot tells them apart.
TEST(Curves, AReplacedCurveHasANewId) {
    AberrationCurves curves;
    curves.add({160, optics::AxisCrossing{400, optics::CrossingKind::Real}, 1.0, 1.5});
    const unsigned first = curves.curves().front().id();
    curves.add({156, optics::AxisCrossing{400, optics::CrossingKind::Real}, 1.0, 1.5});
    EXPECT_EQ(curves.curves().front().id(), first);
    curves.add({160, optics::AxisCrossing{400, optics::CrossingKind::Real}, 1.0, 1.5});
    ASSERT_EQ(curves.curves().size(), 1u);
    EXPECT_NE(curves.curves().front().id(), first);
    curves.clear();
    curves.add({156, optics::AxisCrossing{400, optics::CrossingKind::Real}, 1.0, 1.5});
    ASSERT_EQ(curves.curves().size(), 1u);
    EXPECT_NE(curves.curves().front().id(), first);
}

}  // namespace
}  // namespace lumera::test
