#pragma once
// The one mapping between world coordinates (x to the right, y upward, origin at the centre of
// the canvas, one unit a pixel) and canvas pixels (column to the right, row downward). The y
// axis flips here and nowhere else. roundHalfEven takes halves to the even neighbour; a result beyond
// the canvas's 32-bit coordinates raises EOverflow, a NaN EInvalidOp.

#include "platform/canvas.h"

#include <cstdint>

namespace lumera {

class Mapping {
public:
    Mapping(int canvasWidth, int canvasHeight) : halfW_(canvasWidth / 2), halfH_(canvasHeight / 2) {}
    explicit Mapping(const Canvas& canvas) : Mapping(canvas.width(), canvas.height()) {}

    // CW div 2 + roundHalfEven(x), and CH div 2 - roundHalfEven(y).
    std::int32_t column(double x) const;
    std::int32_t row(double y) const;

    // A world displacement in pixels, each component rounded by itself: (roundHalfEven(dx), -roundHalfEven(dy)).
    // Added to a mapped point it gives the pixel of point + displacement as the drawing does it.
    struct Step {
        std::int64_t columns, rows;
    };
    Step step(double dx, double dy) const;
    // `factor` times the direction, each product rounded once, for the far end of a line. A
    // reach beyond a quarter of the canvas's far bound is brought back along the direction to
    // that distance, which changes no pixel that the canvas can show.
    Step reach(double dx, double dy, double factor) const;

    // The whole world coordinates of a pixel (the inverse for whole pixels, div truncating):
    // x = column - CW div 2, y = CH div 2 - row.
    int worldX(int column) const { return column - halfW_; }
    int worldY(int row) const { return halfH_ - row; }

private:
    int halfW_;
    int halfH_;
};

}  // namespace lumera
