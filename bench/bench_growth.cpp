// "Plosny bez krokovani" clicked again and again on the real window: what the 1000th click in a
// row costs against the first, and the memory that 1000 clicks take (81 000 points in the scene
// and in the point chooser).

#include "bench/benchsupport.h"
#include "demos/demos.h"

#include <QComboBox>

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

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera::bench;
    benchmark::RegisterBenchmark("BM_Memory", BM_Memory)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_PlosnyClicksInRow", BM_PlosnyClicksInRow)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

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
    });
}
