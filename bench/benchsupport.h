#pragma once
// What the benchmark programs share: a main that makes the QApplication, runs the registered
// benchmarks with the library's console table and keeps their medians, the summary lines that
// compare a median with its target, a stage on its own canvas and the resident memory.

#include "mainwindow.h"
#include "scene.h"
#include "sweep.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lumera::bench {

// Repetitions of each benchmark; the summary takes their median.
inline constexpr int kRepetitions = 7;

// The benchmark run kRepetitions times, only the aggregates of the runs shown.
inline benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* b) {
    return b->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
}

// The medians of one run, by benchmark name as the table prints it without its suffixes
// (e.g. "BM_Vse/100"): seconds per iteration and the user counters.
class Results {
public:
    bool has(const std::string& name) const { return seconds_.count(name) != 0; }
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

// Sets the offscreen platform unless one is chosen, makes the QApplication, runs the benchmarks
// (command-line flags of the library apply) and then `summarize` with their medians. Returns 0,
// or 1 when a benchmark failed to run or a summary line reported a missed target.
int runBenchmarks(int argc, char** argv, const std::function<void(const Results&)>& summarize);

// Prints one summary line: "TARGET name: <value> (<op> <limit>) OK|MISSED  [detail]" and
// remembers a missed target for the exit code. `op` is "<=" or ">=".
void target(const std::string& name, double value, const std::string& unit, const std::string& op,
            double limit, const std::string& detail);
// A line that reports a figure without a target: "INFO name: text".
void info(const std::string& name, const std::string& text);
// Formats seconds with a unit that suits them ("1.02 ms", "812 ns").
std::string duration(double seconds);
// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A port that keeps nothing: the lower layers report into it and it forgets.
class NullPort : public Port, public Readout {
public:
    void ShowStatus(const QString&, const QString&) override {}
    void addPointName(const QString&) override {}
    void addLine(const QString&) override {}
};

// A scene on a standard 1018 x 720 canvas, reporting to a port that keeps nothing.
struct BenchStage {
    Scene scene;
    Canvas canvas{1018, 720};
    NullPort port;
    Stage stage{scene, canvas, port};
};

// The program's window as a user has it: shown (offscreen), with services that neither sound
// nor open dialogs (an error box prints its message), and every pending event handled.
std::unique_ptr<Form> makeWindow();
// A real left click on the widget, then everything it set off (repaints, queued calls) handled.
void clickAndSettle(QWidget* widget);
// Handles the pending events, posted ones included.
void settle();

// The resident memory of this process in bytes, from /proc/self/statm.
double residentBytes();

// The reference unit F: one ResetCanvas on a 1018 x 720 canvas. Every program registers it
// under this name.
inline const std::string kReference = "BM_ResetCanvas";
void registerReference();

}  // namespace lumera::bench
