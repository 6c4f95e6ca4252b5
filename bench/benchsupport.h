#pragma once
// What the benchmark programs share: a main that makes the QApplication, runs the registered
// benchmarks with the library's console table and keeps their medians; the summary lines that
// compare a figure with its target; a stage on a canvas of its own; the program's window as the
// user has it, and the timing of a command on it together with the repaint it posts.

#include "app/mainwindow.h"
#include "app/scenemodel.h"
#include "scene/scene.h"

#include <benchmark/benchmark.h>

#include <QEvent>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QPushButton;
class QTimer;

namespace lumera::bench {

// The frame budget of a command with its repaint: a quarter of a 60 Hz frame, in seconds.
inline constexpr double kFrameBudget = 4.2e-3;

// Repetitions of each benchmark; the summary takes their median.
inline constexpr int kRepetitions = 7;

// The benchmark run kRepetitions times, only the aggregates of the runs shown.
inline benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* b) {
    return b->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
}

// The medians of one run, by benchmark name as the table prints it without its suffixes
// (e.g. "BM_Circle/100"): seconds per iteration and the user counters.
class Results {
public:
    // Seconds per iteration; throws std::out_of_range for a benchmark that did not run.
    double seconds(const std::string& name) const { return seconds_.at(name); }
    double counter(const std::string& name, const std::string& counter) const {
        return counters_.at(name).at(counter);
    }
    void add(const std::string& name, double seconds, std::map<std::string, double> counters) {
        seconds_[name] = seconds;
        counters_[name] = std::move(counters);
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

// Counts the paint events of the widgets it watches (installed as their event filter).
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Sets the offscreen platform unless one is chosen, makes the QApplication, runs the benchmarks
// (command-line flags of the library apply) and then `summarize` with their medians. Returns 0,
// or 1 when a benchmark failed to run or a summary line reported a missed target.
int runBenchmarks(int argc, char** argv, const std::function<void(const Results&)>& summarize);

// Prints one summary line: "TARGET name: <value> <unit> (<op> <limit> <unit>) OK|MISSED  [detail]"
// and remembers a missed target for the exit code. `op` is "<=" or ">=".
void target(const std::string& name, double value, const std::string& unit, const std::string& op,
            double limit, const std::string& detail);
// A line that reports a figure without a target: "INFO name: text".
void info(const std::string& name, const std::string& text);
// Seconds with a unit that suits them ("1.02 ms", "812 ns").
std::string duration(double seconds);
// printf-style formatting into a std::string.
std::string format(const char* fmt, ...);
// The median of the values (0 for none).
double median(std::vector<double> values);

// A port that keeps nothing: the lower layers report into it and it forgets.
class NullPort : public Port {
public:
    void showReport(const Report&) override {}
    void addPointName(const QString&) override {}
    void addReadoutLine(const QString&) override {}
};

// A scene on a 1018 x 720 canvas of its own (the window's size), reporting to a port that keeps
// nothing.
struct BenchStage {
    Scene scene;
    Canvas canvas{1018, 720};
    NullPort port;
    Stage stage{scene, canvas, port};
};

// The program's window as a user has it: shown (offscreen), with services that neither sound
// nor open dialogs (an error box prints its message to stderr), every pending event handled.
std::unique_ptr<MainWindow> makeWindow();
// The window's controls by their objectNames; throws std::runtime_error for a missing one.
QPushButton* button(MainWindow& window, const char* objectName);
QAction* action(MainWindow& window, const char* objectName);
QTimer* timer(MainWindow& window, const char* objectName);
// The window's scene model, read as its parts read it.
const SceneModel& model(MainWindow& window);
// A real left click on the button ("Button5": "Plosny bez krokovani").
void click(MainWindow& window, const char* objectName);
// Handles every pending event, posted ones included, and those they post in turn: the canvas's
// queued repaint request, the update it makes and the paint of the window's dirty region.
void settle();
// Turns the event loop until a drawing under the busy cursor ("Vše" in slices) is done.
void finishDrawing();

// One command on the window as the user meets it: the command itself and everything it posted
// (above all the paint of the canvas view "platno"), timed as one unit.
struct CommandTime {
    double whole = 0;    // seconds from the command to the end of settle()
    double command = 0;  // seconds before the posted events ran (the command's own work)
    double cpu = 0;      // CPU seconds of this thread over the whole unit
    int paints = 0;      // paint events the canvas view received meanwhile
};

// The timed unit: `command` run on the window, then settle(). Paints of the canvas view are
// counted; a unit without one did not measure the repaint it should have.
CommandTime timeCommand(MainWindow& window, const std::function<void(MainWindow&)>& command);

// A command timed at its first run on fresh windows and at its `later`-th run in a row on one
// window (runs later .. later + samples - 1), in turns, one of each per sample, so that a
// machine whose speed drifts affects both alike. `prepare` runs untimed before every timed
// command and before each of the later - 1 untimed runs on the long-running window (it may, for
// instance, start the sweep again when it has stopped).
struct FirstAndLater {
    std::vector<CommandTime> first, later;
};
FirstAndLater timeFirstAndLater(const std::function<void(MainWindow&)>& prepare,
                                const std::function<void(MainWindow&)>& command, int later,
                                int samples);

// Reports a FirstAndLater to a benchmark: its iteration time (the sum of the timed units) and
// the medians as counters first_ms, later_ms, first_command_ms, later_command_ms,
// first_cpu_ms, later_cpu_ms, plus min_paints (the fewest paints of the canvas view in any unit).
// Marks the benchmark failed if a unit saw no paint.
void report(benchmark::State& state, const FirstAndLater& times);

// The resident memory of this process in bytes, from /proc/self/statm.
double residentBytes();

}  // namespace lumera::bench
