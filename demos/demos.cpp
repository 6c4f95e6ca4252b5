/*
 * Builds the ready-made scenes out of three steps: add points, add circles, trace rays. Clearing
 * the canvas leaves the scene's lists as they are, so each scene finds its own items from the end
 * of a list or from a remembered index. Circles have to be added before the rays, which take them
 * from the back of the list.
 */
#include "demos/demos.h"

#include "scene/drawing.h"

#include <QCoreApplication>

namespace lumera {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::Demos)
};
}  // namespace

Point& addPoint(const Stage& stage, double x, double y, TColor color) {
    // The name uses the size before the append, so it equals the point's index: the first point is
    // bod0.
    auto& points = stage.scene.points;
    //: The name of a point, "bod" and its number: bod0, bod1, ...
    const QString name = Texts::tr("bod%1").arg(points.size());
    auto made = std::make_unique<Point>(x, y, color, name);
    // Drawn before it is listed: a point that cannot be drawn is not added at all.
    drawPoint(stage.canvas, *made);
    // Growing the list moves the unique_ptr, not the point, so this reference and the addresses
    // held by lines stay good.
    Point& p = *points.emplace_back(std::move(made));
    stage.port.addPointName(name);
    stage.port.showReport(
        Report::info(Texts::tr("Přidání bodu"), Texts::tr("Bod byl přidán jako %1.").arg(name)));
    return p;
}

Circle& addCircle(const Stage& stage, double m, double n, double r) {
    auto& circles = stage.scene.circles;
    auto made = std::make_unique<Circle>(m, n, r);
    drawCircle(stage, *made);  // as for points: one that cannot be drawn is not added
    Circle& c = *circles.emplace_back(std::move(made));
    stage.port.showReport(
        Report::info(Texts::tr("Přidání kružnice"),
                     Texts::tr("Kružnice byla přidána jako číslo %1.").arg(circles.size() - 1)));
    return c;
}

RayEnd traceRay(const Stage& stage, Point& p, double dx, double dy,
                std::initializer_list<const Circle*> circles) {
    Scene& scene = stage.scene;
    scene.lines.push_back(std::make_unique<Line>(&p, std::make_unique<Vector>(dx, dy)));
    for (const Circle* circle : circles) {
        // Refraction appends the rays it makes, so the last line is looked up anew for each
        // circle: after a hit it is the outgoing ray, after a miss still the same one.
        if (refractThroughCircle(stage, *scene.lines.back(), circle) == RayEnd::AtBoundary)
            return RayEnd::AtBoundary;
    }
    drawLine(stage, *scene.lines.back());
    return RayEnd::Travels;
}

void pointSource(const Stage& stage) {
    resetCanvas(stage.canvas);
    Point& source = addPoint(stage, -450, 0, clRed);
    addCircle(stage, 0, 0, 200);
    for (int i = -7; i <= 7; ++i)
        traceRay(stage, source, 100, 4 * i, {stage.scene.circles.back().get()});
}

void parallelBeam(const Stage& stage) {
    constexpr int kHalf = 40;
    resetCanvas(stage.canvas);
    auto& points = stage.scene.points;
    // Points of earlier scenes may come first; this beam's point k is at first + k, with y = 3(k -
    // 40).
    const std::size_t first = points.size();
    for (int i = -kHalf; i <= kHalf; ++i) addPoint(stage, -400, 3 * i, clRed);
    addCircle(stage, 0, 0, 100);
    for (int k = 0; k <= 2 * kHalf; ++k)
        traceRay(stage, *points[first + k], 100, 0, {stage.scene.circles.back().get()});
}

void twoLenses(const Stage& stage, int trackBarPosition) {
    constexpr int kHalf = 30;
    resetCanvas(stage.canvas);
    for (int i = -kHalf; i <= kHalf; ++i) addPoint(stage, -450, 5 * i, clRed);
    addCircle(stage, -200, 0, 200);
    addCircle(stage, trackBarPosition + 50, 0, 50);
    auto& points = stage.scene.points;
    auto& circles = stage.scene.circles;
    for (int j = 0; j < 2 * kHalf; ++j) {
        // Counts back from the point before the last: j = 0 gives y = 145, j = 59 gives y = -150,
        // the lowest.
        Point& start = *points[points.size() - 1 - j - 1];
        traceRay(stage, start, 100, 0,
                 {circles[circles.size() - 2].get(), circles[circles.size() - 1].get()});
    }
}

}  // namespace lumera
