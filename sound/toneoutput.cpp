// The tone helper's audio output through Qt Multimedia.
//
// One pull-mode QAudioSink is opened on the first tone and kept: its source is an endless device
// that yields silence, or the queued tones (ToneSequencer: a tone per Beep, a short silence
// between, at most ten pending, none started later than ~200 ms after it was due). A short sound
// is never handed to QSoundEffect (it swallows the first ~180 ms, so a 100 ms tone would be
// lost) and no sink is opened and closed per tone (closing a sink after every tone crashed
// libpulse now and then).
//
// A sound server that accepts the connection but never answers (one stopped with SIGSTOP, say)
// holds Qt Multimedia ~30 s in every connection attempt, in the first QMediaDevices query and in
// opening or closing a sink. The output therefore asks the server first (probeSoundServer, at
// most kProbeMs) and leaves Qt Multimedia alone while it hangs or is gone:
//  - the sink is opened only once the server has answered; until then a tone is silent, and the
//    next try comes no sooner than kReopenAfterMs after the last, so a server that comes back is
//    used again;
//  - when an open sink fails (the server died, or Qt Multimedia timed out on it), Qt Multimedia
//    reconnects by itself a few seconds later from a timer on the output's thread, and gives up
//    for good if the server is gone at that moment (or waits ~30 s if it hangs). So the thread
//    stays out of its event loop, asking the server, until it answers again (waitForServer);
//    requests posted meanwhile are dropped as late, and a reopened sink finds Qt Multimedia
//    reconnected.
// Nothing here is ever closed at the end: the program ends the helper with SIGKILL, which is the
// one ending that never waits on the server.

#include "sound/toneoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "sound/soundserverprobe.h"
#include "sound/tonesequencer.h"

namespace lumera {

namespace {

constexpr int kSinkBufferMs = 100;  // what the sink keeps queued; also the tone's latency
constexpr int kSampleRate = 48000;
constexpr qint64 kReopenAfterMs = 3000;  // a failed output is tried again no sooner than this
constexpr int kProbeMs = 100;            // a server that takes longer to answer is taken as hung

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
// the output's thread; `rendered` runs after every read.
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
        sequencer_.render(scratch_, steadyClockMs());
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

}  // namespace

// Owns the sink and the sequencer; every member function runs on the thread that made it.
class ToneOutput::Impl final : public QObject {
  public:
    explicit Impl(std::function<void(const ToneCounts&)> changed) : changed_(std::move(changed)) {}

    void beep(const ToneRequest& r) {
        // Came in while this thread was held up: too late to sound.
        if (steadyClockMs() - r.askedAtMs > ToneSequencer::kMaxLateMs) {
            ++own_.droppedLate;
            publish();
            return;
        }
        if (!outputReady()) {
            ++own_.silent;
            publish();
            return;
        }
        sequencer_->enqueue(r.frequencyHz, r.durationMs, r.askedAtMs);
        publish();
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
            if (sequencer_) retired_ += sequencer_->counts();
            sequencer_ = std::make_unique<ToneSequencer>(format.sampleRate());
        }
        device_ = std::make_unique<ToneDevice>(format, *sequencer_, [this] { publish(); });
        sink_ = std::make_unique<QAudioSink>(output, format);
        sink_->setBufferSize(format.bytesForDuration(qint64(kSinkBufferMs) * 1000));
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (failed_ || state != QAudio::StoppedState || !sink_ ||
                sink_->error() == QAudio::NoError)
                return;
            failed_ = true;
            QMetaObject::invokeMethod(this, &Impl::waitForServer, Qt::QueuedConnection);
        });
        failed_ = false;
        sink_->start(device_.get());
        if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
            failed_ = true;
        if (!failed_) ++own_.outputsOpened;
        return !failed_;
    }

    // After the output has failed. Qt Multimedia reconnects to the server by itself a few seconds
    // after it lost it, from a timer on this thread; it gives up for good if the server is gone
    // at that moment, and waits ~30 s if it hangs. So this thread stays out of its event loop
    // until the server answers again, and the reconnection runs only then. Requests posted
    // meanwhile are dropped as late.
    void waitForServer() {
        publish();
        for (;;) {
            const SoundServer server = probeSoundServer(kProbeMs);
            if (server == SoundServer::Answered || server == SoundServer::NotUsed) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(kProbeEveryMs));
        }
    }

    // Tells the counts if they have changed since last time.
    void publish() {
        ToneCounts c = own_;
        c += retired_;
        if (sequencer_) c += sequencer_->counts();
        if (c == published_) return;
        published_ = c;
        changed_(c);
    }

    static constexpr int kProbeEveryMs = 250;  // between questions to a server that has failed

    std::function<void(const ToneCounts&)> changed_;
    std::unique_ptr<ToneSequencer> sequencer_;  // for the sink's sample rate; kept across reopens
    std::unique_ptr<ToneDevice> device_;
    std::unique_ptr<QAudioSink> sink_;
    bool failed_ = false;
    QElapsedTimer lastAttempt_;
    ToneCounts own_;        // requests too late to queue or silent; outputs opened
    ToneCounts retired_;    // of sequencers replaced for another sample rate
    ToneCounts published_;  // the counts last told
};

ToneOutput::ToneOutput(std::function<void(const ToneCounts&)> changed)
    : impl_(std::make_unique<Impl>(std::move(changed))) {}

ToneOutput::~ToneOutput() = default;

void ToneOutput::beep(const ToneRequest& request) {
    impl_->beep(request);
}

}  // namespace lumera
