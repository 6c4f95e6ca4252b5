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
// in nanometres, by the multi-lobe Gaussian fit of Wyman, Sloan and Shirley ("Simple Analytic
// Approximations to the CIE XYZ Color Matching Functions", JCGT 2(2), 2013), which follows the
// CIE's table to within its own plotting accuracy over the visible range (the fit, not the
// CIE's 5 nm table, is what the program uses).
Xyz cieMatching(double wavelengthNm);

// XYZ to linear sRGB by the matrix of IEC 61966-2-1 (D65 white).
LinearRgb linearSrgbFromXyz(Xyz xyz);

// The sRGB transfer curve of IEC 61966-2-1, for a linear value in [0, 1].
double srgbEncoded(double linear);

// The colour of a single wavelength for drawing, as the eye sees it as nearly as sRGB can show
// it: every spectral colour lies outside the sRGB gamut, so it is desaturated, mixed with the
// grey of its own luminance until its most negative component reaches 0 (hue and luminance
// kept; clipping would turn the hue), and then scaled so that its largest component is 1.
LinearRgb spectralColour(double wavelengthNm);

// An 8-bit sRGB colour (red, green, blue).
using Srgb8 = std::array<std::uint8_t, 3>;
Srgb8 srgb8(LinearRgb colour);

// One line of a spectrum of white light.
struct SpectralLine {
    double wavelengthNm = 0;
    LinearRgb weight;  // its share of white: the weights of all lines sum to (1, 1, 1)
    Srgb8 colour{};    // the line drawn alone: its weight scaled to a largest component of 1
};

inline constexpr int kMinSpectralLines = 16;
inline constexpr int kMaxSpectralLines = 32;

// `count` lines (clamped to [kMinSpectralLines, kMaxSpectralLines]) at the middles of equal
// intervals of 400-700 nm, from the shortest wavelength up. Each line carries an equal share
// of energy, its colour desaturated as spectralColour's (so that no weight is negative and a
// line adds light in every channel it touches); then each channel is scaled so that the lines
// together make linear sRGB (1, 1, 1), white D65: a white balance in the sRGB primaries of the
// equal-energy 400-700 nm spectrum.
std::vector<SpectralLine> spectralLines(int count);

}  // namespace lumera::optics
