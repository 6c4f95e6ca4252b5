#include "statusline.h"

#include <QPainter>

namespace lumera {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {}

void StatusLine::setPanelText(int index, const QString& text) {
    if (texts_.at(index) == text) return;
    texts_.at(index) = text;
    update();
}

void StatusLine::setColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

void StatusLine::paintEvent(QPaintEvent*) {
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
