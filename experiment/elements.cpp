#include "experiment/elements.h"

#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

using optics::Vec2;

double length(Vec2 v) {
    return std::hypot(v.x, v.y);
}
Vec2 turned(Vec2 v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 keptOnBench(Vec2 p) {
    return {std::clamp(p.x, -kMaxPosition, kMaxPosition),
            std::clamp(p.y, -kMaxPosition, kMaxPosition)};
}

// The sag of a spherical surface of signed radius r (0: flat) at height h from its axis: how far
// its points there lie from its vertex, positive to the right.
double sag(double r, double h) {
    if (r == 0) return 0;
    return r - std::copysign(std::sqrt(std::max(0.0, r * r - h * h)), r);
}

// The signed radius of the surface through the vertex whose sag at height h is s (0: flat):
// r = (h^2 + s^2) / (2 s); flat where that would be beyond the largest radius.
double radiusOfSag(double s, double h) {
    if (s == 0) return 0;
    const double r = (h * h + s * s) / (2 * s);
    return std::fabs(r) > kMaxSurfaceRadius ? 0 : r;
}

// A face of a thick lens about the axis y = y0 with its vertex at x = vertex: an arc of its
// circle, or a segment where it is flat; `first` for the left face, which the outline walks
// downwards (its inside on the walker's left), the right face upwards.
Piece face(double vertex, double y0, double r, double aperture, bool first) {
    if (r == 0) {
        const Vec2 top{vertex, y0 + aperture}, bottom{vertex, y0 - aperture};
        return first ? Segment{top, bottom} : Segment{bottom, top};
    }
    const Vec2 centre{vertex + r, y0};
    // The left face bulges where its centre lies to the right (inside the lens), the right face
    // where its centre lies to the left.
    return Arc{centre,     std::fabs(r), {r > 0 ? -1.0 : 1.0, 0.0},
               {0.0, 1.0}, aperture,     first ? r > 0 : r < 0};
}

}  // namespace

// --- BallLens

Outline BallLens::outline() const {
    Outline o;
    o.add(FullCircle{centre, radius});
    return o;
}

void BallLens::moveTo(Vec2 at) {
    centre = keptOnBench(at);
}

std::vector<Handle> BallLens::handles() const {
    return {{HandleRole::Move, centre}, {HandleRole::Radius, {centre.x + radius, centre.y}}};
}

void BallLens::drag(HandleRole role, Vec2 to) {
    if (role == HandleRole::Move) moveTo(to);
    if (role == HandleRole::Radius)
        radius = std::clamp(length(minus(to, centre)), kMinSize, kMaxSize);
}

// --- ThickLens

double ThickLens::firstEdgeX() const {
    return centre.x - thickness / 2 + sag(r1, aperture);
}

double ThickLens::secondEdgeX() const {
    return centre.x + thickness / 2 + sag(r2, aperture);
}

bool ThickLens::feasible() const {
    for (const double r : {r1, r2})
        if (r != 0 && std::fabs(r) < aperture) return false;
    return thickness > 0 && aperture > 0 && secondEdgeX() >= firstEdgeX();
}

Outline ThickLens::outline() const {
    const double v1 = centre.x - thickness / 2, v2 = centre.x + thickness / 2;
    const double e1 = firstEdgeX(), e2 = secondEdgeX();
    const double top = centre.y + aperture, bottom = centre.y - aperture;
    Outline o;
    o.add(face(v1, centre.y, r1, aperture, true));
    if (e2 > e1) o.add(Segment{{e1, bottom}, {e2, bottom}});
    o.add(face(v2, centre.y, r2, aperture, false));
    if (e2 > e1) o.add(Segment{{e2, top}, {e1, top}});
    return o;
}

void ThickLens::moveTo(Vec2 at) {
    centre = keptOnBench(at);
}

std::vector<Handle> ThickLens::handles() const {
    return {{HandleRole::Move, centre},
            {HandleRole::FirstRadius, {firstEdgeX(), centre.y + aperture}},
            {HandleRole::SecondRadius, {secondEdgeX(), centre.y + aperture}},
            {HandleRole::Thickness, {centre.x + thickness / 2, centre.y}},
            {HandleRole::Aperture, {centre.x, centre.y - aperture}}};
}

void ThickLens::drag(HandleRole role, Vec2 to) {
    const ThickLens before = *this;
    const double v1 = centre.x - thickness / 2, v2 = centre.x + thickness / 2;
    switch (role) {
        case HandleRole::Move:
            moveTo(to);
            return;
        case HandleRole::FirstRadius:
            // The edge follows the pointer, the vertex stays: the sag at the aperture changes.
            r1 = radiusOfSag(std::clamp(to.x - v1, -aperture, aperture), aperture);
            break;
        case HandleRole::SecondRadius:
            r2 = radiusOfSag(std::clamp(to.x - v2, -aperture, aperture), aperture);
            break;
        case HandleRole::Thickness:
            // The first vertex stays.
            thickness = std::clamp(to.x - v1, kMinThickness, kMaxThickness);
            centre.x = v1 + thickness / 2;
            break;
        case HandleRole::Aperture:
            aperture = std::clamp(centre.y - to.y, kMinSize, kMaxSize);
            break;
        default:
            return;
    }
    if (!feasible()) *this = before;
}

// --- Plate

Outline Plate::outline() const {
    const double hx = thickness / 2, hy = halfHeight;
    const Vec2 corners[] = {{-hx, hy}, {-hx, -hy}, {hx, -hy}, {hx, hy}};
    Outline o;
    for (int i = 0; i < 4; ++i)
        o.add(Segment{plus(centre, turned(corners[i], tilt)),
                      plus(centre, turned(corners[(i + 1) % 4], tilt))});
    return o;
}

void Plate::moveTo(Vec2 at) {
    centre = keptOnBench(at);
}

std::vector<Handle> Plate::handles() const {
    return {{HandleRole::Move, centre},
            {HandleRole::Thickness, plus(centre, turned({thickness / 2, 0}, tilt))},
            {HandleRole::Aperture, plus(centre, turned({0, -halfHeight}, tilt))},
            {HandleRole::Rotate, plus(centre, turned({0, halfHeight}, tilt))}};
}

void Plate::drag(HandleRole role, Vec2 to) {
    const Vec2 local = turned(minus(to, centre), -tilt);
    switch (role) {
        case HandleRole::Move:
            moveTo(to);
            break;
        case HandleRole::Thickness:
            thickness = std::clamp(2 * local.x, kMinThickness, kMaxThickness);
            break;
        case HandleRole::Aperture:
            halfHeight = std::clamp(-local.y, kMinSize, kMaxSize);
            break;
        case HandleRole::Rotate: {
            const Vec2 d = minus(to, centre);
            if (length(d) > 0) tilt = std::atan2(-d.x, d.y);
            break;
        }
        default:
            break;
    }
}

// --- Prism

std::array<Vec2, 3> Prism::corners() const {
    // Apex up: the apex at height h above the base, h = side cos(apex / 2), the base 2 side
    // sin(apex / 2) wide; the centroid a third of h above the base.
    const double h = side * std::cos(apex / 2), half = side * std::sin(apex / 2);
    const Vec2 local[] = {{0, 2 * h / 3}, {-half, -h / 3}, {half, -h / 3}};
    return {plus(centre, turned(local[0], rotation)), plus(centre, turned(local[1], rotation)),
            plus(centre, turned(local[2], rotation))};
}

Outline Prism::outline() const {
    const std::array<Vec2, 3> c = corners();
    Outline o;
    for (int i = 0; i < 3; ++i) o.add(Segment{c[std::size_t(i)], c[std::size_t((i + 1) % 3)]});
    return o;
}

void Prism::moveTo(Vec2 at) {
    centre = keptOnBench(at);
}

std::vector<Handle> Prism::handles() const {
    const std::array<Vec2, 3> c = corners();
    return {{HandleRole::Move, centre}, {HandleRole::Rotate, c[0]}, {HandleRole::Aperture, c[2]}};
}

void Prism::drag(HandleRole role, Vec2 to) {
    const Vec2 d = minus(to, centre);
    switch (role) {
        case HandleRole::Move:
            moveTo(to);
            break;
        case HandleRole::Rotate:
            if (length(d) > 0) rotation = std::atan2(-d.x, d.y);
            break;
        case HandleRole::Aperture: {
            // A base corner lies sqrt(half^2 + (h / 3)^2) from the centroid.
            const double k = std::hypot(std::sin(apex / 2), std::cos(apex / 2) / 3);
            side = std::clamp(length(d) / k, kMinSize, kMaxSize);
            break;
        }
        default:
            break;
    }
}

// --- Screen

Vec2 Screen::position() const {
    return {(first.x + second.x) / 2, (first.y + second.y) / 2};
}

void Screen::moveTo(Vec2 at) {
    const Vec2 d = minus(keptOnBench(at), position());
    first = plus(first, d);
    second = plus(second, d);
}

std::vector<Handle> Screen::handles() const {
    return {{HandleRole::Move, position()},
            {HandleRole::FirstEnd, first},
            {HandleRole::SecondEnd, second}};
}

void Screen::drag(HandleRole role, Vec2 to) {
    if (role == HandleRole::Move) moveTo(to);
    // The two ends stay at least the smallest size apart.
    auto end = [&](Vec2& moving, Vec2 other) {
        const Vec2 at = keptOnBench(to);
        if (length(minus(at, other)) >= kMinSize) moving = at;
    };
    if (role == HandleRole::FirstEnd) end(first, second);
    if (role == HandleRole::SecondEnd) end(second, first);
}

}  // namespace lumera
