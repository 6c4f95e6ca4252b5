#include "app/statusline.h"

#include "app/accessibility.h"

#include <QAccessible>
#include <QPainter>

namespace lumera {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    installAccessibleInterfaces();
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent fills the whole bar
}

// A command may report hundreds of times (twice per refracted ray); the bar is repainted once,
// with the last report, when the command has ended.
void StatusLine::requestRepaint() {
    if (repaintRequested_) return;
    repaintRequested_ = true;
    update();
}

void StatusLine::requestAnnouncement() {
    if (announceRequested_) return;
    announceRequested_ = true;
    QMetaObject::invokeMethod(this, &StatusLine::announceChanges, Qt::QueuedConnection);
}

void StatusLine::announceChanges() {
    announceRequested_ = false;
    for (int i = 0; i < kPanelCount; ++i) {
        if (texts_[i] == announced_[i]) continue;
        announced_[i] = texts_[i];
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(i);
        sendAccessibleEvent(event);
    }
}

void StatusLine::setPanelText(int index, const QString& text) {
    QString& current = texts_.at(index);
    if (current == text) return;
    current = text;
    requestRepaint();
    requestAnnouncement();
}

void StatusLine::setColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    requestRepaint();
}

QRect StatusLine::panelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i) left += kWidths.at(i);
    return QRect(left, 2, kWidths.at(index) - 2, height() - 3);
}

void StatusLine::paintEvent(QPaintEvent*) {
    repaintRequested_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), resolveColor(color_));
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < kPanelCount; ++i) {
        const QRect panel = panelRect(i);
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
    }
}

}  // namespace lumera
