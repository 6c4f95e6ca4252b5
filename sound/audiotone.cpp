// The error tone through Qt Multimedia, on an audio thread of its own.
//
// Everything that talks to the sound server -- the QMediaDevices queries, the QAudioSink and the
// sample source it pulls from -- is made, used and destroyed on one QThread owned by the Tone;
// Beep only posts the call there and returns. Qt Multimedia's own PulseAudio connections, made
// on first use, live on that thread too, and so do the timers with which they reconnect.
//
// One pull-mode QAudioSink is opened on the first Beep and kept: its source is an endless device
// that yields silence, or the queued tones (ToneSequencer: a tone per Beep, a short silence
// between, at most ten pending, none started later than ~200 ms after it was due). A short sound
// is never handed to QSoundEffect (it swallows the first ~180 ms, so a 100 ms tone would be
// lost) and no sink is opened and closed per tone (closing a sink after every tone crashed
// libpulse now and then).
//
// A sound server that accepts the connection but never answers (one stopped with SIGSTOP, say)
// holds Qt Multimedia ~30 s in every connection attempt, in the first QMediaDevices query and in
// opening or closing a sink; and the first query holds a lock that the program's exit takes too,
// so a wait there would hold up closing the program as well. The audio thread therefore asks the
// server first (probeSoundServer, at most kProbeMs) and leaves Qt Multimedia alone while it
// hangs or is gone:
//  - the sink is opened only once the server has answered; until then a Beep is silent, and the
//    next try comes no sooner than kReopenAfterMs after the last, so a server that comes back is
//    used again;
//  - when an open sink fails (the server died, or Qt Multimedia timed out on it), Qt Multimedia
//    reconnects by itself a few seconds later from a timer on this thread, and gives up for good
//    if the server is gone at that moment (or waits ~30 s if it hangs). So the thread stays out
//    of its event loop, asking the server, until it answers again (waitForServer); Beeps posted
//    meanwhile are dropped as late, and a reopened sink finds Qt Multimedia reconnected;
//  - at shutdown, a sink on a server that hangs is leaked rather than closed.
//
// Shutdown: the destructor asks the audio thread to close the sink and end, and waits at most
// kCloseWaitMs for it to let go of everything. A thread that does not (the server hung between
// the question and a Qt Multimedia call), or that let go while waiting for the server, is given
// up on purpose: the Tone returns without it, the thread, the worker and what they own are
// leaked, and the thread touches nothing more and sleeps until the process ends. Closing the
// window is the end of the program, and a thread running on into Qt's and libpulse's teardown at
// exit would be worse than one that sleeps through it.

#include "sound/tone.h"
#include "sound/soundserverprobe.h"
#include "sound/tonesequencer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lumera {

namespace {

constexpr int kSinkBufferMs = 100;  // what the sink keeps queued; also the tone's latency
constexpr int kSampleRate = 48000;
constexpr qint64 kReopenAfterMs = 3000;  // a failed output is tried again no sooner than this
constexpr int kCloseWaitMs = 300;        // the longest the destructor waits for the audio thread
constexpr int kProbeMs = 100;            // a server that takes longer to answer is taken as hung

// Milliseconds of the steady clock: the time base of every tone's deadline.
std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An audio thread given up on stops here for good (see the shutdown notes at the top).
[[noreturn]] void sleepUntilExit() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Between the Tone (any thread) and its audio thread. Shared ownership, since an abandoned
// thread outlives the Tone.
struct Shared {
    std::atomic<bool> closing{false};    // the Tone is being destroyed: no more tones
    std::atomic<bool> abandoned{false};  // the Tone has gone without the thread
    std::atomic<long> beeps{0};
    std::atomic<long> started{0};
    std::atomic<long> finished{0};
    std::atomic<long> cut{0};
    std::atomic<long> droppedFull{0};
    std::atomic<long> droppedLate{0};
    std::atomic<long> silent{0};
    std::atomic<long> refused{0};
    std::atomic<long> outputsOpened{0};

    // How the audio thread let go of its objects at shutdown.
    enum class Release { Pending, Ended, Stopped };  // Ended: its thread ends; Stopped: it sleeps

    // The audio thread, once it will touch nothing more.
    void release(bool stopped) {
        {
            const std::lock_guard lock(mutex);
            released = stopped ? Release::Stopped : Release::Ended;
        }
        changed.notify_all();
    }
    Release waitForRelease(const QDeadlineTimer& deadline) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock,
                         std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())),
                         [this] { return released != Release::Pending; });
        return released;
    }

    std::mutex mutex;
    std::condition_variable changed;
    Release released = Release::Pending;
};

// Writes `value` (in [-1, 1]) into every channel of one frame of `format`.
void writeFrame(const QAudioFormat& format, char* frame, double value) {
    const int sampleBytes = format.bytesPerSample();
    char sample[4] = {};
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8: {
        const auto v = quint8(std::lround(128.0 + value * 127.0));
        std::memcpy(sample, &v, sizeof v);
        break;
    }
    case QAudioFormat::Int16: {
        const auto v = qint16(std::lround(value * 32767.0));
        std::memcpy(sample, &v, sizeof v);
        break;
    }
    case QAudioFormat::Int32: {
        const auto v = qint32(std::lround(value * 2147483647.0));
        std::memcpy(sample, &v, sizeof v);
        break;
    }
    case QAudioFormat::Float: {
        const auto v = float(value);
        std::memcpy(sample, &v, sizeof v);
        break;
    }
    default:
        break;
    }
    for (int c = 0; c < format.channelCount(); ++c)
        std::memcpy(frame + c * sampleBytes, sample, size_t(sampleBytes));
}

// Endless sample source for the sink: the sequencer's samples in the sink's format. Lives on
// the audio thread; `rendered` runs after every read.
class ToneDevice final : public QIODevice {
public:
    ToneDevice(const QAudioFormat& format, ToneSequencer& sequencer, std::function<void()> rendered)
        : format_(format), sequencer_(sequencer), rendered_(std::move(rendered)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);  // no read-ahead: it would delay tones
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return format_.bytesForDuration(qint64(kSinkBufferMs) * 1000) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int frameBytes = format_.bytesPerFrame();
        if (frameBytes <= 0) return -1;
        const qint64 frames = maxSize / frameBytes;
        scratch_.resize(size_t(frames));
        sequencer_.render(scratch_, steadyMs());
        for (qint64 i = 0; i < frames; ++i)
            writeFrame(format_, data + i * frameBytes, scratch_[size_t(i)]);
        rendered_();
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QAudioFormat format_;
    ToneSequencer& sequencer_;
    std::function<void()> rendered_;
    std::vector<float> scratch_;
};

bool usableFormat(const QAudioFormat& format) {
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
    case QAudioFormat::Int16:
    case QAudioFormat::Int32:
    case QAudioFormat::Float:
        return format.channelCount() > 0 && format.sampleRate() >= 8000;
    default:
        return false;
    }
}

QAudioFormat chooseFormat(const QAudioDevice& device) {
    QAudioFormat mono;
    mono.setSampleRate(kSampleRate);
    mono.setChannelCount(1);
    mono.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(mono)) return mono;
    return device.preferredFormat();
}

// The audio thread's side: owns the sink and the sequencer. Every member function runs on the
// audio thread.
class ToneWorker final : public QObject {
public:
    explicit ToneWorker(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    // A Beep made at `askedAtMs` (steadyMs()).
    void beep(int frequencyHz, int durationMs, std::int64_t askedAtMs) {
        if (shared_->abandoned) sleepUntilExit();
        if (shared_->closing) return;
        // Posted while this thread was held up: too late to sound.
        if (steadyMs() - askedAtMs > ToneSequencer::kMaxLateMs) {
            ++lateBeforeQueue_;
            publish();
            return;
        }
        const bool ready = outputReady();
        if (shared_->abandoned) sleepUntilExit();
        if (!ready) {
            ++shared_->silent;
            return;
        }
        sequencer_->enqueue(frequencyHz, durationMs, askedAtMs);
        publish();
    }

    // Closes the output and ends the thread's event loop. A sink on a server that hangs is left
    // open and leaked: closing it would wait on the server.
    void shutdown() {
        if (shared_->abandoned) sleepUntilExit();
        publish();
        if (sink_ && !failed_ && probeSoundServer(kProbeMs) == SoundServer::Hangs) letGo();
        if (sink_) sink_->stop();
        sink_.reset();
        device_.reset();
        sequencer_.reset();
        if (shared_->abandoned) sleepUntilExit();
        shared_->release(false);
        QThread::currentThread()->quit();
    }

private:
    // Opens the sink on first use, and again now and then after the output has failed, afresh
    // on the default output of the moment. Only while the server answers: opening waits on it.
    bool outputReady() {
        if (sink_ && !failed_) return true;
        if (lastAttempt_.isValid() && lastAttempt_.elapsed() < kReopenAfterMs) return false;
        lastAttempt_.start();
        const SoundServer server = probeSoundServer(kProbeMs);
        if (server != SoundServer::Answered && server != SoundServer::NotUsed) return false;
        if (sink_) {
            sink_->stop();
            sink_.reset();
            device_.reset();
        }
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) return false;
        const QAudioFormat format = chooseFormat(output);
        if (!usableFormat(format)) return false;
        if (!sequencer_ || sequencer_->sampleRate() != format.sampleRate()) {
            if (sequencer_) retire(sequencer_->counts());
            sequencer_ = std::make_unique<ToneSequencer>(format.sampleRate());
        }
        device_ = std::make_unique<ToneDevice>(format, *sequencer_, [this] {
            if (shared_->abandoned) sleepUntilExit();
            publish();
        });
        sink_ = std::make_unique<QAudioSink>(output, format);
        sink_->setBufferSize(format.bytesForDuration(qint64(kSinkBufferMs) * 1000));
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (failed_ || state != QAudio::StoppedState || !sink_ ||
                sink_->error() == QAudio::NoError)
                return;
            failed_ = true;
            QMetaObject::invokeMethod(this, &ToneWorker::waitForServer, Qt::QueuedConnection);
        });
        failed_ = false;
        sink_->start(device_.get());
        if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
            failed_ = true;
        if (!failed_) ++shared_->outputsOpened;
        return !failed_;
    }

    // After the output has failed. Qt Multimedia reconnects to the server by itself a few seconds
    // after it lost it, from a timer on this thread; it gives up for good if the server is gone
    // at that moment, and waits ~30 s if it hangs. So this thread stays out of its event loop
    // until the server answers again, and the reconnection runs only then. Beeps posted meanwhile
    // are dropped as late. Closing meanwhile lets go of everything and stops the thread here.
    void waitForServer() {
        for (;;) {
            const SoundServer server = probeSoundServer(kProbeMs);
            if (server == SoundServer::Answered || server == SoundServer::NotUsed) return;
            for (int i = 0; i < kWaitSteps; ++i) {
                if (shared_->closing) {
                    publish();
                    letGo();
                    shared_->release(true);
                    sleepUntilExit();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
            }
        }
    }

    // Leaks the audio objects, which must not be touched again.
    void letGo() {
        (void)sink_.release();
        (void)device_.release();
        (void)sequencer_.release();
    }

    void retire(const ToneSequencer::Counts& c) {
        retired_.started += c.started;
        retired_.finished += c.finished;
        retired_.cut += c.cut;
        retired_.droppedFull += c.droppedFull;
        retired_.droppedLate += c.droppedLate;
        retired_.refused += c.refused;
    }

    void publish() {
        const ToneSequencer::Counts c = sequencer_ ? sequencer_->counts() : ToneSequencer::Counts{};
        shared_->started = retired_.started + c.started;
        shared_->finished = retired_.finished + c.finished;
        shared_->cut = retired_.cut + c.cut;
        shared_->droppedFull = retired_.droppedFull + c.droppedFull;
        shared_->droppedLate = retired_.droppedLate + c.droppedLate + lateBeforeQueue_;
        shared_->refused = retired_.refused + c.refused;
    }

    static constexpr int kWaitStepMs = 50;  // how soon waitForServer notices closing
    static constexpr int kWaitSteps = 5;    // steps between probes

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<ToneSequencer> sequencer_;  // for the sink's sample rate; kept across reopens
    std::unique_ptr<ToneDevice> device_;
    std::unique_ptr<QAudioSink> sink_;
    bool failed_ = false;
    QElapsedTimer lastAttempt_;
    ToneSequencer::Counts retired_;  // of sequencers replaced for another sample rate
    long lateBeforeQueue_ = 0;       // Beeps that reached this thread too late to be queued
};

class AudioTone final : public Tone {
public:
    ~AudioTone() override {
        shared_->closing = true;
        const std::lock_guard lock(mutex_);
        if (!thread_) return;
        QMetaObject::invokeMethod(
            worker_, [w = worker_] { w->shutdown(); }, Qt::QueuedConnection);
        const QDeadlineTimer deadline(kCloseWaitMs);
        const Shared::Release release = shared_->waitForRelease(deadline);
        if (release == Shared::Release::Ended && thread_->wait(deadline)) {
            delete worker_;
            delete thread_;
            return;
        }
        // Stopped for good, or held up by the sound server: given up (see the shutdown notes at
        // the top). The thread, the worker and what it owns are leaked on purpose.
        shared_->abandoned = true;
    }

    void beep(int frequencyHz, int durationMs) override {
        if (shared_->closing) return;
        const std::int64_t askedAtMs = steadyMs();
        ++shared_->beeps;
        ToneWorker* const w = worker();
        if (!w) {
            ++shared_->silent;
            return;
        }
        QMetaObject::invokeMethod(
            w,
            [w, frequencyHz, durationMs, askedAtMs] {
                w->beep(frequencyHz, durationMs, askedAtMs);
            },
            Qt::QueuedConnection);
    }

    ToneCounts counts() const override {
        ToneCounts c;
        c.beeps = shared_->beeps;
        c.started = shared_->started;
        c.finished = shared_->finished;
        c.cut = shared_->cut;
        c.droppedFull = shared_->droppedFull;
        c.droppedLate = shared_->droppedLate;
        c.silent = shared_->silent;
        c.refused = shared_->refused;
        c.outputsOpened = shared_->outputsOpened;
        return c;
    }

private:
    // The audio thread's worker, the thread started on first use; null without an application.
    ToneWorker* worker() {
        const std::lock_guard lock(mutex_);
        if (!thread_) {
            if (!QCoreApplication::instance()) return nullptr;
            thread_ = new QThread;
            thread_->setObjectName(QStringLiteral("lumera-tone"));
            worker_ = new ToneWorker(shared_);
            worker_->moveToThread(thread_);
            thread_->start();
        }
        return worker_;
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::mutex mutex_;              // guards the start of the thread
    QThread* thread_ = nullptr;     // owned; see the destructor
    ToneWorker* worker_ = nullptr;  // owned, lives on thread_
};

}  // namespace

std::unique_ptr<Tone> makeAudioTone() {
    return std::make_unique<AudioTone>();
}

}  // namespace lumera
