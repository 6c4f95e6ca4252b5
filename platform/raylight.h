#pragma once
// The light of many rays, summed where they overlap: a plane of intensities per colour at the
// view's device resolution, each ray added along its line with antialiasing, then turned into
// an image (each pixel the sum of the colours times their intensities, saturating at white).
//
// Written by hand because the painter is too slow for this: 1000 rays in three colours are
// 9000 segments, and QPainter takes about 126 ms for them antialiased and translucent (50 ms
// opaque; measured on 700 x 520 pixels), where a drag step has 16.7 ms in all. Summing also
// shows where the rays crowd together (the caustic), which overdrawn translucent lines hide.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QSize>
#include <cstddef>
#include <vector>

namespace lumera {

class RayLight {
  public:
    // The picture of `segments[i]` (device pixels, anywhere: clipped here) in plane i, each
    // added with `weight` per pixel of its length along its major axis, shared between the two
    // pixels nearest its centre line (Wu's antialiasing); then each pixel `tints[i]` times the
    // intensity of plane i, summed, each channel saturating at 255 (black where no ray passes).
    // The planes are drawn at once, each on a thread of its own (the first on this one), and
    // the picture in three bands of rows likewise; every thread has ended when this returns.
    QImage render(QSize pixels, const std::vector<std::vector<QLineF>>& segments, float weight,
                  const std::vector<QColor>& tints);

  private:
    void addSegment(std::size_t plane, QLineF segment, float weight);
    void toImage(uchar* bits, qsizetype bytesPerLine, int firstRow, int endRow,
                 const std::vector<QColor>& tints) const;

    QSize size_;
    std::vector<std::vector<float>> planes_;
};

}  // namespace lumera
