/*
 * Turns wavelengths into screen colours and splits white into coloured lines. A wavelength is
 * looked up in the observer table and taken to linear sRGB by a matrix; to be shown by itself it
 * is then moved into the gamut, scaled to its largest component and encoded in 8 bits.
 * spectralLines delays those last steps until the signed contributions of all lines have been
 * summed and normalised. The functions share only constant tables, so they can be called in any
 * order.
 */
#include "optics/lightcolour.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace lumera::optics {

namespace {

// The CIE 1931 2-degree standard observer, x(lambda), y(lambda), z(lambda) from 380 to 780 nm in
// steps of 5 nm, as the CIE tabulates them (CIE 015:2004, table T.4; ISO/CIE 11664-1). Each
// column sums to 21.3715 (21.371524, 21.371327, 21.371540), so that the equal-energy spectrum has
// X = Y = Z.
constexpr double kFirstNm = 380, kStepNm = 5;
// The code knows a row's wavelength only by its index: row i lies at kFirstNm + i * kStepNm, so 81
// rows reach 380 + 80 * 5 = 780 nm. A row added or dropped would shift all those after it.
constexpr std::array<Xyz, 81> kObserver = {{
    {0.001368, 0.000039, 0.006450},  // 380
    {0.002236, 0.000064, 0.010550},  // 385
    {0.004243, 0.000120, 0.020050},  // 390
    {0.007650, 0.000217, 0.036210},  // 395
    {0.014310, 0.000396, 0.067850},  // 400
    {0.023190, 0.000640, 0.110200},  // 405
    {0.043510, 0.001210, 0.207400},  // 410
    {0.077630, 0.002180, 0.371300},  // 415
    {0.134380, 0.004000, 0.645600},  // 420
    {0.214770, 0.007300, 1.039050},  // 425
    {0.283900, 0.011600, 1.385600},  // 430
    {0.328500, 0.016840, 1.622960},  // 435
    {0.348280, 0.023000, 1.747060},  // 440
    {0.348060, 0.029800, 1.782600},  // 445
    {0.336200, 0.038000, 1.772110},  // 450
    {0.318700, 0.048000, 1.744100},  // 455
    {0.290800, 0.060000, 1.669200},  // 460
    {0.251100, 0.073900, 1.528100},  // 465
    {0.195360, 0.090980, 1.287640},  // 470
    {0.142100, 0.112600, 1.041900},  // 475
    {0.095640, 0.139020, 0.812950},  // 480
    {0.057950, 0.169300, 0.616200},  // 485
    {0.032010, 0.208020, 0.465180},  // 490
    {0.014700, 0.258600, 0.353300},  // 495
    {0.004900, 0.323000, 0.272000},  // 500
    {0.002400, 0.407300, 0.212300},  // 505
    {0.009300, 0.503000, 0.158200},  // 510
    {0.029100, 0.608200, 0.111700},  // 515
    {0.063270, 0.710000, 0.078250},  // 520
    {0.109600, 0.793200, 0.057250},  // 525
    {0.165500, 0.862000, 0.042160},  // 530
    {0.225750, 0.914850, 0.029840},  // 535
    {0.290400, 0.954000, 0.020300},  // 540
    {0.359700, 0.980300, 0.013400},  // 545
    {0.433450, 0.994950, 0.008750},  // 550
    {0.512050, 1.000000, 0.005750},  // 555
    {0.594500, 0.995000, 0.003900},  // 560
    {0.678400, 0.978600, 0.002750},  // 565
    {0.762100, 0.952000, 0.002100},  // 570
    {0.842500, 0.915400, 0.001800},  // 575
    {0.916300, 0.870000, 0.001650},  // 580
    {0.978600, 0.816300, 0.001400},  // 585
    {1.026300, 0.757000, 0.001100},  // 590
    {1.056700, 0.694900, 0.001000},  // 595
    {1.062200, 0.631000, 0.000800},  // 600
    {1.045600, 0.566800, 0.000600},  // 605
    {1.002600, 0.503000, 0.000340},  // 610
    {0.938400, 0.441200, 0.000240},  // 615
    {0.854450, 0.381000, 0.000190},  // 620
    {0.751400, 0.321000, 0.000100},  // 625
    {0.642400, 0.265000, 0.000050},  // 630
    {0.541900, 0.217000, 0.000030},  // 635
    {0.447900, 0.175000, 0.000020},  // 640
    {0.360800, 0.138200, 0.000010},  // 645
    {0.283500, 0.107000, 0.000000},  // 650
    {0.218700, 0.081600, 0.000000},  // 655
    {0.164900, 0.061000, 0.000000},  // 660
    {0.121200, 0.044580, 0.000000},  // 665
    {0.087400, 0.032000, 0.000000},  // 670
    {0.063600, 0.023200, 0.000000},  // 675
    {0.046770, 0.017000, 0.000000},  // 680
    {0.032900, 0.011920, 0.000000},  // 685
    {0.022700, 0.008210, 0.000000},  // 690
    {0.015840, 0.005723, 0.000000},  // 695
    {0.011359, 0.004102, 0.000000},  // 700
    {0.008111, 0.002929, 0.000000},  // 705
    {0.005790, 0.002091, 0.000000},  // 710
    {0.004109, 0.001484, 0.000000},  // 715
    {0.002899, 0.001047, 0.000000},  // 720
    {0.002049, 0.000740, 0.000000},  // 725
    {0.001440, 0.000520, 0.000000},  // 730
    {0.001000, 0.000361, 0.000000},  // 735
    {0.000690, 0.000249, 0.000000},  // 740
    {0.000476, 0.000172, 0.000000},  // 745
    {0.000332, 0.000120, 0.000000},  // 750
    {0.000235, 0.000085, 0.000000},  // 755
    {0.000166, 0.000060, 0.000000},  // 760
    {0.000117, 0.000042, 0.000000},  // 765
    {0.000083, 0.000030, 0.000000},  // 770
    {0.000059, 0.000021, 0.000000},  // 775
    {0.000042, 0.000015, 0.000000},  // 780
}};

// The relative spectral power of CIE illuminant D65 from 400 to 700 nm in steps of 10 nm
// (CIE 015:2004, table T.1), 100 at 560 nm.
constexpr double kD65FirstNm = 400, kD65StepNm = 10;
constexpr std::array<double, 31> kD65 = {
    82.7549, 91.486,  93.4318, 86.6823, 104.865, 117.008, 117.812, 114.861,
    115.923, 108.811, 109.354, 107.802, 104.79,  107.689, 104.405, 104.046,
    100,     96.3342, 95.788,  88.6856, 90.0062, 89.5991, 87.6987, 83.2886,
    83.6992, 80.0268, 80.2146, 82.2778, 78.2842, 69.7213, 71.6091};

// Linear interpolation in a table of values at first, first + step, ...; 0 outside it.
template <typename T, std::size_t N>
T interpolated(const std::array<T, N>& table, double first, double step, double nm) {
    const double at = (nm - first) / step;
    // The negated >= also catches a NaN wavelength, which would otherwise reach the cast to an
    // index, where its result is undefined.
    if (!(at >= 0.0) || at > double(N - 1)) return T{};
    // The last entry has no right-hand neighbour, so i stops at N - 2 and f reaches 1 there: 780
    // nm gives at = 80, i = 79, f = 1, the last row. At 557.5 nm, i = 35 and f = 0.5 give y =
    // 0.9975.
    const std::size_t i = std::min(static_cast<std::size_t>(at), N - 2);
    const double f = at - double(i);
    // Xyz has no arithmetic operators, so its components are interpolated one by one; if constexpr
    // keeps the branch that does not fit T from being compiled.
    if constexpr (std::is_same_v<T, Xyz>) {
        const Xyz a = table[i], b = table[i + 1];
        return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
    } else {
        return table[i] + f * (table[i + 1] - table[i]);
    }
}

}  // namespace

LinearRgb intoGamut(LinearRgb c) {
    const double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double lowest = std::min({c.r, c.g, c.b});
    // A luminance at or below 0 offers no positive grey to mix with, so such a colour comes back
    // unchanged, negative components included.
    if (lowest >= 0.0 || luminance <= 0.0) return c;
    // Solves luminance + keep * (lowest - luminance) = 0. For (-0.5, 1, 0) the luminance is 0.6089
    // and keep is 0.6089 / 1.1089 = 0.549, which gives about (0, 0.824, 0.275), again of luminance
    // 0.6089.
    const double keep = luminance / (luminance - lowest);
    // Rounding can leave the lowest component a hair below 0; the max removes that.
    auto mix = [&](double v) { return std::max(0.0, luminance + keep * (v - luminance)); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

namespace {

LinearRgb scaledToPeak(LinearRgb c) {
    const double peak = std::max({c.r, c.g, c.b});
    // A wavelength outside the observer table arrives here as all zeros and stays black instead of
    // dividing 0 by 0.
    if (!(peak > 0.0)) return {};
    return {c.r / peak, c.g / peak, c.b / peak};
}

}  // namespace

Xyz cieMatching(double nm) {
    return interpolated(kObserver, kFirstNm, kStepNm, nm);
}

double d65Power(double nm) {
    return interpolated(kD65, kD65FirstNm, kD65StepNm, nm);
}

LinearRgb linearSrgbFromXyz(Xyz c) {
    return {3.2406 * c.x - 1.5372 * c.y - 0.4986 * c.z, -0.9689 * c.x + 1.8758 * c.y + 0.0415 * c.z,
            0.0557 * c.x - 0.2040 * c.y + 1.0570 * c.z};
}

double srgbEncoded(double linear) {
    // The clamp also keeps a negative base out of pow, which would return NaN. A linear 0.5
    // encodes to about 0.735, byte 188 in srgb8.
    const double v = std::clamp(linear, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

LinearRgb spectralColour(double nm) {
    return scaledToPeak(intoGamut(linearSrgbFromXyz(cieMatching(nm))));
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
        SpectralLine& line = lines[static_cast<std::size_t>(i)];
        // The half step puts each line in mid-interval: 16 lines are 18.75 nm apart and run from
        // 409.375 to 690.625 nm, inside both tables.
        line.wavelengthNm = kShortest + (kLongest - kShortest) * (i + 0.5) / n;
        const double power = d65Power(line.wavelengthNm);
        const LinearRgb c = linearSrgbFromXyz(cieMatching(line.wavelengthNm));
        // The interval's width is left out because it is the same for every line and would cancel
        // in the division by the sums. Negative components must stay, or the sums would drift away
        // from white.
        line.weight = {power * c.r, power * c.g, power * c.b};
        sum.r += line.weight.r;
        sum.g += line.weight.g;
        sum.b += line.weight.b;
    }
    // This needs a second pass, since the divisors are complete only once every line has been
    // added.
    for (SpectralLine& line : lines) {
        line.weight = {line.weight.r / sum.r, line.weight.g / sum.g, line.weight.b / sum.b};
        line.alone = intoGamut(line.weight);
        line.colour = srgb8(scaledToPeak(line.alone));
    }
    return lines;
}

}  // namespace lumera::optics
