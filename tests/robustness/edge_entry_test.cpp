// Numbers at the edges, entered through the panel and the index dialogs: values that the canvas
// mapping cannot hold raise the program's overflow error, which leaves the scene as the command's
// order left it and the window working; values just inside the range are accepted.

#include "platform/errors.h"
#include "platform/numtext.h"
#include "robustness/panel_window.h"
#include "app/statusline.h"

#include <QComboBox>
#include <QLocale>
#include <QTabWidget>

#include <cmath>

namespace lumera::test {
namespace {

// ---- The list of hostile texts converts as it says -----------------------------------------

TEST(HostileTexts, ConvertAsListedInBothLocales) {
    // Each notation is installed before its own pass, because the same text can be a number in one
    // and a refusal in the other; h.in(n) below names the result expected for the one in force.
    for (const Notation n : {Notation::Dot, Notation::Comma}) {
        useNotation(n);
        for (const HostileText& h : hostileTexts()) {
            // Stays empty when parseReal throws EConvertError, so a refused text compares as "no
            // value" with the list. Another exception type is not caught here and fails the test.
            std::optional<double> got;
            try {
                got = parseReal(h.text);
            } catch (const EConvertError&) {
            }
            const std::optional<double> want = h.in(n);
            EXPECT_EQ(got.has_value(), want.has_value())
                << h.label << (n == Notation::Dot ? " (dot)" : " (comma)");
            // Guards the dereferences: a mismatch in presence is already reported above, and
            // EXPECT_EQ lets the loop go on to the next text.
            if (got && want) {
                EXPECT_EQ(*got, *want) << h.label;
                // -0.0 == 0.0 holds for doubles, so a lost minus sign would pass the comparison
                // above; only the sign bit tells them apart.
                EXPECT_EQ(std::signbit(*got), std::signbit(*want)) << h.label;
            }
        }
    }
    // The default locale is shared by the whole process, so it is put back to C for the tests that
    // run after this one and enter numbers with a dot.
    QLocale::setDefault(QLocale::c());
}

// ---- Points ---------------------------------------------------------------------------------

struct PointRow {
    const char* name;
    // Rounded half to even, then added to 509: 2147483138.5 gives 2147483138 and column
    // 2147483647, the largest 32-bit integer, while 2147483139.5 gives 2147483140 and goes beyond.
    // The rounded value must fit by itself too: -2147483649 is refused although 509 added to it
    // would be in range.
    const char* x;
    // Subtracted from 360, so the limits differ from those of x: -2147483287 gives row 2147483647
    // and one less overflows. Upwards the rounding sets the limit: 2147483648 is refused although
    // its row, -2147483288, would fit.
    const char* y;
    bool added;
};

class EdgePoint : public PanelWindow, public ::testing::WithParamInterface<PointRow> {};

TEST_P(EdgePoint, OverflowOrAddedWholeThenTheWindowGoesOn) {
    const PointRow& row = GetParam();
    addPoint(QString::fromLatin1(row.x), QString::fromLatin1(row.y));
    if (row.added) {
        // Fatal on failure, because points[0] is read below.
        ASSERT_EQ(w->scene().points.size(), 1u);
        EXPECT_EQ(errorCount(), 0) << qPrintable(lastError());
        EXPECT_EQ(w->StatusBar1->panelText(1), QStringLiteral("Bod byl přidán jako bod0."));
        // The scene keeps the entered number exactly; rounding serves the pixel position only, so
        // 2147483138.5 must still have its half here.
        EXPECT_EQ(w->scene().points[0]->x, parseReal(QString::fromLatin1(row.x)));
    } else {
        EXPECT_EQ(errorCount(), 1);
        EXPECT_EQ(lastError(), EOverflow().message());
        EXPECT_TRUE(w->scene().points.empty()) << "a point that cannot be drawn is not added";
        // The overflow ends the command before it reports anything, so the status line keeps its
        // initial text and the error box is the only sign.
        EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Ready"));
        EXPECT_TRUE(w.rec.tone->tones.empty());
    }
    expectChooserInStep();
    expectWindowStillWorks();
    addPoint(QStringLiteral("5"), QStringLiteral("5"));  // named after the points that exist
    // The size is read after the new point has joined, so size - 1 is its index, whatever number
    // of points expectWindowStillWorks left behind.
    EXPECT_EQ(w->StatusBar1->panelText(1),
              QStringLiteral("Bod byl přidán jako bod%1.").arg(w->scene().points.size() - 1));
    expectChooserInStep();
}

// Column 509 + roundHalfEven(x) and row 360 - roundHalfEven(y) must be 32-bit integers.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, EdgePoint,
    ::testing::Values(PointRow{"x3e9", "3e9", "0", false}, PointRow{"yMinus5e9", "0", "-5e9", false},
                      PointRow{"both1e12", "1e12", "1e12", false},
                      PointRow{"x1e300", "1e300", "5", false},
                      PointRow{"lastColumn", "2147483138", "0", true},
                      PointRow{"firstColumnBeyond", "2147483139", "0", false},
                      PointRow{"halfRoundsToEvenInside", "2147483138.5", "0", true},
                      PointRow{"halfRoundsToEvenBeyond", "2147483139.5", "0", false},
                      PointRow{"lowestColumn", "-2147483648", "0", true},
                      PointRow{"columnBeyondLeft", "-2147483649", "0", false},
                      PointRow{"highestY", "0", "2147483647", true},
                      PointRow{"yBeyondRounding", "0", "2147483648", false},
                      PointRow{"lowestRow", "0", "-2147483287", true},
                      PointRow{"rowBeyondBottom", "0", "-2147483288", false},
                      PointRow{"denormalAndMinusZero", "1e-320", "-0", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Circles --------------------------------------------------------------------------------

struct CircleRow {
    const char* name;
    const char* m;
    const char* n;
    const char* r;
    // True when all four corners fit. In boxBeyondRight each number fits alone, but 509 + 2e9 +
    // 2e8 = 2200000509 exceeds 2147483647; the largest radius at the origin is 2147483647 - 509 =
    // 2147483138.
    bool added;
};

class EdgeCircle : public PanelWindow, public ::testing::WithParamInterface<CircleRow> {};

TEST_P(EdgeCircle, OverflowOrAddedWholeThenTheWindowGoesOn) {
    const CircleRow& row = GetParam();
    addCircle(QString::fromLatin1(row.m), QString::fromLatin1(row.n), QString::fromLatin1(row.r));
    if (row.added) {
        EXPECT_EQ(w->scene().circles.size(), 1u);
        EXPECT_EQ(errorCount(), 0) << qPrintable(lastError());
        EXPECT_EQ(w->StatusBar1->panelText(1), QStringLiteral("Kružnice byla přidána jako číslo 0."));
    } else {
        EXPECT_EQ(errorCount(), 1);
        EXPECT_EQ(lastError(), EOverflow().message());
        EXPECT_TRUE(w->scene().circles.empty()) << "a circle that cannot be drawn is not added";
        EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Ready"));
    }
    // Counted before expectWindowStillWorks, unlike in the point test. The + 1 expected below
    // therefore stands for one circle added by that helper: after an accepted row the numbers run
    // 0, 1, 2, after a refused one 0, 1.
    const std::size_t circles = w->scene().circles.size();
    expectWindowStillWorks();
    addCircle(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("50"));  // no gap in the numbers
    EXPECT_EQ(w->StatusBar1->panelText(1),
              QStringLiteral("Kružnice byla přidána jako číslo %1.").arg(circles + 1));
}

// The corners 509 + Rm ± Rr and 360 - Rn ± Rr must be 32-bit integers.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EdgeCircle,
    ::testing::Values(CircleRow{"radius3e9", "0", "0", "3e9", false},
                      CircleRow{"radius1e12", "0", "0", "1e12", false},
                      CircleRow{"centreXMinus5e9", "-5e9", "0", "10", false},
                      CircleRow{"centreY3e9", "0", "3e9", "10", false},
                      CircleRow{"boxBeyondRight", "2e9", "0", "2e8", false},
                      CircleRow{"largestRadius", "0", "0", "2147483138", true},
                      CircleRow{"radiusBeyond", "0", "0", "2147483139", false},
                      CircleRow{"radius1e9", "0", "0", "1e9", true},
                      CircleRow{"radius2e9", "0", "0", "2e9", true},
                      CircleRow{"denormalRadius", "0", "0", "1e-320", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Lines ----------------------------------------------------------------------------------

struct LineRow {
    const char* name;
    const char* dx;
    const char* dy;
    bool lomit;
    // Rows grow downwards, so a positive dy gives uy = -1. With dx = 3e9 and dy = 1 the line rises
    // far less than a pixel across the canvas, hence the step (1, 0).
    int ux, uy;  // the pixel step along the drawn line, from the point (109, 260) outwards
};

// The pixels (109, 260) + k (ux, uy) on the canvas: drawn in the point's colour for k >= 1 as a
// half line (the point's own pixel is the left-out end), for every k as a whole line.
void expectLinePixels(const Canvas& canvas, const LineRow& row, bool whole, TColor colour) {
    int drawnCount = 0;
    // The range exceeds the canvas width of 1018 and height of 720, so it reaches every edge from
    // the start point; positions outside are skipped before pixel() reads them.
    for (int k = -1100; k <= 1100; ++k) {
        const int X = 109 + k * row.ux, Y = 260 + k * row.uy;
        if (X < 0 || Y < 0 || X >= 1018 || Y >= 720) continue;
        const bool want = whole || k >= 1;
        const bool got = pixel(canvas, X, Y) == drawn(colour);
        drawnCount += got;
        if (got != want) {
            ADD_FAILURE() << (whole ? "whole" : "half") << " line: pixel (" << X << ", " << Y
                          << ") " << (got ? "drawn" : "not drawn");
            // One wrong pixel is enough; going on could report hundreds for the same line.
            return;
        }
    }
    // Keeps the check from passing on almost no pixels. The shortest case is the half line to the
    // left, columns 108 down to 0, which is 109 pixels.
    EXPECT_GT(drawnCount, 100);
}

class EdgeDirection : public PanelWindow, public ::testing::WithParamInterface<LineRow> {};

// The line joins the scene whole, then drawing its vector overflows: the error box, no report.
TEST_P(EdgeDirection, VectorBeyondTheCanvasIntegersOverflowsAfterTheLineIsAppended) {
    const LineRow& row = GetParam();
    // Column 509 - 400 = 109 and row 360 - 100 = 260, the start point that expectLinePixels
    // assumes; change them together.
    addPoint(QStringLiteral("-400"), QStringLiteral("100"));
    ASSERT_EQ(w->scene().points.size(), 1u);
    enterLine(0, QString::fromLatin1(row.dx), QString::fromLatin1(row.dy), row.lomit);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(lastError(), EOverflow().message());
    ASSERT_EQ(w->scene().lines.size(), 1u);
    const Line& line = *w->scene().lines[0];
    // Compares addresses: the line refers to the scene's own point, not to an equal copy.
    EXPECT_EQ(line.point, w->scene().points[0].get());
    EXPECT_EQ(line.direction->dx, parseReal(QString::fromLatin1(row.dx)));
    EXPECT_EQ(line.direction->dy, parseReal(QString::fromLatin1(row.dy)));
    EXPECT_EQ(w->StatusBar1->panelText(1), QStringLiteral("Bod byl přidán jako bod0."))
        << "the command stopped before its report";
    // Redrawing the line is no error: drawLine draws it clipped to the canvas.
    choose(w->Resetpltna1);
    // No menu command has set the line mode yet, so the half line expected below relies on the
    // scene starting with fullLines false.
    choose(w->Pmky1);
    // The count is cumulative: the 1 is the overflow from entering the line, and redrawing must
    // add none.
    EXPECT_EQ(errorCount(), 1) << qPrintable(lastError());
    expectLinePixels(w->canvas(), row, false, w->scene().points[0]->color);
    choose(w->Cel1);
    // Wipes the half line, so that the pixels checked next all come from the whole-line drawing.
    choose(w->Resetpltna1);
    choose(w->Pmky1);
    EXPECT_EQ(errorCount(), 1) << qPrintable(lastError());
    expectLinePixels(w->canvas(), row, true, w->scene().points[0]->color);
    expectWindowStillWorks();
}

INSTANTIATE_TEST_SUITE_P(
    Directions, EdgeDirection,
    ::testing::Values(LineRow{"dx3e9", "3e9", "1", false, 1, 0},
                      LineRow{"dxMinus5e9", "-5e9", "0", false, -1, 0},
                      LineRow{"dy1e12", "1", "1e12", false, 0, -1},
                      LineRow{"both1e308", "1e308", "-1e308", false, 1, 1},
                      LineRow{"lomitDx3e9", "3e9", "1", true, 1, 0},
                      LineRow{"lomitDy1e12", "1", "1e12", true, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Arithmetic errors of the refraction ------------------------------------------------------

struct RayRow {
    const char* name;
    const char* dx;
    const char* dy;
    // A function rather than a text, so the message is built when the test runs and not when the
    // row is made.
    QString (*message)();
};

class EdgeRay : public PanelWindow, public ::testing::WithParamInterface<RayRow> {};

// "lomit" from (0, 300) down into the circle r = 100 at the origin.
TEST_P(EdgeRay, ArithmeticErrorEndsTheRefractionWithTheSceneWhole) {
    const RayRow& row = GetParam();
    // The circle must exist before the line is entered, since the refraction runs as part of that
    // command.
    addCircle(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("100"));
    addPoint(QStringLiteral("0"), QStringLiteral("300"));
    enterLine(0, QString::fromLatin1(row.dx), QString::fromLatin1(row.dy), true);
    EXPECT_EQ(errorCount(), 1);
    // Dividing dy by dx gives -5 / 0 in the first row; in the second, -1 / 1e-320 is about -1e320,
    // beyond the largest double of about 1.8e308.
    EXPECT_EQ(lastError(), row.message());
    // The one line is the entered ray itself, which stays in the scene.
    ASSERT_EQ(w->scene().lines.size(), 1u) << "no refracted ray before the failing step";
    expectWindowStillWorks();
}

INSTANTIATE_TEST_SUITE_P(
    Rays, EdgeRay,
    ::testing::Values(RayRow{"verticalRayDividesByZero", "0", "-5", [] { return EZeroDivide().message(); }},
                      RayRow{"denormalDxOverflows", "1e-320", "-1", [] { return EOverflow().message(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
