#pragma once
// The accessible interfaces of the window's painted widgets, for screen readers:
//   StatusLine  role StatusBar, its three panels children of role StaticText named by their text;
//   CanvasView  role Canvas, its description the sentence CanvasView::description() gives when
//               asked (a description set on the widget takes its place).
// Everything else is Qt's own.

#include <functional>

class QAccessibleEvent;

namespace lumera {

// Registers the factory of these interfaces with QAccessible; calling it again does nothing.
void installAccessibleInterfaces();

// Sends `event` to assistive technology with QAccessible::updateAccessibility, which passes it
// on only while a screen reader or the like is listening (never on the offscreen platform), and
// to the listener, if one is set, in any case. The window's painted widgets send through here.
void sendAccessibleEvent(QAccessibleEvent& event);
// Sets the listener (an empty function removes it) and returns the one it replaces.
std::function<void(QAccessibleEvent&)> setAccessibleEventListener(
    std::function<void(QAccessibleEvent&)> listener);

}  // namespace lumera
