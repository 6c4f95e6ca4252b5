#include "app/live/liveview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "app/live/livereadout.h"
#include "app/raydrawing.h"
#include "optics/lightcolour.h"

namespace lumera {

namespace {

using optics::Vec2;

constexpr double kRimPickPixels = 6.0;
constexpr double kSourcePickPixels = 9.0;

// The spectrum's lines, once.
const std::vector<optics::SpectralLine>& spectrumLines() {
    static const std::vector<optics::SpectralLine> lines = optics::spectralLines(kSpectralLines);
    return lines;
}

// The colour of a mark of the wavelength: the line's own colour in the spectrum.
QColor markColour(double nm, const LiveSetup& setup) {
    if (!setup.whiteLight || !setup.spectrum) return rayColour(nm, setup.whiteLight);
    const optics::Srgb8 c = optics::srgb8(optics::spectralColour(nm));
    return QColor(c[0], c[1], c[2]);
}


}  // namespace

LiveView::LiveView(LiveModel& model, QWidget* parent)
    : QWidget(parent), model_(model), readout_(new QLabel(this)) {
    setObjectName(QStringLiteral("liveView"));
    setAccessibleName(tr("Pohled pokusu"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    readout_->setObjectName(QStringLiteral("liveReadout"));
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setTextFormat(Qt::PlainText);
    readout_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 170); padding: 4px; }"));
    readout_->move(6, 6);

    connect(&model_, &LiveModel::changed, this, [this] {
        describe();
        update();
    });
    connect(&model_, &LiveModel::selectionChanged, this, [this] { update(); });
    describe();
}

QSize LiveView::sizeHint() const {
    return {720, 400};
}
QSize LiveView::minimumSizeHint() const {
    return {360, 200};
}

double LiveView::scale() const {
    return std::min(width() / (2 * kWorldHalfWidth), height() / (2 * kWorldHalfHeight));
}

QPointF LiveView::toView(Vec2 world) const {
    const double s = scale();
    return {width() / 2.0 + world.x * s, height() / 2.0 - world.y * s};
}

Vec2 LiveView::toWorld(QPointF view) const {
    const double s = scale();
    return {(view.x() - width() / 2.0) / s, (height() / 2.0 - view.y()) / s};
}

std::optional<LiveItem> LiveView::itemAt(QPointF view) const {
    const LiveSetup& setup = model_.setup();
    if (setup.source == SourceKind::Point) {
        const QPointF d = view - toView(setup.pointSource);
        if (std::hypot(d.x(), d.y()) <= kSourcePickPixels) return LiveItem::Source;
    }
    const QPointF d = view - toView({setup.lensX, 0.0});
    const double fromCentre = std::hypot(d.x(), d.y());
    const double rim = setup.radius * scale();
    if (std::fabs(fromCentre - rim) <= kRimPickPixels) return LiveItem::Rim;
    if (fromCentre < rim) return LiveItem::Lens;
    return std::nullopt;
}

void LiveView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = itemAt(event->position());
    if (!dragging_) return;
    model_.select(*dragging_);
    pressedAt_ = event->position();
    lensXAtPress_ = model_.setup().lensX;
}

void LiveView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        const std::optional<LiveItem> under = itemAt(event->position());
        if (!under)
            unsetCursor();
        else
            setCursor(*under == LiveItem::Rim    ? Qt::SizeHorCursor
                      : *under == LiveItem::Lens ? Qt::SplitHCursor
                                                 : Qt::SizeAllCursor);
        return;
    }
    const Vec2 at = toWorld(event->position());
    switch (*dragging_) {
        case LiveItem::Lens:
            model_.setLensX(lensXAtPress_ + (event->position().x() - pressedAt_.x()) / scale());
            break;
        case LiveItem::Rim:
            model_.setRadius(std::hypot(at.x - model_.setup().lensX, at.y));
            break;
        case LiveItem::Source:
            model_.setPointSource(at);
            break;
    }
}

void LiveView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        mouseMoveEvent(event);
        dragging_.reset();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void LiveView::keyPressEvent(QKeyEvent* event) {
    const LiveSetup& setup = model_.setup();
    const double step = kUnitsPerMm * (event->modifiers() & Qt::ShiftModifier ? 10.0 : 1.0);
    double dx = 0, dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = step;
            break;
        case Qt::Key_Down:
            dy = -step;
            break;
        case Qt::Key_Space: {
            const LiveItem next =
                model_.selected() == LiveItem::Lens ? LiveItem::Rim
                : model_.selected() == LiveItem::Rim && setup.source == SourceKind::Point
                    ? LiveItem::Source
                    : LiveItem::Lens;
            model_.select(next);
            return;
        }
        default:
            return QWidget::keyPressEvent(event);
    }
    switch (model_.selected()) {
        case LiveItem::Lens:
            model_.setLensX(setup.lensX + dx);
            break;
        case LiveItem::Rim:
            model_.setRadius(setup.radius + dx + dy);
            break;
        case LiveItem::Source:
            model_.setPointSource({setup.pointSource.x + dx, setup.pointSource.y + dy});
            break;
    }
}

// The rays' picture has at most the pixels of the screen's available area at its device pixel
// ratio: a view larger than that is more than the screen can show at once (a window resized
// beyond the screen by the window system), and the planes and the picture would grow with it
// (at 32767 x 32767 pixels gigabytes, and seconds a frame); beyond it the picture is scaled up.
// Device pixels of the picture per pixel of the view.
qreal LiveView::pictureRatio() const {
    const qreal dpr = devicePixelRatioF();
    const QScreen* shown = screen();
    if (!shown || width() <= 0 || height() <= 0) return dpr;
    const QSizeF most = QSizeF(shown->availableSize()) * shown->devicePixelRatio();
    return std::min({dpr, most.width() / width(), most.height() / height()});
}

// The light of the trace's rays on `pixels`, `ratio` device pixels to the view's pixel; throws
// std::bad_alloc where its planes or picture cannot be had.
void LiveView::drawRays(QSize pixels, qreal ratio) {
    const LiveSetup& setup = model_.setup();
    const LiveTrace& trace = model_.trace();
    const double s = scale();
    const double hx = width() / 2.0 / s, hy = height() / 2.0 / s;
    const float weight = std::clamp(120.0f / float(std::max(1, setup.rays)), 0.15f, 1.0f);
    // toView() times the ratio, inline.
    const double ox = width() / 2.0 * ratio, oy = height() / 2.0 * ratio, f = s * ratio;
    auto device = [ox, oy, f](Vec2 world) { return QPointF(ox + world.x * f, oy - world.y * f); };
    segments_.resize(trace.colours.size());
    tints_.clear();
    const bool spectrum = setup.whiteLight && setup.spectrum;
    for (std::size_t i = 0; i < trace.colours.size(); ++i) {
        const ColourTrace& colour = trace.colours[i];
        if (!spectrum) tints_.push_back(rayColour(colour.wavelengthNm, setup.whiteLight));
        std::vector<QLineF>& lines = segments_[i];
        lines.clear();
        lines.reserve(colour.rays.size() * 3);
        for (const optics::TracedRay& ray : colour.rays) {
            for (int k = 1; k < ray.count; ++k)
                lines.emplace_back(device(ray.points[k - 1]), device(ray.points[k]));
            if (ray.onward)
                if (const std::optional<Vec2> end =
                        farEnd(ray.last(), *ray.onward, {-hx, -hy}, {hx, hy}))
                    lines.emplace_back(device(ray.last()), device(*end));
        }
    }
    // The spectrum's lines summed with their signed shares of white, each pixel brought into
    // the gamut only as it is shown: white where they overlap, each in its colour alone.
    if (spectrum) {
        shares_.clear();
        for (const optics::SpectralLine& line : spectrumLines())
            shares_.push_back({float(line.weight.r), float(line.weight.g), float(line.weight.b)});
        light_.renderChannels(pixels, segments_, weight, shares_, exposure_);
        return;
    }
    // The colours of white light balanced so that together they are white where they overlap
    // (each channel scaled to the weakest channel's sum), as they were when the sum saturated.
    if (tints_.size() > 1) {
        double sum[3] = {};
        for (const QColor& tint : tints_) {
            sum[0] += tint.redF();
            sum[1] += tint.greenF();
            sum[2] += tint.blueF();
        }
        const double least = std::min({sum[0], sum[1], sum[2]});
        if (least > 0)
            for (QColor& tint : tints_)
                tint = QColor::fromRgbF(float(tint.redF() * least / sum[0]),
                                        float(tint.greenF() * least / sum[1]),
                                        float(tint.blueF() * least / sum[2]));
    }
    light_.render(pixels, segments_, weight, tints_, exposure_);
}

void LiveView::setExposure(RayExposure exposure) {
    exposure_ = exposure;
    update();
}

// A hidden view keeps no picture: closing the window gives its memory back.
void LiveView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    light_.release();
    segments_ = {};
    tints_ = {};
    shares_ = {};
}

void LiveView::paintEvent(QPaintEvent*) {
    const LiveSetup& setup = model_.setup();
    const LiveTrace& trace = model_.trace();
    const double s = scale();
    const double hx = width() / 2.0 / s, hy = height() / 2.0 / s;
    const QLocale locale;

    // The rays: their light summed at the device's resolution (at most the screen's, see
    // pictureRatio()), the denser the fainter each; where it cannot be drawn, the last picture
    // of this size stays, or black.
    const qreal ratio = pictureRatio();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    bool drawn = false;
    try {
        drawRays(pixels, ratio);
        drawn = true;
    } catch (const std::bad_alloc&) {
    }
    QPainter p(this);
    const QImage& rays = light_.picture();
    const bool shown = rays.size() == pixels;
    if (shown)
        p.drawImage(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio), rays);
    else
        p.fillRect(rect(), Qt::black);
    if (drawn != raysDrawn_) {
        raysDrawn_ = drawn;
        Q_EMIT message(drawn   ? QString()
                       : shown ? tr("Na obraz paprsků (%1 × %2 px) není dost paměti: zůstává "
                                    "předchozí.")
                                     .arg(pixels.width())
                                     .arg(pixels.height())
                               : tr("Na obraz paprsků (%1 × %2 px) není dost paměti: paprsky "
                                    "nejsou vidět.")
                                     .arg(pixels.width())
                                     .arg(pixels.height()));
    }
    p.setRenderHint(QPainter::Antialiasing);

    // The axis, with a tick every 10 mm from the lens centre, its light added to the rays'.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(QPen(QColor(90, 90, 90), 0));
    p.drawLine(QPointF(0, toView({0, 0}).y()), QPointF(width(), toView({0, 0}).y()));
    const double tick = 10 * kUnitsPerMm;
    for (double x = setup.lensX - std::floor((setup.lensX + hx) / tick) * tick; x <= hx;
         x += tick) {
        const QPointF at = toView({x, 0});
        p.drawLine(at - QPointF(0, 3), at + QPointF(0, 3));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The lens.
    const QPointF centre = toView({setup.lensX, 0});
    const double rim = setup.radius * s;
    p.setBrush(QColor(90, 170, 255, 45));
    p.setPen(QPen(QColor(120, 190, 255), model_.selected() == LiveItem::Rim ? 2.5 : 1.2));
    p.drawEllipse(centre, rim, rim);
    p.setBrush(Qt::NoBrush);
    if (model_.selected() == LiveItem::Lens) {
        p.setPen(QPen(QColor(120, 190, 255), 1, Qt::DashLine));
        p.drawLine(centre - QPointF(rim, 0), centre + QPointF(rim, 0));
        p.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));
    }

    // The marks, each on a dark halo: each colour's paraxial focus (or image of the point
    // source), a stroke across the axis, solid where it is real and dashed where it is virtual,
    // labelled F' (A' for the image) at the middle colour's; the marginal ray's crossing, a
    // diamond labelled M, outlined in dashes where it is virtual. Where a crossing is virtual,
    // the backward extensions of the outermost leaving rays are drawn dashed up to it, as a
    // teacher draws a diverging lens: they show where the light seems to come from.
    const QPointF across(-trace.axis.y * 14, -trace.axis.x * 14);
    const QPen halo(QColor(0, 0, 0, 200), 4.5, Qt::SolidLine, Qt::RoundCap);
    auto label = [&](QPointF anchor, const QString& text) {
        const QRectF box(anchor - QPointF(9, 8), QSizeF(18, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRoundedRect(box, 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, text);
    };
    const ColourTrace& middle = trace.middle();
    auto onAxis = [&](double t) {
        return toView({trace.centre.x + t * trace.axis.x, trace.centre.y + t * trace.axis.y});
    };
    if (trace.offAxis) {
        // The line along which the crossings are measured.
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        p.drawLine(toView(setup.pointSource), onAxis(2 * (hx + hy)));
    }
    if (!trace.sourceInLens && !middle.rays.empty()) {
        p.setPen(QPen(markColour(middle.wavelengthNm, setup), 1, Qt::DashLine));
        for (const optics::TracedRay* ray : {&middle.rays.front(), &middle.rays.back()}) {
            if (ray->fate != optics::RayFate::Passed) continue;
            const std::optional<optics::AxisCrossing> t =
                optics::leavingCrossing(ray->last(), *ray->onward, trace.centre, trace.axis);
            if (t && t->kind == optics::CrossingKind::Virtual &&
                std::fabs(t->distance) < 2 * (hx + hy))
                p.drawLine(toView(ray->last()), onAxis(t->distance));
        }
    }
    const QString imageName = setup.source == SourceKind::Point ? tr("A′") : tr("F′");
    // Of the spectrum's many lines, the shortest, the middle and the longest wavelength's marks:
    // two dozen strokes would merge into one bar.
    const bool spectrum = setup.whiteLight && setup.spectrum;
    for (const ColourTrace& colour : trace.colours) {
        if (!colour.image.finite()) continue;
        if (spectrum && &colour != &middle && &colour != &trace.shortest() &&
            &colour != &trace.longest())
            continue;
        const QPointF at = onAxis(colour.image.distance);
        p.setPen(halo);
        p.drawLine(at - across, at + across);
        p.setPen(QPen(markColour(colour.wavelengthNm, setup), 2,
                      colour.image.real() ? Qt::SolidLine : Qt::DashLine, Qt::FlatCap));
        p.drawLine(at - across, at + across);
        if (&colour == &middle) label(at + across * 1.75, imageName);
    }
    if (middle.marginal) {
        const QPointF at = onAxis(middle.marginal->crossing.distance);
        const QPointF poly[] = {at + QPointF(0, -6), at + QPointF(6, 0), at + QPointF(0, 6),
                                at + QPointF(-6, 0)};
        p.setPen(halo);
        p.drawPolygon(poly, 4);
        p.setPen(QPen(Qt::white, 1.6,
                      middle.marginal->crossing.kind == optics::CrossingKind::Real ? Qt::SolidLine
                                                                                   : Qt::DashLine));
        p.drawPolygon(poly, 4);
        label(at - across * 1.75, tr("M"));
    }

    // The point source.
    if (setup.source == SourceKind::Point) {
        const QPointF at = toView(setup.pointSource);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(at, 4, 4);
        p.setBrush(Qt::NoBrush);
        if (model_.selected() == LiveItem::Source) {
            p.setPen(QPen(QColor(255, 250, 220), 1, Qt::DashLine));
            p.drawEllipse(at, 8, 8);
        }
    }

    // The scale bar at the bottom left: the first of 5, 10, 25, 50 mm at least 50 px long.
    double barMm = 50;
    for (double candidate : {5.0, 10.0, 25.0, 50.0})
        if (candidate * kUnitsPerMm * s >= 50) {
            barMm = candidate;
            break;
        }
    const double barLength = barMm * kUnitsPerMm * s;
    const QPointF barStart(12, height() - 14);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(barStart, barStart + QPointF(barLength, 0));
    p.drawLine(barStart - QPointF(0, 4), barStart + QPointF(0, 4));
    p.drawLine(barStart + QPointF(barLength, -4), barStart + QPointF(barLength, 4));
    p.drawText(QRectF(barStart.x(), barStart.y() - 20, barLength + 80, 16),
               Qt::AlignLeft | Qt::AlignBottom, tr("%1 mm").arg(locale.toString(barMm, 'f', 0)));

    // The keyboard's focus: a solid frame round the view in the style's highlight colour, two
    // pixels wide (two device pixels at least), to be seen on a projector too.
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void LiveView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void LiveView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// The figures as wide as their longest line where the view allows, wrapped within it otherwise
// (the English lines are longer).
void LiveView::fitReadout() {
    const int room = std::max(160, width() - 12);
    // The longest line's advance and the label's padding (4 px a side in its style sheet).
    int natural = 0;
    for (const QString& line : readout_->text().split(QLatin1Char('\n')))
        natural = std::max(natural, readout_->fontMetrics().horizontalAdvance(line));
    readout_->setMaximumWidth(room);
    readout_->setWordWrap(natural + 2 * 4 > room);
    if (readout_->wordWrap())
        readout_->resize(room, readout_->heightForWidth(room));
    else
        readout_->adjustSize();
}

void LiveView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitReadout();
}

void LiveView::describe() {
    readout_->setText(readoutLines(model_.setup(), model_.trace()).join(QLatin1Char('\n')));
    fitReadout();
    setAccessibleDescription(describeExperiment(model_.setup(), model_.trace()));
}

}  // namespace lumera
