// The canvas at a device pixel ratio above 1: its device picture's lines are the plain walk
// between the ends scaled to device pixels (one device pixel wide, clipped exactly also for far
// ends), its hatches keep the bitmap's spacing, its bitmap stays pixel for pixel the one of
// ratio 1, and the changed rectangle covers every device pixel that an operation changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/canvasprobe.h"

namespace lumera::test {
namespace {

constexpr unsigned kRed = 0xFF0000;  // clRed as drawn

// The device pixel that holds the top-left corner of canvas pixel v.
std::int64_t device(std::int64_t v, double ratio) {
    return std::int64_t(std::floor(double(v) * ratio));
}

PixelSet pixelsOf(const QImage& image, unsigned rgb) {
    PixelSet out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == rgb) out.insert({x, y});
    return out;
}

struct RatioLine {
    const char* name;
    double ratio;
    std::int64_t x0, y0, x1, y1;
};

void PrintTo(const RatioLine& c, std::ostream* os) {
    *os << c.name;
}

// On a 200 x 150 canvas.
const RatioLine kLines[] = {
    {"Shallow2", 2, 100, 75, 137, 64},
    {"Steep2", 2, 100, 75, 89, 112},
    {"Diagonal2", 2, 100, 75, 130, 105},
    {"Horizontal2", 2, 100, 75, 40, 75},
    {"AlongBottomEdge2", 2, 0, 149, 199, 149},
    {"FarEndsAcross2", 2, -3000000, 10, 3000000, 140},
    {"Shallow1_5", 1.5, 100, 75, 137, 64},
    {"Steep1_5", 1.5, 101, 75, 89, 113},
    {"OddEnds1_5", 1.5, 3, 7, 191, 143},
    {"FarEndsAcross1_5", 1.5, 1000, -2000000, -999, 2000001},
    {"Shallow3", 3, 100, 75, 137, 64},
};

class CanvasLineAtRatio : public ::testing::TestWithParam<RatioLine> {};

TEST_P(CanvasLineAtRatio, IsTheWalkInDevicePixelsAndLeavesTheBitmapClassic) {
    const RatioLine& c = GetParam();
    Canvas classic(200, 150), scaled(200, 150);
    scaled.setDeviceRatio(c.ratio);
    for (Canvas* canvas : {&classic, &scaled}) {
        canvas->penColor = clRed;
        canvas->moveTo(c.x0, c.y0);
        canvas->lineTo(c.x1, c.y1);
    }
    const QImage& picture = scaled.deviceImage();
    ASSERT_EQ(picture.size(), QSize(int(device(200, c.ratio)), int(device(150, c.ratio))));
    EXPECT_EQ(pixelsOf(picture, kRed),
              referenceLine(device(c.x0, c.ratio), device(c.y0, c.ratio), device(c.x1, c.ratio),
                            device(c.y1, c.ratio), QRect(QPoint(0, 0), picture.size())));
    EXPECT_EQ(scaled.image(), classic.image());
    EXPECT_EQ(scaled.penX(), c.x1);
    EXPECT_EQ(scaled.penY(), c.y1);
}

INSTANTIATE_TEST_SUITE_P(Lines, CanvasLineAtRatio, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Operations on a black canvas, each of which changes pixels.
struct Operation {
    const char* name;
    std::function<void(Canvas&)> draw;
};

const Operation kOperations[] = {
    {"Line", [](Canvas& c) { c.moveTo(13, 17), c.lineTo(181, 139); }},
    {"SteepLineUp", [](Canvas& c) { c.moveTo(57, 149), c.lineTo(61, 0); }},
    {"Pixel", [](Canvas& c) { c.setPixel(3, 5, clRed); }},
    {"LastPixel", [](Canvas& c) { c.setPixel(199, 149, clRed); }},
    {"Text", [](Canvas& c) { c.textOut(150, 120, QStringLiteral("bod12")); }},
    {"HatchedEllipse",
     [](Canvas& c) {
         c.brushStyle = bsFDiagonal;
         c.ellipse(21, 33, 95, 101);
     }},
    {"HugeEllipse",
     [](Canvas& c) {
         c.brushStyle = bsCross;
         c.ellipse(-40000, -39900, 40100, 40050);
     }},
    {"Rectangle",
     [](Canvas& c) {
         c.brushStyle = bsSolid;
         c.rectangle(30, 40, 77, 91);
     }},
};

struct RatioOperation {
    double ratio;
    Operation op;
};

void PrintTo(const RatioOperation& o, std::ostream* os) {
    *os << o.op.name << " at " << o.ratio;
}

class CanvasChangeAtRatio : public ::testing::TestWithParam<RatioOperation> {};

// The view repaints the device pixels of the changed canvas pixels: from floor(left * ratio) up
// to floor((right + 1) * ratio).
TEST_P(CanvasChangeAtRatio, TheChangedRectangleCoversEveryChangedDevicePixel) {
    const double ratio = GetParam().ratio;
    Canvas classic(200, 150), scaled(200, 150);
    scaled.setDeviceRatio(ratio);
    for (Canvas* canvas : {&classic, &scaled}) {
        canvas->brushColor = clBlack;
        canvas->rectangle(-10, -10, 210, 160);
        canvas->penColor = clRed;
        canvas->brushColor = clLime;
        canvas->fontColor = clYellow;
        (void)canvas->takeDirty();
    }
    const QImage before = scaled.deviceImage().copy();
    GetParam().op.draw(classic);
    GetParam().op.draw(scaled);
    EXPECT_EQ(scaled.image(), classic.image());
    const PixelSet changed = changedPixels(before, scaled.deviceImage());
    ASSERT_FALSE(changed.empty());
    const QRect dirty = scaled.takeDirty();
    const QRect repainted(QPoint(int(device(dirty.left(), ratio)), int(device(dirty.top(), ratio))),
                          QPoint(int(device(dirty.right() + 1, ratio)) - 1,
                                 int(device(dirty.bottom() + 1, ratio)) - 1));
    for (const auto& [x, y] : changed)
        ASSERT_TRUE(repainted.contains(int(x), int(y)))
            << "device pixel (" << x << ", " << y << ") outside the changed rectangle";
}

std::vector<RatioOperation> ratioOperations() {
    std::vector<RatioOperation> out;
    for (double ratio : {2.0, 1.5})
        for (const Operation& op : kOperations) out.push_back({ratio, op});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Operations, CanvasChangeAtRatio, ::testing::ValuesIn(ratioOperations()),
                         [](const auto& info) {
                             return std::string(info.param.op.name) +
                                    (info.param.ratio == 2.0 ? "2" : "1_5");
                         });

// A canvas taken to another ratio keeps what it shows: the device picture starts as the bitmap
// enlarged, and back at ratio 1 the bitmap is shown again.
TEST(CanvasRatioChange, StartsTheDevicePictureFromTheBitmap) {
    Canvas canvas(200, 150);
    canvas.penColor = clRed;
    canvas.moveTo(10, 20);
    canvas.lineTo(150, 90);
    canvas.setDeviceRatio(2);
    const QImage& picture = canvas.deviceImage();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(picture.pixel(x, y), canvas.image().pixel(x / 2, y / 2)) << x << ", " << y;
    EXPECT_EQ(canvas.takeDirty(), QRect(0, 0, 200, 150)) << "the view shows it anew";
    canvas.setDeviceRatio(1);
    EXPECT_EQ(&canvas.deviceImage(), &canvas.image());
    canvas.setDeviceRatio(0.5);
    EXPECT_EQ(canvas.deviceRatio(), 1.0) << "below 1 is taken as 1";
}

// A hatch at ratio 2 keeps the spacing of the bitmap's lines: in the even device rows its pixels
// are those of the bitmap's row at twice the column, and no two of them touch (one device pixel
// wide), filled by the scaled painter (a rectangle) and in device pixels (a huge ellipse).
struct HatchCase {
    const char* name;
    TBrushStyle style;
    bool huge;
};

void PrintTo(const HatchCase& c, std::ostream* os) {
    *os << c.name;
}

const HatchCase kHatches[] = {
    {"VerticalRectangle", bsVertical, false},  {"FallingRectangle", bsFDiagonal, false},
    {"RisingRectangle", bsBDiagonal, false},   {"VerticalHugeEllipse", bsVertical, true},
    {"FallingHugeEllipse", bsFDiagonal, true}, {"RisingHugeEllipse", bsBDiagonal, true},
};

class CanvasHatchAtRatio : public ::testing::TestWithParam<HatchCase> {};

TEST_P(CanvasHatchAtRatio, KeepsTheBitmapsSpacingWithLinesOneDevicePixelWide) {
    Canvas canvas(200, 150);
    canvas.setDeviceRatio(2);
    canvas.brushColor = clBlack;
    canvas.rectangle(-10, -10, 210, 160);
    canvas.penColor = clRed;
    canvas.brushColor = clLime;
    canvas.brushStyle = GetParam().style;
    if (GetParam().huge)
        canvas.ellipse(-40000, -40000, 40200, 40150);
    else
        canvas.rectangle(20, 20, 180, 130);
    const QImage& bitmap = canvas.image();
    const QImage& picture = canvas.deviceImage();
    const auto lit = [](const QImage& image, int x, int y) {
        return (image.pixel(x, y) & 0xFFFFFFu) == 0x00FF00u;
    };
    int hatch = 0;
    for (int y = 30; y <= 120; ++y)
        for (int x = 60; x <= 340; ++x) {
            ASSERT_EQ(lit(picture, x, 2 * y), x % 2 == 0 && lit(bitmap, x / 2, y))
                << "device pixel (" << x << ", " << 2 * y << ")";
            ASSERT_FALSE(lit(picture, x, 2 * y) && lit(picture, x + 1, 2 * y))
                << "device pixels (" << x << ", " << 2 * y << ") and the next";
            hatch += lit(picture, x, 2 * y);
        }
    EXPECT_GT(hatch, 300);
}

INSTANTIATE_TEST_SUITE_P(Hatches, CanvasHatchAtRatio, ::testing::ValuesIn(kHatches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
