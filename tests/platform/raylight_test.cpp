// The summed light of rays: the light of a segment is conserved (its plane's sum is its weight
// times its length along its major axis), a segment with far ends gives the pixels of its part
// in the picture, the planes are the same however many threads draw them, and the picture's
// exposure and tone curve: 1 - exp(-x), the automatic exposure putting the brightest 1 % of lit
// pixels where the curve gives 90 % of white.

#include "platform/raylight.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory_resource>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace lumera::test {
namespace {

constexpr double kUnit = RayPlanes::kUnit;

// The sum of plane 0.
double planeSum(const RayPlanes& planes) {
    const std::uint32_t* p = planes.plane(0);
    const std::size_t n = std::size_t(planes.size().width()) * std::size_t(planes.size().height());
    return std::accumulate(p, p + n, 0.0);
}

std::vector<std::uint32_t> planeValues(const RayPlanes& planes, std::size_t i) {
    const std::uint32_t* p = planes.plane(i);
    return {p, p + std::size_t(planes.size().width()) * std::size_t(planes.size().height())};
}

// Random segments within [1, 198] x [1, 148] (a pixel's width inside the edge, where no share
// falls off the plane), each alone on a 200 x 150 plane: its light is its weight for each pixel
// column (row, if steep) that its centre line crosses, within one column of its length.
TEST(RayPlanesLight, IsConservedAlongTheMajorAxis) {
    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> x(1.0, 198.0), y(1.0, 148.0);
    RayPlanes planes(1);
    const float weight = 0.25f;  // a whole number of plane units
    for (int i = 0; i < 400; ++i) {
        const QLineF segment(x(random), y(random), x(random), y(random));
        planes.draw({200, 150}, {{segment}}, 1, weight);
        const double length = std::max(std::fabs(segment.dx()), std::fabs(segment.dy()));
        EXPECT_NEAR(planeSum(planes) / kUnit, weight * length, weight) << "segment " << i;
    }
}

// With ends on pixel centres the columns crossed are exactly the length plus one.
TEST(RayPlanesLight, IsExactBetweenPixelCentres) {
    struct Case {
        const char* name;
        QLineF segment;
    };
    const Case cases[] = {{"shallow", {3, 10, 150, 57}},  {"steep", {40, 2, 61, 140}},
                          {"diagonal", {5, 5, 120, 120}}, {"backwards", {190, 100, 4, 30}},
                          {"vertical", {77, 8, 77, 131}}, {"point", {50, 50, 50, 50}}};
    RayPlanes planes(1);
    for (const Case& c : cases) {
        planes.draw({200, 150}, {{c.segment}}, 1, 0.5f);
        const double length = std::max(std::fabs(c.segment.dx()), std::fabs(c.segment.dy()));
        EXPECT_EQ(planeSum(planes), 0.5 * kUnit * (length + 1)) << c.name;
    }
}

// The part of the line through p and q that lies in [0, w - 1] x [0, h - 1], as parameters
// along p + t (q - p).
std::pair<double, double> insideAlong(QPointF p, QPointF q, double hiX, double hiY) {
    double t0 = -1e300, t1 = 1e300;
    auto keep = [&](double from, double d, double hi) {
        if (d == 0) return;
        double a = (0 - from) / d, b = (hi - from) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    };
    keep(p.x(), q.x() - p.x(), hiX);
    keep(p.y(), q.y() - p.y(), hiY);
    return {t0, t1};
}

// A segment whose ends lie far outside on both sides draws the pixels of the part of it that
// lies inside, worked out here from two points of its line inside the plane.
TEST(RayPlanesClipping, FarEndsGiveThePixelsOfThePartInside) {
    struct Case {
        const char* name;
        QPointF p, q;  // two points of the line, inside
        double far;    // the ends at p + t (q - p) for t = -far and 1 + far
    };
    const Case cases[] = {{"shallow", {10.3, 20.7}, {180.1, 60.9}, 1e4},
                          {"steep", {50.25, 3.5}, {71.8, 140.125}, 1e5},
                          {"diagonalThroughCorners", {0, 0}, {199, 149}, 1e6},
                          {"alongARow", {12, 75}, {140, 75}, 1e6},
                          {"alongAColumn", {33, 9}, {33, 120}, 1e6},
                          {"grazingTheTop", {5, 148.5}, {190, 149.25}, 1e4}};
    const QSize size(200, 150);
    RayPlanes far(1), inside(1);
    for (const Case& c : cases) {
        const QPointF d = c.q - c.p;
        far.draw(size, {{QLineF(c.p - d * c.far, c.p + d * (1 + c.far))}}, 1, 1.0f);
        const auto [t0, t1] = insideAlong(c.p, c.q, size.width() - 1.0, size.height() - 1.0);
        inside.draw(size, {{QLineF(c.p + d * t0, c.p + d * t1)}}, 1, 1.0f);
        EXPECT_GT(planeSum(inside), 0) << c.name;
        EXPECT_EQ(planeValues(far, 0), planeValues(inside, 0)) << c.name;
    }
}

TEST(RayPlanesClipping, SegmentsOutsideOrNotFiniteDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RayPlanes planes(1);
    planes.draw({200, 150},
                {{QLineF(-50, -10, 300, -1), QLineF(201, 0, 260, 149), QLineF(0, 0, inf, 10),
                  QLineF(nan, 5, 100, 5), QLineF(-1e308, 70, 1e308, 70.5)}},
                1, 1.0f);
    EXPECT_EQ(planeSum(planes), 0);
}

// Many random segments in three colours: the planes and the picture from eight threads are
// those of one, value for value and pixel for pixel (the planes hold whole numbers, summed in
// any order to the same).
TEST(RayPlanesThreads, TheSplitGivesWhatOneThreadDraws) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-100, 420), y(-80, 320);
    std::vector<std::vector<QLineF>> segments(3);
    for (auto& lines : segments)
        for (int i = 0; i < 12000; ++i)
            lines.emplace_back(x(random), y(random), x(random), y(random));
    const QSize size(320, 240);
    RayPlanes one(1), eight(8);
    one.draw(size, segments, 3, 0.15f);
    eight.draw(size, segments, 3, 0.15f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(planeValues(one, i), planeValues(eight, i));

    const std::vector<QColor> tints = {QColor(255, 70, 60), QColor(250, 220, 60),
                                       QColor(80, 150, 255)};
    for (const RayExposure exposure : {RayExposure{}, RayExposure{false, 0.3f}}) {
        RayLight alone(1), pooled(8);
        EXPECT_EQ(alone.render(size, segments, 0.15f, tints, exposure),
                  pooled.render(size, segments, 0.15f, tints, exposure))
            << (exposure.automatic ? "automatic" : "manual");
    }
}

// 255 (1 - exp(-x)), the tone curve's exact value.
double toned(double x) {
    return 255 * (1 - std::exp(-x));
}

// Every row of a w x h picture lit alike by a horizontal segment through its pixel centres.
std::vector<std::vector<QLineF>> evenLight(QSize size) {
    std::vector<QLineF> rows;
    for (int y = 0; y < size.height(); ++y) rows.emplace_back(0, y, size.width() - 1, y);
    return {rows};
}

// Evenly lit, every pixel is among the brightest 1 %: the automatic exposure puts it at 90 % of
// white, 229.5; manual factors give 1 - 10^-factor for one ray of weight 1.
TEST(RayLightExposure, PutsALevelOfLightWhereTheToneCurveSays) {
    struct Case {
        const char* name;
        RayExposure exposure;
        float weight;
        double expected;
    };
    const double ln10 = std::log(10.0);
    const Case cases[] = {{"automatic", {}, 1.0f, toned(ln10)},
                          {"automaticFaintRays", {}, 0.02f, toned(ln10)},
                          {"manualOne", {false, 1.0f}, 1.0f, toned(ln10)},
                          {"manualHalf", {false, 0.5f}, 1.0f, toned(0.5 * ln10)},
                          {"manualDouble", {false, 2.0f}, 1.0f, toned(2 * ln10)},
                          {"manualFaint", {false, 0.01f}, 1.0f, toned(0.01 * ln10)},
                          {"manualBlinding", {false, 100.0f}, 1.0f, 255}};
    const QSize size(64, 48);
    for (const Case& c : cases) {
        RayLight light(1);
        const QImage& picture =
            light.render(size, evenLight(size), c.weight, {QColor(255, 255, 255)}, c.exposure);
        ASSERT_EQ(picture.size(), size) << c.name;
        for (const QPoint p : {QPoint(0, 0), QPoint(63, 47), QPoint(30, 20)}) {
            const QColor colour = picture.pixelColor(p);
            // The curve's steps (0.2) and the rounding to whole values (0.5), and the automatic
            // exposure's histogram bin (256 to an octave: 0.3 below 229.5).
            EXPECT_NEAR(colour.red(), c.expected, c.exposure.automatic ? 1.0 : 0.7) << c.name;
            EXPECT_EQ(colour.green(), colour.red()) << c.name;
            EXPECT_EQ(colour.blue(), colour.red()) << c.name;
        }
    }
}

// The brightness of a picture's pixel: its largest channel.
int brightness(QRgb rgb) {
    return std::max({qRed(rgb), qGreen(rgb), qBlue(rgb)});
}

// 10,000 rays from the left edge to a spot at the right: the spot is thousands of times brighter
// than the fan. Exposed automatically, the brightest 1 % of lit pixels begin below white, at most
// 1 % are white, and the fan keeps its shades: the saturating sum of before drew all of it white.
TEST(RayLightExposure, AutomaticKeepsTheBrightestPixelsUnsaturated) {
    const QSize size(400, 300);
    std::vector<QLineF> fan;
    for (int i = 0; i < 10000; ++i) fan.emplace_back(0, 300.0 * (i + 0.5) / 10000, 380, 150.3);
    RayLight light;
    const QImage& picture = light.render(size, {fan}, 0.15f, {QColor(255, 236, 140)});
    std::vector<int> lit;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (const int b = brightness(picture.pixel(x, y)); b > 0) lit.push_back(b);
    ASSERT_GT(lit.size(), 40000u);
    std::sort(lit.begin(), lit.end());
    const std::size_t saturated =
        std::size_t(lit.end() - std::lower_bound(lit.begin(), lit.end(), 255));
    EXPECT_LE(saturated, lit.size() / 100);
    EXPECT_LT(lit[lit.size() * 99 / 100 - 1], 255);
    EXPECT_GE(lit[lit.size() * 99 / 100 - 1], 200);
    // The fan's light grows towards the spot: a column halfway holds more than one shade.
    std::vector<int> column;
    for (int y = 0; y < size.height(); ++y) column.push_back(brightness(picture.pixel(190, y)));
    std::sort(column.begin(), column.end());
    EXPECT_GT(std::unique(column.begin(), column.end()) - column.begin(), 1);
    EXPECT_GT(light.exposure(), 0);
}

// No pixels: no picture and no memory kept; a picture again afterwards.
TEST(RayLightMemory, AnEmptySizeKeepsNothing) {
    RayLight light(1);
    EXPECT_FALSE(light.render({40, 30}, evenLight({40, 30}), 1.0f, {Qt::white}).isNull());
    EXPECT_TRUE(light.render({0, 30}, evenLight({40, 30}), 1.0f, {Qt::white}).isNull());
    EXPECT_EQ(light.render({40, 30}, evenLight({40, 30}), 1.0f, {Qt::white}).size(), QSize(40, 30));
}

// Gives nothing: every request fails.
class RefusingResource : public std::pmr::memory_resource {
    void* do_allocate(std::size_t, std::size_t) override { throw std::bad_alloc(); }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }
};

// Where the planes or the picture cannot be had, render() throws and the picture is the one of
// before (of the same size) or none (of another: it went first); the next render with memory
// is that of a light that never failed.
TEST(RayLightMemory, AFailedRenderLeavesThePictureOfBefore) {
    const std::vector<std::vector<QLineF>> one = {{QLineF(3, 4, 60, 25)}};
    const std::vector<std::vector<QLineF>> three = {
        {QLineF(3, 4, 60, 25)}, {QLineF(10, 29, 50, 2)}, {QLineF(0, 15, 63, 15)}};
    const std::vector<QColor> tints = {Qt::red, Qt::green, Qt::blue};
    RayLight light(2), fresh(2);
    const QImage before = light.render({64, 32}, one, 1.0f, tints);
    RefusingResource refusing;
    std::pmr::memory_resource* const previous = std::pmr::set_default_resource(&refusing);
    EXPECT_THROW(light.render({64, 32}, three, 1.0f, tints), std::bad_alloc);
    EXPECT_EQ(light.picture(), before);
    EXPECT_THROW(light.render({80, 32}, three, 1.0f, tints), std::bad_alloc);
    EXPECT_TRUE(light.picture().isNull());
    std::pmr::set_default_resource(previous);
    EXPECT_EQ(light.render({80, 32}, three, 1.0f, tints),
              fresh.render({80, 32}, three, 1.0f, tints));
}

}  // namespace

// The lines of a spectrum drawn into the channel planes: shares of white, signed, that sum to
// (1, 1, 1). One on another they are white exactly, however each share rounds; the values of a
// segment between pixel centres still sum per column to its weight; a line alone is its own
// colour brought into the gamut: desaturated towards the grey of its luminance until no channel
// is negative, hue and luminance kept.
constexpr double kChannelUnit = RayPlanes::kChannelUnit;
const std::vector<LinearWeights> kShares = {
    {-0.2f, 0.5f, 1.2f}, {0.37f, 0.41f, -0.15f}, {0.611f, 0.09f, -0.05f}, {0.219f, 0.0f, 0.0f}};

TEST(RayPlanesChannels, LinesThatSumToWhiteAreWhiteWhereTheyOverlap) {
    const QSize size(40, 30);
    // Each list one segment along row 10 (through pixel centres) and one across the rows at x
    // = 20.3, between two columns.
    std::vector<std::vector<QLineF>> segments;
    for (std::size_t i = 0; i < kShares.size(); ++i)
        segments.push_back({QLineF(0, 10, 39, 10), QLineF(20.3, 15, 20.3, 29)});
    for (const float weight : {0.15f, 0.37f, 1.0f}) {
        SCOPED_TRACE(weight);
        RayPlanes planes(1);
        planes.drawChannels(size, segments, kShares, weight);
        const auto whole = std::int32_t(std::lround(weight * kChannelUnit));
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(planes.value(std::size_t(c), 10 * 40 + 5), whole) << c;
            // The vertical segment's two shares per row, summed.
            const std::int32_t across = planes.value(std::size_t(c), 20 * 40 + 20) +
                                        planes.value(std::size_t(c), 20 * 40 + 21);
            EXPECT_EQ(across, whole) << c;
            EXPECT_EQ(planes.value(std::size_t(c), 5 * 40 + 5), 0) << c;
        }
    }
    RayLight light(1);
    const QImage image = light.renderChannels(size, segments, 0.5f, kShares, {false, 1.0f});
    const QColor c = image.pixelColor(5, 10);
    EXPECT_GT(c.red(), 100);
    EXPECT_EQ(c.green(), c.red());
    EXPECT_EQ(c.blue(), c.red());
}

TEST(RayPlanesChannels, ALineAloneIsItsColourBroughtIntoTheGamut) {
    const QSize size(40, 30);
    const std::vector<std::vector<QLineF>> segments = {{QLineF(0, 10, 39, 10)}};
    // (-0.2, 0.5, 1.2): luminance Y = 0.2126 (-0.2) + 0.7152 0.5 + 0.0722 1.2 = 0.40172, mixed
    // with grey by k = Y / (Y + 0.2) so that red is 0: (0, Y + k (0.5 - Y), Y + k (1.2 - Y)).
    const double y = 0.2126 * -0.2 + 0.7152 * 0.5 + 0.0722 * 1.2;
    const double k = y / (y + 0.2);
    const double expected[] = {0.0, y + k * (0.5 - y), y + k * (1.2 - y)};
    RayLight light(1);
    const float factor = 0.4f;
    const QImage image = light.renderChannels(size, segments, 1.0f, {kShares[0]}, {false, factor});
    const QColor c = image.pixelColor(5, 10);
    const int got[] = {c.red(), c.green(), c.blue()};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], toned(expected[i] * factor * std::log(10.0)), 1.0) << i;
    // Where nothing passes, black.
    EXPECT_EQ(image.pixel(5, 20), qRgb(0, 0, 0));
}

// Many random segments of 24 signed lines: eight threads give the planes and the picture of
// one.
TEST(RayPlanesChannels, TheSplitGivesWhatOneThreadDraws) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-100, 420), y(-80, 320);
    std::uniform_real_distribution<float> share(-0.1f, 0.2f);
    std::vector<std::vector<QLineF>> segments(24);
    std::vector<LinearWeights> shares;
    for (auto& lines : segments) {
        for (int i = 0; i < 1500; ++i)
            lines.emplace_back(x(random), y(random), x(random), y(random));
        shares.push_back({share(random), share(random), share(random)});
    }
    const QSize size(320, 240);
    RayPlanes one(1), eight(8);
    one.drawChannels(size, segments, shares, 0.15f);
    eight.drawChannels(size, segments, shares, 0.15f);
    std::size_t differing = 0;
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t p = 0; p < std::size_t(size.width() * size.height()); ++p)
            differing += one.value(c, p) != eight.value(c, p);
    EXPECT_EQ(differing, 0u);
    for (const RayExposure exposure : {RayExposure{}, RayExposure{false, 0.3f}}) {
        RayLight alone(1), pooled(8);
        EXPECT_EQ(alone.renderChannels(size, segments, 0.15f, shares, exposure),
                  pooled.renderChannels(size, segments, 0.15f, shares, exposure))
            << (exposure.automatic ? "automatic" : "manual");
    }
}

}  // namespace lumera::test
