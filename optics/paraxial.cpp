/*
 * Evaluates closed formulas for the focus and image of a ball and for a thick lens, without
 * tracing rays. ballFocalLength feeds ballFocus and ballImage, which turn its empty result into
 * EqualIndices and pass finite distances through imageAt to be marked real or virtual.
 */
#include "optics/paraxial.h"

#include <algorithm>
#include <cmath>

namespace lumera::optics {

namespace {

constexpr double kInfinityTolerance = 1e-9;

// An image at `distance` from the centre of a ball of radius r: real at or beyond its exit
// surface.
AxialImage imageAt(double distance, double r) {
    return AxialImage::at(distance, distance >= r);
}

}  // namespace

std::optional<double> ballFocalLength(double n1, double n2, double r) {
    if (n2 == n1) return std::nullopt;
    return n2 * r / (2 * (n2 - n1));
}

AxialImage ballFocus(double n1, double n2, double r) {
    const std::optional<double> f = ballFocalLength(n1, n2, r);
    if (!f) return AxialImage::none(AxialImage::Reason::EqualIndices);
    return imageAt(*f, r);
}

AxialImage ballImage(double n1, double n2, double r, double s) {
    const std::optional<double> f = ballFocalLength(n1, n2, r);
    if (!f) return AxialImage::none(AxialImage::Reason::EqualIndices);
    if (s > r) {
        const double denominator = s - *f;
        // For n2 < n1 the focal length is negative, so s - f stays positive and the image is
        // finite.
        if (std::fabs(denominator) <= kInfinityTolerance * std::max(s, std::fabs(*f)))
            return AxialImage::atInfinity();
        return imageAt(*f * s / denominator, r);
    }
    // A source at the centre is its own image: s = 0 gives a = 0, so r + b * r / (-b) = 0,
    // virtual.
    const double a = (n2 - n1) * s, b = n1 * r;
    if (std::fabs(a - b) <= kInfinityTolerance * std::max(std::fabs(a), b))
        return AxialImage::atInfinity();
    return imageAt(r + b * (r + s) / (a - b), r);
}

std::optional<ThickLensFocus> thickLensFocus(double n1, double n2, double r1, double r2, double t) {
    // Radius 0 encodes a flat surface, so it must give power 0 rather than a division by zero.
    const double p1 = r1 == 0 ? 0 : (n2 - n1) / r1;
    const double p2 = r2 == 0 ? 0 : (n1 - n2) / r2;
    const double p = p1 + p2 - t / n2 * p1 * p2;
    if (p == 0) return std::nullopt;
    return ThickLensFocus{n1 / p, n1 * (1 - t * p1 / n2) / p};
}

}  // namespace lumera::optics
