// The sweep's beat on the real window: "Projet shora" pressed, the real Timer1 ticking offscreen,
// the event loop run until the sweep stops. Prints how long its 82 ticks took against the ideal
// 82 x 50 ms = 4.1 s (the first tick comes 50 ms after the press), the spread of the intervals
// and the slowest tick. Not a test: a measurement (scripts/sweep-beat.sh).
//
// Usage: lumera_sweep_beat [sweeps]   (default 3; each sweep on a fresh window)

#include "app/mainwindow.h"
#include "app/scenemodel.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class SilentTone : public lumera::Tone {
public:
    void beep(int, int) override {}
};

std::unique_ptr<lumera::MainWindow> makeWindow() {
    lumera::Services services;
    services.tone = std::make_unique<SilentTone>();
    services.errorBox = [](const QString& message) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    };
    services.inputBox = [](const QString&, const QString&, const QString& text) {
        return std::optional<QString>(text);
    };
    auto window = std::make_unique<lumera::MainWindow>(std::move(services));
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Notes when the timer's event arrives, before the window's handler runs.
class TickStart : public QObject {
public:
    Clock::time_point at;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) at = Clock::now();
        return QObject::eventFilter(watched, event);
    }
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Sweep {
    double total;  // press to the end of the last tick, ms
    int ticks;
    double minGap, medianGap, maxGap;  // between the ends of consecutive ticks, ms
    double slowest;                    // the longest tick's own work, ms
};

Sweep runSweep() {
    const std::unique_ptr<lumera::MainWindow> window = makeWindow();
    QTimer* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
    QPushButton* button = window->findChild<QPushButton*>(QStringLiteral("Button7"));
    if (!timer || !button) {
        std::fprintf(stderr, "the window has no Timer1 or no Button7\n");
        std::exit(2);
    }
    std::vector<Clock::time_point> ends;
    double slowest = 0;
    TickStart start;
    timer->installEventFilter(&start);
    // Connected after the window's own handler: runs right after each tick.
    QObject::connect(timer, &QTimer::timeout, window.get(), [&] {
        ends.push_back(Clock::now());
        slowest = std::max(slowest, ms(ends.back() - start.at));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    const Clock::time_point pressed = Clock::now();
    const auto* model = window->findChild<lumera::SceneModel*>(QStringLiteral("sceneModel"));
    while (model->sweep().running) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer->removeEventFilter(&start);
    Sweep s{};
    s.ticks = int(ends.size());
    s.total = ends.empty() ? 0 : ms(ends.back() - pressed);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < ends.size(); ++i) gaps.push_back(ms(ends[i] - ends[i - 1]));
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.empty()) {
        s.minGap = gaps.front();
        s.medianGap = gaps[gaps.size() / 2];
        s.maxGap = gaps.back();
    }
    s.slowest = slowest;
    QCoreApplication::processEvents();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // Plain "offscreen" has a screen of 800 x 800, too small for the window; it is measured on
    // one that it fits (LUMERA_BENCH_PLATFORM, 1280 x 1024).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", LUMERA_BENCH_PLATFORM);
    QApplication app(argc, argv);
    const int sweeps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    constexpr double kIdeal = 82 * 50.0;
    std::vector<double> totals;
    bool allTicks = true;
    for (int i = 0; i < sweeps; ++i) {
        const Sweep s = runSweep();
        totals.push_back(s.total);
        allTicks = allTicks && s.ticks == 82;
        std::printf(
            "sweep %d: %d ticks in %.1f ms (ideal %.0f ms, %+.2f %%); intervals %.1f / %.1f / "
            "%.1f ms (min / median / max); slowest tick %.2f ms\n",
            i + 1, s.ticks, s.total, kIdeal, 100 * (s.total / kIdeal - 1), s.minGap, s.medianGap,
            s.maxGap, s.slowest);
    }
    std::sort(totals.begin(), totals.end());
    const double median = totals[totals.size() / 2];
    const double off = 100 * (median / kIdeal - 1);
    const bool ok = allTicks && std::fabs(off) <= 5;
    std::printf(
        "TARGET sweep-beat: %.3f s for 82 ticks, %+.2f %% off the ideal 4.1 s (within 5 %%) %s  "
        "[median of %d sweeps, each from the press of Button7 to the end of its last tick]\n",
        median / 1000, off, ok ? "OK" : "MISSED", sweeps);
    return ok ? 0 : 1;
}
