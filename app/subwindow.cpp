#include "app/subwindow.h"

#include <QByteArray>
#include <QEvent>
#include <QKeySequence>
#include <QObject>
#include <QShortcut>
#include <QWidget>
#include <utility>

namespace lumera {

namespace {

// Keeps the window's place and size when it is hidden and gives them back when it is shown
// again: a window manager may otherwise place a window that is mapped again anew.
class PlaceKeeper : public QObject {
  public:
    explicit PlaceKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Hide && !window_.isMinimized())
                place_ = window_.saveGeometry();
            else if (event->type() == QEvent::Show && !place_.isEmpty())
                window_.restoreGeometry(std::exchange(place_, QByteArray()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
    QByteArray place_;  // saveGeometry() at the last hiding, until the next showing
};

}  // namespace

void makeSubWindow(QWidget& window) {
    // A dialog's type is what keeps it above its parent on the desktops; the hints give it the
    // buttons of an ordinary window. On top as the main window is, or it would go below it.
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+W"))}) {
        auto* close = new QShortcut(keys, &window);
        QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
    }
    new PlaceKeeper(window);
}

}  // namespace lumera
