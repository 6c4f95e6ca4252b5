#pragma once
// Plane geometry on plain values, for tracing rays through circles. Angles are radians. A line
// is taken as the full line p + t*v for every real t, negative t included. Arithmetic that would
// produce an infinity or a NaN raises ArithmeticError (optics/arithmetic.h) at that operation.

#include <optional>

namespace lumera::optics {

// A point, or a displacement from the origin.
struct Vec2 {
    double x = 0;
    double y = 0;
};

// A circle: centre (m, n), radius r.
struct CircleShape {
    double m = 0;
    double n = 0;
    double r = 0;
};

// The dot product a.x b.x + a.y b.y, unchecked: its callers look at its sign, or at whether what
// they compute from it is finite.
inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Sums, differences, multiples and the cross product a.x b.y - a.y b.x (the signed area of the
// parallelogram of a and b: positive where b lies counter-clockwise of a), unchecked.
inline Vec2 plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 times(double k, Vec2 a) { return {k * a.x, k * a.y}; }
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The Euclidean length sqrt(x*x + y*y).
double vectorLength(Vec2 v);

// The acute angle between the lines of a and b, in [0, pi/2]; the senses of the vectors do not
// matter and neither does the order of the arguments. arccos of q = |a.b| / (|a| |b|), taken as
// atan2(sqrt((1 + q)(1 - q)), q), and 0 where rounding puts q at or above 1.
// A zero vector makes q = 0/0: InvalidOperation.
double angleBetween(Vec2 a, Vec2 b);

// Where the line p + t*v meets the circle: the real roots t of A t^2 + B t + C = 0 with
//   A = v.v,  B = 2((p.v) - m v.x - n v.y),  C = -((r^2 - p.p) + (2 p.x - m) m + (2 p.y - n) n),
//   D = B^2 - 4AC.
// D > 0 (a secant): `first` at t1 = (-B - sqrt D) / 2A, the point met first along v, and
// `second` at t2 = (-B + sqrt D) / 2A. D exactly 0 (a tangent): `first` alone, at -B / 2A.
// D < 0: neither. Points are p + t*v.
struct Crossings {
    std::optional<Vec2> first;
    std::optional<Vec2> second;
};
// No value for a zero direction (A = 0), where the line is no line. Coefficients too large for
// a double raise Overflow.
std::optional<Crossings> intersectLineCircle(CircleShape circle, Vec2 p, Vec2 v);

// The vector from the circle's centre to p: the outward normal for p on the circle.
Vec2 radiusVector(CircleShape circle, Vec2 p);

}  // namespace lumera::optics
