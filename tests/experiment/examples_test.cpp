// The example experiments built into the program: each opens, is written as the program writes
// its files, and shows what its name says, traced on the bench and held against closed forms:
// a ball's focus and image (its principal planes at its centre, f = n R / (2 (n - 1))), two
// balls' focus, a plano-convex lens's back focus and its smaller spherical aberration with the
// curved side to the light, a prism's deviation at each colour, and a light guide's total
// reflection.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <numbers>
#include <set>

#include "experiment/document.h"

namespace lumera {
namespace {

using namespace Qt::StringLiterals;

using optics::Vec2;

BenchSetup openExample(const char* name) {
    const QString path = u":/examples/%1.json"_s.arg(QLatin1String(name));
    EXPECT_TRUE(exampleFiles().contains(path)) << path.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ExperimentRead read = readExperiment(file.readAll());
    EXPECT_TRUE(read.ok()) << read.message.toStdString();
    return read.ok() ? std::move(*read.setup) : BenchSetup{};
}

// Where the line a path leaves along meets the line y = y0: from its last point onward, or
// along its last piece where it ends on a screen.
double crossing(const LightPath& path, double y0) {
    const std::size_t n = path.points.size();
    Vec2 from = path.points[n - 1], d{0, 0};
    if (path.onward) {
        d = *path.onward;
    } else {
        from = path.points[n - 2];
        d = {path.points[n - 1].x - from.x, path.points[n - 1].y - from.y};
    }
    return from.x + (y0 - from.y) * d.x / d.y;
}

// The paths of a beam's rays by their height at the start.
const LightPath& rayAt(const BenchSetup& setup, const BenchColour& colour, double height) {
    const std::vector<StartRay> rays = startRays(setup.source);
    for (std::size_t i = 0; i < rays.size(); ++i)
        if (std::fabs(rays[i].start.y - height) < 1e-9) return colour.paths[i];
    ADD_FAILURE() << "no ray at height " << height;
    return colour.paths.front();
}

// The crossing of a ray at height h -> 0, from those of rays at h and k h: near the axis a
// crossing falls off as h^2 (third-order spherical aberration), x(h) = x0 - a h^2.
double paraxialLimit(double atH, double atKH, double k) {
    return atH + (atH - atKH) / (k * k - 1);
}

// A ball of index n and radius R in air: its focal length from its centre.
double ballFocalLength(double n, double radius) {
    return n * radius / (2 * (n - 1));
}

TEST(Examples, EachOpensAndIsWrittenAsTheProgramWritesIt) {
    const QStringList listed = exampleFiles();
    ASSERT_EQ(listed.size(), 6);
    // The list holds every example in the resources, and nothing else.
    std::set<QString> inResources, inList(listed.begin(), listed.end());
    for (const QString& name : QDir(u":/examples"_s).entryList({u"*.json"_s}, QDir::Files))
        inResources.insert(u":/examples/"_s + name);
    EXPECT_EQ(inResources, inList);
    for (const QString& path : listed) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ExperimentRead read = readExperiment(bytes);
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_EQ(writeExperiment(*read.setup).toStdString(), bytes.toStdString());
        const QString title = exampleTitle(path);
        EXPECT_FALSE(title.isEmpty());
        EXPECT_NE(title, QFileInfo(path).completeBaseName());
    }
}

// The classic window's point source: 15 rays from 112.5 mm before a ball of radius 50 mm,
// n 1.33167. Every ray but the axial one crosses the axis behind the ball (a real image),
// the outer ones nearer (spherical aberration), the inner ones towards the paraxial image
// 1 / v = 1 / f - 1 / u from the centre.
TEST(Examples, PointSourceImagedByABall) {
    const BenchSetup s = openExample("bodovy-zdroj");
    ASSERT_EQ(s.source.kind, Source::Kind::Point);
    ASSERT_EQ(s.bench.elements.size(), 1u);
    const auto& ball = static_cast<const BallLens&>(*s.bench.elements[0]);
    const double f = ballFocalLength(ball.medium.customIndex, ball.radius);
    const double u = ball.centre.x - s.source.point.at.x;
    const double paraxial = ball.centre.x + 1 / (1 / f - 1 / u);
    const BenchTrace trace = traceBench(s);
    const BenchColour& d = trace.colours.at(0);
    const int rays = s.source.point.rays;
    ASSERT_EQ(rays % 2, 1);
    double previous = ball.centre.x + ball.radius;
    // From the outermost ray above the axis inwards.
    for (int i = 0; i < rays / 2; ++i) {
        const LightPath& path = d.paths[std::size_t(i)];
        ASSERT_EQ(path.end, PathEnd::Escaped);
        ASSERT_EQ(path.points.size(), 3u);
        const double x = crossing(path, 0);
        EXPECT_GT(x, previous) << "ray " << i;
        previous = x;
    }
    // The inner two rays above the axis at one and two steps of angle from it.
    const double limit = paraxialLimit(crossing(d.paths[std::size_t(rays / 2 - 1)], 0),
                                       crossing(d.paths[std::size_t(rays / 2 - 2)], 0), 2);
    EXPECT_LT(previous, paraxial);
    EXPECT_NEAR(limit, paraxial, 0.005 * (paraxial - ball.centre.x));
}

// The classic window's parallel beam: 81 rays 30 mm either side of the axis at a ball of
// radius 25 mm: the rays near the axis meet at its paraxial focus, those farther out nearer
// the ball; the rays that miss it go on straight.
TEST(Examples, ParallelBeamFocusedByABall) {
    const BenchSetup s = openExample("rovnobezny-svazek");
    ASSERT_EQ(s.source.kind, Source::Kind::Beam);
    ASSERT_EQ(s.bench.elements.size(), 1u);
    const auto& ball = static_cast<const BallLens&>(*s.bench.elements[0]);
    const double focus = ball.centre.x + ballFocalLength(ball.medium.customIndex, ball.radius);
    const BenchTrace trace = traceBench(s);
    const BenchColour& d = trace.colours.at(0);
    EXPECT_NEAR(paraxialLimit(crossing(rayAt(s, d, 3), 0), crossing(rayAt(s, d, 6), 0), 2), focus,
                1e-3);
    EXPECT_NEAR(paraxialLimit(crossing(rayAt(s, d, -3), 0), crossing(rayAt(s, d, -6), 0), 2), focus,
                1e-3);
    EXPECT_LT(crossing(rayAt(s, d, 99), 0), focus - 20);
    const LightPath& missing = rayAt(s, d, 120);
    EXPECT_EQ(missing.points.size(), 1u);
    EXPECT_EQ(missing.onward->y, 0.0);
}

// The classic window's two lenses: a beam through a ball of radius 50 mm and then one of
// 12.5 mm. Near the axis they focus where the second ball images the first one's focus.
TEST(Examples, TwoBallsFocusTogether) {
    const BenchSetup s = openExample("dve-cocky");
    ASSERT_EQ(s.bench.elements.size(), 2u);
    const auto& first = static_cast<const BallLens&>(*s.bench.elements[0]);
    const auto& second = static_cast<const BallLens&>(*s.bench.elements[1]);
    const double f1 = ballFocalLength(first.medium.customIndex, first.radius);
    const double f2 = ballFocalLength(second.medium.customIndex, second.radius);
    // The first focus lies beyond the second centre: a virtual object for the second ball.
    const double object = first.centre.x + f1 - second.centre.x;
    const double focus = second.centre.x + 1 / (1 / f2 + 1 / object);
    const BenchTrace trace = traceBench(s);
    const BenchColour& d = trace.colours.at(0);
    const LightPath& near = rayAt(s, d, 5);
    EXPECT_EQ(near.points.size(), 5u);  // the start and two points on each ball
    EXPECT_NEAR(crossing(near, 0), focus, 0.1);
}

// A plano-convex lens each way round, one above the other on its own axis, in one beam: near
// their axes both meet the back focus of the thick lens, f - t / n behind the flat face with
// the curved side first and f behind the curved face the other way (f = R / (n - 1)); between
// the rays near the axis and the outermost the focus moves several times less with the curved
// side to the light, and its screen, at the paraxial focus, shows the smaller spot.
TEST(Examples, PlanoConvexLensAberratesLessWithItsCurvedSideToTheLight) {
    const BenchSetup s = openExample("plankonvexni-obe-strany");
    ASSERT_EQ(s.bench.elements.size(), 4u);
    const auto& curvedFirst = static_cast<const ThickLens&>(*s.bench.elements[0]);
    const auto& flatFirst = static_cast<const ThickLens&>(*s.bench.elements[1]);
    ASSERT_TRUE(curvedFirst.r1 > 0 && curvedFirst.r2 == 0);
    ASSERT_TRUE(flatFirst.r1 == 0 && flatFirst.r2 == -curvedFirst.r1);
    const double n = curvedFirst.medium.index(optics::kLineD);
    const double f = curvedFirst.r1 / (n - 1), t = curvedFirst.thickness;
    const double back = curvedFirst.centre.x + t / 2;
    const BenchTrace trace = traceBench(s);
    const BenchColour& d = trace.colours.at(0);

    struct Side {
        const ThickLens& lens;
        double paraxialFocus;
        int screen;
        double aberration = 0, spot = 0;
    } sides[] = {{curvedFirst, back + f - t / n, 2}, {flatFirst, back + f, 3}};
    for (Side& side : sides) {
        const double axis = side.lens.centre.y;
        const double nearAxis = crossing(rayAt(s, d, axis + 5), axis);
        EXPECT_NEAR(paraxialLimit(nearAxis, crossing(rayAt(s, d, axis + 15), axis), 3),
                    side.paraxialFocus, 0.01);
        side.aberration = nearAxis - crossing(rayAt(s, d, axis + 75), axis);
        double lo = 1, hi = 0;
        for (double h = -75; h <= 75; h += 10) {
            const LightPath& path = rayAt(s, d, axis + h);
            ASSERT_EQ(path.end, PathEnd::OnScreen) << "height " << h;
            EXPECT_EQ(path.screen, side.screen);
            lo = std::min(lo, path.along);
            hi = std::max(hi, path.along);
        }
        side.spot = hi - lo;
    }
    EXPECT_GT(sides[0].aberration, 0);
    EXPECT_LT(3 * sides[0].aberration, sides[1].aberration);
    EXPECT_LT(3 * sides[0].spot, sides[1].spot);
}

// A narrow beam of white light through a prism of F2 at about its minimum deviation: each
// colour is deviated as Snell's law at the two faces gives, D = i + asin(n sin(A - r)) - A
// with sin r = sin i / n; yellow by about the minimum 2 asin(n sin(A / 2)) - A; blue more than
// red, over a degree apart on the way out.
TEST(Examples, PrismSpreadsWhiteLight) {
    const BenchSetup s = openExample("hranol-bile-svetlo");
    ASSERT_TRUE(s.whiteLight);
    ASSERT_EQ(s.bench.elements.size(), 1u);
    const auto& prism = static_cast<const Prism&>(*s.bench.elements[0]);
    EXPECT_EQ(prism.medium.material, optics::Material::F2);
    const double a = prism.apex;
    // The first face's inward normal points at -A/2 turned by the prism's rotation.
    const double incidence = s.source.beam.tilt + a / 2 - prism.rotation;
    const BenchTrace trace = traceBench(s);
    ASSERT_EQ(trace.colours.size(), 3u);
    double deviation[3] = {};
    for (std::size_t c = 0; c < 3; ++c) {
        const BenchColour& colour = trace.colours[c];
        const double n = prism.medium.index(colour.wavelengthNm);
        const double r = std::asin(std::sin(incidence) / n);
        const double expected = incidence + std::asin(n * std::sin(a - r)) - a;
        for (const LightPath& path : colour.paths) {
            ASSERT_EQ(path.end, PathEnd::Escaped);
            ASSERT_EQ(path.points.size(), 3u);
            EXPECT_NEAR(s.source.beam.tilt - std::atan2(path.onward->y, path.onward->x), expected,
                        1e-9);
        }
        deviation[c] = expected;
    }
    const double nd = prism.medium.index(optics::kLineD);
    const double minimum = 2 * std::asin(nd * std::sin(a / 2)) - a;
    EXPECT_NEAR(deviation[1], minimum, 0.01 * std::numbers::pi / 180);
    EXPECT_EQ(trace.colours[0].wavelengthNm, optics::kLineC);
    EXPECT_EQ(trace.colours[2].wavelengthNm, optics::kLineF);
    EXPECT_GT(deviation[2] - deviation[0], 1.0 * std::numbers::pi / 180);
}

// A light guide: a long plate lying along the axis, a point source at its end. With reflections
// followed the rays are totally reflected along it and leave at its far end; without, they end
// at the first wall they meet.
TEST(Examples, LightGuideReflectsTotally) {
    BenchSetup s = openExample("totalni-odraz-v-desce");
    ASSERT_TRUE(s.bench.followReflections);
    ASSERT_EQ(s.bench.elements.size(), 1u);
    const auto& guide = static_cast<const Plate&>(*s.bench.elements[0]);
    const double farEnd = guide.centre.x + guide.halfHeight;
    int guided = 0;
    const BenchTrace guidedTrace = traceBench(s);
    for (const LightPath& path : guidedTrace.colours.at(0).paths) {
        if (path.reflections > 0 && path.end == PathEnd::Escaped &&
            path.points.back().x > farEnd - 1e-6)
            ++guided;
    }
    EXPECT_GE(guided, s.source.point.rays - 3);
    s.bench.followReflections = false;
    int ended = 0;
    const BenchTrace endedTrace = traceBench(s);
    for (const LightPath& path : endedTrace.colours.at(0).paths)
        if (path.end == PathEnd::TotallyReflected) ++ended;
    EXPECT_GE(ended, s.source.point.rays - 3);
}

}  // namespace
}  // namespace lumera
