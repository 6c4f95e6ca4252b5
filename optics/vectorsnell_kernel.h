#pragma once
// The batch tracer's inner loop (optics/vectorsnell.h), compiled twice: in vectorsnell.cpp for
// plain x86-64 and in vectorsnell_avx2.cpp with -mavx2 -mfma. It lives in an unnamed namespace and
// uses compiler builtins only, nothing from the standard library, so that each translation unit
// keeps its own copy: an inline function shared by both could be emitted with AVX2 instructions
// and then chosen by the linker for the plain path, on a processor that has no AVX2.
//
// Per ray, on structures of arrays, with no branch (every decision a select, so that the compiler
// vectorises the loop): the line meets the circle where |r + t u| = R, r the start from the
// centre and u the unit direction, t = -b -+ sqrt(b^2 - c0) with b = r.u, c0 = r.r - R^2 (the
// near root as c0 / (sqrt(b^2 - c0) - b), which does not cancel); each boundary refracts by
// vector Snell (refractUnit in vectorsnell.cpp). A ray that falls in one of the bands below is
// marked kFateFallback and traced by traceThroughCircle afterwards.

#include <cstddef>

namespace lumera::optics::batch {

// What the loop found, as a double so that every array of the loop has the same element width.
inline constexpr double kFateMissed = 0;
inline constexpr double kFatePassedFromOutside = 1;  // start, entry, exit; onward
inline constexpr double kFatePassedFromInside = 2;   // start, exit; onward
inline constexpr double kFateReflectedAtEntry = 3;   // start, entry
inline constexpr double kFateReflectedAtExit = 4;    // start, entry, exit
inline constexpr double kFateReflectedInside = 5;    // start, exit
inline constexpr double kFateFallback = 6;           // for traceThroughCircle

// The rays in, the circle, and what became of each ray: its entry point (p1), its exit point
// (p2), its onward unit direction (o) and its fate code.
struct Arrays {
    std::size_t count;
    const double *sx, *sy, *dx, *dy;
    double m, n, r, nOutside, nInside;
    double *p1x, *p1y, *p2x, *p2y, *ox, *oy, *fate;
};

void traceBaseline(const Arrays& a);
void traceAvx2(const Arrays& a);

namespace {

// The bands where the loop does not decide. Each one is far wider than the rounding of the
// loop and of traceThroughCircle, whose own decisions are knife edges there:
// - the tangent: b^2 - c0 within 1e-6 R^2 of 0 (a line within about 5e-7 R of the tangent, an
//   angle of incidence within 1e-3 rad of 90 degrees), where traceThroughCircle grazes, or misses,
//   or refracts at an angle so steep that its exit slack decides;
// - the boundary: a start within about 5e-9 R of the circle, where rounding decides whether the
//   ray starts inside;
// - the critical angle: 1 - eta^2 sin^2(alpha) within 1e-6 of 0 at either boundary, where the
//   step's slack of rounding decides between refraction and total reflection (and where
//   cos(beta), a square root of that difference, loses digits);
// - an all but straight ray: sin(alpha) |1 - eta| between 1e-15 and 1e-7, a deviation of about
//   that size, where the step chooses between its two senses of refraction to within 1e-9 rad
//   and may take the one turned the wrong way (a deviation below 1e-15 makes that choice too
//   small to see, and one above 1e-7 makes it right);
// - inputs the loop's doubles cannot carry: a coordinate or a direction component beyond 1e12
//   in size, a squared direction length outside [1e-200, 1e200], NaN.
// Each band is widened by 64 ulps of r.r, so that starts far from the circle, whose squares
// carry their own rounding, fall back rather than decide on it.
constexpr double kTangentBand = 1e-6;
constexpr double kBoundaryBand = 1e-8;
constexpr double kCriticalBand = 1e-6;
constexpr double kTurnLow = 1e-15;
constexpr double kTurnHigh = 1e-7;
constexpr double kLimit = 1e12;
constexpr double kRounding = 64 * 2.220446049250313e-16;

// Decisions as 64-bit integers, as wide as the doubles: a loop that mixed one-byte bools with
// doubles would not vectorise.
using Mask = long long;

inline double absolute(double x) {
    return __builtin_fabs(x);
}
inline double root(double x) {
    return __builtin_sqrt(x > 0.0 ? x : 0.0);
}

// The loop itself, its arrays as restrict parameters (the compiler honours restrict there, not
// on local pointers) so that it may assume they do not overlap.
inline void traceLoop(std::size_t count, const double* __restrict sx, const double* __restrict sy,
                      const double* __restrict dx, const double* __restrict dy, double m, double cn,
                      double r, double nOutside, double nInside, double* __restrict p1x,
                      double* __restrict p1y, double* __restrict p2x, double* __restrict p2y,
                      double* __restrict ox, double* __restrict oy, double* __restrict fate) {
    const double r2 = r * r;
    const double etaIn = nOutside / nInside, etaOut = nInside / nOutside;
    const double turnIn = absolute(1.0 - etaIn), turnOut = absolute(1.0 - etaOut);

    for (std::size_t i = 0; i < count; ++i) {
        const double sxi = sx[i], syi = sy[i], dxi = dx[i], dyi = dy[i];
        const Mask usable = (absolute(sxi) <= kLimit) & (absolute(syi) <= kLimit) &
                            (absolute(dxi) <= kLimit) & (absolute(dyi) <= kLimit);
        const double len2 = dxi * dxi + dyi * dyi;
        const Mask sized = usable & (len2 >= 1e-200) & (len2 <= 1e200);
        const double len = root(len2);
        const double safeLen = sized ? len : 1.0;
        const double ux = dxi / safeLen, uy = dyi / safeLen;

        // The line and the circle.
        const double rx = sxi - m, ry = syi - cn;
        const double rr = rx * rx + ry * ry;
        const double b = rx * ux + ry * uy;
        const double c0 = rr - r2;
        const double disc = b * b - c0;
        const double slack = kRounding * rr;
        const double boundary = kBoundaryBand * r2 + slack;
        const double tangent = kTangentBand * r2 + slack;
        const Mask outside = c0 > boundary;
        const Mask inside = c0 < -boundary;
        const Mask secant = disc > tangent;
        const Mask apart = disc < -tangent;
        const Mask missed = outside & (apart | (secant & (b > 0.0)));
        const Mask entering = outside & secant & (b < 0.0);
        const double sq = root(disc);
        const double tFar = sq - b;
        const double tNear = c0 / (tFar > 0.0 ? tFar : 1.0);

        // The entry: outward unit normal n1, c1 = cos(alpha) = -n1.u, s1 = sin(alpha).
        const double q1x = rx + tNear * ux, q1y = ry + tNear * uy;  // from the centre
        // Divided by its own length, not by R: the point is on the circle only up to rounding,
        // and a normal short or long by that much would refract to a direction as far from unit.
        const double l1 = root(q1x * q1x + q1y * q1y);
        const double inv1 = 1.0 / (l1 > 0.0 ? l1 : r);
        const double n1x = q1x * inv1, n1y = q1y * inv1;
        const double c1 = -(n1x * ux + n1y * uy);
        const double s1 = ux * n1y - uy * n1x;
        const double a1 = 1.0 - etaIn * etaIn * s1 * s1;
        const Mask reflected1 = a1 < -kCriticalBand;
        const Mask refracted1 = a1 > kCriticalBand;
        const double turn1 = absolute(s1) * turnIn;
        const Mask steady1 = (turn1 <= kTurnLow) | (turn1 >= kTurnHigh);
        const double k1 = etaIn * c1 - root(a1);
        const double t1x = etaIn * ux + k1 * n1x, t1y = etaIn * uy + k1 * n1y;
        // The chord from the entry along t1: its far root, with q1 on the circle up to rounding.
        const double b2 = q1x * t1x + q1y * t1y;
        const double c02 = q1x * q1x + q1y * q1y - r2;
        const double tChord = root(b2 * b2 - c02) - b2;

        // The exit, from the chord or (a start inside) from the start along u.
        const double vx = entering ? t1x : ux, vy = entering ? t1y : uy;
        const double q2x = entering ? q1x + tChord * t1x : rx + tFar * ux;
        const double q2y = entering ? q1y + tChord * t1y : ry + tFar * uy;
        const double l2 = root(q2x * q2x + q2y * q2y);
        const double inv2 = 1.0 / (l2 > 0.0 ? l2 : r);
        const double n2x = -q2x * inv2, n2y = -q2y * inv2;  // inward
        const double c2 = -(n2x * vx + n2y * vy);
        const double s2 = vx * n2y - vy * n2x;
        const double a2 = 1.0 - etaOut * etaOut * s2 * s2;
        const Mask reflected2 = a2 < -kCriticalBand;
        const Mask refracted2 = a2 > kCriticalBand;
        const double turn2 = absolute(s2) * turnOut;
        const Mask steady2 = (turn2 <= kTurnLow) | (turn2 >= kTurnHigh);
        const double k2 = etaOut * c2 - root(a2);
        const double o2x = etaOut * vx + k2 * n2x, o2y = etaOut * vy + k2 * n2y;

        const Mask reachesExit = (entering & refracted1) | inside;
        const Mask entryDecided = (!entering) | ((reflected1 | refracted1) & steady1);
        const Mask exitDecided = (!reachesExit) | ((reflected2 | refracted2) & steady2);
        const Mask decided = sized & (missed | entering | inside) & entryDecided & exitDecided;

        const double passed = entering ? kFatePassedFromOutside : kFatePassedFromInside;
        const double reflectedAtExit = entering ? kFateReflectedAtExit : kFateReflectedInside;
        const double inner = reflected2 ? reflectedAtExit : passed;
        const double met = entering & reflected1 ? kFateReflectedAtEntry : inner;
        const double code = missed ? kFateMissed : met;
        fate[i] = decided ? code : kFateFallback;
        p1x[i] = m + q1x;
        p1y[i] = cn + q1y;
        p2x[i] = m + q2x;
        p2y[i] = cn + q2y;
        ox[i] = missed ? ux : o2x;
        oy[i] = missed ? uy : o2y;
    }
}

inline void traceKernel(const Arrays& a) {
    traceLoop(a.count, a.sx, a.sy, a.dx, a.dy, a.m, a.n, a.r, a.nOutside, a.nInside, a.p1x, a.p1y,
              a.p2x, a.p2y, a.ox, a.oy, a.fate);
}

}  // namespace

}  // namespace lumera::optics::batch
