#pragma once
// The live experiment's state and what follows from it: a ball lens on the optical axis, lit by
// a parallel beam or a point source, every ray traced through it (all at once, by vector Snell:
// optics/vectorsnell.h) in one colour or in the three of white light, with the paraxial focus,
// the marginal ray's crossing and the crossing of every ray against its height. World units are the
// canvas's: x to the right, y up, 4 units to the millimetre; the axis is y = 0.

#include <QPointF>
#include <optional>
#include <vector>

#include "optics/crossing.h"
#include "optics/dispersion.h"
#include "optics/singleray.h"
#include "optics/units.h"

namespace lumera {

// The world the view shows: x in [-kWorldHalfWidth, kWorldHalfWidth], y likewise.
inline constexpr double kWorldHalfWidth = 600.0;
inline constexpr double kWorldHalfHeight = 300.0;

// The ranges the experiment keeps its values in, in world units where they are lengths.
inline constexpr double kMinRadius = 10.0;
inline constexpr double kMaxRadius = 280.0;
inline constexpr double kMaxLensX = 500.0;
inline constexpr double kMinIndex = 1.0;
inline constexpr double kMaxIndex = 2.5;
inline constexpr int kMaxRays = 10000;
inline constexpr double kMinHalfHeight = 1.0;
inline constexpr double kMaxHalfHeight = 300.0;

// White light as a spectrum: this many lines at the middles of equal intervals of 400-700 nm
// (optics::spectralLines). 24 lines of 1000 rays keep a drag step within a frame (bench_live)
// and are 12.5 nm apart, so the fringes of colour run smoothly into each other.
inline constexpr int kSpectralLines = 24;

// From this many rays on, each ray of the source lies at a height (an angle, for the point
// source) chosen within the middle half of its even interval, the outermost at the edges: a regular fan denser than
// the pixels beats with them into fringes that look like interference. The heights come from a
// fixed sequence, the same at every trace, so nothing flickers during a drag. Fewer rays are
// drawn as a teacher draws them, evenly.
inline constexpr int kJitteredFrom = 101;

enum class SourceKind { Beam, Point };

struct LiveSetup {
    double lensX = 0.0;  // the centre, on the axis
    double radius = 100.0;
    SourceKind source = SourceKind::Beam;
    optics::Vec2 pointSource{-450.0, 0.0};
    // Of the beam; for the point source, the distance from the centre at which its outermost
    // rays' lines pass (the aperture).
    double halfHeight = 80.0;
    int rays = 81;
    double n1 = 1.0;  // around the lens, the same at every wavelength
    double n2 = 1.5;  // in the lens where the material is Custom: a glass ball
    optics::Material material = optics::Material::Custom;
    bool whiteLight = false;  // C, d and F; otherwise d alone
    // White light as kSpectralLines wavelengths over 400-700 nm in place of C, d and F.
    bool spectrum = false;
};

// One ray's crossing of the axis in the plot: the ray's height and where its leaving line meets
// the axis, both in millimetres, and whether the ray itself gets there (optics/crossing.h).
struct CurvePoint {
    QPointF mm;  // (height, crossing)
    optics::CrossingKind kind;
};

// The passing ray farthest from the axis: the height of its incoming line above the centre (+
// above the axis), where its leaving line meets the axis (real or virtual), and where it crossed
// the axis inside the glass if it did.
struct MarginalRay {
    double height;
    optics::AxisCrossing crossing;
    std::optional<optics::AxisCrossing> inside;
};

// One wavelength's rays and marks. Distances along the axis are from the lens centre, in
// world units, positive in the direction of the light (`LiveTrace::axis`).
struct ColourTrace {
    double wavelengthNm = optics::kLineD;
    double nInside = 1.0;
    std::vector<optics::TracedRay> rays;  // in the order of the source's rays
    // The paraxial focus of the beam, or the paraxial image of the point source, with its kind.
    optics::AxialImage image;
    // None where no ray passes or where the source lies in the lens.
    std::optional<MarginalRay> marginal;
    // Rays that ended totally reflected at the lens's boundary.
    int totallyReflected = 0;
    // Every passing ray whose line crosses the axis, in the order of the rays (none where the
    // source lies in the lens).
    std::vector<CurvePoint> curve;

    // The longitudinal spherical aberration M - F': the marginal ray's crossing less the
    // paraxial focus (or image), where both lie at a finite distance.
    std::optional<double> sphericalAberration() const;
};

struct LiveTrace {
    // The axis of the crossings: through the lens centre, along the beam, or from the point
    // source through the centre (a ray through the centre of a ball goes straight on, so the
    // picture is symmetric about this line); for a source in the lens, that line in the sense
    // from left to right.
    optics::Vec2 centre;
    optics::Vec2 axis{1.0, 0.0};
    bool sourceInLens = false;
    // The point source lies off the optical axis: the crossings are measured along the line
    // from the source through the centre.
    bool offAxis = false;
    // C, d, F in white light, the spectrum's lines from the shortest wavelength up; d alone
    // otherwise.
    std::vector<ColourTrace> colours;

    // The longest wavelength's paraxial focus less the shortest's: f(C) - f(F) (or s'(C) - s'(F)
    // for a point source) in world units, in white light where both lie at a finite distance;
    // for the spectrum, of its first and its last line.
    std::optional<double> chromaticAberration() const;
    // The colours of the longest and the shortest wavelength.
    const ColourTrace& longest() const;
    const ColourTrace& shortest() const;
    // The total number of rays traced.
    int rayCount() const;
    // The colour whose figures are written: d in white light of three lines, the middle line of
    // the spectrum, the one colour otherwise.
    const ColourTrace& middle() const { return colours[colours.size() / 2]; }
};

// The wavelengths traced, in nanometres.
std::vector<double> wavelengths(const LiveSetup& setup);

// Where ray i of n lies within its interval, in even spacings from its even place: 0 for the
// outermost two and below kJitteredFrom rays; otherwise within [-1/4, 1/4), the same for the
// same i at every call.
double rayJitter(int i, int n);

// The rays of the source: starts and directions. The beam's rays start at the world's left
// edge (or left of the lens, if it reaches that far), evenly from +halfHeight down to
// -halfHeight (one ray: on the axis), each moved within its interval by rayJitter(). A point source
// outside the lens sends its rays evenly in angle over a cone about the line to the centre whose
// edges pass the centre at halfHeight (its aperture), or graze the lens where halfHeight reaches
// beyond the radius (jittered in angle as the beam is in height); inside the lens, all round,
// evenly.
struct SourceRay {
    optics::Vec2 start, direction;
};
std::vector<SourceRay> sourceRays(const LiveSetup& setup);

LiveTrace traceExperiment(const LiveSetup& setup);

}  // namespace lumera
