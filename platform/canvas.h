#pragma once
// A persistent bitmap with the state of a classic desktop canvas: pen colour, brush colour,
// brush style, font colour and pen position stay as the last operation left them.
// Coordinates are canvas pixels, column to the right and row downward.
//
// On a screen of a device pixel ratio above 1 the canvas keeps, beside that bitmap, a picture of
// the same drawing at device resolution, which is what the screen shows: every operation draws
// on both, lines one device pixel wide and text at the device's size. The bitmap itself stays
// the classic one pixel for pixel at any ratio; it is what is saved, copied and read back.

#include "platform/colors.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

class QPainter;

namespace lumera {

// Brush styles, numbered as the scene stores them.
enum TBrushStyle : int {
    bsSolid = 0,
    bsClear = 1,
    bsHorizontal = 2,
    bsVertical = 3,
    bsFDiagonal = 4,
    bsBDiagonal = 5,
    bsCross = 6,
    bsDiagCross = 7,
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

    // Sets the device pixel ratio (below 1 taken as 1, above 8 as 8). Going above 1 starts the
    // device picture from the bitmap, each pixel enlarged (what was drawn before is not drawn
    // again); at 1 there is none.
    void setDeviceRatio(qreal ratio);
    qreal deviceRatio() const { return ratio_; }
    // The picture at device resolution, its devicePixelRatio the canvas's; at ratio 1 the bitmap.
    const QImage& deviceImage() const { return device_.isNull() ? image_ : device_; }
    // A canvas coordinate at device resolution: floor(v * ratio), exact for any v within kFar,
    // held within kFar.
    std::int64_t toDevice(std::int64_t v) const;

    TColor penColor = clBlack;
    TColor brushColor = clWhite;
    TBrushStyle brushStyle = bsSolid;
    TColor fontColor = clBlack;

    std::int64_t penX() const { return penX_; }
    std::int64_t penY() const { return penY_; }

    // One pixel takes colour c; a pixel outside the bitmap is ignored.
    void setPixel(int x, int y, TColor c);
    // The pen position and the ends of lines may lie far outside the bitmap: up to kFar pixels
    // from it in each direction (farther ones are held at that bound).
    static constexpr std::int64_t kFar = std::int64_t(1) << 60;
    // Sets the pen position; draws nothing.
    void moveTo(std::int64_t x, std::int64_t y);
    // A straight line (Bresenham, a tie stepping the minor axis) in the pen colour from the pen
    // position towards (x, y), that pixel itself left out; (x, y) becomes the pen position. The
    // line is clipped to the bitmap exactly however far away its ends lie, and costs only the
    // pixels that are drawn.
    void lineTo(std::int64_t x, std::int64_t y);
    // Text in the canvas font and font colour, its cell's top-left corner at (x, y). With a solid
    // brush the cell is first filled with the brush colour; with any other style the background
    // stays as it was.
    void textOut(int x, int y, const QString& text);
    // The ellipse inscribed in the box with corners (x1, y1), (x2, y2) in either order, the right
    // and bottom edges of the box excluded: outline in the pen colour, inside filled with the
    // brush (a hatch paints only its lines, in the brush colour, laid from the bitmap's origin;
    // bsClear fills nothing).
    void ellipse(int x1, int y1, int x2, int y2);
    // The rectangle with those corners, right and bottom edges excluded: outline in the pen
    // colour, inside filled with the brush.
    void rectangle(int x1, int y1, int x2, int y2);

    // The pixels changed since the last call, as one bounding rectangle (empty if none).
    QRect takeDirty();
    // Called when the first pixel changes after takeDirty(): the view schedules a repaint.
    std::function<void()> onDirty;

    const QFont& font() const { return font_; }

private:
    void markDirty(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void markDirty(const QRect& r) { markDirty(r.left(), r.top(), r.right(), r.bottom()); }
    // Which picture a painter draws on: the bitmap, the device picture through a painter scaled
    // by the ratio, or the device picture in device pixels.
    enum class Picture { bitmap, deviceScaled, device };
    // A painter with the canvas's pen and brush: aliased, one-pixel cosmetic pen.
    void preparePainter(QPainter& painter, Picture picture) const;
    // The canvas's brush for that picture.
    QBrush brush(Picture picture) const;
    // The bounds of what a painter drew on both pictures, in canvas pixels.
    void markPainted(const QRect& r);
    // The pixel bounds of a drawing on the device picture, as canvas pixels.
    void markDeviceDirty(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom);
    void hugeEllipse(QImage& target, std::int64_t x, std::int64_t y, std::int64_t w,
                     std::int64_t h);

    // The ratio as the fraction ratioNum_ / kRatioDen, so that scaling a coordinate is exact.
    static constexpr std::int64_t kRatioDen = 960;
    std::int64_t ratioNum_ = kRatioDen;
    qreal ratio_ = 1;
    QImage image_;
    QImage device_;  // null at ratio 1
    QFont font_;
    QFontMetrics metrics_;  // of font_
    std::int64_t penX_ = 0;
    std::int64_t penY_ = 0;
    QRect dirty_;
};

}  // namespace lumera
