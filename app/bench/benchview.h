#pragma once
// Placeholder of the bench's view until its own lands: the interface the window relies on.

#include <QPointF>
#include <QWidget>

#include "experiment/benchmodel.h"

namespace lumera {

class BenchView : public QWidget {
    Q_OBJECT
  public:
    BenchView(BenchModel& model, QWidget* parent);
    void fitAll() {}
    void setRulerMode(bool) {}

  Q_SIGNALS:
    void pointerAt(QPointF mm);
    void pointerLeft();
    void measured(double mm, double degrees);

  private:
    BenchModel& model_;
};

}  // namespace lumera
