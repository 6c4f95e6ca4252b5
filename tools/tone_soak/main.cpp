// Soak tool for the error tone.
//
//   lumera_tone_soak [--tones N] [--interval MS] [--burst N] [--burst-interval MS] [--pairs N]
//       sounds N error tones through the default audio output, one every MS, then (with
//       --burst) N more in quick succession, then N pairs of two in a row. Every call is a tone
//       of its own.
//   lumera_tone_soak --phase frozen-first|frozen-setup|frozen-mid|killed-mid --server-pid PID
//                    [--hold MS] [--recover MS] [--restart COMMAND] [--every MS]
//                    [--stop-after MS]
//       sounds an error tone every MS while the sound server misbehaves: stopped (SIGSTOP)
//       before the first tone, stopped `stop-after` ms after the first tone was asked for
//       (while the output opens), stopped while a tone plays, or killed (SIGKILL) while a tone
//       plays. After `hold` the server is continued (SIGCONT), or for killed-mid COMMAND
//       starts a new one, and tones must sound again within `recover`; with --recover 0 the
//       program closes while the server still hangs or is gone.
//   lumera_tone_soak --phase stopped-helper [--reports N] [--recover MS]
//       starts the tone's helper with one tone, stops it (SIGSTOP), asks for N error tones
//       (100,000) in batches from the event loop while it stays stopped, and continues it: the
//       program's memory (VmRSS) may grow by less than 1 MB meanwhile, every call is counted, and
//       a tone asked for afterwards is taken within `recover` ms.
//   lumera_tone_soak --analyse FILE [--rate HZ] [--tones N] [--burst N] [--pairs N]
//       finds the tones in a raw recording (signed 16-bit mono) of the first kind of run and
//       checks their count, length, pitch and the gaps within the burst and the pairs.
//
// Every run keeps a window that answers a ping posted from another thread every 10 ms, and
// reports the slowest answer, which must stay within 100 ms, and the time closing takes, which
// must stay under 1 s. All exit non-zero on failure.

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "sound/tone.h"
#include "tools/tone_soak/captureanalysis.h"

namespace {

constexpr double kPingLimitMs = 100.0;
constexpr double kCloseLimitMs = 1000.0;
constexpr int kPingEveryMs = 10;
constexpr int kToneMs = 100;
constexpr int kToneHz = 400;
constexpr int kGapMs = 15;                // the tone's silence between queued tones
constexpr long kRssGrowthLimitKb = 1024;  // stopped-helper: what the waiting calls may cost
constexpr int kReportsPerBatch = 1000;    // stopped-helper: calls per turn of the event loop

// This process's resident memory, in kB (VmRSS of /proc/self/status); -1 if unknown.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The process id of this process's child lumera-tone (the tone's helper), or 0.
pid_t helperPid() {
    const QString self = QString::number(::getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        // After the name: the state, then the parent's id.
        if (rest.size() > 1 && rest[1] == self.toLatin1() &&
            line.mid(open + 1, close - open - 1) == "lumera-tone")
            return pid_t(entry.toLong());
    }
    return 0;
}

enum class Phase { Counting, FrozenFirst, FrozenSetup, FrozenMid, KilledMid, StoppedHelper };

struct Options {
    int tones = 2000;
    int intervalMs = 150;
    int burst = 0;
    int burstIntervalMs = 30;
    int pairs = 0;
    int rate = 48000;
    QString analyse;
    Phase phase = Phase::Counting;
    qint64 serverPid = 0;
    int holdMs = 40000;
    int recoverMs = 10000;
    int everyMs = 500;
    int stopAfterMs = 20;
    int reports = 100000;
    QString restart;
};

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t realtimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// A ping: posted from the pinger thread with the time it was sent (steadyNs()).
class PingEvent final : public QEvent {
  public:
    static const QEvent::Type kType;
    explicit PingEvent(std::int64_t sentNs) : QEvent(kType), sentNs(sentNs) {}
    const std::int64_t sentNs;
};
const QEvent::Type PingEvent::kType = QEvent::Type(QEvent::registerEventType());

// Stands in for the program's window: answers pings on the GUI thread and keeps the slowest.
class PingWindow final : public QWidget {
  public:
    double worstMs = 0.0;
    long answered = 0;
    long overLimit = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() != PingEvent::kType) return QWidget::event(e);
        const double ms = double(steadyNs() - static_cast<PingEvent*>(e)->sentNs) / 1e6;
        worstMs = std::max(worstMs, ms);
        ++answered;
        if (ms > kPingLimitMs) ++overLimit;
        return true;
    }
};

// Posts a ping to `window` every kPingEveryMs until stopped.
class Pinger {
  public:
    explicit Pinger(QObject* window)
        : thread_([this, window] {
              while (!stop_) {
                  QCoreApplication::postEvent(window, new PingEvent(steadyNs()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(kPingEveryMs));
              }
          }) {}
    ~Pinger() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void printCounts(const lumera::ToneCounts& c) {
    std::printf(
        "tone counts: beeps %ld, started %ld, finished %ld (cut short %ld), dropped as full %ld, "
        "dropped as late %ld, silent %ld, outputs opened %ld\n",
        c.beeps, c.started, c.finished, c.cut, c.droppedFull, c.droppedLate, c.silent,
        c.outputsOpened);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSTOP:
            return "SIGSTOP";
        case SIGCONT:
            return "SIGCONT";
        case SIGKILL:
            return "SIGKILL";
        default:
            return "?";
    }
}

// One run: a window answering pings, the real tone, and a timeline of actions on the GUI
// thread. Returns the exit code.
class Run {
  public:
    explicit Run(const Options& o) : o_(o) {
        tone_ = lumera::makeAudioTone();
        window_.resize(200, 100);
        window_.show();
        pinger_ = std::make_unique<Pinger>(&window_);
        clock_.start();
    }

    // Queues `action` at `atMs` from the start of the run.
    void at(double atMs, std::function<void()> action) {
        auto* timer = new QTimer(&window_);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, atMs, timer, action] {
            longestLateMs_ = std::max(longestLateMs_, msSince(clock_) - atMs);
            action();
            timer->deleteLater();
        });
        timer->start(std::max(0, int(std::lround(atMs - msSince(clock_)))));
    }

    void beep() {
        QElapsedTimer call;
        call.start();
        tone_->beep(kToneHz, kToneMs);
        const double ms = msSince(call);
        if (beeps_ == 0)
            firstCallMs_ = ms;
        else
            longestCallMs_ = std::max(longestCallMs_, ms);
        ++beeps_;
        if (beeps_ % 500 == 0) {
            std::fprintf(stderr, "  %ld tones\n", beeps_);
            std::fflush(stderr);
        }
    }

    // The server's state from /proc: 'T' stopped, 'Z' or 0 (gone) after SIGKILL.
    char serverState() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(o_.serverPid));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        const QByteArray line = stat.readAll();
        const qsizetype at = line.lastIndexOf(')');
        return at >= 0 && at + 2 < line.size() ? line[at + 2] : char(0);
    }

    // Before the server is continued or replaced: it must have stayed stopped, or gone.
    void checkServerHeld() {
        const char state = serverState();
        const bool held =
            o_.phase == Phase::KilledMid ? (state == 0 || state == 'Z') : state == 'T';
        std::printf("%.3f s: sound server %s%s\n", msSince(clock_) / 1000,
                    o_.phase == Phase::KilledMid ? "gone" : "still stopped",
                    held ? "" : ": NO  FAIL");
        if (!held) failed_ = true;
    }

    void signalServer(int sig) {
        const int rc = ::kill(pid_t(o_.serverPid), sig);
        std::printf("%.3f s: %s to the sound server%s\n", msSince(clock_) / 1000, signalName(sig),
                    rc == 0 ? "" : " FAILED");
        std::fflush(stdout);
        if (rc != 0) failed_ = true;
    }

    // Sends `sig` to the server as soon as the tone has started a tone that is not finished.
    void signalMidTone(int sig) {
        const long before = tone_->counts().started;
        const double giveUpMs = msSince(clock_) + 2000;
        auto* poll = new QTimer(&window_);
        poll->setTimerType(Qt::PreciseTimer);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, before, sig, giveUpMs] {
            const lumera::ToneCounts c = tone_->counts();
            if (c.started == before && msSince(clock_) < giveUpMs) return;
            poll->stop();
            poll->deleteLater();
            signalServer(sig);
            std::printf("  at that moment: started %ld, finished %ld (%s)\n", c.started, c.finished,
                        c.started > c.finished ? "mid-tone" : "between tones");
        });
        poll->start(1);
    }

    // Runs `command` on a thread of its own (it may take a while; the window must not wait).
    void restartServer() {
        const QByteArray command = o_.restart.toLocal8Bit();
        restarter_ = std::thread([this, command] {
            QElapsedTimer t;
            t.start();
            const int rc = std::system(command.constData());
            restartMs_ = msSince(t);
            restartRc_ = rc;
        });
    }

    // From now until `endMs`, checks that every call made sounds its tone.
    void checkFrom(double fromMs) {
        at(fromMs, [this] {
            checkStart_ = tone_->counts();
            checking_ = true;
        });
    }

    void finish() {
        if (checking_) {
            const lumera::ToneCounts c = tone_->counts();
            const long asked = c.beeps - checkStart_.beeps;
            const long sounded = c.finished - checkStart_.finished;
            recovered_ = asked > 0 && sounded >= asked;
            std::printf("after the server came back: %ld of %ld tones sounded%s\n", sounded, asked,
                        recovered_ ? "" : "  FAIL");
            std::printf("tones started since the server came back: %ld\n",
                        c.started - back_.started);
        }
        // Pings posted up to now are answered before the window goes.
        pinger_->stop();
        QCoreApplication::sendPostedEvents(&window_);
        QCoreApplication::quit();
    }

    // After the event loop: closes the window and the tone as the program does, and reports.
    int report(QApplication& app) {
        const lumera::ToneCounts c = tone_->counts();
        const double runS = msSince(clock_) / 1000;

        std::printf("closing at realtime ns: %lld\n", static_cast<long long>(realtimeNs()));
        std::fflush(stdout);
        QElapsedTimer closing;
        closing.start();
        window_.close();
        tone_.reset();
        app.processEvents();
        const double closeMs = msSince(closing);
        if (restarter_.joinable()) restarter_.join();

        std::printf("audio output: ");
        if (c.outputsOpened == 0)
            std::printf("none\n");
        else
            std::printf("opened %ld time(s)\n", c.outputsOpened);
        std::printf("tones played: %ld\n", beeps_);
        printCounts(c);
        std::printf("first Beep call: %.3f ms\n", firstCallMs_);
        std::printf("longest later Beep call: %.3f ms\n", longestCallMs_);
        std::printf("longest timer lateness: %.2f ms\n", longestLateMs_);
        if (restartRc_ >= 0)
            std::printf("server restart: %.0f ms (exit %d)\n", restartMs_.load(),
                        restartRc_.load());
        std::printf("worst ping: %.2f ms (%ld pings, %ld over %.0f ms)\n", window_.worstMs,
                    window_.answered, window_.overLimit, kPingLimitMs);
        std::printf("close in process: %.1f ms\n", closeMs);
        std::printf("run time: %.1f s\n", runS);

        bool ok = !failed_ && window_.overLimit == 0 && window_.answered > 0 &&
                  closeMs < kCloseLimitMs && (!checking_ || recovered_) && restartRc_ <= 0;
        // With an output, every call of the counting run sounds: none dropped or cut.
        if (o_.phase == Phase::Counting)
            ok = ok && beeps_ == expected_ &&
                 (c.outputsOpened == 0 ||
                  (c.started == beeps_ && c.finished == beeps_ && c.cut == 0));
        if (warmupOk_ == 0) {
            std::printf("FAIL: no tone sounded before the server was stopped\n");
            ok = false;
        }
        std::printf("%s\n", ok ? "run: PASS" : "run: FAIL");
        return ok ? 0 : 1;
    }

    void planCounting() {
        double t = 0;
        for (int k = 0; k < o_.tones; ++k, t += o_.intervalMs) at(t, [this] { beep(); });
        if (o_.burst > 0) {
            t += 500;
            for (int k = 0; k < o_.burst; ++k, t += o_.burstIntervalMs) at(t, [this] { beep(); });
            t += o_.burst * double(kToneMs + kGapMs);
        }
        for (int k = 0; k < o_.pairs; ++k) {
            t += 600;
            at(t, [this] {
                beep();
                beep();
            });
        }
        expected_ = o_.tones + o_.burst + 2L * o_.pairs;
        at(t + 2 * kToneMs + 500, [this] { finish(); });
    }

    void planTrouble() {
        const bool midTone = o_.phase == Phase::FrozenMid || o_.phase == Phase::KilledMid;
        double t = 200;
        double backMs = o_.holdMs;
        if (o_.phase == Phase::FrozenFirst) {
            at(0, [this] { signalServer(SIGSTOP); });
        } else if (o_.phase == Phase::FrozenSetup) {
            // The first tone opens the output: the server stops while that is under way.
            at(t, [this] { beep(); });
            at(t + o_.stopAfterMs, [this] { signalServer(SIGSTOP); });
            backMs = t + o_.stopAfterMs + o_.holdMs;
            t += o_.everyMs;
        } else {
            // Two tones that must sound, then a report of three in a row; the server is stopped
            // or killed as soon as the first of those starts.
            warmupOk_ = 0;
            at(t, [this] { beep(); });
            at(t + 500, [this] { beep(); });
            at(t + 1000, [this] {
                warmupOk_ = tone_->counts().finished >= 2 ? 1 : 0;
                beep();
                beep();
                beep();
                signalMidTone(o_.phase == Phase::KilledMid ? SIGKILL : SIGSTOP);
            });
            t += 1000 + o_.everyMs;
        }
        if (midTone) backMs = 1200 + o_.holdMs;
        for (; t < backMs; t += o_.everyMs) at(t, [this] { beep(); });
        if (o_.recoverMs > 0) {
            at(backMs, [this] {
                checkServerHeld();
                back_ = tone_->counts();
                if (o_.phase == Phase::KilledMid)
                    restartServer();
                else
                    signalServer(SIGCONT);
            });
            const double endMs = backMs + o_.recoverMs;
            for (t = backMs; t < endMs; t += o_.everyMs) at(t, [this] { beep(); });
            checkFrom(backMs + o_.recoverMs / 2.0 - 1);
            at(endMs + kToneMs + 500, [this] { finish(); });
        } else {
            at(backMs, [this] {
                checkServerHeld();
                finish();
            });
        }
    }

    // The helper stopped while the program asks for o_.reports tones.
    void planStoppedHelper() {
        at(200, [this] { beep(); });
        // Once the helper has taken the first call (the counts say what became of it).
        auto* wait = new QTimer(&window_);
        QObject::connect(wait, &QTimer::timeout, wait, [this, wait] {
            const lumera::ToneCounts c = tone_->counts();
            const bool taken = c.started + c.silent + c.droppedLate + c.droppedFull > 0;
            if (!taken && msSince(clock_) < 10000) return;
            wait->stop();
            wait->deleteLater();
            helper_ = helperPid();
            if (!taken || helper_ <= 0 || ::kill(helper_, SIGSTOP) != 0) {
                std::printf("FAIL: no running tone helper to stop (pid %d)\n", int(helper_));
                failed_ = true;
                finish();
                return;
            }
            std::printf("%.3f s: SIGSTOP to the tone helper %d\n", msSince(clock_) / 1000,
                        int(helper_));
            beforeStop_ = tone_->counts();
            rssBeforeKb_ = residentKb();
            reportBatch();
        });
        wait->start(10);
    }

    // kReportsPerBatch calls, and the next batch on the event loop's next turn, pings between.
    void reportBatch() {
        for (int k = 0; k < kReportsPerBatch && beeps_ - beforeStop_.beeps < o_.reports; ++k)
            beep();
        if (beeps_ - beforeStop_.beeps < o_.reports) {
            QTimer::singleShot(1, &window_, [this] { reportBatch(); });
            return;
        }
        rssAfterKb_ = residentKb();
        const lumera::ToneCounts c = tone_->counts();
        std::printf("%.3f s: %d calls with the helper stopped\n", msSince(clock_) / 1000,
                    o_.reports);
        std::printf("resident memory: %ld kB before, %ld kB after, growth %ld kB (limit %ld)%s\n",
                    rssBeforeKb_, rssAfterKb_, rssAfterKb_ - rssBeforeKb_, kRssGrowthLimitKb,
                    rssAfterKb_ - rssBeforeKb_ < kRssGrowthLimitKb ? "" : "  FAIL");
        if (rssBeforeKb_ < 0 || rssAfterKb_ - rssBeforeKb_ >= kRssGrowthLimitKb) failed_ = true;
        std::printf("while stopped: dropped as full %ld\n",
                    c.droppedFull - beforeStop_.droppedFull);
        ::kill(helper_, SIGCONT);
        std::printf("%.3f s: SIGCONT to the tone helper\n", msSince(clock_) / 1000);
        // Every call accounted for once the helper has caught up, and one more taken.
        const double giveUpMs = msSince(clock_) + std::max(o_.recoverMs, 1000);
        auto* poll = new QTimer(&window_);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, giveUpMs] {
            const lumera::ToneCounts c = tone_->counts();
            const long accounted = c.started + c.droppedFull + c.droppedLate + c.silent + c.refused;
            if (accounted < c.beeps && msSince(clock_) < giveUpMs) return;
            if (!afterBeep_) {
                afterBeep_ = true;
                beep();
                return;
            }
            poll->stop();
            poll->deleteLater();
            std::printf("after SIGCONT: %ld of %ld calls accounted for%s\n", accounted, c.beeps,
                        accounted == c.beeps ? "" : "  FAIL");
            if (accounted != c.beeps) failed_ = true;
            finish();
        });
        poll->start(10);
    }

  private:
    const Options& o_;
    std::unique_ptr<lumera::Tone> tone_;
    PingWindow window_;
    std::unique_ptr<Pinger> pinger_;
    QElapsedTimer clock_;
    long beeps_ = 0;
    long expected_ = 0;
    double firstCallMs_ = 0.0;
    double longestCallMs_ = 0.0;  // of every call after the first
    double longestLateMs_ = 0.0;  // how late an action ran against its schedule
    bool failed_ = false;
    int warmupOk_ = -1;  // -1 no warm-up, 0 failed, 1 passed
    bool checking_ = false;
    bool recovered_ = false;
    lumera::ToneCounts checkStart_;
    lumera::ToneCounts back_;  // when the server was continued or started again
    std::thread restarter_;
    std::atomic<double> restartMs_{0.0};
    std::atomic<int> restartRc_{-1};
    pid_t helper_ = 0;  // stopped-helper: the helper stopped
    lumera::ToneCounts beforeStop_;
    long rssBeforeKb_ = -1;
    long rssAfterKb_ = -1;
    bool afterBeep_ = false;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool within(double value, double target, double fraction) {
    return std::abs(value - target) <= fraction * target;
}

// The gaps and lengths of a run of consecutive tones that must each be a tone of their own.
bool checkGroup(const char* name, const std::vector<lumera::soak::MeasuredTone>& tones,
                std::size_t first, std::size_t count) {
    if (count == 0) return true;
    double minGap = 1e9, maxGap = 0.0, minLength = 1e9, maxLength = 0.0;
    bool ok = true;
    for (std::size_t i = first; i < first + count; ++i) {
        const auto& t = tones[i];
        minLength = std::min(minLength, t.lengthMs);
        maxLength = std::max(maxLength, t.lengthMs);
        ok = ok && within(t.lengthMs, kToneMs, 0.10) && within(t.pitchHz, kToneHz, 0.05);
        if (i > first) {
            const auto& p = tones[i - 1];
            const double gap = t.startMs - (p.startMs + p.lengthMs);
            minGap = std::min(minGap, gap);
            maxGap = std::max(maxGap, gap);
            ok = ok && gap >= 10.0 && gap <= 20.0;
        }
    }
    std::printf(
        "%s: %zu tones of %.2f..%.2f ms, gaps %.2f..%.2f ms (want 100 +- 10 %%, gaps "
        "10..20 ms)%s\n",
        name, count, minLength, maxLength, count > 1 ? minGap : 0.0, count > 1 ? maxGap : 0.0,
        ok ? "" : "  FAIL");
    return ok;
}

int analyse(const Options& o) {
    const auto samples = lumera::soak::readRawS16(o.analyse);
    if (!samples) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(o.analyse));
        return 2;
    }
    const auto tones = lumera::soak::findTones(*samples, o.rate);
    std::printf("recording: %.1f s\n", double(samples->size()) / o.rate);
    std::printf("tones found: %zu\n", tones.size());
    const std::size_t expected =
        std::size_t(o.tones) + std::size_t(o.burst) + 2 * std::size_t(o.pairs);
    bool ok = tones.size() == expected;
    if (!ok) std::printf("FAIL: expected %zu tones\n", expected);

    std::vector<double> lengths;
    std::vector<double> pitches;
    int offLength = 0;
    int offPitch = 0;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const auto& t = tones[i];
        lengths.push_back(t.lengthMs);
        pitches.push_back(t.pitchHz);
        const bool lengthOk = within(t.lengthMs, kToneMs, 0.10);
        const bool pitchOk = within(t.pitchHz, kToneHz, 0.05);
        offLength += lengthOk ? 0 : 1;
        offPitch += pitchOk ? 0 : 1;
        if ((!lengthOk || !pitchOk) && offLength + offPitch <= 5)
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
        const std::size_t probeAt = std::min(tones.size(), std::size_t(std::max(o.tones, 1))) / 2;
        const auto& probe = tones[probeAt];
        std::printf("probe: tone %zu start %.4f s length %.2f ms pitch %.2f Hz peak %.3f\n",
                    probeAt + 1, probe.startMs / 1000, probe.lengthMs, probe.pitchHz, probe.peak);
    }
    ok = ok && offLength == 0 && offPitch == 0 && !lengths.empty();

    if (tones.size() == expected) {
        std::size_t at = std::size_t(o.tones);
        ok = checkGroup("burst", tones, at, std::size_t(o.burst)) && ok;
        at += std::size_t(o.burst);
        for (int k = 0; k < o.pairs; ++k, at += 2)
            ok = checkGroup("two in a row", tones, at, 2) && ok;
    }
    std::printf("%s\n", ok ? "analysis: PASS" : "analysis: FAIL");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The window only answers pings; it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Soak test of the error tone."));
    parser.addHelpOption();
    const auto option = [](const char* name, const char* help, const char* value,
                           const char* byDefault = "") {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                                  QString::fromLatin1(value), QString::fromLatin1(byDefault));
    };
    const auto tones = option("tones", "Tones sounded one by one.", "n", "2000");
    const auto interval =
        option("interval", "Milliseconds from one tone to the next.", "ms", "150");
    const auto burst = option("burst", "Tones sounded in quick succession after those.", "n", "0");
    const auto burstInterval =
        option("burst-interval", "Milliseconds between burst tones.", "ms", "30");
    const auto pairs = option("pairs", "Pairs of tones sounded two in a row at the end.", "n", "0");
    const auto analyseFile = option("analyse", "Analyse a raw s16 mono recording.", "file");
    const auto rate = option("rate", "Recording's sample rate.", "hz", "48000");
    const auto phase = option(
        "phase", "frozen-first, frozen-setup, frozen-mid, killed-mid or stopped-helper.", "name");
    const auto reports =
        option("reports", "stopped-helper: calls while the helper is stopped.", "n", "100000");
    const auto serverPid = option("server-pid", "The sound server's process id.", "pid", "0");
    const auto hold =
        option("hold", "Milliseconds the server stays stopped or gone.", "ms", "40000");
    const auto recover =
        option("recover", "Milliseconds of tones after it is back (0: none).", "ms", "10000");
    const auto every = option("every", "Milliseconds between tones in a phase.", "ms", "500");
    const auto restart =
        option("restart", "Shell command that starts the server again.", "command");
    const auto stopAfter = option(
        "stop-after", "frozen-setup: milliseconds from the first tone to SIGSTOP.", "ms", "20");
    parser.addOptions({tones, interval, burst, burstInterval, pairs, analyseFile, rate, phase,
                       serverPid, hold, recover, every, restart, stopAfter, reports});
    parser.process(*app);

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
    o.pairs = number(pairs, 0);
    o.rate = number(rate, 1);
    o.serverPid = number(serverPid, 0);
    o.holdMs = number(hold, 0);
    o.recoverMs = number(recover, 0);
    o.everyMs = number(every, 10);
    o.stopAfterMs = number(stopAfter, 0);
    o.reports = number(reports, 1);
    o.analyse = parser.value(analyseFile);
    o.restart = parser.value(restart);
    const QString phaseName = parser.value(phase);
    if (phaseName == QLatin1String("frozen-first"))
        o.phase = Phase::FrozenFirst;
    else if (phaseName == QLatin1String("frozen-setup"))
        o.phase = Phase::FrozenSetup;
    else if (phaseName == QLatin1String("frozen-mid"))
        o.phase = Phase::FrozenMid;
    else if (phaseName == QLatin1String("killed-mid"))
        o.phase = Phase::KilledMid;
    else if (phaseName == QLatin1String("stopped-helper"))
        o.phase = Phase::StoppedHelper;
    else if (!phaseName.isEmpty())
        good = false;
    if (o.phase != Phase::Counting && o.phase != Phase::StoppedHelper && o.serverPid <= 0)
        good = false;
    if (o.phase == Phase::KilledMid && o.recoverMs > 0 && o.restart.isEmpty()) good = false;
    if (!good) {
        std::fprintf(stderr, "bad option value\n");
        return 2;
    }
    if (!o.analyse.isEmpty()) return analyse(o);

    QElapsedTimer total;
    int rc = 0;
    {
        Run run(o);
        if (o.phase == Phase::Counting)
            run.planCounting();
        else if (o.phase == Phase::StoppedHelper)
            run.planStoppedHelper();
        else
            run.planTrouble();
        QApplication::exec();
        rc = run.report(*app);
        total.start();
    }
    app.reset();
    std::printf("teardown after close: %.1f ms\n", msSince(total));
    return rc;
}
