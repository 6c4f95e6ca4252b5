#pragma once
// The spherical aberration of the sweep as numbers to plot: the crossing of each tick's ray
// against its height, one curve for each sweep under one pair of indices, and the paraxial
// focus that the crossings approach near the axis.

#include "demos/sweep.h"

#include <QPointF>

#include <cstddef>
#include <optional>
#include <vector>

namespace lumera {

// The paraxial focus of a circle of radius `radius` (world units) under the indices n1 outside
// and n2 inside (optics::ballFocus, with its kind), in millimetres from its centre as the readout
// lists its readings.
optics::AxialImage sweepFocus(double n1, double n2, double radius);

// The readings of one sweep taken under one pair of indices through circles of one radius: one
// point (height y / 4, crossing t / 4) in millimetres for each reading with a crossing, in tick
// order, each also among the real or the virtual ones by the kind of its crossing; and a count of
// the readings without a crossing.
class AberrationCurve {
public:
    // `id` tells this curve from every other of the same AberrationCurves, also later ones.
    AberrationCurve(double n1, double n2, double radius, unsigned id, unsigned sweep);

    double n1() const { return n1_; }
    double n2() const { return n2_; }
    // Of the circle, in world units.
    double radius() const { return radius_; }
    unsigned id() const { return id_; }
    unsigned sweep() const { return sweep_; }
    // Taken under these indices through a circle of this radius.
    bool holds(const SweepReading& reading) const;

    void add(const SweepReading& reading);

    const std::vector<QPointF>& points() const { return points_; }
    const std::vector<QPointF>& realPoints() const { return real_; }
    const std::vector<QPointF>& virtualPoints() const { return virtual_; }
    int leftOut() const { return leftOut_; }
    optics::AxialImage focus() const { return sweepFocus(n1_, n2_, radius_); }

private:
    double n1_, n2_, radius_;
    unsigned id_, sweep_;
    std::vector<QPointF> points_, real_, virtual_;
    int leftOut_ = 0;
};

// The curves of the last sweeps, oldest first, at most kKept of them, each under a pair of
// indices (and a radius) of its own. A reading at the sweep's first height starts a new sweep;
// a reading goes to the curve of its indices if that curve belongs to the same sweep, otherwise
// it replaces that curve (if there is one) by a new one at the end, and the oldest curve goes
// once there are more than kKept. A sweep paused and resumed goes on with its curves; changing
// the indices mid-sweep starts another curve.
class AberrationCurves {
public:
    static constexpr std::size_t kKept = 6;

    void add(const SweepReading& reading);
    void clear();

    const std::vector<AberrationCurve>& curves() const { return curves_; }
    bool empty() const { return curves_.empty(); }

private:
    std::vector<AberrationCurve> curves_;
    unsigned sweep_ = 0;  // counts the sweeps begun
    unsigned nextId_ = 0;
};

}  // namespace lumera
