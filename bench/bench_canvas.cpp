// The canvas primitives: long clipped lines against QPainter, labels, points, circles (also
// huge ones) and the plain and system colours of setPixel, each against F.

#include "benchsupport.h"
#include "drawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lumera::bench {
namespace {

constexpr int kLineCalls = 100000;

// Rays as the demonstrations draw them: points left of the canvas centre (x from -450 to -300,
// y from -150 to 150), directions of length about 100, horizontal or sloped by up to 28 in 100.
struct DemoLines {
    std::vector<std::unique_ptr<Point>> points;
    std::vector<std::unique_ptr<Line>> lines;
    DemoLines() {
        for (int k = 0; k < 1000; ++k) {
            const double x = -450 + 50 * (k % 4);
            const double y = (k * 37) % 301 - 150;
            const double dy = k % 3 == 0 ? 0.0 : 4.0 * (k % 15 - 7);
            points.push_back(std::make_unique<Point>(x, y, clRed, QStringLiteral("bod")));
            lines.push_back(std::make_unique<Line>(points.back().get(),
                                                    std::make_unique<Vector>(100.0, dy)));
        }
    }
};

const DemoLines& demoLines() {
    static const DemoLines lines;
    return lines;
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
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
    x0 = ax, y0 = ay, x1 = bx, y1 = by;
    return true;
}

// The same lines as DrawLine draws them (from P + 1000 v back to P), clipped in advance.
std::vector<QLine> clippedDemoLines(int w, int h) {
    std::vector<QLine> out;
    for (const auto& line : demoLines().lines) {
        const double sx = w / 2 + std::nearbyint(line->point->x);
        const double sy = h / 2 - std::nearbyint(line->point->y);
        double x0 = sx + std::nearbyint(1000 * line->direction->dx);
        double y0 = sy - std::nearbyint(1000 * line->direction->dy);
        double x1 = sx, y1 = sy;
        if (clipToBitmap(x0, y0, x1, y1, w, h))
            out.emplace_back(int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)),
                             int(std::lround(y1)));
    }
    return out;
}

void BM_DrawLine_Long(benchmark::State& state) {
    Canvas canvas(1018, 720);
    const auto& lines = demoLines().lines;
    for (auto _ : state) {
        for (int i = 0; i < kLineCalls; ++i) DrawLine(canvas, *lines[std::size_t(i) % lines.size()], false);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kLineCalls);
}

void BM_QPainterLine_Long(benchmark::State& state) {
    QImage image(1018, 720, QImage::Format_RGB32);
    image.fill(Qt::black);
    const std::vector<QLine> lines = clippedDemoLines(image.width(), image.height());
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        for (int i = 0; i < kLineCalls; ++i) painter.drawLine(lines[std::size_t(i) % lines.size()]);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kLineCalls);
}

void BM_SetPixel(benchmark::State& state) {
    Canvas canvas(1018, 720);
    const TColor c = TColor(state.range(0));
    int i = 0;
    for (auto _ : state) {
        canvas.setPixel(i % 1018, (i / 1018) % 720, c);
        ++i;
    }
}

void BM_TextOut(benchmark::State& state) {
    Canvas canvas(1018, 720);
    ResetCanvas(canvas);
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
    ResetCanvas(s.canvas);
    Point point(-400, 0, clRed, QStringLiteral("bod4321"));
    int i = 0;
    for (auto _ : state) {
        point.y = double((i * 3) % 300 - 150);
        DrawBod(s.canvas, point);
        ++i;
    }
}

// A circle of the given radius through the circle routine with the program's hatch; at radius
// 1e9 it is centred so that its left edge crosses the canvas.
void BM_DrawCircle(benchmark::State& state) {
    Canvas canvas(1018, 720);
    ResetCanvas(canvas);
    const double r = double(state.range(0));
    const Circle circle(r > 1e6 ? r - 100 : 0, 0, r);
    for (auto _ : state) {
        DrawCircle(canvas, circle, bsVertical);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera;
    using namespace lumera::bench;
    registerReference();
    repeated(benchmark::RegisterBenchmark("BM_DrawLine_Long", BM_DrawLine_Long)->Unit(benchmark::kMillisecond));
    benchmark::RegisterBenchmark("BM_QPainterLine_Long", BM_QPainterLine_Long)
        ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true);
    repeated(benchmark::RegisterBenchmark("BM_SetPixel", BM_SetPixel)->Arg(clRed)->Arg(clBtnFace));
    repeated(benchmark::RegisterBenchmark("BM_TextOut", BM_TextOut)->Arg(bsSolid)->Arg(bsVertical));
    repeated(benchmark::RegisterBenchmark("BM_DrawBod", BM_DrawBod));
    repeated(benchmark::RegisterBenchmark("BM_DrawCircle", BM_DrawCircle)
             ->Arg(100)->Arg(200)->Arg(1000000000)->Unit(benchmark::kMicrosecond));

    return runBenchmarks(argc, argv, [](const Results& r) {
        const double f = r.seconds(kReference);
        const double ours = r.seconds("BM_DrawLine_Long") / kLineCalls;
        const double qt = r.seconds("BM_QPainterLine_Long") / kLineCalls;
        target("long-lines", qt / ours, "x faster than QPainter", ">=", 8,
               format("DrawLine %s per line, QPainter::drawLine %s per line, %d calls, F = %s",
                      duration(ours).c_str(), duration(qt).c_str(), kLineCalls,
                      duration(f).c_str()));
        auto inF = [&](const char* what, const std::string& name) {
            const double t = r.seconds(name);
            info(what, format("%.4f F  [median %s, F = %s]", t / f, duration(t).c_str(),
                              duration(f).c_str()));
        };
        inF("setpixel-plain", format("BM_SetPixel/%u", clRed));
        inF("setpixel-system", format("BM_SetPixel/%u", clBtnFace));
        inF("textout-solid", format("BM_TextOut/%d", bsSolid));
        inF("textout-hatch", format("BM_TextOut/%d", bsVertical));
        inF("drawbod", "BM_DrawBod");
        inF("circle-r100", "BM_DrawCircle/100");
        inF("circle-r200", "BM_DrawCircle/200");
        inF("circle-r1e9", "BM_DrawCircle/1000000000");
    });
}
