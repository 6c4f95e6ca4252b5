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

// The focal length of a ball of radius r, index n2 inside n1, from its centre, where both of its
// principal planes lie (the thick lens whose two surfaces are the ball's): n2 r / (2 (n2 - n1)),
// in the units of r. Positive where n2 > n1: a real focus behind the centre; negative where
// n2 < n1: a virtual one in front of it, from which the rays leave as if they came. None where
// n2 = n1.
std::optional<double> ballFocalLength(double n1, double n2, double r);

// The paraxial image of a point on the axis at distance s in front of the centre of such a ball
// (s > r, the point outside the ball), by the Gaussian formula 1/s + 1/s' = 1/f with f the focal
// length above: s' = f s / (s - f) from the centre, positive behind it (real), negative in front
// of it (virtual). None where there is no focal length, the point lies in the ball (s <= r), or
// the image is at infinity (s = f).
std::optional<double> ballImageDistance(double n1, double n2, double r, double s);

}  // namespace lumera::optics
