// The sweep's measurements as the aberration plot takes them: what each tick returns against
// the line it lists, the curve of points and left-out readings, and the paraxial focus in
// millimetres.

#include "demos/aberration.h"
#include "platform/numtext.h"
#include "support/stage.h"
#include "demos/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace lumera::test {
namespace {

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

void PrintTo(const Indices& c, std::ostream* os) { *os << c.name; }

const Indices kIndices[] = {
    {"Defaults", 1.0, 1.33167},
    {"Glass", 1.0, 1.5},
    {"GlassInWater", 1.33167, 1.5},
    {"Equal", 1.5, 1.5},
    {"OuterDenser", 1.5, 1.0},
};

class SweepReadings : public ::testing::TestWithParam<Indices> {};

// Each tick returns its ray's height and the crossing it listed: the number of its readout line
// exactly, none for the line of a ray along the axis and for "odraz".
TEST_P(SweepReadings, EachTickReturnsWhatItsReadoutLineSays) {
    StageFixture f;
    f.scene.n1 = GetParam().n1;
    f.scene.n2 = GetParam().n2;
    SweepProgress timer{true, 0};
    const QString alongAxis = formatGeneral(kNoCrossing / 4, 4, 8);  // "2.5E24"
    int ticks = 0;
    while (timer.running && ticks < 100) {
        const SweepReading r = sweepTick(f.stage, timer);
        ASSERT_EQ(f.port.readout.size(), ticks + 1);
        const QString& line = f.port.readout.back();
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(r.height, f.scene.points.back()->y);
        EXPECT_EQ(r.height, 160 - 4 * ticks);
        if (line == QStringLiteral("odraz") || line == alongAxis) {
            EXPECT_FALSE(r.crossing.has_value());
        } else {
            ASSERT_TRUE(r.crossing.has_value());
            EXPECT_EQ(formatGeneral(*r.crossing / 4, 4, 8), line);
        }
        ++ticks;
    }
    EXPECT_EQ(ticks, 82);
}

INSTANTIATE_TEST_SUITE_P(Indices, SweepReadings, ::testing::ValuesIn(kIndices),
                         [](const auto& info) { return std::string(info.param.name); });

class ParaxialFocus : public ::testing::TestWithParam<Indices> {};

// Where there is a focus, the crossings of rays ever closer to the axis approach it, in
// millimetres as the readout lists them.
TEST_P(ParaxialFocus, IsTheLimitOfTheCrossingsNearTheAxisOrNone) {
    const Indices c = GetParam();
    const std::optional<double> mm = sweepParaxialFocusMm(c.n1, c.n2);
    if (!(c.n2 > c.n1)) {
        EXPECT_FALSE(mm.has_value());
        return;
    }
    ASSERT_TRUE(mm.has_value());
    EXPECT_NEAR(*mm, ballCrossing(1e-3, kSweepRadius, c.n2 / c.n1) / 4, 1e-4 / 4);
}

INSTANTIATE_TEST_SUITE_P(Indices, ParaxialFocus, ::testing::ValuesIn(kIndices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParaxialFocus, DefaultsGive99Point77Millimetres) {
    const std::optional<double> mm = sweepParaxialFocusMm(1.0, 1.33167);
    ASSERT_TRUE(mm.has_value());
    EXPECT_NEAR(*mm, 99.77, 0.005);
}

TEST(AberrationCurve, KeepsPointsInMillimetresCountsTheRestAndStartsAfreshOnClear) {
    AberrationCurve c;
    EXPECT_TRUE(c.empty());
    const unsigned start = c.generation();
    c.add({160, 295.2});
    c.add({0, std::nullopt});
    c.add({-4, 399.0});
    ASSERT_EQ(c.points().size(), 2u);
    EXPECT_EQ(c.points()[0], QPointF(40, 73.8));
    EXPECT_EQ(c.points()[1], QPointF(-1, 99.75));
    EXPECT_EQ(c.leftOut(), 1);
    EXPECT_FALSE(c.empty());
    EXPECT_EQ(c.generation(), start);

    c.clear();
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(c.points().empty());
    EXPECT_EQ(c.leftOut(), 0);
    EXPECT_NE(c.generation(), start);

    // A reading without a crossing alone is a reading too.
    c.add({8, std::nullopt});
    EXPECT_FALSE(c.empty());
    EXPECT_TRUE(c.points().empty());
    EXPECT_EQ(c.leftOut(), 1);
}

}  // namespace
}  // namespace lumera::test
