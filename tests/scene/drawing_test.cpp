// Drawing on the standard 1018 x 720 canvas: the reset picture with its axes and labels, the
// point's cross and label, the mapping's rounding, label backgrounds and the canvas state that
// each routine leaves behind.

#include "platform/canvasprobe.h"
#include "scene/drawing.h"
#include "platform/errors.h"
#include "support/stage.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// Checks the drawing routines pixel by pixel, together with the pen, brush and font they leave on
// the canvas. That state matters because it carries over from call to call: a label's background
// follows the brush that the previous routine left, solid after a reset and hatched after a
// circle. Several tests therefore depend on the order of their drawing calls. Label areas are
// computed from the canvas font, and the mapping is tested both directly and through the crosses
// it places.
constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

// The rectangle that a label's text occupies, with its top-left at corner. It is measured with the
// canvas's current font, so the tests do not depend on the size of the installed one.
QRect labelCell(const Canvas& canvas, QPoint corner, const QString& text) {
    const QFontMetrics metrics(canvas.font());
    return QRect(corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

TEST(resetCanvas, PaintsBlackWithTheAxesAndTheirLabels) {
    Canvas canvas(1018, 720);
    canvas.penColor = clRed;  // the rectangle's outline lies outside: any pen will do
    resetCanvas(canvas);
    const unsigned face = drawn(clBtnFace);
    // If the two colours were equal, a picture without axes or labels would pass the checks below.
    ASSERT_NE(face, kBlack);
    const QRect xCell = labelCell(canvas, {998, 340}, QStringLiteral("x"));
    const QRect yCell = labelCell(canvas, {489, 20}, QStringLiteral("y"));
    int xInk = 0, yInk = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1018; ++x) {
            const unsigned p = pixel(canvas, x, y);
            // The axes are tested before the label cells, so an axis pixel must have the axis
            // colour even where a cell reaches it. The ASSERT forms stop at the first wrong pixel
            // instead of reporting up to 732960 of them.
            if (y == 360 || x == 509) {
                ASSERT_EQ(p, face) << "axis pixel " << x << "," << y;
            } else if (xCell.contains(x, y) || yCell.contains(x, y)) {
                // Two colours only: a blended shade at a letter's edge would fail.
                ASSERT_TRUE(p == kBlack || p == face) << "label pixel " << x << "," << y;
                if (p == face) ++(xCell.contains(x, y) ? xInk : yInk);
            } else {
                ASSERT_EQ(p, kBlack) << "background pixel " << x << "," << y;
            }
        }
    // A few pixels of ink prove that a letter was drawn without fixing its shape.
    EXPECT_GT(xInk, 3) << "label x";
    EXPECT_GT(yInk, 3) << "label y";
    // Nothing of either label left of or above its top-left corner.
    for (int d = 1; d <= 3; ++d) {
        for (int y = 340; y < xCell.bottom(); ++y) EXPECT_EQ(pixel(canvas, 998 - d, y), kBlack);
        for (int x = 998; x < 1018; ++x) EXPECT_EQ(pixel(canvas, x, 340 - d), kBlack);
        for (int y = 20; y < yCell.bottom(); ++y) EXPECT_EQ(pixel(canvas, 489 - d, y), kBlack);
        for (int x = 489; x < yCell.right(); ++x) EXPECT_EQ(pixel(canvas, x, 20 - d), kBlack);
    }
}

TEST(resetCanvas, GivesTheSamePictureEveryTime) {
    Canvas canvas(1018, 720);
    resetCanvas(canvas);
    const QImage first = canvas.image();
    resetCanvas(canvas);
    EXPECT_EQ(canvas.image(), first);

    // Leaves a hatched brush, a red font and a yellow pen behind. The reset has to set its own
    // state: filling with the hatch, for instance, would let the old picture show through.
    drawCircle(canvas, Circle(0, 0, 200), bsVertical);
    drawPoint(canvas, Point(-450, 0, clRed, QStringLiteral("bod0")));
    canvas.penColor = clYellow;
    resetCanvas(canvas);
    EXPECT_EQ(canvas.image(), first);
}

TEST(drawPoint, SetsTheFivePixelsOfTheCrossAndPutsTheLabelBelowRight) {
    Canvas canvas(1018, 720);
    canvas.brushColor = clBlue;  // a solid brush shows the label's cell
    const QImage blank = canvas.image();
    drawPoint(canvas, Point(0, 0, clRed, QStringLiteral("bod0")));
    for (const QPoint p : {QPoint(509, 360), QPoint(510, 360), QPoint(508, 360), QPoint(509, 361),
                           QPoint(509, 359)})
        EXPECT_EQ(pixel(canvas, p.x(), p.y()), kRed) << p.x() << "," << p.y();
    // The diagonal neighbours and the pixels just past two of the arms, which keep the white of a
    // new canvas.
    for (const QPoint p : {QPoint(508, 359), QPoint(510, 361), QPoint(511, 360), QPoint(509, 362)})
        EXPECT_EQ(pixel(canvas, p.x(), p.y()), kWhite) << p.x() << "," << p.y();

    const QRect cell = labelCell(canvas, {513, 364}, QStringLiteral("bod0"));
    // The label's corner is 509 + 4 and 360 + 4. Blue here and white one pixel to the left and
    // above pins the cell's position exactly.
    EXPECT_EQ(pixel(canvas, 513, 364), kBlue);
    EXPECT_EQ(pixel(canvas, 512, 364), kWhite);
    EXPECT_EQ(pixel(canvas, 513, 363), kWhite);
    const QRect cross(508, 359, 3, 3);
    // Together with the checks above, this shows that nothing is painted outside the cell and the
    // 3 x 3 square around the cross.
    for (const auto& [x, y] : changedPixels(blank, canvas.image()))
        EXPECT_TRUE(cell.contains(int(x), int(y)) || cross.contains(int(x), int(y))) << x << "," << y;
    EXPECT_EQ(canvas.fontColor, clRed);
}

// World coordinates to canvas pixels: halves go to the even neighbour.
struct MapCase {
    const char* name;
    double x, y;
    int column, row;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

// The coordinate is rounded before the offset is added: x = 0.5 gives 509 + 0 = 509, while
// rounding 509.5 to even would give 510. For y = 1.5 the row is 360 - 2 = 358, and 2.5 gives the
// same row because it also rounds to 2.
const MapCase kMapped[] = {
    {"Origin", 0, 0, 509, 360},
    {"HalfToEvenZero", 0.5, 0.5, 509, 360},
    {"OneAndHalfToTwo", 1.5, 1.5, 511, 358},
    {"TwoAndHalfToTwo", 2.5, 2.5, 511, 358},
    {"MinusHalfToZero", -0.5, -0.5, 509, 360},
    {"MinusOneAndHalfToMinusTwo", -1.5, -1.5, 507, 362},
    {"MinusTwoAndHalfToMinusTwo", -2.5, -2.5, 507, 362},
    {"NearestUp", 3.7, -3.7, 513, 364},
    {"SourceOfTheFan", -450, 0, 59, 360},
    {"UpperLeftCorner", -509, 360, 0, 0},
    {"LowerRightCorner", 508, -359, 1017, 719},
};

class DrawBodAt : public ::testing::TestWithParam<MapCase> {};

// The label lies below and to the right, so the pixels above and to the left belong to the cross
// alone. The conditions skip neighbours that would be off the canvas in the two corner cases.
TEST_P(DrawBodAt, CentresTheCrossOnTheRoundedPixel) {
    const MapCase& c = GetParam();
    Canvas canvas(1018, 720);
    EXPECT_EQ(Mapping(canvas).column(c.x), c.column);
    EXPECT_EQ(Mapping(canvas).row(c.y), c.row);
    drawPoint(canvas, Point(c.x, c.y, clRed, QStringLiteral("b")));
    EXPECT_EQ(pixel(canvas, c.column, c.row), kRed);
    // Only the cross's middle column has pixels above and below the middle row.
    if (c.row > 0) {
        EXPECT_EQ(pixel(canvas, c.column, c.row - 1), kRed);
        if (c.column > 0) {
            EXPECT_NE(pixel(canvas, c.column - 1, c.row - 1), kRed);
        }
        if (c.column < 1017) {
            EXPECT_NE(pixel(canvas, c.column + 1, c.row - 1), kRed);
        }
    }
    if (c.column > 0) {
        EXPECT_EQ(pixel(canvas, c.column - 1, c.row), kRed);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawBodAt, ::testing::ValuesIn(kMapped),
                         [](const auto& info) { return std::string(info.param.name); });

// Points off the canvas, up to the last row and column that the 32-bit coordinates hold:
// neither the cross nor the label (whose cell then runs past the bound) touches the canvas.
struct OffCase {
    const char* name;
    double x, y;
};

void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

// LastRow maps to 360 + 2147483287 = 2147483647, the largest 32-bit value, so adding 1 for the
// cross's lower arm or 4 for the label would overflow a plain int. NearTheLastRow maps to
// 2147483640: there the label's top still fits at 2147483644, but its height does not.
const OffCase kOffCanvas[] = {
    {"FarRight", 1e9, 0},
    {"FarLeftAndUp", -2147483648.0, 2147483647.0},
    {"FarLeft", -2147483000.0, 0},
    {"FarUp", 0, 2147483000.0},
    {"LastRow", 0, -2147483287.0},
    {"LastColumn", 2147483647.0 - 509, 0},
    {"NearTheLastRow", 0, -2147483280.0},
    {"NearTheLastColumn", 2147483630.0 - 509, 0},
};

class DrawBodOff : public ::testing::TestWithParam<OffCase> {};

TEST_P(DrawBodOff, DrawsNothing) {
    Canvas canvas(1018, 720);
    canvas.brushColor = clBlue;  // a solid brush: the label's cell would show
    const QImage blank = canvas.image();
    ASSERT_NO_THROW(drawPoint(canvas, Point(GetParam().x, GetParam().y, clRed, QStringLiteral("bod1"))));
    const PixelSet changed = changedPixels(blank, canvas.image());
    EXPECT_TRUE(changed.empty()) << changed.size() << " pixels changed, within "
                                 << boundingRect(changed).x() << "," << boundingRect(changed).y()
                                 << " " << boundingRect(changed).width() << "x"
                                 << boundingRect(changed).height();
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawBodOff, ::testing::ValuesIn(kOffCanvas),
                         [](const auto& info) { return std::string(info.param.name); });

// The second point has a valid column, and its row is 360 + 2147483288 = 2147483648, one too many.
// The unchanged picture shows that both coordinates are checked before the first pixel is set.
TEST(drawPoint, BeyondTheIntegersRaisesOverflowBeforeDrawing) {
    Canvas canvas(1018, 720);
    const QImage blank = canvas.image();
    EXPECT_THROW(drawPoint(canvas, Point(1e10, 0, clRed, QStringLiteral("bod5"))), EOverflow);
    EXPECT_THROW(drawPoint(canvas, Point(0, -2147483288.0, clRed, QStringLiteral("bod6"))), EOverflow);
    EXPECT_EQ(canvas.image(), blank);
}

TEST(Mapping, BeyondThe32BitCoordinatesRaisesOverflow) {
    const Canvas canvas(1018, 720);
    EXPECT_THROW(Mapping(canvas).column(1e10), EOverflow);
    EXPECT_THROW(Mapping(canvas).column(-1e10), EOverflow);
    EXPECT_THROW(Mapping(canvas).row(1e10), EOverflow);
    // The bound applies to the finished pixel coordinate, not just to the rounded input:
    // 2147483647 - 508 fits by itself, but adding 509 makes it one too large.
    EXPECT_EQ(Mapping(canvas).column(2147483647.0 - 509), 2147483647);
    EXPECT_THROW(Mapping(canvas).column(2147483647.0 - 508), EOverflow);
    EXPECT_EQ(Mapping(canvas).row(-2147483287.0), 2147483647);
    EXPECT_THROW(Mapping(canvas).row(-2147483288.0), EOverflow);
    // Not a number has no place in any range, and it raises a different exception from overflow.
    EXPECT_THROW(Mapping(canvas).column(std::nan("")), EInvalidOp);
}

// A label over a blue line: after resetCanvas its black cell hides the line; after drawCircle
// the line shows between the letters.
PixelSet blueInLabelCell(bool afterCircle) {
    // Returns the blue pixels that remain visible in the label's cell after the label is drawn
    // over a block of blue lines.
    Canvas canvas(1018, 720);
    resetCanvas(canvas);
    // Drawn for the brush it leaves. The circle itself is centred on pixel (209, 160) with radius
    // 50, far from the label.
    if (afterCircle) drawCircle(canvas, Circle(-300, 200, 50), bsVertical);
    // Twelve rows starting at the label's top. The world y of 360 - row maps back to exactly that
    // row, and each line runs from column 489 up to 629, across the start of the cell at 513.
    for (int row = 364; row < 376; ++row)
        drawSegment(canvas, Point(-20, 360 - row, clBlue, QString()), Point(120, 360 - row, clBlue, QString()));
    drawPoint(canvas, Point(0, 0, clRed, QStringLiteral("bod0")));
    PixelSet inCell;
    const QRect cell = labelCell(canvas, {513, 364}, QStringLiteral("bod0"));
    for (const auto& p : pixelsOf(canvas, kBlue))
        if (cell.contains(int(p.first), int(p.second))) inCell.insert(p);
    return inCell;
}

// The reset leaves a solid black brush, and drawPoint does not change it, so the whole cell is
// filled before the letters show.
TEST(drawPoint, LabelAfterResetCoversWhatLiesUnderIt) {
    EXPECT_TRUE(blueInLabelCell(false).empty());
}

TEST(drawPoint, LabelAfterACircleLeavesItVisibleBetweenTheLetters) {
    EXPECT_GT(blueInLabelCell(true).size(), 20u);
}

// Uses the same routine with two brushes. On the second canvas the circle leaves a hatched sky
// blue brush, and neither its hatch nor its colour may appear behind the letter.
TEST(drawAxes, LabelsAfterACircleHaveNoBackground) {
    Canvas canvas(1018, 720);
    canvas.brushColor = clBlue;
    canvas.brushStyle = bsSolid;
    drawAxes(canvas);
    EXPECT_EQ(pixel(canvas, 998, 340), kBlue) << "solid brush: the cell is filled";
    Canvas hatched(1018, 720);
    drawCircle(hatched, Circle(-300, 200, 50), bsFDiagonal);
    drawAxes(hatched);
    const QRect cell = labelCell(hatched, {998, 340}, QStringLiteral("x"));
    int white = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            EXPECT_NE(pixel(hatched, x, y), drawn(clSkyBlue)) << x << "," << y;
            white += pixel(hatched, x, y) == kWhite;
        }
    EXPECT_GT(white, 0) << "the background shows between the letters";
}

// The canvas state that each routine leaves, starting from one that none of them sets.
struct StateCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    TColor pen, brush;
    TBrushStyle style;
    TColor font;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

const Point kRedPoint(-450, 0, clRed, QStringLiteral("bod0"));
const Point kYellowPoint(100, 50, clYellow, QStringLiteral("bod1"));
const Vector kAlong(100, 4);
constexpr TColor kPen = clLime, kBrush = clPurple, kFont = clTeal;
constexpr TBrushStyle kStyle = bsCross;

// An entry that repeats kPen, kBrush, kStyle or kFont states that the routine leaves that property
// alone. drawSegment, for example, takes its pen from the first point and keeps the font, as it
// draws no label. A clear circle still sets the brush colour to sky blue, although nothing is
// filled.
const StateCase kStates[] = {
    {"DrawBodSetsTheFont", [](Canvas& c) { drawPoint(c, kYellowPoint); }, kPen, kBrush, kStyle,
     clYellow},
    {"DrawSegmentSetsThePen", [](Canvas& c) { drawSegment(c, kYellowPoint, kRedPoint); },
     clYellow, kBrush, kStyle, kFont},
    {"DrawVectorSetsPenAndFont", [](Canvas& c) { drawVector(c, kAlong, kRedPoint); }, clRed,
     kBrush, kStyle, clRed},
    {"DrawLineSetsThePen",
     [](Canvas& c) {
         // Line refers to its start point by pointer, so this copy has to live until drawLine
         // returns.
         Point p = kYellowPoint;
         drawLine(c, Line(&p, std::make_unique<Vector>(1, 1)), true);
     },
     clYellow, kBrush, kStyle, kFont},
    {"DrawCircleSetsPenAndBrush", [](Canvas& c) { drawCircle(c, Circle(0, 0, 200), bsFDiagonal); },
     clSkyBlue, clSkyBlue, bsFDiagonal, kFont},
    {"DrawCircleClear", [](Canvas& c) { drawCircle(c, Circle(0, 0, 200), bsClear); }, clSkyBlue,
     clSkyBlue, bsClear, kFont},
    {"DrawAxesSetsPenAndFont", [](Canvas& c) { drawAxes(c); }, clBtnFace, kBrush, kStyle, clBtnFace},
    {"ResetCanvasLeavesSolidBlack", [](Canvas& c) { resetCanvas(c); }, clBtnFace, clBlack, bsSolid,
     clBtnFace},
};

class DrawingState : public ::testing::TestWithParam<StateCase> {};

// All four properties are compared in each case, so a routine that changes one too many fails as
// surely as one that forgets one.
TEST_P(DrawingState, SetsOnlyWhatItsStepsName) {
    const StateCase& c = GetParam();
    Canvas canvas(1018, 720);
    canvas.penColor = kPen;
    canvas.brushColor = kBrush;
    canvas.brushStyle = kStyle;
    canvas.fontColor = kFont;
    c.draw(canvas);
    EXPECT_EQ(canvas.penColor, c.pen);
    EXPECT_EQ(canvas.brushColor, c.brush);
    EXPECT_EQ(canvas.brushStyle, c.style);
    EXPECT_EQ(canvas.fontColor, c.font);
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawingState, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
