// The canvas repaints nothing under the widgets that it is told hide it (the readout, the status
// line), so those must hide it entirely: what the screen shows there may not depend on the canvas.

#include "app/canvasview.h"
#include "window/windowtest.h"

#include <QPlainTextEdit>

#include <QLabel>

namespace lumera::test {
namespace {

// The window as drawn now, over the rectangle of `w`.
QImage drawnOver(Form& f, const QWidget* w) {
    return f.grab(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())).toImage();
}

// Paints the whole canvas in one colour.
void paintCanvas(Form& f, TColor c) {
    f.canvas().brushColor = c;
    f.canvas().brushStyle = bsSolid;
    f.canvas().rectangle(-10, -10, 1030, 730);
}

TEST_F(ShownWindow, WidgetsThatHideTheCanvasHideEveryPixelOfIt) {
    const QWidget* const covering[] = {w->Memo1, w->StatusBar1};
    for (const QWidget* over : covering) {
        SCOPED_TRACE(over->objectName().toStdString());
        paintCanvas(*w.form, clLime);
        const QImage onLime = drawnOver(*w.form, over);
        paintCanvas(*w.form, clFuchsia);
        const QImage onFuchsia = drawnOver(*w.form, over);
        EXPECT_EQ(onLime, onFuchsia);
    }
}

TEST_F(ShownWindow, ATranslucentWidgetShowsTheCanvas) {
    // The check above can tell: the label "f [mm]" has no background of its own.
    paintCanvas(*w.form, clLime);
    const QImage onLime = drawnOver(*w.form, w->Label12);
    paintCanvas(*w.form, clFuchsia);
    EXPECT_NE(onLime, drawnOver(*w.form, w->Label12));
}

}  // namespace
}  // namespace lumera::test
