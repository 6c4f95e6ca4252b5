#include "platform/raylight.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LUMERA_X86_64_AVX_STATE 1
#endif

namespace lumera {

namespace {

constexpr int kMaxLanes = 8;  // threads drawing segments at once
constexpr std::size_t kSegmentsPerLane = 1024;
constexpr int kRowsPerBand = 16;  // at least, in each band of the picture made at once
constexpr int kMaxBands = 8;      // bands of the picture made at once

// The tone curve 1 - exp(-x) as 8-bit values, x from 0 to ln 510 (where it reaches 254.5) in
// kToneSteps steps, each the curve at its middle: within 0.2 of the exact value.
constexpr int kToneSteps = 8192;
const double kToneTop = std::log(510.0);
const double kLn10 = std::log(10.0);

const std::array<std::uint8_t, kToneSteps>& toneCurve() {
    static const std::array<std::uint8_t, kToneSteps> curve = [] {
        std::array<std::uint8_t, kToneSteps> c{};
        for (int i = 0; i < kToneSteps; ++i)
            c[std::size_t(i)] = std::uint8_t(
                std::lround(255.0 * (1.0 - std::exp(-(i + 0.5) * kToneTop / kToneSteps))));
        c.back() = 255;
        return c;
    }();
    return curve;
}

// The histogram's bin of a brightness: from its float's exponent and the top 8 bits of its
// mantissa, 256 bins an octave from 2^-2 to 2^30 (the lowest and the highest take what lies
// beyond), in the order of the values.
constexpr std::uint32_t kLowestBinBits = (127u - 2u) << 8;
int binOf(float m) {
    const auto bits = std::int64_t(std::bit_cast<std::uint32_t>(m) >> 15) - kLowestBinBits;
    return int(std::clamp<std::int64_t>(bits, 0, 8191));
}
float binTop(int bin) {
    return std::bit_cast<float>((std::uint32_t(bin) + kLowestBinBits + 1) << 15);
}

// Qt's own painting (AVX code) may leave the upper halves of the ymm registers set, and then
// every SSE instruction of the baseline x86-64 code below pays for a merge: the accumulation ran
// 2.2 times slower inside a repaint than alone. vzeroupper clears them; it exists only where the
// processor has AVX, which is asked at run time.
#if defined(LUMERA_X86_64_AVX_STATE)
__attribute__((target("avx"))) void zeroUpperAvx() {
    _mm256_zeroupper();
}
void clearUpperHalves() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) zeroUpperAvx();
}
#else
void clearUpperHalves() {}
#endif

// Jobs 0 .. n - 1 shared by the calling thread and the pool's: each takes the next job not yet
// taken. The state is shared with the pool's tasks, so a task that starts after every job was
// taken (and the caller has gone on) finds nothing to do and touches nothing else.
class Batch {
  public:
    Batch(int n, std::function<void(int)> job) : n_(n), job_(std::move(job)) {}

    void work() {
        clearUpperHalves();
        for (int i; (i = next_.fetch_add(1)) < n_;) {
            std::exception_ptr error;
            try {
                job_(i);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(mutex_);
            if (error && !error_) error_ = error;
            if (++done_ == n_) ended_.notify_all();
        }
    }
    // Waits until every job has ended; rethrows the first exception of one.
    void wait() {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return done_ == n_; });
        if (error_) std::rethrow_exception(error_);
    }

  private:
    const int n_;
    const std::function<void(int)> job_;
    std::atomic<int> next_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
    int done_ = 0;
    std::exception_ptr error_;
};

// Runs job(0) .. job(n - 1) on this thread and on up to `threads` - 1 of the pool's, and
// returns when all have ended, whatever happened (a pool that cannot take a task leaves its
// jobs to the others).
void atOnce(int n, int threads, const std::function<void(int)>& job) {
    if (n <= 0) return;
    if (n == 1 || threads <= 1) {
        clearUpperHalves();
        for (int i = 0; i < n; ++i) job(i);
        return;
    }
    const auto batch = std::make_shared<Batch>(n, job);
    QThreadPool* pool = QThreadPool::globalInstance();
    try {
        for (int k = 1; k < std::min(n, threads); ++k) pool->start([batch] { batch->work(); });
    } catch (...) {
        // Fewer helpers: the jobs are done all the same.
    }
    batch->work();
    batch->wait();
}

// Clips the segment a-b to the rectangle [0, hiX] x [0, hiY] (Liang and Barsky); false if
// nothing of it lies inside. An end moved to an edge is put on it exactly: computed from an end
// far away it would miss the edge by the rounding of that end's size, and the first pixel on the
// edge would be lost.
bool clip(double& ax, double& ay, double& bx, double& by, double hiX, double hiY) {
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;
    const double dx = bx - ax, dy = by - ay;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {ax, hiX - ax, ay, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t0) t0 = r, edge0 = i;
        } else if (r < t1) {
            t1 = r, edge1 = i;
        }
        if (t0 > t1) return false;
    }
    const double edges[] = {0, hiX, 0, hiY};
    auto onto = [&](double t, int edge, double& x, double& y) {
        x = ax + t * dx;
        y = ay + t * dy;
        if (edge < 0) return;
        (edge < 2 ? x : y) = edges[edge];
        x = std::clamp(x, 0.0, hiX);
        y = std::clamp(y, 0.0, hiY);
    };
    double nx, ny;
    onto(t1, edge1, bx, by);
    onto(t0, edge0, nx, ny);
    ax = nx;
    ay = ny;
    return std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by);
}

// Adds the segment to the plane of w x h pixels, weights[c] (plane units) per column along its
// major axis to each of its `Into` channels, split between the two pixels across it: each
// column's two shares sum to the weight exactly. With three channels they lie side by side, a
// pixel's three values one after another (one cache line for all three), and the weights are
// signed: the planes' words add in two's complement, so a negative weight takes away what a
// positive one brought.
template <int Into>
void addSegment(std::uint32_t* plane, int w, int h, QLineF segment, const std::int32_t* weights) {
    if (w < 2 || h < 2) return;
    double ax = segment.x1(), ay = segment.y1(), bx = segment.x2(), by = segment.y2();
    // Pixel centres at whole coordinates: the centre line clipped to [0, w - 1] x [0, h - 1],
    // so that the pixel below it (y0) lies in the planes and the one above only at the edge
    // may not.
    if (!clip(ax, ay, bx, by, w - 1.0, h - 1.0)) return;
    const bool steep = std::fabs(by - ay) > std::fabs(bx - ax);
    if (steep) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const int first = int(std::ceil(ax)), last = int(std::floor(bx));
    if (last < first) return;
    // The minor coordinate in 16.16 fixed point, stepped by the gradient: its whole part is the
    // pixel below the line, its fraction the share of the pixel above.
    const double gradient = bx == ax ? 0.0 : (by - ay) / (bx - ax);
    const int minor = steep ? w : h;
    // From a pixel to the next one across, and from a column to the next one along.
    const std::ptrdiff_t across = (steep ? 1 : w) * std::ptrdiff_t(Into);
    const std::ptrdiff_t along = (steep ? w : 1) * std::ptrdiff_t(Into);
    const double start = std::clamp(ay + gradient * (first - ax), 0.0, minor - 1.0);
    std::int64_t y = std::int64_t(start * 65536.0 + 0.5);
    const std::int64_t step = std::int64_t(std::llround(gradient * 65536.0));
    const std::int64_t top = std::int64_t(minor - 1) << 16;
    if constexpr (Into == 1) {
        const auto weight = std::uint32_t(weights[0]);
        for (int x = first; x <= last; ++x, y += step) {
            const std::int64_t kept = std::clamp<std::int64_t>(y, 0, top);
            const int y0 = int(kept >> 16);
            const auto above = std::uint32_t((std::uint64_t(kept & 0xFFFF) * weight) >> 16);
            std::uint32_t* pixel = plane + std::ptrdiff_t(x) * along + std::ptrdiff_t(y0) * across;
            pixel[0] += weight - above;
            if (y0 + 1 < minor) pixel[across] += above;
        }
    } else {
        std::int64_t weight[Into];
        for (int c = 0; c < Into; ++c) weight[c] = weights[c];
        for (int x = first; x <= last; ++x, y += step) {
            const std::int64_t kept = std::clamp<std::int64_t>(y, 0, top);
            const int y0 = int(kept >> 16);
            const std::int64_t fraction = kept & 0xFFFF;
            std::uint32_t* pixel = plane + std::ptrdiff_t(x) * along + std::ptrdiff_t(y0) * across;
            const bool inside = y0 + 1 < minor;
            for (int c = 0; c < Into; ++c) {
                // Floored, also where negative: the two shares still sum to the weight.
                const std::int64_t above = (fraction * weight[c]) >> 16;
                pixel[c] += std::uint32_t(weight[c] - above);
                if (inside) pixel[across + c] += std::uint32_t(above);
            }
        }
    }
}

// The picture's pixels come from the default memory resource too, with the resource and their
// size in front of them for the image's cleanup.
struct PictureHeader {
    std::pmr::memory_resource* resource;
    std::size_t bytes;
};
constexpr std::size_t kHeaderBytes = 64;

QImage makePicture(QSize pixels) {
    std::pmr::memory_resource* resource = std::pmr::get_default_resource();
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    const std::size_t bytes =
        kHeaderBytes + std::size_t(bytesPerLine) * std::size_t(pixels.height());
    void* base = resource->allocate(bytes, kHeaderBytes);
    ::new (base) PictureHeader{resource, bytes};
    auto cleanup = [](void* info) {
        const PictureHeader header = *static_cast<PictureHeader*>(info);
        header.resource->deallocate(info, header.bytes, kHeaderBytes);
    };
    try {
        QImage image(static_cast<uchar*>(base) + kHeaderBytes, pixels.width(), pixels.height(),
                     bytesPerLine, QImage::Format_RGB32, cleanup, base);
        if (!image.isNull()) return image;
    } catch (...) {
        resource->deallocate(base, bytes, kHeaderBytes);
        throw;
    }
    resource->deallocate(base, bytes, kHeaderBytes);
    throw std::bad_alloc();
}

}  // namespace

const std::uint32_t* RayPlanes::plane(std::size_t i) const {
    return lanes_.empty()
               ? nullptr
               : lanes_[0].data() + i * std::size_t(size_.width()) * std::size_t(size_.height());
}

int RayPlanes::threads() const {
    return threads_ > 0 ? threads_ : QThreadPool::globalInstance()->maxThreadCount() + 1;
}

void RayPlanes::release() {
    lanes_.clear();
    lanes_.shrink_to_fit();
    size_ = QSize();
    count_ = 0;
}

// The planes for `lanes` threads, those kept where their size and count stay; all of them
// allocated before any thread starts.
void RayPlanes::prepare(QSize pixels, std::size_t planes, std::size_t lanes) {
    if (pixels != size_ || planes != count_) release();
    if (lanes_.size() > lanes) lanes_.resize(lanes);
    const std::size_t values = std::size_t(pixels.width()) * std::size_t(pixels.height()) * planes;
    try {
        while (lanes_.size() < lanes)
            lanes_.emplace_back(values, std::uint32_t(0), std::pmr::get_default_resource());
    } catch (...) {
        release();
        throw;
    }
    size_ = pixels;
    count_ = planes;
}

void RayPlanes::draw(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                     std::size_t planes, float weight) {
    planes = std::min(planes, segments.size());
    const auto unit = std::int32_t(std::lround(std::clamp(weight, 0.0f, 1e4f) * kUnit));
    drawInto(pixels, segments, planes, planes, 1, std::vector<std::int32_t>(planes, unit));
    sideBySide_ = false;
}

std::int32_t RayPlanes::value(std::size_t i, std::size_t pixel) const {
    if (sideBySide_) return std::int32_t(lanes_[0][pixel * count_ + i]);
    return std::int32_t(plane(i)[pixel]);
}

void RayPlanes::drawChannels(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                             const std::vector<LinearWeights>& shares, float weight) {
    const std::size_t lists = std::min(segments.size(), shares.size());
    // Each channel's running sum rounded, and each list given the step between two of them:
    // the lists' whole weights then sum to what the exact sum rounds to.
    const double unit = double(std::clamp(weight, 0.0f, 1e4f)) * kChannelUnit;
    std::vector<std::int32_t> weights(lists * 3);
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        std::int64_t before = 0;
        for (std::size_t i = 0; i < lists; ++i) {
            sum += double(shares[i][std::size_t(c)]) * unit;
            const std::int64_t now = std::llround(sum);
            weights[i * 3 + std::size_t(c)] = std::int32_t(now - before);
            before = now;
        }
    }
    drawInto(pixels, segments, 3, lists, 3, weights);
    sideBySide_ = true;
}

void RayPlanes::drawInto(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                         std::size_t planes, std::size_t lists, int into,
                         const std::vector<std::int32_t>& weights) {
    const int w = pixels.width(), h = pixels.height();
    const std::size_t area = std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0));
    const int most = threads();
    std::size_t total = 0;
    for (std::size_t i = 0; i < lists; ++i) total += segments[i].size() * std::size_t(into);
    const std::size_t byMemory =
        planes * area == 0 ? 1 : std::max<std::size_t>(1, kMaxValues / (planes * area));
    const int lanes = int(
        std::clamp<std::size_t>(total / kSegmentsPerLane, 1,
                                std::min<std::size_t>({std::size_t(most), kMaxLanes, byMemory})));
    prepare(pixels, planes, std::size_t(lanes));
    if (area == 0) return;

    atOnce(lanes, most, [&](int lane) {
        std::uint32_t* base = lanes_[std::size_t(lane)].data();
        // The other threads' planes were emptied as they were summed.
        if (lane == 0) std::fill_n(base, planes * area, 0u);
        for (std::size_t i = 0; i < lists; ++i) {
            const std::vector<QLineF>& lines = segments[i];
            const std::size_t from = lines.size() * std::size_t(lane) / std::size_t(lanes);
            const std::size_t to = lines.size() * std::size_t(lane + 1) / std::size_t(lanes);
            const std::int32_t* weight = weights.data() + i * std::size_t(into);
            if (into == 1)
                for (std::size_t k = from; k < to; ++k)
                    addSegment<1>(base + i * area, w, h, lines[k], weight);
            else
                for (std::size_t k = from; k < to; ++k) addSegment<3>(base, w, h, lines[k], weight);
        }
    });
    if (lanes == 1) return;
    // The other threads' planes summed into the first's, in bands of rows, and emptied for the
    // next frame on the way.
    const int bands = std::clamp(h / kRowsPerBand, 1, std::min(most, kMaxBands));
    // Side by side, a band's values of all channels lie together: one run of them.
    const std::size_t runs = into == 1 ? planes : 1, perPixel = into == 1 ? 1 : planes;
    atOnce(bands, most, [&](int band) {
        const std::size_t from =
            std::size_t(std::int64_t(band) * h / bands) * std::size_t(w) * perPixel;
        const std::size_t to =
            std::size_t(std::int64_t(band + 1) * h / bands) * std::size_t(w) * perPixel;
        for (std::size_t i = 0; i < runs; ++i) {
            std::uint32_t* sum = lanes_[0].data() + i * area;
            for (std::size_t lane = 1; lane < lanes_.size(); ++lane) {
                std::uint32_t* other = lanes_[lane].data() + i * area;
                for (std::size_t p = from; p < to; ++p) {
                    sum[p] += other[p];
                    other[p] = 0;
                }
            }
        }
    });
}

void RayLight::release() {
    planes_.release();
    histograms_.clear();
    histograms_.shrink_to_fit();
    picture_ = QImage();
}

QImage RayLight::prepare(QSize pixels, int bands) {
    if (histograms_.size() != std::size_t(bands)) histograms_.assign(std::size_t(bands), {});
    // At another size the last picture is of no use and goes first, with the planes, so that
    // no more than the new ones are held at once; the new one is the picture once drawn.
    QImage fresh;
    if (picture_.size() != pixels) {
        picture_ = QImage();
        planes_.release();
        fresh = makePicture(pixels);
    }
    return fresh;
}

namespace {
int bandsOf(int h, int threads) {
    return std::clamp(h / kRowsPerBand, 1, std::min(threads, kMaxBands));
}
}  // namespace

const QImage& RayLight::render(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                               float weight, const std::vector<QColor>& tints,
                               RayExposure exposure) {
    if (pixels.isEmpty()) {
        release();
        return picture_;
    }
    QImage fresh = prepare(pixels, bandsOf(pixels.height(), planes_.threads()));
    const std::size_t planes = std::min<std::size_t>({segments.size(), tints.size(), 3});
    planes_.draw(pixels, segments, planes, weight);
    if (!fresh.isNull()) picture_ = std::move(fresh);

    float tint[3][3] = {};
    for (std::size_t i = 0; i < planes; ++i) {
        tint[i][0] = float(tints[i].redF());
        tint[i][1] = float(tints[i].greenF());
        tint[i][2] = float(tints[i].blueF());
    }
    return expose(pixels.height(), tint, false, exposure);
}

const QImage& RayLight::renderChannels(QSize pixels,
                                       const std::vector<std::vector<QLineF>>& segments,
                                       float weight, const std::vector<LinearWeights>& shares,
                                       RayExposure exposure) {
    if (pixels.isEmpty()) {
        release();
        return picture_;
    }
    QImage fresh = prepare(pixels, bandsOf(pixels.height(), planes_.threads()));
    planes_.drawChannels(pixels, segments, shares, weight);
    if (!fresh.isNull()) picture_ = std::move(fresh);
    // Plane c is channel c, in the finer unit of drawChannels().
    constexpr float kPerUnit = float(RayPlanes::kUnit) / float(RayPlanes::kChannelUnit);
    const float tint[3][3] = {{kPerUnit, 0, 0}, {0, kPerUnit, 0}, {0, 0, kPerUnit}};
    return expose(pixels.height(), tint, true, exposure);
}

const QImage& RayLight::expose(int h, const float (&tint)[3][3], bool gamut, RayExposure exposure) {
    const int threads = planes_.threads();
    const int bands = bandsOf(h, threads);
    auto rows = [&](int band) {
        return std::pair{int(std::int64_t(band) * h / bands),
                         int(std::int64_t(band + 1) * h / bands)};
    };

    // The exposure, per plane unit of brightness.
    double perUnit = exposure.factor * kLn10 / RayPlanes::kUnit;
    if (exposure.automatic) {
        atOnce(bands, threads, [&](int band) {
            const auto [first, end] = rows(band);
            count(first, end, tint, gamut, histograms_[std::size_t(band)]);
        });
        std::uint64_t lit = 0;
        for (const Histogram& histogram : histograms_)
            for (std::uint32_t n : histogram) lit += n;
        perUnit = double(factor_) * kLn10 / RayPlanes::kUnit;
        if (lit > 0) {
            // The brightest 1 % (at least one pixel): the bin where they begin, and its top.
            const std::uint64_t brightest = std::max<std::uint64_t>(1, (lit + 99) / 100);
            std::uint64_t above = 0;
            int bin = kBins - 1;
            for (; bin > 0; --bin) {
                for (const Histogram& histogram : histograms_) above += histogram[std::size_t(bin)];
                if (above >= brightest) break;
            }
            perUnit = kLn10 / binTop(bin);
        }
    }
    factor_ = float(perUnit * RayPlanes::kUnit / kLn10);

    float scale[3][3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            scale[i][c] = float(tint[i][c] * perUnit * kToneSteps / kToneTop);
    atOnce(bands, threads, [&](int band) {
        const auto [first, end] = rows(band);
        toImage(first, end, scale, gamut);
    });
    return picture_;
}

// The planes' values of a pixel at a time, one plane or three: of two colours, the missing
// third reads the first again (its tint and scale are 0). A run of kRun pixels dark in every
// plane is known at once (the usual case: most of the view is black).
namespace {
template <std::size_t N>
struct PixelPlanes {
    static constexpr std::size_t kRun = 16;
    const std::uint32_t* p[N];
    std::size_t stride = 1;  // from a pixel's value to the next pixel's

    explicit PixelPlanes(const RayPlanes& planes) {
        if (planes.sideBySide()) {
            stride = planes.count();
            for (std::size_t i = 0; i < N; ++i) p[i] = planes.plane(0) + std::min(i, stride - 1);
            return;
        }
        for (std::size_t i = 0; i < N; ++i) p[i] = planes.plane(std::min(i, planes.count() - 1));
    }
    bool dark(std::size_t from) const {
        std::uint32_t any = 0;
        for (std::size_t k = from; k < from + kRun; ++k)
            for (std::size_t i = 0; i < N; ++i) any |= p[i][k * stride];
        return any == 0;
    }
    // The channel c of the pixel: the planes' values times their factors.
    float mix(std::size_t k, const float (&f)[3][3], int c) const {
        float v = 0;
        for (std::size_t i = 0; i < N; ++i) v += float(std::int32_t(p[i][k * stride])) * f[i][c];
        return v;
    }
    // The pixel's three channels, brought into the gamut where `gamut` (as
    // optics::intoGamut: towards the grey of its luminance until none is negative), none below 0.
    std::array<float, 3> colour(std::size_t k, const float (&f)[3][3], bool gamut) const {
        std::array<float, 3> v{mix(k, f, 0), mix(k, f, 1), mix(k, f, 2)};
        if (!gamut) return v;  // tinted planes of light: never below 0
        const float lowest = std::min({v[0], v[1], v[2]});
        if (gamut && lowest < 0) {
            const float luminance = 0.2126f * v[0] + 0.7152f * v[1] + 0.0722f * v[2];
            if (luminance <= 0) return {0, 0, 0};
            const float keep = luminance / (luminance - lowest);
            for (float& c : v) c = luminance + keep * (c - luminance);
        }
        for (float& c : v) c = std::max(c, 0.0f);
        return v;
    }
};

// Each pixel of [from, end) given to `dark` for a dark run, otherwise to `lit` one by one.
template <typename Planes, typename Dark, typename Lit>
void eachPixel(const Planes& planes, std::size_t from, std::size_t end, Dark dark, Lit lit) {
    std::size_t k = from;
    for (; k + Planes::kRun <= end; k += Planes::kRun) {
        if (planes.dark(k))
            dark(k);
        else
            for (std::size_t j = k; j < k + Planes::kRun; ++j) lit(j);
    }
    for (; k < end; ++k) lit(k);
}
}  // namespace

// The histogram of the rows' lit pixels by brightness: the colour's largest channel, the tints
// taken at 0 .. 1.
void RayLight::count(int firstRow, int endRow, const float (&tint)[3][3], bool gamut,
                     Histogram& histogram) const {
    std::fill(histogram.begin(), histogram.end(), 0u);
    const std::size_t width = std::size_t(planes_.size().width());
    const std::size_t from = std::size_t(firstRow) * width, end = std::size_t(endRow) * width;
    auto run = [&](const auto& planes) {
        eachPixel(
            planes, from, end, [](std::size_t) {},
            [&](std::size_t k) {
                const std::array<float, 3> v = planes.colour(k, tint, gamut);
                const float m = std::max({v[0], v[1], v[2]});
                if (m > 0) ++histogram[std::size_t(binOf(m))];
            });
    };
    if (planes_.count() == 1) run(PixelPlanes<1>(planes_));
    if (planes_.count() > 1) run(PixelPlanes<3>(planes_));
}

// The rows of the picture: each channel the planes' values times `scale` (the tint, the
// exposure and the tone curve's steps per unit), then the curve (whose first step is black).
void RayLight::toImage(int firstRow, int endRow, const float (&scale)[3][3], bool gamut) {
    const std::array<std::uint8_t, kToneSteps>& curve = toneCurve();
    const std::size_t width = std::size_t(planes_.size().width());
    auto* out = reinterpret_cast<QRgb*>(picture_.bits());  // rows without padding: 4 bytes a pixel
    const std::size_t from = std::size_t(firstRow) * width, end = std::size_t(endRow) * width;
    constexpr float kTop = float(kToneSteps - 1);
    auto channel = [&](float v) { return unsigned(curve[std::size_t(std::min(v, kTop))]); };
    auto run = [&](const auto& planes) {
        eachPixel(
            planes, from, end,
            [&](std::size_t k) { std::fill_n(out + k, planes.kRun, 0xFF000000u); },
            [&](std::size_t k) {
                const std::array<float, 3> v = planes.colour(k, scale, gamut);
                out[k] = 0xFF000000u | channel(v[0]) << 16 | channel(v[1]) << 8 | channel(v[2]);
            });
    };
    if (planes_.count() == 0) std::fill(out + from, out + end, 0xFF000000u);
    if (planes_.count() == 1) run(PixelPlanes<1>(planes_));
    if (planes_.count() > 1) run(PixelPlanes<3>(planes_));
}

}  // namespace lumera
