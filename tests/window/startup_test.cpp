/*
 * Checks the main window as it is first built: its scene, canvas, status line, entry panel, menu
 * marks and Tab order. It then drives the window through real clicks, keys and reports to see how
 * the status line reacts and what closing does. Recorders in the Window fixture stand in for the
 * tone, the error box and the dialog, so a test can assert that nothing sounded or was asked. The
 * last, parameterized part hands menu items to owners that have no command for them and expects an
 * exception that names the item.
 */
#include "app/canvastools.h"
#include "app/canvasview.h"
#include "app/entrypanel.h"
#include "app/scenecommands.h"
#include "app/statusline.h"
#include "support/testsupport.h"
#include "window/windowtest.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace lumera::test {
namespace {

// Looks at the window before it is shown, so these values must come from construction alone.
TEST(Startup, WindowStartsReadyWithEmptyScene) {
    Window w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumera - Zobrazení lomem"));
    EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Ready"));
    EXPECT_EQ(w->StatusBar1->panelText(1), QString());
    EXPECT_EQ(w->StatusBar1->panelText(2), QString());
    EXPECT_EQ(barColor(w->StatusBar1), clBtnFace);
    EXPECT_TRUE(w.rec.tone->tones.empty());
    EXPECT_EQ(w->scene().n1, 1.0);
    EXPECT_EQ(w->scene().n2, 1.33167);
    EXPECT_TRUE(w->scene().points.empty());
    // (100, 100) is off both axes and must be black; (100, 360) is on the horizontal axis, which
    // runs along row 360.
    EXPECT_EQ(pixel(w->canvas(), 100, 100), 0u);
    EXPECT_EQ(pixel(w->canvas(), 100, 360), drawn(clBtnFace));
}

// One press must leave exactly one point and 45 lines in the scene.
TEST(Startup, DemonstrationButtonRunsThroughRealClick) {
    Window w;
    w->show();
    click(w->Button3);
    EXPECT_EQ(w->scene().points.size(), 1u);
    EXPECT_EQ(w->scene().lines.size(), 45u);
}

using WindowStart = ShownWindow;

TEST_F(WindowStart, SceneAndSettingsHoldTheirDefaults) {
    const Scene& s = w->scene();
    EXPECT_TRUE(s.points.empty());
    EXPECT_TRUE(s.lines.empty());
    EXPECT_TRUE(s.circles.empty());
    EXPECT_EQ(s.hatch, bsVertical);
    EXPECT_FALSE(s.fullLines);
    EXPECT_EQ(s.n1, 1.0);
    EXPECT_EQ(s.n2, 1.33167);
    EXPECT_TRUE(w.rec.tone->tones.empty());
    EXPECT_TRUE(w.rec.errors->messages.empty());
    EXPECT_TRUE(w.rec.dialog->asked.empty());
}

TEST_F(WindowStart, CanvasIsBlackWithTheTwoAxes) {
    const Canvas& c = w->canvas();
    // The size is asserted first because the pixel positions below make sense only on a canvas of
    // 1018 by 720.
    ASSERT_EQ(c.width(), 1018);
    ASSERT_EQ(c.height(), 720);
    EXPECT_EQ(differingPixels(c.image(), freshCanvas().image()), 0);
    // The samples lie at both ends of each axis and right beside the crossing at (509, 360).
    for (int x : {0, 100, 508, 510, 1017}) EXPECT_EQ(pixel(c, x, 360), drawn(clBtnFace)) << x;
    for (int y : {0, 200, 359, 361, 719}) EXPECT_EQ(pixel(c, 509, y), drawn(clBtnFace)) << y;
    // (508, 359) touches the crossing diagonally, so an axis drawn thicker towards the left or the
    // top would colour it.
    for (auto [x, y] : {std::pair{0, 0}, {100, 100}, {1017, 719}, {508, 359}, {700, 600}})
        EXPECT_EQ(pixel(c, x, y), 0u) << x << "," << y;
}

TEST_F(WindowStart, ClientAreaIsFixedAt1018By720) {
    ASSERT_NE(w->centralWidget(), nullptr);
    EXPECT_EQ(w->centralWidget()->size(), QSize(1018, 720));
    EXPECT_EQ(w->platno->geometry(), QRect(0, 0, 1018, 720));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WindowStart, StatusLineHasThreePanels) {
    // Each panel's border, 200, 500 and 50 pixels apart.
    EXPECT_EQ(w->StatusBar1->panelRect(0).left(), 0);
    EXPECT_EQ(w->StatusBar1->panelRect(1).left(), 200);
    EXPECT_EQ(w->StatusBar1->panelRect(2).left(), 700);
    // panelRect is two pixels narrower than the panel's full width, so 2 is added to get 50.
    EXPECT_EQ(w->StatusBar1->panelRect(2).width() + 2, 50);
}

TEST_F(WindowStart, TimerAndTrackBarAreSetUp) {
    // The sweep must wait for a command: the timer has its interval of 50 ms but isn't running.
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 50);
    EXPECT_FALSE(w->sweep().running);
    EXPECT_EQ(w->TrackBar1->minimum(), 0);
    EXPECT_EQ(w->TrackBar1->maximum(), 150);
    EXPECT_EQ(w->TrackBar1->tickInterval(), 20);
    EXPECT_NE(w->TrackBar1->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(w->TrackBar1->value(), 0);
    EXPECT_TRUE(w->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(w->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WindowStart, EntryPanelIsHiddenAndDisabledOnItsThirdTab) {
    EXPECT_FALSE(w->PageControl1->isVisible());
    EXPECT_FALSE(w->PageControl1->isEnabled());
    // Tab indices count from 0, so 2 is the third tab, "Kružnice".
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet3);
    ASSERT_EQ(w->PageControl1->count(), 3);
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Bod"));
    EXPECT_EQ(w->PageControl1->tabText(1), QStringLiteral("Přímka"));
    EXPECT_EQ(w->PageControl1->tabText(2), QStringLiteral("Kružnice"));
    EXPECT_EQ(w->PageControl1->widget(0), w->TabSheet1);
    EXPECT_EQ(w->PageControl1->widget(1), w->TabSheet2);
    // Every control of the panel is disabled in its own right, the edit boxes empty.
    for (QWidget* tab : {w->TabSheet1, w->TabSheet2, w->TabSheet3})
        for (QWidget* c : tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(ownEnabled(c)) << c->metaObject()->className();
    for (QLineEdit* e : {w->EditBX, w->EditBY, w->EditVX, w->EditVY, w->EditCM, w->EditCN,
                         w->EditCR})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(w->ComboBoxBody->count(), 0);
    // An index of -1 means that nothing is selected, and this is when Qt shows the placeholder
    // text.
    EXPECT_EQ(w->ComboBoxBody->currentIndex(), -1);
    EXPECT_EQ(w->ComboBoxBody->placeholderText(), QStringLiteral("zvolte bod"));
    EXPECT_EQ(w->selectedColor(), clYellow);
}

// The marks must agree with the scene's starting values: Polo1 with fullLines being false, Svisl1
// with the hatch bsVertical. If one default changes, the other has to follow.
TEST_F(WindowStart, LineAndHatchMarksMatchTheDefaults) {
    EXPECT_TRUE(w->Polo1->isChecked());
    EXPECT_FALSE(w->Cel1->isChecked());
    EXPECT_TRUE(w->Svisl1->isChecked());
    EXPECT_FALSE(w->Vodorovn1->isChecked());
    EXPECT_FALSE(w->Diagonln1->isChecked());
    EXPECT_FALSE(w->dn1->isChecked());
}

// Tab moves through the window's own controls in the order they are seen: the readout at the
// left, the buttons at the right row by row, the slider under them (the hidden panel, after
// them, is passed over).
TEST_F(WindowStart, TabKeyVisitsTheControlsInOrder) {
    // Keyboard focus belongs to the active window, so the window is activated and waited for
    // before any focus is read.
    QApplication::setActiveWindow(w.form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w->Memo1->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w->Memo1);
    // Each entry is the control expected after one Tab. The walk starts at Memo1 and ends there,
    // so the whole cycle is covered, including the step back from the slider.
    const std::pair<const char*, QWidget*> order[] = {
        {"Button7", w->Button7}, {"Button3", w->Button3},     {"Button5", w->Button5},
        {"Button4", w->Button4}, {"TrackBar1", w->TrackBar1}, {"Memo1", w->Memo1},
    };
    // Names a widget for failure messages: its name in the table, otherwise its class, or "no
    // widget" when nothing has the focus.
    const auto nameOf = [&](const QWidget* widget) -> std::string {
        for (const auto& [name, candidate] : order)
            if (candidate == widget) return name;
        return widget ? widget->metaObject()->className() : "no widget";
    };
    for (const auto& [name, next] : order) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_EQ(nameOf(QApplication::focusWidget()), name) << "Tab from " << nameOf(from);
        // After a wrong step the focus is put where it should have been, so one mistake doesn't
        // make the later steps fail as well.
        if (QApplication::focusWidget() != next) next->setFocus(Qt::TabFocusReason);
    }
    // A plain text edit can take Tab as input, in which case the focus would stay and the memo
    // would hold a tab character.
    EXPECT_TRUE(w->Memo1->toPlainText().isEmpty()) << "the memo took the Tab as text";
}

// An error report sounds the tone and turns the bar red; a hint restores the colour.
TEST_F(WindowStart, TwoErrorReportsSoundTwoTonesAndAHintRestoresTheColour) {
    w->showReport(Report::error(QStringLiteral("první")));
    w->showReport(Report::error(QStringLiteral("druhá")));
    // The second report finds the bar already red and must still sound, so the tone goes with each
    // report and not with the change of colour.
    EXPECT_EQ(w.rec.tone->tones, (std::vector<std::pair<int, int>>{{400, 100}, {400, 100}}));
    EXPECT_EQ(status(*w.form), (StatusState{u"Chyba!"_s, u"druhá"_s, clRed}));
    w->showReport(Report::hint(QStringLiteral("tip")));
    EXPECT_EQ(w.rec.tone->tones.size(), 2u);
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, u"tip"_s, clBtnFace}));
}

// The tone and the red bar follow the report's severity, never its words: a report that is no
// error is plain whatever its title, "Chyba!" itself included.
TEST_F(WindowStart, OnlyErrorReportsSoundAndTurnTheBarRed) {
    // The exact error title and close variants of it, differing in case, spaces or punctuation.
    const char* const titles[] = {"Chyba!", "chyba!", "Chyba! ", " Chyba!", "CHYBA!", "Chyba!!"};
    for (const char* title : titles) {
        // An error comes first in each round, so the bar is red and the plain report has to
        // restore its colour, not merely leave it alone.
        w->showReport(Report::error(QStringLiteral("x")));
        const std::size_t tones = w.rec.tone->tones.size();
        w->showReport(Report::info(QString::fromUtf8(title), QStringLiteral("y")));
        EXPECT_EQ(w.rec.tone->tones.size(), tones) << '"' << title << '"';
        EXPECT_EQ(status(*w.form), (StatusState{QString::fromUtf8(title), u"y"_s, clBtnFace}))
            << '"' << title << '"';
    }
}

TEST_F(WindowStart, EmptyMessageClearsPanelOneAndPanelTwoStaysEmpty) {
    w->showReport(Report::hint(QStringLiteral("něco")));
    EXPECT_EQ(w->StatusBar1->panelText(1), QStringLiteral("něco"));
    w->showReport(Report::info(QStringLiteral("info"), QString()));
    EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("info"));
    EXPECT_EQ(w->StatusBar1->panelText(1), QString());
    // A text of 600 characters is far wider than panel 1 and must not leave anything behind in
    // panel 2.
    w->showReport(Report::error(QString(600, QLatin1Char('m'))));
    w->showReport(Report::info(QString(), QString()));
    EXPECT_EQ(w->StatusBar1->panelText(0), QString());
    EXPECT_EQ(w->StatusBar1->panelText(2), QString());
    // A demonstration's many reports leave panel 2 alone too.
    click(w->Button3);
    EXPECT_EQ(w->StatusBar1->panelText(2), QString());
}

// Ctrl+Q closes the window, which ends the program: the sweep stops and the scene is emptied.
TEST(Closing, CtrlQClosesTheWindowAndStopsTheSweep) {
    Window w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    // The demonstration fills the scene and Button7 starts the sweep. Without both, the checks
    // after closing would pass on a window that had nothing to stop or empty.
    click(w->Button3);
    click(w->Button7);
    ASSERT_TRUE(w->Timer1->isActive());
    QTest::keyClick(w.form.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->scene().points.empty() && w->scene().lines.empty() &&
                w->scene().circles.empty());
}

// The window is built from its menu table: a row that gives a part an item it has no command
// for (a misspelt objectName, a row under the wrong owner) stops the window from being built,
// naming the item, instead of leaving a menu item that does nothing.
struct ForeignItem {
    // Becomes part of the test's name, so it must be unique among the rows and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* item;  // the menu item's objectName
    // Hands the item to the owner under test, which is looked up in the given window.
    std::function<void(Form&, QAction*)> attach;
};

// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ForeignItem& row, std::ostream* os) {
    *os << row.name;
}

void toScene(Form& f, QAction* a) {
    f.findChild<SceneCommands*>(QStringLiteral("sceneCommands"))->attach(a);
}
void toTools(Form& f, QAction* a) {
    f.findChild<CanvasTools*>(QStringLiteral("canvasTools"))->attach(a);
}
// The cast isn't checked at run time, so it relies on PageControl1 having been created as an
// EntryPanel.
void toPanel(Form& f, QAction* a) {
    static_cast<EntryPanel*>(f.PageControl1)->attach(a);
}

// The rows cover items that belong to another owner, a misspelt name and a submenu's name, so each
// of the three owners is tried with at least two.
const ForeignItem kForeignItems[] = {
    {"SceneGivenATool", "saveImageAction", toScene},
    {"SceneGivenAMisspeltItem", "Souradnicovosy1", toScene},
    {"SceneGivenASubmenu", "Objekty1", toScene},
    {"ToolsGivenASceneCommand", "Ve1", toTools},
    {"ToolsGivenThePanel", "entryPanelAction", toTools},
    {"ToolsGivenTheQuit", "quitAction", toTools},
    {"PanelGivenATool", "liveExperimentAction", toPanel},
    {"PanelGivenASetting", "Cel1", toPanel},
};

class MenuRowOwner : public ShownWindow, public ::testing::WithParamInterface<ForeignItem> {};

TEST_P(MenuRowOwner, RefusesAnItemItHasNoCommandFor) {
    const ForeignItem& row = GetParam();
    // A bare action with nothing but an objectName, so the name is all the owner has to recognise
    // it by.
    QAction item;
    item.setObjectName(QLatin1String(row.item));
    // Stays empty if attach doesn't throw, and then the search for the item's name below fails the
    // test.
    std::string refusal;
    try {
        row.attach(*w.form, &item);
    } catch (const UnknownCommand& e) {
        refusal = e.what();
    }
    // The quotes are part of the search, so the message must give the whole name and not just a
    // longer one that contains it.
    EXPECT_NE(refusal.find(std::string("\"") + row.item + '"'), std::string::npos)
        << "refused without naming the item: " << refusal;
    // Nothing was connected to it.
    item.trigger();
    // Triggering the item must have no effect: a handler connected before the exception would show
    // in the status, the scene, the dialog or the error box.
    EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Ready"));
    EXPECT_TRUE(w->scene().points.empty());
    EXPECT_TRUE(w.rec.dialog->asked.empty());
    EXPECT_TRUE(w.rec.errors->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, MenuRowOwner, ::testing::ValuesIn(kForeignItems),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
