#include "statusline.h"

#include <QPainter>

namespace lumera {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {}

// A command may report hundreds of times (twice per refracted ray); the bar is repainted once,
// with the last report, when the command has ended.
void StatusLine::requestRepaint() {
    if (repaintRequested_) return;
    repaintRequested_ = true;
    update();
}

void StatusLine::setPanelText(int index, const QString& text) {
    texts_.at(index) = text;
    requestRepaint();
}

void StatusLine::setColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    requestRepaint();
}

void StatusLine::paintEvent(QPaintEvent*) {
    repaintRequested_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), resolveColor(color_));
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(palette().color(QPalette::WindowText));
    int left = 0;
    for (std::size_t i = 0; i < kWidths.size(); ++i) {
        const QRect panel(left, 2, kWidths[i] - 2, height() - 3);
        painter.setPen(shadow);
        painter.drawLine(panel.topLeft(), panel.topRight());
        painter.drawLine(panel.topLeft(), panel.bottomLeft());
        painter.setPen(light);
        painter.drawLine(panel.bottomLeft(), panel.bottomRight());
        painter.drawLine(panel.topRight(), panel.bottomRight());
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect textArea = panel.adjusted(3, 0, -3, 0);
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(texts_[i], Qt::ElideRight, textArea.width()));
        left += kWidths[i];
    }
}

}  // namespace lumera
