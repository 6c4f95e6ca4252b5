#pragma once
// A window of the program's beside the main window ("Graf průsečíků", "Živý pokus"): a dialog
// window over the main window, so that the window manager keeps it above the main window
// (transient for it) while it can still be moved, resized, minimised and maximised freely;
// Escape and Ctrl+W close it (hide it: the window is kept with what it shows); and each opening
// shows it again where and as large as it was when last closed, for as long as the program runs.

class QWidget;

namespace lumera {

// Makes `window`, a widget whose parent is the main window, such a window. Call it in the
// window's constructor, before it is first shown; `window` owns what this adds to it.
void makeSubWindow(QWidget& window);

}  // namespace lumera
