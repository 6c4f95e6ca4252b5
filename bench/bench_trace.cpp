// The live experiment's tracing per ray, for the default ball (a glass ball of radius 100 world
// units, n 1.5 in air) in a parallel beam of 10,000 rays over +-80 units: the exact step
// traceThroughCircle ray by ray (the trace of today), the batch tracer along both of its paths,
// and the least a trace of the same rays can cost on this machine: a minimal loop of vector
// Snell on structures of arrays, here only, with no checks and no fallback, built plain and for
// AVX2, timed alone and as a whole tracer (the caller's rays into its arrays, its results into
// the caller's TracedRay records, the batch's whole job). The target: the batch along the path
// the program takes within twice the minimal tracer along the same kind of path.

#include <cmath>
#include <vector>

#include "bench/benchsupport.h"
#include "optics/singleray.h"
#include "optics/vectorsnell.h"

namespace lumera::bench {
namespace {

using optics::Vec2;

constexpr int kRays = 10000;
constexpr optics::CircleShape kBall{0.0, 0.0, 100.0};
constexpr double kN1 = 1.0, kN2 = 1.5;

struct Beam {
    std::vector<Vec2> starts, directions;
    Beam() {
        for (int i = 0; i < kRays; ++i) {
            starts.push_back({-600.0, 80.0 - 160.0 * i / (kRays - 1)});
            directions.push_back({1.0, 0.0});
        }
    }
};

const Beam& beam() {
    static const Beam b;
    return b;
}

// The minimal tracer's arrays: starts and unit directions in, entry, exit and onward out.
struct Minimal {
    std::vector<double> sx, sy, dx, dy, p1x, p1y, p2x, p2y, ox, oy;
    Minimal() {
        for (std::vector<double>* v : {&p1x, &p1y, &p2x, &p2y, &ox, &oy}) v->resize(kRays);
        for (int i = 0; i < kRays; ++i) {
            sx.push_back(beam().starts[std::size_t(i)].x);
            sy.push_back(beam().starts[std::size_t(i)].y);
            dx.push_back(1.0);
            dy.push_back(0.0);
        }
    }
};

// Entry by the near root, vector Snell in, the chord's far end, vector Snell out: every ray of
// the beam passes, so nothing is checked.
#define LUMERA_MINIMAL_LOOP                                                                \
    const double m = kBall.m, cn = kBall.n, r = kBall.r, invR = 1.0 / r;                   \
    const double ein = kN1 / kN2, eout = kN2 / kN1;                                        \
    for (std::size_t i = 0; i < n; ++i) {                                                  \
        const double rx = sx[i] - m, ry = sy[i] - cn, ux = dx[i], uy = dy[i];              \
        const double b = rx * ux + ry * uy;                                                \
        const double t = -b - __builtin_sqrt(b * b - (rx * rx + ry * ry - r * r));         \
        const double qx = rx + t * ux, qy = ry + t * uy;                                   \
        const double nx = qx * invR, ny = qy * invR;                                       \
        const double c = -(nx * ux + ny * uy);                                             \
        const double k = ein * c - __builtin_sqrt(1.0 - ein * ein * (1.0 - c * c));        \
        const double vx = ein * ux + k * nx, vy = ein * uy + k * ny;                       \
        const double chord = -2.0 * (qx * vx + qy * vy);                                   \
        const double wx = qx + chord * vx, wy = qy + chord * vy;                           \
        const double mx = -wx * invR, my = -wy * invR;                                     \
        const double c2 = -(mx * vx + my * vy);                                            \
        const double k2 = eout * c2 - __builtin_sqrt(1.0 - eout * eout * (1.0 - c2 * c2)); \
        p1x[i] = m + qx;                                                                   \
        p1y[i] = cn + qy;                                                                  \
        p2x[i] = m + wx;                                                                   \
        p2y[i] = cn + wy;                                                                  \
        ox[i] = eout * vx + k2 * mx;                                                       \
        oy[i] = eout * vy + k2 * my;                                                       \
    }

void minimalPlain(std::size_t n, const double* __restrict sx, const double* __restrict sy,
                  const double* __restrict dx, const double* __restrict dy, double* __restrict p1x,
                  double* __restrict p1y, double* __restrict p2x, double* __restrict p2y,
                  double* __restrict ox, double* __restrict oy) {
    LUMERA_MINIMAL_LOOP
}

__attribute__((target("avx2,fma"))) void minimalAvx2(std::size_t n, const double* __restrict sx,
                                                     const double* __restrict sy,
                                                     const double* __restrict dx,
                                                     const double* __restrict dy,
                                                     double* __restrict p1x, double* __restrict p1y,
                                                     double* __restrict p2x, double* __restrict p2y,
                                                     double* __restrict ox, double* __restrict oy) {
    LUMERA_MINIMAL_LOOP
}

void BM_TraceExactStep(benchmark::State& state) {
    const Beam& b = beam();
    std::vector<optics::TracedRay> out(kRays);
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = optics::traceThroughCircle(b.starts[i], b.directions[i], kBall, kN1, kN2);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

// Argument 0: the plain path, 1: AVX2.
void BM_TraceBatch(benchmark::State& state) {
    // Without AVX2 the batch runs its plain path, and so does the minimal tracer.
    const bool wide = state.range(0) == 1 && optics::avx2Available();
    const Beam& b = beam();
    std::vector<optics::TracedRay> out;
    std::size_t exact = 0;
    for (auto _ : state) {
        exact = optics::traceThroughCircleBatch(
            wide ? optics::BatchPath::Avx2 : optics::BatchPath::Baseline, b.starts, b.directions,
            kBall, kN1, kN2, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["exact_rays"] = double(exact);
}

// The minimal loop alone, on arrays made beforehand: the arithmetic of the trace and nothing
// else.
void BM_TraceMinimalLoop(benchmark::State& state) {
    const bool wide = state.range(0) == 1 && optics::avx2Available();
    Minimal a;
    for (auto _ : state) {
        (wide ? minimalAvx2 : minimalPlain)(kRays, a.sx.data(), a.sy.data(), a.dx.data(),
                                            a.dy.data(), a.p1x.data(), a.p1y.data(), a.p2x.data(),
                                            a.p2y.data(), a.ox.data(), a.oy.data());
        benchmark::DoNotOptimize(a.ox.data());
        benchmark::ClobberMemory();
    }
}

// The minimal tracer doing the batch's whole job: the caller's rays into its arrays, the
// minimal loop, and its results into the caller's TracedRay records.
void BM_TraceMinimal(benchmark::State& state) {
    const bool wide = state.range(0) == 1 && optics::avx2Available();
    const Beam& b = beam();
    Minimal a;
    std::vector<optics::TracedRay> out(kRays);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kRays; ++i) {
            a.sx[i] = b.starts[i].x;
            a.sy[i] = b.starts[i].y;
            a.dx[i] = b.directions[i].x;
            a.dy[i] = b.directions[i].y;
        }
        (wide ? minimalAvx2 : minimalPlain)(kRays, a.sx.data(), a.sy.data(), a.dx.data(),
                                            a.dy.data(), a.p1x.data(), a.p1y.data(), a.p2x.data(),
                                            a.p2y.data(), a.ox.data(), a.oy.data());
        for (std::size_t i = 0; i < kRays; ++i) {
            optics::TracedRay& ray = out[i];
            ray.points = {b.starts[i], Vec2{a.p1x[i], a.p1y[i]}, Vec2{a.p2x[i], a.p2y[i]}};
            ray.count = 3;
            ray.onward = Vec2{a.ox[i], a.oy[i]};
            ray.fate = optics::RayFate::Passed;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_TraceExactStep)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_TraceBatch)->Arg(0)->Arg(1)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_TraceMinimal)->Arg(0)->Arg(1)->Apply([](auto* b) { repeated(b); });
BENCHMARK(BM_TraceMinimalLoop)->Arg(0)->Arg(1)->Apply([](auto* b) { repeated(b); });

void summarize(const Results& r) {
    auto perRay = [&](const std::string& name) { return r.seconds(name) / kRays * 1e9; };
    const bool wide = optics::bestBatchPath() == optics::BatchPath::Avx2;
    const std::string path = wide ? "/1" : "/0";
    const double batch = perRay("BM_TraceBatch" + path), minimal = perRay("BM_TraceMinimal" + path);
    target(
        "live tracing per traced ray", batch, "ns", "<=", 2 * minimal,
        format("2 x the bench's minimal tracer, %s, %d-ray beam", wide ? "AVX2" : "plain", kRays));
    info("live tracing per traced ray, exact step (traceThroughCircle)",
         format("%.1f ns", perRay("BM_TraceExactStep")));
    auto both = [&](const std::string& name) {
        return format("%.2f ns plain, %.2f ns AVX2", perRay(name + "/0"), perRay(name + "/1"));
    };
    info("live tracing per traced ray, batch tracer", both("BM_TraceBatch"));
    info("minimal tracer per ray (bench only, into TracedRay)", both("BM_TraceMinimal"));
    info("minimal tracer's loop alone per ray (its arrays made beforehand)",
         both("BM_TraceMinimalLoop"));
    info("batch tracer's rays through the exact step",
         format("%.0f of %d", r.counter("BM_TraceBatch" + path, "exact_rays"), kRays));
}

}  // namespace
}  // namespace lumera::bench

int main(int argc, char** argv) {
    return lumera::bench::runBenchmarks(argc, argv, lumera::bench::summarize);
}
