#pragma once
// A random session with the real window: seeded sequences of clicks, key strokes, mouse presses,
// menu commands, dialog answers and sweep ticks, in episodes that each open a window, work in it
// and close it. After every action the session checks what the action must have done and the
// invariants that no action may break; a failure names the seed, the action's index and the
// episode's actions so far.

#include "robustness/hostile.h"
#include "support/testsupport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

class QLineEdit;

// A check inside the session: on failure it names the seed, the action and what failed.
#define SESSION_CHECK(cond) \
    if (cond) {             \
    } else                  \
        ADD_FAILURE() << qPrintable(where()) << "\n  failed: " #cond " "

namespace lumera::test {

// The window with recorders, as the test support makes it, and one more thing: a hook that runs
// while the index dialog is open, for what the dialog's own event loop delivers meanwhile.
struct SessionWindow {
    Recorders rec;
    std::function<void()> whileDialogOpen;
    std::unique_ptr<Form> form;
    SessionWindow();
    Form* operator->() const { return form.get(); }
    // "Zadávání objektů": shows the entry panel and makes it usable; the picks keep their state.
    void openEntryPanel();
};

// What the lower layers do on an empty scene of their own with the same settings: the counts of
// what they append, the last report and the error that ended them. The window, whatever it has
// accumulated, must do the same.
struct Outcome {
    std::size_t points = 0, lines = 0, circles = 0;
    std::optional<Report> last;
    std::optional<QString> error;
    QStringList readout;
    SweepProgress timer;
};

class Session {
public:
    struct Options {
        std::uint64_t seed = 1;
        long actions = 1000;
        Notation notation = Notation::Dot;
    };
    explicit Session(Options options);
    ~Session();

    // Runs episodes until the actions are used up or a check has failed.
    void run();
    long actionsDone() const { return done_; }
    long episodes() const { return episode_; }

    // What the session went through, to show that it reached the paths it is meant to.
    struct Tally {
        long points = 0, lines = 0, circles = 0;  // added
        long errorBoxes = 0, errorReports = 0;    // error boxes, "Chyba!" reports (tones)
        long ticks = 0, sweepsEnded = 0, ticksInDialogs = 0;
    };
    const Tally& tally() const { return tally_; }

private:
    // The state an action is judged against.
    struct Snapshot {
        std::size_t points = 0, lines = 0, circles = 0;
        const void* lastPoint = nullptr;
        const void* lastLine = nullptr;
        const void* lastCircle = nullptr;
        std::size_t tones = 0, errors = 0, asked = 0;
        QString title, message;
        TColor colour = clBtnFace;
        double n1 = 1, n2 = 1;
        int memoLines = 0;
        bool sweepOn = false;
        int tag = 0;
    };
    // What a panel edit box holds: the text typed and the number it must convert to.
    enum Field { BX, BY, VX, VY, CM, CN, CR, kFields };

    void startEpisode();
    void endEpisode();
    void act();

    Snapshot snap() const;
    QString where() const;
    bool failed() const;
    void begin(const QString& description);

    // Checks, each reported with where().
    void checkInvariants(const Snapshot& before);
    void checkChooser(std::size_t from);
    void expectGrowth(const Snapshot& before, std::size_t points, std::size_t lines,
                      std::size_t circles);
    void expectQuiet(const Snapshot& before);
    void expectReport(const Snapshot& before, const QString& title, const QString& message);
    void expectChyba(const Snapshot& before, const QString& message);
    void expectErrorBox(const Snapshot& before, const QString& message);
    void expectErrorBoxContaining(const Snapshot& before, const QString& part);
    void expectNoErrorBox(const Snapshot& before);
    void expectCross(double x, double y, TColor colour);

    // The actions (actions.cpp).
    void demonstration(int which);
    void sweepButton();
    void sweepTick();
    void deliverTick();
    Outcome nextTick();
    void expectTick(const Snapshot& before, const Outcome& tick);
    void trackBarKey();
    void trackBarSet();
    void menuCommand();
    void indexDialog(bool first);
    void openPanel();
    void typeField();
    void addPoint();
    void addCircle();
    void addLine();
    void lomit();
    void armPick(bool point);
    void chooseTab(int index);
    void choosePoint();
    void chooseColour();
    void pressCanvas();

    // Helpers of the actions.
    void showTab(int index);
    void type(QLineEdit* edit, Field field, const Typed& typed);
    Typed randomText(Field field);
    QLineEdit* edit(Field field) const;
    StageFixture& reference();

    Options options_;
    std::mt19937_64 rng_;
    std::unique_ptr<SessionWindow> win_;
    long done_ = 0;
    long episode_ = 0;
    long episodeLeft_ = 0;
    QStringList log_;  // this episode's actions, for a failure message
    bool reported_ = false;
    bool panelOpen_ = false;
    bool pointArmed_ = true, centreArmed_ = true;
    std::array<Typed, kFields> fields_;
    Tally tally_;
    std::unique_ptr<StageFixture> reference_;  // the lower layers alone, to compare with
};

}  // namespace lumera::test
