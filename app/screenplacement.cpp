#include "app/screenplacement.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace lumera {

QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return {};
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    return screen->availableGeometry().size() - frameExtra;
}

namespace {

// Watches a window's show, move and resize events for a change of its frame.
class FrameWatch : public QObject {
  public:
    FrameWatch(QWidget& window, std::function<void()> fit)
        : QObject(&window), window_(window), fit_(std::move(fit)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &window_ && window_.isVisible() &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
            const QSize frame = window_.frameGeometry().size() - window_.size();
            if (!fitted_ || frame != frame_) {
                fitted_ = true;
                frame_ = frame;
                fit_();
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
    std::function<void()> fit_;
    bool fitted_ = false;
    QSize frame_;
};

}  // namespace

void fitWhenShownAndFramed(QWidget& window, std::function<void()> fit) {
    new FrameWatch(window, std::move(fit));
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    window.move(frame.topLeft());
}

}  // namespace lumera
