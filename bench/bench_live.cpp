// "Živý pokus" as the user drags in it: one step of a drag of the lens's rim with real mouse
// events on the live window's view, with the repaint of the view and the update and repaint of
// the plot that it causes, for 81 rays in one colour, for 300 to 10,000 rays in the three colours
// of white light and for 1000 rays of its spectrum (kSpectralLines wavelengths); and the parts of
// a step: the tracing (per traced ray), the view's paint (per drawn ray) and the plot's update;
// and the summed light alone (RayLight::render) for the three colours of 1000 and of 10,000 rays
// and for the spectrum of 1000 (RayLight::renderChannels).

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <chrono>
#include <stdexcept>

#include "app/live/livemodel.h"
#include "app/live/liveplot.h"
#include "app/live/liveview.h"
#include "bench/benchsupport.h"
#include "optics/lightcolour.h"
#include "platform/raylight.h"

namespace lumera::bench {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kSteps = 60;  // drag steps timed per iteration

// Sets the upper halves of ymm0 and ymm7, where the processor has AVX.
void setUpperHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx"))
        asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0\n\tvpcmpeqd %%ymm7, %%ymm7, %%ymm7" ::
                         : "xmm0", "xmm7");
#endif
}

template <typename T>
T* part(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found) throw std::runtime_error(std::string("no ") + name);
    return found;
}

// The main window with the live window opened from its menu, set to `rays` rays, white light
// through F2 where `white`, as a spectrum where `spectrum`.
struct LiveStage {
    std::unique_ptr<MainWindow> window = makeWindow();
    QWidget* live;
    LiveView* view;
    LiveModel* model;

    LiveStage(int rays, bool white, bool spectrum = false) {
        action(*window, "liveExperimentAction")->trigger();
        live = window->findChild<QWidget*>(QStringLiteral("liveExperiment"));
        if (!live) throw std::runtime_error("the live window did not open");
        view = part<LiveView>(live, "liveView");
        model = part<LiveModel>(live, "liveModel");
        part<QSpinBox>(live, "liveRaysBox")->setValue(rays);
        if (white) {
            part<QComboBox>(live, "liveMaterialBox")->setCurrentIndex(2);
            part<QCheckBox>(live, "liveWhiteLightBox")->setChecked(true);
        }
        if (spectrum) part<QComboBox>(live, "liveWhiteLightKindBox")->setCurrentIndex(1);
        settle();
    }
};

// One drag of the rim: pressed on its top, moved up and down by a pixel a step; each step
// (the move and the events it posts: the view's and the plot's paints) timed as one unit.
void dragSteps(benchmark::State& state, int rays, bool white, bool spectrum = false) {
    LiveStage stage(rays, white, spectrum);
    // The chart view is a graphics view: it paints on its viewport.
    QWidget* chart = part<QAbstractScrollArea>(stage.live, "liveChart")->viewport();
    std::vector<double> steps;
    int minPaints = 1 << 30, maxPaints = 0;
    double total = 0;
    for (auto _ : state) {
        const QPointF centre = stage.view->toView({stage.model->setup().lensX, 0});
        const QPoint top =
            (centre - QPointF(0, stage.model->setup().radius * stage.view->scale())).toPoint();
        QTest::mousePress(stage.view, Qt::LeftButton, {}, top);
        settle();
        for (int i = 1; i <= kSteps; ++i) {
            PaintCounter viewPaints, chartPaints;
            stage.view->installEventFilter(&viewPaints);
            chart->installEventFilter(&chartPaints);
            const QPoint to = top - QPoint(0, (i % 20) < 10 ? i % 10 : 10 - i % 10);
            const auto start = Clock::now();
            QTest::mouseMove(stage.view, to);
            settle();
            const double t = since(start);
            stage.view->removeEventFilter(&viewPaints);
            chart->removeEventFilter(&chartPaints);
            steps.push_back(t);
            total += t;
            minPaints = std::min(minPaints, std::min(viewPaints.paints, chartPaints.paints));
            maxPaints = std::max(maxPaints, viewPaints.paints);
        }
        QTest::mouseRelease(stage.view, Qt::LeftButton, {}, top);
        settle();
    }
    state.SetIterationTime(total / double(state.iterations()));
    state.counters["step_ms"] = median(steps) * 1e3;
    state.counters["rays_traced"] = stage.model->trace().rayCount();
    state.counters["min_paints"] = minPaints;
    state.counters["max_view_paints"] = maxPaints;
    if (minPaints < 1) state.SkipWithError("a drag step was not followed by both paints");
}

void BM_LiveDrag81(benchmark::State& state) {
    dragSteps(state, 81, false);
}
// White light through F2: range(0) rays, three colours (range(1) 0) or the spectrum (1).
void BM_LiveDragWhite(benchmark::State& state) {
    dragSteps(state, int(state.range(0)), true, state.range(1) == 1);
}

// The parts of a step, with 81 rays in one colour (argument 0), 1000 in three (1) or 1000 in
// the spectrum's lines (2): the
// tracing, the view's paint (forced with repaint(), at once), the plot's update with the trace
// (present()) and its paint.
void BM_LiveParts(benchmark::State& state) {
    const bool large = state.range(0) >= 1, spectrum = state.range(0) == 2;
    LiveStage stage(large ? 1000 : 81, large, spectrum);
    auto* plot = part<LivePlot>(stage.live, "livePlot");
    QWidget* chart = part<QAbstractScrollArea>(stage.live, "liveChart")->viewport();
    std::vector<double> trace, paint, present, chartPaint;
    for (auto _ : state) {
        auto start = Clock::now();
        const LiveTrace t = traceExperiment(stage.model->setup());
        trace.push_back(since(start));
        benchmark::DoNotOptimize(t.colours.data());
        start = Clock::now();
        stage.view->repaint();
        paint.push_back(since(start));
        start = Clock::now();
        plot->present(t, large, false, spectrum);
        present.push_back(since(start));
        start = Clock::now();
        chart->repaint();
        chartPaint.push_back(since(start));
        settle();
    }
    const double rays = stage.model->trace().rayCount();
    state.counters["trace_ns_per_ray"] = median(trace) / rays * 1e9;
    state.counters["paint_ms"] = median(paint) * 1e3;
    state.counters["paint_ns_per_ray"] = median(paint) / rays * 1e9;
    state.counters["present_ms"] = median(present) * 1e3;
    state.counters["plot_paint_ms"] = median(chartPaint) * 1e3;
    state.counters["rays"] = rays;
}

// Each colour's rays as the view draws them on its pixels: the rays' points mapped as the view
// maps them, each ray's onward part to beyond the view (clipped there by the light).
std::vector<std::vector<QLineF>> deviceSegments(const LiveTrace& trace, const LiveView& view,
                                                qreal dpr) {
    std::vector<std::vector<QLineF>> segments;
    for (const ColourTrace& colour : trace.colours) {
        auto& lines = segments.emplace_back();
        for (const optics::TracedRay& ray : colour.rays) {
            auto device = [&](optics::Vec2 p) { return view.toView(p) * dpr; };
            for (int k = 1; k < ray.count; ++k)
                lines.emplace_back(device(ray.points[k - 1]), device(ray.points[k]));
            if (ray.onward)
                lines.emplace_back(device(ray.last()),
                                   device({ray.last().x + 4000 * ray.onward->x,
                                           ray.last().y + 4000 * ray.onward->y}));
        }
    }
    return segments;
}

// The light's time (the median), its segments and its size as the benchmark's counters.
void recordLight(benchmark::State& state, const std::vector<double>& times,
                 const std::vector<std::vector<QLineF>>& segments, QSize pixels) {
    std::size_t count = 0;
    for (const auto& lines : segments) count += lines.size();
    state.counters["draw_ms"] = median(times) * 1e3;
    state.counters["segments"] = double(count);
    state.counters["width"] = pixels.width();
    state.counters["height"] = pixels.height();
}

// The light of `rays` rays in each of the three colours of white light through F2, as the view
// draws it on its pixels (deviceSegments), with the view's weight: the render alone,
// its planes and picture reused between frames as the view's are. With a second argument of 1
// the upper halves of two ymm registers are set before each render, as Qt's painting leaves
// them (where the processor has AVX): the light clears them, or its SSE code runs slower.
void BM_LiveLight(benchmark::State& state) {
    LiveStage stage(1000, true);
    LiveSetup setup = stage.model->setup();
    setup.rays = int(state.range(0));
    const LiveTrace trace = traceExperiment(setup);
    const qreal dpr = stage.view->devicePixelRatioF();
    const QSize pixels(int(std::ceil(stage.view->width() * dpr)),
                       int(std::ceil(stage.view->height() * dpr)));
    const std::vector<std::vector<QLineF>> segments = deviceSegments(trace, *stage.view, dpr);
    const std::vector<QColor> tints(segments.size(), QColor(255, 255, 255));
    const float weight = std::clamp(120.0f / float(setup.rays), 0.15f, 1.0f);
    RayLight light;
    std::vector<double> times;
    const bool dirty = state.range(1) == 1;
    for (auto _ : state) {
        if (dirty) setUpperHalves();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(light.render(pixels, segments, weight, tints).constBits());
        times.push_back(since(start));
    }
    recordLight(state, times, segments, pixels);
}

// The spectrum's light: range(0) rays in each of its kSpectralLines lines, through F2, each
// line's segments added to the three channel planes with its signed shares of white.
void BM_LiveSpectrumLight(benchmark::State& state) {
    LiveStage stage(1000, true, true);
    LiveSetup setup = stage.model->setup();
    setup.rays = int(state.range(0));
    const LiveTrace trace = traceExperiment(setup);
    const qreal dpr = stage.view->devicePixelRatioF();
    const QSize pixels(int(std::ceil(stage.view->width() * dpr)),
                       int(std::ceil(stage.view->height() * dpr)));
    const std::vector<std::vector<QLineF>> segments = deviceSegments(trace, *stage.view, dpr);
    std::vector<LinearWeights> shares;
    for (const optics::SpectralLine& line : optics::spectralLines(kSpectralLines))
        shares.push_back({float(line.weight.r), float(line.weight.g), float(line.weight.b)});
    const float weight = std::clamp(120.0f / float(setup.rays), 0.15f, 1.0f);
    RayLight light;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(
            light.renderChannels(pixels, segments, weight, shares).constBits());
        times.push_back(since(start));
    }
    recordLight(state, times, segments, pixels);
}

BENCHMARK(BM_LiveDrag81)->UseManualTime()->Iterations(3)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_LiveDragWhite)
    ->Args({300, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_LiveParts)->Arg(0)->Arg(1)->Arg(2)->Iterations(50)->Apply([](auto* b) {
    repeated(b);
});
BENCHMARK(BM_LiveLight)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(40)
    ->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_LiveSpectrumLight)->Arg(1000)->Iterations(40)->Apply([](auto* b) { repeated(b); });

void summarize(const Results& r) {
    const double small = r.counter("BM_LiveDrag81", "step_ms");
    target("live drag step, 81 rays, one colour", small, "ms", "<=", kFrameBudget * 1e3,
           format("median of %d steps x %d runs, view and plot repainted", kSteps, kRepetitions));
    const double large = r.counter("BM_LiveDragWhite/1000/0", "step_ms");
    target(
        "live drag step, 1000 rays, three colours", large, "ms", "<=", 16.7,
        format("median of %d steps x %d runs, 3000 rays traced and drawn", kSteps, kRepetitions));
    target(
        "live drag step, 10,000 rays, three colours",
        r.counter("BM_LiveDragWhite/10000/0", "step_ms"), "ms", "<=", 16.7,
        format("median of %d steps x %d runs, 30,000 rays traced and drawn", kSteps, kRepetitions));
    target(format("live drag step, 1000 rays, Spektrum (%d wavelengths)", kSpectralLines),
           r.counter("BM_LiveDragWhite/1000/1", "step_ms"), "ms", "<=", 16.7,
           format("median of %d steps x %d runs, %d rays traced and drawn", kSteps, kRepetitions,
                  1000 * kSpectralLines));
    info("live drag step, 81 / 300 / 1000 / 3000 / 10,000 rays x 3 colours",
         format("%.2f / %.2f / %.2f / %.2f / %.2f ms", r.counter("BM_LiveDrag81", "step_ms"),
                r.counter("BM_LiveDragWhite/300/0", "step_ms"),
                r.counter("BM_LiveDragWhite/1000/0", "step_ms"),
                r.counter("BM_LiveDragWhite/3000/0", "step_ms"),
                r.counter("BM_LiveDragWhite/10000/0", "step_ms")));
    for (const char* run : {"BM_LiveParts/0", "BM_LiveParts/1", "BM_LiveParts/2"}) {
        const char kind = std::string(run).back();
        const std::string what = kind == '2'   ? "1000 rays, Spektrum"
                                 : kind == '1' ? "1000 rays, three colours"
                                               : "81 rays, one colour";
        info("live tracing per traced ray, " + what,
             format("%.0f ns", r.counter(run, "trace_ns_per_ray")));
        info("live view paint per drawn ray, " + what,
             format("%.0f ns (the whole paint %.2f ms)", r.counter(run, "paint_ns_per_ray"),
                    r.counter(run, "paint_ms")));
        info("live plot update and paint, " + what,
             format("%.2f ms + %.2f ms", r.counter(run, "present_ms"),
                    r.counter(run, "plot_paint_ms")));
    }
    const char* lights[][2] = {
        {"BM_LiveLight/1000/0", "1000 rays x 3 colours"},
        {"BM_LiveLight/10000/0", "10000 rays x 3 colours"},
        {"BM_LiveLight/10000/1", "10000 rays x 3 colours, ymm upper halves set"},
        {"BM_LiveSpectrumLight/1000", "1000 rays x the spectrum's lines"}};
    for (const auto& [run, what] : lights)
        info(std::string("live light, ") + what,
             format("%.2f ms (%.0f segments on %.0f x %.0f pixels)", r.counter(run, "draw_ms"),
                    r.counter(run, "segments"), r.counter(run, "width"), r.counter(run, "height")));
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    return lumera::bench::runBenchmarks(argc, argv, lumera::bench::summarize);
}
