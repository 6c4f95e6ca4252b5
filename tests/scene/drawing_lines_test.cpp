// Lines, vectors, segments and circles on the standard 1018 x 720 canvas: their pixels against a
// plain Bresenham walk of the mapped ends, the clipping of far ends, and the circle's box.

#include "platform/canvasprobe.h"
#include "scene/drawing.h"
#include "platform/errors.h"
#include "support/stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// Draws scene objects on fresh canvases and checks the pixels by exact value. The world origin
// lies at column 509, row 360, and y grows upward, so a mapped row is 360 minus the rounded y. The
// line tests compare the whole set of red pixels with a separately computed walk, which also
// catches stray marks; the huge directions use hand-counted runs instead. The circle tests rely on
// bounding boxes, changed pixels and counts, so they do not fix the column where a hatch starts.
constexpr unsigned kRed = 0xFF0000;
const QRect kBitmap(0, 0, 1018, 720);

// A line reaches 1000 direction lengths from its point, to both sides with fullLines and only
// forward without. It is drawn starting at the forward far end, so "from" is that end and "to" is
// either the point itself or the far end on the other side.
struct LineCase {
    const char* name;
    double px, py, dx, dy;
    bool fullLines;
    std::int64_t fromX, fromY, toX, toY;  // the mapped ends, as the mapping rules give them
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// In HalfSloped, x = -450 maps to column 509 - 450 = 59, and dy = 28 puts the far end 28000 rows
// higher, at 360 - 28000. In PointAndFarEndRoundedApart, 0.5 and 62.5 round to 0 and 62, giving
// 509 + 62; rounding their sum, 63, would land one column further.
const LineCase kLines[] = {
    {"HalfHorizontal", -450, 0, 100, 0, false, 59 + 100000, 360, 59, 360},
    {"FullHorizontal", -450, 0, 100, 0, true, 59 + 100000, 360, 59 - 100000, 360},
    {"HalfSloped", -450, 0, 100, 28, false, 59 + 100000, 360 - 28000, 59, 360},
    {"FullSloped", -450, 0, 100, 28, true, 59 + 100000, 360 - 28000, 59 - 100000, 360 + 28000},
    {"HalfRefractedDownward", 173.2, 100, 50, -7.3, false, 682 + 50000, 260 + 7300, 682, 260},
    {"HalfPointingLeft", 200, -30, -100, 4, false, 709 - 100000, 390 - 4000, 709, 390},
    {"HalfSteep", 30, -100, 1, 50, false, 539 + 1000, 460 - 50000, 539, 460},
    {"FullVertical", 0, 0, 0, 3, true, 509, 360 - 3000, 509, 360 + 3000},
    // 1000 * 0.0625 = 62.5 and 1000 * 0.1875 = 187.5, each rounded once, to even.
    {"FarEndRoundsHalfToEven", 0, 0, 0.0625, 0.1875, false, 509 + 62, 360 - 188, 509, 360},
    {"PointAndFarEndRoundedApart", 0.5, 0, 0.0625, 0, false, 509 + 62, 360, 509, 360},
};

class DrawLineCase : public ::testing::TestWithParam<LineCase> {};

// Comparing the full set means that a cross or label drawn by mistake fails too, since both would
// be red.
TEST_P(DrawLineCase, DrawsTheClippedLineBetweenTheMappedEnds) {
    const LineCase& c = GetParam();
    Canvas canvas(1018, 720);
    Point point(c.px, c.py, clRed, QStringLiteral("bod0"));
    const Line line(&point, std::make_unique<Vector>(c.dx, c.dy));
    drawLine(canvas, line, c.fullLines);
    EXPECT_EQ(pixelsOf(canvas, kRed), referenceLine(c.fromX, c.fromY, c.toX, c.toY, kBitmap));
    // The pen must stop at the unclipped end, which for a full line lies far off the canvas.
    EXPECT_EQ(canvas.penX(), c.toX);
    EXPECT_EQ(canvas.penY(), c.toY);
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawLineCase, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// The walk leaves out its last pixel, and a half line ends at its point, so column 59 stays free
// and red starts at 60. The pixel at row 359 would be red if the point's cross were drawn as well.
TEST(drawLine, HalfLineLeavesOutItsPointAndMarksNothingThere) {
    Canvas canvas(1018, 720);
    Point point(-450, 0, clRed, QStringLiteral("bod0"));
    drawLine(canvas, Line(&point, std::make_unique<Vector>(100, 0)), false);
    EXPECT_NE(pixel(canvas, 59, 360), kRed);
    EXPECT_EQ(pixel(canvas, 60, 360), kRed);
    EXPECT_EQ(pixel(canvas, 1017, 360), kRed);
    EXPECT_NE(pixel(canvas, 59, 359), kRed);
}

// The half line goes first because the canvas is not cleared in between: column 20 lies behind the
// point at 59 and can turn red only through the second, full line. That line also runs through the
// point, so column 59 is now painted.
TEST(drawLine, StageReadsFullLinesFromTheScene) {
    StageFixture f;
    f.scene.points.push_back(std::make_unique<Point>(-450, 0, clRed, QStringLiteral("bod0")));
    const Line line(f.scene.points[0].get(), std::make_unique<Vector>(100, 0));
    drawLine(f.stage, line);
    EXPECT_NE(pixel(f.canvas, 20, 360), kRed);
    f.scene.fullLines = true;
    drawLine(f.stage, line);
    EXPECT_EQ(pixel(f.canvas, 20, 360), kRed);
    EXPECT_EQ(pixel(f.canvas, 59, 360), kRed);
}

// Directions so long that 1000 direction lengths leave the 32-bit range: the line is still
// drawn, clipped, and nothing is raised.
struct HugeCase {
    const char* name;
    double dx, dy;
    bool fullLines;
    int fromColumn, fromRow, stepX, stepY, count;  // the expected pixels, one per step
};

void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

// All start at the origin, pixel (509, 360). FlatHalf covers columns 510 to 1017, which is 508
// pixels; SteepDownHalf covers rows 361 to 719, which is 359. DiagonalHalf leaves through the top
// after 360 steps, long before the right edge. In the last case 1000 * 1e308 exceeds the largest
// double, so the far end is infinite in both coordinates.
const HugeCase kHuge[] = {
    {"FlatHalf", 1e200, 1, false, 510, 360, 1, 0, 508},
    {"FlatFull", 1e200, 1, true, 0, 360, 1, 0, 1018},
    {"FlatLeftFull", -1e300, 3, true, 0, 360, 1, 0, 1018},
    {"SteepUpHalf", 1, 1e12, false, 509, 359, 0, -1, 360},
    {"SteepDownHalf", 1, -1e12, false, 509, 361, 0, 1, 359},
    {"SteepFull", -1, 1e12, true, 509, 0, 0, 1, 720},
    {"DiagonalHalf", 1e200, 1e200, false, 510, 359, 1, -1, 360},
    {"ProductOverflowsToInfinity", 1e308, -1e308, false, 510, 361, 1, 1, 359},
};

class DrawLineHuge : public ::testing::TestWithParam<HugeCase> {};

TEST_P(DrawLineHuge, DrawsTheClippedLineWithoutRaising) {
    const HugeCase& c = GetParam();
    Canvas canvas(1018, 720);
    Point origin(0, 0, clRed, QStringLiteral("bod0"));
    const Line line(&origin, std::make_unique<Vector>(c.dx, c.dy));
    ASSERT_NO_THROW(drawLine(canvas, line, c.fullLines));
    PixelSet want;
    for (int i = 0; i < c.count; ++i)
        want.insert({c.fromColumn + i * c.stepX, c.fromRow + i * c.stepY});
    EXPECT_EQ(pixelsOf(canvas, kRed), want);
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawLineHuge, ::testing::ValuesIn(kHuge),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a far end, the start point has to fit the 32-bit coordinates, and 1e10 does not.
TEST(drawLine, PointBeyondTheIntegersRaisesOverflowAndDrawsNothing) {
    Canvas canvas(1018, 720);
    const QImage blank = canvas.image();
    Point far(1e10, 0, clRed, QStringLiteral("bod0"));
    EXPECT_THROW(drawLine(canvas, Line(&far, std::make_unique<Vector>(1, 0)), false), EOverflow);
    EXPECT_EQ(canvas.image(), blank);
}

// The vector is not stretched by 1000 here: it ends at 59 + 100 = 159 and 360 - 4 = 356, and that
// last pixel is left out.
TEST(drawVector, DrawsAtItsOwnLengthThenThePoint) {
    Canvas canvas(1018, 720);
    resetCanvas(canvas);
    const Point source(-450, 0, clRed, QStringLiteral("bod0"));
    drawVector(canvas, Vector(100, 4), source);
    PixelSet want = referenceLine(59, 360, 159, 356, kBitmap);
    // The four arms of the cross; its centre is already the first pixel of the line. An arm that
    // the line covers too counts once in the set.
    for (const Pixel& p : {Pixel{60, 360}, Pixel{58, 360}, Pixel{59, 361}, Pixel{59, 359}})
        want.insert(p);
    PixelSet red = pixelsOf(canvas, kRed);
    PixelSet outsideLabel;
    // The label starts 4 pixels right of and below the point, at (63, 364). The line stays in rows
    // 356 to 360, so this filter drops none of its pixels.
    for (const auto& p : red)
        if (p.first < 63 || p.second < 364) outsideLabel.insert(p);
    EXPECT_EQ(outsideLabel, want);
    EXPECT_GT(red.size(), want.size()) << "the label is drawn";
    EXPECT_NE(pixel(canvas, 159, 356), kRed);
}

TEST(drawVector, RoundsPointAndVectorEachByItself) {
    // roundHalfEven(0.5) + roundHalfEven(4.5) = 4, where roundHalfEven(0.5 + 4.5) would be 5.
    Canvas canvas(1018, 720);
    // The end is column 509 + 0 + 4 = 513, which is left out, so 512 is the last red one. Rounding
    // the sum would move the end to 514 and paint 513.
    drawVector(canvas, Vector(4.5, 0), Point(0.5, 0, clRed, QString()));
    EXPECT_EQ(pixel(canvas, 512, 360), kRed);
    EXPECT_NE(pixel(canvas, 513, 360), kRed);
}

// The exact match also shows that a segment adds no crosses or labels at its two points.
TEST(drawSegment, TakesTheColourOfItsFirstPoint) {
    Canvas canvas(1018, 720);
    const Point a(-100, 50, clRed, QStringLiteral("p1")), b(100, -20, clBlue, QStringLiteral("p2"));
    drawSegment(canvas, a, b);
    EXPECT_EQ(pixelsOf(canvas, kRed), referenceLine(409, 310, 609, 380, kBitmap));
    EXPECT_TRUE(pixelsOf(canvas, drawn(clBlue)).empty());
}

// drawCircle passes the square's corners, right lower first; the outline spans the square
// without its right and bottom edges.
struct CircleCase {
    const char* name;
    double m, n, r;
    QRect outline;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

// In RoundedCentreAndRadius the centre rounds to (0, -2), pixel (509, 362), and the radius to 10.
// The square runs from 499 to 519 and from 352 to 372, and the outline stops one short of the far
// edges. In the last case the square starts at row 60 - 100 = -40 and is cut at the canvas edge.
const CircleCase kCircles[] = {
    {"AtTheOrigin", 0, 0, 200, QRect(QPoint(309, 160), QPoint(708, 559))},
    {"LeftOfTheOrigin", -200, 0, 200, QRect(QPoint(109, 160), QPoint(508, 559))},
    {"RoundedCentreAndRadius", 0.5, -1.5, 10.5, QRect(QPoint(499, 352), QPoint(518, 371))},
    {"PartlyOffTheCanvas", 500, 300, 100, QRect(QPoint(909, 0), QPoint(1017, 159))},
};

class DrawCircleCase : public ::testing::TestWithParam<CircleCase> {};

// Equal sets mean that every changed pixel is sky blue, so the axes inside the circle survive.
TEST_P(DrawCircleCase, OutlineFillsItsBoxAndClearLeavesTheInside) {
    const CircleCase& c = GetParam();
    Canvas canvas(1018, 720);
    resetCanvas(canvas);
    const QImage before = canvas.image();
    drawCircle(canvas, Circle(c.m, c.n, c.r), bsClear);
    const PixelSet sky = pixelsOf(canvas, drawn(clSkyBlue));
    EXPECT_EQ(boundingRect(sky), c.outline);
    EXPECT_EQ(changedPixels(before, canvas.image()), sky) << "bsClear draws the outline alone";
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawCircleCase, ::testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(drawCircle, HatchKeepsThePixelsBetweenItsLines) {
    Canvas canvas(1018, 720);
    resetCanvas(canvas);
    drawCircle(canvas, Circle(0, 0, 200), bsVertical);
    const unsigned sky = drawn(clSkyBlue), face = drawn(clBtnFace);
    int hatched = 0, black = 0, axis = 0;
    // At row 300, 60 rows above the centre, the circle spans about columns 319 to 699, so this
    // range stays roughly inside it. Row 360 is the x axis.
    for (int x = 320; x < 700; ++x) {
        const unsigned row300 = pixel(canvas, x, 300);
        hatched += row300 == sky;
        black += row300 == 0;
        axis += pixel(canvas, x, 360) == face;
    }
    EXPECT_GT(hatched, 0);
    EXPECT_GT(black, hatched);
    EXPECT_GT(axis, hatched) << "the x axis stays visible between the hatch lines";
}

TEST(drawCircle, StageReadsTheHatchFromTheScene) {
    StageFixture f;
    resetCanvas(f.canvas);
    f.scene.hatch = bsClear;
    drawCircle(f.stage, Circle(0, 0, 200));
    EXPECT_EQ(f.canvas.brushStyle, bsClear);
    // This has to be read before the second circle, whose hatch may cover the pixel.
    EXPECT_EQ(pixel(f.canvas, 400, 300), 0u);
    f.scene.hatch = bsHorizontal;
    drawCircle(f.stage, Circle(0, 0, 200));
    EXPECT_EQ(f.canvas.brushStyle, bsHorizontal);
}

// A circle around the whole canvas: the hatch covers it all, in whole columns.
class DrawCircleAround : public ::testing::TestWithParam<double> {};

// The canvas corners are about 623 pixels from the origin, so even radius 2000 encloses them all
// and no outline shows. A column hatched only in part would mean that the pattern broke somewhere
// along its height.
TEST_P(DrawCircleAround, HatchesTheWholeCanvas) {
    Canvas canvas(1018, 720);
    resetCanvas(canvas);
    ASSERT_NO_THROW(drawCircle(canvas, Circle(0, 0, GetParam()), bsVertical));
    const unsigned sky = drawn(clSkyBlue);
    int hatchedColumns = 0;
    for (int x = 0; x < 1018; ++x) {
        int n = 0;
        for (int y = 0; y < 720; ++y) n += pixel(canvas, x, y) == sky;
        EXPECT_TRUE(n == 0 || n == 720) << "column " << x << " has " << n;
        hatchedColumns += n == 720;
    }
    // The two bounds allow a hatch line about every 2 to 16 columns without fixing the exact
    // spacing.
    EXPECT_GT(hatchedColumns, 1018 / 16);
    EXPECT_LT(hatchedColumns, 1018 / 2);
}

// The last radius makes the box wider than half the 32-bit range, its corners still within it.
INSTANTIATE_TEST_SUITE_P(Drawing, DrawCircleAround,
                         ::testing::Values(2000.0, 1e6, 1.07e9, 1.2e9, 2147483000.0),
                         [](const auto& info) {
                             // Numbered by index because a radius printed as text contains a dot,
                             // which test names may not.
                             return std::string("Radius") + std::to_string(info.index);
                         });

// The corners must fit as well as the radius: 2147483400 + 509 is above 2147483647, and in the
// last case the left side, -2147483500 + 509 - 1000, is below -2147483648.
TEST(drawCircle, RadiusBeyondTheIntegersRaisesOverflow) {
    Canvas canvas(1018, 720);
    EXPECT_THROW(drawCircle(canvas, Circle(0, 0, 3e9), bsVertical), EOverflow);
    EXPECT_THROW(drawCircle(canvas, Circle(0, 0, 2147483400.0), bsVertical), EOverflow);
    EXPECT_THROW(drawCircle(canvas, Circle(-2147483500.0, 0, 1000), bsVertical), EOverflow);
}

}  // namespace
}  // namespace lumera::test
