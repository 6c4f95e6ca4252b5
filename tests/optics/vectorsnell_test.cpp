// The batch tracer against traceThroughCircle, ray for ray, on a table of setups (beams at
// every height, point sources far and near, inside the ball and on its rim, every order of the
// indices, random rays) along both of its paths, and the two paths against each other; vector
// Snell against the angles of Snell's law.

#include "optics/vectorsnell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "optics/arithmetic.h"
#include "optics/units.h"
#include "tests/optics/faulttest.h"

namespace lumera::optics {
namespace {

// 1e-9 mm in world units: the batch's points agree with the exact step's to this.
constexpr double kPointTolerance = 1e-9 * kUnitsPerMm;
// Onward directions, as unit vectors.
constexpr double kDirectionTolerance = 1e-9;

// Which rays of a setup the batch hands to the exact step.
enum class Exact {
    None,  // every ray decided by the quick loop: a setup well away from every knife edge
    Some,  // at least one ray: the setup's reason to be is a knife edge
    Any,   // whatever it takes
};

struct RaySetup {
    std::string name;
    CircleShape circle;
    double n1, n2;
    std::vector<Vec2> starts, directions;
    Exact exact;
};
void PrintTo(const RaySetup& s, std::ostream* os) {
    *os << s.name;
}

constexpr CircleShape kBall{30.0, -10.0, 100.0};

// Rays from the left, parallel to the axis through the centre, at the given heights above it.
RaySetup beam(std::string name, double n1, double n2, std::vector<double> heights, Exact exact) {
    RaySetup s{std::move(name), kBall, n1, n2, {}, {}, exact};
    for (double h : heights) {
        s.starts.push_back({kBall.m - 600.0, kBall.n + h});
        s.directions.push_back({1.0, 0.0});
    }
    return s;
}

std::vector<double> evenly(double from, double to, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(from + (to - from) * i / (n - 1));
    return out;
}

// Rays from `source` at the given angles (radians from +x), with directions of length `length`.
RaySetup fan(std::string name, double n1, double n2, Vec2 source, std::vector<double> angles,
             Exact exact, double length = 1.0) {
    RaySetup s{std::move(name), kBall, n1, n2, {}, {}, exact};
    for (double a : angles) {
        s.starts.push_back(source);
        s.directions.push_back({length * std::cos(a), length * std::sin(a)});
    }
    return s;
}

// A point source outside the ball: the cone that the ball fills and a little beyond.
RaySetup cone(std::string name, double n1, double n2, Vec2 source, int n, Exact exact) {
    const double dx = kBall.m - source.x, dy = kBall.n - source.y;
    const double middle = std::atan2(dy, dx);
    const double half = std::asin(kBall.r / std::hypot(dx, dy));
    return fan(std::move(name), n1, n2, source,
               evenly(middle - 1.05 * half, middle + 1.05 * half, n), exact);
}

// Rays from a point `p` from the centre along +x whose lines pass the centre at `h`, to the
// side of +y, going to +x: sin(angle of incidence at the rim) = h / R at the exit.
RaySetup passing(std::string name, double n1, double n2, double p, std::vector<double> hs,
                 Exact exact) {
    std::vector<double> angles;
    for (double h : hs) angles.push_back(std::asin(h / p));
    // The line from (p, 0) at the angle a from +x passes the centre at p sin(a).
    return fan(std::move(name), n1, n2, {kBall.m + p, kBall.n}, angles, exact);
}

RaySetup random(std::string name, unsigned seed, int n) {
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto in = [&](double a, double b) { return a + (b - a) * unit(generator); };
    RaySetup s{std::move(name),
               {in(-300, 300), in(-100, 100), in(10, 280)},
               in(1.0, 2.5),
               in(1.0, 2.5),
               {},
               {},
               Exact::Any};
    for (int i = 0; i < n; ++i) {
        s.starts.push_back({in(-800, 800), in(-400, 400)});
        const double a = in(0, 2 * std::numbers::pi);
        s.directions.push_back({std::cos(a) * in(0.1, 10), std::sin(a) * in(0.1, 10)});
    }
    return s;
}

std::vector<RaySetup> setups() {
    const double R = kBall.r;
    const double pi = std::numbers::pi;
    std::vector<RaySetup> s;
    s.push_back(
        beam("GlassBeamAllHeights", 1.0, 1.5, evenly(-1.3 * R, 1.3 * R, 2001), Exact::None));
    s.push_back(beam("DiamondBeamAllHeights", 1.0, 2.4175, evenly(-0.999 * R, 0.999 * R, 1001),
                     Exact::None));
    s.push_back(beam("MoreThanTwiceTheIndexOutside", 1.2, 3.0, evenly(-0.999 * R, 0.999 * R, 501),
                     Exact::None));
    s.push_back(beam("EqualIndices", 1.5, 1.5, evenly(-0.999 * R, 0.999 * R, 501), Exact::None));
    s.push_back(beam("DenserOutsideReflectsAtEntry", 1.5, 1.0, evenly(-0.999 * R, 0.999 * R, 1001),
                     Exact::None));
    s.push_back(
        beam("BeyondTheRim", 1.0, 1.5, {R + 1e-3, -R - 1e-3, R + 1, 2 * R, -5 * R}, Exact::None));
    // The fallback rows.
    s.push_back(beam("TangentAtTheRim", 1.0, 1.5,
                     {R, -R, R * (1 - 1e-12), -R * (1 - 1e-12), R * (1 + 1e-12), R * (1 - 1e-7),
                      -R * (1 - 1e-7), R * (1 - 1e-9)},
                     Exact::Some));
    {
        // Denser outside: total reflection at the entry from h = R n2 / n1 on.
        std::vector<double> hs;
        const double critical = R * 1.0 / 1.5;
        for (double e : {-1e-6, -1e-9, -1e-12, -1e-15, 0.0, 1e-15, 1e-12, 1e-9, 1e-6})
            hs.push_back(critical * (1 + e));
        s.push_back(beam("CriticalAtEntry", 1.5, 1.0, hs, Exact::Some));
    }
    {
        // From inside a glass ball: total reflection at the exit from h = R n1 / n2 on.
        std::vector<double> hs;
        const double critical = R * 1.0 / 1.5;
        for (double e : {-1e-3, -1e-9, -1e-12, -1e-14, 0.0, 1e-14, 1e-12, 1e-9, 1e-3})
            hs.push_back(critical * (1 + e));
        s.push_back(passing("CriticalAtExitFromInside", 1.0, 1.5, 0.8 * R, hs, Exact::Some));
    }
    // Indices a hair apart, and rays a hair from the axis: a deviation so small that the exact
    // step may take its refraction turned the wrong way (by less than 1e-9 rad), which the
    // batch must reproduce by handing these rays to it.
    s.push_back(
        beam("AllButStraight", 1.5, 1.5 * (1 + 1e-10), evenly(-0.9 * R, 0.9 * R, 51), Exact::Some));
    s.push_back(beam("AllButStraightNearTheAxis", 1.0, 1.5, {1e-7, -1e-9, 1e-12, 1e-14, 1e-20, 0.0},
                     Exact::Some));
    s.push_back(fan("InsideAllRound", 1.0, 1.5, {kBall.m + 20, kBall.n + 35},
                    evenly(0, 2 * pi * (1 - 1.0 / 720), 720), Exact::Any));
    s.push_back(fan("InsideAllRoundDenserOutside", 1.6, 1.2, {kBall.m - 60, kBall.n + 10},
                    evenly(0, 2 * pi * (1 - 1.0 / 720), 720), Exact::Any));
    s.push_back(
        fan("AtTheCentre", 1.0, 1.5, {kBall.m, kBall.n}, evenly(0, 2 * pi, 37), Exact::Any));
    // Starts on the rim, where rounding decides whether they start inside.
    s.push_back(fan("InsideOnTheRim", 1.0, 1.5, {kBall.m - R, kBall.n}, evenly(-1.5, 1.5, 31),
                    Exact::Some));
    s.push_back(fan("InsideOnTheRimAtAnAngle", 1.0, 1.5,
                    {kBall.m + R * std::cos(2.0), kBall.n + R * std::sin(2.0)},
                    evenly(0, 2 * pi, 41), Exact::Some));
    s.push_back(cone("PointFar", 1.0, 1.5, {kBall.m - 5000, kBall.n + 40}, 501, Exact::Any));
    s.push_back(cone("PointNear", 1.0, 1.5, {kBall.m - 1.3 * R, kBall.n}, 501, Exact::Any));
    // The focal point of a glass ball: f = n R / (2 (n - 1)) from the centre.
    s.push_back(cone("PointAtTheFocus", 1.0, 1.5, {kBall.m - 1.5 * R, kBall.n}, 501, Exact::Any));
    s.push_back(
        cone("PointAboveTheAxis", 1.33, 1.0, {kBall.m - 300, kBall.n + 250}, 501, Exact::Any));
    s.push_back(fan("LongAndShortDirections", 1.0, 1.5, {kBall.m - 400, kBall.n + 20},
                    evenly(-0.2, 0.2, 41), Exact::Any, 1e-3));
    {
        // Unit directions but the last: the batch is taken as it comes until that ray, then
        // again with every ray checked.
        RaySetup last =
            beam("OneLongDirectionLast", 1.0, 1.5, evenly(-0.9 * R, 0.9 * R, 101), Exact::None);
        last.directions.back() = {2.0, 0.0};
        s.push_back(last);
    }
    for (unsigned seed = 1; seed <= 6; ++seed)
        s.push_back(random("Random" + std::to_string(seed), seed, 2000));
    return s;
}

Vec2 unit(Vec2 v) {
    const double l = std::hypot(v.x, v.y);
    return {v.x / l, v.y / l};
}

const char* fateName(RayFate f) {
    switch (f) {
        case RayFate::Missed:
            return "Missed";
        case RayFate::Passed:
            return "Passed";
        case RayFate::ReflectedAtEntry:
            return "ReflectedAtEntry";
        case RayFate::ReflectedAtExit:
            return "ReflectedAtExit";
        case RayFate::Failed:
            return "Failed";
    }
    return "?";
}

// Ray i of both traces: the same fate and count, the same start, the other points and the
// onward unit direction within tolerance.
void expectSameRay(const TracedRay& got, const TracedRay& want, std::size_t i,
                   double pointTolerance, double directionTolerance) {
    SCOPED_TRACE("ray " + std::to_string(i));
    EXPECT_EQ(fateName(got.fate), std::string(fateName(want.fate)));
    EXPECT_EQ(got.count, want.count);
    if (got.fate != want.fate || got.count != want.count) return;
    EXPECT_EQ(got.points[0].x, want.points[0].x);
    EXPECT_EQ(got.points[0].y, want.points[0].y);
    for (int j = 1; j < want.count; ++j) {
        const double d =
            std::hypot(got.points[j].x - want.points[j].x, got.points[j].y - want.points[j].y);
        EXPECT_LE(d, pointTolerance) << "point " << j;
    }
    for (int j = want.count; j < 3; ++j) {
        EXPECT_EQ(got.points[j].x, 0.0);
        EXPECT_EQ(got.points[j].y, 0.0);
    }
    EXPECT_EQ(got.onward.has_value(), want.onward.has_value());
    if (got.onward && want.onward) {
        EXPECT_NEAR(std::hypot(got.onward->x, got.onward->y), 1.0, 1e-12);
        const Vec2 g = unit(*got.onward), w = unit(*want.onward);
        EXPECT_LE(std::hypot(g.x - w.x, g.y - w.y), directionTolerance);
    }
}

struct PathCase {
    BatchPath path;
    const char* name;
};
constexpr PathCase kPaths[] = {{BatchPath::Baseline, "Baseline"}, {BatchPath::Avx2, "Avx2"}};

class BatchAgainstTheExactStep : public ::testing::TestWithParam<RaySetup> {};

TEST_P(BatchAgainstTheExactStep, GivesEveryRayItsPath) {
    const RaySetup& s = GetParam();
    std::vector<TracedRay> want;
    for (std::size_t i = 0; i < s.starts.size(); ++i)
        want.push_back(traceThroughCircle(s.starts[i], s.directions[i], s.circle, s.n1, s.n2));
    for (const PathCase& p : kPaths) {
        if (p.path == BatchPath::Avx2 && !avx2Available()) continue;
        SCOPED_TRACE(p.name);
        std::vector<TracedRay> got;
        const std::size_t exact =
            traceThroughCircleBatch(p.path, s.starts, s.directions, s.circle, s.n1, s.n2, got);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            expectSameRay(got[i], want[i], i, kPointTolerance, kDirectionTolerance);
        if (s.exact == Exact::None) {
            EXPECT_EQ(exact, 0u);
        } else if (s.exact == Exact::Some) {
            EXPECT_GT(exact, 0u);
        }
        // Whatever the setup, most rays of a table this size take the quick loop.
        if (want.size() >= 100) {
            EXPECT_LT(exact, want.size() / 10);
        }
    }
}

TEST_P(BatchAgainstTheExactStep, TakesTheSameTurnsAlongBothPaths) {
    if (!avx2Available()) GTEST_SKIP() << "no AVX2 on this processor";
    const RaySetup& s = GetParam();
    std::vector<TracedRay> plain, wide;
    traceThroughCircleBatch(BatchPath::Baseline, s.starts, s.directions, s.circle, s.n1, s.n2,
                            plain);
    traceThroughCircleBatch(BatchPath::Avx2, s.starts, s.directions, s.circle, s.n1, s.n2, wide);
    ASSERT_EQ(plain.size(), wide.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        expectSameRay(wide[i], plain[i], i, kPointTolerance, kDirectionTolerance);
}

INSTANTIATE_TEST_SUITE_P(Setups, BatchAgainstTheExactStep, ::testing::ValuesIn(setups()),
                         [](const auto& info) { return info.param.name; });

// The output's storage and the batch's own are kept: a short batch after a long one holds
// only its own rays, the same as in a fresh vector, and nothing of the longer one.
TEST(Batch, ReusesItsOutputWithoutLeftovers) {
    const std::vector<RaySetup> all = setups();
    const RaySetup& longer = all[0];
    const RaySetup& shorter = all[6];  // the tangents: some rays from the exact step
    ASSERT_GT(longer.starts.size(), shorter.starts.size());
    std::vector<TracedRay> out, fresh;
    traceThroughCircleBatch(longer.starts, longer.directions, longer.circle, longer.n1, longer.n2,
                            out);
    const TracedRay* storage = out.data();
    traceThroughCircleBatch(shorter.starts, shorter.directions, shorter.circle, shorter.n1,
                            shorter.n2, out);
    EXPECT_EQ(out.data(), storage);
    traceThroughCircleBatch(shorter.starts, shorter.directions, shorter.circle, shorter.n1,
                            shorter.n2, fresh);
    ASSERT_EQ(out.size(), fresh.size());
    for (std::size_t i = 0; i < out.size(); ++i) expectSameRay(out[i], fresh[i], i, 0.0, 0.0);
}

TEST(Batch, RaisesForAZeroDirectionAsTheExactStepDoes) {
    const std::vector<Vec2> starts{{-500, 0}, {-500, 10}}, directions{{1, 0}, {0, 0}};
    std::vector<TracedRay> out;
    EXPECT_EQ(faultOf([&] { traceThroughCircleBatch(starts, directions, kBall, 1.0, 1.5, out); }),
              ArithmeticFault::InvalidOperation);
}

TEST(Batch, TakesAnEmptyBatch) {
    std::vector<TracedRay> out(3);
    EXPECT_EQ(traceThroughCircleBatch({}, {}, kBall, 1.0, 1.5, out), 0u);
    EXPECT_TRUE(out.empty());
}

// A circle the quick loop cannot carry goes through the exact step whole.
TEST(Batch, HandsAnOddCircleToTheExactStep) {
    const RaySetup s = beam("", 1.0, 1.5, evenly(-50, 50, 11), Exact::Any);
    for (const CircleShape c : {CircleShape{0, 0, 1e-9}, CircleShape{1e13, 0, 100}}) {
        std::vector<TracedRay> out;
        EXPECT_EQ(traceThroughCircleBatch(s.starts, s.directions, c, 1.0, 1.5, out), 11u);
        for (std::size_t i = 0; i < out.size(); ++i)
            expectSameRay(out[i], traceThroughCircle(s.starts[i], s.directions[i], c, 1.0, 1.5), i,
                          0.0, 1e-15);
    }
}

// Vector Snell gives the unit direction at the angle Snell's law says, on the far side of the
// boundary, turned the way the law turns it; none beyond the critical angle.
struct SnellCase {
    const char* name;
    double alphaDegrees;  // the angle of incidence
    double eta;           // n_from / n_to
};
void PrintTo(const SnellCase& c, std::ostream* os) {
    *os << c.name;
}

class VectorSnell : public ::testing::TestWithParam<SnellCase> {};

TEST_P(VectorSnell, MeetsSnellsLaw) {
    const SnellCase c = GetParam();
    const double alpha = c.alphaDegrees * std::numbers::pi / 180;
    // The boundary is the x axis, the ray comes from above: the normal into its medium is +y.
    const Vec2 n{0, 1};
    const Vec2 d{std::sin(alpha), -std::cos(alpha)};
    const std::optional<Vec2> t = refractUnit(d, n, c.eta);
    const double sinBeta = c.eta * std::sin(alpha);
    if (sinBeta > 1) {
        EXPECT_FALSE(t.has_value());
        return;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(std::hypot(t->x, t->y), 1.0, 1e-15);
    const double beta = std::asin(sinBeta);
    EXPECT_NEAR(t->x, std::sin(beta), 1e-15);
    EXPECT_NEAR(t->y, -std::cos(beta), 1e-14);  // near the critical angle, cos loses digits
    // The normal's sense does not matter.
    const std::optional<Vec2> flipped = refractUnit(d, {0, -1}, c.eta);
    ASSERT_TRUE(flipped.has_value());
    EXPECT_NEAR(flipped->x, t->x, 1e-15);
    EXPECT_NEAR(flipped->y, t->y, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, VectorSnell,
    ::testing::Values(SnellCase{"Normal", 0, 1 / 1.5}, SnellCase{"IntoGlass", 30, 1 / 1.5},
                      SnellCase{"GrazingIntoGlass", 89.9, 1 / 1.5},
                      SnellCase{"OutOfGlass", 30, 1.5}, SnellCase{"JustBelowCritical", 41.8, 1.5},
                      SnellCase{"JustBeyondCritical", 41.9, 1.5}, SnellCase{"SameIndex", 60, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::optics
