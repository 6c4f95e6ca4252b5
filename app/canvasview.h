#pragma once
// platno: owns the persistent canvas bitmap that the drawing routines draw on, shows it and passes
// its mouse presses on, in canvas pixels. At a device pixel ratio above 1 it shows the canvas's
// picture at device resolution. It repaints only the part of the bitmap that the drawing changed.
// For assistive technology it is a canvas whose description tells, in one Czech sentence, what the
// scene holds; once a command has ended, DescriptionChanged is sent if the counts differ from those
// last described.

#include "app/announcer.h"
#include "platform/canvas.h"
#include "scene/scene.h"

#include <QWidget>

#include <vector>

namespace lumera {

// "Scéna na plátně obsahuje 1 bod, 45 přímek a 1 kružnici.": the kinds present, with the Czech
// plural forms of their counts; "Scéna na plátně je prázdná." for none.
QString describeScene(const SceneCounts& counts);

class CanvasView : public QWidget {
    Q_OBJECT
public:
    // A canvas of `size` pixels, white until drawn on; the view takes the same size.
    CanvasView(QSize size, QWidget* parent);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    // The sentence about the scene, for the accessible description.
    QString description() const { return describeScene(counts_); }

    // Widgets over the canvas that paint every pixel of their rectangle: what the canvas draws
    // under them is never seen, so it repaints nothing there (and they need no repaint for it).
    void setCoveredBy(std::vector<const QWidget*> opaque) { coveredBy_ = std::move(opaque); }

public Q_SLOTS:
    // What the scene holds now.
    void setSceneCounts(const SceneCounts& counts);

Q_SIGNALS:
    // A press at pixel (x, y) of the canvas's client area.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void scheduleRepaint();
    void announceDescription();
    Canvas canvas_;
    SceneCounts counts_;
    Announcer<1> announcer_;
    std::vector<const QWidget*> coveredBy_;
    bool repaintPending_ = false;
    bool announcePending_ = false;
};

}  // namespace lumera
