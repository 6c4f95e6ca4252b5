// The canvas: long clipped lines against QPainter::drawLine of the same lines on the same image,
// and the figures of the other primitives (the repaint, labels, points, circles, huge ones too).

#include "bench/benchsupport.h"
#include "scene/drawing.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumera::bench {
namespace {

constexpr int kWidth = 1018, kHeight = 720;
constexpr int kLineCalls = 100000;

// Whole lines as drawLine draws them in the "Celé" mode: through points left of the canvas's
// centre (x from -450 to -300, y from -150 to 150), directions of length about 100, horizontal
// or sloped by up to 28 in 100, reaching 1000 direction lengths to each side. Both ends lie some
// 100 000 pixels off the canvas; each line crosses the canvas from edge to edge, about 1000
// pixels of it on the bitmap. Canvas pixels, row downward.
struct LongLine {
    std::int64_t x0, y0, x1, y1;
};

std::vector<LongLine> longLines() {
    std::vector<LongLine> out;
    for (int k = 0; k < 1000; ++k) {
        const std::int64_t x = kWidth / 2 - 450 + 50 * (k % 4);
        const std::int64_t y = kHeight / 2 - ((k * 37) % 301 - 150);
        const std::int64_t dx = 1000 * 100, dy = -1000 * (k % 3 == 0 ? 0 : 4 * (k % 15 - 7));
        out.push_back({x + dx, y + dy, x - dx, y - dy});
    }
    return out;
}

// The segment of the line from (x0, y0) to (x1, y1) that lies on the w x h bitmap (Liang-Barsky),
// false if none does.
bool clipToBitmap(double& x0, double& y0, double& x1, double& y1, int w, int h) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, w - 1 - x0, y0, h - 1 - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
    x0 = ax, y0 = ay, x1 = bx, y1 = by;
    return true;
}

// The canvas's own line walk: moveTo the far end, lineTo the other.
void BM_CanvasLongLines(benchmark::State& state) {
    Canvas canvas(kWidth, kHeight);
    canvas.penColor = clRed;
    const std::vector<LongLine> lines = longLines();
    for (auto _ : state) {
        for (int i = 0; i < kLineCalls; ++i) {
            const LongLine& l = lines[std::size_t(i) % lines.size()];
            canvas.moveTo(l.x0, l.y0);
            canvas.lineTo(l.x1, l.y1);
        }
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kLineCalls);
}

// QPainter::drawLine of the same lines on an image of the same size and format: one painter for
// all the calls, aliased, a cosmetic one-pixel pen. With range(0) = 1 the lines are handed to it
// already clipped to the image, so that only its drawing is left.
void BM_QPainterLongLines(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    std::vector<QLine> lines;
    for (const LongLine& l : longLines()) {
        if (state.range(0) == 0) {
            lines.emplace_back(int(l.x0), int(l.y0), int(l.x1), int(l.y1));
            continue;
        }
        double x0 = double(l.x0), y0 = double(l.y0), x1 = double(l.x1), y1 = double(l.y1);
        if (clipToBitmap(x0, y0, x1, y1, kWidth, kHeight))
            lines.emplace_back(int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)),
                               int(std::lround(y1)));
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        for (int i = 0; i < kLineCalls; ++i) painter.drawLine(lines[std::size_t(i) % lines.size()]);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kLineCalls);
}

// The same half lines through the scene's drawLine (the mapping included), for the record.
void BM_DrawLine(benchmark::State& state) {
    BenchStage s;
    std::vector<std::unique_ptr<Point>> points;
    std::vector<std::unique_ptr<Line>> lines;
    for (int k = 0; k < 1000; ++k) {
        points.push_back(std::make_unique<Point>(-450 + 50 * (k % 4), (k * 37) % 301 - 150, clRed,
                                                 QStringLiteral("bod")));
        lines.push_back(std::make_unique<Line>(
            points.back().get(),
            std::make_unique<Vector>(100.0, k % 3 == 0 ? 0.0 : 4.0 * (k % 15 - 7))));
    }
    std::size_t i = 0;
    for (auto _ : state) drawLine(s.canvas, *lines[i++ % lines.size()], false);
    benchmark::DoNotOptimize(s.canvas.image().constBits());
}

void BM_ResetCanvas(benchmark::State& state) {
    Canvas canvas(kWidth, kHeight);
    for (auto _ : state) {
        resetCanvas(canvas);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void BM_SetPixel(benchmark::State& state) {
    Canvas canvas(kWidth, kHeight);
    const TColor c = TColor(state.range(0));
    int i = 0;
    for (auto _ : state) {
        canvas.setPixel(i % kWidth, (i / kWidth) % kHeight, c);
        ++i;
    }
}

// A point's label with the solid brush (its cell filled first) and with a hatch (drawn over).
void BM_TextOut(benchmark::State& state) {
    Canvas canvas(kWidth, kHeight);
    resetCanvas(canvas);
    canvas.brushStyle = TBrushStyle(state.range(0));
    canvas.fontColor = clRed;
    const QString label = QStringLiteral("bod123");
    int i = 0;
    for (auto _ : state) {
        canvas.textOut(100 + (i * 7) % 800, 100 + (i * 13) % 500, label);
        ++i;
    }
}

void BM_DrawBod(benchmark::State& state) {
    BenchStage s;
    resetCanvas(s.canvas);
    Point point(-400, 0, clRed, QStringLiteral("bod4321"));
    int i = 0;
    for (auto _ : state) {
        point.y = double((i * 3) % 300 - 150);
        drawPoint(s.canvas, point);
        ++i;
    }
}

// A circle of the given radius with the program's hatch; at radius 1e9 it is centred so that its
// left edge crosses the canvas (the hand-written path for huge ellipses).
void BM_DrawCircle(benchmark::State& state) {
    Canvas canvas(kWidth, kHeight);
    resetCanvas(canvas);
    const double r = double(state.range(0));
    const Circle circle(r > 1e6 ? r - 100 : 0, 0, r);
    for (auto _ : state) {
        drawCircle(canvas, circle, bsVertical);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera;
    using namespace lumera::bench;
    repeated(benchmark::RegisterBenchmark("BM_CanvasLongLines", BM_CanvasLongLines)
                 ->Unit(benchmark::kMillisecond));
    benchmark::RegisterBenchmark("BM_QPainterLongLines", BM_QPainterLongLines)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);
    repeated(benchmark::RegisterBenchmark("BM_DrawLine", BM_DrawLine));
    repeated(benchmark::RegisterBenchmark("BM_ResetCanvas", BM_ResetCanvas)
                 ->Unit(benchmark::kMicrosecond));
    repeated(benchmark::RegisterBenchmark("BM_SetPixel", BM_SetPixel)->Arg(clRed)->Arg(clBtnFace));
    repeated(benchmark::RegisterBenchmark("BM_TextOut", BM_TextOut)->Arg(bsSolid)->Arg(bsVertical));
    repeated(benchmark::RegisterBenchmark("BM_DrawBod", BM_DrawBod));
    repeated(benchmark::RegisterBenchmark("BM_DrawCircle", BM_DrawCircle)
                 ->Arg(100)
                 ->Arg(200)
                 ->Arg(1000000000)
                 ->Unit(benchmark::kMicrosecond));

    return runBenchmarks(argc, argv, [](const Results& r) {
        const double ours = r.seconds("BM_CanvasLongLines") / kLineCalls;
        const double qt = r.seconds("BM_QPainterLongLines/0") / kLineCalls;
        const double qtClipped = r.seconds("BM_QPainterLongLines/1") / kLineCalls;
        target("long-lines", qt / ours, "x faster than QPainter", ">=", 8,
               format("Canvas::lineTo %s per line, QPainter::drawLine of the same lines %s per "
                      "line (%.3g x against lines clipped beforehand, %s per line); %d lines "
                      "crossing the 1018 x 720 canvas, ends 100 000 px off it",
                      duration(ours).c_str(), duration(qt).c_str(), qtClipped / ours,
                      duration(qtClipped).c_str(), kLineCalls));
        auto plain = [&](const char* what, const std::string& name, const char* text) {
            info(what, format("%s  [median, %s]", duration(r.seconds(name)).c_str(), text));
        };
        plain("drawline", "BM_DrawLine", "a half line of 1000 direction lengths through drawLine");
        plain("reset-canvas", "BM_ResetCanvas", "black 1018 x 720 canvas with the axes and labels");
        plain("setpixel-plain", format("BM_SetPixel/%u", clRed), "a plain colour");
        plain("setpixel-system", format("BM_SetPixel/%u", clBtnFace), "a system colour");
        plain("textout-solid", format("BM_TextOut/%d", bsSolid), "a label, solid brush");
        plain("textout-hatch", format("BM_TextOut/%d", bsVertical), "a label, hatch brush");
        plain("drawbod", "BM_DrawBod", "a point's cross and label");
        plain("circle-r100", "BM_DrawCircle/100", "hatched circle of radius 100");
        plain("circle-r200", "BM_DrawCircle/200", "hatched circle of radius 200");
        plain("circle-r1e9", "BM_DrawCircle/1000000000",
              "hatched circle of radius 1e9 crossing the canvas");
    });
}
