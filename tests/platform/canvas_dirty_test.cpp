// The dirty rectangle: every changed pixel lies in it, it never leaves the bitmap, it is handed
// out once, and the view is told when the first pixel changes after it was taken.

#include "platform/canvasprobe.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// Each row's closure draws on a fresh 80 x 60 canvas between two calls of takeDirty, and the
// images before and after are compared to find the changed pixels. The rectangle has to contain
// them, or equal their bounding box where a row asks for it, while a counter hooked to onDirty
// records how often the view was told. The later tests script their own order of drawing and
// taking, since a take both empties the rectangle and arms the next notice.
struct DirtyCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    bool exact;  // the rectangle is exactly the bounding box of the changed pixels
};

void PrintTo(const DirtyCase& c, std::ostream* os) { *os << c.name; }

void line(Canvas& c, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    c.penColor = clRed;
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
}

const DirtyCase kDirty[] = {
    {"OnePixel", [](Canvas& c) { c.setPixel(5, 6, clRed); }, true},
    {"TwoPixels", [](Canvas& c) {
         // The second pixel lies to the right of the first and above it, so the box has to grow
         // both ways: columns 5 to 20, rows 3 to 6.
         c.setPixel(5, 6, clRed);
         c.setPixel(20, 3, clRed);
     }, true},
    {"PixelInTheLastCorner", [](Canvas& c) { c.setPixel(79, 59, clRed); }, true},
    {"ShallowLine", [](Canvas& c) { line(c, 10, 10, 20, 15); }, true},
    {"SteepLineUpwards", [](Canvas& c) { line(c, 40, 50, 33, 7); }, true},
    {"LineClippedAtBothEnds", [](Canvas& c) { line(c, -100, -20, 300, 90); }, true},
    {"SteepLineClippedFarAway", [](Canvas& c) { line(c, 30, -1000000000, 50, 1000000000); }, true},
    {"TwoLines", [](Canvas& c) {
         line(c, 3, 3, 9, 3);
         line(c, 70, 50, 70, 58);
     }, true},
    {"Ellipse",
     [](Canvas& c) {
         c.penColor = clRed;
         c.brushStyle = bsVertical;
         c.brushColor = clBlue;
         c.ellipse(10, 10, 50, 40);
     },
     false},
    {"EllipseBeyondTheBitmap",
     [](Canvas& c) {
         c.penColor = clRed;
         c.brushColor = clBlue;
         // About the centre 40, 30 the bitmap's corner 0, 0 gives (40/80)^2 + (30/60)^2 = 0.5,
         // well inside the ellipse. The outline misses the bitmap, so only the fill can change
         // pixels.
         c.ellipse(-40, -30, 120, 90);
     },
     false},
    {"Rectangle",
     [](Canvas& c) {
         c.penColor = clRed;
         c.brushColor = clBlue;
         c.rectangle(60, 50, 90, 70);
     },
     true},
    {"Text",
     [](Canvas& c) {
         c.fontColor = clRed;
         c.brushStyle = bsClear;
         c.textOut(20, 20, QStringLiteral("bod3"));
     },
     false},
    {"TextOverTheEdge",
     [](Canvas& c) {
         c.fontColor = clRed;
         c.brushColor = clBlue;
         c.textOut(70, 55, QStringLiteral("bod81"));
     },
     false},
};

class CanvasDirty : public ::testing::TestWithParam<DirtyCase> {};

TEST_P(CanvasDirty, CoversEveryChangedPixelWithinTheBitmap) {
    Canvas canvas(80, 60);
    int told = 0;
    canvas.onDirty = [&told] { ++told; };
    const QImage before = canvas.image();
    EXPECT_TRUE(canvas.takeDirty().isEmpty());

    GetParam().draw(canvas);
    const PixelSet changed = changedPixels(before, canvas.image());
    // A row that changed nothing would leave the checks below with nothing to cover.
    ASSERT_FALSE(changed.empty());
    const QRect dirty = canvas.takeDirty();
    EXPECT_TRUE(QRect(0, 0, 80, 60).contains(dirty)) << "dirty reaches beyond the bitmap";
    EXPECT_TRUE(dirty.contains(boundingRect(changed)));
    if (GetParam().exact) {
        EXPECT_EQ(dirty, boundingRect(changed));
    }
    // One notice even for rows that draw twice, such as TwoLines: the second draw only widens a
    // rectangle that is still waiting to be taken.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(canvas.takeDirty().isEmpty()) << "handed out twice";
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasDirty, ::testing::ValuesIn(kDirty),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasDirty, TellsTheViewOncePerRepaint) {
    Canvas canvas(80, 60);
    int told = 0;
    canvas.onDirty = [&told] { ++told; };
    canvas.setPixel(1, 1, clRed);
    canvas.setPixel(2, 2, clRed);
    line(canvas, 0, 30, 80, 30);
    EXPECT_EQ(told, 1);
    // A QRect made from two points includes both: the line gives columns 0 to 79 and the bottom
    // row 30, the pixel at 1, 1 the top row.
    EXPECT_EQ(canvas.takeDirty(), QRect(QPoint(0, 1), QPoint(79, 30)));

    canvas.setPixel(-1, 5, clRed);  // outside: nothing changes, nothing to repaint
    line(canvas, -50, -5, 200, -5);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(canvas.takeDirty().isEmpty());

    canvas.setPixel(7, 8, clRed);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(canvas.takeDirty(), QRect(7, 8, 1, 1));
}

TEST(CanvasDirty, WithoutAViewNothingFails) {
    Canvas canvas(10, 10);
    // onDirty is left unset, so the pixel has to be marked with no one to tell.
    canvas.setPixel(3, 3, clRed);
    EXPECT_EQ(canvas.takeDirty(), QRect(3, 3, 1, 1));
}

}  // namespace
}  // namespace lumera::test
