#pragma once
// The outline of an element of the bench: a closed region bounded by straight pieces and arcs of
// circles, in world units (x to the right, y up). A ray meets the outline where its line meets a
// piece; the piece gives the outward normal there, pointing out of the region. The pieces of
// a closed outline follow one another round it, each ending where the next begins.

#include <optional>
#include <variant>
#include <vector>

#include "optics/geometry.h"

namespace lumera {

// A straight piece from a to b.
struct Segment {
    optics::Vec2 a, b;
};

// The part of the circle about `centre` of `radius` whose points p satisfy
// |(p - centre) . across| <= halfWidth (a band across the circle) and lie on the side
// (p - centre) . towards > 0 (one of the two arcs the band cuts): a lens surface with its vertex
// at centre + radius * towards, towards and across unit vectors at right angles. `bulges`: the
// region lies inside the circle near the arc, so the outward normal points away from the centre
// (a convex face); otherwise towards it (a concave face).
struct Arc {
    optics::Vec2 centre;
    double radius;
    optics::Vec2 towards, across;
    double halfWidth;
    bool bulges;
};

// A whole circle, the region inside it.
struct FullCircle {
    optics::Vec2 centre;
    double radius;
};

// Where a ray meets a piece: the distance t > 0 along its unit direction, the point, and the
// outward unit normal of the region there.
struct Meeting {
    double t;
    optics::Vec2 point;
    optics::Vec2 outward;
};

// Where the line p + t d meets the segment s: t along the line and u, the fraction of the way
// from s.a to s.b (0 to 1); none where they are parallel or the line passes beside the segment.
struct SegmentCrossing {
    double t, u;
};
std::optional<SegmentCrossing> crossSegment(const Segment& s, optics::Vec2 p, optics::Vec2 d);

using Piece = std::variant<Segment, Arc, FullCircle>;

class Outline {
  public:
    // Pieces in their order round the outline.
    void add(Piece piece) { pieces_.push_back(piece); }

    // The nearest piece the ray from p along the unit vector d meets beyond `minimum`.
    std::optional<Meeting> firstMeeting(optics::Vec2 p, optics::Vec2 d, double minimum) const;

    // Whether p lies inside the region: a ray from p crosses the outline an odd number of
    // times.
    bool contains(optics::Vec2 p) const;

    // Points round the outline, each arc and circle in `perArc` straight steps, for drawing and
    // for the view's hit test: each piece's points in the order of the pieces.
    std::vector<optics::Vec2> polygon(int perArc = 48) const;

    const std::vector<Piece>& pieces() const { return pieces_; }

  private:
    std::vector<Piece> pieces_;
};

}  // namespace lumera
