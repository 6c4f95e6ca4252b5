// The window on screens of several sizes: ctest runs this program once per screen, on Qt's
// offscreen platform configured with that screen, and names it in --lumera-screen=800x600.
// The window lies inside the screen's available area; where the screen is too small for it the
// client area scrolls and every control can be scrolled into view and clicked.

#include "app/statusline.h"
#include "window/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace lumera::test {
namespace {

// A screen the tests run on and the scroll bars the client area shows there.
struct ScreenCase {
    const char* name;
    QSize size;
    bool horizontalBar, verticalBar;
};

const ScreenCase kScreens[] = {
    {"640x480", {640, 480}, true, true},
    {"800x600", {800, 600}, true, true},
    // Too low by the menu bar and the frame, wide enough for the vertical bar beside the client.
    {"1366x728", {1366, 728}, false, true},
    {"1920x1080", {1920, 1080}, false, false},
    // 1280 x 1024 at a device pixel ratio of 2: 640 x 512 in the window's pixels.
    {"1280x1024@2", {640, 512}, true, true},
};

// The screen named on the command line, or none.
const ScreenCase* screenCase() {
    for (const QString& argument : QCoreApplication::arguments())
        for (const ScreenCase& c : kScreens)
            if (argument == u"--lumera-screen="_s + QLatin1String(c.name)) return &c;
    return nullptr;
}

class WindowOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = screenCase();
        if (!screen_) GTEST_SKIP() << "no --lumera-screen= names one of the screens";
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
        QCoreApplication::processEvents();
    }
    QRect available() const { return w->screen()->availableGeometry(); }
    QScrollArea* scroll() const { return w->ClientScroll; }
    QWidget* viewport() const { return w->ClientScroll->viewport(); }

    // Scrolls `r` (in `widget`'s coordinates) into view and tells whether it is then wholly
    // inside the viewport; a part outside the client area, whether it is in view as it is.
    bool reveal(QWidget* widget, const QRect& r) {
        if (!w->Client->isAncestorOf(widget)) return inView(widget, r);
        const QRect inClient(widget->mapTo(w->Client, r.topLeft()), r.size());
        scroll()->ensureVisible(inClient.center().x(), inClient.center().y(), r.width() / 2 + 1,
                                r.height() / 2 + 1);
        QCoreApplication::processEvents();
        const QRect shown(widget->mapTo(viewport(), r.topLeft()), r.size());
        return viewport()->rect().contains(shown);
    }
    // Whether `r` (in `widget`'s coordinates) is wholly inside the window, in no part of it that
    // scrolls, and `widget` is what the window shows at its corners.
    bool inView(QWidget* widget, const QRect& r) {
        const QRect shown(widget->mapTo(w.form.get(), r.topLeft()), r.size());
        const QRect scrolling(viewport()->mapTo(w.form.get(), QPoint(0, 0)), viewport()->size());
        const bool scrolls = screen_->horizontalBar || screen_->verticalBar;
        if (!w->rect().contains(shown) || (scrolls && scrolling.intersects(shown))) return false;
        for (const QPoint corner : {shown.topLeft(), shown.bottomRight()})
            if (w->childAt(corner) != widget) return false;
        return true;
    }
    // A left click at the centre of `widget`, sent to the window at that place: it reaches the
    // widget only where the widget is really there to be clicked.
    void clickThroughWindow(QWidget* widget) {
        const QPoint at = widget->mapTo(w.form.get(), widget->rect().center());
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    const ScreenCase* screen_ = nullptr;
    Window w;
};

TEST_F(WindowOnScreen, ScreenIsTheOneConfigured) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), screen_->size);
    EXPECT_EQ(w->screen(), QGuiApplication::primaryScreen());
    // The offscreen platform draws frames, so the frame is checked, not only the client.
    EXPECT_GT(w->frameGeometry().width(), w->width());
}

TEST_F(WindowOnScreen, FrameLiesInTheAvailableArea) {
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(available().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_GE(frame.left(), available().left());
    EXPECT_GE(frame.top(), available().top());
    // Centred where it has room, the frame's centre within a pixel of the area's.
    const QPoint off = frame.center() - available().center();
    if (frame.width() < available().width()) {
        EXPECT_LE(std::abs(off.x()), 1);
    }
    if (frame.height() < available().height()) {
        EXPECT_LE(std::abs(off.y()), 1);
    }
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the window is of fixed size";
}

TEST_F(WindowOnScreen, ClientScrollsOnlyWhereTheScreenIsTooSmall) {
    EXPECT_EQ(scroll()->horizontalScrollBar()->isVisible(), screen_->horizontalBar);
    EXPECT_EQ(scroll()->verticalScrollBar()->isVisible(), screen_->verticalBar);
    EXPECT_EQ(w->Client->size(), QSize(1018, 720));
    EXPECT_EQ(w->Client->pos(), QPoint(0, 0));
    const QRect frame = w->frameGeometry();
    if (!screen_->horizontalBar && !screen_->verticalBar) {
        // As on every screen that fits it: the client area whole, nothing around it.
        EXPECT_EQ(w->size(), w->sizeHint());
        EXPECT_EQ(viewport()->size(), QSize(1018, 720));
        EXPECT_EQ(w->centralWidget()->size(), QSize(1018, 720));
        EXPECT_EQ(w->centralWidget()->pos(), QPoint(0, w->menuBar()->height()));
        return;
    }
    // The window takes the available area in each direction that scrolls, and no more than
    // the client and a scroll bar in the other.
    if (screen_->verticalBar) {
        EXPECT_EQ(frame.height(), available().height());
        EXPECT_LT(viewport()->height(), 720);
    }
    if (screen_->horizontalBar) {
        EXPECT_EQ(frame.width(), available().width());
        EXPECT_LT(viewport()->width(), 1018);
    } else {
        EXPECT_EQ(viewport()->width(), 1018) << "the vertical bar covers part of the client";
    }
}

// The far ends of the client area, scrolled into view: the buttons at the top right, the
// slider, the memo, each panel of the status line at the bottom, the canvas's corners.
TEST_F(WindowOnScreen, EveryPartOfTheClientCanBeScrolledIntoView) {
    struct Part {
        const char* name;
        QWidget* widget;
        QRect rect;
    };
    const Part parts[] = {
        {"Button4", w->Button4, w->Button4->rect()},
        {"Button3", w->Button3, w->Button3->rect()},
        {"Button7", w->Button7, w->Button7->rect()},
        {"TrackBar1", w->TrackBar1, w->TrackBar1->rect()},
        {"Memo1", w->Memo1, w->Memo1->rect()},
        {"panel 0", w->StatusBar1, w->StatusBar1->panelRect(0)},
        {"panel 1", w->StatusBar1, w->StatusBar1->panelRect(1)},
        {"panel 2", w->StatusBar1, w->StatusBar1->panelRect(2)},
        {"canvas top left", w->platno, {0, 0, 20, 20}},
        {"canvas bottom right", w->platno, {998, 680, 20, 20}},
    };
    for (const Part& p : parts) EXPECT_TRUE(reveal(p.widget, p.rect)) << p.name;
}

// The status line, where errors and the angles are reported, is in view from the start and
// stays there wherever the client is scrolled; the client scrolls to its last row above it.
TEST_F(WindowOnScreen, StatusLineIsInViewWhereverTheClientIsScrolled) {
    const auto panelsInView = [this] {
        for (int i = 0; i < StatusLine::kPanelCount; ++i)
            if (!inView(w->StatusBar1, w->StatusBar1->panelRect(i))) return false;
        return true;
    };
    const QPoint lineAt = w->StatusBar1->mapTo(w.form.get(), QPoint(0, 0));
    if (!screen_->horizontalBar && !screen_->verticalBar) {
        EXPECT_EQ(w->StatusBar1->parentWidget(), w->Client) << "as on every screen that fits";
        EXPECT_EQ(lineAt, QPoint(0, w->menuBar()->height() + 701));
    }
    EXPECT_TRUE(panelsInView()) << "at the start";
    EXPECT_EQ(lineAt.y() + 19, w->height()) << "across the window's bottom";

    // An error report, seen on the window as it is painted: panel 0 on the red bar.
    w.rec.dialog->answers = {u"x"_s};
    choose(w->Indexlomun21);
    ASSERT_EQ(w->StatusBar1->panelText(0), u"Chyba!"_s);
    const QPixmap grabbed = w->grab();
    const QPoint inPanel0 = lineAt + w->StatusBar1->panelRect(0).topLeft() + QPoint(3, 3);
    EXPECT_EQ(grabbed.toImage().pixel(inPanel0 * grabbed.devicePixelRatio()), qRgb(255, 0, 0));

    QScrollBar* bars[] = {scroll()->horizontalScrollBar(), scroll()->verticalScrollBar()};
    for (QScrollBar* bar : bars) bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(panelsInView()) << "scrolled to the bottom right";
    EXPECT_EQ(w->StatusBar1->mapTo(w.form.get(), QPoint(0, 0)), lineAt);
    // Scrolled to the end, the client's last row above the status line ends the viewport.
    if (screen_->verticalBar) {
        const QPoint lastRow = w->Client->mapTo(viewport(), QPoint(0, 700));
        EXPECT_EQ(lastRow.y(), viewport()->height() - 1);
    }
}

TEST_F(WindowOnScreen, ButtonAtTheTopRightIsClickedOnceInView) {
    ASSERT_TRUE(reveal(w->Button4, w->Button4->rect()));
    clickThroughWindow(w->Button4);
    EXPECT_EQ(w->scene().circles.size(), 2u) << "the two lenses were not drawn";
    EXPECT_TRUE(w->StatusBar1->panelText(0).startsWith(u"alfa: "_s));
}

// A keyboard user reaches the buttons at the right: Tab scrolls the focused one into view.
TEST_F(WindowOnScreen, TabScrollsTheFocusedControlIntoView) {
    QApplication::setActiveWindow(w.form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    scroll()->horizontalScrollBar()->setValue(0);
    scroll()->verticalScrollBar()->setValue(0);
    w->Button5->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Button5, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Button4);
    const QRect shown(w->Button4->mapTo(viewport(), QPoint(0, 0)), w->Button4->size());
    EXPECT_TRUE(viewport()->rect().contains(shown));
    QTest::keyClick(w->Button4, Qt::Key_Space);
    EXPECT_EQ(w->scene().circles.size(), 2u);
}

// "Živý pokus" lies in the available area too; where the screen is too small for its content,
// the content scrolls and its last control can be scrolled into view.
TEST_F(WindowOnScreen, LiveExperimentLiesInTheAvailableAreaAndScrolls) {
    choose(w->findChild<QAction*>(u"liveExperimentAction"_s));
    auto* live = w->findChild<QWidget*>(u"liveExperiment"_s);
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(live));
    QCoreApplication::processEvents();
    const QRect frame = live->frameGeometry();
    EXPECT_TRUE(available().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    auto* area = live->findChild<QScrollArea*>(u"liveScroll"_s);
    auto* save = live->findChild<QPushButton*>(u"liveSaveButton"_s);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(save, nullptr);
    area->ensureWidgetVisible(save, 0, 0);
    QCoreApplication::processEvents();
    const QRect shown(save->mapTo(area->viewport(), QPoint(0, 0)), save->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));
}
// "Graf průsečíků" too: inside the available area, the status line in view.
TEST_F(WindowOnScreen, PlotWindowLiesInTheAvailableAreaAndLeavesTheStatusLineInView) {
    choose(w->aberrationPlotAction);
    auto* plot = w->findChild<QWidget*>(u"aberrationPlot"_s);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plot));
    QCoreApplication::processEvents();
    const QRect frame = plot->frameGeometry();
    const QRect line(w->StatusBar1->mapToGlobal(QPoint(0, 0)), w->StatusBar1->size());
    EXPECT_TRUE(available().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_FALSE(frame.intersects(line))
        << "plot " << frame.y() << ".." << frame.bottom() << ", status line " << line.y();
}

// The main window's status line stays in view beside "Živý pokus": where the screen has room
// for both the live window keeps clear of it, where it has not the live window takes the room
// above it. Ctrl+Q in the live window quits.
TEST_F(WindowOnScreen, LiveExperimentLeavesTheStatusLineInViewAndCtrlQQuits) {
    choose(w->findChild<QAction*>(u"liveExperimentAction"_s));
    auto* live = w->findChild<QWidget*>(u"liveExperiment"_s);
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(live));
    QCoreApplication::processEvents();
    const QRect frame = live->frameGeometry();
    const QRect line(w->StatusBar1->mapToGlobal(QPoint(0, 0)), w->StatusBar1->size());
    EXPECT_TRUE(available().contains(frame));
    EXPECT_FALSE(frame.intersects(line))
        << "live " << frame.y() << ".." << frame.bottom() << ", status line " << line.y();
    EXPECT_GE(live->height(), 200) << "still a window to work in";

    QApplication::setActiveWindow(live);
    ASSERT_TRUE(QTest::qWaitForWindowActive(live));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : live, Qt::Key_Q,
                    Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
}


}  // namespace
}  // namespace lumera::test
