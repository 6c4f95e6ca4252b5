// Canvas lines: the pixels of lineTo against a plain Bresenham walk, in every octant, clipped to
// the bitmap however far away the ends lie; the pen position; setPixel outside the bitmap.

#include "platform/canvasprobe.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace lumera::test {
namespace {

// Lines are drawn in red on a fresh canvas, the red pixels are collected into a set, and that set
// is compared with the expected one. The expectation comes from a reference walk where the line is
// short enough to walk, from a short line of the same slope or a written-out pixel list where it
// is not, and from plain loops for whole rows and columns. The last tests turn to the state
// between calls, the pen position that one lineTo hands to the next, and to single pixels at and
// beyond the edges.
constexpr unsigned kRed = 0xFF0000;  // clRed as drawn

// Shared by the tables of inside and clipped lines. The point x1, y1 is where the pen ends up, but
// its pixel is not drawn.
struct LineCase {
    const char* name;
    std::int64_t x0, y0, x1, y1;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// gtest appends this to the test's name, so the names within one table must be unique and hold
// only letters, digits and underscores.
std::string lineName(const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; }

// Returns all red pixels of the canvas, not just those of this line: on a canvas that already
// holds red the result would mix both. Callers that use the result therefore start from a fresh
// canvas.
PixelSet drawLine(Canvas& canvas, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                  std::int64_t y1) {
    canvas.penColor = clRed;
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y1);
    return pixelsOf(canvas, kRed);
}

// Lines within a 200 x 150 bitmap, from its middle, one or more per octant, ties included.
const LineCase kInside[] = {
    {"EastNorthEastShallow", 100, 75, 137, 64},
    {"EastSouthEastShallow", 100, 75, 137, 86},
    {"SouthSouthEastSteep", 100, 75, 111, 112},
    {"SouthSouthWestSteep", 100, 75, 89, 112},
    {"WestSouthWestShallow", 100, 75, 63, 86},
    {"WestNorthWestShallow", 100, 75, 63, 64},
    {"NorthNorthWestSteep", 100, 75, 89, 38},
    {"NorthNorthEastSteep", 100, 75, 111, 38},
    {"DiagonalSouthEast", 100, 75, 130, 105},
    {"DiagonalNorthWest", 100, 75, 70, 45},
    {"DiagonalSouthWest", 100, 75, 70, 105},
    {"DiagonalNorthEast", 100, 75, 130, 45},
    {"HorizontalEast", 100, 75, 160, 75},
    {"HorizontalWest", 100, 75, 40, 75},
    {"VerticalSouth", 100, 75, 100, 140},
    {"VerticalNorth", 100, 75, 100, 10},
    {"TieHalfSlopeEast", 100, 75, 110, 80},
    {"TieHalfSlopeWest", 100, 75, 90, 70},
    {"TieHalfSlopeSteepNorth", 100, 75, 95, 65},
    {"TieHalfSlopeSteepSouthWest", 100, 75, 95, 85},
    {"TwoToOne", 100, 75, 102, 76},
    {"SinglePixelEast", 100, 75, 101, 75},
    {"SinglePixelDiagonal", 100, 75, 99, 76},
    {"ZeroLength", 100, 75, 100, 75},
    {"AlongTopEdge", 0, 0, 199, 0},
    {"AlongRightEdge", 199, 149, 199, 0},
    {"CornerToCorner", 0, 0, 199, 149},
    {"CornerToCornerBack", 199, 149, 0, 0},
};

class CanvasLineInside : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineInside, DrawsTheBresenhamPixelsWithoutTheEnd) {
    const LineCase& c = GetParam();
    Canvas canvas(200, 150);
    const QRect all(0, 0, 200, 150);
    EXPECT_EQ(drawLine(canvas, c.x0, c.y0, c.x1, c.y1), referenceLine(c.x0, c.y0, c.x1, c.y1, all));
    // A line of zero length has one point as its start and its end, which cannot be both red and
    // not red. The comparison above is its whole test.
    if (c.x0 != c.x1 || c.y0 != c.y1) {
        EXPECT_EQ(pixel(canvas, int(c.x0), int(c.y0)), kRed) << "start pixel";
        EXPECT_NE(pixel(canvas, int(c.x1), int(c.y1)), kRed) << "end pixel";
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLineInside, ::testing::ValuesIn(kInside), lineName);

// Lines that leave the bitmap: only the pixels of the unclipped line inside it are drawn.
const LineCase kClipped[] = {
    {"ThroughShallow", -30, -7, 230, 160},
    {"ThroughSteep", -13, -40, 190, 400},
    {"FromOutsideLeftEndInside", -500, 20, 120, 101},
    {"FromInsideToOutsideBottom", 120, 101, 37, 1000},
    {"FromOutsideAboveToOutsideLeft", 150, -90, -60, 130},
    {"BackwardsThroughSteep", 190, 400, -13, -40},
    {"PassingTopLeftCorner", -50, 30, 40, -60},
    {"PassingBottomRightCorner", 250, 120, 170, 200},
    {"MissingTheBitmap", -50, 20, 20, -50},
    {"JustOutsideAlongTheTop", -10, -1, 210, -1},
    {"JustOutsideAlongTheRight", 200, -10, 200, 160},
    {"LongShallow", -3000001, -1000000, 3000002, 1000077},
    {"LongSteep", 77, -2000003, -50, 2000011},
    {"LongDiagonal", -1000000, -1000050, 1000000, 999950},
};

// Kept apart from CanvasLineInside because the start and end pixels read there may lie outside the
// bitmap here.
class CanvasLineClipped : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineClipped, DrawsOnlyTheVisiblePixelsOfTheWholeLine) {
    const LineCase& c = GetParam();
    Canvas canvas(200, 150);
    EXPECT_EQ(drawLine(canvas, c.x0, c.y0, c.x1, c.y1),
              referenceLine(c.x0, c.y0, c.x1, c.y1, QRect(0, 0, 200, 150)));
    // The pen has to stand at the end asked for, not where the clipping stopped. ThroughShallow
    // draws its last pixel in column 199, yet leaves the pen at 230, 160; a following lineTo would
    // otherwise start from the wrong point and take another slope.
    EXPECT_EQ(canvas.penX(), c.x1);
    EXPECT_EQ(canvas.penY(), c.y1);
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLineClipped, ::testing::ValuesIn(kClipped), lineName);

// Lines with ends up to about 1e17 pixels away. The line from P - k1*d to P + k2*d has the
// pixels of the short line from P - m*d to P + m*d wherever both cross the bitmap, since the
// Bresenham steps depend only on the slope and on the distance walked from a lattice point.
struct FarCase {
    const char* name;
    // P lies on the bitmap in every row, and d is the step from one lattice point of the line to
    // the next, so the line passes exactly through P whatever the multiples are.
    std::int64_t px, py, dx, dy;
    std::int64_t before, after;  // multiples of d before and after P
};

void PrintTo(const FarCase& c, std::ostream* os) { *os << c.name; }

const FarCase kFar[] = {
    {"ShallowTrillion", 100, 75, 7, 3, 100000000000, 100000000000},
    {"ShallowBackwards", 100, 75, -7, 3, 1000000000000, 3},
    {"SteepTrillion", 20, 40, 1, 3, 300000000000, 300000000000},
    {"SteepUpwardsFar", 150, 90, -2, -5, 70000000000000, 90000000000000},
    {"TieSlopeFar", 60, 60, 2, 1, 5000000000000, 5000000000000},
    {"DiagonalFar", 10, 140, 1, -1, 100000000000000000, 100000000000000000},
    {"NearlyHorizontal", 0, 70, 97, 1, 1000000000000, 1000000000000},
    {"NearlyVertical", 110, 0, 1, 89, 1000000000000, 1000000000000},
    {"StartsFarEndsInside", 100, 75, 5, 4, 20000000000000, 0},
};

class CanvasLineFar : public ::testing::TestWithParam<FarCase> {};

TEST_P(CanvasLineFar, MatchesTheShortLineOfTheSameSlope) {
    const FarCase& c = GetParam();
    Canvas canvas(200, 150);
    // ShallowTrillion, for example, starts at 100 - 7e11, 75 - 3e11 and ends at 100 + 7e11, 75 +
    // 3e11. Both ends are whole multiples of d from P, which keeps the rounding pattern in step
    // with that of the short line.
    const PixelSet got = drawLine(canvas, c.px - c.before * c.dx, c.py - c.before * c.dy,
                                  c.px + c.after * c.dx, c.py + c.after * c.dy);
    const std::int64_t m = 400;  // far enough for the short line to cross the whole bitmap
    // The short line must not run past the real end. ShallowBackwards has after = 3 and stops at
    // 100 - 21, 75 + 9 = 79, 84, and StartsFarEndsInside has after = 0 and stops at P itself. The
    // start needs no such cap, since before is far larger than 400 in every row.
    const std::int64_t mAfter = std::min(m, c.after);
    const PixelSet want = referenceLine(c.px - m * c.dx, c.py - m * c.dy, c.px + mAfter * c.dx,
                                        c.py + mAfter * c.dy, QRect(0, 0, 200, 150));
    // Two empty sets would be equal too, and the comparison would then prove nothing.
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLineFar, ::testing::ValuesIn(kFar),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines whose ends lie up to 2^60 pixels away, where the clipping's products of two distances
// pass 64 bits. The expected pixels on a 64 x 48 bitmap were worked out independently, by the
// same walk in arbitrary-precision integers: step i of n draws the minor offset
// floor((2 i a + n) / 2n).
struct ExactFarCase {
    const char* name;
    std::int64_t x0, y0, x1, y1;
    const char* pixels;  // "x,y x,y ...", in column or row order
};

void PrintTo(const ExactFarCase& c, std::ostream* os) { *os << c.name; }

// NearlyFlatTiny shows how fine the rounding is: it rises by a = 1 over n = 2^61 steps. Column 0
// is step i = 2^60, where (2^61 + 2^61) / 2^62 is exactly 1, so the row is 24. One step earlier
// the quotient is just below 1 and the row still 23, so an error of a single unit could show
// across the whole bitmap.
const ExactFarCase kExactFar[] = {
    {"ShallowAcrossFromBeyondTheLeft", -1152921504606834631LL, -288230376151710310LL, 1152921504606845977LL, 288230376151713185LL,
     "0,19 1,19 2,20 3,20 4,20 5,20 6,21 7,21 8,21 9,21 10,22 11,22 12,22 13,22 14,23 15,23 16,23 17,23 18,24 19,24 20,24 21,24 22,25 23,25 24,25 25,25 26,26 27,26 28,26 29,26 30,27 31,27 32,27 33,27 34,28 35,28 36,28 37,28 38,29 39,29 40,29 41,29 42,30 43,30 44,30 45,30 46,31 47,31 48,31 49,31 50,32 51,32 52,32 53,32 54,33 55,33 56,33 57,33 58,34 59,34 60,34 61,34 62,35 63,35"},
    {"ShallowBackwards", 1152921504606846973LL, 144115188075855877LL, -1152921504606846959LL, -144115188075855832LL,
     "0,22 1,22 2,22 3,22 4,22 5,22 6,22 7,22 8,23 9,23 10,23 11,23 12,23 13,23 14,23 15,23 16,24 17,24 18,24 19,24 20,24 21,24 22,24 23,24 24,25 25,25 26,25 27,25 28,25 29,25 30,25 31,25 32,26 33,26 34,26 35,26 36,26 37,26 38,26 39,26 40,27 41,27 42,27 43,27 44,27 45,27 46,27 47,27 48,28 49,28 50,28 51,28 52,28 53,28 54,28 55,28 56,29 57,29 58,29 59,29 60,29 61,29 62,29 63,29"},
    {"SteepFromFarAbove", -288230376151711733LL, -1152921504606846969LL, 288230376151711797LL, 1152921504606846975LL,
     "31,0 31,1 32,2 32,3 32,4 33,5 33,6 33,7 33,8 34,9 34,10 34,11 34,12 35,13 35,14 35,15 35,16 36,17 36,18 36,19 36,20 37,21 37,22 37,23 37,24 38,25 38,26 38,27 38,28 39,29 39,30 39,31 39,32 40,33 40,34 40,35 40,36 41,37 41,38 41,39 41,40 42,41 42,42 42,43 42,44 43,45 43,46 43,47"},
    {"SteepUpwards", 144115188075855901LL, 1152921504606846875LL, -144115188075855869LL, -1152921504606846967LL,
     "22,0 22,1 22,2 22,3 22,4 22,5 23,6 23,7 23,8 23,9 23,10 23,11 23,12 23,13 24,14 24,15 24,16 24,17 24,18 24,19 24,20 24,21 25,22 25,23 25,24 25,25 25,26 25,27 25,28 25,29 26,30 26,31 26,32 26,33 26,34 26,35 26,36 26,37 27,38 27,39 27,40 27,41 27,42 27,43 27,44 27,45 28,46 28,47"},
    {"DiagonalOddSlope", -1152921504606846975LL, -1152921504606846963LL, 1152921504606846969LL, 1152921504606846974LL,
     "0,8 1,9 2,10 3,11 4,12 5,13 6,14 7,15 8,16 9,17 10,18 11,19 12,20 13,21 14,22 15,23 16,24 17,25 18,26 19,27 20,28 21,29 22,30 23,31 24,32 25,33 26,34 27,35 28,36 29,37 30,38 31,39 32,40 33,41 34,42 35,43 36,44 37,45 38,46 39,47"},
    {"NearlyFlatTiny", -1152921504606846976LL, 23LL, 1152921504606846976LL, 24LL,
     "0,24 1,24 2,24 3,24 4,24 5,24 6,24 7,24 8,24 9,24 10,24 11,24 12,24 13,24 14,24 15,24 16,24 17,24 18,24 19,24 20,24 21,24 22,24 23,24 24,24 25,24 26,24 27,24 28,24 29,24 30,24 31,24 32,24 33,24 34,24 35,24 36,24 37,24 38,24 39,24 40,24 41,24 42,24 43,24 44,24 45,24 46,24 47,24 48,24 49,24 50,24 51,24 52,24 53,24 54,24 55,24 56,24 57,24 58,24 59,24 60,24 61,24 62,24 63,24"},
};

// Reads number, separator, number until the text runs out or no longer fits, so "0,19 1,19" gives
// 0, 19 and 1, 19. The set drops the order, which lets a list run by columns or by rows.
PixelSet parsePixels(const char* text) {
    PixelSet out;
    std::istringstream in(text);
    std::int64_t x = 0, y = 0;
    char comma = 0;
    while (in >> x >> comma >> y) out.insert({x, y});
    return out;
}

class CanvasLineExactFar : public ::testing::TestWithParam<ExactFarCase> {};

TEST_P(CanvasLineExactFar, DrawsThePixelsOfTheWholeLineExactly) {
    const ExactFarCase& c = GetParam();
    Canvas canvas(64, 48);
    const PixelSet want = parsePixels(c.pixels);
    // Guards against a list that yields no pixels, which a canvas left blank would match.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(drawLine(canvas, c.x0, c.y0, c.x1, c.y1), want);
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLineExactFar, ::testing::ValuesIn(kExactFar),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasLine, HorizontalFromMinusToPlusTrillionFillsItsRow) {
    Canvas canvas(200, 150);
    PixelSet row;
    for (int x = 0; x < 200; ++x) row.insert({x, 5});
    // Both ends lie beyond the bitmap, so the pixel left out at the end is not among the visible
    // ones and all 200 columns are filled.
    EXPECT_EQ(drawLine(canvas, -1000000000000, 5, 1000000000000, 5), row);
}

TEST(CanvasLine, SteepFromFarAboveToFarBelowFillsItsColumn) {
    Canvas canvas(200, 150);
    PixelSet column;
    for (int y = 0; y < 150; ++y) column.insert({33, y});
    // Here y runs from 1e12 down to -1e12, so the column is walked from its bottom row to its top
    // one; row 0 has to be drawn as well as row 149.
    EXPECT_EQ(drawLine(canvas, 33, 1000000000000, 33, -1000000000000), column);
}

TEST(CanvasLine, EndsBeyondTheFarBoundAreHeldThere) {
    Canvas canvas(200, 150);
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    PixelSet row;
    for (int x = 0; x < 200; ++x) row.insert({x, 7});
    // The difference kMax - kMin does not fit in 64 bits, so the ends have to be brought within
    // the bound before any distance is taken. The row is the same, since both held ends are still
    // far outside.
    EXPECT_EQ(drawLine(canvas, kMin, 7, kMax, 7), row);
    EXPECT_EQ(canvas.penX(), Canvas::kFar);
    EXPECT_EQ(canvas.penY(), 7);
    // moveTo holds its point in the same way, each coordinate by itself and with the same bound on
    // the negative side.
    canvas.moveTo(kMax, kMin);
    EXPECT_EQ(canvas.penX(), Canvas::kFar);
    EXPECT_EQ(canvas.penY(), -Canvas::kFar);
}

TEST(CanvasLine, FarLineOutsideTheBitmapDrawsNothing) {
    Canvas canvas(200, 150);
    const QImage before = canvas.image();
    (void)canvas.takeDirty();
    drawLine(canvas, -1000000000000, -3, 1000000000000, -3);
    // This line follows y = x + 170 and is at row 170 in column 0, already below the last row 149.
    // The box around its ends covers the whole bitmap, so comparing the ends with the edges is not
    // enough to reject it.
    drawLine(canvas, -1000000000000, -1000000000000 + 170, 1000000000000, 1000000000000 + 170);
    EXPECT_EQ(canvas.image(), before);
    EXPECT_TRUE(canvas.takeDirty().isEmpty());
}

TEST(CanvasPen, MoveToDrawsNothingAndLineToContinuesFromItsEnd) {
    Canvas canvas(40, 30);
    const QImage blank = canvas.image();
    canvas.penColor = clRed;
    canvas.moveTo(3, 4);
    EXPECT_EQ(canvas.image(), blank);
    EXPECT_EQ(canvas.penX(), 3);
    EXPECT_EQ(canvas.penY(), 4);

    canvas.lineTo(10, 4);
    EXPECT_EQ(canvas.penX(), 10);
    EXPECT_EQ(canvas.penY(), 4);
    canvas.lineTo(10, 9);
    EXPECT_EQ(canvas.penY(), 9);

    // Seven pixels come from the first line and five from the second. The pixel at 10, 9 stays
    // blank, because no further line starts there.
    PixelSet want;
    for (int x = 3; x < 10; ++x) want.insert({x, 4});
    for (int y = 4; y < 9; ++y) want.insert({10, y});  // the corner is the second line's start
    EXPECT_EQ(pixelsOf(canvas, kRed), want);
}

TEST(CanvasPen, LineToFromOutsideKeepsItsEndAsThePen) {
    Canvas canvas(40, 30);
    canvas.penColor = clRed;
    canvas.moveTo(-100, 10);
    canvas.lineTo(500, 10);
    // Though nothing is drawn, the pen must still move to 500, 20. If it stayed at 500, 10, the
    // next line would slope across the bitmap instead of filling row 20.
    canvas.lineTo(500, 20);  // entirely outside: nothing more drawn
    canvas.lineTo(-100, 20);
    PixelSet want;
    for (int x = 0; x < 40; ++x) {
        want.insert({x, 10});
        want.insert({x, 20});
    }
    EXPECT_EQ(pixelsOf(canvas, kRed), want);
}

TEST(CanvasPixel, OutsideTheBitmapIsIgnored) {
    Canvas canvas(40, 30);
    const QImage before = canvas.image();
    (void)canvas.takeDirty();
    const int high = std::numeric_limits<int>::max(), low = std::numeric_limits<int>::min();
    // The first column or row past each edge, then the limits of int, where even adding 1 to a
    // coordinate or forming an offset from it could overflow. The bounds have to be checked before
    // such arithmetic.
    const QPoint outside[] = {{-1, 0}, {40, 0}, {0, 30}, {0, -1}, {40, 30}, {-1, -1},
                              {high, 5}, {5, high}, {low, 5}, {5, low}, {high, low}};
    for (const QPoint& p : outside) canvas.setPixel(p.x(), p.y(), clRed);
    EXPECT_EQ(canvas.image(), before);
    EXPECT_TRUE(canvas.takeDirty().isEmpty());

    // The last and the first valid pixel, so that a bounds check which is too strict by one fails
    // as well.
    canvas.setPixel(39, 29, clRed);
    canvas.setPixel(0, 0, clBlue);
    EXPECT_EQ(pixel(canvas, 39, 29), kRed);
    EXPECT_EQ(pixel(canvas, 0, 0), 0x0000FFu);
}

TEST(CanvasPixel, SystemColourIsResolvedWhenDrawn) {
    Canvas canvas(4, 4);
    canvas.setPixel(1, 1, clBtnFace);
    EXPECT_EQ(pixel(canvas, 1, 1), drawn(clBtnFace));
    // The expectation above goes through drawn itself, so a fixed value is needed to pin down what
    // drawn returns, with red in the high byte and blue in the low one.
    EXPECT_EQ(drawn(clSkyBlue), 0xA6CAF0u);
}

}  // namespace
}  // namespace lumera::test
