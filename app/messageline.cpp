/*
 * Paints one message on a single elided line and tells assistive technology when it changes.
 * showMessage stores the text, requests a repaint and hands the text to the announcer, whose later
 * callback sends NameChanged and then the announced signal. The accessible interface reads the
 * message from the widget at each query, so it keeps no copy that could go stale.
 */
#include "app/messageline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace lumera {

namespace {

constexpr int kMargin = 2;           // above and below the text, and at its ends
constexpr int kPreferredChars = 30;  // the width it asks for, in average characters
constexpr int kLeastChars = 8;       // the least it takes

class MessageLineInterface : public QAccessibleWidget {
  public:
    explicit MessageLineInterface(MessageLine* line)
        : QAccessibleWidget(line, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* line = static_cast<const MessageLine*>(object());
        if (t == QAccessible::Name)
            return line->message().isEmpty() ? line->accessibleName() : line->message();
        if (t == QAccessible::Description) return line->message();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

QAccessibleInterface* messageLineInterface(const QString& className, QObject* object) {
    // A null answer for another class name leaves that object to other factories or Qt's own.
    if (className == QLatin1String(MessageLine::staticMetaObject.className()))
        if (auto* line = qobject_cast<MessageLine*>(object)) return new MessageLineInterface(line);
    return nullptr;
}

}  // namespace

MessageLine::MessageLine(QWidget* parent) : QWidget(parent) {
    // Qt ignores a factory that is already installed, so repeating this for each line is harmless.
    QAccessible::installFactory(&messageLineInterface);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MessageLine::showMessage(const QString& message) {
    // Posting the same text again causes no repaint and no new announcement.
    if (message == message_) return;
    message_ = message;
    setToolTip(message);
    update();
    announcer_.set(0, message);
    announcer_.announceLater(this, [this](std::size_t) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        // Reads message_ when the callback runs, so after several posts it carries the latest
        // text.
        Q_EMIT announced(message_);
    });
}

// Whatever the message: the layout around the line never follows what it says.
QSize MessageLine::sizeHint() const {
    // With characters averaging 7 pixels and a font height of 16, this gives 210 by 20.
    return QSize(kPreferredChars * fontMetrics().averageCharWidth(),
                 fontMetrics().height() + 2 * kMargin);
}

QSize MessageLine::minimumSizeHint() const {
    return QSize(kLeastChars * fontMetrics().averageCharWidth(), sizeHint().height());
}

void MessageLine::paintEvent(QPaintEvent*) {
    if (message_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Only the ends are inset; vertical centring leaves the margin above and below.
    const QRect area = rect().adjusted(kMargin, 0, -kMargin, 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(message_, Qt::ElideMiddle, area.width()));
}

}  // namespace lumera
