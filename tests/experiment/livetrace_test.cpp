// The live experiment's trace against closed forms: a ball of radius 25 mm (100 world units, 4
// to the millimetre) in a beam or before a point source, its focus or image with the kind the
// geometry gives it, the marginal ray's crossing from its two refractions, where a ray crosses
// inside the glass, the count of totally reflected rays, and the aperture of the point source.

#include "experiment/livetrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace lumera {
namespace {

using optics::AxialImage;
using optics::CrossingKind;

constexpr double kR = 100;  // 25 mm

// n2 R / (2 (n2 - n1)) from the centre.
double focalLength(double n1, double n2, double r) {
    return n2 * r / (2 * (n2 - n1));
}

// A ray at height h through a ball: alpha = asin(h / r) at entry, beta = asin(h n1 / (n2 r))
// inside; it is turned by alpha - beta at each surface.
double alphaOf(double h, double r) {
    return std::asin(h / r);
}
double betaOf(double h, double r, double n1, double n2) {
    return std::asin(h * n1 / (n2 * r));
}
// Where the leaving line crosses the axis: h / sin(2 (alpha - beta)) from the centre.
double leavingAt(double h, double r, double n1, double n2) {
    return h / std::sin(2 * (alphaOf(h, r) - betaOf(h, r, n1, n2)));
}
// Where the path inside the glass crosses the axis: from the entry point (-r cos alpha, h), down
// the chord at alpha - beta below the horizontal.
double insideAt(double h, double r, double n1, double n2) {
    return -r * std::cos(alphaOf(h, r)) + h / std::tan(alphaOf(h, r) - betaOf(h, r, n1, n2));
}

LiveSetup beam(double n1, double n2, double halfHeight = 80, int rays = 81) {
    LiveSetup s;
    s.radius = kR;
    s.n1 = n1;
    s.n2 = n2;
    s.halfHeight = halfHeight;
    s.rays = rays;
    return s;
}

struct BeamCase {
    const char* name;
    double n1, n2, halfHeight;
    AxialImage::Kind focus;
    CrossingKind marginal;
    bool crossesInside;
};
void PrintTo(const BeamCase& c, std::ostream* os) {
    *os << c.name;
}

class BeamThroughBall : public ::testing::TestWithParam<BeamCase> {};

// The focus at n2 R / (2 (n2 - n1)), real beyond the exit surface; the marginal ray's leaving
// line where its two refractions put it, real ahead of its exit, virtual behind it; and where
// n2 > 2 n1 the marginal ray crossing the axis inside the glass.
TEST_P(BeamThroughBall, FocusAndMarginalCrossingHaveTheirClosedFormsAndKinds) {
    const BeamCase c = GetParam();
    const LiveTrace trace = traceExperiment(beam(c.n1, c.n2, c.halfHeight));
    const ColourTrace& d = trace.colours.at(0);
    EXPECT_EQ(d.image.kind, c.focus);
    EXPECT_NEAR(d.image.distance, focalLength(c.n1, c.n2, kR), 1e-9);
    ASSERT_TRUE(d.marginal.has_value());
    EXPECT_NEAR(std::fabs(d.marginal->height), c.halfHeight, 1e-9);
    EXPECT_NEAR(d.marginal->crossing.distance, leavingAt(c.halfHeight, kR, c.n1, c.n2), 1e-6);
    EXPECT_EQ(d.marginal->crossing.kind, c.marginal);
    EXPECT_EQ(d.marginal->inside.has_value(), c.crossesInside);
    if (c.crossesInside) {
        EXPECT_EQ(d.marginal->inside->kind, CrossingKind::Inside);
        EXPECT_NEAR(d.marginal->inside->distance, insideAt(c.halfHeight, kR, c.n1, c.n2), 1e-6);
    }
    ASSERT_TRUE(d.sphericalAberration().has_value());
    EXPECT_NEAR(*d.sphericalAberration(),
                leavingAt(c.halfHeight, kR, c.n1, c.n2) - focalLength(c.n1, c.n2, kR), 1e-6);
}

constexpr auto kReal = AxialImage::Kind::Real;
constexpr auto kVirtual = AxialImage::Kind::Virtual;

INSTANTIATE_TEST_SUITE_P(
    Indices, BeamThroughBall,
    ::testing::Values(
        // 37.50 mm, M 30.01 mm: the window's defaults.
        BeamCase{"Glass", 1.0, 1.5, 80, kReal, CrossingKind::Real, false},
        BeamCase{"JustBelowTwice", 1.0, 1.99, 8, kReal, CrossingKind::Real, false},
        // The focus inside the ball: the rays cross within the glass and leave diverging. The
        // marginal ray at 20 mm crosses inside at 14.13 mm; its leaving line meets the axis
        // behind its exit point.
        BeamCase{"TwoAndAHalf", 1.0, 2.5, 80, kVirtual, CrossingKind::Virtual, true},
        BeamCase{"OnePointNine", 1.0, 1.9, 80, kReal, CrossingKind::Virtual, true},
        BeamCase{"Diamond", 1.0, 2.4175, 40, kVirtual, CrossingKind::Virtual, true},
        // Denser outside: a virtual focus in front of the centre.
        BeamCase{"DenserOutside", 1.6, 1.5, 40, kVirtual, CrossingKind::Virtual, false},
        // BK7 (n_d 1.5168) in an oil of 1.517: the focus 94.8 m in front, the marginal ray's
        // line crossing 56.9 m in front: shown however far.
        BeamCase{"AlmostMatchedOil", 1.517, 1.5168, 80, kVirtual, CrossingKind::Virtual, false},
        // A beam as high as the ball: the tangent is refracted in at the critical angle, crosses
        // the axis inside the glass at R / tan(90 - critical) and leaves grazing, its line
        // meeting the axis behind its exit point.
        BeamCase{"TangentEdge", 1.0, 1.5, 100, kReal, CrossingKind::Virtual, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeamThroughBall, EqualIndicesHaveNoFocusAndTheRaysGoStraightOn) {
    const LiveTrace trace = traceExperiment(beam(1.5, 1.5));
    const ColourTrace& d = trace.colours.at(0);
    EXPECT_EQ(d.image.kind, AxialImage::Kind::None);
    EXPECT_EQ(d.image.reason, AxialImage::Reason::EqualIndices);
    EXPECT_FALSE(d.marginal.has_value());
    EXPECT_FALSE(d.sphericalAberration().has_value());
}

// n1 1.5 outside, n2 1 inside, 81 rays from +20 to -20 mm in steps of 0.5 mm: the rays above
// the critical height R n2 / n1 = 16.67 mm, 7 on each side, are totally reflected where they
// meet the ball.
TEST(BeamThroughBall, CountsTheTotallyReflectedRays) {
    const LiveTrace trace = traceExperiment(beam(1.5, 1.0));
    EXPECT_EQ(trace.colours.at(0).totallyReflected, 14);
    EXPECT_EQ(traceExperiment(beam(1.0, 1.5)).colours.at(0).totallyReflected, 0);
}

LiveSetup pointSource(double x, double n2 = 1.5, double aperture = 80, int rays = 81) {
    LiveSetup s = beam(1.0, n2, aperture, rays);
    s.source = SourceKind::Point;
    s.pointSource = {x, 0};
    return s;
}

struct PointCase {
    const char* name;
    double x;  // world units, on the axis
    double n2;
    AxialImage::Kind kind;
    double imageMm;
};
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointSourceImage : public ::testing::TestWithParam<PointCase> {};

// Outside the ball by 1/s + 1/s' = 1/f; at the focus at infinity; inside it by the far surface
// alone, n2 / (r + s) + n1 / v = (n2 - n1) / r (the image at r + v from the centre).
TEST_P(PointSourceImage, IsTheParaxialImageWithItsKind) {
    const PointCase c = GetParam();
    const LiveTrace trace = traceExperiment(pointSource(c.x, c.n2));
    EXPECT_EQ(trace.sourceInLens, std::fabs(c.x) < kR);
    const AxialImage& image = trace.colours.at(0).image;
    EXPECT_EQ(image.kind, c.kind);
    if (image.finite()) {
        EXPECT_NEAR(image.distance / 4, c.imageMm, 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, PointSourceImage,
                         ::testing::Values(
                             // s = 112.5 mm, f = 37.5 mm: s' = 56.25 mm.
                             PointCase{"Far", -450, 1.5, kReal, 56.25},
                             // s = 30 mm within f: virtual at -150 mm.
                             PointCase{"WithinTheFocus", -120, 1.5, kVirtual, -150},
                             // n2 1.2: f = 75 mm; the source there sends parallel rays.
                             PointCase{"AtTheFocus", -300, 1.2, AxialImage::Kind::AtInfinity, 0},
                             PointCase{"InsideNearTheRim", -96, 1.5, kVirtual, -69.23},
                             PointCase{"InsideHalfway", -48, 1.5, kVirtual, -23.68},
                             PointCase{"AtTheCentre", 0, 1.5, kVirtual, 0.0},
                             PointCase{"InsideBeyondTheCentre", 40, 1.5, kVirtual, 12.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The point source's aperture is a height at the lens: its outermost rays' lines pass the centre
// there whatever the number of rays, so the marginal crossing and the aberration follow the
// aperture, not the ray count.
TEST(PointSourceAperture, SetsTheMarginalRayWhateverTheRayCount) {
    const double s = 450, h = 60;  // 112.5 mm away, 15 mm
    const LiveTrace eleven = traceExperiment(pointSource(-s, 1.5, h, 11));
    for (int rays : {81, 1000}) {
        const LiveTrace more = traceExperiment(pointSource(-s, 1.5, h, rays));
        ASSERT_TRUE(more.colours[0].marginal && eleven.colours[0].marginal);
        EXPECT_NEAR(more.colours[0].marginal->crossing.distance,
                    eleven.colours[0].marginal->crossing.distance, 1e-9)
            << rays;
    }
    EXPECT_NEAR(std::fabs(eleven.colours[0].marginal->height), h, 1e-9);
    // Wider than the ball, the cone grazes it.
    const LiveTrace wide = traceExperiment(pointSource(-s, 1.5, 300));
    EXPECT_NEAR(std::fabs(wide.colours[0].marginal->height), kR, 1e-9);
}

TEST(PointSourceAperture, OffTheAxisTheCrossingsAreAlongTheLineThroughTheCentre) {
    LiveSetup setup = pointSource(-400);
    setup.pointSource.y = 20;
    const LiveTrace trace = traceExperiment(setup);
    EXPECT_TRUE(trace.offAxis);
    const double d = std::hypot(400.0, 20.0);
    EXPECT_NEAR(trace.axis.x, 400 / d, 1e-12);
    EXPECT_NEAR(trace.axis.y, -20 / d, 1e-12);
    EXPECT_FALSE(traceExperiment(pointSource(-400)).offAxis);
}

// White light through BK7: f(C) - f(F) from the foci of the catalogue's indices at C and F.
TEST(WhiteLight, ChromaticAberrationIsTheDifferenceOfTheOuterLinesFoci) {
    LiveSetup setup = beam(1.0, 1.5);
    setup.material = optics::Material::BK7;
    setup.whiteLight = true;
    const LiveTrace trace = traceExperiment(setup);
    ASSERT_EQ(trace.colours.size(), 3u);
    const double c = focalLength(1.0, 1.51432, kR), f = focalLength(1.0, 1.52238, kR);
    ASSERT_TRUE(trace.chromaticAberration().has_value());
    EXPECT_NEAR(*trace.chromaticAberration(), c - f, 0.01);
}

// Schott's Sellmeier formula for a glass at a wavelength in nanometres: n^2 = 1 + sum B_i l^2 /
// (l^2 - C_i), l in micrometres (the data sheets of N-BK7 and F2).
struct Glass {
    const char* name;
    optics::Material material;
    double b[3], c[3];
};
double sellmeier(const Glass& g, double nm) {
    const double l2 = (nm / 1000) * (nm / 1000);
    double n2 = 1;
    for (int i = 0; i < 3; ++i) n2 += g.b[i] * l2 / (l2 - g.c[i]);
    return std::sqrt(n2);
}
void PrintTo(const Glass& g, std::ostream* os) {
    *os << g.name;
}

class Spectrum : public ::testing::TestWithParam<Glass> {};

// The spectrum's lines lie at the middles of kSpectralLines equal intervals of 400-700 nm, each
// traced with its glass's index there: its paraxial focus n2 R / (2 (n2 - n1)) and its marginal
// ray's crossing (the outermost ray, at the beam's edge) as the catalogue's index gives them;
// the chromatic aberration is the longest wavelength's focus less the shortest's.
TEST_P(Spectrum, EachLineIsTracedWithItsGlasssIndexThere) {
    const Glass glass = GetParam();
    LiveSetup setup = beam(1.0, 1.5);
    setup.material = glass.material;
    setup.whiteLight = true;
    setup.spectrum = true;
    const LiveTrace trace = traceExperiment(setup);
    ASSERT_EQ(trace.colours.size(), std::size_t(kSpectralLines));
    const double step = 300.0 / kSpectralLines;
    for (int i = 0; i < kSpectralLines; ++i) {
        SCOPED_TRACE(i);
        const ColourTrace& c = trace.colours[std::size_t(i)];
        const double nm = 400 + (i + 0.5) * step;
        EXPECT_DOUBLE_EQ(c.wavelengthNm, nm);
        const double n = sellmeier(glass, nm);
        EXPECT_NEAR(c.nInside, n, 1e-9);
        EXPECT_NEAR(c.image.distance, focalLength(1.0, n, kR), 1e-6);
        ASSERT_TRUE(c.marginal.has_value());
        EXPECT_DOUBLE_EQ(std::fabs(c.marginal->height), 80.0);
        EXPECT_NEAR(c.marginal->crossing.distance, leavingAt(80, kR, 1.0, n), 1e-6);
    }
    EXPECT_EQ(&trace.shortest(), &trace.colours.front());
    EXPECT_EQ(&trace.longest(), &trace.colours.back());
    const double longest = 400 + (kSpectralLines - 0.5) * step, shortest = 400 + 0.5 * step;
    ASSERT_TRUE(trace.chromaticAberration().has_value());
    EXPECT_NEAR(*trace.chromaticAberration(),
                focalLength(1.0, sellmeier(glass, longest), kR) -
                    focalLength(1.0, sellmeier(glass, shortest), kR),
                1e-6);
}

INSTANTIATE_TEST_SUITE_P(Glasses, Spectrum,
                         ::testing::Values(Glass{"BK7",
                                                 optics::Material::BK7,
                                                 {1.03961212, 0.231792344, 1.01046945},
                                                 {0.00600069867, 0.0200179144, 103.560653}},
                                           Glass{"F2",
                                                 optics::Material::F2,
                                                 {1.34533359, 0.209073176, 0.937357162},
                                                 {0.00997743871, 0.0470450767, 111.886764}}),
                         [](const auto& info) { return std::string(info.param.name); });

// From kJitteredFrom rays on each lies within the middle half of its even interval (of the
// beam's height, of the point source's angle), the outermost two at the edges, in order, and the same at every trace;
// at kJitteredFrom - 1 rays they are even.
struct JitterCase {
    const char* name;
    SourceKind source;
    int rays;
};
void PrintTo(const JitterCase& c, std::ostream* os) {
    *os << c.name;
}
class RayJitter : public ::testing::TestWithParam<JitterCase> {};

TEST_P(RayJitter, KeepsEachRayInItsIntervalAndTheEdgesWhereTheyWere) {
    const JitterCase t = GetParam();
    LiveSetup setup = t.source == SourceKind::Beam ? beam(1.0, 1.5, 80, t.rays)
                                                   : pointSource(-400, 1.5, 80, t.rays);
    const std::vector<SourceRay> rays = sourceRays(setup);
    ASSERT_EQ(rays.size(), std::size_t(t.rays));
    // The beam's heights from +80 down to -80; the point source's angles over its cone, whose
    // edges pass the centre at 80 from 400 away.
    const double top = t.source == SourceKind::Beam ? 80.0 : std::asin(80.0 / 400.0);
    auto place = [&](const SourceRay& r) {
        return t.source == SourceKind::Beam ? r.start.y : std::atan2(r.direction.y, r.direction.x);
    };
    const double spacing = 2 * top / (t.rays - 1);
    const bool jittered = t.rays >= kJitteredFrom;
    int moved = 0;
    for (int i = 0; i < t.rays; ++i) {
        const double even = top - i * spacing;
        const double at = place(rays[std::size_t(i)]);
        EXPECT_LE(std::fabs(at - even), 0.25 * spacing + 1e-12) << i;
        if (i == 0 || i == t.rays - 1 || !jittered) {
            EXPECT_NEAR(at, even, 1e-12) << i;
        } else {
            moved += std::fabs(at - even) > 0.01 * spacing;
        }
        if (i > 0) {
            EXPECT_LT(at, place(rays[std::size_t(i - 1)])) << i;
        }
    }
    // Most of the inner rays moved off the even spacing: at least 90 % of them.
    if (jittered) {
        EXPECT_GE(moved, (t.rays - 2) * 9 / 10);
    }
    const std::vector<SourceRay> again = sourceRays(setup);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        EXPECT_EQ(again[i].start.y, rays[i].start.y);
        EXPECT_EQ(again[i].direction.y, rays[i].direction.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RayJitter,
    ::testing::Values(JitterCase{"BeamEven", SourceKind::Beam, kJitteredFrom - 1},
                      JitterCase{"BeamAtTheThreshold", SourceKind::Beam, kJitteredFrom},
                      JitterCase{"BeamAtTheMost", SourceKind::Beam, kMaxRays},
                      JitterCase{"PointEven", SourceKind::Point, kJitteredFrom - 1},
                      JitterCase{"PointAtTheMost", SourceKind::Point, kMaxRays}),
    [](const auto& info) { return std::string(info.param.name); });

// The most rays in white light: every one traced, the marginal ray at the beam's edge with its
// closed-form crossing, every ray's crossing in the plot's curve (none runs along the axis).
TEST(ManyRays, TheMostTraceInWhiteLight) {
    LiveSetup setup = beam(1.0, 1.5, 80, kMaxRays);
    setup.material = optics::Material::BK7;
    setup.whiteLight = true;
    const LiveTrace trace = traceExperiment(setup);
    EXPECT_EQ(kMaxRays, 10000);
    EXPECT_EQ(trace.rayCount(), 3 * kMaxRays);
    for (const ColourTrace& c : trace.colours) {
        ASSERT_TRUE(c.marginal.has_value());
        EXPECT_DOUBLE_EQ(std::fabs(c.marginal->height), 80.0);
        EXPECT_NEAR(c.marginal->crossing.distance, leavingAt(80, kR, 1.0, c.nInside), 1e-6);
        EXPECT_EQ(c.curve.size(), std::size_t(kMaxRays));
    }
}

}  // namespace
}  // namespace lumera
