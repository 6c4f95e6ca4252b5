// What this machine can do for the live view's summed light, with nothing of the program: the
// segments of a parallel beam through a glass ball in three colours (entry, inside, exit to the
// view's edge; Snell's law in vectors), drawn as the view draws them (Wu's antialiasing along
// the major axis, whole-number planes), split evenly over threads kept waiting at a barrier,
// each into private planes, which are then summed in bands of rows while each pixel is toned
// (a lookup table) into a 32-bit picture. Prints the median frame for several thread counts.
//
//   lumera_light_limit [rays per colour] [width] [height]   (10000 694 510 unless given)

#include <algorithm>
#include <array>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Traces a fan of parallel rays through the ball once per refractive index, then times only the
// drawing and summing of the resulting segments. The geometry is in ball units with y upwards, and
// beam() turns it into pixel coordinates before anything is drawn. Each frame is two Pool::run
// calls: the first has each thread clear its own planes and draw its share of the segments, the
// second adds the planes row by row and tones them. The barrier between the two lets the summing
// read other threads' planes without locks.
struct Segment {
    double ax, ay, bx, by;
};

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

// The direction refracted from d (unit) at a boundary of unit normal n facing the ray, from
// index n1 into n2.
Vec refract(Vec d, Vec n, double eta) {
    // The normal faces the ray, so the dot product is negative and c is the positive cosine of
    // incidence. eta is the ratio n1 / n2.
    const double c = -dot(d, n);
    // The squared cosine of the refracted angle. It goes negative on total reflection, where the
    // square root below would give NaN, so a caller going into the thinner medium must test for
    // that first.
    const double k = 1 - eta * eta * (1 - c * c);
    return eta * d + (eta * c - std::sqrt(k)) * n;
}

// Where the ray from p along d (unit) meets the circle of radius r about the origin, the far
// (`far`) or the near root.
Vec meet(Vec p, Vec d, double r, bool far) {
    // With d of unit length the distance t solves t² + 2bt + c = 0. The line must actually reach
    // the circle, or the root is NaN; beam() keeps its rays within 80 of the axis of a ball of
    // radius 100.
    const double b = dot(p, d), c = dot(p, p) - r * r;
    const double s = std::sqrt(b * b - c);
    return p + (far ? -b + s : -b - s) * d;
}

std::vector<Segment> beam(int rays, double n, double scale, double cx, double cy, double edge) {
    const double r = 100, half = 80;
    std::vector<Segment> out;
    // Screen rows grow downwards, hence the minus on y.
    auto px = [&](Vec p) { return Vec{cx + p.x * scale, cy - p.y * scale}; };
    auto add = [&](Vec a, Vec b) {
        const Vec pa = px(a), pb = px(b);
        out.push_back({pa.x, pa.y, pb.x, pb.y});
    };
    for (int i = 0; i < rays; ++i) {
        // Rays sit at the middles of equal strips: 4 rays would give heights -60, -20, 20 and 60.
        const double h = -half + 2 * half * (i + 0.5) / rays;
        const Vec start{-edge, h};
        const Vec d{1, 0};
        const Vec in = meet(start, d, r, false);
        add(start, in);
        const Vec d1 = refract(d, (1 / r) * in, 1 / n);
        const Vec out1 = meet(in, d1, r, true);
        add(in, out1);
        // The ray now leaves from inside, so the normal is turned inwards to face it, as refract()
        // expects.
        const Vec n2 = (-1 / r) * out1;
        // The same k that refract() computes, tested here because a totally reflected ray has no
        // exit segment and adds two segments instead of three.
        const double k = 1 - n * n * (1 - dot(d1, n2) * dot(d1, n2));
        if (k < 0) continue;
        const Vec d2 = refract(d1, n2, n);
        add(out1, out1 + 2 * edge * d2);
    }
    return out;
}

// Liang-Barsky clipping: t0 and t1 bound the part of the segment inside all four borders, and the
// ends are rewritten in place. From x = -10 to 10 the left border gives t = 0.5, so the start
// moves to x = 0. On false the ends are left unchanged.
bool clip(double& ax, double& ay, double& bx, double& by, double hiX, double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {ax, hiX - ax, ay, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this border: the segment is either wholly outside it or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The far end goes first, since it is computed from the original ax and ay.
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = ax + t0 * dx;
    ay = ay + t0 * dy;
    return true;
}

void draw(std::uint32_t* plane, int w, int h, Segment s, std::uint32_t weight) {
    double ax = s.ax, ay = s.ay, bx = s.bx, by = s.by;
    if (!clip(ax, ay, bx, by, w - 1.0, h - 1.0)) return;
    const bool steep = std::fabs(by - ay) > std::fabs(bx - ax);
    // From here x is the major axis and y the minor one, whatever the direction on screen; the two
    // strides below undo the swap.
    if (steep) std::swap(ax, ay), std::swap(bx, by);
    if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
    const int first = int(std::ceil(ax)), last = int(std::floor(bx));
    if (last < first) return;
    const double g = bx == ax ? 0.0 : (by - ay) / (bx - ax);
    const int minor = steep ? w : h;
    const std::ptrdiff_t across = steep ? 1 : w, along = steep ? w : 1;
    // The minor coordinate in 16.16 fixed point, taken at the first whole column rather than at
    // the clipped end.
    std::int64_t y =
        std::int64_t(std::clamp(ay + g * (first - ax), 0.0, minor - 1.0) * 65536.0 + 0.5);
    const std::int64_t step = std::llround(g * 65536.0), top = std::int64_t(minor - 1) << 16;
    for (int x = first; x <= last; ++x, y += step) {
        // The rounded step can drift slightly past the border over a long line, so each position
        // is clamped before it becomes an index.
        const std::int64_t k = std::clamp<std::int64_t>(y, 0, top);
        const int y0 = int(k >> 16);
        // The fraction goes to the next row and the rest stays, so a column always adds exactly
        // weight. At 10.25 with weight 614, row 11 gets 153 and row 10 gets 461.
        const auto above = std::uint32_t((std::uint64_t(k & 0xFFFF) * weight) >> 16);
        std::uint32_t* p = plane + x * along + y0 * across;
        p[0] += weight - above;
        if (y0 + 1 < minor) p[across] += above;
    }
}

// Threads kept waiting at a barrier, each running the frame's job with its index.
class Pool {
  public:
    // The caller acts as thread 0, so only n - 1 threads are started while both barriers count n.
    explicit Pool(int n) : n_(n), start_(n), end_(n) {
        for (int i = 1; i < n; ++i)
            threads_.emplace_back([this, i] {
                for (;;) {
                    start_.arrive_and_wait();
                    if (stop_) return;
                    job_(i);
                    end_.arrive_and_wait();
                }
            });
    }
    ~Pool() {
        // Set before the start barrier is released, so the woken threads see it and return without
        // touching end_.
        stop_ = true;
        start_.arrive_and_wait();
    }
    void run(const std::function<void(int)>& job) {
        // Workers read job_ only after the start barrier, which makes this write visible to them.
        // run() returns once all have finished, so the job may refer to the caller's locals.
        job_ = job;
        start_.arrive_and_wait();
        job_(0);
        end_.arrive_and_wait();
    }
    int size() const { return n_; }

  private:
    int n_;
    std::barrier<> start_, end_;
    std::function<void(int)> job_;
    bool stop_ = false;
    // Declared last so that it is destroyed first: the threads are joined while the barriers and
    // the job still exist.
    std::vector<std::jthread> threads_;
};

}  // namespace

int main(int argc, char** argv) {
    const int rays = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int w = argc > 2 ? std::atoi(argv[2]) : 694, h = argc > 3 ? std::atoi(argv[3]) : 510;
    const double scale = std::min(w / 1200.0, h / 600.0);
    // Half the view's width in ball units: 600 for the default size, where scale is 694 / 1200.
    const double edge = w / 2.0 / scale;
    std::vector<std::vector<Segment>> colours;
    for (double n : {1.6150, 1.6200, 1.6321})
        colours.push_back(beam(rays, n, scale, w / 2.0, h / 2.0, edge));
    const std::size_t area = std::size_t(w) * std::size_t(h);
    // 4096 is full strength. For 10000 rays, 120 / 10000 is raised to 0.15, giving a weight of
    // 614.
    const auto weight = std::uint32_t(std::lround(std::clamp(120.0 / rays, 0.15, 1.0) * 4096));
    std::array<std::uint8_t, 8192> tone{};
    for (int i = 0; i < 8192; ++i)
        tone[std::size_t(i)] =
            std::uint8_t(std::lround(255 * (1 - std::exp(-(i + 0.5) * std::log(510.0) / 8192))));
    std::vector<std::uint32_t> picture(area);
    const int hardware = int(std::thread::hardware_concurrency());
    std::printf("%d rays x 3 colours, %zu segments, %d x %d pixels\n", rays, colours[0].size() * 3,
                w, h);
    for (int threads : {1, 2, 4, 8, 12, hardware}) {
        if (threads > hardware) continue;
        Pool pool(threads);
        std::vector<std::vector<std::uint32_t>> planes(std::size_t(threads),
                                                       std::vector<std::uint32_t>(3 * area));
        // Turns a sum into a table index so that the tone becomes 255 * (1 - 10^(-sum / 40000)): a
        // sum of 40000 lands on entry 3025, level 229.
        const float k = float(std::log(10.0) / 40000.0 * 8192 / std::log(510.0));
        std::vector<double> frames;
        for (int frame = 0; frame < 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            pool.run([&](int t) {
                std::uint32_t* mine = planes[std::size_t(t)].data();
                std::fill_n(mine, 3 * area, 0u);
                for (std::size_t c = 0; c < 3; ++c) {
                    const std::vector<Segment>& s = colours[c];
                    // Neighbouring shares meet without gap or overlap: 10 segments over 4 threads
                    // start at 0, 2, 5 and 7.
                    for (std::size_t i = s.size() * std::size_t(t) / std::size_t(threads);
                         i < s.size() * std::size_t(t + 1) / std::size_t(threads); ++i)
                        draw(mine + c * area, w, h, s[i], weight);
                }
            });
            pool.run([&](int t) {
                // Bands of rows are disjoint, so threads write to the picture without locking.
                const int first = h * t / threads, end = h * (t + 1) / threads;
                std::vector<std::uint32_t> sum(3 * std::size_t(w));
                auto ch = [&](float x) {
                    // Sums beyond the table's end take its last, brightest entry.
                    return unsigned(tone[std::size_t(std::min(x, 8191.0f))]);
                };
                for (int y = first; y < end; ++y) {
                    const std::size_t row = std::size_t(y) * std::size_t(w);
                    for (std::size_t c = 0; c < 3; ++c) {
                        std::uint32_t* into = sum.data() + c * std::size_t(w);
                        const std::uint32_t* lane0 = planes[0].data() + c * area + row;
                        std::copy_n(lane0, w, into);
                        for (int l = 1; l < threads; ++l) {
                            const std::uint32_t* other =
                                planes[std::size_t(l)].data() + c * area + row;
                            for (int x = 0; x < w; ++x) into[x] += other[x];
                        }
                    }
                    for (int x = 0; x < w; ++x)
                        picture[row + std::size_t(x)] =
                            0xFF000000u | ch(float(sum[std::size_t(x)]) * k) << 16 |
                            ch(float(sum[std::size_t(w + x)]) * k) << 8 |
                            ch(float(sum[std::size_t(2 * w + x)]) * k);
                }
            });
            frames.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frames.begin(), frames.end());
        std::printf("  %2d threads: %.2f ms a frame (median of %zu)\n", threads,
                    frames[frames.size() / 2] * 1e3, frames.size());
    }
    return 0;
}
