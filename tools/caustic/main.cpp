// Draws the live experiment's caustic at 10,000 rays as its view does (the summed light of
// RayLight, the automatic exposure, the view's weight and one colour), on a view of 694 x 536
// pixels: once with the rays at even heights, as the live experiment placed them before it
// jittered them, and once as it places them now (sourceRays: jittered within their intervals).
// Writes the part of each picture around the caustic, enlarged three times without smoothing
// so that the pixels can be seen, as <folder>/caustic-before.png and <folder>/caustic-after.png.
//
//   lumera_caustic_pictures <folder> [rays]    (10,000 where not given)

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "experiment/livetrace.h"
#include "optics/vectorsnell.h"
#include "platform/raylight.h"

namespace {

using lumera::optics::Vec2;

constexpr int kWidth = 694, kHeight = 536;  // the view's pixels in the benchmarks
constexpr int kEnlarged = 3;

QImage caustic(const std::vector<lumera::optics::TracedRay>& rays, float weight) {
    const double s =
        std::min(kWidth / (2 * lumera::kWorldHalfWidth), kHeight / (2 * lumera::kWorldHalfHeight));
    auto device = [s](Vec2 p) { return QPointF(kWidth / 2.0 + p.x * s, kHeight / 2.0 - p.y * s); };
    std::vector<std::vector<QLineF>> segments(1);
    for (const lumera::optics::TracedRay& ray : rays) {
        for (int k = 1; k < ray.count; ++k)
            segments[0].emplace_back(device(ray.points[k - 1]), device(ray.points[k]));
        if (ray.onward)
            segments[0].emplace_back(
                device(ray.last()),
                device({ray.last().x + 4000 * ray.onward->x, ray.last().y + 4000 * ray.onward->y}));
    }
    lumera::RayLight light;
    const QImage picture =
        light.render({kWidth, kHeight}, segments, weight, {QColor(255, 236, 140)}).copy();
    // The world from x = -40 to 280 and y = -100 to 100: the lens's back half and the caustic.
    const QPointF from = device({-40, 100}), to = device({280, -100});
    const QImage part = picture.copy(QRectF(from, to).toRect());
    return part.scaled(part.size() * kEnlarged, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: lumera_caustic_pictures <folder> [rays]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    lumera::LiveSetup setup;  // a glass ball of radius 25 mm in a beam 20 mm high
    setup.rays = argc == 3 ? std::clamp(std::atoi(argv[2]), 2, lumera::kMaxRays) : 10000;
    // Other counts than 10,000 name theirs: caustic-1000-before.png.
    const QString name = setup.rays == 10000 ? QStringLiteral("/caustic-")
                                             : QStringLiteral("/caustic-%1-").arg(setup.rays);
    const float weight = std::clamp(120.0f / float(setup.rays), 0.15f, 1.0f);
    const lumera::optics::CircleShape lens{setup.lensX, 0.0, setup.radius};

    // Even: from +halfHeight down to -halfHeight in equal steps.
    std::vector<Vec2> starts, directions;
    const double x = std::min(-lumera::kWorldHalfWidth, setup.lensX - setup.radius - 1.0);
    for (int i = 0; i < setup.rays; ++i) {
        starts.push_back({x, setup.halfHeight - 2.0 * setup.halfHeight * i / (setup.rays - 1)});
        directions.push_back({1.0, 0.0});
    }
    std::vector<lumera::optics::TracedRay> even;
    lumera::optics::traceThroughCircleBatch(starts, directions, lens, setup.n1, setup.n2, even);
    const lumera::LiveTrace jittered = lumera::traceExperiment(setup);

    bool ok = caustic(even, weight).save(folder + name + QStringLiteral("before.png"));
    ok = caustic(jittered.colours[0].rays, weight)
             .save(folder + name + QStringLiteral("after.png")) &&
         ok;
    if (!ok) std::fprintf(stderr, "lumera_caustic_pictures: the pictures could not be written\n");
    return ok ? 0 : 1;
}
