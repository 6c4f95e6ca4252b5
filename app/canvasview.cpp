#include "canvasview.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumera {

CanvasView::CanvasView(Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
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
            const QRect dirty = canvas_.takeDirty();
            if (!dirty.isEmpty()) update(dirty);
        },
        Qt::QueuedConnection);
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.image(), event->rect());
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
