#include "refraction.h"

#include "drawing.h"
#include "fpcheck.h"
#include "geometry.h"
#include "numtext.h"

#include <QScopeGuard>

#include <cmath>
#include <numbers>

namespace lumera {

namespace {

constexpr double kRefractedDx = 50.0;
constexpr double kAngleTolerance = 1e-9;
constexpr double kRoundingAboveOne = 1e-12;

// The angle in degrees, as the reports show it.
void appendDegrees(QString& out, double radians) {
    AppendFloatToStrF(out, radians * 180.0 / std::numbers::pi, ffGeneral, 5, 8);
}

// "<a>A°<b>B" in one allocation: the reports are made twice per refracted ray.
QString report(QStringView a, double first, QStringView b, double second, QStringView end) {
    QString out;
    out.reserve(48);
    out += a;
    appendDegrees(out, first);
    out += b;
    appendDegrees(out, second);
    out += end;
    return out;
}

// arcsin(y) for 0 <= y <= 1 as atan2(y, sqrt(1 - y*y)); a y that rounding alone put above 1
// is taken as 1.
double arcsine(double y) {
    if (y >= 1.0) return std::numbers::pi / 2;
    return std::atan2(y, std::sqrt(1.0 - y * y));
}

}  // namespace

RayEnd RefractThroughCircle(const Stage& stage, const Tline& line, const Tcircle* circle) {
    Scene& scene = stage.scene;
    Canvas& canvas = stage.canvas;
    const auto emptySlots = qScopeGuard([&scene] {
        scene.HitPoint1.reset();
        scene.HitPoint2.reset();
    });

    if (circle) IntersectLineCircle(*circle, line, scene.HitPoint1, scene.HitPoint2);
    if (!scene.HitPoint1) {
        DrawLine(stage, *scene.Lines.back());
        return RayEnd::Travels;
    }

    const Tbod* exitPoint = nullptr;  // the outgoing ray's start, once the exit pass appended it
    for (const bool entry : {true, false}) {
        const Tline& current = *scene.Lines.back();
        DrawSegment(canvas, *current.point, *scene.HitPoint1);
        RadiusVector(*circle, *scene.HitPoint1, scene.NormalVector);
        const Tvector& normal = *scene.NormalVector;

        const double alpha = AngleBetween(normal, entry ? *line.direction : *current.direction);
        const double k = entry ? scene.n1 / scene.n2 : scene.n2 / scene.n1;
        const double y = std::sin(alpha) * k;
        if (y > 1.0 + kRoundingAboveOne) {
            stage.port.ShowStatus(QStringLiteral("Totální odraz"),
                                  report(u"alfa: ", alpha, u"° > mezní úhel: ", arcsine(1.0 / k),
                                         u"°"));
            return RayEnd::AtBoundary;
        }
        const double beta = arcsine(y);
        const double theta = std::atan(fp::divide(current.direction->dy, current.direction->dx));
        const double delta = std::fabs(beta - alpha);

        auto direction = std::make_unique<Tvector>(
            kRefractedDx, fp::finite(kRefractedDx * std::tan(theta - delta)));
        if (!(std::fabs(AngleBetween(normal, *direction) - beta) < kAngleTolerance))
            direction->dy = fp::finite(kRefractedDx * std::tan(theta + delta));

        const Tbod* start = scene.HitPoint1.get();
        scene.CurrentVector = direction.get();
        scene.Lines.push_back(std::make_unique<Tline>(std::move(scene.HitPoint1), std::move(direction)));
        stage.port.ShowStatus(report(u"alfa: ", alpha, u"° beta: ", beta, u""),
                              QStringLiteral("°"));
        if (!entry) {
            exitPoint = start;
            break;
        }
        // The inner ray met again: "p1" (the entry point found anew) replaces the incoming line's
        // second point, "p2" (the exit point) becomes the boundary point of the exit pass.
        IntersectLineCircle(*circle, *scene.Lines.back(), scene.HitPoint2, scene.HitPoint1);
        if (!scene.HitPoint1) break;
    }

    // The first stretch of the outgoing ray from its exit point, or the inner ray that found no
    // way out drawn as a line.
    if (exitPoint) {
        DrawVector(canvas, *scene.Lines.back()->direction, *exitPoint);
    } else {
        DrawLine(stage, *scene.Lines.back());
    }
    return RayEnd::Travels;
}

}  // namespace lumera
