#include "optics/vectorsnell.h"

#include <cmath>
#include <type_traits>

#include "optics/vectorsnell_kernel.h"

namespace lumera::optics {

namespace batch {

void traceBaseline(const Arrays& a) {
    traceKernel(a);
}

}  // namespace batch

namespace {

// The arrays of one batch, kept from call to call (one set per thread) so that a trace per
// frame allocates nothing once the count has been reached.
struct Scratch {
    std::vector<double> p1x, p1y, p2x, p2y, ox, oy, fate;

    void resize(std::size_t n) {
        for (std::vector<double>* v : {&p1x, &p1y, &p2x, &p2y, &ox, &oy, &fate}) v->resize(n);
    }
};

Vec2 unit(Vec2 v) {
    const double length = std::hypot(v.x, v.y);
    return {v.x / length, v.y / length};
}

// traceThroughCircle with its onward direction as a unit vector, as the batch gives it.
TracedRay exactStep(Vec2 start, Vec2 direction, CircleShape circle, double nOutside,
                    double nInside) {
    TracedRay ray = traceThroughCircle(start, direction, circle, nOutside, nInside);
    if (ray.onward) ray.onward = unit(*ray.onward);
    return ray;
}

bool usableCircle(CircleShape c, double nOutside, double nInside) {
    auto finite = [](double x) { return std::isfinite(x) && std::fabs(x) <= batch::kInputLimit; };
    return finite(c.m) && finite(c.n) && finite(c.r) && c.r > 1e-6 && finite(nOutside) &&
           finite(nInside) && nOutside > 1e-6 && nInside > 1e-6;
}

}  // namespace

std::optional<Vec2> refractUnit(Vec2 d, Vec2 n, double eta) {
    double c = -dot(n, d);
    if (c < 0.0) {
        n = {-n.x, -n.y};
        c = -c;
    }
    const double s = d.x * n.y - d.y * n.x;  // sin(alpha), signed
    const double a = 1.0 - eta * eta * s * s;
    if (a < 0.0) return std::nullopt;
    const double k = eta * c - std::sqrt(a);
    return Vec2{eta * d.x + k * n.x, eta * d.y + k * n.y};
}

bool avx2Available() {
    // The one place that asks the processor: GCC's and Clang's builtin reads CPUID (and whether
    // the system saves the AVX registers) once, before main.
#if defined(__x86_64__) || defined(__i386__)
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
#else
    return false;
#endif
}

BatchPath bestBatchPath() {
    return avx2Available() ? BatchPath::Avx2 : BatchPath::Baseline;
}

std::size_t traceThroughCircleBatch(std::span<const Vec2> starts, std::span<const Vec2> directions,
                                    CircleShape circle, double nOutside, double nInside,
                                    std::vector<TracedRay>& out) {
    return traceThroughCircleBatch(bestBatchPath(), starts, directions, circle, nOutside, nInside,
                                   out);
}

std::size_t traceThroughCircleBatch(BatchPath path, std::span<const Vec2> starts,
                                    std::span<const Vec2> directions, CircleShape circle,
                                    double nOutside, double nInside, std::vector<TracedRay>& out) {
    static_assert(sizeof(Vec2) == 2 * sizeof(double) && std::is_standard_layout_v<Vec2>,
                  "the loop reads the rays' Vec2 arrays as x, y, x, y, ...");
    const std::size_t count = std::min(starts.size(), directions.size());
    starts = starts.first(count);
    directions = directions.first(count);
    out.resize(count);
    if (count == 0) return 0;
    if (!usableCircle(circle, nOutside, nInside)) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = exactStep(starts[i], directions[i], circle, nOutside, nInside);
        return count;
    }

    // The batch's own arrays, kept from call to call so that a drag step allocates nothing: made
    // anew each call they cost 0.8 ns a ray at 10,000 rays (7.95 -> 8.78 ns, measured with
    // bench_trace), a tenth of the trace. One set per thread (the live view traces on the window's
    // thread, the tests and benchmarks on theirs), so that two callers never share them.
    thread_local Scratch s;
    s.resize(count);
    batch::Arrays arrays{count,        &starts.data()->x, &directions.data()->x,
                         circle.m,     circle.n,          circle.r,
                         nOutside,     nInside,           s.p1x.data(),
                         s.p1y.data(), s.p2x.data(),      s.p2y.data(),
                         s.ox.data(),  s.oy.data(),       s.fate.data(),
                         true};
    auto run = [&] {
        if (path == BatchPath::Avx2 && avx2Available())
            batch::traceAvx2(arrays);
        else
            batch::traceBaseline(arrays);
    };
    run();

    // The loop's codes as the rays' paths: how many points, whether the second one is the
    // entry (or else the exit), whether the ray goes on.
    struct Shape {
        int count;
        RayFate fate;
        bool secondIsEntry;
        bool goesOn;
    };
    static constexpr Shape kShapes[] = {
        {1, RayFate::Missed, false, true},          {3, RayFate::Passed, true, true},
        {2, RayFate::Passed, false, true},          {2, RayFate::ReflectedAtEntry, true, false},
        {3, RayFate::ReflectedAtExit, true, false}, {2, RayFate::ReflectedAtExit, false, false},
    };
    // The rays' records from the loop's arrays; false where the loop marked a ray that it could
    // not take as it came (batch::Arrays::plain).
    std::size_t exact = 0;
    auto records = [&] {
        exact = 0;
        for (std::size_t i = 0; i < count; ++i) {
            TracedRay& ray = out[i];
            const double code = s.fate[i];
            if (code == batch::kFateNotPlain) return false;
            if (code == batch::kFateFallback) {
                ray = exactStep(starts[i], directions[i], circle, nOutside, nInside);
                ++exact;
                continue;
            }
            const Shape& shape = kShapes[static_cast<int>(code)];
            const Vec2 entry{s.p1x[i], s.p1y[i]}, exit{s.p2x[i], s.p2y[i]};
            ray.points[0] = starts[i];
            ray.points[1] = shape.count < 2 ? Vec2{} : shape.secondIsEntry ? entry : exit;
            ray.points[2] = shape.count < 3 ? Vec2{} : exit;
            ray.count = shape.count;
            ray.fate = shape.fate;
            if (shape.goesOn)
                ray.onward = Vec2{s.ox[i], s.oy[i]};
            else
                ray.onward.reset();
        }
        return true;
    };
    if (!records()) {
        // The batch again, each ray checked and its direction divided by its length.
        arrays.plain = false;
        run();
        records();
    }
    return exact;
}

}  // namespace lumera::optics
