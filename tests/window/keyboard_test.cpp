// The keyboard reaches everything and the windows behave as on any desktop: F10 opens the menu
// bar and the arrows and Enter walk it; the tools' windows open by their shortcuts; Ctrl+Q quits
// from every window; the plot and the live window stay above the main window, close on Escape
// and Ctrl+W and come back where they were; each window's Tab visits its controls in the order
// they are seen; the live view's focus frame is plain to see.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QWindow>
#include <optional>
#include <string>

#include "app/pngfile.h"
#include "window/windowtest.h"

namespace lumera::test {
namespace {

QWidget* plotWindow(const Form& f) {
    return f.findChild<QWidget*>(u"aberrationPlot"_s);
}
QWidget* liveWindow(const Form& f) {
    return f.findChild<QWidget*>(u"liveExperiment"_s);
}
QAction* liveAction(const Form& f) {
    return f.findChild<QAction*>(u"liveExperimentAction"_s);
}

// A window made active, as the window system does it when the user clicks it.
void activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Opens the plot or the live window by its menu item and returns it, shown and active.
QWidget* open(Window& w, bool live) {
    choose(live ? liveAction(*w.form) : w->aberrationPlotAction);
    QWidget* window = live ? liveWindow(*w.form) : plotWindow(*w.form);
    if (window) activate(window);
    return window;
}

class Keyboard : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        activate(w.form.get());
    }
};

// Walks the open menus with Right, as a user does, to "Nástroje": Right opens a submenu where
// the highlighted item has one ("Nastavení" starts on "Přímky"), and goes on to the next menu
// of the bar from there.
QMenu* rightToTools(Form& f) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (int i = 0; i < 6 && menu && menu != f.toolsMenu; ++i) {
        QTest::keyClick(menu, Qt::Key_Right);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    return menu;
}

// F10 opens the first menu; Right walks to "Nástroje", Down to "Graf průsečíků", Enter runs it.
TEST_F(Keyboard, F10OpensTheFirstMenuAndEnterRunsTheItemReachedByTheArrows) {
    QTest::keyClick(w.form.get(), Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, w->Vykreslit1);
    menu = rightToTools(*w.form);
    ASSERT_EQ(menu, w->toolsMenu);
    for (int i = 0; i < 3 && menu->activeAction() != w->aberrationPlotAction; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), w->aberrationPlotAction);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(plotWindow(*w.form), nullptr);
    EXPECT_TRUE(plotWindow(*w.form)->isVisible());
}

// Within the open "Nástroje", each item's mnemonic runs it.
TEST_F(Keyboard, MnemonicInTheToolsMenuRunsItsItem) {
    QTest::keyClick(w.form.get(), Qt::Key_F10);
    QMenu* menu = rightToTools(*w.form);
    ASSERT_EQ(menu, w->toolsMenu);
    QTest::keyClick(menu, Qt::Key_P);  // "Živý &pokus"
    ASSERT_NE(liveWindow(*w.form), nullptr);
    EXPECT_TRUE(liveWindow(*w.form)->isVisible());
}

// The shortcuts of the windows the tools open, pressed in the main window.
TEST_F(Keyboard, ShortcutsOpenThePlotTheLiveWindowAndTheEntryPanel) {
    QTest::keyClick(w.form.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_NE(plotWindow(*w.form), nullptr);
    EXPECT_TRUE(plotWindow(*w.form)->isVisible());
    activate(w.form.get());
    QTest::keyClick(w.form.get(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(liveWindow(*w.form), nullptr);
    EXPECT_TRUE(liveWindow(*w.form)->isVisible());
    activate(w.form.get());
    ASSERT_FALSE(w->PageControl1->isVisible());
    QTest::keyClick(w.form.get(), Qt::Key_F9);
    EXPECT_TRUE(w->PageControl1->isVisible());
    QTest::keyClick(w.form.get(), Qt::Key_F9);
    EXPECT_FALSE(w->PageControl1->isVisible());
}

// Ctrl+Q quits from every window of the program: the main window closes, and the others with it.
class QuitFrom : public Keyboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitFrom, CtrlQClosesTheMainWindow) {
    const std::string from = GetParam();
    QWidget* window = w.form.get();
    if (from != "main") {
        window = open(w, from == "live");
        ASSERT_NE(window, nullptr);
    }
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
    if (QWidget* plot = plotWindow(*w.form)) {
        EXPECT_FALSE(plot->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, QuitFrom, ::testing::Values("main", "plot", "live"),
                         [](const auto& info) { return std::string(info.param); });

// The plot and the live window: above the main window, closed by Escape and Ctrl+W, back where
// and as large as they were.
class ToolWindow : public Keyboard, public ::testing::WithParamInterface<bool> {};

TEST_P(ToolWindow, IsTransientForTheMainWindowAndAnOrdinaryWindowOtherwise) {
    QWidget* window = open(w, GetParam());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), w->windowHandle());
    EXPECT_TRUE(window->isWindow());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(window->minimumSize() == window->maximumSize(), false) << "it can be resized";
}

TEST_P(ToolWindow, EscapeAndCtrlWCloseItWhereverTheFocusIs) {
    QWidget* window = open(w, GetParam());
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Escape";
    EXPECT_TRUE(w->isVisible());
    open(w, GetParam());
    ASSERT_TRUE(window->isVisible());
    // From the last control of the window's tab chain, too.
    QWidget* last = window->focusWidget() ? window->focusWidget()->previousInFocusChain() : window;
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible()) << "Ctrl+W";
    EXPECT_TRUE(w->isVisible());
}

TEST_P(ToolWindow, OpensAgainWhereAndAsLargeAsItWasClosed) {
    QWidget* window = open(w, GetParam());
    ASSERT_NE(window, nullptr);
    const QRect moved(window->geometry().topLeft() + QPoint(37, 23),
                      window->size() - QSize(61, 43));
    window->setGeometry(moved);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->geometry(), moved);
    window->close();
    QCoreApplication::processEvents();
    open(w, GetParam());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry(), moved);
    EXPECT_EQ(window, GetParam() ? liveWindow(*w.form) : plotWindow(*w.form)) << "the same one";
}

INSTANTIATE_TEST_SUITE_P(Windows, ToolWindow, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Live" : "Plot");
});

// Tab from each control to the next in the order seen on screen, row by row, and from the last
// back to the first; no stop that shows no focus (the scroll area, the plots).
struct ChainCase {
    const char* name;
    bool live;
    std::vector<const char*> chain;  // objectNames
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

const ChainCase kChains[] = {
    {"Live",
     true,
     {"liveView", "liveSourceBox", "liveRaysBox", "liveHeightBox", "liveSelectedBox",
      "liven1Slider", "liven1Box", "liven2Slider", "liven2Box", "liveMaterialBox",
      "liveWhiteLightBox", "liveWhiteLightKindBox", "liveSaveButton", "liveExposureAutoBox"}},
    {"Plot", false, {"clearPlotButton", "savePlotButton"}},
};

class TabChain : public Keyboard, public ::testing::WithParamInterface<ChainCase> {};

// Whether the focus is on the control `name` (on it, or on its line edit in a spin box).
bool focusIs(const QWidget* focused, const char* name) {
    for (const QWidget* w = focused; w; w = w->parentWidget())
        if (!w->objectName().isEmpty()) return w->objectName() == QLatin1String(name);
    return false;
}

std::string describe(const QWidget* w) {
    if (!w) return "no widget";
    std::string s = w->metaObject()->className();
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty()) return s + " in " + w->objectName().toStdString();
    return s;
}

TEST_P(TabChain, FollowsTheVisualOrderAndWrapsAround) {
    const ChainCase& c = GetParam();
    QWidget* window = open(w, c.live);
    ASSERT_NE(window, nullptr);
    auto* first = window->findChild<QWidget*>(QLatin1String(c.chain.front()));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i <= c.chain.size(); ++i) {
        const char* expected = c.chain[i % c.chain.size()];
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_TRUE(focusIs(QApplication::focusWidget(), expected))
            << "Tab from " << describe(from) << " went to " << describe(QApplication::focusWidget())
            << ", not " << expected;
        if (!focusIs(QApplication::focusWidget(), expected))
            window->findChild<QWidget*>(QLatin1String(expected))->setFocus(Qt::TabFocusReason);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TabChain, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

// Each tab of the entry panel: its fields from the top, then its buttons from the top.
struct PanelChainCase {
    const char* name;
    int tab;
    std::vector<const char*> chain;
};

void PrintTo(const PanelChainCase& c, std::ostream* os) {
    *os << c.name;
}

const PanelChainCase kPanelChains[] = {
    {"Point", 0, {"EditBX", "EditBY", "ColorBox1", "ButtonBodCursor", "ButtonBodAdd"}},
    {"Line", 1, {"EditVX", "EditVY", "ComboBoxBody", "Button2", "ButtonLineAdd"}},
    {"Circle", 2, {"EditCM", "EditCN", "EditCR", "ButtonCircleCursor", "ButtonCircleAdd"}},
};

class PanelTabChain : public ::testing::TestWithParam<PanelChainCase> {
  protected:
    Window w;
};

TEST_P(PanelTabChain, FollowsTheVisualOrder) {
    const PanelChainCase& c = GetParam();
    w->show();
    w.openEntryPanel();
    activate(w.form.get());
    showTab(*w.form, c.tab);
    auto* first = w->findChild<QWidget*>(QLatin1String(c.chain.front()));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < c.chain.size(); ++i) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.chain[i])
            << "Tab from " << from->objectName().toStdString();
        w->findChild<QWidget*>(QLatin1String(c.chain[i]))->setFocus(Qt::TabFocusReason);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, PanelTabChain, ::testing::ValuesIn(kPanelChains),
                         [](const auto& info) { return std::string(info.param.name); });

// The live view's keyboard focus: a solid frame two pixels wide in the highlight colour along
// every edge, none without the focus.
TEST_F(Keyboard, LiveViewShowsItsFocusAsAFrameTwoPixelsWide) {
    QWidget* window = open(w, true);
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<QWidget*>(u"liveView"_s);
    ASSERT_NE(view, nullptr);
    const QRgb highlight = view->palette().color(QPalette::Highlight).rgb();
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->hasFocus());
    const QImage focused = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int wd = focused.width(), ht = focused.height();
    ASSERT_GT(wd, 10);
    const QPoint inFrame[] = {{0, ht / 2},      {1, ht / 2},      {wd - 1, ht / 2},
                              {wd - 2, ht / 2}, {wd / 2, 0},      {wd / 2, 1},
                              {wd / 2, ht - 1}, {wd / 2, ht - 2}, {0, 0}};
    for (const QPoint p : inFrame)
        EXPECT_EQ(focused.pixel(p) & 0xFFFFFFu, highlight & 0xFFFFFFu) << p.x() << "," << p.y();
    // Just inside the frame, the view's own picture.
    EXPECT_NE(focused.pixel(2, ht / 2 + 7) & 0xFFFFFFu, highlight & 0xFFFFFFu);

    window->findChild<QWidget*>(u"liveSourceBox"_s)->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(view->hasFocus());
    const QImage unfocused = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(unfocused.pixel(0, ht / 2) & 0xFFFFFFu, highlight & 0xFFFFFFu);
    EXPECT_NE(unfocused.pixel(1, ht / 2) & 0xFFFFFFu, highlight & 0xFFFFFFu);
}

// The save dialog opens in a folder that exists: Pictures, else the home folder, else the
// working folder (HOME may name a folder that is not there).
class HomeScope {
  public:
    explicit HomeScope(const QByteArray& home) : saved_(qgetenv("HOME")) { qputenv("HOME", home); }
    ~HomeScope() { qputenv("HOME", saved_); }
    HomeScope(const HomeScope&) = delete;
    HomeScope& operator=(const HomeScope&) = delete;

  private:
    QByteArray saved_;
};

TEST(SaveDialogFolder, IsPicturesThenTheHomeThenTheWorkingFolder) {
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(u"home"_s);
    {
        const HomeScope scope(QFile::encodeName(root.filePath(u"missing"_s)));
        EXPECT_EQ(pictureFolder(), QDir::currentPath()) << "HOME names no folder";
    }
    ASSERT_TRUE(QDir().mkpath(home));
    {
        const HomeScope scope(QFile::encodeName(home));
        EXPECT_EQ(QFileInfo(pictureFolder()), QFileInfo(home)) << "no Pictures in the home";
        ASSERT_TRUE(QDir(home).mkdir(u"Pictures"_s));
        EXPECT_EQ(QFileInfo(pictureFolder()), QFileInfo(home + u"/Pictures"_s));
    }
}

// As the live window offers it: its file in the working folder when HOME is missing.
TEST(SaveDialogFolder, LiveWindowOffersAnExistingFolderWhenHomeIsMissing) {
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const HomeScope scope(QFile::encodeName(root.filePath(u"missing"_s)));
    Window w;
    w->show();
    choose(liveAction(*w.form));
    QWidget* live = liveWindow(*w.form);
    ASSERT_NE(live, nullptr);
    click(live->findChild<QPushButton*>(u"liveSaveButton"_s));
    ASSERT_EQ(w.rec.saveDialog->asked.size(), 1u);
    const QFileInfo offered(w.rec.saveDialog->asked[0].path);
    EXPECT_TRUE(QFileInfo(offered.absolutePath()).isDir()) << offered.filePath().toStdString();
    EXPECT_EQ(QFileInfo(offered.absolutePath()), QFileInfo(QDir::currentPath()));
}

}  // namespace
}  // namespace lumera::test
