// "Plosny bez krokovani" clicked again and again on the real window: what the 1000th click in a
// row costs against the first, and the memory that 1000 clicks take (81 000 points in the scene
// and in the point chooser); and "Vykreslit → Objekty → Vše" after thousands of them.

#include "app/canvasview.h"
#include "bench/benchsupport.h"
#include "demos/demos.h"
#include "scene/drawing.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include <malloc.h>

namespace lumera::bench {
namespace {

constexpr int kClicks = 1000;
constexpr int kSamples = 15;

// Resident memory of a fresh window and after kClicks clicks on it. It runs first in the
// program, so that no earlier benchmark's freed memory hides what the clicks take.
void BM_Memory(benchmark::State& state) {
    for (auto _ : state) {
        malloc_trim(0);
        const std::unique_ptr<MainWindow> window = makeWindow();
        const double fresh = residentBytes();
        for (int i = 0; i < kClicks; ++i) {
            click(*window, "Button5");
            settle();
        }
        const double after = residentBytes();
        state.counters["fresh_MB"] = fresh / (1 << 20);
        state.counters["grown_MB"] = (after - fresh) / (1 << 20);
        state.counters["chooser_items"] =
            window->findChild<QComboBox*>(QStringLiteral("ComboBoxBody"))->count();
        // The same scene on a stage of its own, the window kept: what the scene alone takes (its
        // canvas's bitmap left out), so that the rest is the window's (the point chooser).
        const double before = residentBytes();
        auto stage = std::make_unique<BenchStage>();
        for (int i = 0; i < kClicks; ++i) parallelBeam(stage->stage);
        const double bitmap = double(stage->canvas.image().sizeInBytes());
        state.counters["scene_MB"] = (residentBytes() - before - bitmap) / (1 << 20);
    }
}

// The first click on fresh windows against clicks kClicks .. kClicks + kSamples - 1 in a row on
// one window, in turns; each is the real click on the button together with the events it posted
// and the canvas's paint (timeFirstAndLater).
void BM_PlosnyClicksInRow(benchmark::State& state) {
    for (auto _ : state)
        report(state,
               timeFirstAndLater([](MainWindow&) {}, [](MainWindow& w) { click(w, "Button5"); },
                                 kClicks, kSamples));
}

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The longest stretch without a turn of the event loop while it lives, seen by a timer of 0 ms
// (which fires at every turn), the stretches before its first and after its last firing
// included.
class StretchWatch {
public:
    StretchWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { mark(); });
        timer_.start();
        last_ = Clock::now();
    }
    double longest() {
        mark();
        return longest_;
    }

private:
    void mark() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

// "Vše" on a window after range(0) parallel beams (the command of "Plosny bez krokovani"): the
// scene first drawn in one go by the drawing routines, as the command drew it before it went in
// slices (the window answering nothing meanwhile), then by the command itself; each with the
// canvas's repaint, and with the longest stretch without a turn of the event loop.
void BM_DrawAllAfterClicks(benchmark::State& state) {
    const int clicks = int(state.range(0));
    for (auto _ : state) {
        const std::unique_ptr<MainWindow> window = makeWindow();
        auto* sceneModel = window->findChild<SceneModel*>(QStringLiteral("sceneModel"));
        Canvas& canvas = window->findChild<CanvasView*>(QStringLiteral("platno"))->canvas();
        for (int i = 0; i < clicks; ++i) sceneModel->addParallelBeam();
        settle();
        const Scene& scene = sceneModel->scene();

        auto start = Clock::now();
        double atOnceStretch = 0;
        {
            StretchWatch watch;
            for (const auto& p : scene.points) drawPoint(canvas, *p);
            for (const auto& c : scene.circles) drawCircle(canvas, *c, scene.hatch);
            for (const auto& l : scene.lines) drawLine(canvas, *l, scene.fullLines);
            settle();
            atOnceStretch = watch.longest();
        }
        const double atOnce = since(start);

        start = Clock::now();
        double commandStretch = 0;
        {
            StretchWatch watch;
            action(*window, "Ve1")->trigger();
            finishDrawing();
            settle();
            commandStretch = watch.longest();
        }
        const double command = since(start);

        state.SetIterationTime(command);
        state.counters["at_once_s"] = atOnce;
        state.counters["at_once_stretch_s"] = atOnceStretch;
        state.counters["command_s"] = command;
        state.counters["longest_stretch_s"] = commandStretch;
        state.counters["points"] = double(scene.points.size());
        state.counters["lines"] = double(scene.lines.size());
    }
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera::bench;
    benchmark::RegisterBenchmark("BM_Memory", BM_Memory)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_PlosnyClicksInRow", BM_PlosnyClicksInRow)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("BM_DrawAllAfterClicks", BM_DrawAllAfterClicks)
        ->Arg(2000)
        ->Arg(10000)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);

    return runBenchmarks(argc, argv, [](const Results& r) {
        const std::string g = "BM_PlosnyClicksInRow";
        const double first = r.counter(g, "first_ms") / 1e3, last = r.counter(g, "later_ms") / 1e3;
        // Growth is the 1000th click costing more than the first; a first click dearer than
        // the 1000th is no growth and is shown in the detail.
        target("growth", 100 * (last / first - 1), "% over the first click", "<=", 20,
               format("click 1 on %d fresh windows: median %s (%s before the posted events ran), "
                      "clicks %d-%d in a row: median %s (%s), each with the events it posted "
                      "and the canvas's paint, in turns; |1000th / first - 1| = %.1f %%",
                      kSamples, duration(first).c_str(),
                      duration(r.counter(g, "first_command_ms") / 1e3).c_str(), kClicks,
                      kClicks + kSamples - 1, duration(last).c_str(),
                      duration(r.counter(g, "later_command_ms") / 1e3).c_str(),
                      100 * std::fabs(last / first - 1)));
        const std::string m = "BM_Memory";
        const double grown = r.counter(m, "grown_MB");
        target("memory", grown, "MB", "<=", 64,
               format("resident %.1f MB fresh, +%.1f MB after %d clicks, %.0f chooser items; the "
                      "scene alone %.1f MB, so the window's share %.1f MB",
                      r.counter(m, "fresh_MB"), grown, kClicks, r.counter(m, "chooser_items"),
                      r.counter(m, "scene_MB"), grown - r.counter(m, "scene_MB")));
        double longest = 0;
        for (const char* clicks : {"2000", "10000"}) {
            const std::string d = std::string("BM_DrawAllAfterClicks/") + clicks;
            longest = std::max(longest, r.counter(d, "longest_stretch_s"));
            info(std::string("draw_all_after_") + clicks + "_clicks",
                 format("\"Vše\" over %.0f points and %.0f lines: drawn in one go %s without a "
                        "turn of the event loop for %s; the command in slices %s, the longest "
                        "stretch without events %s",
                        r.counter(d, "points"), r.counter(d, "lines"),
                        duration(r.counter(d, "at_once_s")).c_str(),
                        duration(r.counter(d, "at_once_stretch_s")).c_str(),
                        duration(r.counter(d, "command_s")).c_str(),
                        duration(r.counter(d, "longest_stretch_s")).c_str()));
        }
        target("draw_all_stretch", longest * 1e3, "ms", "<=", 250,
               "the longest stretch without a turn of the event loop while \"Vše\" draws, after "
               "2000 and after 10000 parallel beams");
    });
}
