#include "demos/tracing.h"

#include "demos/faults.h"
#include "scene/drawing.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "optics/refraction.h"

#include <QCoreApplication>

#include <numbers>
#include <variant>

namespace lumera {

namespace {

optics::Vec2 at(const Point& p) { return {p.x, p.y}; }
optics::Vec2 along(const Vector& v) { return {v.dx, v.dy}; }

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::Tracing)
};

// An angle in degrees, as the reports write it: 5 significant digits.
QString degrees(double radians) { return formatGeneral(radians * 180.0 / std::numbers::pi, 5, 8); }

}  // namespace

RayEnd refractThroughCircle(const Stage& stage, const Line& line, const Circle* circle) {
    Scene& scene = stage.scene;
    const optics::CircleShape shape = circle ? optics::CircleShape{circle->m, circle->n, circle->r}
                                             : optics::CircleShape{};
    std::optional<optics::Vec2> boundary;  // where the current pass meets the circle
    if (circle) {
        if (const auto crossings = computed([&] {
                return optics::intersectLineCircle(shape, at(*line.point), along(*line.direction));
            }))
            boundary = crossings->first;
    }
    if (!boundary) {
        drawLine(stage, *scene.lines.back());
        return RayEnd::Travels;
    }

    const Point* exitPoint = nullptr;  // the outgoing ray's start, once the exit pass appended it
    for (const bool entry : {true, false}) {
        const Line& current = *scene.lines.back();
        auto hit = std::make_unique<Point>(boundary->x, boundary->y, clRed,
                                           entry ? QStringLiteral("p1") : QStringLiteral("p2"));
        drawSegment(stage.canvas, *current.point, *hit);
        // The normal points into the medium the ray comes from: outward at the entry, inward at
        // the exit.
        const optics::Vec2 outward =
            computed([&] { return optics::radiusVector(shape, *boundary); });
        const optics::Vec2 normal = entry ? outward : optics::Vec2{-outward.x, -outward.y};
        const double k = entry ? scene.n1 / scene.n2 : scene.n2 / scene.n1;
        const double slack = entry ? optics::kSineRoundingSlack : optics::kChordExitSlack;
        const auto result = computed([&] {
            return optics::refractAtBoundary(normal, along(*current.direction), k, slack);
        });
        if (const auto* reflected = std::get_if<optics::TotallyReflected>(&result)) {
            stage.port.showReport(
                Report::info(Texts::tr("Totální odraz"),
                             Texts::tr("alfa: %1° > mezní úhel: %2°")
                                 .arg(degrees(reflected->alpha), degrees(reflected->critical))));
            return RayEnd::AtBoundary;
        }
        const auto& refracted = std::get<optics::Refracted>(result);
        auto direction = std::make_unique<Vector>(refracted.direction.x, refracted.direction.y);
        const Point* start = hit.get();
        scene.lines.push_back(std::make_unique<Line>(std::move(hit), std::move(direction)));
        stage.port.showReport(Report::info(
            Texts::tr("alfa: %1° beta: %2").arg(degrees(refracted.alpha), degrees(refracted.beta)),
            QStringLiteral("°")));
        if (!entry) {
            exitPoint = start;
            break;
        }
        // The inner ray meets the circle at the entry point again (its first crossing, dropped)
        // and at the exit point (its second).
        boundary = computed([&] {
                       return optics::intersectLineCircle(shape, *boundary, refracted.direction);
                   })->second;
        if (!boundary) break;
    }

    if (exitPoint) {
        drawVector(stage.canvas, *scene.lines.back()->direction, *exitPoint);
    } else {
        drawLine(stage, *scene.lines.back());
    }
    return RayEnd::Travels;
}

}  // namespace lumera
