#include "app/bench/benchview.h"

namespace lumera {

BenchView::BenchView(BenchModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("benchView"));
    setMinimumSize(320, 200);
}

}  // namespace lumera
