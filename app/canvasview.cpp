#include "app/canvasview.h"

#include "app/accessibility.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStringList>

#include <algorithm>

namespace lumera {

namespace {

// The accusative forms of a noun after a count: one, two to four, and the rest (0, 5, 11, 22...).
struct NounForms {
    const char16_t *one, *few, *many;
};

QString counted(std::size_t n, const NounForms& forms) {
    const char16_t* noun = n == 1 ? forms.one : (n >= 2 && n <= 4 ? forms.few : forms.many);
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf16(noun);
}

}  // namespace

QString describeScene(const SceneCounts& counts) {
    QStringList parts;
    if (counts.points) parts << counted(counts.points, {u"bod", u"body", u"bodů"});
    if (counts.lines) parts << counted(counts.lines, {u"přímku", u"přímky", u"přímek"});
    if (counts.circles) parts << counted(counts.circles, {u"kružnici", u"kružnice", u"kružnic"});
    if (parts.isEmpty()) return QStringLiteral("Scéna na plátně je prázdná.");
    QString list = parts.takeLast();
    if (!parts.isEmpty()) list = parts.join(QStringLiteral(", ")) + QStringLiteral(" a ") + list;
    return QStringLiteral("Scéna na plátně obsahuje ") + list + QLatin1Char('.');
}

CanvasView::CanvasView(Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    installAccessibleInterfaces();
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.onDirty = [this] { scheduleRepaint(); };
}

// One repaint for everything a handler draws: the request is posted once, and the changed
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
            // Screen readers keep the description they were given until told it changed.
            if (const SceneCounts now = sceneCounts(); now != described_) {
                described_ = now;
                QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
                sendAccessibleEvent(changed);
            }
        },
        Qt::QueuedConnection);
}

// Rectangle by rectangle: the widgets over the canvas cut the repainted region into pieces, and
// one image drawn through that whole region as a clip costs many times the pieces drawn alone.
// Each piece goes in bands of a few dozen rows: the raster painter hands a taller blit to its
// thread pool in parts, and waking those threads costs more than copying the rows here.
void CanvasView::paintEvent(QPaintEvent* event) {
    constexpr int kBand = 32;
    QPainter painter(this);
    for (const QRect& r : event->region())
        for (int top = r.top(); top <= r.bottom(); top += kBand) {
            const QRect band(r.left(), top, r.width(), std::min(kBand, r.bottom() - top + 1));
            painter.drawImage(band, canvas_.image(), band);
        }
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Q_EMIT mouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Q_EMIT mouseMove(event->modifiers(), p.x(), p.y());
}

}  // namespace lumera
