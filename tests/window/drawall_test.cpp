// "Vykreslit → Objekty → Vše" over a scene large enough to take many frames: the drawing goes
// in slices with the event loop turning between them, under a busy cursor, and ends with the
// pixels of the scene drawn in one go; the window closed or another command given meanwhile
// ends it or goes on with it without harm, and what the user presses meanwhile waits.

#include "scene/drawing.h"
#include "window/windowtest.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace lumera::test {
namespace {

// Parallel beams enough for the drawing to take a few slices (some 0.15 s here).
constexpr int kBeams = 300;

// The scene drawn in one go on a fresh canvas, points, circles, lines: the expectation.
QImage drawnInOneGo(const Scene& scene) {
    Canvas c = freshCanvas();
    for (const auto& p : scene.points) drawPoint(c, *p);
    for (const auto& k : scene.circles) drawCircle(c, *k, scene.hatch);
    for (const auto& l : scene.lines) drawLine(c, *l, scene.fullLines);
    return c.image();
}

// The event loop turned until a drawing under the busy cursor is done, as the user waits for it.
void waitForTheDrawing() {
    while (QGuiApplication::overrideCursor()) QCoreApplication::processEvents();
}

// Turns of the event loop while "Vše" draws, seen by a timer of 0 ms, and what the cursor was
// at the first of them; `atFirstTurn` runs then.
struct Turns {
    int count = 0;
    bool busyCursor = false;
};

Turns drawAllWatched(Form& f, const std::function<void()>& atFirstTurn = {}) {
    Turns turns;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (turns.count++ > 0) return;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        turns.busyCursor = cursor && cursor->shape() == Qt::BusyCursor;
        if (atFirstTurn) atFirstTurn();
    });
    timer.start();
    choose(f.Ve1);
    waitForTheDrawing();
    return turns;
}

class DrawAllInSlices : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        for (int i = 0; i < kBeams; ++i) w->Button5Click();
        choose(w->Resetpltna1);
        ASSERT_EQ(differingPixels(w->canvas().image(), freshCanvas().image()), 0);
    }
};

TEST_F(DrawAllInSlices, EndsWithThePixelsOfTheSceneDrawnInOneGo) {
    const Turns turns = drawAllWatched(*w.form);
    EXPECT_GE(turns.count, 2) << "the event loop did not turn while the scene was drawn";
    EXPECT_TRUE(turns.busyCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    EXPECT_EQ(differingPixels(w->canvas().image(), drawnInOneGo(w->scene())), 0);
}

// The window closed while it draws: the scene is emptied, the drawing ends there.
TEST_F(DrawAllInSlices, EndsWhenTheWindowIsClosedMeanwhile) {
    const QImage whole = drawnInOneGo(w->scene());
    const Turns turns = drawAllWatched(*w.form, [this] { w->close(); });
    EXPECT_GE(turns.count, 1);
    EXPECT_TRUE(w->scene().points.empty());
    EXPECT_NE(differingPixels(w->canvas().image(), whole), 0) << "drawn on after the close";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The sweep running on its real timer while "Vše" draws: no tick comes between the slices or at
// their end (the drawing draws the scene as it was given, and adds nothing); the tick that fell
// due meanwhile comes after the drawing, once.
TEST_F(DrawAllInSlices, SweepTicksWaitForTheEnd) {
    for (int i = 0; i < kBeams; ++i) w->Button5Click();  // twice the scene: several ticks long
    click(w->Button7);
    ASSERT_TRUE(w->sweep().running);
    const int step = w->sweep().step;
    std::vector<int> stepsAtTurns;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QGuiApplication::overrideCursor()) stepsAtTurns.push_back(w->sweep().step);
    });
    int dueTicks = 0;
    QObject::connect(w->Timer1, &QTimer::timeout, [&] {
        if (QGuiApplication::overrideCursor()) ++dueTicks;
    });
    watch.start();
    choose(w->Ve1);
    EXPECT_EQ(w->sweep().step, step) << "a tick within the command";
    std::optional<int> stepAtTheEnd;
    while (QGuiApplication::overrideCursor()) {
        QCoreApplication::processEvents();
        if (!QGuiApplication::overrideCursor()) stepAtTheEnd = w->sweep().step;
    }
    watch.stop();
    ASSERT_GE(stepsAtTurns.size(), 2u) << "the event loop did not turn while the scene was drawn";
    ASSERT_GE(dueTicks, 1) << "the drawing ended before the sweep's timer fell due";
    for (int seen : stepsAtTurns) EXPECT_EQ(seen, step) << "a tick between the slices";
    EXPECT_EQ(stepAtTheEnd, step) << "a tick within the drawing's last slice";
    EXPECT_TRUE(w->Timer1->isActive());
    // Posted at the end: the held tick, and at most the timer's next one if it fell due by now.
    QCoreApplication::processEvents();
    EXPECT_GE(w->sweep().step, step + 1) << "the tick held over did not come";
    EXPECT_LE(w->sweep().step, step + 2) << "more than the one tick held over";
}

// Another command given while it draws (by a timer or a program: the user's input waits).
struct Meanwhile {
    const char* name;
    std::function<void(Form&)> command;
    bool endsInOneGoPicture;  // the canvas ends as the scene drawn in one go
};

void PrintTo(const Meanwhile& m, std::ostream* os) { *os << m.name; }

const Meanwhile kMeanwhile[] = {
    {"AllAgain", [](Form& f) { choose(f.Ve1); }, true},
    {"PointsAlone", [](Form& f) { choose(f.Body1); }, false},
    {"ResetCanvas", [](Form& f) { choose(f.Resetpltna1); }, false},
    {"ParallelBeam", [](Form& f) { f.Button5Click(); }, false},
    {"SweepTicks",
     [](Form& f) {
         f.Button7Click();
         for (int i = 0; i < 5; ++i) f.Timer1Timer();
     },
     false},
};

class DrawAllMeanwhile : public DrawAllInSlices, public ::testing::WithParamInterface<Meanwhile> {
};

TEST_P(DrawAllMeanwhile, GoesOnAndTheWindowWorksAfterwards) {
    const Meanwhile& m = GetParam();
    const std::size_t points = w->scene().points.size();
    const Turns turns = drawAllWatched(*w.form, [&] { m.command(*w.form); });
    EXPECT_GE(turns.count, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    if (m.endsInOneGoPicture) {
        EXPECT_EQ(differingPixels(w->canvas().image(), drawnInOneGo(w->scene())), 0);
    }
    // And the window goes on: one more beam, then everything drawn again.
    if (w->sweep().running) w->Button7Click();
    w->Button5Click();
    EXPECT_GE(w->scene().points.size(), points + 1);
    choose(w->Resetpltna1);
    drawAllWatched(*w.form);
    EXPECT_EQ(differingPixels(w->canvas().image(), drawnInOneGo(w->scene())), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, DrawAllMeanwhile, ::testing::ValuesIn(kMeanwhile),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user presses while it draws waits until the drawing is done, then comes in its order:
// a click on a button of the window, a shortcut of the menu.
struct UserInput {
    const char* name;
    std::function<void(Form&)> press;
    std::function<bool(const Window&)> done;  // the press has had its effect
};

void PrintTo(const UserInput& u, std::ostream* os) { *os << u.name; }

const UserInput kUserInput[] = {
    {"ClickOnPlosny",
     [](Form& f) {
         const QPoint at = f.Button5->mapTo(&f, f.Button5->rect().center());
         QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, at);
     },
     [](const Window& w) { return w->scene().lines.size() > std::size_t(kBeams) * 215; }},
    {"SaveShortcut",
     [](Form& f) { QTest::keyClick(f.Memo1, Qt::Key_S, Qt::ControlModifier); },
     [](const Window& w) { return w.rec.saveDialog->asked.size() == 1; }},
};

class DrawAllUserInput : public DrawAllInSlices, public ::testing::WithParamInterface<UserInput> {
};

TEST_P(DrawAllUserInput, WaitsUntilTheDrawingIsDone) {
    const UserInput& u = GetParam();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    const QImage whole = drawnInOneGo(w->scene());
    bool pressedWhileDrawing = false, tooEarly = false;
    drawAllWatched(*w.form, [&] {
        pressedWhileDrawing = QGuiApplication::overrideCursor() != nullptr;
        u.press(*w.form);
        QCoreApplication::processEvents();
        tooEarly = u.done(w);
    });
    ASSERT_TRUE(pressedWhileDrawing);
    EXPECT_FALSE(tooEarly) << "the press came between the slices";
    EXPECT_EQ(differingPixels(w->canvas().image(), whole), 0) << "the press drew meanwhile";
    for (int i = 0; i < 3 && !u.done(w); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(u.done(w)) << "the press did not come after the drawing";
}

INSTANTIATE_TEST_SUITE_P(Presses, DrawAllUserInput, ::testing::ValuesIn(kUserInput),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
