// What a circle far larger than the canvas draws. Every pixel is judged against the true circle
// in world coordinates: one more than 2 pixels outside must keep its colour, each row's piece
// inside must show the vertical hatch, and where the outline crosses a row it must be drawn.

#include "robustness/panel_window.h"

#include <QTabWidget>

#include <cmath>
#include <vector>

namespace lumera::test {
namespace {

struct CircleRow {
    const char* name;
    double m, n, r;  // whole numbers, so that no rounding moves the drawn circle
};

class HugeCircle : public PanelWindow, public ::testing::WithParamInterface<CircleRow> {};

// The signed distance of the pixel's world point from the circle (negative inside).
double distance(const CircleRow& c, int X, int Y) {
    const double x = X - 509.0, y = 360.0 - Y;
    return std::hypot(x - c.m, y - c.n) - c.r;
}

TEST_P(HugeCircle, DrawsTheCirclePartThatLiesOnTheCanvas) {
    const CircleRow& c = GetParam();
    choose(w->Resetpltna1);
    addCircle(QString::number(c.m, 'f', 0), QString::number(c.n, 'f', 0),
              QString::number(c.r, 'f', 0));
    ASSERT_EQ(w->scene().circles.size(), 1u);
    ASSERT_EQ(errorCount(), 0) << qPrintable(lastError());

    const unsigned sky = drawn(clSkyBlue);
    int strayOutside = 0, rowsMissingHatch = 0, rowsInside = 0;
    QString first;
    // Per row: does the true outline cross it, and is a sky-blue pixel within 2 pixels of it.
    std::vector<char> crossed(720), outline(720);
    for (int Y = 0; Y < 720; ++Y) {
        int insideRun = 0, longestInside = 0;
        bool hatch = false;
        for (int X = 0; X < 1018; ++X) {
            const double d = distance(c, X, Y);
            const bool isSky = pixel(w->canvas(), X, Y) == sky;
            if (d > 2 && isSky && !strayOutside++) first = QStringLiteral("(%1, %2)").arg(X).arg(Y);
            if (d < -2) {
                longestInside = std::max(longestInside, ++insideRun);
                hatch = hatch || isSky;
            } else {
                insideRun = 0;
            }
            if (std::fabs(d) <= 0.5) crossed[Y] = true;
            if (std::fabs(d) <= 2 && isSky) outline[Y] = true;
        }
        if (longestInside >= 16) {
            ++rowsInside;
            rowsMissingHatch += !hatch;
        }
    }
    // The box leaves out its bottom row, so the outline may lie one row off the true circle.
    int rowsCrossed = 0, rowsMissingOutline = 0;
    for (int Y = 0; Y < 720; ++Y) {
        if (!crossed[Y]) continue;
        ++rowsCrossed;
        const bool near = outline[Y] || (Y > 0 && outline[Y - 1]) || (Y < 719 && outline[Y + 1]);
        rowsMissingOutline += !near;
    }
    EXPECT_EQ(strayOutside, 0) << "sky-blue pixels outside the circle, the first at "
                               << qPrintable(first);
    EXPECT_EQ(rowsMissingHatch, 0) << "of " << rowsInside << " rows with a piece inside";
    EXPECT_EQ(rowsMissingOutline, 0) << "of " << rowsCrossed << " rows that the outline crosses";
    expectWindowStillWorks();
}

INSTANTIATE_TEST_SUITE_P(
    Circles, HugeCircle,
    ::testing::Values(
        // An ordinary circle, to show that the judgement itself is fair.
        CircleRow{"ordinary", 0, 0, 200},
        CircleRow{"ordinaryOffCentre", 300, -150, 120},
        // The canvas wholly inside.
        CircleRow{"radius1e9AroundTheCanvas", 0, 0, 1e9},
        CircleRow{"radius2e9AroundTheCanvas", 0, 0, 2e9},
        CircleRow{"largestRadiusAroundTheCanvas", 0, 0, 2147483138},
        // The outline through the canvas: at its leftmost point, and at 45 degrees.
        CircleRow{"radius1e9EdgeThroughTheCentre", 1e9, 0, 1e9},
        CircleRow{"radius1e9DiagonalEdgeThroughTheCentre", -707106781, -707106781, 1e9},
        CircleRow{"radius1e6DiagonalEdgeThroughTheCentre", -707107, -707107, 1e6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
