// "Optická lavice" as the user drags in it: one step of a drag of a ball's radius handle with real
// mouse events on the bench's view, on a bench of four elements (a ball, a thick lens, a plate
// and a prism) and a screen, 1000 rays in the three colours of white light; the step is the move
// and the events it posts: the retrace of the whole bench, the view's paint and the window's
// panel and screen plot following the change.

#include <QAction>
#include <QTest>
#include <chrono>
#include <stdexcept>

#include "app/bench/benchview.h"
#include "app/bench/benchwindow.h"
#include "bench/benchsupport.h"
#include "experiment/benchmodel.h"

namespace lumera::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 60;  // drag steps timed per iteration

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The main window with the bench opened from its menu and set up: four elements in a row, a
// screen behind them, 1000 rays of white light.
struct BenchStage {
    std::unique_ptr<MainWindow> window = makeWindow();
    BenchWindow* bench;
    BenchView* view;
    BenchModel* model;

    BenchStage() {
        action(*window, "benchAction")->trigger();
        bench = window->findChild<BenchWindow*>();
        if (!bench) throw std::runtime_error("the bench did not open");
        view = bench->findChild<BenchView*>(QStringLiteral("benchView"));
        model = &bench->model();
        model->edit(QStringLiteral("bench"), [](BenchSetup& s) {
            auto lens = std::make_unique<ThickLens>();
            lens->centre = {260, 0};
            auto plate = std::make_unique<Plate>();
            plate->centre = {480, 0};
            plate->tilt = 0.3;
            auto prism = std::make_unique<Prism>();
            prism->centre = {700, 40};
            auto screen = std::make_unique<Screen>();
            screen->first = {1000, 400};
            screen->second = {1000, -400};
            s.bench.elements.push_back(std::move(lens));
            s.bench.elements.push_back(std::move(plate));
            s.bench.elements.push_back(std::move(prism));
            s.bench.elements.push_back(std::move(screen));
            s.source.beam.rays = 1000;
            s.whiteLight = true;
        });
        model->select(0);
        view->fitAll();
        settle();
    }
};

void BM_BenchDrag(benchmark::State& state) {
    BenchStage stage;
    std::vector<double> steps;
    double total = 0;
    int minPaints = 1 << 30;
    for (auto _ : state) {
        const Element& ball = *stage.model->setup().bench.elements.at(0);
        QPoint handle;
        for (const Handle& h : ball.handles())
            if (h.role == HandleRole::Radius) handle = stage.view->toView(h.at).toPoint();
        QTest::mousePress(stage.view, Qt::LeftButton, {}, handle);
        settle();
        for (int i = 1; i <= kSteps; ++i) {
            PaintCounter paints;
            stage.view->installEventFilter(&paints);
            const QPoint to = handle + QPoint((i % 20) < 10 ? i % 10 : 10 - i % 10, 0);
            const auto start = Clock::now();
            QTest::mouseMove(stage.view, to);
            settle();
            const double t = since(start);
            stage.view->removeEventFilter(&paints);
            steps.push_back(t);
            total += t;
            minPaints = std::min(minPaints, paints.paints);
        }
        QTest::mouseRelease(stage.view, Qt::LeftButton, {}, handle);
        settle();
    }
    state.SetIterationTime(total / double(state.iterations()));
    state.counters["step_ms"] = median(steps) * 1e3;
    state.counters["min_paints"] = minPaints;
    if (minPaints < 1) state.SkipWithError("a drag step was not followed by a paint");
}

BENCHMARK(BM_BenchDrag)->UseManualTime()->Iterations(3)->Apply([](auto* b) { repeated(b); });

void summarize(const Results& r) {
    target("bench drag step, 4 elements and a screen, 1000 rays, three colours",
           r.counter("BM_BenchDrag", "step_ms"), "ms", "<=", 16.7,
           format("median of %d steps x %d runs, the view repainted", kSteps, kRepetitions));
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    return lumera::bench::runBenchmarks(argc, argv, lumera::bench::summarize);
}
