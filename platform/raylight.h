#pragma once
// The light of many rays, summed where they overlap: a plane of intensities per colour at the
// view's device resolution, each ray added along its line with antialiasing, then turned into
// an image through an exposure and a tone curve (each pixel the sum of the colours times their
// intensities, brightened by the exposure and compressed towards white).
//
// Written by hand because the painter is too slow for this: 1000 rays in three colours are
// 9000 segments, and QPainter takes about 126 ms for them antialiased and translucent (50 ms
// opaque; measured on 700 x 520 pixels), where a drag step has 16.7 ms in all. Summing also
// shows where the rays crowd together (the caustic), which overdrawn translucent lines hide.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QSize>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace lumera {

// How bright the light is drawn. Automatic: the brightest 1 % of lit pixels begin where
// the tone curve gives 90 % of white, so only they may reach white, and a plain beam or the
// caustic's edge keep their shades however many rays there are. Manual: `factor` times the
// exposure at which a pixel crossed by one ray of weight 1 is at 90 % of white.
struct RayExposure {
    bool automatic = true;
    float factor = 1.0f;
};

// A list of segments' share of white in linear sRGB (red, green, blue), signed: a spectral line's
// colour lies outside the sRGB gamut, so one component is negative for most of them, and only the
// sum of all lines in a pixel is brought into the gamut when it is shown.
using LinearWeights = std::array<float, 3>;

// The summed light of segments: a plane of whole numbers per colour, each segment added along
// its line with antialiasing, kUnit per unit of weight. The segments are drawn by the threads of
// Qt's global pool, split evenly between them, each thread into planes of its own, and those are
// then summed, in bands of rows, also on the pool: whole numbers sum to the same in whatever
// order, so the planes do not depend on how many threads drew them.
class RayPlanes {
  public:
    static constexpr std::uint32_t kUnit = 4096;  // a plane's value for a whole unit of weight
    // Every value kept, in all threads' planes together: 2^26 (256 MB). Fewer threads draw
    // where their planes would take more.
    static constexpr std::size_t kMaxValues = std::size_t(1) << 26;

    // At most `threads` threads draw at once, this one included (0: as many as Qt's global
    // pool has, this one added; 1: this thread alone).
    explicit RayPlanes(int threads = 0) : threads_(threads) {}

    // Draws `segments[i]` (device pixels, anywhere: clipped here) into plane i for i below
    // `planes`, in place of what was drawn before: each adds `weight` (in steps of 1 / kUnit)
    // per pixel of its length along its major axis, shared between the two pixels nearest its
    // centre line (Wu's antialiasing; the two shares sum to the weight exactly). Every thread has
    // ended when this returns, also when it throws. Throws std::bad_alloc when the planes cannot
    // be had; there are none then.
    void draw(QSize pixels, const std::vector<std::vector<QLineF>>& segments, std::size_t planes,
              float weight);
    // Draws every list of `segments` into three planes at once, red, green and blue, each list
    // adding `weight` times its `shares[i]` to each (in steps of 1 / kChannelUnit, the shares
    // rounded so that those of all lists sum per channel to what their sum rounds to). The
    // values are signed (two's complement in the planes' words), a pixel's three side by side:
    // value(c, pixel).
    void drawChannels(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                      const std::vector<LinearWeights>& shares, float weight);
    // A unit of weight in the planes of drawChannels(): finer than kUnit, so that 32 lines of a
    // few hundredths of a unit each keep their sum within 0.1 %.
    static constexpr std::int32_t kChannelUnit = 65536;

    QSize size() const { return size_; }
    std::size_t count() const { return count_; }
    // Plane i's values, size().width() x size().height() of them, row after row (after draw();
    // after drawChannels() plane(0) holds them all, a pixel's count() values side by side).
    const std::uint32_t* plane(std::size_t i) const;
    // Plane (or channel) i's value at the pixel (row * width + column), signed.
    std::int32_t value(std::size_t i, std::size_t pixel) const;
    // Whether the planes lie side by side (drawChannels()) rather than one after another.
    bool sideBySide() const { return sideBySide_; }
    // The most threads working at once.
    int threads() const;
    // Gives the memory of the planes back.
    void release();

  private:
    using Lane = std::pmr::vector<std::uint32_t>;  // the planes of one thread, one after another
    void prepare(QSize pixels, std::size_t planes, std::size_t lanes);
    // The lists of `segments` into `planes` planes: list i adds weights[i * into + c] to plane
    // `plane(i) + c` for c below `into`.
    void drawInto(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                  std::size_t planes, std::size_t lists, int into,
                  const std::vector<std::int32_t>& weights);

    int threads_;
    bool sideBySide_ = false;
    QSize size_;
    std::size_t count_ = 0;
    std::vector<Lane> lanes_;
};

// The picture of the planes: each pixel's colour, `tints[i]` times the value of plane i summed
// over the planes, exposed and put through the tone curve 1 - exp(-x) per channel (black where
// no ray passes). The planes and the picture are kept from frame to frame and made again only
// when the size, the colours or the threads drawing change, so a picture that shrinks gives its
// memory back. They come from the default memory resource (std::pmr::get_default_resource()) at
// the moment they are made; where it cannot give them, render() throws std::bad_alloc and leaves
// the last picture as it was. The caller bounds the size.
class RayLight {
  public:
    explicit RayLight(int threads = 0) : planes_(threads) {}

    // The picture of `segments[i]` in plane i (RayPlanes::draw), up to three planes, each
    // pixel's colour their sum tinted by `tints`, exposed by `exposure`. Every thread has ended
    // when this returns, also when it throws. Throws std::bad_alloc when the planes or the
    // picture cannot be had; picture() is then the one before.
    const QImage& render(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                         float weight, const std::vector<QColor>& tints, RayExposure exposure = {});

    // The picture of light in many colours: `segments[i]` adds `weight` times `shares[i]`
    // (linear sRGB, signed: RayPlanes::drawChannels) to each pixel it crosses, and each pixel's
    // sum is brought into the gamut (desaturated towards the grey of its own luminance until no
    // channel is negative) before it is exposed and toned as render() does. Lines that sum to
    // (1, 1, 1) are white where they overlap, each its own colour where it lies alone.
    const QImage& renderChannels(QSize pixels, const std::vector<std::vector<QLineF>>& segments,
                                 float weight, const std::vector<LinearWeights>& shares,
                                 RayExposure exposure = {});

    // The last picture made (null before the first, after release() and after a render of no
    // pixels).
    const QImage& picture() const { return picture_; }
    // The exposure the last picture was made with, as a manual factor (the automatic one as
    // it was chosen).
    float exposure() const { return factor_; }
    // Gives the memory of the planes and the picture back.
    void release();

  private:
    static constexpr int kBins = 8192;  // of the histogram of brightness
    using Histogram = std::array<std::uint32_t, kBins>;

    // The picture from the planes drawn, their channels mixed by `tint` (rows: planes), the
    // sum brought into the gamut where `gamut`.
    const QImage& expose(int h, const float (&tint)[3][3], bool gamut, RayExposure exposure);
    void count(int firstRow, int endRow, const float (&tint)[3][3], bool gamut,
               Histogram& histogram) const;
    void toImage(int firstRow, int endRow, const float (&scale)[3][3], bool gamut);
    // The picture of the size, the one before kept where it has it; planes released first.
    QImage prepare(QSize pixels, int bands);

    RayPlanes planes_;
    std::vector<Histogram> histograms_;
    QImage picture_;
    float factor_ = 1.0f;
};

}  // namespace lumera
