#pragma once
// Where a top-level window goes on its screen: the room the screen's available area leaves for
// its content (the window frame taken off), the window centred in that area, its title bar
// never above or left of it, and its fit done again once the window manager's frame is known.

#include <QSize>
#include <functional>

class QWidget;

namespace lumera {

// The largest content size that fits the available area of the window's screen, frame
// included; an invalid size when the window has no screen.
QSize roomOnScreen(const QWidget& window);

// Calls `fit` when the window is first shown, and again whenever the window manager's frame
// round it turns out other than it was at the last call: on X11 the frame (the title bar above
// all) is known only after the window has been mapped, so a fit when first shown counted none.
// `fit` must give the same window when called again with the same frame.
void fitWhenShownAndFramed(QWidget& window, std::function<void()> fit);

// Moves the window to the middle of its screen's available area, but not past its top or its
// left edge.
void centreOnScreen(QWidget& window);

// Where the window's frame covers part of `kept` (a widget of another window that must stay in
// view), moves the window into the available area's band above `kept` or, where that is lower,
// the band below it, shrunk to that band where it is taller, centred in it; nothing where `kept`
// is null, hidden or not covered.
void keepClearOf(QWidget& window, const QWidget* kept);

}  // namespace lumera
