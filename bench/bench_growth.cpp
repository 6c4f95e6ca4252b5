// "Plosny bez krokovani" clicked again and again on the real window: what the 1000th click in a
// row costs against the first, and the memory that 1000 clicks take (81 000 points in the
// scene and in the point chooser).

#include "benchsupport.h"
#include "demos.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <malloc.h>

namespace lumera::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClicks = 1000;

// Resident memory of a fresh window and after kClicks clicks on it. It runs first in the
// program, so that no earlier benchmark's freed memory hides what the clicks take.
void BM_Memory(benchmark::State& state) {
    for (auto _ : state) {
        malloc_trim(0);
        std::unique_ptr<Form> form = makeWindow();
        const double fresh = residentBytes();
        for (int i = 0; i < kClicks; ++i) clickAndSettle(form->Button5);
        const double after = residentBytes();
        state.counters["fresh_MB"] = fresh / (1 << 20);
        state.counters["grown_MB"] = (after - fresh) / (1 << 20);
        state.counters["chooser_items"] = form->ComboBoxBody->count();
        // The same scene on a stage of its own, the window kept: what the scene alone takes (its
        // canvas's bitmap left out), so that the rest is the window's (the point chooser).
        const double before = residentBytes();
        auto stage = std::make_unique<BenchStage>();
        for (int i = 0; i < kClicks; ++i) ParallelBeam(stage->stage);
        const double bitmap = double(stage->canvas.image().sizeInBytes());
        state.counters["scene_MB"] = (residentBytes() - before - bitmap) / (1 << 20);
    }
}

// The first click on a fresh window against the 1000th click in a row on another, measured back
// to back in turns (kSamples of each: clicks 1000 to 1000 + kSamples - 1 on the long-running
// window), so that a machine whose speed drifts during the run affects both alike. Each click is
// timed as the real click on the button (its handler) together with the events it posted (the
// repaint, any size recomputation of the point chooser). Counters: medians, whole and handler.
constexpr int kSamples = 15;

void BM_PlosnyClicksInRow(benchmark::State& state) {
    std::vector<double> first, last, firstClick, lastClick;
    auto timed = [](Form& form, std::vector<double>& whole, std::vector<double>& click) {
        const auto start = Clock::now();
        QTest::mouseClick(form.Button5, Qt::LeftButton);
        const auto clicked = Clock::now();
        settle();
        whole.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        click.push_back(std::chrono::duration<double>(clicked - start).count());
        return whole.back();
    };
    for (auto _ : state) {
        std::unique_ptr<Form> longRun = makeWindow();
        for (int i = 1; i < kClicks; ++i) clickAndSettle(longRun->Button5);
        double measured = 0;
        for (int k = 0; k < kSamples; ++k) {
            std::unique_ptr<Form> fresh = makeWindow();
            measured += timed(*fresh, first, firstClick);
            measured += timed(*longRun, last, lastClick);
        }
        state.SetIterationTime(measured);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["first_ms"] = median(first) * 1e3;
    state.counters["last_ms"] = median(last) * 1e3;
    state.counters["first_click_ms"] = median(firstClick) * 1e3;
    state.counters["last_click_ms"] = median(lastClick) * 1e3;
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera;
    using namespace lumera::bench;
    benchmark::RegisterBenchmark("BM_Memory", BM_Memory)->Iterations(1)->Unit(benchmark::kSecond);
    registerReference();
    benchmark::RegisterBenchmark("BM_PlosnyClicksInRow", BM_PlosnyClicksInRow)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    return runBenchmarks(argc, argv, [](const Results& r) {
        const double f = r.seconds(kReference);
        const std::string g = "BM_PlosnyClicksInRow";
        const double first = r.counter(g, "first_ms") / 1e3, last = r.counter(g, "last_ms") / 1e3;
        target("growth", 100 * std::fabs(last / first - 1), "% off the first click", "<=", 20,
               format("click 1 on %d fresh windows: median %s (%.3g F; the handler alone %.3g ms), "
                      "clicks %d-%d in a row: median %s (%.3g F; %.3g ms), each with the events "
                      "it posted, in turns, F = %s",
                      kSamples, duration(first).c_str(), first / f, r.counter(g, "first_click_ms"),
                      kClicks, kClicks + kSamples - 1, duration(last).c_str(), last / f,
                      r.counter(g, "last_click_ms"), duration(f).c_str()));
        const double grown = r.counter("BM_Memory", "grown_MB");
        target("memory", grown, "MB", "<=", 64,
               format("resident %.1f MB fresh, +%.1f MB after %d clicks, %.0f chooser items; the "
                      "scene alone %.1f MB, so the window's share %.1f MB",
                      r.counter("BM_Memory", "fresh_MB"), grown, kClicks,
                      r.counter("BM_Memory", "chooser_items"), r.counter("BM_Memory", "scene_MB"),
                      grown - r.counter("BM_Memory", "scene_MB")));
    });
}
