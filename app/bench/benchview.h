#pragma once
// The optical bench's view: every element, the source and the traced rays on black, drawn at
// the device's resolution, with the axis (a tick every 10 mm) and a scale bar that follow the
// zoom. The view holds its own zoom and pan: the wheel zooms about the pointer, a drag on empty
// space pans, fitAll() brings everything into view. A click selects an element; its handles
// show as small squares and a drag of one (or of the element, or of the source) changes the
// bench, the whole drag one undo step. The keyboard moves the selected element (the arrows, a
// millimetre a press, Shift: ten), removes it (Delete), selects the next one along the axis
// (Space), zooms (+, -) and fits (0). In ruler mode ("Měřítko") a drag measures the distance
// and the angle between two points. The accessible description names the elements in order
// along the axis.

#include <QCursor>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "optics/geometry.h"
#include "platform/raylight.h"

namespace lumera {

// Declared only: scene/scene.h and experiment/shape.h each have a lumera::Circle of their own,
// and the window's moc output is compiled in one piece.
class BenchModel;
enum class HandleRole;

class BenchView : public QWidget {
    Q_OBJECT
  public:
    BenchView(BenchModel& model, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The view's point of a world point, and back (the one place where y turns over).
    QPointF toView(optics::Vec2 world) const;
    optics::Vec2 toWorld(QPointF view) const;
    // Pixels per world unit.
    double scale() const { return scale_; }
    static constexpr double kMinScale = 0.05;
    static constexpr double kMaxScale = 40.0;

    // Zooms by `factor` about the view point `about`, which keeps its world point.
    void zoomAbout(QPointF about, double factor);
    // "Přizpůsobit": every element, the source and the rays in view, with a margin.
    void fitAll();

    // "Měřítko": a drag measures instead of moving or panning.
    void setRulerMode(bool on);
    bool rulerMode() const { return rulerMode_; }
    // The ruler's reading as it is written beside its line ("12.50 mm, 30.00°"); empty when
    // there is none.
    QString rulerReading() const;

  Q_SIGNALS:
    // Where the pointer is, in millimetres (x right, y up), and that it has left the view.
    void pointerAt(QPointF mm);
    void pointerLeft();
    // The ruler's length in millimetres and its angle from the axis in degrees,
    // counter-clockwise positive, at every step of a ruler drag.
    void measured(double mm, double degrees);

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // What a press at a view point takes hold of: a handle of the selected element, the
    // source (element -1), or an element's body (its Move); none over empty space.
    struct Target {
        int element;
        HandleRole role;
        optics::Vec2 at;  // the point taken hold of: the handle, or the element's position
        bool handle;
    };
    std::optional<Target> targetAt(QPointF view) const;
    void showCursorFor(QPointF view);
    void moveSelected(double dx, double dy);
    void selectNext();
    void panBy(QPointF pixels);
    void describe();

    BenchModel& model_;
    double scale_ = 1.0;
    optics::Vec2 centre_{0, 0};  // the world point at the view's centre
    bool autoFit_ = true;        // refit on resizing until the user zooms or pans

    // The drag in progress: a handle or an element (begun in the model at its first move),
    // the view being panned, or the ruler being drawn.
    enum class Dragging { None, Handle, Pan, Ruler };
    Dragging dragging_ = Dragging::None;
    Target target_{};
    bool dragBegun_ = false;
    optics::Vec2 grabOffset_{0, 0};  // the point taken hold of minus the pointer's, in world
    QPointF pressedAt_;
    optics::Vec2 centreAtPress_{0, 0};

    bool rulerMode_ = false;
    std::optional<optics::Vec2> rulerFrom_, rulerTo_;

    QCursor rotateCursor_;
    RayLight light_;  // the rays' light, redone at every paint
    std::vector<std::vector<QLineF>> segments_;
    std::vector<QColor> tints_;
};

}  // namespace lumera
