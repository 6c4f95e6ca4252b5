#pragma once
// Where a top-level window goes on its screen: the room the screen's available area leaves for
// its content (the window frame taken off), and the window centred in that area, its title bar
// never above or left of it.

#include <QSize>

class QWidget;

namespace lumera {

// The largest content size that fits the available area of the window's screen, frame
// included; an invalid size when the window has no screen.
QSize roomOnScreen(const QWidget& window);

// Moves the window to the middle of its screen's available area, but not past its top or its
// left edge.
void centreOnScreen(QWidget& window);

}  // namespace lumera
