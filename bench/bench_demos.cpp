// The demonstrations as the user runs them: a click on "Plosny bez krokovani" and on "Bodovy
// bez krokovani" on the real window, one sweep tick, "Vše" over a scene of N beams, and the
// refraction alone.

#include "benchsupport.h"
#include "demos.h"
#include "drawing.h"
#include "refraction.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>
#include <memory>

namespace lumera::bench {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One click on a fresh window per iteration, the window made and shown untimed. The click is a
// real mouse click on the button, which runs the handler at once; the repaint and whatever else
// the click posted run afterwards in the event loop and are kept apart (counter repaint_ms).
//
// The reference for it is measured beside it, in the same iteration and the same conditions: one
// ResetCanvas as the first drawing on the canvas of another window just made (counter
// fresh_f_us). A canvas that has not been drawn on for a few milliseconds has left the caches
// (on a shared machine within 2 to 5 ms), and its first full paint costs two to three times the
// F of paints back to back; the click meets its canvas in that state. The two take turns which
// goes first.
void clickOnFreshWindow(benchmark::State& state, QPushButton* Form::*button) {
    double repaint = 0, freshF = 0;
    int turn = 0;
    for (auto _ : state) {
        auto reference = [&] {
            const std::unique_ptr<Form> form = makeWindow();
            const auto start = Clock::now();
            ResetCanvas(form->canvas());
            freshF += since(start);
            settle();
        };
        if (turn % 2 == 0) reference();
        {
            const std::unique_ptr<Form> form = makeWindow();
            const auto start = Clock::now();
            QTest::mouseClick((*form).*button, Qt::LeftButton);
            state.SetIterationTime(since(start));
            const auto posted = Clock::now();
            settle();
            repaint += since(posted);
            state.counters["lines"] = double(form->scene().Lines.size());
        }
        if (turn++ % 2 == 1) reference();
    }
    state.counters["repaint_ms"] = repaint / double(state.iterations()) * 1e3;
    state.counters["fresh_f_us"] = freshF / double(state.iterations()) * 1e6;
}

void BM_PlosnyClick(benchmark::State& state) { clickOnFreshWindow(state, &Form::Button5); }

// The parts of that click: the handler alone on the fresh window (no event, no repaint), and
// the demonstration alone on a stage whose port keeps nothing.
void BM_PlosnyHandler(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<Form> form = makeWindow();
        const auto start = Clock::now();
        form->Button5Click();
        state.SetIterationTime(since(start));
        settle();
    }
}

// ParallelBeam's steps timed one by one on a stage of its own: the repaint, the 81 points, the
// circle and the 81 rays (as counters, seconds per click).
void BM_PlosnyStage(benchmark::State& state) {
    double reset = 0, points = 0, circle = 0, rays = 0;
    for (auto _ : state) {
        BenchStage s;
        const Stage& st = s.stage;
        const auto t0 = Clock::now();
        ResetCanvas(st.canvas);
        const auto t1 = Clock::now();
        for (int i = -40; i <= 40; ++i) AddBod(st, -400, 3 * i, clRed);
        const auto t2 = Clock::now();
        AddCircle(st, 0, 0, 100);
        const auto t3 = Clock::now();
        for (int k = 0; k <= 80; ++k) TraceRay(st, *st.scene.Points[std::size_t(k)], 100, 0, {st.scene.Circles.back().get()});
        const auto t4 = Clock::now();
        state.SetIterationTime(since(t0));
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
void BM_BodovyClick(benchmark::State& state) { clickOnFreshWindow(state, &Form::Button3); }

// The ticks of whole sweeps on a stage of their own; a new stage for every sweep, untimed.
void BM_SweepTick(benchmark::State& state) {
    auto s = std::make_unique<BenchStage>();
    SweepTimer timer{true, 0};
    for (auto _ : state) {
        const auto start = Clock::now();
        SweepTick(s->stage, timer, s->port);
        state.SetIterationTime(since(start));
        if (!timer.Enabled) {
            s = std::make_unique<BenchStage>();
            timer = SweepTimer{true, 0};
        }
    }
}

// The window's own tick (Timer1Timer: the status line and Memo1 too), the real timer held back
// so that only the measured calls tick.
void BM_SweepTick_Window(benchmark::State& state) {
    std::unique_ptr<Form> form = makeWindow();
    form->Button7Click();
    for (auto _ : state) {
        const auto start = Clock::now();
        form->Timer1Timer();
        form->Timer1->stop();
        settle();
        state.SetIterationTime(since(start));
        if (!form->sweep().Enabled) {
            state.PauseTiming();
            form = makeWindow();
            form->Button7Click();
            state.ResumeTiming();
        }
    }
}

// A scene after N "Plosny" clicks, made once for each N.
BenchStage& beams(int n) {
    static std::map<int, std::unique_ptr<BenchStage>> made;
    auto& s = made[n];
    if (!s) {
        s = std::make_unique<BenchStage>();
        for (int i = 0; i < n; ++i) ParallelBeam(s->stage);
    }
    return *s;
}

// "Vše" as the menu draws it: the points, then the circles, then the lines (each part also as a
// counter: nanoseconds per object of its kind).
void BM_Vse(benchmark::State& state) {
    BenchStage& s = beams(int(state.range(0)));
    Scene& scene = s.scene;
    double points = 0, circles = 0, lines = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const auto& p : scene.Points) DrawBod(s.canvas, *p);
        const auto t1 = Clock::now();
        for (const auto& c : scene.Circles) DrawCircle(s.stage, *c);
        const auto t2 = Clock::now();
        for (const auto& l : scene.Lines) DrawLine(s.stage, *l);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(s.canvas.image().constBits());
        points += std::chrono::duration<double>(t1 - t0).count();
        circles += std::chrono::duration<double>(t2 - t1).count();
        lines += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = double(state.iterations());
    state.counters["objects"] =
        double(scene.Points.size() + scene.Lines.size() + scene.Circles.size());
    state.counters["point_ns"] = points / n / double(scene.Points.size()) * 1e9;
    state.counters["circle_ns"] = circles / n / double(scene.Circles.size()) * 1e9;
    state.counters["line_ns"] = lines / n / double(scene.Lines.size()) * 1e9;
}

// "Vše" at N = 10, 100 and 1000 beams back to back in every iteration (100, 10 and 1 passes: the
// same number of objects each), in turns, so that a machine that speeds up or slows down over
// the run affects all three alike. Counters: the medians over the iterations of the time per
// object at each N and of its ratio to N = 10.
void BM_VseAcrossN(benchmark::State& state) {
    const int ns[3] = {10, 100, 1000};
    std::vector<double> per[3], ratio[2];
    int turn = 0;
    for (auto _ : state) {
        double t[3];
        for (int j = 0; j < 3; ++j) {
            const int i = (j + turn) % 3;
            BenchStage& s = beams(ns[i]);
            const auto start = Clock::now();
            for (int pass = 0; pass < 1000 / ns[i]; ++pass) {
                for (const auto& p : s.scene.Points) DrawBod(s.canvas, *p);
                for (const auto& c : s.scene.Circles) DrawCircle(s.stage, *c);
                for (const auto& l : s.scene.Lines) DrawLine(s.stage, *l);
            }
            const double objects =
                double(s.scene.Points.size() + s.scene.Lines.size() + s.scene.Circles.size());
            t[i] = since(start) / (1000 / ns[i]) / objects;
        }
        ++turn;
        for (int i = 0; i < 3; ++i) per[i].push_back(t[i]);
        ratio[0].push_back(t[1] / t[0]);
        ratio[1].push_back(t[2] / t[0]);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    for (int i = 0; i < 3; ++i) state.counters[format("ns_%d", ns[i])] = median(per[i]) * 1e9;
    state.counters["ratio_100"] = median(ratio[0]);
    state.counters["ratio_1000"] = median(ratio[1]);
}

// One ray through the circle of "Plosny" (entry, inner ray, exit, first stretch drawn); the
// rays it appends are dropped again, and the canvas is never looked at.
void BM_Refraction(benchmark::State& state) {
    BenchStage s;
    ResetCanvas(s.canvas);
    Scene& scene = s.scene;
    scene.Circles.push_back(std::make_unique<Circle>(0, 0, 100));
    for (int i = -32; i <= 32; ++i)
        scene.Points.push_back(std::make_unique<Point>(-400, 3 * i, clRed, QStringLiteral("bod")));
    std::size_t k = 0;
    for (auto _ : state) {
        Point& p = *scene.Points[k++ % scene.Points.size()];
        scene.Lines.push_back(std::make_unique<Line>(&p, std::make_unique<Vector>(100, 0)));
        RefractThroughCircle(s.stage, *scene.Lines.back(), scene.Circles.front().get());
        scene.Lines.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    using namespace lumera;
    using namespace lumera::bench;
    registerReference();
    repeated(benchmark::RegisterBenchmark("BM_PlosnyClick", BM_PlosnyClick)
             ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_PlosnyHandler", BM_PlosnyHandler)
             ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_PlosnyStage", BM_PlosnyStage)
             ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_BodovyClick", BM_BodovyClick)
             ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_SweepTick", BM_SweepTick)
             ->UseManualTime()->Unit(benchmark::kMicrosecond));
    repeated(benchmark::RegisterBenchmark("BM_SweepTick_Window", BM_SweepTick_Window)
             ->UseManualTime()->Unit(benchmark::kMicrosecond));
    benchmark::RegisterBenchmark("BM_Vse", BM_Vse)
        ->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VseAcrossN", BM_VseAcrossN)->Iterations(9)->Unit(benchmark::kSecond);
    repeated(benchmark::RegisterBenchmark("BM_Refraction", BM_Refraction)->Unit(benchmark::kMicrosecond));

    return runBenchmarks(argc, argv, [](const Results& r) {
        const double f = r.seconds(kReference);
        auto inF = [&](const char* name, const std::string& bench, double limit) {
            const double t = r.seconds(bench);
            target(name, t / f, "F", "<=", limit,
                   format("median %s, F = %s", duration(t).c_str(), duration(f).c_str()));
        };
        // The clicks against the reference met in their own conditions (see clickOnFreshWindow).
        auto click = [&](const char* name, const std::string& bench, double limit) {
            const double t = r.seconds(bench), fresh = r.counter(bench, "fresh_f_us") * 1e-6;
            target(name, t / fresh, "F", "<=", limit,
                   format("median %s, F on a fresh window = %s; against the F of paints back to "
                          "back (%s) %.3g F",
                          duration(t).c_str(), duration(fresh).c_str(), duration(f).c_str(), t / f));
        };
        click("plosny-click", "BM_PlosnyClick", 5);
        click("bodovy-click", "BM_BodovyClick", 3);
        for (const char* name : {"BM_PlosnyClick", "BM_BodovyClick"}) {
            const double t = r.counter(name, "repaint_ms") / 1e3;
            info(std::string(name + 3) + "-repaint",
                 format("%.3g F of paints back to back  [median %s: the window's repaint and posted "
                        "events after the click, not in the click's figure]",
                        t / f, duration(t).c_str()));
        }
        {
            const std::string st = "BM_PlosnyStage";
            const double fresh = r.counter("BM_PlosnyClick", "fresh_f_us") * 1e-6;
            const double handler = r.seconds("BM_PlosnyHandler");
            info("plosny-parts", format("in F of paints back to back: on a new stage of its own %.3g F "
                                        "(ResetCanvas %.3g F, 81 points %.3g F, circle %.3g F, 81 "
                                        "rays %.3g F); the handler alone on a fresh window %.3g F "
                                        "(%s, %.3g F on a fresh window)",
                                        r.seconds(st) / f, r.counter(st, "reset_us") * 1e-6 / f,
                                        r.counter(st, "points_us") * 1e-6 / f,
                                        r.counter(st, "circle_us") * 1e-6 / f,
                                        r.counter(st, "rays_us") * 1e-6 / f, handler / f,
                                        duration(handler).c_str(), handler / fresh));
        }
        inF("sweep-tick", "BM_SweepTick", 2);
        {
            const double t = r.seconds("BM_SweepTick_Window");
            info("sweep-tick-window", format("%.3g F  [median %s, F = %s; Timer1Timer with the status "
                                             "line and Memo1]",
                                             t / f, duration(t).c_str(), duration(f).c_str()));
        }
        // Time per scene object at N = 10, 100 and 1000 beams, each against N = 10.
        {
            const std::string v = "BM_VseAcrossN";
            const double r100 = r.counter(v, "ratio_100"), r1000 = r.counter(v, "ratio_1000");
            const double worst = std::max(std::fabs(r100 - 1), std::fabs(r1000 - 1));
            const double t10 = r.counter(v, "ns_10") * 1e-9, t100 = r.counter(v, "ns_100") * 1e-9,
                         t1000 = r.counter(v, "ns_1000") * 1e-9;
            target("vse-per-object", 100 * worst, "% off N=10", "<=", 20,
                   format("per object %s / %s / %s at N = 10 / 100 / 1000 (%.3g / %.3g / %.3g mF), "
                          "ratios %.3f / %.3f, F = %s",
                          duration(t10).c_str(), duration(t100).c_str(), duration(t1000).c_str(),
                          t10 / f * 1e3, t100 / f * 1e3, t1000 / f * 1e3, r100, r1000,
                          duration(f).c_str()));
        }
        const double ray = r.seconds("BM_Refraction");
        info("refraction", format("%.3g rays/s  [median %s per ray, %.3g F]", 1 / ray,
                                  duration(ray).c_str(), ray / f));
    });
}
