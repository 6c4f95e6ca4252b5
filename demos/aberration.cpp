/*
 * Sorts sweep readings into curves for plotting, converting world units to millimetres. A reading
 * goes to the curve matching its indices and radius, which either stores a point or counts it as
 * left out. Readings must arrive in tick order, because the first height alone marks a new sweep.
 */
#include "demos/aberration.h"

#include "optics/paraxial.h"

#include <algorithm>
#include <iterator>

namespace lumera {

optics::AxialImage sweepFocus(double n1, double n2, double radius) {
    return optics::scaled(optics::ballFocus(n1, n2, radius), kUnitsPerMm);
}

AberrationCurve::AberrationCurve(double n1, double n2, double radius, unsigned id, unsigned sweep)
    : n1_(n1), n2_(n2), radius_(radius), id_(id), sweep_(sweep) {}

bool AberrationCurve::holds(const SweepReading& reading) const {
    return reading.n1 == n1_ && reading.n2 == n2_ && reading.radius == radius_;
}

void AberrationCurve::add(const SweepReading& reading) {
    if (!reading.crossing) {
        ++leftOut_;
        return;
    }
    const QPointF point(reading.height / kUnitsPerMm, reading.crossing->distance / kUnitsPerMm);
    points_.push_back(point);
    (reading.crossing->kind == optics::CrossingKind::Real ? real_ : virtual_).push_back(point);
}

void AberrationCurves::add(const SweepReading& reading) {
    if (reading.height == kSweepFirstY) ++sweep_;
    auto curve = std::find_if(curves_.begin(), curves_.end(),
                              [&](const AberrationCurve& c) { return c.holds(reading); });
    // A match from an earlier sweep is dropped, so no two curves share indices and radius and the
    // search finds one at most.
    if (curve != curves_.end() && curve->sweep() != sweep_) {
        curves_.erase(curve);
        curve = curves_.end();
    }
    if (curve == curves_.end()) {
        curves_.emplace_back(reading.n1, reading.n2, reading.radius, nextId_++, sweep_);
        if (curves_.size() > kKept) curves_.erase(curves_.begin());
        curve = std::prev(curves_.end());
    }
    curve->add(reading);
}

// The sweep and id counters run on, so ids handed out before are not reused.
void AberrationCurves::clear() { curves_.clear(); }

}  // namespace lumera
