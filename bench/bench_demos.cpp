// The demonstrations as the user runs them on the real window, each with the repaint it posts:
// a click on "Plosny bez krokovani" and on "Bodovy bez krokovani" and a tick of "Projet shora",
// each at its first run on a fresh window and at its 1000th run in a row; the parts of those
// figures (the handler's steps, the window's repaint); "Vše" over scenes of N = 10, 100 and 1000
// beams; and the refraction alone.

#include "bench/benchsupport.h"
#include "demos/demos.h"
#include "scene/drawing.h"
#include "optics/refraction.h"
#include "demos/tracing.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace lumera::bench {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The run in a row that is measured against the first, and the samples of each.
constexpr int kLater = 1000;
constexpr int kSamples = 15;

void nothing(MainWindow&) {}

void BM_PlosnyClick(benchmark::State& state) {
    for (auto _ : state)
        report(state, timeFirstAndLater(
                          nothing, [](MainWindow& w) { click(w, "Button5"); }, kLater, kSamples));
}

void BM_BodovyClick(benchmark::State& state) {
    for (auto _ : state)
        report(state, timeFirstAndLater(
                          nothing, [](MainWindow& w) { click(w, "Button3"); }, kLater, kSamples));
}

// The sweep, started with a real click on "Projet shora" whenever it is not running, its real
// timer held back (an interval of an hour) so that only the ticks sent here run. A tick is the
// timer's own event delivered to Timer1: its timeout runs the window's tick as the timer does.
// The sweep stops by itself after 82 ticks; the 1000th tick in a row is then on its 13th sweep.
void startSweep(MainWindow& w) {
    if (model(w).sweep().running) return;
    timer(w, "Timer1")->setInterval(3600 * 1000);
    click(w, "Button7");
    settle();
}

void tick(MainWindow& w) {
    QTimer* t = timer(w, "Timer1");
    QTimerEvent event(t->timerId());
    QCoreApplication::sendEvent(t, &event);
}

void BM_SweepTick(benchmark::State& state) {
    for (auto _ : state) report(state, timeFirstAndLater(startSweep, tick, kLater, kSamples));
}

// ParallelBeam's steps one by one on a stage of its own, a new stage each iteration: the
// repaint, the 81 points, the circle and the 81 rays (counters: microseconds per click).
void BM_PlosnyParts(benchmark::State& state) {
    double reset = 0, points = 0, circle = 0, rays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<BenchStage>();
        state.ResumeTiming();
        const Stage& st = s->stage;
        const auto t0 = Clock::now();
        resetCanvas(st.canvas);
        const auto t1 = Clock::now();
        for (int i = -40; i <= 40; ++i) addPoint(st, -400, 3 * i, clRed);
        const auto t2 = Clock::now();
        addCircle(st, 0, 0, 100);
        const auto t3 = Clock::now();
        for (int k = 0; k <= 80; ++k)
            traceRay(st, *st.scene.points[std::size_t(k)], 100, 0, {st.scene.circles.back().get()});
        const auto t4 = Clock::now();
        reset += std::chrono::duration<double>(t1 - t0).count();
        points += std::chrono::duration<double>(t2 - t1).count();
        circle += std::chrono::duration<double>(t3 - t2).count();
        rays += std::chrono::duration<double>(t4 - t3).count();
    }
    const double n = double(state.iterations());
    state.counters["reset_us"] = reset / n * 1e6;
    state.counters["points_us"] = points / n * 1e6;
    state.counters["circle_us"] = circle / n * 1e6;
    state.counters["rays_us"] = rays / n * 1e6;
}

// The whole canvas view repainted on a window, with every widget over it, as after each of the
// commands above (they all start with resetCanvas): update() of the view, then settle(). To show
// what the readout Memo1 takes of it, range(0) = 1 hides Memo1 first and range(0) = 2 turns its
// scroll bar off.
void BM_CanvasRepaint(benchmark::State& state) {
    const std::unique_ptr<MainWindow> window = makeWindow();
    auto* memo = window->findChild<QAbstractScrollArea*>(QStringLiteral("Memo1"));
    if (state.range(0) == 1) memo->hide();
    if (state.range(0) == 2) memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settle();
    QWidget* view = window->findChild<QWidget*>(QStringLiteral("platno"));
    for (auto _ : state) {
        view->update();
        settle();
    }
}

// A window after n "Plosny" clicks.
std::unique_ptr<MainWindow> beams(int n) {
    std::unique_ptr<MainWindow> w = makeWindow();
    for (int i = 0; i < n; ++i) {
        click(*w, "Button5");
        settle();
    }
    return w;
}

double objects(MainWindow& w) {
    const Scene& s = model(w).scene();
    return double(s.points.size() + s.lines.size() + s.circles.size());
}

// "Vše" (menu action Ve1) at N = 10, 100 and 1000 beams back to back in every iteration (100,
// 10 and 1 passes: the same number of objects each), in turns, so that a machine that speeds up
// or slows down affects all three alike. Only the drawing is timed: the one repaint that follows
// costs the same at every N and is handled untimed. Counters: the medians over the iterations of
// the time per object at each N and of its ratio to N = 10.
void BM_VseAcrossN(benchmark::State& state) {
    const int ns[3] = {10, 100, 1000};
    std::vector<double> per[3], ratio[2];
    std::unique_ptr<MainWindow> windows[3];
    for (int i = 0; i < 3; ++i) windows[i] = beams(ns[i]);
    int turn = 0;
    for (auto _ : state) {
        double t[3];
        for (int j = 0; j < 3; ++j) {
            const int i = (j + turn) % 3;
            MainWindow& w = *windows[i];
            QAction* all = action(w, "Ve1");
            const int passes = 1000 / ns[i];
            const auto start = Clock::now();
            for (int pass = 0; pass < passes; ++pass) {
                all->trigger();
                finishDrawing();
            }
            t[i] = since(start) / passes / objects(w);
            settle();
        }
        ++turn;
        for (int i = 0; i < 3; ++i) per[i].push_back(t[i]);
        ratio[0].push_back(t[1] / t[0]);
        ratio[1].push_back(t[2] / t[0]);
    }
    for (int i = 0; i < 3; ++i) state.counters[format("ns_%d", ns[i])] = median(per[i]) * 1e9;
    state.counters["ratio_100"] = median(ratio[0]);
    state.counters["ratio_1000"] = median(ratio[1]);
    state.counters["objects_10"] = objects(*windows[0]);
}

// The parts of "Vše" at N = 100 by the menu's own items: points (Body1), circles (Krunice1) and
// lines (Pmky1), per object of the kind, in nanoseconds.
void BM_VseParts(benchmark::State& state) {
    const std::unique_ptr<MainWindow> window = beams(100);
    MainWindow& w = *window;
    const Scene& s = model(w).scene();
    const struct {
        const char* action;
        const char* counter;
        double count;
    } parts[] = {{"Body1", "point_ns", double(s.points.size())},
                 {"Krunice1", "circle_ns", double(s.circles.size())},
                 {"Pmky1", "line_ns", double(s.lines.size())}};
    double spent[3] = {};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            QAction* a = action(w, parts[i].action);
            const auto start = Clock::now();
            a->trigger();
            spent[i] += since(start);
        }
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    for (int i = 0; i < 3; ++i)
        state.counters[parts[i].counter] =
            spent[i] / double(state.iterations()) / parts[i].count * 1e9;
}

// One refraction alone, as the tracing asks for it at the entry of a "Plosny" ray: the normal
// at a point of the circle r = 100, the horizontal direction, k = n1 / n2.
void BM_RefractAtBoundary(benchmark::State& state) {
    const Scene scene;
    std::vector<optics::Vec2> normals;
    for (int i = -32; i <= 32; ++i) {
        const double y = 3.0 * i;
        normals.push_back({-std::sqrt(100.0 * 100.0 - y * y), y});
    }
    std::size_t k = 0;
    for (auto _ : state) {
        auto r =
            optics::refractAtBoundary(normals[k++ % normals.size()], {100, 0}, scene.n1 / scene.n2);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

// One "Plosny" ray traced through its circle (entry, inner ray, exit, the first stretch drawn
// with its label) on a stage of its own; the rays it appends are dropped again.
void BM_TraceThroughCircle(benchmark::State& state) {
    BenchStage s;
    resetCanvas(s.canvas);
    Scene& scene = s.scene;
    scene.circles.push_back(std::make_unique<Circle>(0, 0, 100));
    for (int i = -32; i <= 32; ++i)
        scene.points.push_back(std::make_unique<Point>(-400, 3 * i, clRed, QStringLiteral("bod")));
    std::size_t k = 0;
    for (auto _ : state) {
        Point& p = *scene.points[k++ % scene.points.size()];
        scene.lines.push_back(std::make_unique<Line>(&p, std::make_unique<Vector>(100, 0)));
        refractThroughCircle(s.stage, *scene.lines.back(), scene.circles.front().get());
        scene.lines.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera::bench;
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } firstAndLater[] = {{"BM_PlosnyClick", BM_PlosnyClick},
                         {"BM_BodovyClick", BM_BodovyClick},
                         {"BM_SweepTick", BM_SweepTick}};
    for (const auto& b : firstAndLater)
        benchmark::RegisterBenchmark(b.name, b.run)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VseAcrossN", BM_VseAcrossN)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
    repeated(benchmark::RegisterBenchmark("BM_CanvasRepaint", BM_CanvasRepaint)
                 ->DenseRange(0, 2)
                 ->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_PlosnyParts", BM_PlosnyParts)
                 ->Unit(benchmark::kMillisecond));
    repeated(
        benchmark::RegisterBenchmark("BM_VseParts", BM_VseParts)->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_RefractAtBoundary", BM_RefractAtBoundary));
    repeated(benchmark::RegisterBenchmark("BM_TraceThroughCircle", BM_TraceThroughCircle)
                 ->Unit(benchmark::kMicrosecond));

    return runBenchmarks(argc, argv, [](const Results& r) {
        // Each command with its repaint against the frame budget, first run and 1000th in a row.
        auto budget = [&](const char* name, const std::string& bench, const char* what) {
            const std::string common = format(
                "%s with the events it posted and the canvas's paint, median of %d; the "
                "budget is 1/4 of a 60 Hz frame",
                what, kSamples);
            const struct {
                const char* suffix;
                const char* key;
                std::string where;
            } rows[] = {
                {"-first", "first", "on fresh windows"},
                {"-1000th", "later",
                 format("runs %d-%d in a row on one window", kLater, kLater + kSamples - 1)}};
            for (const auto& row : rows) {
                const std::string key = row.key;
                const double whole = r.counter(bench, key + "_ms") / 1e3;
                const double before = r.counter(bench, key + "_command_ms") / 1e3;
                const double cpu = r.counter(bench, key + "_cpu_ms") / 1e3;
                target(std::string(name) + row.suffix, whole * 1e3, "ms", "<=", kFrameBudget * 1e3,
                       format("%s: %s, of it %s before the posted events ran; the main thread's "
                              "CPU %s; %s",
                              row.where.c_str(), duration(whole).c_str(), duration(before).c_str(),
                              duration(cpu).c_str(), common.c_str()));
            }
        };
        budget("plosny-click", "BM_PlosnyClick", "a real click on Button5");
        budget("bodovy-click", "BM_BodovyClick", "a real click on Button3");
        budget("sweep-tick", "BM_SweepTick", "a Timer1 event");

        info("canvas-repaint",
             format("%s for the whole canvas view with the widgets over it (%s with Memo1 "
                    "hidden, %s with Memo1's scroll bar off)",
                    duration(r.seconds("BM_CanvasRepaint/0")).c_str(),
                    duration(r.seconds("BM_CanvasRepaint/1")).c_str(),
                    duration(r.seconds("BM_CanvasRepaint/2")).c_str()));
        {
            const std::string p = "BM_PlosnyParts";
            info("plosny-parts",
                 format("on a stage of its own %s: resetCanvas %s, 81 points %s, circle %s, 81 "
                        "rays %s",
                        duration(r.seconds(p)).c_str(),
                        duration(r.counter(p, "reset_us") * 1e-6).c_str(),
                        duration(r.counter(p, "points_us") * 1e-6).c_str(),
                        duration(r.counter(p, "circle_us") * 1e-6).c_str(),
                        duration(r.counter(p, "rays_us") * 1e-6).c_str()));
        }
        // Time per scene object at N = 10, 100 and 1000 beams, each against N = 10.
        {
            const std::string v = "BM_VseAcrossN";
            const double r100 = r.counter(v, "ratio_100"), r1000 = r.counter(v, "ratio_1000");
            const double worst = std::max(std::fabs(r100 - 1), std::fabs(r1000 - 1));
            target("vse-per-object", 100 * worst, "% off N=10", "<=", 20,
                   format("menu Vše per object %s / %s / %s at N = 10 / 100 / 1000 beams (%.0f "
                          "objects at N = 10), ratios %.3f / %.3f, medians of 9 turns",
                          duration(r.counter(v, "ns_10") * 1e-9).c_str(),
                          duration(r.counter(v, "ns_100") * 1e-9).c_str(),
                          duration(r.counter(v, "ns_1000") * 1e-9).c_str(),
                          r.counter(v, "objects_10"), r100, r1000));
        }
        {
            const std::string p = "BM_VseParts";
            info("vse-parts", format("at N = 100 per object: point %s, circle %s, line %s",
                                     duration(r.counter(p, "point_ns") * 1e-9).c_str(),
                                     duration(r.counter(p, "circle_ns") * 1e-9).c_str(),
                                     duration(r.counter(p, "line_ns") * 1e-9).c_str()));
        }
        const double refract = r.seconds("BM_RefractAtBoundary");
        info("refraction",
             format("%s per refraction (optics::refractAtBoundary)", duration(refract).c_str()));
        const double ray = r.seconds("BM_TraceThroughCircle");
        info("trace-ray", format("%s per Plosny ray through its circle (two refractions, the "
                                 "pieces drawn, the exit point's cross and label)",
                                 duration(ray).c_str()));
    });
}
