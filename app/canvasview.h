#pragma once
// platno: shows the persistent canvas bitmap and passes its mouse presses on. It repaints only
// the part of the bitmap that the drawing routines changed.

#include "canvas.h"

#include <QWidget>

namespace lumera {

class CanvasView : public QWidget {
    Q_OBJECT
public:
    CanvasView(Canvas& canvas, QWidget* parent);

Q_SIGNALS:
    // A press at pixel (x, y) of the canvas's client area.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMove(Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void scheduleRepaint();
    Canvas& canvas_;
    bool repaintPending_ = false;
};

}  // namespace lumera
