#include "geometry.h"

#include "fpcheck.h"

#include <cmath>

namespace lumera {

double VectorLength(const Tvector& v) { return fp::finite(std::sqrt(v.dx * v.dx + v.dy * v.dy)); }

double AngleBetween(const Tvector& a, const Tvector& b) {
    const double la = VectorLength(a);
    const double lb = VectorLength(b);
    const double q = fp::divide(std::fabs(fp::finite(a.dx * b.dx + a.dy * b.dy)), fp::finite(la * lb));
    if (q >= 1.0) return 0.0;
    return std::atan2(std::sqrt((1.0 + q) * (1.0 - q)), q);
}

void IntersectLineCircle(const Tcircle& circle, const Tline& line, std::unique_ptr<Tbod>& first,
                         std::unique_ptr<Tbod>& second) {
    const double x0 = line.point->x, y0 = line.point->y;
    const double dx = line.direction->dx, dy = line.direction->dy;
    const double m = circle.m, n = circle.n, r = circle.r;

    const double A = fp::finite(dx * dx + dy * dy);
    if (A == 0.0) return;
    const double B = fp::finite(2.0 * ((x0 * dx + y0 * dy) - m * dx - n * dy));
    const double C = fp::finite(-1.0 * ((r * r - x0 * x0 - y0 * y0) + (2.0 * x0 - m) * m +
                                        (2.0 * y0 - n) * n));
    const double D = fp::finite(B * B - 4.0 * A * C);

    // The names are literals: intersection points share their text instead of allocating it.
    auto pointAt = [&](double t, QString name) {
        return std::make_unique<Tbod>(fp::finite(x0 + t * dx), fp::finite(y0 + t * dy), clRed,
                                      std::move(name));
    };
    if (D == 0.0) {
        first = pointAt(-B / (2.0 * A), QStringLiteral("p1"));
        second.reset();
    } else if (D < 0.0) {
        first.reset();
        second.reset();
    } else {
        const double root = std::sqrt(D);
        const double t1 = (-B - root) / (2.0 * A);
        const double t2 = (-B + root) / (2.0 * A);
        auto p1 = pointAt(t1, QStringLiteral("p1"));
        auto p2 = pointAt(t2, QStringLiteral("p2"));
        first = std::move(p1);
        second = std::move(p2);
    }
}

void RadiusVector(const Tcircle& circle, const Tbod& p, std::unique_ptr<Tvector>& normal) {
    normal = std::make_unique<Tvector>(fp::finite(p.x - circle.m), fp::finite(p.y - circle.n));
}

}  // namespace lumera
