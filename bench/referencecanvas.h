#pragma once
// The canvas as it first was, drawing its text, ellipses and rectangles through QPainter: the
// reference that the equivalence test holds the canvas to, pixel for pixel.

#include "canvas.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

namespace lumera::bench {



class ReferenceCanvas {
public:
    ReferenceCanvas(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

    TColor penColor = clBlack;
    TColor brushColor = clWhite;
    TBrushStyle brushStyle = bsSolid;
    TColor fontColor = clBlack;

    std::int64_t penX() const { return pen_x_; }
    std::int64_t penY() const { return pen_y_; }

    // One pixel takes colour c; a pixel outside the bitmap is ignored.
    void setPixel(int x, int y, TColor c);
    // The pen position and the ends of lines may lie far outside the bitmap: up to kFar pixels
    // from it in each direction (farther ones are clamped to that bound).
    static constexpr std::int64_t kFar = std::int64_t(1) << 60;
    // Sets the pen position; draws nothing.
    void moveTo(std::int64_t x, std::int64_t y);
    // A straight line (Bresenham) in the pen colour from the pen position towards (x, y), that
    // pixel itself left out; (x, y) becomes the pen position. The line is clipped to the bitmap
    // however far away its ends lie, and costs only the pixels that are drawn.
    void lineTo(std::int64_t x, std::int64_t y);
    // text in the canvas font and font colour, its cell's top-left corner at (x, y). With a solid
    // brush the cell is first filled with the brush colour; with any other style the background
    // stays as it was.
    void textOut(int x, int y, const QString& text);
    // The ellipse inscribed in the box with corners (x1, y1), (x2, y2) in either order, the right
    // and bottom edges of the box excluded: outline in the pen colour, inside filled with the
    // brush (a hatch paints only its lines, in the brush colour; bsClear fills nothing).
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
    void markDirty(const QRect& r);
    template <typename Shape>
    void paintShape(int x1, int y1, int x2, int y2, Shape&& shape);

    QImage image_;
    QFont font_;
    std::int64_t pen_x_ = 0;
    std::int64_t pen_y_ = 0;
    QRect dirty_;
};

}  // namespace lumera::bench
