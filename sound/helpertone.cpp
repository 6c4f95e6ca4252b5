// The error tone, played by a helper process: lumera-tone (sound/tonehelper.cpp).
//
// Why a process of its own. A PulseAudio server that accepts the connection but never answers
// (one stopped with SIGSTOP, say) holds Qt Multimedia ~30 s in many of its calls, and its
// exit-time destructors take the locks those calls hold and wait on libpulse's threads. With the
// tone on a thread of this process, a server stopped while the output opened or while a tone
// played made the program hang 28 s or for good after its window closed, or abort in libpulse
// (a mutex destroyed while in use), or report the objects it had to abandon. No timeout of ours
// reaches into those calls, and a thread blocked in one cannot be stopped; a process can: SIGKILL
// ends it whatever it waits on. So this side never loads Qt Multimedia or libpulse at all, and
// the program's exit waits on nothing of the sound server's.
//
// One helper is started with the Tone and kept for every tone (starting it and opening the
// output takes longer than the ~200 ms a tone may wait for its turn). Beep writes a request line
// to its standard input (toneprotocol.h) and returns; the helper answers with a line of counts
// whenever they change, and its standard error is the program's. A helper that ends (it crashed,
// or someone killed it) is started again at the next Beep, no sooner than kRestartAfterMs after
// the last start; Beeps meanwhile are silent. Destroying the Tone SIGKILLs the helper and reaps
// it, waiting at most kKillWaitMs.
//
// At most kMaxWaiting requests wait for the helper to take them: its counts say how many it has
// taken (their beeps). A helper that does not read (stopped, or held up) would otherwise let the
// requests pile up in the pipe and then in QProcess's write buffer without end, ~28 bytes each;
// the further Beeps are counted as dropped for a full queue, and none of them is stored.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "sound/tone.h"
#include "sound/toneprotocol.h"

namespace lumera {

namespace {

constexpr qint64 kRestartAfterMs = 3000;  // a helper that ended is started again no sooner
constexpr int kKillWaitMs = 500;          // the longest the destructor waits to reap the helper
constexpr long kMaxWaiting = 8;           // requests written to the helper and not yet taken by it

// The QProcesses of helpers that SIGKILL did not end in time (see ~HelperTone). Never freed, and
// reachable from here to the end, so that the leak checker sees them as kept rather than lost.
std::mutex keptMutex;
std::vector<QProcess*>* kept = nullptr;

void keepUntilExit(QProcess* process) {
    const std::lock_guard lock(keptMutex);
    if (!kept) kept = new std::vector<QProcess*>;
    kept->push_back(process);
}

class HelperTone final : public QObject, public Tone {
  public:
    explicit HelperTone(QString program) : program_(std::move(program)) {
        process_->setProgram(program_);
        process_->setArguments(
            {QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid())});
        // The helper's messages (and in the sanitizer build its reports) go where ours go.
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(process_, &QProcess::readyReadStandardOutput, this,
                         &HelperTone::readCounts);
        QObject::connect(process_, &QProcess::finished, this, &HelperTone::helperEnded);
        QObject::connect(process_, &QProcess::errorOccurred, this, &HelperTone::helperFailed);
        startHelper();
    }

    ~HelperTone() override {
        process_->disconnect(this);
        if (process_->state() == QProcess::NotRunning) return;
        process_->kill();
        if (process_->waitForFinished(kKillWaitMs)) return;
        // Not ended by SIGKILL in this time: the process waits uninterruptibly in the kernel.
        // QProcess's destructor would wait 30 s more for it, so the QProcess is kept, unfreed,
        // until the program ends, and the system reaps the helper after that.
        process_->setParent(nullptr);
        keepUntilExit(process_);
    }

    void beep(int frequencyHz, int durationMs) override {
        const ToneRequest request{frequencyHz, durationMs, steadyClockMs()};
        {
            const std::lock_guard lock(mutex_);
            ++here_.beeps;
        }
        if (QThread::currentThread() == thread())
            send(request);
        else
            QMetaObject::invokeMethod(
                this, [this, request] { send(request); }, Qt::QueuedConnection);
    }

    ToneCounts counts() const override {
        const std::lock_guard lock(mutex_);
        ToneCounts helpers = retired_;
        helpers += reported_;
        helpers.beeps = 0;  // the requests the helpers took: calls counted here already
        ToneCounts c = here_;
        c += helpers;
        return c;
    }

  private:
    bool startHelper() {
        if (program_.isEmpty()) return false;
        if (lastStart_.isValid() && lastStart_.elapsed() < kRestartAfterMs) return false;
        lastStart_.start();
        sentToHelper_ = 0;
        overlong_ = false;
        process_->start(QIODevice::ReadWrite);
        return process_->state() != QProcess::NotRunning;
    }

    void send(const ToneRequest& request) {
        if (process_->state() == QProcess::NotRunning && !startHelper()) {
            const std::lock_guard lock(mutex_);
            ++here_.silent;
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            if (sentToHelper_ - reported_.beeps >= kMaxWaiting) {
                ++here_.droppedFull;
                return;
            }
        }
        const std::string line = toneRequestLine(request);
        if (process_->write(line.data(), qint64(line.size())) == qint64(line.size())) {
            ++sentToHelper_;
            return;
        }
        const std::lock_guard lock(mutex_);
        ++here_.silent;
    }

    // The helper's lines; one longer than any of ours is skipped whole, to its newline. A
    // helper cannot claim to have taken more requests than it was sent.
    void readCounts() {
        while (process_->canReadLine()) {
            QByteArray line = process_->readLine(qint64(kToneLineMax) + 1);
            const bool whole = line.endsWith('\n');
            if (overlong_ || !whole) {
                overlong_ = !whole;
                continue;
            }
            line = line.trimmed();
            if (const auto c = parseToneCounts(std::string_view(line.constData(), line.size()))) {
                const std::lock_guard lock(mutex_);
                reported_ = *c;
                reported_.beeps = std::min(c->beeps, sentToHelper_);
            }
        }
        // No line of ours is this long: not a count, and it must not fill the buffer.
        if (process_->bytesAvailable() >= qint64(kToneLineMax)) {
            process_->readAll();
            overlong_ = true;
        }
    }

    void helperFailed(QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        if (!warned_)
            qWarning("Lumera: the tone helper %s did not start: %s", qPrintable(program_),
                     qPrintable(process_->errorString()));
        warned_ = true;
        // It read none of the requests written to it.
        const std::lock_guard lock(mutex_);
        here_.silent += sentToHelper_;
        sentToHelper_ = 0;
    }

    void helperEnded(int exitCode, QProcess::ExitStatus status) {
        readCounts();
        if (status == QProcess::CrashExit)
            qWarning("Lumera: the tone helper ended by a signal");
        else
            qWarning("Lumera: the tone helper ended with status %d", exitCode);
        const std::lock_guard lock(mutex_);
        retired_ += reported_;
        reported_ = {};
        sentToHelper_ = 0;
    }

    const QString program_;
    QProcess* const process_ = new QProcess(this);
    QElapsedTimer lastStart_;

    // Guards the counts, which counts() reads from any thread; the rest is the owner thread's.
    mutable std::mutex mutex_;
    ToneCounts here_;        // calls taken, and those silent for want of a helper
    ToneCounts retired_;     // the last counts of the helpers that ended
    ToneCounts reported_;    // the running helper's last counts
    long sentToHelper_ = 0;  // requests written to the running helper (its counts' beeps: taken)
    bool warned_ = false;    // that the helper did not start
    bool overlong_ = false;  // the helper's line under way is too long: skipped to its end
};

}  // namespace

std::unique_ptr<Tone> makeAudioTone() {
    if (!QCoreApplication::instance()) return makeAudioTone(QString());
    return makeAudioTone(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/" LUMERA_TONE_HELPER));
}

std::unique_ptr<Tone> makeAudioTone(const QString& helperProgram) {
    return std::make_unique<HelperTone>(QCoreApplication::instance() ? helperProgram : QString());
}

}  // namespace lumera
