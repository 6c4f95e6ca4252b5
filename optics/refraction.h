#pragma once
// One refraction of a ray at a boundary, by Snell's law: n_from sin(alpha) = n_to sin(beta).

#include "optics/geometry.h"

#include <variant>

namespace lumera::optics {

// The x component of every refracted direction: the new direction is (50, 50 tan(phi)), so
// refracted rays always travel to the right and only the slope carries the refraction.
inline constexpr double kRefractedDx = 50.0;

struct Refracted {
    double alpha;      // angle of incidence, between the ray's line and the normal's
    double beta;       // angle of refraction, arcsin(sin(alpha) * k)
    Vec2 direction;    // (50, 50 tan(phi)) of the refracted ray
};

// sin(alpha) * k exceeds 1 by more than rounding (1e-12): no refracted ray.
struct TotallyReflected {
    double alpha;
    double critical;   // arcsin(1 / k), the largest angle of incidence that still refracts
};

// The ray along `direction` meets a boundary whose outward normal there is `normal`; k is
// n_from / n_to. alpha = angleBetween(normal, direction); beta = arcsin(sin(alpha) * k),
// computed as atan2(y, sqrt(1 - y*y)), and 90 degrees where rounding alone put y above 1.
// theta = arctan(dy / dx) is the inclination of the ray's line and delta = |beta - alpha| the
// deviation. The refracted inclination is phi = theta - delta if the direction (50, 50 tan(phi))
// forms the angle beta with the normal within 1e-9 rad, otherwise theta + delta (not checked).
// A direction with dx = 0 that refracts raises EZeroDivide (total reflection is found first).
std::variant<Refracted, TotallyReflected> refractAtBoundary(Vec2 normal, Vec2 direction,
                                                            double k);

}  // namespace lumera::optics
