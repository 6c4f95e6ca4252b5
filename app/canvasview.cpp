#include "app/canvasview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::CanvasView)
};

// The accusative forms of a noun after a count: one, two to four, and the rest (0, 5, 11, 22...).
struct NounForms {
    const char *one, *few, *many;
};

QString counted(std::size_t n, const NounForms& forms) {
    const char* noun = n == 1 ? forms.one : (n >= 2 && n <= 4 ? forms.few : forms.many);
    return QString::number(n) + QLatin1Char(' ') + Texts::tr(noun);
}

// A canvas whose description is the view's sentence (a description set on the widget takes its
// place).
class CanvasInterface : public QAccessibleWidget {
public:
    explicit CanvasInterface(CanvasView* view) : QAccessibleWidget(view, QAccessible::Canvas) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const CanvasView*>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* canvasInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(CanvasView::staticMetaObject.className()))
        if (auto* view = qobject_cast<CanvasView*>(object)) return new CanvasInterface(view);
    return nullptr;
}

}  // namespace

QString describeScene(const SceneCounts& counts) {
    QStringList parts;
    if (counts.points)
        parts << counted(counts.points, {QT_TRANSLATE_NOOP("lumera::CanvasView", "bod"),
                                         QT_TRANSLATE_NOOP("lumera::CanvasView", "body"),
                                         QT_TRANSLATE_NOOP("lumera::CanvasView", "bodů")});
    if (counts.lines)
        parts << counted(counts.lines, {QT_TRANSLATE_NOOP("lumera::CanvasView", "přímku"),
                                        QT_TRANSLATE_NOOP("lumera::CanvasView", "přímky"),
                                        QT_TRANSLATE_NOOP("lumera::CanvasView", "přímek")});
    if (counts.circles)
        parts << counted(counts.circles, {QT_TRANSLATE_NOOP("lumera::CanvasView", "kružnici"),
                                          QT_TRANSLATE_NOOP("lumera::CanvasView", "kružnice"),
                                          QT_TRANSLATE_NOOP("lumera::CanvasView", "kružnic")});
    if (parts.isEmpty()) return Texts::tr("Scéna na plátně je prázdná.");
    QString list = parts.takeLast();
    //: Joins the last of the kinds in the scene's description: "1 bod, 45 přímek a 1 kružnici".
    if (!parts.isEmpty()) list = Texts::tr("%1 a %2").arg(parts.join(QStringLiteral(", ")), list);
    return Texts::tr("Scéna na plátně obsahuje %1.").arg(list);
}

CanvasView::CanvasView(QSize size, QWidget* parent)
    : QWidget(parent), canvas_(size.width(), size.height()) {
    QAccessible::installFactory(&canvasInterface);
    resize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    announcer_.set(0, description());
    (void)announcer_.takeChanged();  // the empty scene is what a reader first finds
    canvas_.onDirty = [this] { scheduleRepaint(); };
    canvas_.setDeviceRatio(devicePixelRatioF());
}

void CanvasView::setSceneCounts(const SceneCounts& counts) {
    counts_ = counts;
    announcer_.set(0, description());
    if (announcePending_) return;
    announcePending_ = true;
    QMetaObject::invokeMethod(this, &CanvasView::announceDescription, Qt::QueuedConnection);
}

// Screen readers keep the description they were given until told it changed.
void CanvasView::announceDescription() {
    announcePending_ = false;
    if (announcer_.takeChanged().empty()) return;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// One repaint for everything a command draws: the request is posted once, and the changed
// rectangle is taken when it runs.
void CanvasView::scheduleRepaint() {
    if (repaintPending_) return;
    repaintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintPending_ = false;
            QRegion dirty(canvas_.takeDirty());
            for (const QWidget* w : coveredBy_)
                if (w->isVisible()) dirty -= w->geometry();
            if (!dirty.isEmpty()) update(dirty);
        },
        Qt::QueuedConnection);
}

// Rectangle by rectangle: the widgets over the canvas cut the repainted region into pieces, and
// one image drawn through that whole region as a clip costs many times the pieces drawn alone.
// Each piece goes in bands of a few dozen rows: the raster painter hands a taller blit to its
// thread pool in parts, and waking those threads costs more than copying the rows here.
// Above a device pixel ratio of 1 the canvas's device picture is shown, device pixel for device
// pixel; a window moved to a screen of another ratio takes that ratio first.
void CanvasView::paintEvent(QPaintEvent* event) {
    constexpr int kBand = 32;
    canvas_.setDeviceRatio(devicePixelRatioF());
    QPainter painter(this);
    const QImage& picture = canvas_.deviceImage();
    const qreal ratio = canvas_.deviceRatio();
    for (const QRect& r : event->region())
        for (int top = r.top(); top <= r.bottom(); top += kBand) {
            const QRect band(r.left(), top, r.width(), std::min(kBand, r.bottom() - top + 1));
            if (ratio == 1)
                painter.drawImage(band, picture, band);
            else
                painter.drawImage(band, picture,
                                  QRectF(band.x() * ratio, band.y() * ratio, band.width() * ratio,
                                         band.height() * ratio));
        }
}

// The pixel under the pointer: at a device pixel ratio above 1 the position has fractions, and
// the pixel is the one that holds it.
void CanvasView::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    Q_EMIT mouseDown(event->button(), event->modifiers(), int(std::floor(p.x())),
                     int(std::floor(p.y())));
}

}  // namespace lumera
