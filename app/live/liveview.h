#pragma once
// The live experiment's view: the ball lens, the source and every traced ray on black, drawn
// with antialiasing at the device's resolution, the axis with a tick every 10 mm, a scale bar,
// and the marks of the paraxial focus (each colour's in white light) and of the marginal ray's
// crossing; the figures are written in a label over the view's top left corner. The lens
// (dragged along the axis), its rim (dragged to change the radius) and the point source
// (dragged anywhere) follow the mouse at every step; the arrow keys move the selected item, a
// millimetre a press (Shift: ten), Space selects the next one. The accessible description says
// in a sentence what is shown.

#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/live/livemodel.h"
#include "platform/raylight.h"

class QLabel;

namespace lumera {

class LiveView : public QWidget {
    Q_OBJECT
  public:
    LiveView(LiveModel& model, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The view's point of a world point, and back.
    QPointF toView(optics::Vec2 world) const;
    optics::Vec2 toWorld(QPointF view) const;
    // Pixels per world unit.
    double scale() const;

    // How bright the rays are drawn (automatic at first).
    void setExposure(RayExposure exposure);
    // The exposure of the last picture of the rays, as a manual factor.
    float exposure() const { return light_.exposure(); }

  Q_SIGNALS:
    // What the window's message line should say about the view (empty: nothing any more): the
    // rays' picture could not be had, or could again.
    void message(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // The item under a view point: the source first, then the rim, then the lens's inside.
    std::optional<LiveItem> itemAt(QPointF view) const;
    void describe();
    void fitReadout();
    qreal pictureRatio() const;
    void drawRays(QSize pixels, qreal ratio);

    LiveModel& model_;
    QLabel* readout_;
    // The drag in progress: its item, where it was pressed, and the item's value then.
    std::optional<LiveItem> dragging_;
    QPointF pressedAt_;
    double lensXAtPress_ = 0;
    RayLight light_;  // the rays' light, redone at every paint
    RayExposure exposure_;
    bool raysDrawn_ = true;  // whether the last paint had the rays' picture
    // The segments and tints of the last paint, their memory kept for the next.
    std::vector<std::vector<QLineF>> segments_;
    std::vector<QColor> tints_;
    std::vector<LinearWeights> shares_;  // the spectrum's lines' shares of white
};

}  // namespace lumera
