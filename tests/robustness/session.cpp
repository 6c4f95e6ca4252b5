/*
 * Plays a seeded random sequence of actions on the real window and judges each against a snapshot
 * taken just before it. run() opens a window when there is none, calls act() once per step and
 * closes the window when its episode is used up. act() draws a weighted action, delivers the
 * posted events and then checks the rules that hold whatever was done. Draws come from one
 * generator, so adding, dropping or reordering a draw changes what a given seed replays. Checks
 * record a failure without leaving the function, so the loops ask failed() before going on.
 */
#include "robustness/session.h"

#include "app/canvasview.h"
#include "app/statusline.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace lumera::test {

namespace {
// isEnabled() is also false when a parent is disabled. This attribute tells only whether the
// widget itself was disabled, so the answer holds with the entry panel hidden too.
bool ownEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
// How often the whole chooser is compared with the whole point list (the new items are
// compared after every action).
constexpr long kFullCheckEvery = 64;
// How many actions past its end an episode goes on while its sweep runs.
constexpr long kSweepGrace = 250;
}  // namespace

SessionWindow::SessionWindow() {
    Services services = rec.services();
    // The original input box is moved into the lambda before the wrapper takes its place. The hook
    // is looked up at each call, so it may be set or cleared after the window exists. The lambda
    // holds this, so the object must stay at its address as long as the form lives.
    services.inputBox = [this, ask = std::move(services.inputBox)](
                            const QString& caption, const QString& prompt, const QString& text) {
        if (whileDialogOpen) whileDialogOpen();
        return ask(caption, prompt, text);
    };
    form = std::make_unique<Form>(std::move(services));
}

void SessionWindow::openEntryPanel() {
    // The checked action marks an open panel, so a second call does nothing.
    if (!form->entryPanelAction->isChecked()) choose(form->entryPanelAction);
}

Session::Session(Options options) : options_(options), rng_(options.seed) {}

Session::~Session() = default;

StageFixture& Session::reference() {
    // Built on first use and then kept for the whole session, across episodes.
    if (!reference_) reference_ = std::make_unique<StageFixture>();
    return *reference_;
}

void Session::run() {
    useNotation(options_.notation);
    while (done_ < options_.actions && !failed()) {
        if (!win_) startEpisode();
        // A failed opening stops here, before any action is tried on that window.
        if (failed()) break;
        act();
        // Counted before the failure test, so the failing action is included in done_. Inside
        // act() the index therefore starts at zero.
        ++done_;
        if (failed()) break;
        // A window closes at the end of its episode, or when a sweep still running then has
        // had a while to finish.
        --episodeLeft_;
        // episodeLeft_ runs on below zero while a sweep is active. With a grace of 250, the window
        // stays at -249 and closes at -250 even if the sweep has not ended.
        const bool sweeping = win_->form->sweep().running && episodeLeft_ > -kSweepGrace;
        if ((episodeLeft_ <= 0 && !sweeping) || done_ == options_.actions) endEpisode();
    }
    if (failed() && !reported_) {
        reported_ = true;
        // The factor two is there because the tests give each locale half of LUMERA_ACTIONS. With
        // done_ at 37 the message asks for 76, which gives each session 38 actions.
        ADD_FAILURE() << "replay: LUMERA_SEED=" << options_.seed << " with LUMERA_ACTIONS of at least "
                      << 2 * (done_ + 1) << " (the sequence does not depend on the count)"
                      << "; the episode so far:\n"
                      << qPrintable(log_.join(QLatin1Char('\n')));
    }
    // A window is left here only after a failure, because the last action of a good run goes
    // through endEpisode(). It is closed without further checks.
    if (win_) {
        win_->form->close();
        win_.reset();
    }
}

void Session::startEpisode() {
    ++episode_;
    log_.clear();
    win_ = std::make_unique<SessionWindow>();
    win_->form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(win_->form.get()));
    // Three episodes in four start with the panel open.
    panelOpen_ = std::uniform_int_distribution<int>(0, 3)(rng_) != 0;
    begin(panelOpen_ ? QStringLiteral("open a window with the entry panel")
                     : QStringLiteral("open a window, the entry panel hidden"));
    if (panelOpen_) win_->openEntryPanel();
    pointArmed_ = centreArmed_ = true;  // as the window starts, shown panel or not
    // The remembered texts belong to the edit boxes of one window, so they start afresh with it.
    fields_.fill(Typed{});
    episodeLeft_ = std::uniform_int_distribution<long>(50, 400)(rng_);
    SESSION_CHECK((*win_)->StatusBar1->panelText(0) == QStringLiteral("Ready"));
    SESSION_CHECK((*win_)->scene().points.empty() && (*win_)->scene().lines.empty() &&
                  (*win_)->scene().circles.empty());
}

// Every scene object goes when the window closes, exactly once (the sanitizer build sees a leak
// or a second release).
void Session::endEpisode() {
    // Names are compared from item 0 while the lists still exist; closing empties them.
    checkChooser(0);
    begin(QStringLiteral("close the window"));
    Form& f = *win_->form;
    const std::size_t objects = f.scene().points.size() + f.scene().lines.size() +
                                f.scene().circles.size();
    f.close();
    // The form must still be alive here: close() itself has to empty the lists, not the
    // destruction that follows in reset().
    SESSION_CHECK(f.scene().points.empty() && f.scene().lines.empty() && f.scene().circles.empty())
        << "after closing a window with " << objects << " objects";
    SESSION_CHECK(!f.Timer1->isActive());
    win_.reset();
}

void Session::act() {
    // Must come before the draw and the action, as every later comparison is made against it.
    const Snapshot before = snap();
    // While the sweep runs, a third of the actions are its ticks, so that sweeps also end.
    if (win_->form->sweep().running && std::uniform_int_distribution<int>(0, 2)(rng_) == 0) {
        sweepTick();
    } else {
        enum Kind { Sweep, TrackKey, TrackSet, Menu, Press, Panel, Type, AddPoint, AddCircle,
                    AddLine, Lomit, Tab, ChoosePoint, ChooseColour, Pick, Demo, Dialog };
        struct Choice {
            int weight;
            Kind kind;
            bool needsPanel;
        };
        static constexpr Choice choices[] = {
            {2, Sweep, false},      {2, TrackKey, false},   {1, TrackSet, false},
            {6, Menu, false},       {3, Press, false},      {3, Panel, false},
            {24, Type, true},       {7, AddPoint, true},    {6, AddCircle, true},
            {7, AddLine, true},     {5, Lomit, true},       {2, Tab, true},
            {5, ChoosePoint, true}, {1, ChooseColour, true}, {2, Pick, true},
            {4, Demo, false},       {4, Dialog, false},
        };
        int total = 0;
        for (const Choice& c : choices) total += c.weight;
        // The weights add up to 84, so pick is 0 to 83 and the loop below stops within the table.
        // A pick of 12 loses 2, 2, 1 and 6 on the way, and the 1 left is below the 3 of Press.
        int pick = std::uniform_int_distribution<int>(0, total - 1)(rng_);
        std::size_t i = 0;
        while (pick >= choices[i].weight) pick -= choices[i++].weight;
        auto coin = [this] { return std::uniform_int_distribution<int>(0, 1)(rng_) == 0; };
        // The drawn kind may be replaced below, while needsPanel is still read from the table
        // entry that was drawn.
        Kind kind = choices[i].kind;
        // A running sweep is mostly left to run to its end.
        if (kind == Sweep && win_->form->sweep().running && !coin() && !coin()) kind = Menu;
        // With the panel hidden, the mouse and the menu stand in for its controls.
        if (choices[i].needsPanel && !panelOpen_) kind = coin() ? Press : Menu;
        // An open panel needs no opening, so the draw goes to a menu command instead.
        if (kind == Panel && panelOpen_) kind = Menu;
        switch (kind) {
            case Sweep: sweepButton(); break;
            case TrackKey: trackBarKey(); break;
            case TrackSet: trackBarSet(); break;
            case Menu: menuCommand(); break;
            case Press: pressCanvas(); break;
            case Panel: openPanel(); break;
            case Type: typeField(); break;
            case AddPoint: addPoint(); break;
            case AddCircle: addCircle(); break;
            case AddLine: addLine(); break;
            case Lomit: lomit(); break;
            case Tab: chooseTab(std::uniform_int_distribution<int>(0, 2)(rng_)); break;
            case ChoosePoint: choosePoint(); break;
            case ChooseColour: chooseColour(); break;
            case Pick: armPick(coin()); break;
            case Demo: {
                const int d = std::uniform_int_distribution<int>(0, 3)(rng_);
                demonstration(d == 3 ? 0 : d);  // "Bodovy" twice as often as the others
                break;
            }
            case Dialog: indexDialog(coin()); break;
        }
    }
    // The repaints that the drawing asked for.
    QCoreApplication::sendPostedEvents();
    // Called once per action, because it also adds the growth since the snapshot to the tally; a
    // second call would count it twice.
    checkInvariants(before);
    if (done_ % kFullCheckEvery == 0) checkChooser(0);
}

Session::Snapshot Session::snap() const {
    const Form& f = *win_->form;
    const Scene& s = win_->form->scene();
    Snapshot b;
    b.points = s.points.size();
    b.lines = s.lines.size();
    b.circles = s.circles.size();
    // Kept only to compare addresses later, never to reach the object. Null stands for an empty
    // list.
    b.lastPoint = s.points.empty() ? nullptr : s.points.back().get();
    b.lastLine = s.lines.empty() ? nullptr : s.lines.back().get();
    b.lastCircle = s.circles.empty() ? nullptr : s.circles.back().get();
    b.tones = win_->rec.tone->tones.size();
    b.errors = std::size_t(win_->rec.errors->messages.size());
    b.asked = win_->rec.dialog->asked.size();
    b.title = f.StatusBar1->panelText(0);
    b.message = f.StatusBar1->panelText(1);
    b.colour = barColor(f.StatusBar1);
    b.n1 = s.n1;
    b.n2 = s.n2;
    // An empty text document still has one block, so emptiness is tested first to get 0 lines.
    b.memoLines = f.Memo1->document()->isEmpty() ? 0 : f.Memo1->document()->blockCount();
    b.sweepOn = f.sweep().running;
    b.tag = f.sweep().step;
    return b;
}

QString Session::where() const {
    // The log text is put in last, so a percent sign with a digit inside it cannot be taken for a
    // place still to be filled.
    return QStringLiteral("seed %1, %2 locale, action #%3 of %4 (episode %5): %6")
        .arg(options_.seed)
        .arg(options_.notation == Notation::Dot ? QStringLiteral("dot") : QStringLiteral("comma"))
        .arg(done_)
        .arg(options_.actions)
        .arg(episode_)
        .arg(log_.isEmpty() ? QString() : log_.back());
}

// Covers the whole running test, so failed EXPECT and ASSERT lines in helpers stop the session as
// well as SESSION_CHECK does.
bool Session::failed() const { return ::testing::Test::HasFailure(); }

void Session::begin(const QString& description) {
    log_ << QStringLiteral("#%1 %2").arg(done_).arg(description);
}

// Item i of the chooser names element i of Points, and element i is "bod" + i.
void Session::checkChooser(std::size_t from) {
    const Form& f = *win_->form;
    const auto& points = win_->form->scene().points;
    SESSION_CHECK(std::size_t(f.ComboBoxBody->count()) == points.size())
        << f.ComboBoxBody->count() << " items for " << points.size() << " points";
    // The count check above does not return, so the loop is held to the shorter of the two lists.
    const std::size_t n = std::min(std::size_t(f.ComboBoxBody->count()), points.size());
    // Stops at the first wrong name; one slip would otherwise repeat for every item after it.
    for (std::size_t i = from; i < n && !failed(); ++i) {
        const QString name = QStringLiteral("bod") + QString::number(i);
        SESSION_CHECK(points[i]->name == name) << "point " << i << " is " << qPrintable(points[i]->name);
        SESSION_CHECK(f.ComboBoxBody->itemText(int(i)) == name)
            << "item " << i << " is " << qPrintable(f.ComboBoxBody->itemText(int(i)));
    }
}

void Session::checkInvariants(const Snapshot& before) {
    Form& f = *win_->form;
    const Scene& s = f.scene();
    // The lists only grow, and what they held stays where it was.
    SESSION_CHECK(s.points.size() >= before.points && s.lines.size() >= before.lines &&
                  s.circles.size() >= before.circles)
        << "lists shrank";
    // With a shorter list, the old counts used as indexes below would reach past its end.
    if (failed()) return;
    // The old count splits the list. If it was 5 and is now 7, element 4 must be the same object
    // as before, and elements 5 and 6 are checked as new.
    if (before.points) {
        SESSION_CHECK(s.points[before.points - 1].get() == before.lastPoint);
    }
    if (before.lines) {
        SESSION_CHECK(s.lines[before.lines - 1].get() == before.lastLine);
    }
    if (before.circles) {
        SESSION_CHECK(s.circles[before.circles - 1].get() == before.lastCircle);
    }
    checkChooser(before.points);
    // What was added is whole and finite.
    for (std::size_t i = before.points; i < s.points.size(); ++i)
        SESSION_CHECK(std::isfinite(s.points[i]->x) && std::isfinite(s.points[i]->y)) << "point " << i;
    for (std::size_t i = before.lines; i < s.lines.size(); ++i) {
        const Line& l = *s.lines[i];
        // The two pointers are tested first, so a missing one fails the check before anything is
        // read through it.
        SESSION_CHECK(l.point && l.direction && std::isfinite(l.point->x) &&
                      std::isfinite(l.point->y) && std::isfinite(l.direction->dx) &&
                      std::isfinite(l.direction->dy))
            << "line " << i;
    }
    for (std::size_t i = before.circles; i < s.circles.size(); ++i) {
        const Circle& c = *s.circles[i];
        // A radius that is not a number fails here too, since its comparison with zero is false.
        SESSION_CHECK(std::isfinite(c.m) && std::isfinite(c.n) && c.r > 0 && std::isfinite(c.r))
            << "circle " << i;
    }
    tally_.points += long(s.points.size() - before.points);
    tally_.lines += long(s.lines.size() - before.lines);
    tally_.circles += long(s.circles.size() - before.circles);
    tally_.errorBoxes += long(win_->rec.errors->messages.size() - qsizetype(before.errors));
    tally_.errorReports += long(win_->rec.tone->tones.size() - before.tones);
    // The settings.
    SESSION_CHECK(std::isfinite(s.n1) && s.n1 >= 1.0) << "n1 = " << s.n1;
    SESSION_CHECK(std::isfinite(s.n2) && s.n2 >= 1.0) << "n2 = " << s.n2;
    // Reports: every tone is the error tone, at most one per action; the bar's colour follows
    // its title; the error box never shows an empty message.
    const auto& tones = win_->rec.tone->tones;
    // The difference is unsigned: if tones had vanished it would wrap to a huge number and fail as
    // well.
    SESSION_CHECK(tones.size() - before.tones <= 1) << tones.size() - before.tones << " tones";
    for (std::size_t i = before.tones; i < tones.size(); ++i)
        SESSION_CHECK(tones[i] == std::make_pair(400, 100)) << "tone " << tones[i].first;
    const bool error = f.StatusBar1->panelText(0) == QStringLiteral("Chyba!");
    SESSION_CHECK(barColor(f.StatusBar1) == (error ? clRed : clBtnFace));
    SESSION_CHECK(f.StatusBar1->panelText(2).isEmpty());
    const QStringList& boxes = win_->rec.errors->messages;
    for (qsizetype i = qsizetype(before.errors); i < boxes.size(); ++i)
        SESSION_CHECK(!boxes[i].trimmed().isEmpty()) << "an empty error box";
    // The timer runs exactly while the sweep is on; the picks are what the panel's buttons say.
    SESSION_CHECK(f.Timer1->isActive() == f.sweep().running);
    // An armed pick shows as a disabled button, so button and flag must be opposites. The flags
    // are the session's own record, which the actions have to keep up to date.
    SESSION_CHECK(ownEnabled(f.ButtonBodCursor) == !pointArmed_) << "point pick";
    SESSION_CHECK(ownEnabled(f.ButtonCircleCursor) == !centreArmed_) << "centre pick";
    SESSION_CHECK(f.canvas().width() == 1018 && f.canvas().height() == 720);
    SESSION_CHECK(f.platno->width() == 1018 && f.platno->height() == 720);
}

void Session::expectGrowth(const Snapshot& before, std::size_t points, std::size_t lines,
                           std::size_t circles) {
    const Scene& s = win_->form->scene();
    // The sizes are unsigned, so a list that shrank wraps to a huge difference and cannot pass for
    // the expected growth.
    SESSION_CHECK(s.points.size() - before.points == points &&
                  s.lines.size() - before.lines == lines &&
                  s.circles.size() - before.circles == circles)
        << "grew by " << s.points.size() - before.points << " points, "
        << s.lines.size() - before.lines << " lines, " << s.circles.size() - before.circles
        << " circles; expected " << points << ", " << lines << ", " << circles;
}

// The plus-shaped cross of a point just drawn, where it lies on the canvas.
void Session::expectCross(double x, double y, TColor colour) {
    const Canvas& canvas = win_->form->canvas();
    // The origin lies at pixel (509, 360), the middle of the 1018 by 720 canvas, and y grows
    // upwards. The point (10.4, -20.6) rounds to 10 and -21, which gives pixel (519, 381).
    const double X = 509 + std::nearbyint(x), Y = 360 - std::nearbyint(y);
    static const int around[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : around) {
        // Kept as double until the range test has passed, because a coordinate such as 1e12 does
        // not fit an int. Arms of the cross that fall outside are skipped one by one, so a cross
        // at the edge is still checked in part.
        const double px = X + d[0], py = Y + d[1];
        if (px < 0 || py < 0 || px >= canvas.width() || py >= canvas.height()) continue;
        SESSION_CHECK(pixel(canvas, int(px), int(py)) == drawn(colour))
            << "the cross at " << px << ", " << py;
    }
}

void Session::expectNoErrorBox(const Snapshot& before) {
    const QStringList& boxes = win_->rec.errors->messages;
    // Compares counts, so boxes from earlier actions of the episode are allowed.
    SESSION_CHECK(std::size_t(boxes.size()) == before.errors)
        << "error box: " << qPrintable(boxes.isEmpty() ? QString() : boxes.back());
}

// Nothing reported: the status line as it was, no tone, no error box.
void Session::expectQuiet(const Snapshot& before) {
    const Form& f = *win_->form;
    // Compared with the snapshot rather than a fixed text, since an earlier error may still stand
    // in the bar.
    SESSION_CHECK(f.StatusBar1->panelText(0) == before.title &&
                  f.StatusBar1->panelText(1) == before.message && barColor(f.StatusBar1) == before.colour)
        << "reported " << qPrintable(f.StatusBar1->panelText(0)) << " / "
        << qPrintable(f.StatusBar1->panelText(1));
    SESSION_CHECK(win_->rec.tone->tones.size() == before.tones) << "a tone";
    expectNoErrorBox(before);
}

void Session::expectReport(const Snapshot& before, const QString& title, const QString& message) {
    const Form& f = *win_->form;
    SESSION_CHECK(f.StatusBar1->panelText(0) == title && f.StatusBar1->panelText(1) == message)
        << "reported " << qPrintable(f.StatusBar1->panelText(0)) << " / "
        << qPrintable(f.StatusBar1->panelText(1)) << "; expected " << qPrintable(title) << " / "
        << qPrintable(message);
    // An error title must bring exactly one new tone and any other title none.
    const std::size_t tones = title == QStringLiteral("Chyba!") ? 1 : 0;
    SESSION_CHECK(win_->rec.tone->tones.size() - before.tones == tones) << "tones";
    expectNoErrorBox(before);
}

void Session::expectChyba(const Snapshot& before, const QString& message) {
    // Title, message, tone and the absence of a box are settled there; the red bar is added here.
    expectReport(before, QStringLiteral("Chyba!"), message);
    SESSION_CHECK(barColor(win_->form->StatusBar1) == clRed);
}

void Session::expectErrorBox(const Snapshot& before, const QString& message) {
    const QStringList& boxes = win_->rec.errors->messages;
    // The count is tested first, so back() is reached only when at least one box exists. Exactly
    // one new box is allowed, and its text must match in full.
    SESSION_CHECK(std::size_t(boxes.size()) == before.errors + 1 && boxes.back() == message)
        << (boxes.size() - qsizetype(before.errors)) << " new error boxes, the last "
        << qPrintable(boxes.isEmpty() ? QString() : boxes.back()) << "; expected "
        << qPrintable(message);
    // An error goes either to the status line with a tone or to a box without one, so both for one
    // action is a failure.
    SESSION_CHECK(win_->rec.tone->tones.size() == before.tones) << "a tone with an error box";
}

void Session::expectErrorBoxContaining(const Snapshot& before, const QString& part) {
    const QStringList& boxes = win_->rec.errors->messages;
    // Same rule as for a full match, but the box needs only to contain the given part.
    SESSION_CHECK(std::size_t(boxes.size()) == before.errors + 1 && boxes.back().contains(part))
        << (boxes.size() - qsizetype(before.errors)) << " new error boxes, the last "
        << qPrintable(boxes.isEmpty() ? QString() : boxes.back()) << "; expected one with "
        << qPrintable(shown(part));
    SESSION_CHECK(win_->rec.tone->tones.size() == before.tones) << "a tone with an error box";
}

}  // namespace lumera::test
