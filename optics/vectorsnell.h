#pragma once
// Refraction by the vector form of Snell's law (square roots, no angles), and many rays through
// one circle at once with it: the same paths as traceThroughCircle (optics/singleray.h), ray for
// ray, at a fraction of its cost. The rays a quick computation in doubles cannot decide safely
// (near the tangent, near the critical angle, a start on the circle) go through
// traceThroughCircle itself.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "optics/geometry.h"
#include "optics/singleray.h"

namespace lumera::optics {

// The direction refracted at a boundary of the unit direction `d` (the ray's), where the unit
// normal `n` points into the medium the ray comes from, with eta = n_from / n_to: a unit vector
// going on into the other medium, or none where the ray is totally reflected.
//
// With c = -n.d = cos(alpha) > 0, write d = -c n + s, s the part along the boundary, |s| =
// sin(alpha). The refracted unit vector t = -cos(beta) n + s' keeps the plane and, by Snell's
// law sin(beta) = eta sin(alpha), its part along the boundary is s' = eta s. So
//   t = eta (d + c n) - cos(beta) n = eta d + (eta c - cos(beta)) n,
//   cos(beta) = sqrt(1 - sin^2(beta)) = sqrt(1 - eta^2 (1 - c^2)),
// and where 1 - eta^2 (1 - c^2) < 0 there is no real beta: total reflection. (Heckbert, in
// Glassner (ed.), "An Introduction to Ray Tracing", 1989, ch. 6; also B. de Greve, "Reflections
// and Refractions in Ray Tracing", 2006.) A c below 0 (a normal on the wrong side) is taken as
// |c| with the normal turned round.
std::optional<Vec2> refractUnit(Vec2 d, Vec2 n, double eta);

// The two ways of running the batch: plain x86-64 (SSE2, two doubles at a time) and AVX2 with
// FMA (four). Both give the same fates and, within rounding, the same points.
enum class BatchPath { Baseline, Avx2 };

// Whether this processor runs the AVX2 path; asked once, the first time.
bool avx2Available();

// The path traceThroughCircleBatch takes: Avx2 where avx2Available(), Baseline otherwise.
BatchPath bestBatchPath();

// Traces ray i from starts[i] along directions[i] (any nonzero length) through `circle`, as
// traceThroughCircle(starts[i], directions[i], circle, nOutside, nInside) does, into out[i]; `out`
// is resized to the number of rays (its storage is kept from call to call, as are the batch's own
// buffers, one set per thread). The contract against traceThroughCircle: the same fate and
// count, the same start, the other points within 1e-9 mm (4e-9 world units) for coordinates up
// to some thousands of units, and `onward` the same direction, as a unit vector (traceThroughCircle
// gives it at any length). The spans must have the same size. A zero direction raises
// InvalidOperation, as traceThroughCircle does; `out` is then unspecified. Returns how many of the
// rays went through traceThroughCircle itself.
std::size_t traceThroughCircleBatch(std::span<const Vec2> starts, std::span<const Vec2> directions,
                                    CircleShape circle, double nOutside, double nInside,
                                    std::vector<TracedRay>& out);

// The same along the given path (the tests and the benchmarks compare both); Avx2 on a processor
// without it runs Baseline.
std::size_t traceThroughCircleBatch(BatchPath path, std::span<const Vec2> starts,
                                    std::span<const Vec2> directions, CircleShape circle,
                                    double nOutside, double nInside, std::vector<TracedRay>& out);

}  // namespace lumera::optics
