/*
 * Sizes and places top-level windows on their screen with the window manager's frame counted in.
 * The frame's share is the difference between frameGeometry() and size(), and FrameWatch runs a
 * fit again when that difference changes. The placing functions work in global coordinates and
 * leave the window alone when it has no screen.
 */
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
    // An 800x600 window in an 808x630 frame has 8x30 extra, so an available area of 1920x1040
    // leaves 1912x1010 for the content.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    return screen->availableGeometry().size() - frameExtra;
}

namespace {

// Watches a window's show, move and resize events for a change of its frame.
class FrameWatch : public QObject {
  public:
    // The window is the parent and deletes the watch with itself, so the reference cannot outlive
    // it.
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
                // Both are stored before the call, because the fit may resize or move the window
                // and so lead back into this filter; the same frame then ends the recursion.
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
    // A frame larger than the area would get a negative offset from centring. It is put at the
    // left and top edges instead, and the excess goes off the right and bottom.
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    // For a top-level window move() takes the frame's corner, not the content's.
    window.move(frame.topLeft());
}

void keepClearOf(QWidget& window, const QWidget* kept) {
    const QScreen* screen = window.screen();
    if (!screen || !kept || !kept->isVisible()) return;
    const QRect keptRect(kept->mapToGlobal(QPoint(0, 0)), kept->size());
    const QRect frame = window.frameGeometry();
    if (!frame.intersects(keptRect)) return;
    const QRect available = screen->availableGeometry();
    const QRect above(available.left(), available.top(), available.width(),
                      keptRect.top() - available.top());
    // QRect::bottom() is the last row inside, hence the + 1. With rows 0 to 1039 available and
    // `kept` on rows 200 to 599, above is 200 high and below 440, so below is taken.
    const QRect below(available.left(), keptRect.bottom() + 1, available.width(),
                      available.bottom() - keptRect.bottom());
    const QRect band = above.height() >= below.height() ? above : below;
    const QSize extra = frame.size() - window.size();
    // Also catches a band of zero or negative height, where `kept` reaches the area's edge or
    // beyond.
    if (band.height() <= extra.height()) return;
    window.resize(window.size().boundedTo(band.size() - extra));
    // Read again, since the resize changed the frame.
    QRect placed = window.frameGeometry();
    placed.moveCenter(band.center());
    placed.moveLeft(std::max(placed.left(), band.left()));
    placed.moveTop(std::max(placed.top(), band.top()));
    window.move(placed.topLeft());
}

}  // namespace lumera
