#pragma once
// platno: shows the persistent canvas bitmap and passes its mouse presses on. It repaints only
// the part of the bitmap that the drawing routines changed. For assistive technology it is a
// canvas whose description tells, in one Czech sentence, what the scene holds; once a command
// has drawn, DescriptionChanged is sent if the counts differ from those last described.

#include "platform/canvas.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

namespace lumera {

// How many objects of each kind the scene holds.
struct SceneCounts {
    std::size_t points = 0, lines = 0, circles = 0;
    bool operator==(const SceneCounts&) const = default;
};

// "Scéna na plátně obsahuje 1 bod, 45 přímek a 1 kružnici.": the kinds present, with the Czech
// plural forms of their counts; "Scéna na plátně je prázdná." for none.
QString describeScene(const SceneCounts& counts);

class CanvasView : public QWidget {
    Q_OBJECT
public:
    CanvasView(Canvas& canvas, QWidget* parent);

    // Where the counts come from, asked after each command that draws and when the description
    // is (no source: an empty scene).
    void setSceneCounts(std::function<SceneCounts()> counts) { counts_ = std::move(counts); }
    SceneCounts sceneCounts() const { return counts_ ? counts_() : SceneCounts{}; }
    QString description() const { return describeScene(sceneCounts()); }

    // Widgets over the canvas that paint every pixel of their rectangle: what the canvas draws
    // under them is never seen, so it repaints nothing there (and they need no repaint for it).
    void setCoveredBy(std::vector<const QWidget*> opaque) { coveredBy_ = std::move(opaque); }
    const std::vector<const QWidget*>& coveredBy() const { return coveredBy_; }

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
    std::function<SceneCounts()> counts_;
    SceneCounts described_;  // the counts of the last description sent
    std::vector<const QWidget*> coveredBy_;
    bool repaintPending_ = false;
};

}  // namespace lumera
