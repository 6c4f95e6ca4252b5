/*
 * Runs a benchmark program from its command line to its exit code, and times commands on a real
 * window. Each finished run passes through a reporter that prints the library's table and stores
 * the medians; the program's own summary then looks them up by name and holds them against
 * targets. The window half builds a window, runs a command on it, lets the event loop do the
 * repaint and hands the figures back to the library as counters. Widgets need a QApplication, so
 * the window functions rely on the one made before the benchmarks start.
 */
#include "bench/benchsupport.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <time.h>
#include <unistd.h>

namespace lumera::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Shared by target(), which sets it on a miss, and runBenchmarks(), which turns it into the exit
// code. It is not cleared in between, so one miss decides the whole program.
bool missed = false;

// The library's console table, with the medians kept for the summary.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only when stdout is a terminal, so that a table sent to a file or pipe holds no
    // colour codes.
    explicit KeepingReporter(Results& results)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          results_(results) {}
    // Files each result under function name and arguments, leaving out suffixes such as the
    // repetition count: BM_TraceBatch with argument 1 becomes "BM_TraceBatch/1", the key the
    // summary asks for.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                // A failed run stores no figure, but the flag still makes the exit code 1.
                failed = true;
                continue;
            }
            // The median of the repetitions, or the only run there is.
            const bool isMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // With 7 repetitions the individual runs arrive here too; they are passed over, so
            // that only the median is stored under the name.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!isMedian && !single) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            std::map<std::string, double> counters;
            for (const auto& [key, counter] : run.counters) counters[key] = counter.value;
            // The adjusted time is per iteration in the run's own unit, and the multiplier is that
            // unit's count per second: 812 ns / 1e9 = 8.12e-7 s.
            results_.add(
                name, run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                std::move(counters));
        }
    }
    bool failed = false;

private:
    // Not owned: the Results must outlive the reporter, hence their order in runBenchmarks().
    Results& results_;
};

class SilentTone : public Tone {
public:
    void beep(int, int) override {}
};

// Never returns null, which lets model() dereference the result directly.
template <typename T>
T* child(MainWindow& window, const char* objectName) {
    T* found = window.findChild<T*>(QLatin1String(objectName));
    if (!found) throw std::runtime_error(std::string("the window has no ") + objectName);
    return found;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU seconds this thread has run.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

int runBenchmarks(int argc, char** argv, const std::function<void(const Results&)>& summarize) {
    // Plain "offscreen" has a screen of 800 x 800, too small for the window; it is measured on
    // one that it fits (LUMERA_BENCH_PLATFORM, 1280 x 1024).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", LUMERA_BENCH_PLATFORM);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Results results;
    KeepingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    try {
        summarize(results);
    } catch (const std::out_of_range&) {
        // Results looks names up with at(), so a filtered-out benchmark ends the summary at its
        // first use. Lines printed before that stand, and the run counts as missed.
        std::printf("TARGET summary: a benchmark of this program did not run (filtered out?)\n");
        missed = true;
    }
    std::fflush(stdout);
    return reporter.failed || missed ? 1 : 0;
}

void target(const std::string& name, double value, const std::string& unit, const std::string& op,
            double limit, const std::string& detail) {
    // A value equal to the limit passes either way. Any op other than "<=" is taken as ">=".
    const bool ok = op == "<=" ? value <= limit : value >= limit;
    if (!ok) missed = true;
    std::printf("TARGET %s: %.3g %s (%s %g %s) %s  [%s]\n", name.c_str(), value, unit.c_str(),
                op.c_str(), limit, unit.c_str(), ok ? "OK" : "MISSED", detail.c_str());
}

void info(const std::string& name, const std::string& text) {
    std::printf("INFO %s: %s\n", name.c_str(), text.c_str());
}

std::string format(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

std::string duration(double seconds) {
    if (seconds >= 1.0) return format("%.3g s", seconds);
    if (seconds >= 1e-3) return format("%.3g ms", seconds * 1e3);
    if (seconds >= 1e-6) return format("%.3g µs", seconds * 1e6);
    return format("%.3g ns", seconds * 1e9);
}

// Takes a copy, so sorting leaves the caller's order alone. For an even count it gives the upper
// of the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::unique_ptr<MainWindow> makeWindow() {
    Services services;
    services.tone = std::make_unique<SilentTone>();
    services.errorBox = [](const QString& message) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    };
    // Answers at once with the text it was offered, so a command that asks for input does not wait
    // for a user.
    services.inputBox = [](const QString&, const QString&, const QString& text) {
        return std::optional<QString>(text);
    };
    auto window = std::make_unique<MainWindow>(std::move(services));
    window->show();
    // Gets the first paint of the new window done here, outside any later timing.
    settle();
    return window;
}

QPushButton* button(MainWindow& window, const char* objectName) {
    return child<QPushButton>(window, objectName);
}

QAction* action(MainWindow& window, const char* objectName) {
    return child<QAction>(window, objectName);
}

const SceneModel& model(MainWindow& window) { return *child<SceneModel>(window, "sceneModel"); }

QTimer* timer(MainWindow& window, const char* objectName) {
    return child<QTimer>(window, objectName);
}

void click(MainWindow& window, const char* objectName) {
    QTest::mouseClick(button(window, objectName), Qt::LeftButton);
}

// A command posts the canvas's repaint request (a queued call); that call asks for the update,
// which posts the window's update request, whose handling paints. Events posted while posted
// events are sent wait for the next round, hence the rounds.
void finishDrawing() {
    while (QGuiApplication::overrideCursor()) QCoreApplication::processEvents();
}

void settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One start time serves both figures: a command of 1 ms followed by 3 ms of settling gives command
// 1 ms and whole 4 ms. The CPU clock is read just outside the wall clock's span.
CommandTime timeCommand(MainWindow& window, const std::function<void(MainWindow&)>& command) {
    QWidget* view = child<QWidget>(window, "platno");
    PaintCounter counter;
    view->installEventFilter(&counter);
    const double cpuStart = threadCpu();
    const auto start = Clock::now();
    command(window);
    const auto commanded = Clock::now();
    settle();
    const auto settled = Clock::now();
    const double cpu = threadCpu() - cpuStart;
    view->removeEventFilter(&counter);
    return {seconds(settled - start), seconds(commanded - start), cpu, counter.paints};
}

FirstAndLater timeFirstAndLater(const std::function<void(MainWindow&)>& prepare,
                                const std::function<void(MainWindow&)>& command, int later,
                                int samples) {
    FirstAndLater out;
    const std::unique_ptr<MainWindow> longRun = makeWindow();
    // Starts at 1 so that the first timed run is number `later`: for 100, 99 untimed runs come
    // first, and 3 samples then time runs 100, 101 and 102.
    for (int i = 1; i < later; ++i) {
        prepare(*longRun);
        command(*longRun);
        settle();
    }
    auto onFresh = [&] {
        const std::unique_ptr<MainWindow> fresh = makeWindow();
        prepare(*fresh);
        out.first.push_back(timeCommand(*fresh, command));
    };
    auto onLongRun = [&] {
        prepare(*longRun);
        out.later.push_back(timeCommand(*longRun, command));
    };
    for (int k = 0; k < samples; ++k) {
        // The order within a pair swaps each time (fresh, long; long, fresh), so neither side
        // always goes first.
        if (k % 2 == 0) {
            onFresh();
            onLongRun();
        } else {
            onLongRun();
            onFresh();
        }
    }
    return out;
}

void report(benchmark::State& state, const FirstAndLater& times) {
    double total = 0;
    // Starts above any real count; with no samples it stays there and the check for a missing
    // paint does not fire.
    int minPaints = 1 << 30;
    std::vector<double> whole[2], command[2], cpu[2];
    const std::vector<CommandTime>* sets[2] = {&times.first, &times.later};
    for (int i = 0; i < 2; ++i) {
        for (const CommandTime& t : *sets[i]) {
            total += t.whole;
            whole[i].push_back(t.whole);
            command[i].push_back(t.command);
            cpu[i].push_back(t.cpu);
            minPaints = std::min(minPaints, t.paints);
        }
    }
    state.SetIterationTime(total);
    state.counters["first_ms"] = median(whole[0]) * 1e3;
    state.counters["later_ms"] = median(whole[1]) * 1e3;
    state.counters["first_command_ms"] = median(command[0]) * 1e3;
    state.counters["later_command_ms"] = median(command[1]) * 1e3;
    state.counters["first_cpu_ms"] = median(cpu[0]) * 1e3;
    state.counters["later_cpu_ms"] = median(cpu[1]) * 1e3;
    state.counters["min_paints"] = minPaints;
    // The error reaches KeepingReporter as a failed run, and through it the exit code.
    if (minPaints < 1) state.SkipWithError("a timed command was not followed by a canvas paint");
}

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    // The first two fields of statm are counted in pages, hence the page size: 25600 pages of 4096
    // bytes are 104857600 bytes. If the file cannot be read, the result is 0.
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

}  // namespace lumera::bench
