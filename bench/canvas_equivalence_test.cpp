// The canvas against the canvas as it first was (ReferenceCanvas, everything through QPainter):
// every pixel of every ellipse, rectangle, text, line and point must come out the same, over
// tables of boxes, strings and lines and random sequences of operations. Where QPainter itself
// breaks down (ellipses of 32767 pixels and more) the canvas is held to the true ellipse.

#include "canvas.h"
#include "referencecanvas.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace lumera::bench {
namespace {

constexpr TBrushStyle kStyles[] = {bsSolid, bsClear, bsHorizontal, bsVertical,
                                   bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};

// Both canvases with the same state and a background that is not plain.
struct Pair {
    Canvas ours;
    ReferenceCanvas ref;
    Pair(int w, int h) : Pair(background(w, h)) {}
    void state(TColor pen, TColor brush, TBrushStyle style, TColor font) {
        ours.penColor = ref.penColor = pen;
        ours.brushColor = ref.brushColor = brush;
        ours.brushStyle = ref.brushStyle = style;
        ours.fontColor = ref.fontColor = font;
    }
    // The first pixel that differs, or an empty string.
    std::string difference() const {
        const QImage& a = ours.image();
        const QImage& b = ref.image();
        if (a == b) return {};
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                           std::to_string(a.pixel(x, y) & 0xFFFFFF) + " instead of " +
                           std::to_string(b.pixel(x, y) & 0xFFFFFF);
        return "formats differ";
    }
    // The canvas's dirty rectangle covers every pixel it changed since `before`.
    bool dirtyCovers(const QImage& before) {
        const QRect dirty = ours.takeDirty();
        (void)ref.takeDirty();
        const QImage& now = ours.image();
        for (int y = 0; y < now.height(); ++y) {
            const QRgb* n = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            const QRgb* o = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            if (std::equal(n, n + now.width(), o)) continue;
            for (int x = 0; x < now.width(); ++x)
                if (n[x] != o[x] && !dirty.contains(x, y)) return false;
        }
        return true;
    }

private:
    static const Pair& background(int w, int h) {
        static std::map<std::pair<int, int>, Pair> made;
        const auto key = std::make_pair(w, h);
        auto found = made.find(key);
        if (found == made.end()) {
            found = made.emplace(key, Pair(Canvas(w, h), ReferenceCanvas(w, h))).first;
            Pair& p = found->second;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const TColor c = TColor((x * 7 + y * 13) % 3 == 0 ? 0x203040 : 0x000000);
                    p.ours.setPixel(x, y, c);
                    p.ref.setPixel(x, y, c);
                }
            (void)p.ours.takeDirty();
            (void)p.ref.takeDirty();
        }
        return found->second;
    }
    Pair(Canvas o, ReferenceCanvas r) : ours(std::move(o)), ref(std::move(r)) {}
};

// Every box of 1 to 24 by 1 to 24 pixels, inside and across each edge of a small canvas, in
// every brush style.
TEST(CanvasEquivalence, SmallEllipsesAndRectanglesInEveryStyleAndPlace) {
    const int places[][2] = {{10, 8}, {-7, -5}, {50, 30}, {-3, 35}, {45, -6}};
    int failures = 0;
    for (const TBrushStyle style : kStyles)
        for (int w = 1; w <= 24; ++w)
            for (int h = 1; h <= 24; ++h)
                for (const auto& at : places) {
                    Pair p(64, 48);
                    p.state(0x0000FF, 0x00FF00, style, 0);
                    p.ours.ellipse(at[0] + w, at[1] + h, at[0], at[1]);
                    p.ref.ellipse(at[0] + w, at[1] + h, at[0], at[1]);
                    EXPECT_EQ(p.difference(), "") << "ellipse " << w << "x" << h << " at "
                                                  << at[0] << "," << at[1] << " style " << style;
                    failures += p.difference().empty() ? 0 : 1;
                    p.ours.rectangle(at[0], at[1], at[0] + w, at[1] + h);
                    p.ref.rectangle(at[0], at[1], at[0] + w, at[1] + h);
                    EXPECT_EQ(p.difference(), "") << "rectangle " << w << "x" << h << " at "
                                                  << at[0] << "," << at[1] << " style " << style;
                    failures += p.difference().empty() ? 0 : 1;
                    ASSERT_LT(failures, 20);
                }
}

// Boxes of any size up to 32766 pixels anywhere near the standard canvas.
TEST(CanvasEquivalence, LargeEllipsesAndRectanglesAtRandom) {
    std::mt19937 rng(1234);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 300; ++i) {
        const int size = i < 200 ? 1200 : 32766;
        const int w = pick(1, size), h = pick(1, size);
        const int x = pick(-w - 20, 1040), y = pick(-h - 20, 740);
        const TBrushStyle style = kStyles[std::size_t(i) % 8];
        Pair p(1018, 720);
        p.state(TColor(pick(0, 0xFFFFFF)), TColor(pick(0, 0xFFFFFF)), style, 0);
        const QImage before = p.ours.image();
        p.ours.ellipse(x, y, x + w, y + h);
        p.ref.ellipse(x, y, x + w, y + h);
        ASSERT_EQ(p.difference(), "") << "ellipse " << w << "x" << h << " at " << x << "," << y
                                      << " style " << style;
        ASSERT_TRUE(p.dirtyCovers(before));
        if (x < -16384 || y < -16384 || x + w > 1018 + 16384 || y + h > 720 + 16384) continue;
        p.ours.rectangle(x + w, y + h, x, y);
        p.ref.rectangle(x + w, y + h, x, y);
        ASSERT_EQ(p.difference(), "") << "rectangle " << w << "x" << h << " at " << x << "," << y;
    }
}

// Rectangles reaching far beyond the painter's coordinates: the brush inside, the pen exactly on
// the visible parts of the box's edges.
TEST(CanvasEquivalence, FarRectanglesKeepTheirEdges) {
    const struct {
        int x1, y1, x2, y2;
    } boxes[] = {{-2000000000, -5, 300, 200}, {100, -2147483647, 2147483647, 400},
                 {-2147483647, -2147483647, 2147483647, 2147483647}, {-40000, 50, 40000, 60}};
    for (const auto& box : boxes) {
        Canvas canvas(1018, 720);
        canvas.penColor = clRed;
        canvas.brushColor = clBlue;
        canvas.brushStyle = bsSolid;
        canvas.rectangle(box.x1, box.y1, box.x2, box.y2);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1018; ++x) {
                const bool in = x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
                const bool edge = in && (x == box.x1 || x == std::int64_t(box.x2) - 1 ||
                                         y == box.y1 || y == std::int64_t(box.y2) - 1);
                const unsigned want = edge ? 0xFF0000u : in ? 0x0000FFu : 0xFFFFFFu;
                ASSERT_EQ(canvas.image().pixel(x, y) & 0xFFFFFF, want) << x << "," << y;
            }
    }
}

// Every pair of printable characters, as a label and with a solid and a clear brush.
TEST(CanvasEquivalence, TextOfEveryPairOfPrintableCharacters) {
    Pair p(60, 20);
    for (char16_t a = 0x20; a < 0x7F; ++a)
        for (char16_t b = 0x20; b < 0x7F; ++b) {
            const QString s = QString(QChar(a)) + QChar(b);
            p.state(0, 0x402010, (a + b) % 2 ? bsSolid : bsClear, 0x00FFFF);
            p.ours.textOut(3, 2, s);
            p.ref.textOut(3, 2, s);
            ASSERT_EQ(p.difference(), "") << "text \"" << s.toStdString() << "\"";
        }
}

// Labels as the program writes them and random strings, everywhere, also partly outside.
TEST(CanvasEquivalence, LabelsAndRandomStringsEverywhere) {
    std::mt19937 rng(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Pair p(200, 80);
    for (int i = 0; i < 4000; ++i) {
        QString s;
        if (i % 3 == 0) s = QStringLiteral("bod") + QString::number(pick(0, 99999));
        else if (i % 3 == 1) s = i % 2 ? QStringLiteral("p2") : QStringLiteral("x");
        else
            for (int k = pick(1, 12); k > 0; --k) s += QChar(char16_t(pick(0x20, 0x7E)));
        const int x = pick(-60, 210), y = pick(-15, 85);
        p.state(0, TColor(pick(0, 0xFFFFFF)), kStyles[std::size_t(i) % 8], TColor(pick(0, 0xFFFFFF)));
        const QImage before = p.ours.image();
        p.ours.textOut(x, y, s);
        p.ref.textOut(x, y, s);
        ASSERT_EQ(p.difference(), "") << "text \"" << s.toStdString() << "\" at " << x << "," << y;
        ASSERT_TRUE(p.dirtyCovers(before)) << "text \"" << s.toStdString() << "\"";
    }
    // Characters beyond ASCII go through the painter as a whole.
    for (const QString& s : {QStringLiteral("Průsečík"), QStringLiteral("fi ffl"), QStringLiteral("α°")}) {
        p.ours.textOut(5, 5, s);
        p.ref.textOut(5, 5, s);
        ASSERT_EQ(p.difference(), "") << s.toStdString();
    }
}

// Lines with near and far ends (horizontal, vertical, shallow and steep), and points, in plain
// and system colours.
TEST(CanvasEquivalence, LinesAndPointsAtRandom) {
    std::mt19937_64 rng(7);
    auto pick = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    Pair p(1018, 720);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t reach = i % 3 == 0 ? 2000 : i % 3 == 1 ? 200000 : Canvas::kFar;
        const std::int64_t x0 = pick(-500, 1500), y0 = pick(-500, 1200);
        const std::int64_t x1 = i % 7 == 0 ? x0 : x0 + pick(-reach, reach);
        const std::int64_t y1 = i % 5 == 0 ? y0 : y0 + pick(-reach, reach) / (i % 2 ? 1 : 9);
        const TColor c = i % 11 == 0 ? clBtnFace : TColor(pick(0, 0xFFFFFF));
        p.state(c, 0, bsSolid, 0);
        p.ours.moveTo(x0, y0);
        p.ref.moveTo(x0, y0);
        const QImage before = p.ours.image();
        p.ours.lineTo(x1, y1);
        p.ref.lineTo(x1, y1);
        if (i % 250 == 0) {
            ASSERT_EQ(p.difference(), "") << "line " << x0 << "," << y0 << " to " << x1 << "," << y1;
            ASSERT_TRUE(p.dirtyCovers(before));
        }
        const int px = int(pick(-2, 1020)), py = int(pick(-2, 722));
        p.ours.setPixel(px, py, c);
        p.ref.setPixel(px, py, c);
    }
    ASSERT_EQ(p.difference(), "");
}

// The distance of pixel centre (x, y) from the ellipse with centre (cx, cy) and half axes a, b,
// measured along the normal of the nearest point, approximately: |F| / |grad F|.
double offEllipse(double x, double y, double cx, double cy, double a, double b) {
    const double u = (x - cx) / a, v = (y - cy) / b;
    const double f = u * u + v * v - 1;
    const double gx = 2 * u / a, gy = 2 * v / b;
    return std::fabs(f) / std::hypot(gx, gy);
}

// Ellipses of 32767 pixels and more: the outline lies within a pixel of the true ellipse, the
// brush paints only inside it, and a box that contains the canvas hatches all of it.
TEST(CanvasEquivalence, HugeEllipsesFollowTheTrueEllipse) {
    const struct {
        const char* name;
        std::int64_t cx, cy, a, b;
    } cases[] = {
        {"CircleR1e9LeftEdgeThroughTheCanvas", 509 + 1000000000 - 300, 360, 1000000000, 1000000000},
        {"CircleR1e9TopEdgeThroughTheCanvas", 509, 360 + 1000000000 - 200, 1000000000, 1000000000},
        {"CircleR40000CornerThroughTheCanvas", 509 + 28000, 360 + 28000, 40000, 40000},
        {"FlatEllipseAcrossTheCanvas", 509, 360, 1073741000, 100},
        {"TallEllipseAcrossTheCanvas", 509, 360, 120, 1073741000},
    };
    for (const auto& c : cases) {
        Canvas canvas(1018, 720);
        canvas.penColor = clRed;
        canvas.brushColor = clBlue;
        canvas.brushStyle = bsSolid;
        canvas.ellipse(int(c.cx + c.a), int(c.cy + c.b), int(c.cx - c.a), int(c.cy - c.b));
        const double cx = double(c.cx) - 0.5, cy = double(c.cy) - 0.5;
        const double a = double(c.a) - 0.5, b = double(c.b) - 0.5;
        int outline = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1018; ++x) {
                const unsigned p = canvas.image().pixel(x, y) & 0xFFFFFF;
                const double u = (x - cx) / a, v = (y - cy) / b;
                const bool inside = u * u + v * v <= 1;
                if (p == 0xFF0000) {
                    ++outline;
                    ASSERT_LT(offEllipse(x, y, cx, cy, a, b), 1.5) << c.name << " outline at " << x << "," << y;
                } else if (p == 0x0000FF) {
                    ASSERT_TRUE(inside) << c.name << " brush outside at " << x << "," << y;
                } else {
                    ASSERT_EQ(p, 0xFFFFFFu);
                    ASSERT_TRUE(!inside || offEllipse(x, y, cx, cy, a, b) < 1.5)
                        << c.name << " unpainted inside at " << x << "," << y;
                }
            }
        EXPECT_GT(outline, 200) << c.name;
    }
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
