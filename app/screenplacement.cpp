#include "app/screenplacement.h"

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
