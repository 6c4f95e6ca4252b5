#include "demos/aberration.h"

#include "optics/paraxial.h"

namespace lumera {

std::optional<double> sweepParaxialFocusMm(double n1, double n2) {
    const std::optional<double> f = optics::paraxialFocus(n1, n2, kSweepRadius);
    if (!f) return std::nullopt;
    return *f / kUnitsPerMm;
}

void AberrationCurve::clear() {
    points_.clear();
    leftOut_ = 0;
    ++generation_;
}

void AberrationCurve::add(const SweepReading& reading) {
    if (reading.crossing) {
        points_.emplace_back(reading.height / kUnitsPerMm, *reading.crossing / kUnitsPerMm);
    } else {
        ++leftOut_;
    }
}

}  // namespace lumera
