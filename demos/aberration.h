#pragma once
// The spherical aberration of the sweep as numbers to plot: the crossing of each tick's ray
// against its height, and the paraxial focus that the crossings approach near the axis.

#include "demos/sweep.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace lumera {

// The paraxial focus of the sweep's circle (optics::paraxialFocus), in millimetres from its
// centre as the readout lists its readings; none where n2 <= n1.
std::optional<double> sweepParaxialFocusMm(double n1, double n2);

// The readings of the sweep since the readout was last cleared, as the plot shows them: one
// point (height y / 4, crossing t / 4) in millimetres for each reading with a crossing, in tick
// order, and a count of the readings without one.
class AberrationCurve {
public:
    void clear();
    void add(const SweepReading& reading);

    const std::vector<QPointF>& points() const { return points_; }
    int leftOut() const { return leftOut_; }
    // No reading since the last clear.
    bool empty() const { return points_.empty() && leftOut_ == 0; }
    // Counts the clears: points added under the same count extend the same list.
    unsigned generation() const { return generation_; }

private:
    std::vector<QPointF> points_;
    int leftOut_ = 0;
    unsigned generation_ = 0;
};

}  // namespace lumera
