#pragma once
// White light as a spectrum: the colour each wavelength has for the eye (the CIE 1931 2-degree
// standard observer), the weights with which N lines over 400-700 nm add up to white, and the
// sRGB colour in which each line is drawn. Plain C++, no Qt.

#include <array>
#include <cstdint>
#include <vector>

namespace lumera::optics {

// Tristimulus values X, Y, Z.
struct Xyz {
    double x = 0, y = 0, z = 0;
};

// Linear sRGB (before the transfer curve), white D65 at (1, 1, 1).
struct LinearRgb {
    double r = 0, g = 0, b = 0;
};

// The CIE 1931 2-degree colour matching functions x(lambda), y(lambda), z(lambda) at a wavelength
// in nanometres: the CIE's table at 5 nm from 380 to 780 nm, linearly interpolated between its
// rows; 0 outside it.
Xyz cieMatching(double wavelengthNm);

// The relative spectral power of illuminant D65 (100 at 560 nm) from 400 to 700 nm, linearly
// interpolated in the CIE's table at 10 nm; 0 outside it.
double d65Power(double wavelengthNm);

// XYZ to linear sRGB by the matrix of IEC 61966-2-1 (D65 white).
LinearRgb linearSrgbFromXyz(Xyz xyz);

// The sRGB transfer curve of IEC 61966-2-1, for a linear value in [0, 1].
double srgbEncoded(double linear);

// A colour outside the sRGB gamut (a negative component) brought into it by desaturation: mixed
// with the grey of its own luminance until its most negative component reaches 0. Its
// chromaticity moves straight towards the white point, so its dominant wavelength (its hue) and
// its luminance stay; clipping would turn the hue. A colour within the gamut stays as it is.
LinearRgb intoGamut(LinearRgb colour);

// The colour of a single wavelength for drawing, as nearly as sRGB can show it: every spectral
// colour lies outside the sRGB gamut, so it is brought into it (intoGamut) and then scaled so
// that its largest component is 1.
LinearRgb spectralColour(double wavelengthNm);

// An 8-bit sRGB colour (red, green, blue).
using Srgb8 = std::array<std::uint8_t, 3>;
// A linear colour with components in [0, 1] (beyond them clamped) through the sRGB curve.
Srgb8 srgb8(LinearRgb colour);

// One line of a spectrum of white light.
struct SpectralLine {
    double wavelengthNm = 0;
    // Its share of white, in linear sRGB, as the CIE observer sees it: the weights of all lines
    // sum to (1, 1, 1). One component is negative for most lines (a spectral colour lies outside
    // the gamut), so the lines are to be summed with their signs, pixel by pixel, and only each
    // pixel's sum brought into the gamut (intoGamut) when it is shown: where the lines overlap,
    // the negative parts cancel; where one lies alone it shows as `alone`.
    LinearRgb weight;
    LinearRgb alone;  // the weight brought into the gamut: the line where it lies alone
    Srgb8 colour{};   // `alone` scaled to a largest component of 1: the line drawn by itself
};

inline constexpr int kMinSpectralLines = 16;
inline constexpr int kMaxSpectralLines = 32;

// `count` lines (clamped to [kMinSpectralLines, kMaxSpectralLines]) at the middles of equal
// intervals of 400-700 nm, from the shortest wavelength up. Each line carries the power of D65 at
// its wavelength over its interval, its XYZ from the observer's table turned into linear sRGB by
// the standard matrix; then each channel is scaled so that the lines together make (1, 1, 1),
// white D65 exactly. The scaling only mends what the cut at 400 and 700 nm and the sampling
// leave: the unscaled sum is white within 1 % for every count, so no line's colour moves.
std::vector<SpectralLine> spectralLines(int count);

}  // namespace lumera::optics
