#pragma once
// The batch tracer's inner loop (optics/vectorsnell.h), compiled twice: in vectorsnell.cpp for
// plain x86-64 and in vectorsnell_avx2.cpp with -mavx2 -mfma. It lives in an unnamed namespace and
// uses compiler builtins only, nothing from the standard library, so that each translation unit
// keeps its own copy: an inline function shared by both could be emitted with AVX2 instructions
// and then chosen by the linker for the plain path, on a processor that has no AVX2.
//
// Per ray, on structures of arrays, with no branch (every decision a select, so that the compiler
// vectorises the loop): the line meets the circle where |r + t u| = R, r the start from the
// centre and u the unit direction, at the points f -+ sqrt(R^2 - f.f) u with f = r - (r.u) u, the
// foot of the perpendicular from the centre; each boundary refracts by vector Snell (refractUnit
// in vectorsnell.cpp). A ray that falls in one of the bands below is marked kFateFallback and
// traced by traceThroughCircle afterwards.

#include <cstddef>

namespace lumera::optics::batch {

// The largest coordinate the loop takes (a direction's length likewise): its squares stay far
// inside a double.
inline constexpr double kInputLimit = 1e12;

// What the loop found, as a double so that every array of the loop has the same element width.
inline constexpr double kFateMissed = 0;
inline constexpr double kFatePassedFromOutside = 1;  // start, entry, exit; onward
inline constexpr double kFatePassedFromInside = 2;   // start, exit; onward
inline constexpr double kFateReflectedAtEntry = 3;   // start, entry
inline constexpr double kFateReflectedAtExit = 4;    // start, entry, exit
inline constexpr double kFateReflectedInside = 5;    // start, exit
inline constexpr double kFateFallback = 6;           // for traceThroughCircle
inline constexpr double kFateNotPlain = 7;           // for the checking loop (Arrays::plain)

// The rays in, the circle, and what became of each ray: its entry point (p1), its exit point
// (p2), its onward unit direction (o) and its fate code.
struct Arrays {
    std::size_t count;
    const double* starts;      // x, y of each ray in turn (an array of Vec2)
    const double* directions;  // likewise
    double m, n, r, nOutside, nInside;
    double *p1x, *p1y, *p2x, *p2y, *ox, *oy, *fate;
    // Whether the loop may take the rays as they come: every start coordinate within kInputLimit,
    // every direction of unit length within 8 ulps. A ray that is not is marked kFateNotPlain,
    // and the batch is then to be traced again with `plain` false.
    bool plain;
};

void traceBaseline(const Arrays& a);
void traceAvx2(const Arrays& a);

namespace {

// The bands where the loop does not decide. Each one is far wider than the rounding of the
// loop and of traceThroughCircle, whose own decisions are knife edges there:
// - the tangent: R^2 - f.f within 1e-6 R^2 of 0 (a line within about 5e-7 R of the tangent, an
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
// - inputs the loop's doubles cannot carry: a start coordinate beyond kInputLimit in size, a
//   direction's length outside [1e-100, kInputLimit], NaN.
// The bands of the tangent and of the boundary are widened by 64 ulps of r.r, so that starts far
// from the circle, whose squares carry their own rounding, fall back rather than decide on it.
constexpr double kTangentBand = 1e-6;
constexpr double kBoundaryBand = 1e-8;
constexpr double kCriticalBand = 1e-6;
constexpr double kTurnLow = 1e-15;
constexpr double kTurnHigh = 1e-7;
constexpr double kRounding = 64 * 2.220446049250313e-16;
constexpr double kUnitSlack = 8 * 2.220446049250313e-16;

inline double absolute(double x) {
    return __builtin_fabs(x);
}
inline double root(double x) {
    return __builtin_sqrt(x > 0.0 ? x : 0.0);
}

// The loop itself, its arrays as restrict parameters (the compiler honours restrict there, not
// on local pointers) so that it may assume they do not overlap. With `Plain` it takes the
// directions as they come (which spares a square root and a division per ray) and only marks
// the rays for which that would not do (Arrays::plain); otherwise it checks each ray's inputs and
// divides its direction by its length.
template <bool Plain>
inline void traceLoop(std::size_t count, const double* __restrict starts,
                      const double* __restrict directions, double m, double cn, double r,
                      double nOutside, double nInside, double* __restrict p1x,
                      double* __restrict p1y, double* __restrict p2x, double* __restrict p2y,
                      double* __restrict ox, double* __restrict oy, double* __restrict fate) {
    const double r2 = r * r, invR = 1.0 / r;
    const double boundaryBase = kBoundaryBand * r2, tangentBase = kTangentBand * r2;
    const double etaIn = nOutside / nInside, etaOut = nInside / nOutside;
    const double etaIn2 = etaIn * etaIn, etaOut2 = etaOut * etaOut;
    // The band of an all but straight ray as a band of |sin(alpha)|, at each boundary.
    const double turnIn = absolute(1.0 - etaIn), turnOut = absolute(1.0 - etaOut);
    const double lowIn = kTurnLow / turnIn, highIn = kTurnHigh / turnIn;
    const double lowOut = kTurnLow / turnOut, highOut = kTurnHigh / turnOut;

    for (std::size_t i = 0; i < count; ++i) {
        const double sxi = starts[2 * i], syi = starts[2 * i + 1];
        const double dxi = directions[2 * i], dyi = directions[2 * i + 1];
        bool usable = true;
        bool plain = true;
        double ux = dxi, uy = dyi;
        if constexpr (Plain) {
            plain = (absolute(sxi) <= kInputLimit) & (absolute(syi) <= kInputLimit) &
                    (absolute(dxi * dxi + dyi * dyi - 1.0) <= kUnitSlack);
        } else {
            const double len2 = dxi * dxi + dyi * dyi;
            usable = (absolute(sxi) <= kInputLimit) & (absolute(syi) <= kInputLimit) &
                     (len2 >= 1e-200) & (len2 <= kInputLimit * kInputLimit);
            const double inverse = 1.0 / root(usable ? len2 : 1.0);
            ux = dxi * inverse;
            uy = dyi * inverse;
        }

        // The line and the circle, from the foot f of the perpendicular from the centre to the
        // line: its square is small (under R^2 wherever the line meets the circle), so R^2 - f.f
        // keeps its digits however far the start is, where b^2 - c0 would cancel.
        const double rx = sxi - m, ry = syi - cn;
        const double rr = rx * rx + ry * ry;
        const double b = rx * ux + ry * uy;
        const double fx = rx - b * ux, fy = ry - b * uy;
        const double c0 = rr - r2;
        const double disc = r2 - (fx * fx + fy * fy);
        const double slack = kRounding * rr;
        const bool clear =
            (absolute(c0) > boundaryBase + slack) & (absolute(disc) > tangentBase + slack);
        const bool outside = c0 > 0.0;
        const bool entering = outside & (disc > 0.0) & (b < 0.0);
        const bool missed = outside & !entering;
        const double sq = root(disc);

        // The entry, at f - sq u from the centre: outward unit normal n1, c1 = cos(alpha) =
        // -n1.u, s1 = sin(alpha).
        const double q1x = fx - sq * ux, q1y = fy - sq * uy;
        const double n1x = q1x * invR, n1y = q1y * invR;
        const double c1 = -(n1x * ux + n1y * uy);
        const double s1 = ux * n1y - uy * n1x;
        const double a1 = 1.0 - etaIn2 * (s1 * s1);
        const double k1 = etaIn * c1 - root(a1);
        const double t1x = etaIn * ux + k1 * n1x, t1y = etaIn * uy + k1 * n1y;
        const double abs1 = absolute(s1);
        const bool entryDecided =
            (!entering) | ((absolute(a1) > kCriticalBand) & ((abs1 <= lowIn) | (abs1 >= highIn)));
        const bool reflected1 = entering & (a1 < 0.0);
        // The chord from the entry along t1 ends at q1 + t t1 with t = -2 q1.t1, the other root
        // of |q1 + t t1| = R for q1 on the circle.
        const double tChord = -2.0 * (q1x * t1x + q1y * t1y);

        // The exit, from the chord or (a start inside) at f + sq u.
        const double vx = entering ? t1x : ux, vy = entering ? t1y : uy;
        const double q2x = entering ? q1x + tChord * t1x : fx + sq * ux;
        const double q2y = entering ? q1y + tChord * t1y : fy + sq * uy;
        const double n2x = -q2x * invR, n2y = -q2y * invR;  // inward
        const double c2 = -(n2x * vx + n2y * vy);
        const double s2 = vx * n2y - vy * n2x;
        const double a2 = 1.0 - etaOut2 * (s2 * s2);
        const double k2 = etaOut * c2 - root(a2);
        const double abs2 = absolute(s2);
        const bool exitDecided =
            missed | reflected1 |
            ((absolute(a2) > kCriticalBand) & ((abs2 <= lowOut) | (abs2 >= highOut)));
        const bool reflected2 = a2 < 0.0;

        const bool decided = usable & clear & entryDecided & exitDecided;
        const double passed = entering ? kFatePassedFromOutside : kFatePassedFromInside;
        const double reflectedAtExit = entering ? kFateReflectedAtExit : kFateReflectedInside;
        const double inner = reflected2 ? reflectedAtExit : passed;
        const double met = reflected1 ? kFateReflectedAtEntry : inner;
        const double code = missed ? kFateMissed : met;
        fate[i] = plain ? (decided ? code : kFateFallback) : kFateNotPlain;
        p1x[i] = m + q1x;
        p1y[i] = cn + q1y;
        p2x[i] = m + q2x;
        p2y[i] = cn + q2y;
        ox[i] = missed ? ux : etaOut * vx + k2 * n2x;
        oy[i] = missed ? uy : etaOut * vy + k2 * n2y;
    }
}

inline void traceKernel(const Arrays& a) {
    if (a.plain)
        traceLoop<true>(a.count, a.starts, a.directions, a.m, a.n, a.r, a.nOutside, a.nInside,
                        a.p1x, a.p1y, a.p2x, a.p2y, a.ox, a.oy, a.fate);
    else
        traceLoop<false>(a.count, a.starts, a.directions, a.m, a.n, a.r, a.nOutside, a.nInside,
                         a.p1x, a.p1y, a.p2x, a.p2y, a.ox, a.oy, a.fate);
}

}  // namespace

}  // namespace lumera::optics::batch
