#pragma once
// The elements of the optical bench behind one interface: each gives its outline (the region of
// its glass, for the trace and the drawing), its handles (the points a drag takes hold of) and
// takes a drag of one of them; a screen gives instead the segment where it stops the light. All
// lengths in world units (4 to the millimetre), angles in radians, x to the right, y up; the
// optical axis is y = 0 and the light goes to the right.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "experiment/shape.h"
#include "optics/dispersion.h"

namespace lumera {

enum class ElementKind { Ball, ThickLens, Plate, Prism, Screen };

// The glass of an element: a catalogue material, or a custom index without dispersion.
struct Medium {
    optics::Material material = optics::Material::Custom;
    double customIndex = 1.5;
    double index(double wavelengthNm) const {
        return optics::refractiveIndex(material, wavelengthNm, customIndex);
    }
};

// What a drag of a handle changes.
enum class HandleRole {
    Move,          // the whole element
    Radius,        // a ball's radius
    FirstRadius,   // a thick lens's first (left) surface
    SecondRadius,  // its second (right) surface
    Thickness,     // a lens's or a plate's thickness
    Aperture,      // a lens's or a plate's half height
    Apex,          // a prism's apex angle
    Rotate,        // a plate's or a prism's turn about its centre
    FirstEnd,      // a screen's ends
    SecondEnd,
};

struct Handle {
    HandleRole role;
    optics::Vec2 at;
};

class Element {
  public:
    virtual ~Element() = default;
    virtual ElementKind kind() const = 0;
    virtual std::unique_ptr<Element> clone() const = 0;

    // The region of glass; empty for a screen.
    virtual Outline outline() const = 0;
    // Where a screen stops the light; none for the others.
    virtual std::optional<Segment> detector() const { return std::nullopt; }

    virtual optics::Vec2 position() const = 0;
    virtual void moveTo(optics::Vec2 at) = 0;
    virtual std::vector<Handle> handles() const = 0;
    // Moves the handle to `to`, keeping every value in its range.
    virtual void drag(HandleRole role, optics::Vec2 to) = 0;

    Medium medium;
};

// The ranges of the values, in world units where they are lengths.
inline constexpr double kMinSize = 10.0;      // 2.5 mm: radii, half heights, a prism's side
inline constexpr double kMaxSize = 280.0;     // 70 mm
inline constexpr double kMinThickness = 1.0;  // 0.25 mm
inline constexpr double kMaxThickness = 280.0;
inline constexpr double kMaxPosition = 2000.0;    // 500 mm from the origin, either way
// A thick lens's surface: 0 (flat) or at least kMinSize and at most this, either sign (100 m: at
// the largest aperture its sag is 0.025 mm).
inline constexpr double kMaxSurfaceRadius = 400000.0;
inline constexpr double kMinApex = 0.0872664626;  // 5 degrees
inline constexpr double kMaxApex = 2.0943951024;  // 120 degrees

// "Kulová čočka": a ball of glass.
struct BallLens final : Element {
    optics::Vec2 centre{0, 0};
    double radius = 100;

    ElementKind kind() const override { return ElementKind::Ball; }
    std::unique_ptr<Element> clone() const override { return std::make_unique<BallLens>(*this); }
    Outline outline() const override;
    optics::Vec2 position() const override { return centre; }
    void moveTo(optics::Vec2 at) override;
    std::vector<Handle> handles() const override;
    void drag(HandleRole role, optics::Vec2 to) override;
};

// "Tlustá čočka": two spherical surfaces about the axis through its centre, the first with its
// vertex at centre.x - thickness / 2, the second at centre.x + thickness / 2, each radius
// signed as the optics books sign it (positive where the surface's centre of curvature lies to
// the right of its vertex; 0 for a flat surface): a biconvex lens has r1 > 0 > r2, a
// plano-convex one r1 > 0 and r2 = 0, a meniscus both of one sign. The lens reaches `aperture`
// above and below its axis, where its rim joins the surfaces' edges.
struct ThickLens final : Element {
    optics::Vec2 centre{0, 0};
    double r1 = 200, r2 = -200;
    double thickness = 60;
    double aperture = 80;

    ElementKind kind() const override { return ElementKind::ThickLens; }
    std::unique_ptr<Element> clone() const override { return std::make_unique<ThickLens>(*this); }
    Outline outline() const override;
    optics::Vec2 position() const override { return centre; }
    void moveTo(optics::Vec2 at) override;
    std::vector<Handle> handles() const override;
    void drag(HandleRole role, optics::Vec2 to) override;

    // The x of each surface's edge at the aperture (its sag added to its vertex).
    double firstEdgeX() const;
    double secondEdgeX() const;
    // A lens that can be made: each curved surface at least as wide as the aperture, and the
    // edges not crossing (the edge thickness not negative).
    bool feasible() const;
};

// "Planparalelní deska": a rectangle of glass `thickness` wide and twice `halfHeight` high,
// turned by `tilt` about its centre (0: its faces upright, across the axis).
struct Plate final : Element {
    optics::Vec2 centre{0, 0};
    double thickness = 40;
    double halfHeight = 120;
    double tilt = 0;

    ElementKind kind() const override { return ElementKind::Plate; }
    std::unique_ptr<Element> clone() const override { return std::make_unique<Plate>(*this); }
    Outline outline() const override;
    optics::Vec2 position() const override { return centre; }
    void moveTo(optics::Vec2 at) override;
    std::vector<Handle> handles() const override;
    void drag(HandleRole role, optics::Vec2 to) override;
};

// "Hranol": an isosceles prism of apex angle `apex` whose two equal sides are `side` long,
// the apex up when `rotation` is 0, turned by `rotation` about its centroid `centre`.
struct Prism final : Element {
    optics::Vec2 centre{0, 0};
    double apex = 1.0471975512;  // 60 degrees
    double side = 160;
    double rotation = 0;

    ElementKind kind() const override { return ElementKind::Prism; }
    std::unique_ptr<Element> clone() const override { return std::make_unique<Prism>(*this); }
    Outline outline() const override;
    optics::Vec2 position() const override { return centre; }
    void moveTo(optics::Vec2 at) override;
    std::vector<Handle> handles() const override;
    void drag(HandleRole role, optics::Vec2 to) override;

    // The apex and the two base corners, counter-clockwise from the apex.
    std::array<optics::Vec2, 3> corners() const;
};

// "Stínítko": a screen from `first` to `second` where the light ends; it shows where it lands.
struct Screen final : Element {
    optics::Vec2 first{400, 200}, second{400, -200};

    ElementKind kind() const override { return ElementKind::Screen; }
    std::unique_ptr<Element> clone() const override { return std::make_unique<Screen>(*this); }
    Outline outline() const override { return {}; }
    std::optional<Segment> detector() const override { return Segment{first, second}; }
    optics::Vec2 position() const override;
    void moveTo(optics::Vec2 at) override;
    std::vector<Handle> handles() const override;
    void drag(HandleRole role, optics::Vec2 to) override;
};

}  // namespace lumera
