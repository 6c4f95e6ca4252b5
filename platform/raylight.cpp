#include "platform/raylight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace lumera {

namespace {

// Clips the segment a-b to the rectangle [lo, hi] in both coordinates (Liang and Barsky);
// false if nothing of it lies inside.
bool clip(double& ax, double& ay, double& bx, double& by, double hiX, double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {ax, hiX - ax, ay, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = ax + t0 * dx;
    ay = ay + t0 * dy;
    return true;
}

}  // namespace

// Runs job(0) on this thread and job(1) .. job(n - 1) on threads of their own, and waits.
template <typename Job>
void atOnce(std::size_t n, const Job& job) {
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < n; ++i) workers.emplace_back([&job, i] { job(i); });
    if (n > 0) job(0);
    for (std::thread& worker : workers) worker.join();
}

QImage RayLight::render(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                        float weight, const std::vector<QColor>& tints) {
    size_ = pixels;
    planes_.resize(segments.size());
    const std::size_t area = std::size_t(pixels.width()) * std::size_t(pixels.height());
    atOnce(segments.size(), [&](std::size_t i) {
        planes_[i].assign(area, 0.0f);
        for (const QLineF& segment : segments[i]) addSegment(i, segment, weight);
    });
    QImage out(pixels, QImage::Format_RGB32);
    uchar* bits = out.bits();
    const qsizetype bytesPerLine = out.bytesPerLine();
    const std::size_t bands = 3;
    atOnce(bands, [&](std::size_t band) {
        toImage(bits, bytesPerLine, int(band * std::size_t(pixels.height()) / bands),
                int((band + 1) * std::size_t(pixels.height()) / bands), tints);
    });
    return out;
}

void RayLight::addSegment(std::size_t colour, QLineF segment, float weight) {
    const int w = size_.width(), h = size_.height();
    if (w < 2 || h < 2) return;
    double ax = segment.x1(), ay = segment.y1(), bx = segment.x2(), by = segment.y2();
    // Pixel centres at whole coordinates: the centre line clipped to [0, w - 1] x [0, h - 1],
    // so that the pixel below it (y0) lies in the planes and the one above only at the edge
    // may not.
    if (!clip(ax, ay, bx, by, w - 1.0, h - 1.0)) return;
    float* plane = planes_[colour].data();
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
    const std::ptrdiff_t across = steep ? 1 : w;  // from a pixel to the next one across
    const std::ptrdiff_t along = steep ? w : 1;   // from a column to the next one along
    const double start = std::clamp(ay + gradient * (first - ax), 0.0, minor - 1.0);
    std::int64_t y = std::int64_t(start * 65536.0 + 0.5);
    const std::int64_t step = std::int64_t(std::llround(gradient * 65536.0));
    const std::int64_t top = std::int64_t(minor - 1) << 16;
    const float scale = weight / 65536.0f;
    for (int x = first; x <= last; ++x, y += step) {
        const std::int64_t kept = std::clamp<std::int64_t>(y, 0, top);
        const int y0 = int(kept >> 16);
        const float above = float(kept & 0xFFFF) * scale;
        float* pixel = plane + std::ptrdiff_t(x) * along + std::ptrdiff_t(y0) * across;
        pixel[0] += weight - above;
        if (y0 + 1 < minor) pixel[across] += above;
    }
}

void RayLight::toImage(uchar* bits, qsizetype bytesPerLine, int firstRow, int endRow,
                       const std::vector<QColor>& tints) const {
    // Up to three planes; the missing ones read as empty with no tint.
    float tint[3][3] = {};
    const float* plane[3] = {};
    const std::size_t count = std::min<std::size_t>({planes_.size(), tints.size(), 3});
    for (std::size_t i = 0; i < count; ++i) {
        tint[i][0] = float(tints[i].redF()) * 255.0f;
        tint[i][1] = float(tints[i].greenF()) * 255.0f;
        tint[i][2] = float(tints[i].blueF()) * 255.0f;
        plane[i] = planes_[i].data();
    }
    const std::size_t width = std::size_t(size_.width());
    auto channel = [](float v) { return unsigned(int(std::min(v, 255.0f))); };
    for (int y = firstRow; y < endRow; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        const std::size_t row = std::size_t(y) * width;
        if (count == 1) {
            const float* p0 = plane[0] + row;
            for (std::size_t x = 0; x < width; ++x)
                line[x] = 0xFF000000u | channel(p0[x] * tint[0][0]) << 16 |
                          channel(p0[x] * tint[0][1]) << 8 | channel(p0[x] * tint[0][2]);
        } else if (count == 3) {
            const float *p0 = plane[0] + row, *p1 = plane[1] + row, *p2 = plane[2] + row;
            for (std::size_t x = 0; x < width; ++x) {
                const float r = p0[x] * tint[0][0] + p1[x] * tint[1][0] + p2[x] * tint[2][0];
                const float g = p0[x] * tint[0][1] + p1[x] * tint[1][1] + p2[x] * tint[2][1];
                const float b = p0[x] * tint[0][2] + p1[x] * tint[1][2] + p2[x] * tint[2][2];
                line[x] = 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
            }
        } else {
            for (std::size_t x = 0; x < width; ++x) {
                float r = 0, g = 0, b = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    r += plane[i][row + x] * tint[i][0];
                    g += plane[i][row + x] * tint[i][1];
                    b += plane[i][row + x] * tint[i][2];
                }
                line[x] = 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
            }
        }
    }
}

}  // namespace lumera
