#pragma once
// The scene: points, direction vectors, lines (rays) and circles in world coordinates
// (doubles; x to the right, y upward, origin at the centre of the canvas, one unit a pixel),
// the three lists that own them, and the settings that drawing and refraction read.

#include "platform/canvas.h"
#include "platform/colors.h"
#include "scene/report.h"

#include <QString>

#include <memory>
#include <vector>

namespace lumera {

// A point. `color` is the colour of its cross and label and of every line drawn from it.
struct Point {
    Point(double x, double y, TColor color, QString name)
        : x(x), y(y), color(color), name(std::move(name)) {}
    double x;
    double y;
    TColor color;
    QString name;
};

// A direction, not normalised: its length matters where it is drawn.
struct Vector {
    Vector(double dx, double dy) : dx(dx), dy(dy) {}
    double dx;
    double dy;
};

// A line through `point` along `direction`; as a ray, it starts at `point`. The line owns its
// direction. Its point is either an element of Points (shared with other lines, owned there)
// or an intersection point made for this line alone, which the line then owns.
class Line {
public:
    Line(Point* point, std::unique_ptr<Vector> direction)
        : point(point), direction(direction.get()), ownDirection_(std::move(direction)) {}
    Line(std::unique_ptr<Point> ownPoint, std::unique_ptr<Vector> direction)
        : point(ownPoint.get()),
          direction(direction.get()),
          ownPoint_(std::move(ownPoint)),
          ownDirection_(std::move(direction)) {}
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Point* const point;
    Vector* const direction;

private:
    std::unique_ptr<Point> ownPoint_;
    std::unique_ptr<Vector> ownDirection_;
};

// A circular boundary: centre (m, n), radius r. Inside is the medium of index n2, outside n1.
struct Circle {
    Circle(double m, double n, double r) : m(m), n(n), r(r) {}
    double m;
    double n;
    double r;
};

// How many objects of each kind a scene holds.
struct SceneCounts {
    std::size_t points = 0, lines = 0, circles = 0;
    bool operator==(const SceneCounts&) const = default;
};

// Everything the program shares: one object, owned through the window's scene model, handed
// down by reference.
struct Scene {
    // The lists own their elements; they only ever grow, until the window closes.
    std::vector<std::unique_ptr<Point>> points;
    std::vector<std::unique_ptr<Line>> lines;
    std::vector<std::unique_ptr<Circle>> circles;

    // Refractive indices outside (n1) and inside (n2) the circles, never below 1.
    double n1 = 1.0;
    double n2 = 1.33167;
    TBrushStyle hatch = bsVertical;  // fill of the circles (the classic HatchStyle)
    bool fullLines = false;          // whole lines, or half lines from their points

    SceneCounts counts() const { return {points.size(), lines.size(), circles.size()}; }

    // Empties the points, then the lines, then the circles, each from its first element to its
    // last.
    void clear();
};

// How the lower layers report to the user: the window's scene model implements it, tests
// record it.
class Port : public Reporter {
public:
    // Appends a point's name to the items of the point chooser.
    virtual void addPointName(const QString& name) = 0;
    // Appends a line to the sweep's readout under "f [mm]".
    virtual void addReadoutLine(const QString& line) = 0;
};

// The scene together with the canvas it is drawn on and the window it reports to.
struct Stage {
    Scene& scene;
    Canvas& canvas;
    Port& port;
};

}  // namespace lumera
