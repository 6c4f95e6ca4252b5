/*
 * Draws an optical bench with its traced light, and turns mouse, wheel and key input into edits of
 * the model it is given. The setup, the trace and the selection stay in the model; the view itself
 * holds the pan and zoom, the drag in progress and the ruler. Input calls the model, whose signals
 * refresh the accessible description and schedule a repaint, and painting reads the model afresh.
 * Painting, picking and dragging share one mapping between world units (y up) and widget pixels (y
 * down). A drag runs from press through moves to release, and the model is told of it from the
 * first move that leaves the pressed spot.
 */
#include "app/bench/benchview.h"

#include "app/raydrawing.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStringList>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "app/live/livereadout.h"
#include "experiment/benchmodel.h"
#include "optics/units.h"

namespace lumera {

namespace {

using optics::Vec2;

// The picking square is 12 pixels wide while the drawn one is 7, so a near miss still takes the
// handle.
constexpr double kHandlePickPixels = 6.0;  // from a handle's centre, either way
constexpr double kHandleHalfSide = 3.5;    // a handle's square
constexpr double kScreenPickPixels = 6.0;
constexpr double kBeamPickPixels = 6.0;
// A radius round the point source, whose dot is drawn with a radius of 4.
constexpr double kPointPickPixels = 9.0;
constexpr double kZoomStep = 1.25;  // a wheel notch or a press of + or -
// Left free on both sides, so fitAll takes 48 pixels off the width and the height.
constexpr double kFitMarginPixels = 24.0;

const QColor kGlassFill(90, 170, 255, 45);
const QColor kGlassLine(120, 190, 255);
const QColor kScreenLine(225, 225, 225);
const QColor kSourceColour(255, 250, 220);
const QColor kRulerColour(255, 215, 90);
const QColor kFocusFrame(250, 200, 70);


// The distance from p to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    // Works from the nearest point a + t * ab. With a = (0, 0) and b = (10, 0), p = (5, 3) gives t
    // = 0.5 and distance 3; p = (14, 3) gives 1.4, cut to 1, and so the distance 5 to the end b.
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // A segment of no length would divide by zero here; t = 0 then measures the distance to a.
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// The ends of a beam's start line, across it through its centre.
std::pair<Vec2, Vec2> beamLine(const BeamSource& beam) {
    // The unit vector a quarter turn from the beam's direction. At tilt 0 it is (0, 1), so an
    // untilted beam starts from an upright line.
    const Vec2 across{-std::sin(beam.tilt), std::cos(beam.tilt)};
    return {plus(beam.centre, times(beam.halfHeight, across)),
            minus(beam.centre, times(beam.halfHeight, across))};
}

// A number with two decimals in the locale's notation, without group separators; what rounds
// to zero is written as zero, without a sign.
QString twoDecimals(double value) {
    // Without the test for zero, -0.004 would be written with a minus sign before its zeros. It
    // gives -0.4, rounds to zero and is replaced by 0.0, whereas -0.006 rounds to -1 and stays
    // -0.01.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(std::round(value * 100) == 0 ? 0.0 : value, 'f', 2);
}

QString degreesText(double radians) {
    return twoDecimals(radians * 180 / std::numbers::pi);
}

// The resize cursor along the direction d (world, y up).
Qt::CursorShape resizeCursorAlong(Vec2 d) {
    // A cursor's line has no sense of forward or back, so negative angles are folded into 0 to 180
    // before the sectors of 45 degrees are tested. The direction (1, -1) gives -45, then 135, and
    // so the falling diagonal.
    double angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi;
    if (angle < 0) angle += 180;
    if (angle < 22.5 || angle >= 157.5) return Qt::SizeHorCursor;
    if (angle < 67.5) return Qt::SizeBDiagCursor;
    if (angle < 112.5) return Qt::SizeVerCursor;
    return Qt::SizeFDiagCursor;
}

// A cursor for turning: three quarters of a circle ending in an arrow, white on a dark rim.
QCursor makeRotateCursor() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(5, 5, 14, 14);
    const QPolygonF head({QPointF(19, 5), QPointF(19, 13), QPointF(12.5, 9.5)});
    const std::pair<QColor, double> strokes[] = {{QColor(0, 0, 0), 4.0}, {QColor(Qt::white), 1.8}};
    // The order matters: the black stroke, 4 wide, goes first, and the white one, 1.8 wide, covers
    // its middle, leaving about 1.1 pixels of rim on either side.
    for (const auto& [colour, width] : strokes) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this runs from the top round the left to the right.
        p.drawArc(circle, 90 * 16, 270 * 16);
        p.setBrush(colour);
        p.drawPolygon(head);
    }
    p.end();
    // The hot spot (12, 12) is the centre of the circle drawn above.
    return QCursor(pixmap, 12, 12);
}

}  // namespace

// The view goes on using the model passed here, so the model must outlive it.
BenchView::BenchView(BenchModel& model, QWidget* parent)
    : QWidget(parent), model_(model), rotateCursor_(makeRotateCursor()) {
    setObjectName(QStringLiteral("benchView"));
    setAccessibleName(tr("Optická lavice"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and neither the hover cursor nor
    // pointerAt would follow the pointer.
    setMouseTracking(true);
    // Qt then does not clear the background first, so paintEvent has to cover the whole widget;
    // the light image drawn there does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Every change of the model comes back through these two signals, so the handlers that edit or
    // select need no repaint of their own.
    connect(&model_, &BenchModel::changed, this, [this] {
        describe();
        update();
    });
    connect(&model_, &BenchModel::selectionChanged, this, [this] {
        describe();
        update();
    });
    // No signal has come yet, so the first description is made by hand.
    describe();
}

QSize BenchView::sizeHint() const {
    return {720, 400};
}
QSize BenchView::minimumSizeHint() const {
    return {320, 200};
}

// centre_ is the world point at the middle of the widget and scale_ the pixels per world unit; y
// is subtracted because it grows downwards in the widget. In a view of 720 by 400 with centre_ (0,
// 0) and scale_ 2, the world point (10, 5) lands at (380, 190).
QPointF BenchView::toView(Vec2 world) const {
    return {width() / 2.0 + (world.x - centre_.x) * scale_,
            height() / 2.0 - (world.y - centre_.y) * scale_};
}

// The exact inverse of toView. The two have to change together, or picking and dragging would miss
// what is painted.
Vec2 BenchView::toWorld(QPointF view) const {
    return {centre_.x + (view.x() - width() / 2.0) / scale_,
            centre_.y - (view.y() - height() / 2.0) / scale_};
}

// Keeps the world point under `about` where it is: the point is read at the old scale, then
// centre_ is solved from toWorld at the new one.
void BenchView::zoomAbout(QPointF about, double factor) {
    const Vec2 kept = toWorld(about);
    // centre_ is worked out from the clamped scale, not from the factor asked for, so at either
    // limit the picture stays put instead of sliding.
    scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    centre_ = {kept.x - (about.x() - width() / 2.0) / scale_,
               kept.y + (about.y() - height() / 2.0) / scale_};
    // A view set by hand is no longer refitted by resizeEvent, until fitAll runs again.
    autoFit_ = false;
    update();
}

// Moves the picture by the given pixels, so centre_ goes the opposite way in x; in y the flipped
// axis turns the sign again.
void BenchView::panBy(QPointF pixels) {
    centre_ = {centre_.x - pixels.x() / scale_, centre_.y + pixels.y() / scale_};
    autoFit_ = false;
    update();
}

void BenchView::fitAll() {
    const BenchSetup& setup = model_.setup();
    // An inverted box: the first point taken replaces both corners. The source below adds at least
    // one point, so the box is finite even on an empty bench.
    Vec2 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    Vec2 hi{-lo.x, -lo.y};
    auto take = [&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (const auto& element : setup.bench.elements) {
        for (const Vec2 p : element->outline().polygon(16)) take(p);
        // Handles count as well as outlines, so that one lying outside its element can still be
        // reached after a fit.
        for (const Handle& h : element->handles()) take(h.at);
    }
    if (setup.source.kind == Source::Kind::Beam) {
        const auto [a, b] = beamLine(setup.source.beam);
        take(a);
        take(b);
    } else {
        take(setup.source.point.at);
    }
    // The rays where they meet something; those that leave go on as far as half the size of
    // the bench, so that a focus behind the last element comes into view.
    const double reach = std::max({0.5 * (hi.x - lo.x), 0.5 * (hi.y - lo.y), 100.0});
    // The reach is fixed before this loop widens lo and hi; taken inside it, each leaving ray
    // would lengthen the next.
    for (const BenchColour& colour : model_.trace().colours)
        for (const LightPath& path : colour.paths) {
            for (const Vec2 p : path.points) take(p);
            if (path.onward && !path.points.empty())
                take(plus(path.points.back(), times(reach, *path.onward)));
        }
    // The lower limits keep the division below meaningful: a lone point source without rays has a
    // box of no size, and a view narrower than its margins would have negative room.
    const double w = std::max(hi.x - lo.x, 1.0), h = std::max(hi.y - lo.y, 1.0);
    const double roomX = std::max(width() - 2 * kFitMarginPixels, 1.0);
    const double roomY = std::max(height() - 2 * kFitMarginPixels, 1.0);
    // The tighter direction decides. A view of 720 by 400 has room for 672 by 352; a box of 400 by
    // 100 allows 1.68 across and 3.52 up, so the scale is 1.68, if the limits permit it.
    scale_ = std::clamp(std::min(roomX / w, roomY / h), kMinScale, kMaxScale);
    centre_ = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    autoFit_ = true;
    update();
}

void BenchView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps everything in view through resizes for as long as the user has neither panned nor
    // zoomed since the last fit.
    if (autoFit_) fitAll();
}

void BenchView::setRulerMode(bool on) {
    if (on == rulerMode_) return;
    rulerMode_ = on;
    // Leaving the mode discards the measurement. A ruler drag has to end with it, as the next move
    // would read rulerFrom_, which is now empty; a pan or a handle drag goes on.
    if (!on) {
        rulerFrom_.reset();
        rulerTo_.reset();
        if (dragging_ == Dragging::Ruler) dragging_ = Dragging::None;
    }
    unsetCursor();
    if (on) setCursor(Qt::CrossCursor);
    update();
}

QString BenchView::rulerReading() const {
    if (!rulerFrom_ || !rulerTo_) return {};
    // The angle is measured from the x axis, positive upwards, between -180 and 180 degrees. From
    // (0, 0) to a point 3 mm right and 4 mm up the reading is 5 mm and 53.13°, with two decimals
    // in both.
    const Vec2 d = minus(*rulerTo_, *rulerFrom_);
    return tr("%1 mm, %2°")
        .arg(twoDecimals(std::hypot(d.x, d.y) / kUnitsPerMm), degreesText(std::atan2(d.y, d.x)));
}

std::optional<BenchView::Target> BenchView::targetAt(QPointF view) const {
    // The search runs against the order of painting, in which handles lie above the source and the
    // source above the elements, so the pointer takes what is seen on top. If paintEvent's order
    // changes, this one has to follow.
    const BenchSetup& setup = model_.setup();
    const auto& elements = setup.bench.elements;
    // The selected element's handles, the nearest first.
    const int selected = model_.selected();
    if (selected >= 0 && selected < int(elements.size())) {
        std::optional<Target> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (const Handle& h : elements[std::size_t(selected)]->handles()) {
            const QPointF d = view - toView(h.at);
            // The larger of the two offsets, not the straight distance, makes the picking area a
            // square like the handle drawn.
            const double distance = std::max(std::fabs(d.x()), std::fabs(d.y()));
            // The comparison with the best is strict, so of two handles equally near the earlier
            // in the list wins.
            if (distance <= kHandlePickPixels && distance < bestDistance) {
                best = Target{selected, h.role, h.at, true};
                bestDistance = distance;
            }
        }
        if (best) return best;
    }
    // The source.
    if (setup.source.kind == Source::Kind::Beam) {
        const auto [a, b] = beamLine(setup.source.beam);
        // Measured in view pixels, so the line is equally easy to hit at any zoom. Element -1
        // stands for the source in a Target.
        if (distanceToSegment(view, toView(a), toView(b)) <= kBeamPickPixels)
            return Target{-1, HandleRole::Move, setup.source.beam.centre, false};
    } else {
        const QPointF d = view - toView(setup.source.point.at);
        if (std::hypot(d.x(), d.y()) <= kPointPickPixels)
            return Target{-1, HandleRole::Move, setup.source.point.at, false};
    }
    // The elements, the one drawn last (on top) first.
    const Vec2 world = toWorld(view);
    for (int i = int(elements.size()) - 1; i >= 0; --i) {
        const Element& e = *elements[std::size_t(i)];
        bool hit = false;
        // A detector is a bare line with no inside to hit, so it is picked by its distance in
        // pixels; other elements are hit inside their outline, tested in world units.
        if (const std::optional<Segment> screen = e.detector())
            hit =
                distanceToSegment(view, toView(screen->a), toView(screen->b)) <= kScreenPickPixels;
        else
            hit = e.outline().contains(world);
        // The target's point is the element's position, not the spot hit; mousePressEvent makes up
        // the difference with grabOffset_.
        if (hit) return Target{i, HandleRole::Move, e.position(), false};
    }
    return std::nullopt;
}

void BenchView::showCursorFor(QPointF view) {
    if (rulerMode_) {
        setCursor(Qt::CrossCursor);
        return;
    }
    const std::optional<Target> target = targetAt(view);
    if (!target) {
        setCursor(Qt::OpenHandCursor);
        return;
    }
    // The source has no entry in the list of elements, and -1 must not be used as an index. Its
    // targets have the role Move, for which `from` is not used below.
    const Vec2 from = target->element >= 0
                          ? model_.setup().bench.elements[std::size_t(target->element)]->position()
                          : target->at;
    switch (target->role) {
        case HandleRole::Rotate:
            setCursor(rotateCursor_);
            return;
        case HandleRole::FirstRadius:
        case HandleRole::SecondRadius:
        case HandleRole::Apex:
            // The surface's edge follows the pointer across.
            setCursor(Qt::SizeHorCursor);
            return;
        case HandleRole::Radius:
        case HandleRole::Thickness:
        case HandleRole::Aperture:
            // The cursor points along the line from the element's position to the handle, so it
            // turns with a tilted element.
            setCursor(resizeCursorAlong(minus(target->at, from)));
            return;
        case HandleRole::Move:
        case HandleRole::FirstEnd:
        case HandleRole::SecondEnd:
            break;
    }
    setCursor(Qt::SizeAllCursor);
}

namespace {

// Gives the free functions below a tr() in the translation context of BenchView, so their texts
// are looked up beside those of the class.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::BenchView)
};

// The undo step of a drag of the role, and the tooltip of its handle.
QString dragStepText(int element, ElementKind kind, HandleRole role) {
    // Tested before the role, so for the source neither the role nor the kind matters;
    // mouseReleaseEvent relies on this.
    if (element < 0) return Texts::tr("Přesunutí zdroje");
    switch (role) {
        case HandleRole::Move:
            return Texts::tr("Přesunutí prvku");
        case HandleRole::Radius:
        case HandleRole::FirstRadius:
        case HandleRole::SecondRadius:
            return Texts::tr("Změna poloměru");
        case HandleRole::Thickness:
            return Texts::tr("Změna tloušťky");
        case HandleRole::Aperture:
            return kind == ElementKind::Prism ? Texts::tr("Změna velikosti hranolu")
                                              : Texts::tr("Změna poloviční výšky");
        case HandleRole::Apex:
            return Texts::tr("Změna lámavého úhlu");
        case HandleRole::Rotate:
            return Texts::tr("Otočení prvku");
        case HandleRole::FirstEnd:
        case HandleRole::SecondEnd:
            return Texts::tr("Přesunutí konce stínítka");
    }
    // Reached only by a value outside the enumerators, as each role listed above returns.
    return Texts::tr("Přesunutí prvku");
}

// Used for handles only: event() shows nothing over the body of an element, and has a text of its
// own for the source.
QString handleTip(ElementKind kind, HandleRole role) {
    switch (role) {
        case HandleRole::Move:
            return kind == ElementKind::Screen ? Texts::tr("Přesunout stínítko")
                                               : Texts::tr("Přesunout prvek");
        case HandleRole::Radius:
            return Texts::tr("Změnit poloměr koule");
        case HandleRole::FirstRadius:
            return Texts::tr("Změnit poloměr první (levé) plochy");
        case HandleRole::SecondRadius:
            return Texts::tr("Změnit poloměr druhé (pravé) plochy");
        case HandleRole::Thickness:
            return Texts::tr("Změnit tloušťku");
        case HandleRole::Aperture:
            return kind == ElementKind::Prism ? Texts::tr("Změnit velikost hranolu")
                                              : Texts::tr("Změnit poloviční výšku");
        case HandleRole::Apex:
            return Texts::tr("Změnit lámavý úhel");
        case HandleRole::Rotate:
            return Texts::tr("Otočit prvek kolem jeho středu");
        case HandleRole::FirstEnd:
        case HandleRole::SecondEnd:
            return Texts::tr("Přesunout konec stínítka");
    }
    return {};
}

}  // namespace

bool BenchView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The ruler leaves nothing to pick, so in its mode the view shows no tooltips.
        const std::optional<Target> target = rulerMode_ ? std::nullopt : targetAt(help->pos());
        // The source has to be sorted out first, since the next branch uses the element's number
        // as an index.
        if (target && target->element < 0) {
            QToolTip::showText(help->globalPos(), tr("Přesunout zdroj"), this);
        } else if (target && target->handle) {
            const ElementKind kind =
                model_.setup().bench.elements[std::size_t(target->element)]->kind();
            QToolTip::showText(help->globalPos(), handleTip(kind, target->role), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void BenchView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The name and the description are stored as finished strings and have to be set again in
        // the new language. Painted texts are translated at each paint, so a repaint is enough for
        // them.
        setAccessibleName(tr("Optická lavice"));
        describe();
        update();
    }
}

void BenchView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // A second button pressed during a drag is ignored; otherwise it would overwrite the start
    // point and the target of the drag under way.
    if (dragging_ != Dragging::None) return;
    const std::optional<Target> target = rulerMode_ ? std::nullopt : targetAt(at);
    // The middle button pans in any mode and over anything. The left one pans only from an empty
    // spot outside ruler mode, and also clears the selection.
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && !rulerMode_ && !target)) {
        if (event->button() == Qt::LeftButton) model_.select(-1);
        dragging_ = Dragging::Pan;
        pressedAt_ = at;
        centreAtPress_ = centre_;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (rulerMode_) {
        dragging_ = Dragging::Ruler;
        // Both ends start at the pressed point, so the ruler is complete from here on and
        // mouseMoveEvent can rely on rulerFrom_.
        rulerFrom_ = rulerTo_ = toWorld(at);
        update();
        return;
    }
    // A target is certain here: the left button without one has already become a pan, and ruler
    // mode has returned. Pressing the source leaves the selection as it was.
    target_ = *target;
    if (target_.element >= 0) model_.select(target_.element);
    dragging_ = Dragging::Handle;
    dragBegun_ = false;
    pressedAt_ = at;
    // Keeps the grabbed thing from jumping to the pointer. A handle at x = 100 grabbed at 102
    // gives the offset -2, and a pointer moved to 110 then drags it to 108.
    grabOffset_ = minus(target_.at, toWorld(at));
}

void BenchView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const Vec2 world = toWorld(at);
    Q_EMIT pointerAt(QPointF(world.x / kUnitsPerMm, world.y / kUnitsPerMm));
    switch (dragging_) {
        case Dragging::None:
            showCursorFor(at);
            return;
        case Dragging::Handle:
            // The drag begins in the model at the first move, so that a click that only
            // selects leaves no undo step.
            if (!dragBegun_ && at == pressedAt_) return;
            if (!dragBegun_) {
                model_.beginDrag(target_.element, target_.role);
                dragBegun_ = true;
            }
            model_.dragTo(plus(world, grabOffset_));
            return;
        case Dragging::Pan: {
            // The pan is taken from the state at the press, not from the previous move, so
            // rounding does not build up over a long drag.
            const QPointF moved = at - pressedAt_;
            centre_ = {centreAtPress_.x - moved.x() / scale_,
                       centreAtPress_.y + moved.y() / scale_};
            autoFit_ = false;
            update();
            return;
        }
        case Dragging::Ruler: {
            rulerTo_ = world;
            const Vec2 d = minus(*rulerTo_, *rulerFrom_);
            Q_EMIT measured(std::hypot(d.x, d.y) / kUnitsPerMm,
                            std::atan2(d.y, d.x) * 180 / std::numbers::pi);
            update();
            return;
        }
    }
}

void BenchView::mouseReleaseEvent(QMouseEvent* event) {
    // A pan may be started by either of two buttons and ends with the release of either; other
    // drags end with the left button only.
    const bool ends = (dragging_ == Dragging::Pan && (event->button() == Qt::MiddleButton ||
                                                      event->button() == Qt::LeftButton)) ||
                      (dragging_ != Dragging::None && event->button() == Qt::LeftButton);
    if (!ends) return QWidget::mouseReleaseEvent(event);
    // Applies the release position first, so that the drag ends exactly there. For a click that
    // has not moved, this does not begin a drag.
    mouseMoveEvent(event);
    if (dragging_ == Dragging::Handle && dragBegun_) {
        // The source has no element to ask, so Ball merely fills the place; dragStepText returns
        // for a negative element before it looks at the kind.
        const ElementKind kind =
            target_.element >= 0
                ? model_.setup().bench.elements[std::size_t(target_.element)]->kind()
                : ElementKind::Ball;
        model_.endDrag(dragStepText(target_.element, kind, target_.role));
    }
    dragging_ = Dragging::None;
    dragBegun_ = false;
    showCursorFor(event->position());
}

void BenchView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A purely sideways scroll has no vertical part and is left to the base class.
    if (delta == 0) return QWidget::wheelEvent(event);
    // A usual wheel notch is 120 units, and the power makes small steps add up to whole ones: 120
    // zooms by 1.25, 60 by about 1.118, and two steps of 60 by 1.25 again.
    zoomAbout(event->position(), std::pow(kZoomStep, delta / 120.0));
    event->accept();
}

// Needs a selection: -1 would become a huge index. keyPressEvent checks for this before it calls.
// The lambda captures by value, so it does not depend on this call's variables.
void BenchView::moveSelected(double dx, double dy) {
    const int index = model_.selected();
    model_.edit(tr("Přesunutí prvku"), [index, dx, dy](BenchSetup& setup) {
        Element& e = *setup.bench.elements[std::size_t(index)];
        const Vec2 at = e.position();
        e.moveTo({at.x + dx, at.y + dy});
    });
}

void BenchView::selectNext() {
    const auto& elements = model_.setup().bench.elements;
    if (elements.empty()) return;
    std::vector<int> order(elements.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // Steps from left to right rather than in list order; elements with the same x keep their list
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return elements[std::size_t(a)]->position().x < elements[std::size_t(b)]->position().x;
    });
    const auto here = std::find(order.begin(), order.end(), model_.selected());
    // Wraps round, and starts at the leftmost without a selection. Elements at x = 30, 10, 20 give
    // the order 1, 2, 0: after 2 comes 0, after 0 comes 1 again.
    model_.select(here == order.end() || here + 1 == order.end() ? order.front() : *(here + 1));
}

void BenchView::keyPressEvent(QKeyEvent* event) {
    const bool selected = model_.selected() >= 0;
    // An arrow key moves the selected element by 1 mm, with Shift by 10 mm.
    const double step = kUnitsPerMm * (event->modifiers() & Qt::ShiftModifier ? 10.0 : 1.0);
    // Without a selection the arrows move the view, a tenth of it a press.
    const QPointF pan(width() / 10.0, height() / 10.0);
    switch (event->key()) {
        case Qt::Key_Left:
            // Panning left pushes the picture to the right, hence the positive pixels; the other
            // arrows follow the same rule.
            selected ? moveSelected(-step, 0) : panBy({pan.x(), 0});
            return;
        case Qt::Key_Right:
            selected ? moveSelected(step, 0) : panBy({-pan.x(), 0});
            return;
        case Qt::Key_Up:
            selected ? moveSelected(0, step) : panBy({0, pan.y()});
            return;
        case Qt::Key_Down:
            selected ? moveSelected(0, -step) : panBy({0, -pan.y()});
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            model_.removeSelected(tr("Odstranění prvku"));
            return;
        case Qt::Key_Space:
            selectNext();
            return;
        case Qt::Key_Escape:
            model_.select(-1);
            return;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoomAbout(QPointF(width() / 2.0, height() / 2.0), kZoomStep);
            return;
        case Qt::Key_Minus:
            // The reciprocal of the step for plus, so one press of each restores the scale unless
            // a limit cut it.
            zoomAbout(QPointF(width() / 2.0, height() / 2.0), 1 / kZoomStep);
            return;
        case Qt::Key_0:
            fitAll();
            return;
        default:
            // Keys not used here go on to the base class, which lets the parent have them.
            return QWidget::keyPressEvent(event);
    }
}

void BenchView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Q_EMIT pointerLeft();
}

// The frame painted last in paintEvent depends on the focus, so gaining or losing it needs a
// repaint.
void BenchView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void BenchView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void BenchView::paintEvent(QPaintEvent*) {
    const BenchSetup& setup = model_.setup();
    const BenchTrace& trace = model_.trace();
    // The widget's top has the larger world y, so the lower corner takes its y from the bottom
    // right and the upper one from the top left.
    const Vec2 topLeft = toWorld(QPointF(0, 0)), bottomRight = toWorld(QPointF(width(), height()));
    const Vec2 lo{topLeft.x, bottomRight.y}, hi{bottomRight.x, topLeft.y};

    // The rays: their light summed at the device's resolution, the denser the fainter each;
    // a ray that leaves the bench goes on to the view's edge.
    const qreal dpr = devicePixelRatioF();
    const int rays =
        setup.source.kind == Source::Kind::Beam ? setup.source.beam.rays : setup.source.point.rays;
    // Full weight up to 120 rays, then in inverse proportion: 240 rays get 0.5, and from 800 on
    // the weight stays at 0.15 so that single rays do not vanish.
    const float weight = std::clamp(120.0f / float(std::max(1, rays)), 0.15f, 1.0f);
    // Both lists are members, so their storage is reused from one paint to the next. They run in
    // parallel: entry i of each belongs to colour i of the trace.
    segments_.resize(trace.colours.size());
    tints_.clear();
    // The light image is made in device pixels, so points are scaled up from the widget's logical
    // ones.
    auto device = [&](Vec2 world) { return toView(world) * dpr; };
    for (std::size_t i = 0; i < trace.colours.size(); ++i) {
        const BenchColour& colour = trace.colours[i];
        tints_.push_back(rayColour(colour.wavelengthNm, setup.whiteLight));
        std::vector<QLineF>& lines = segments_[i];
        lines.clear();
        lines.reserve(colour.paths.size() * 4);
        for (const LightPath& path : colour.paths) {
            for (std::size_t k = 1; k < path.points.size(); ++k)
                lines.emplace_back(device(path.points[k - 1]), device(path.points[k]));
            // A path that goes on gets one more line from its last point; where farEnd gives no
            // end, none is added.
            if (path.onward && !path.points.empty())
                if (const std::optional<Vec2> end =
                        farEnd(path.points.back(), *path.onward, lo, hi))
                    lines.emplace_back(device(path.points.back()), device(*end));
        }
    }
    // Rounded up so that no strip at the right or bottom stays unpainted: 321 pixels at a ratio of
    // 1.5 make 481.5, and the image is 482 wide.
    QImage light =
        light_.render(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                      segments_, weight, tints_);
    // Tells the painter that the image is in device pixels; without this it would be drawn too
    // large on a scaled display.
    light.setDevicePixelRatio(dpr);

    QPainter p(this);
    p.drawImage(QPointF(0, 0), light);
    p.setRenderHint(QPainter::Antialiasing);

    // The axis, its light added to the rays': a tick every 10 mm from the origin, or every
    // 1 mm or 0.1 mm zoomed in and every 100 mm or more zoomed out, whichever lies at least
    // 8 pixels apart; each tenth tick longer.
    const double axisY = toView({0, 0}).y();
    if (axisY >= 0 && axisY <= height()) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setPen(QPen(QColor(90, 90, 90), 0));
        p.drawLine(QPointF(0, axisY), QPointF(width(), axisY));
        // Starts at 0.1 mm and grows tenfold until wide enough. With 1 mm taking 3 pixels, the
        // spacings are 0.3, 3 and then 30 pixels, so there is a tick every 10 mm.
        double tick = 0.1 * kUnitsPerMm;
        while (tick * scale_ < 8) tick *= 10;
        // n counts ticks from the origin, and each place is computed as n * tick, so errors do not
        // add up and the long ticks stay at multiples of ten after panning.
        for (double n = std::ceil(lo.x / tick); n * tick <= hi.x; ++n) {
            const double x = toView({n * tick, 0}).x();
            const double half = std::fmod(std::fabs(n), 10.0) == 0 ? 5 : 3;
            p.drawLine(QPointF(x, axisY - half), QPointF(x, axisY + half));
        }
        // Put back at once, or the elements and all that follows would be added to the light
        // instead of drawn over it.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // The elements: glass translucent blue with a lighter outline, a screen a thick line with
    // a bar across each end; the selected one drawn thicker.
    const auto& elements = setup.bench.elements;
    const int selected = model_.selected();
    // Drawn in list order, so later elements cover earlier ones; targetAt searches from the end to
    // match.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = *elements[i];
        const bool chosen = int(i) == selected;
        if (const std::optional<Segment> screen = e.detector()) {
            const QPointF a = toView(screen->a), b = toView(screen->b);
            p.setPen(QPen(kScreenLine, chosen ? 5 : 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            const QLineF line(a, b);
            // A screen of no length has no direction, and dividing by its length would fail; its
            // end bars are then left out.
            if (line.length() > 0) {
                const QPointF across = QPointF(-line.dy(), line.dx()) / line.length() * 6;
                p.setPen(QPen(kScreenLine, 1.5));
                p.drawLine(a - across, a + across);
                p.drawLine(b - across, b + across);
            }
            continue;
        }
        const Outline outline = e.outline();
        // Each arc in steps of about 6 pixels, so that a large lens seen close stays round.
        const std::vector<Vec2> rough = outline.polygon(8);
        Vec2 rlo = rough.empty() ? Vec2{} : rough.front(), rhi = rlo;
        for (const Vec2 q : rough) {
            rlo = {std::min(rlo.x, q.x), std::min(rlo.y, q.y)};
            rhi = {std::max(rhi.x, q.x), std::max(rhi.y, q.y)};
        }
        const double across = std::hypot(rhi.x - rlo.x, rhi.y - rlo.y) * scale_;
        // A diagonal of 600 pixels gives 100 steps per arc. Small elements get at least 24, and
        // the upper limit bounds the work when zoomed far in.
        const int perArc = std::clamp(int(across / 6), 24, 1024);
        QPolygonF polygon;
        const std::vector<Vec2> points = outline.polygon(perArc);
        polygon.reserve(qsizetype(points.size()));
        for (const Vec2 q : points) polygon << toView(q);
        p.setBrush(kGlassFill);
        p.setPen(QPen(kGlassLine, chosen ? 2.5 : 1.2));
        p.drawPolygon(polygon);
        p.setBrush(Qt::NoBrush);
    }

    // The source: a beam's start line, or the point source's dot.
    p.setPen(Qt::NoPen);
    if (setup.source.kind == Source::Kind::Beam) {
        const auto [a, b] = beamLine(setup.source.beam);
        p.setPen(QPen(kSourceColour, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(toView(a), toView(b));
    } else {
        p.setBrush(kSourceColour);
        p.drawEllipse(toView(setup.source.point.at), 4, 4);
        p.setBrush(Qt::NoBrush);
    }

    // The selected element's handles, small squares.
    if (selected >= 0 && selected < int(elements.size())) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(QColor(20, 40, 70));
        for (const Handle& h : elements[std::size_t(selected)]->handles()) {
            const QPointF at = toView(h.at);
            // The size is in pixels, so handles stay the same at any zoom and agree with the
            // picking distance.
            p.drawRect(QRectF(at - QPointF(kHandleHalfSide, kHandleHalfSide),
                              QSizeF(2 * kHandleHalfSide, 2 * kHandleHalfSide)));
        }
        p.setBrush(Qt::NoBrush);
    }

    // The ruler: its line with a bar across each end, its reading beside its middle.
    if (rulerFrom_ && rulerTo_) {
        const QPointF a = toView(*rulerFrom_), b = toView(*rulerTo_);
        const QLineF line(a, b);
        // The unit vector across the line. A ruler just pressed has no length, so a fixed upward
        // direction stands in and the division is avoided.
        const QPointF across =
            line.length() > 0 ? QPointF(-line.dy(), line.dx()) / line.length() : QPointF(0, -1);
        p.setPen(QPen(kRulerColour, 1.5));
        p.drawLine(a, b);
        p.drawLine(a - across * 5, a + across * 5);
        p.drawLine(b - across * 5, b + across * 5);
        const QString text = rulerReading();
        const QRectF box = p.fontMetrics().boundingRect(text).adjusted(-4, -2, 4, 2);
        // Beside the line's middle, on the side away from the line.
        const QPointF side = across.y() > 0 ? -across : across;
        QRectF placed = box;
        // Half the box's height plus 8 puts the label's lower edge 8 pixels above a level line.
        placed.moveCenter((a + b) / 2 + side * (box.height() / 2 + 8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawRoundedRect(placed, 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(kRulerColour);
        p.drawText(placed, Qt::AlignCenter, text);
    }

    // The scale bar at the bottom left: the first of 1, 2.5 and 5 times a power of ten mm at
    // least 50 pixels long.
    double barMm = 0.1;
    // The factors 2.5, 2, 2 give 0.1, 0.25, 0.5, 1, 2.5 and so on. At 4 pixels per mm, 10 mm makes
    // 40 pixels and is too short, so the bar is 25 mm, 100 pixels long. The limit on k ends the
    // loop in any case.
    for (int k = 0; barMm * kUnitsPerMm * scale_ < 50 && k < 60; ++k)
        barMm *= (k % 3 == 0) ? 2.5 : 2.0;
    const double barLength = barMm * kUnitsPerMm * scale_;
    const QPointF barStart(12, height() - 14);
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(barStart, barStart + QPointF(barLength, 0));
    p.drawLine(barStart - QPointF(0, 4), barStart + QPointF(0, 4));
    p.drawLine(barStart + QPointF(barLength, -4), barStart + QPointF(barLength, 4));
    // The text box reaches 80 pixels past the bar, so a label longer than a short bar still fits.
    // The format 'g' leaves out trailing zeros.
    p.drawText(QRectF(barStart.x(), barStart.y() - 20, barLength + 80, 16),
               Qt::AlignLeft | Qt::AlignBottom, tr("%1 mm").arg(locale.toString(barMm, 'g', 6)));

    // The keyboard's focus: a frame two pixels wide round the view.
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(kFocusFrame, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // The pen reaches one pixel to either side of its path, so the inset of one keeps the
        // whole frame inside the widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

namespace {

// Where an element stands: on the axis by its x, elsewhere by both coordinates.
QString placeText(Vec2 at) {
    // Tested at the two decimals used for lengths elsewhere here: 0.004 mm off the axis rounds to
    // zero and counts as on it, 0.006 mm does not.
    if (std::round(at.y / kUnitsPerMm * 100) == 0)
        return Texts::tr("v x = %1 mm").arg(millimetresText(at.x));
    return Texts::tr("v bodě [%1; %2] mm").arg(millimetresText(at.x), millimetresText(at.y));
}

// A surface's signed radius, a flat one's "∞".
QString radiusText(double r) {
    // Exactly 0 marks a flat surface, so it has to be caught before it is written as a length.
    return r == 0 ? QStringLiteral("∞") : Texts::tr("%1 mm").arg(millimetresText(r));
}

// The casts are unchecked and rely on kind() naming the true class of the element. A new kind
// needs its own case here, or it is described by an empty text.
QString elementText(const Element& e) {
    const QString at = placeText(e.position());
    switch (e.kind()) {
        case ElementKind::Ball:
            return Texts::tr("kulová čočka o poloměru %1 mm %2")
                .arg(millimetresText(static_cast<const BallLens&>(e).radius), at);
        case ElementKind::ThickLens: {
            const auto& lens = static_cast<const ThickLens&>(e);
            return Texts::tr(
                       "tlustá čočka (r1 = %1, r2 = %2, tloušťka %3 mm, poloviční výška "
                       "%4 mm) %5")
                .arg(radiusText(lens.r1), radiusText(lens.r2), millimetresText(lens.thickness),
                     millimetresText(lens.aperture), at);
        }
        case ElementKind::Plate: {
            const auto& plate = static_cast<const Plate&>(e);
            // A tilt that would read as zero in degreesText is left out of the sentence; the prism
            // and the beam below follow the same rule.
            if (std::round(plate.tilt * 180 / std::numbers::pi * 100) == 0)
                return Texts::tr("planparalelní deska tloušťky %1 mm %2")
                    .arg(millimetresText(plate.thickness), at);
            return Texts::tr("planparalelní deska tloušťky %1 mm skloněná o %2° %3")
                .arg(millimetresText(plate.thickness), degreesText(plate.tilt), at);
        }
        case ElementKind::Prism: {
            const auto& prism = static_cast<const Prism&>(e);
            if (std::round(prism.rotation * 180 / std::numbers::pi * 100) == 0)
                return Texts::tr("hranol s lámavým úhlem %1° a stranou %2 mm %3")
                    .arg(degreesText(prism.apex), millimetresText(prism.side), at);
            return Texts::tr("hranol s lámavým úhlem %1° a stranou %2 mm otočený o %3° %4")
                .arg(degreesText(prism.apex), millimetresText(prism.side),
                     degreesText(prism.rotation), at);
        }
        case ElementKind::Screen:
            return Texts::tr("stínítko %1").arg(at);
    }
    return {};
}

QString sourceText(const Source& source) {
    if (source.kind == Source::Kind::Beam) {
        const BeamSource& beam = source.beam;
        if (std::round(beam.tilt * 180 / std::numbers::pi * 100) == 0)
            return Texts::tr("rovnoběžný svazek %n paprsků", nullptr, beam.rays);
        return Texts::tr("rovnoběžný svazek %n paprsků skloněný o %1°", nullptr, beam.rays)
            .arg(degreesText(beam.tilt));
    }
    const PointSource& point = source.point;
    // tr() fills in %n itself and picks the plural form for the number of rays; the numbered
    // places are filled afterwards by arg().
    return Texts::tr("bodový zdroj v bodě [%1; %2] mm, %n paprsků", nullptr, point.rays)
        .arg(millimetresText(point.at.x), millimetresText(point.at.y));
}

}  // namespace

// Puts into words what the painting shows, for assistive technology. It has to run after each
// change of the setup, the selection or the language, as the text is stored.
void BenchView::describe() {
    const BenchSetup& setup = model_.setup();
    const auto& elements = setup.bench.elements;
    std::vector<const Element*> order;
    order.reserve(elements.size());
    for (const auto& e : elements) order.push_back(e.get());
    // Sorts pointers, not the elements, so the model's order and the selected index remain valid.
    // Elements are read out from left to right, the order in which selectNext steps.
    std::stable_sort(order.begin(), order.end(), [](const Element* a, const Element* b) {
        return a->position().x < b->position().x;
    });
    QStringList parts;
    for (const Element* e : order) parts << elementText(*e);
    QString text = parts.isEmpty()
                       ? tr("Na lavici není žádný prvek; zdroj: %1.").arg(sourceText(setup.source))
                       : tr("Na lavici: %1; zdroj: %2.")
                             .arg(parts.join(QStringLiteral("; ")), sourceText(setup.source));
    const int selected = model_.selected();
    // The index refers to the model's list, so the element is taken from there and not from the
    // sorted copy.
    if (selected >= 0 && selected < int(elements.size()))
        text += QLatin1Char(' ') +
                tr("Vybraný prvek: %1.").arg(elementText(*elements[std::size_t(selected)]));
    setAccessibleDescription(text);
}

}  // namespace lumera
