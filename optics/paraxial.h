#pragma once
// The paraxial focus of a ball lens: where rays ever closer to the axis cross it behind the ball.

#include <optional>

namespace lumera::optics {

// The paraxial focus of a ball of radius r, index n2 inside n1, measured from its centre along
// the axis, in the units of r: n2 r / (2 (n2 - n1)). None where n2 <= n1: the ball does not
// bring near-axis rays together behind it.
// A ray at a small height h meets the ball at alpha = h / r and is refracted to beta =
// alpha n1 / n2; entry and exit each turn it by alpha - beta, and the line that leaves at height
// about h crosses the axis at h / (2 (alpha - beta)) = r / (2 (1 - n1 / n2)) from the centre.
std::optional<double> paraxialFocus(double n1, double n2, double r);

// The focus of the same formula wherever it exists, from the ball's centre in the units of r,
// positive behind the ball: n2 r / (2 (n2 - n1)), none where n2 == n1 (no refraction at all).
// It is real, the near-axis rays meeting there after they leave, where it lies at or beyond the
// exit surface (distance >= r: n1 < n2 <= 2 n1). Otherwise it is virtual: the leaving rays
// diverge as if they came from it, from in front of the ball where n2 < n1 (distance < 0), from
// inside it where n2 > 2 n1 (0 < distance < r; the rays really cross inside the glass).
struct BallFocus {
    double distance;
    bool real;
};
std::optional<BallFocus> ballFocus(double n1, double n2, double r);

}  // namespace lumera::optics
