/*
 * Computes colours of wavelengths from a smooth analytic fit of the observer's curves and builds
 * from them a set of lines that add up to white. Each wavelength passes through the fit, the
 * matrix to linear sRGB and desaturation; spectralLines then normalises the results channel by
 * channel, while spectralColour scales a single one to its peak. No state is kept between calls.
 */
#include "optics/spectrum.h"

#include <algorithm>
#include <cmath>

namespace lumera::optics {

namespace {

// One lobe of the fit: a Gaussian with a different width on either side of its peak.
double lobe(double nm, double peak, double below, double above) {
    // Both widths give t = 0 at the peak, so the two halves join there at 1. One width away the
    // lobe has fallen to exp(-0.5), about 0.607: for the first x lobe that is at 561.9 nm below
    // its peak and 630.8 nm above.
    const double t = (nm - peak) / (nm < peak ? below : above);
    return std::exp(-0.5 * t * t);
}

// Mixed with the grey of its own luminance until no component is negative.
LinearRgb desaturated(LinearRgb c) {
    const double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double lowest = std::min({c.r, c.g, c.b});
    if (lowest >= 0.0 || luminance <= 0.0) return c;
    // The most negative component lands on 0 and the luminance is kept, because the three
    // luminance coefficients sum to 1.
    const double keep = luminance / (luminance - lowest);
    auto mix = [&](double v) { return std::max(0.0, luminance + keep * (v - luminance)); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

LinearRgb scaledToPeak(LinearRgb c) {
    const double peak = std::max({c.r, c.g, c.b});
    if (!(peak > 0.0)) return {};
    return {c.r / peak, c.g / peak, c.b / peak};
}

}  // namespace

Xyz cieMatching(double nm) {
    // Wyman, Sloan and Shirley 2013, the multi-lobe fit (their equation 2 and table 1).
    const double x = 1.056 * lobe(nm, 599.8, 37.9, 31.0) + 0.362 * lobe(nm, 442.0, 16.0, 26.7) -
                     0.065 * lobe(nm, 501.1, 20.4, 26.2);
    const double y = 0.821 * lobe(nm, 568.8, 46.9, 40.5) + 0.286 * lobe(nm, 530.9, 16.3, 31.1);
    const double z = 1.217 * lobe(nm, 437.0, 11.8, 36.0) + 0.681 * lobe(nm, 459.0, 26.0, 13.8);
    return {x, y, z};
}

LinearRgb linearSrgbFromXyz(Xyz c) {
    return {3.2406 * c.x - 1.5372 * c.y - 0.4986 * c.z, -0.9689 * c.x + 1.8758 * c.y + 0.0415 * c.z,
            0.0557 * c.x - 0.2040 * c.y + 1.0570 * c.z};
}

double srgbEncoded(double linear) {
    const double v = std::clamp(linear, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

LinearRgb spectralColour(double nm) {
    return scaledToPeak(desaturated(linearSrgbFromXyz(cieMatching(nm))));
}

Srgb8 srgb8(LinearRgb c) {
    auto byte = [](double v) { return std::uint8_t(std::lround(255.0 * srgbEncoded(v))); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

std::vector<SpectralLine> spectralLines(int count) {
    const int n = std::clamp(count, kMinSpectralLines, kMaxSpectralLines);
    constexpr double kShortest = 400.0, kLongest = 700.0;
    std::vector<SpectralLine> lines(static_cast<std::size_t>(n));
    LinearRgb sum;
    for (int i = 0; i < n; ++i) {
        SpectralLine& line = lines[std::size_t(i)];
        line.wavelengthNm = kShortest + (kLongest - kShortest) * (i + 0.5) / n;
        // Each line is desaturated before it is summed, so the weights hold no negative components
        // and can be added in any order without cancelling. All lines count with equal power.
        line.weight = desaturated(linearSrgbFromXyz(cieMatching(line.wavelengthNm)));
        sum.r += line.weight.r;
        sum.g += line.weight.g;
        sum.b += line.weight.b;
    }
    for (SpectralLine& line : lines) {
        line.weight = {line.weight.r / sum.r, line.weight.g / sum.g, line.weight.b / sum.b};
        // Scaling to the peak undoes the shrinking of the weights as lines are added, so a line's
        // drawn brightness does not fall with the count.
        line.colour = srgb8(scaledToPeak(line.weight));
    }
    return lines;
}

}  // namespace lumera::optics
