// The spectrum of white light: the observer's table against the CIE's own sums and published
// chromaticities, the matrix against the D65 white point, the lines of an undispersed beam
// summing to white, each line keeping its wavelength's chromaticity and the hues running from
// red to violet.

#include "optics/lightcolour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "optics/dispersion.h"

namespace lumera::optics {
namespace {

struct Chromaticity {
    double x, y;
};

Chromaticity chromaticity(Xyz c) {
    const double sum = c.x + c.y + c.z;
    return {c.x / sum, c.y / sum};
}

// Linear sRGB back to XYZ by the inverse matrix of IEC 61966-2-1 (typed here from the standard,
// not derived from the program's forward matrix).
Xyz xyzFromLinearSrgb(LinearRgb c) {
    return {0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b, 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b,
            0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b};
}

constexpr Chromaticity kD65{0.3127, 0.3290};

// The HSV hue in degrees, red at 0, counted in (-60, 300] so that the reds that lean to magenta
// come just below 0 and the violets above 240.
double hue(LinearRgb c) {
    const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const double span = high - low;
    double h;
    if (high == c.r)
        h = 60 * (c.g - c.b) / span;
    else if (high == c.g)
        h = 120 + 60 * (c.b - c.r) / span;
    else
        h = 240 + 60 * (c.r - c.g) / span;
    return h > 300 ? h - 360 : h;
}

// The table of the 1931 observer sums to the CIE's published column sums at 5 nm, equal for X,
// Y and Z (the equal-energy white at x = y = 1/3), and peaks where the CIE's does.
TEST(CieObserver, SumsAndPeaksAsTheCiePublishes) {
    Xyz sum;
    for (int nm = 380; nm <= 780; nm += 5) {
        const Xyz c = cieMatching(nm);
        sum.x += c.x;
        sum.y += c.y;
        sum.z += c.z;
    }
    EXPECT_NEAR(sum.x, 21.371524, 1e-6);
    EXPECT_NEAR(sum.y, 21.371327, 1e-6);
    EXPECT_NEAR(sum.z, 21.371540, 1e-6);
    EXPECT_DOUBLE_EQ(cieMatching(555).y, 1.0);
    EXPECT_NEAR(cieMatching(600).x, 1.0622, 1e-4);
    EXPECT_NEAR(cieMatching(445).z, 1.7826, 1e-4);
    // Between the rows, linear; nothing outside the table.
    EXPECT_NEAR(cieMatching(557.5).y, (1.0 + 0.995) / 2, 1e-12);
    EXPECT_EQ(cieMatching(379).y, 0.0);
    EXPECT_EQ(cieMatching(781).x, 0.0);
}

// Points of the spectral locus as the CIE's tables of chromaticity give them, to their four
// decimals, and the Fraunhofer lines between them.
struct LocusCase {
    const char* name;
    double nm;
    Chromaticity published;
    double tolerance;
};
void PrintTo(const LocusCase& c, std::ostream* os) {
    *os << c.name;
}

class SpectralLocus : public ::testing::TestWithParam<LocusCase> {};

TEST_P(SpectralLocus, HasTheCiesChromaticity) {
    const LocusCase c = GetParam();
    const Chromaticity got = chromaticity(cieMatching(c.nm));
    EXPECT_NEAR(got.x, c.published.x, c.tolerance);
    EXPECT_NEAR(got.y, c.published.y, c.tolerance);
}

// The Fraunhofer lines lie between points of the published locus: their chromaticities here are
// interpolated by hand between the points either side (650 and 660 nm for C, 585 (0.5448, 0.4544)
// and 590 (0.5752, 0.4242) for d, 485 (0.0687, 0.2007) and 490 (0.0454, 0.2950) for F), which
// the interpolation in the observer's table meets to 0.01.
INSTANTIATE_TEST_SUITE_P(Points, SpectralLocus,
                         ::testing::Values(LocusCase{"Blue480", 480, {0.0913, 0.1327}, 5e-5},
                                           LocusCase{"Cyan500", 500, {0.0082, 0.5384}, 5e-5},
                                           LocusCase{"Green520", 520, {0.0743, 0.8338}, 5e-5},
                                           LocusCase{"Yellow580", 580, {0.5125, 0.4866}, 5e-5},
                                           LocusCase{"Red650", 650, {0.7260, 0.2740}, 5e-5},
                                           LocusCase{"Red700", 700, {0.7347, 0.2653}, 5e-5},
                                           LocusCase{"FraunhoferC", kLineC, {0.7285, 0.2715}, 0.01},
                                           LocusCase{"FraunhoferD", kLineD, {0.5604, 0.4389}, 0.01},
                                           LocusCase{
                                               "FraunhoferF", kLineF, {0.0634, 0.2221}, 0.01}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SrgbMatrix, TakesD65WhiteToEqualComponents) {
    // D65 at Y = 1: X = x / y, Z = (1 - x - y) / y.
    const LinearRgb white = linearSrgbFromXyz({0.3127 / 0.3290, 1.0, 0.3583 / 0.3290});
    EXPECT_NEAR(white.r, 1.0, 1e-3);
    EXPECT_NEAR(white.g, 1.0, 1e-3);
    EXPECT_NEAR(white.b, 1.0, 1e-3);
}

TEST(SrgbCurve, MeetsTheStandardsPieces) {
    EXPECT_DOUBLE_EQ(srgbEncoded(0.0), 0.0);
    EXPECT_NEAR(srgbEncoded(0.0031308), 0.04045, 1e-5);  // where the two pieces meet
    EXPECT_NEAR(srgbEncoded(0.5), 0.735357, 1e-6);       // 1.055 * 0.5^(1/2.4) - 0.055
    EXPECT_DOUBLE_EQ(srgbEncoded(1.0), 1.0);
    EXPECT_DOUBLE_EQ(srgbEncoded(2.0), 1.0);
    const Srgb8 c = srgb8({1.0, 0.5, 0.0});
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 188);
    EXPECT_EQ(c[2], 0);
}

class SpectrumLines : public ::testing::TestWithParam<int> {};

// An undispersed beam, all lines on one another, is white: R = G = B within 1 %, and D65's
// chromaticity when turned back into XYZ.
TEST_P(SpectrumLines, SumToWhite) {
    const std::vector<SpectralLine> lines = spectralLines(GetParam());
    ASSERT_EQ(int(lines.size()), GetParam());
    LinearRgb sum;
    for (const SpectralLine& l : lines) {
        sum.r += l.weight.r;
        sum.g += l.weight.g;
        sum.b += l.weight.b;
    }
    EXPECT_NEAR(sum.r, 1.0, 0.01);
    EXPECT_NEAR(sum.g, 1.0, 0.01);
    EXPECT_NEAR(sum.b, 1.0, 0.01);
    const Chromaticity white = chromaticity(xyzFromLinearSrgb(sum));
    EXPECT_NEAR(white.x, kD65.x, 1e-3);
    EXPECT_NEAR(white.y, kD65.y, 1e-3);
}

// The lines lie at the middles of equal intervals of 400-700 nm; each one's weight has the
// chromaticity of its wavelength (the balance to white moves no line), and each one's colour
// alone has no negative component, the weight's luminance and its dominant wavelength: its
// chromaticity on the straight line from D65 towards the spectral colour.
TEST_P(SpectrumLines, KeepTheirWavelengthsColours) {
    const int n = GetParam();
    const std::vector<SpectralLine> lines = spectralLines(n);
    for (int i = 0; i < n; ++i) {
        const SpectralLine& l = lines[std::size_t(i)];
        SCOPED_TRACE(std::to_string(l.wavelengthNm) + " nm");
        EXPECT_NEAR(l.wavelengthNm, 400 + 300.0 * (i + 0.5) / n, 1e-9);
        const Chromaticity spectral = chromaticity(cieMatching(l.wavelengthNm));
        const Chromaticity weight = chromaticity(xyzFromLinearSrgb(l.weight));
        EXPECT_NEAR(weight.x, spectral.x, 0.005);
        EXPECT_NEAR(weight.y, spectral.y, 0.005);

        EXPECT_GE(std::min({l.alone.r, l.alone.g, l.alone.b}), 0.0);
        EXPECT_NEAR(std::min({l.alone.r, l.alone.g, l.alone.b}), 0.0, 1e-12);
        const Xyz alone = xyzFromLinearSrgb(l.alone);
        EXPECT_NEAR(alone.y, xyzFromLinearSrgb(l.weight).y, 1e-3 * alone.y);
        const Chromaticity shown = chromaticity(alone);
        // Collinear with D65 and the weight's chromaticity, on the weight's side, nearer white.
        const double ax = weight.x - kD65.x, ay = weight.y - kD65.y;
        const double bx = shown.x - kD65.x, by = shown.y - kD65.y;
        EXPECT_NEAR(ax * by - ay * bx, 0.0, 2e-3 * std::hypot(ax, ay));
        EXPECT_GT(ax * bx + ay * by, 0.0);
        EXPECT_LT(std::hypot(bx, by), std::hypot(ax, ay) + 1e-9);
    }
}

// From violet to red the hue falls: it never turns back as the wavelength grows.
TEST_P(SpectrumLines, RunFromVioletToRed) {
    const std::vector<SpectralLine> lines = spectralLines(GetParam());
    EXPECT_GT(hue(lines.front().alone), 240);           // violet
    EXPECT_LT(std::fabs(hue(lines.back().alone)), 15);  // red
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(hue(lines[i].alone), hue(lines[i - 1].alone) + 1e-9)
            << lines[i - 1].wavelengthNm << " nm to " << lines[i].wavelengthNm << " nm";
    // The drawn colour, in 8 bits, is the lone colour at full brightness.
    for (const SpectralLine& l : lines)
        EXPECT_EQ(std::max({l.colour[0], l.colour[1], l.colour[2]}), 255);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpectrumLines, ::testing::Values(16, 17, 24, 31, 32),
                         [](const auto& info) { return std::to_string(info.param) + "Lines"; });

TEST(SpectrumLineCount, StaysWithinItsRange) {
    EXPECT_EQ(spectralLines(3).size(), std::size_t(kMinSpectralLines));
    EXPECT_EQ(spectralLines(1000).size(), std::size_t(kMaxSpectralLines));
}

TEST(IntoGamut, LeavesAColourWithinItAlone) {
    const LinearRgb c = intoGamut({0.2, 0.5, 0.9});
    EXPECT_EQ(c.r, 0.2);
    EXPECT_EQ(c.g, 0.5);
    EXPECT_EQ(c.b, 0.9);
}

}  // namespace
}  // namespace lumera::optics
