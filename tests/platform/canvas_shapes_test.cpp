// Canvas shapes and text: the ellipse's box, its brush (solid, clear, hatches), the rectangle,
// the text cell's background, and the dirty rectangle that the view repaints.

#include "platform/canvasprobe.h"
#include "support/pixels.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// Colours as pixel() and pixelsOf() report them, 0xRRGGBB without alpha. kGreen is 0x008000
// because the background is painted with clGreen, so a comparison with 0x00FF00 would find
// nothing.
constexpr unsigned kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x008000;

struct Corners {
    const char* name;
    int x1, y1, x2, y2;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const Corners& c, std::ostream* os) { *os << c.name; }

// The circle of radius 200 about the world origin, as its two corners come in any order.
const Corners kOrders[] = {
    {"RightLowerFirst", 709, 560, 309, 160},
    {"LeftUpperFirst", 309, 160, 709, 560},
    {"RightUpperFirst", 709, 160, 309, 560},
    {"LeftLowerFirst", 309, 560, 709, 160},
};

class EllipseBox : public ::testing::TestWithParam<Corners> {};

// The right and bottom coordinates are excluded, so corners 309..709 and 160..560 must give an
// outline spanning columns 309..708 and rows 160..559, 400 pixels each way.
TEST_P(EllipseBox, SpansTheBoxWithoutItsRightAndBottomEdges) {
    const Corners& c = GetParam();
    Canvas canvas(1018, 720);
    canvas.penColor = clRed;
    canvas.brushStyle = bsClear;
    canvas.ellipse(c.x1, c.y1, c.x2, c.y2);
    const PixelSet outline = pixelsOf(canvas, kRed);
    EXPECT_EQ(boundingRect(outline), QRect(QPoint(309, 160), QPoint(708, 559)));
    // Every pixel that differs from a fresh canvas must be a red one, which proves that the clear
    // brush touched nothing inside.
    EXPECT_EQ(outline.size(), changedPixels(Canvas(1018, 720).image(), canvas.image()).size());

    // Drawn with the first corner order, so the other three orders must match it pixel for pixel,
    // not just in their bounding box.
    Canvas reference(1018, 720);
    reference.penColor = clRed;
    reference.brushStyle = bsClear;
    reference.ellipse(709, 560, 309, 160);
    EXPECT_EQ(canvas.image(), reference.image());
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Canvas, EllipseBox, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// Paints the ellipse of the box (309,160)-(709,560) in a red pen over `background`.
Canvas ellipseOver(unsigned background, TBrushStyle style) {
    Canvas canvas(1018, 720);
    // A new canvas is already white, so only other backgrounds are painted: kGreen gives green,
    // any other value black.
    if (background != kWhite) {
        canvas.brushColor = background == kGreen ? clGreen : clBlack;
        canvas.brushStyle = bsSolid;
        canvas.penColor = canvas.brushColor;
        // With right and bottom excluded, the border falls on columns -1 and 1018 and rows -1 and
        // 720, just off the 1018 x 720 bitmap, so the fill alone covers it.
        canvas.rectangle(-1, -1, 1019, 721);
    }
    canvas.penColor = clRed;
    canvas.brushColor = clBlue;
    canvas.brushStyle = style;
    canvas.ellipse(709, 560, 309, 160);
    return canvas;
}

// Pixels well inside the outline.
bool deepInside(int x, int y) {
    // The centre is the middle of the drawn pixels: (309 + 708) / 2 = 508.5 and (160 + 559) / 2 =
    // 359.5. Radius 190 against about 200 keeps outline pixels out of the hatch counts.
    const double dx = x - 508.5, dy = y - 359.5;
    return dx * dx + dy * dy < 190.0 * 190.0;
}

TEST(CanvasEllipse, SolidBrushFillsBetweenTheOutline) {
    const Canvas canvas = ellipseOver(kWhite, bsSolid);
    EXPECT_EQ(pixel(canvas, 508, 359), kBlue);
    const PixelSet outline = pixelsOf(canvas, kRed);
    EXPECT_EQ(boundingRect(outline), QRect(QPoint(309, 160), QPoint(708, 559)));
    for (int y = 160; y < 560; ++y) {
        // These start values make left greater than right, so a row without red pixels skips the
        // fill check below.
        int left = 10000, right = -1;
        for (int x = 309; x < 709; ++x)
            if (pixel(canvas, x, y) == kRed) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        for (int x = left; x <= right; ++x)
            ASSERT_NE(pixel(canvas, x, y), kWhite) << "unfilled pixel " << x << "," << y;
    }
}

TEST(CanvasEllipse, ClearBrushLeavesTheInsideAndDrawsTheSameOutline) {
    const Canvas onGreen = ellipseOver(kGreen, bsClear);
    const Canvas onWhite = ellipseOver(kWhite, bsClear);
    EXPECT_EQ(pixel(onGreen, 508, 359), kGreen);
    // The outline must not depend on what lies beneath it, so the red pixels on both backgrounds
    // are compared as sets.
    EXPECT_EQ(pixelsOf(onGreen, kRed), pixelsOf(onWhite, kRed));
    EXPECT_TRUE(pixelsOf(onGreen, kBlue).empty());
    // White and red together account for the whole bitmap, so no blended edge colour or brush
    // pixel can be present.
    EXPECT_EQ(pixelsOf(onWhite, kWhite).size() + pixelsOf(onWhite, kRed).size(), 1018u * 720u);
}

TEST(CanvasEllipse, OutsideTheBoxNothingChanges) {
    for (TBrushStyle style : {bsSolid, bsClear, bsVertical, bsCross}) {
        const Canvas canvas = ellipseOver(kWhite, style);
        const PixelSet changed = changedPixels(Canvas(1018, 720).image(), canvas.image());
        // QRect::contains() is false for a null rectangle, so an ellipse that changed nothing
        // would fail here as well.
        EXPECT_TRUE(QRect(QPoint(309, 160), QPoint(708, 559)).contains(boundingRect(changed)))
            << "style " << style;
    }
}

// A hatch paints lines of one family: `key` is constant along each line.
struct HatchCase {
    const char* name;
    TBrushStyle style;
    // For example, with x - y the pixels (500, 350) and (501, 351) share key 150, as they lie on
    // one line falling to the right.
    std::function<int(int, int)> key;  // nullptr: a crossing pattern, two families
};

void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

// As the desktop draws them: the forward diagonal hatch falls to the right, the backward one
// rises to the right.
const HatchCase kHatches[] = {
    {"Horizontal", bsHorizontal, [](int, int y) { return y; }},
    {"Vertical", bsVertical, [](int x, int) { return x; }},
    {"ForwardDiagonalFallsToTheRight", bsFDiagonal, [](int x, int y) { return x - y; }},
    {"BackwardDiagonalRisesToTheRight", bsBDiagonal, [](int x, int y) { return x + y; }},
    {"Cross", bsCross, nullptr},
    {"DiagonalCross", bsDiagCross, nullptr},
};

class EllipseHatch : public ::testing::TestWithParam<HatchCase> {};

TEST_P(EllipseHatch, PaintsOnlyItsLinesAndKeepsThePixelsBetween) {
    const HatchCase& c = GetParam();
    const Canvas canvas = ellipseOver(kGreen, c.style);
    // Each line must be wholly hatched or wholly kept within the tested disc; counting both per
    // key exposes gaps and strays.
    std::map<int, std::pair<int, int>> lines;  // key -> (hatched, kept)
    int hatched = 0, kept = 0;
    for (int y = 160; y < 560; ++y)
        for (int x = 309; x < 709; ++x) {
            if (!deepInside(x, y)) continue;
            const unsigned p = pixel(canvas, x, y);
            ASSERT_TRUE(p == kBlue || p == kGreen) << x << "," << y << " is " << std::hex << p;
            (p == kBlue ? hatched : kept)++;
            // An empty std::function tests false, so crossing patterns get only the colour and
            // total checks, and `lines` stays empty for them.
            if (c.key) (p == kBlue ? lines[c.key(x, y)].first : lines[c.key(x, y)].second)++;
        }
    EXPECT_GT(hatched, 0);
    EXPECT_GT(kept, hatched) << "a hatch leaves most pixels as they were";
    int partial = 0;
    QString first;
    for (const auto& [key, counts] : lines) {
        // A line with one count at zero is uniform, as it should be; only mixed lines are counted,
        // and the first is kept for the message.
        if (counts.first == 0 || counts.second == 0) continue;
        if (partial++ == 0)
            first = QStringLiteral("line %1: %2 hatched, %3 kept").arg(key).arg(counts.first).arg(counts.second);
    }
    EXPECT_EQ(partial, 0) << "lines only partly hatched, the first " << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Canvas, EllipseHatch, ::testing::ValuesIn(kHatches),
                         [](const auto& info) { return std::string(info.param.name); });

// A box wider or taller than half the 32-bit range, its corners still within it.
TEST(CanvasEllipse, HugeBoxAroundTheBitmapFillsItAll) {
    // The full side is twice `half`: 2140000000 still fits in a signed 32-bit int, 2400000000 does
    // not. The largest case still has valid corners, 20 + 2147483000 = 2147483020, while its width
    // of 4294966000 overflows an int.
    for (const int half : {1000000, 1070000000, 1200000000, 2147483000}) {
        Canvas canvas(40, 30);
        canvas.penColor = clRed;
        canvas.brushColor = clBlue;
        canvas.brushStyle = bsSolid;
        canvas.ellipse(20 + half, 15 + half, 20 - half, 15 - half);
        EXPECT_EQ(pixelsOf(canvas, kBlue).size(), 40u * 30u) << "half side " << half;
    }
}

TEST(CanvasRectangle, SolidBrushFillsInsideTheOutline) {
    Canvas canvas(40, 30);
    canvas.penColor = clRed;
    canvas.brushColor = clBlue;
    canvas.brushStyle = bsSolid;
    canvas.rectangle(20, 15, 10, 10);  // corners in either order, right and bottom excluded
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Corners (20, 15) and (10, 10) cover columns 10..19 and rows 10..14, leaving 8 x 3
            // blue pixels inside the red edge.
            const bool inBox = x >= 10 && x <= 19 && y >= 10 && y <= 14;
            const bool edge = inBox && (x == 10 || x == 19 || y == 10 || y == 14);
            const unsigned want = edge ? kRed : inBox ? kBlue : kWhite;
            ASSERT_EQ(pixel(canvas, x, y), want) << x << "," << y;
        }
}

TEST(CanvasRectangle, BeyondTheBitmapPaintsItAllInTheBrush) {
    Canvas canvas(1018, 720);
    canvas.penColor = clRed;
    canvas.brushColor = clBlack;
    canvas.brushStyle = bsSolid;
    // All four edges lie off the bitmap, so the red pen must leave no trace and every pixel must
    // be the brush's black.
    canvas.rectangle(-10, -10, 1028, 730);
    EXPECT_EQ(pixelsOf(canvas, 0).size(), 1018u * 720u);
}

// Text: its cell takes the brush colour only with a solid brush.
struct TextCase {
    const char* name;
    TBrushStyle style;
    bool fillsCell;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase kTexts[] = {
    {"SolidFillsTheCell", bsSolid, true},
    {"ClearKeepsTheBackground", bsClear, false},
    {"VerticalHatchKeepsTheBackground", bsVertical, false},
    {"DiagonalHatchKeepsTheBackground", bsFDiagonal, false},
};

class CanvasText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CanvasText, DrawsInTheFontColourWithTheBrushDecidingTheBackground) {
    const TextCase& c = GetParam();
    Canvas canvas(120, 60);
    // Blue is set for every style, so a hatch or clear brush that wrongly filled the cell would
    // show up against the white canvas.
    canvas.brushColor = clBlue;
    canvas.brushStyle = c.style;
    canvas.fontColor = clRed;
    canvas.textOut(30, 20, QStringLiteral("Wy8"));
    const QFontMetrics metrics(canvas.font());
    // The point given to textOut is the cell's top-left corner, not the baseline; the size comes
    // from the canvas's own font, so the test holds for whichever font is in use.
    const QRect cell(30, 20, metrics.horizontalAdvance(QStringLiteral("Wy8")), metrics.height());
    int letters = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const unsigned p = pixel(canvas, x, y);
            if (!cell.contains(x, y)) {
                ASSERT_EQ(p, kWhite) << "outside the cell at " << x << "," << y;
            } else if (p == kRed) {
                ++letters;
            } else {
                // Any cell pixel that is not pure red must be pure background, so smoothed glyph
                // edges with mixed colours would fail.
                ASSERT_EQ(p, c.fillsCell ? kBlue : kWhite) << x << "," << y;
            }
        }
    // Without this, a cell with no letters drawn would pass the loop above.
    EXPECT_GT(letters, 10);
    EXPECT_EQ(pixel(canvas, 30, 20), c.fillsCell ? kBlue : kWhite) << "cell corner";
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasText, PartlyOutsideIsClippedAndFullyOutsideDrawsNothing) {
    Canvas canvas(40, 30);
    canvas.fontColor = clRed;
    canvas.brushStyle = bsSolid;
    canvas.brushColor = clBlue;
    // A copy by value keeps the untouched pixels; the dirty rectangle is then emptied so that the
    // later check sees only the four calls that should draw nothing.
    const QImage blank = canvas.image();
    (void)canvas.takeDirty();
    canvas.textOut(1000, 5, QStringLiteral("x"));
    canvas.textOut(-1000, 5, QStringLiteral("x"));
    canvas.textOut(5, 2147483000, QStringLiteral("x"));
    // An empty string has no cell to fill, even with a solid brush.
    canvas.textOut(5, 5, QString());
    EXPECT_EQ(canvas.image(), blank);
    EXPECT_TRUE(canvas.takeDirty().isEmpty());
    canvas.textOut(-3, -4, QStringLiteral("bod12"));
    const unsigned corner = pixel(canvas, 0, 0);
    // Whether a glyph covers the corner depends on the font, so either the brush or the font
    // colour is accepted.
    EXPECT_TRUE(corner == kBlue || corner == kRed) << std::hex << corner;
    EXPECT_FALSE(canvas.takeDirty().isEmpty());
}

// A label whose cell runs past the last 32-bit row or column (a point far below or right of
// the canvas) is off the canvas like any other.
TEST(CanvasText, CellRunningPastTheLastCoordinateDrawsNothing) {
    // Each point is a valid int, but adding the cell's size passes 2147483647: from 2147483640
    // only 7 more rows fit. A wrapped sum would turn negative and could make the cell seem to
    // reach the canvas.
    const struct {
        int x, y;
    } corners[] = {{5, 2147483647}, {5, 2147483640}, {2147483647, 5}, {2147483630, 5},
                   {2147483645, 2147483645}};
    for (const auto& c : corners) {
        // A fresh canvas for each point ties any stray pixel to the point that caused it.
        Canvas canvas(40, 30);
        canvas.fontColor = clRed;
        canvas.brushStyle = bsSolid;
        canvas.brushColor = clBlue;
        const QImage blank = canvas.image();
        canvas.textOut(c.x, c.y, QStringLiteral("bod1"));
        EXPECT_EQ(changedPixels(blank, canvas.image()).size(), 0u) << "at " << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace lumera::test
