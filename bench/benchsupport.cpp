#include "benchsupport.h"

#include "drawing.h"

#include <QApplication>
#include <QTest>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace lumera::bench {

namespace {

bool missed = false;

// The library's console table, with the medians kept for the summary.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    explicit KeepingReporter(Results& results)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), results_(results) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            // The median of the repetitions, or the only run there is.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            std::map<std::string, double> counters;
            for (const auto& [key, counter] : run.counters) counters[key] = counter.value;
            results_.add(name, run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                         std::move(counters));
        }
    }
    bool failed = false;

private:
    Results& results_;
};

void BM_ResetCanvas(benchmark::State& state) {
    Canvas canvas(1018, 720);
    for (auto _ : state) {
        ResetCanvas(canvas);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

}  // namespace

void registerReference() {
    repeated(benchmark::RegisterBenchmark(kReference.c_str(), BM_ResetCanvas));
}

int runBenchmarks(int argc, char** argv, const std::function<void(const Results&)>& summarize) {
    // Plain "offscreen" has a screen of 800 x 800, too small for the window; it is measured on
    // one that it fits (LUMERA_BENCH_PLATFORM, 1280 x 1024).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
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
        std::printf("TARGET summary: a benchmark of this program did not run (filtered out?)\n");
        missed = true;
    }
    std::fflush(stdout);
    return reporter.failed || missed ? 1 : 0;
}

void target(const std::string& name, double value, const std::string& unit, const std::string& op,
            double limit, const std::string& detail) {
    const bool ok = op == "<=" ? value <= limit : value >= limit;
    if (!ok) missed = true;
    std::printf("TARGET %s: %.3g %s (%s %g %s) %s  [%s]\n", name.c_str(), value, unit.c_str(),
                op.c_str(), limit, unit.c_str(), ok ? "OK" : "MISSED", detail.c_str());
}

void info(const std::string& name, const std::string& text) {
    std::printf("INFO %s: %s\n", name.c_str(), text.c_str());
}

std::string format(const char* fmt, ...) {
    char buffer[512];
    va_list args;
    va_start(args, fmt);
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

namespace {
class SilentTone : public Tone {
public:
    void Beep(int, int) override {}
};
}  // namespace

std::unique_ptr<Form> makeWindow() {
    Services services;
    services.tone = std::make_unique<SilentTone>();
    services.errorBox = [](const QString& message) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    };
    services.inputBox = [](const QString&, const QString&, const QString& text) {
        return std::optional<QString>(text);
    };
    auto form = std::make_unique<Form>(std::move(services));
    form->show();
    settle();
    return form;
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void clickAndSettle(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
}

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

}  // namespace lumera::bench
