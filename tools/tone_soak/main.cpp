// Soak tool for the error tone.
//
//   lumera_tone_soak [--tones N] [--interval MS] [--burst N] [--burst-interval MS]
//       sounds N error tones through the default audio output, one every MS, then (with
//       --burst) N more in quick succession, which must run together into one longer tone.
//   lumera_tone_soak --analyse FILE [--rate HZ] [--tones N] [--burst N] [--burst-interval MS]
//       finds the tones in a raw recording (signed 16-bit mono) of that output and checks
//       their count, length and pitch.
//
// Both exit non-zero on failure.

#include "captureanalysis.h"
#include "tone.h"

#include <QAudioDevice>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Options {
    int tones = 2000;
    int intervalMs = 150;
    int burst = 0;
    int burstIntervalMs = 30;
    int frequencyHz = 400;
    int durationMs = 100;
    int rate = 48000;
    QString analyse;
};

double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

int play(const Options& o) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    std::printf("audio output: %s\n",
                device.isNull() ? "none" : qPrintable(device.description()));
    std::fflush(stdout);

    auto tone = lumera::makeAudioTone();
    QElapsedTimer clock;
    int played = 0;
    double firstCallMs = 0.0;
    double longestCallMs = 0.0;  // of every call after the first, which opens the output
    double longestLateMs = 0.0;  // how late a tone was sounded against its schedule
    const int total = o.tones + o.burst;
    const double burstStartMs = (o.tones > 0 ? o.tones * double(o.intervalMs) : 0.0) + 500.0;

    const auto dueMs = [&](int k) {
        return k < o.tones ? k * double(o.intervalMs)
                           : burstStartMs + (k - o.tones) * double(o.burstIntervalMs);
    };

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (played == total) {
            QCoreApplication::quit();
            return;
        }
        longestLateMs = std::max(longestLateMs, msSince(clock) - dueMs(played));
        QElapsedTimer call;
        call.start();
        tone->Beep(o.frequencyHz, o.durationMs);
        const double callMs = msSince(call);
        if (played == 0)
            firstCallMs = callMs;
        else
            longestCallMs = std::max(longestCallMs, callMs);
        ++played;
        if (played % 500 == 0 || played == o.tones) {
            std::fprintf(stderr, "  %d tones\n", played);
            std::fflush(stderr);
        }
        // After the last tone: time for it to play out of the output's queue.
        const double nextMs = played < total ? dueMs(played) : dueMs(played - 1) + o.durationMs + 500;
        timer.start(std::max(0, int(std::lround(nextMs - msSince(clock)))));
    });
    clock.start();
    timer.start(0);
    QCoreApplication::exec();
    tone.reset();

    std::printf("tones played: %d\n", played);
    std::printf("first Beep call: %.2f ms\n", firstCallMs);
    std::printf("longest later Beep call: %.3f ms\n", longestCallMs);
    std::printf("longest timer lateness: %.2f ms\n", longestLateMs);
    std::printf("run time: %.1f s\n", msSince(clock) / 1000.0);
    return played == total ? 0 : 1;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int analyse(const Options& o) {
    const auto samples = lumera::soak::readRawS16(o.analyse);
    if (!samples) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(o.analyse));
        return 2;
    }
    const auto tones = lumera::soak::findTones(*samples, o.rate);
    std::printf("recording: %.1f s, tones found: %zu\n", samples->size() / double(o.rate),
                tones.size());
    const std::size_t expected = std::size_t(o.tones) + (o.burst > 0 ? 1 : 0);
    bool ok = tones.size() == expected;
    if (!ok) std::printf("FAIL: expected %zu tones\n", expected);

    const auto within = [](double value, double target, double fraction) {
        return std::abs(value - target) <= fraction * target;
    };
    std::vector<double> lengths;
    std::vector<double> pitches;
    int offLength = 0;
    int offPitch = 0;
    const std::size_t plain = std::min(tones.size(), std::size_t(o.tones));
    for (std::size_t i = 0; i < plain; ++i) {
        const auto& t = tones[i];
        lengths.push_back(t.lengthMs);
        pitches.push_back(t.pitchHz);
        if (!within(t.lengthMs, o.durationMs, 0.10)) ++offLength;
        if (!within(t.pitchHz, o.frequencyHz, 0.05)) ++offPitch;
        if ((offLength || offPitch) && offLength + offPitch <= 5 &&
            (!within(t.lengthMs, o.durationMs, 0.10) || !within(t.pitchHz, o.frequencyHz, 0.05)))
            std::printf("  off: tone %zu at %.3f s: %.2f ms, %.2f Hz\n", i + 1, t.startMs / 1000,
                        t.lengthMs, t.pitchHz);
    }
    if (!lengths.empty()) {
        std::printf("length ms: median %.2f, min %.2f, max %.2f (out of 100 +- 10 %%: %d)\n",
                    median(lengths), *std::min_element(lengths.begin(), lengths.end()),
                    *std::max_element(lengths.begin(), lengths.end()), offLength);
        std::printf("pitch Hz: median %.2f, min %.2f, max %.2f (out of +- 5 %%: %d)\n",
                    median(pitches), *std::min_element(pitches.begin(), pitches.end()),
                    *std::max_element(pitches.begin(), pitches.end()), offPitch);
        const auto& probe = tones[plain / 2];
        std::printf("probe: tone %zu start %.4f s length %.2f ms pitch %.2f Hz peak %.3f\n",
                    plain / 2 + 1, probe.startMs / 1000, probe.lengthMs, probe.pitchHz, probe.peak);
    }
    ok = ok && offLength == 0 && offPitch == 0 && !lengths.empty();

    if (o.burst > 0 && tones.size() == expected) {
        const auto& b = tones.back();
        const double want = (o.burst - 1) * double(o.burstIntervalMs) + o.durationMs;
        const bool burstOk = within(b.lengthMs, want, 0.10) && within(b.pitchHz, o.frequencyHz, 0.05);
        std::printf("burst of %d: one tone of %.2f ms (want %.0f +- 10 %%), %.2f Hz%s\n", o.burst,
                    b.lengthMs, want, b.pitchHz, burstOk ? "" : "  FAIL");
        ok = ok && burstOk;
    }
    std::printf("%s\n", ok ? "analysis: PASS" : "analysis: FAIL");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Soak test of the error tone."));
    parser.addHelpOption();
    const QCommandLineOption tones(QStringLiteral("tones"), QStringLiteral("Tones to sound."),
                                   QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption interval(QStringLiteral("interval"),
                                      QStringLiteral("Milliseconds from one tone to the next."),
                                      QStringLiteral("ms"), QStringLiteral("150"));
    const QCommandLineOption burst(QStringLiteral("burst"),
                                   QStringLiteral("Tones sounded in quick succession at the end."),
                                   QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption burstInterval(QStringLiteral("burst-interval"),
                                           QStringLiteral("Milliseconds between burst tones."),
                                           QStringLiteral("ms"), QStringLiteral("30"));
    const QCommandLineOption analyseFile(QStringLiteral("analyse"),
                                         QStringLiteral("Analyse a raw s16 mono recording."),
                                         QStringLiteral("file"));
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("Recording's sample rate."),
                                  QStringLiteral("hz"), QStringLiteral("48000"));
    parser.addOptions({tones, interval, burst, burstInterval, analyseFile, rate});
    parser.process(app);

    Options o;
    bool good = true;
    const auto number = [&](const QCommandLineOption& opt, int least) {
        bool ok = false;
        const int v = parser.value(opt).toInt(&ok);
        if (!ok || v < least) good = false;
        return v;
    };
    o.tones = number(tones, 0);
    o.intervalMs = number(interval, 1);
    o.burst = number(burst, 0);
    o.burstIntervalMs = number(burstInterval, 1);
    o.rate = number(rate, 1);
    o.analyse = parser.value(analyseFile);
    if (!good) {
        std::fprintf(stderr, "bad option value\n");
        return 2;
    }
    return o.analyse.isEmpty() ? play(o) : analyse(o);
}
