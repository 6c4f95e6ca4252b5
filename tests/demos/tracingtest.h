#pragma once
// Helpers for the refraction engine's tests: a stage on a black canvas with a recorder, rays and
// circles added the way the commands add them, object counters, and the expected values worked
// out independently of the engine (plain trigonometry on the geometry of the scene).

#include "scene/drawing.h"
#include "platform/numtext.h"
#include "demos/tracing.h"
#include "scene/scene.h"
#include "support/stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace lumera::test {

inline constexpr unsigned kRed = 0xFF0000;    // clRed as drawn (0xRRGGBB)
inline constexpr unsigned kGreen = 0x00FF00;  // clLime as drawn: the start points of the rays
inline constexpr unsigned kBlack = 0x000000;

inline double degreesOf(double radians) { return radians * 180.0 / std::numbers::pi; }
inline QString angleText(double radians) {
    return formatGeneral(degreesOf(radians), 5, 8);
}
// The status title of one pass that refracts at alpha into beta.
inline QString passTitle(double alpha, double beta) {
    return QStringLiteral("alfa: ") + angleText(alpha) + QStringLiteral("° beta: ") +
           angleText(beta);
}

struct Pt {
    double x, y;
};

// The point where the chord from `from` (on the circle) along the inclination `phi` ends.
inline Pt chordEnd(Pt from, double phi, double cx, double cy) {
    const double ux = std::cos(phi), uy = std::sin(phi);
    const double t = -2.0 * ((from.x - cx) * ux + (from.y - cy) * uy);
    return {from.x + t * ux, from.y + t * uy};
}

// The acute angle between the lines of two vectors, straight from the definition.
inline double lineAngle(double ax, double ay, double bx, double by) {
    const double q = std::fabs(ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
    return std::acos(std::fmin(q, 1.0));
}

class OpticsStage : public ::testing::Test {
protected:
    void SetUp() override { resetCanvas(f.canvas); }

    Circle& addCircle(double m, double n, double r) {
        f.scene.circles.push_back(std::make_unique<Circle>(m, n, r));
        return *f.scene.circles.back();
    }
    // A ray from a new point of the points (green), as the commands make it.
    Line& addRay(double x, double y, double dx, double dy) {
        auto& points = f.scene.points;
        points.push_back(std::make_unique<Point>(x, y, clLime,
                                                QStringLiteral("bod") + QString::number(points.size())));
        auto direction = std::make_unique<Vector>(dx, dy);
        f.scene.lines.push_back(std::make_unique<Line>(points.back().get(), std::move(direction)));
        return *f.scene.lines.back();
    }
    RayEnd refract(const Line& line, const Circle* circle) {
        return refractThroughCircle(f.stage, line, circle);
    }
    const Line& line(std::size_t i) const { return *f.scene.lines.at(i); }

    // The canvas pixel of a world point.
    int col(double x) const { return Mapping(f.canvas).column(x); }
    int row(double y) const { return Mapping(f.canvas).row(y); }
    unsigned at(double x, double y) const { return pixel(f.canvas, col(x), row(y)); }
    // Whether the pixel of the world point, or one of its neighbours in the column, has `rgb`:
    // a flat line drawn between rounded ends runs within a pixel of the exact one.
    bool nearInColumn(double x, double y, unsigned rgb) const {
        for (int d = -1; d <= 1; ++d)
            if (pixel(f.canvas, col(x), row(y) + d) == rgb) return true;
        return false;
    }


    StageFixture f;
};

}  // namespace lumera::test
