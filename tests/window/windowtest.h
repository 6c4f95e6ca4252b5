#pragma once
// Helpers for the window tests: a shown window, typing into edit boxes, choosing tabs and
// combo box items with real events, presses on the canvas and comparisons of canvas images.

#include "app/mainwindow.h"
#include "app/canvasview.h"
#include "scene/drawing.h"
#include "app/statusline.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace lumera::test {

using namespace Qt::StringLiterals;

// The window shown (offscreen), as a user meets it.
class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override { w->show(); }
    Window w;
};

// The same with the entry panel made usable and both picks idle: every control enabled in its
// own right. The menu item "Zadávání objektů" shows the panel too but leaves the picks armed.
class PanelWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        w.openEntryPanel();
    }
};

// Replaces the text of an edit box by typing: select all, then type (or delete).
inline void type(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Activates tab `index` of the entry panel by clicking its tab.
inline void showTab(Form& f, int index) {
    QTabBar* bar = f.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Moves the selection of a combo box to item `index` with the keyboard.
inline void pick(QComboBox* box, int index) {
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

// A press of `button` on the canvas at pixel (x, y) of its client area. QTest takes (0, 0) for
// the widget's centre, so that pixel cannot be pressed.
inline void pressCanvas(Form& f, Qt::MouseButton button, int x, int y) {
    QTest::mousePress(f.platno, button, {}, QPoint(x, y));
    QTest::mouseRelease(f.platno, button, {}, QPoint(x, y));
}

// The entry panel's commands, typed and clicked as a user does it.
inline void enterPoint(Form& f, const QString& x, const QString& y) {
    showTab(f, 0);
    type(f.EditBX, x);
    type(f.EditBY, y);
    click(f.ButtonBodAdd);
}

inline void enterCircle(Form& f, const QString& m, const QString& n, const QString& r) {
    showTab(f, 2);
    type(f.EditCM, m);
    type(f.EditCN, n);
    type(f.EditCR, r);
    click(f.ButtonCircleAdd);
}

// Fills the direction and chooses point `point` (-1: leaves the chooser as it is).
inline void prepareLine(Form& f, const QString& dx, const QString& dy, int point) {
    showTab(f, 1);
    type(f.EditVX, dx);
    type(f.EditVY, dy);
    if (point >= 0) pick(f.ComboBoxBody, point);
}

// A widget's own enabled state, whatever its parents' (the picks are recorded in it).
inline bool ownEnabled(const QWidget* widget) {
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

// How many pixels two images of the same size differ in (all of them if the sizes differ).
inline long long differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return (long long)a.width() * a.height() + 1;
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) ++n;
    return n;
}

// A canvas as the window's starts: black with the axes.
inline Canvas freshCanvas() {
    Canvas c(1018, 720);
    resetCanvas(c);
    return c;
}

// The status line as a pair of texts and its colour, for comparisons before and after.
struct StatusState {
    QString title, message;
    TColor color;
    bool operator==(const StatusState&) const = default;
};
inline StatusState status(const Form& f) {
    return {f.StatusBar1->panelText(0), f.StatusBar1->panelText(1), barColor(f.StatusBar1)};
}
inline void PrintTo(const StatusState& s, std::ostream* os) {
    *os << '{' << s.title.toStdString() << " | " << s.message.toStdString() << " | 0x" << std::hex
        << s.color << std::dec << '}';
}

// Sets the default locale for the number texts and restores the previous one.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_;
};

}  // namespace lumera::test
