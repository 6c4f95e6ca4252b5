// The error tone through Qt Multimedia.
//
// One pull-mode QAudioSink is opened on the first Beep and then kept for the life of the Tone:
// its source is an endless generator that yields silence, or the sine while a tone is due.
// A short sound is never handed to QSoundEffect (it swallows the first ~180 ms, so a 100 ms
// tone would be lost) and no sink is opened and closed per tone (closing a sink after every
// tone crashed libpulse now and then). Where the machine has no audio output, or the output
// fails, Beep stays silent.
//
// The sink pulls its samples from timers on the thread that opened it, so the tone needs a
// running event loop there (the GUI thread's).

#include "tone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace lumera {

namespace {

constexpr double kAmplitude = 0.5;    // of full scale
constexpr int kRampMs = 2;            // fade in and out, against clicks
constexpr int kSinkBufferMs = 100;    // what the sink keeps queued; also the tone's latency
constexpr int kSampleRate = 48000;
constexpr qint64 kReopenAfterMs = 3000;  // a failed output is tried again no sooner than this
constexpr int kLongestToneMs = 10000;

// Endless sample source for the sink. Only the thread that owns it may call it.
class ToneGenerator final : public QIODevice {
public:
    explicit ToneGenerator(const QAudioFormat& format) : format_(format) {
        rampFrames_ = std::max(1, format_.sampleRate() * kRampMs / 1000);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);  // no read-ahead: it would delay tones
    }

    // Starts a tone, or retunes and extends the one playing: the sound then lasts until the
    // later of the two ends, without a gap or a click.
    void startTone(int frequencyHz, int durationMs) {
        const int nyquist = format_.sampleRate() / 2;
        if (frequencyHz <= 0 || frequencyHz >= nyquist || durationMs <= 0) return;
        const qint64 frames =
            qint64(format_.sampleRate()) * std::min(durationMs, kLongestToneMs) / 1000;
        if (remaining_ == 0 && gain_ == 0.0) phase_ = 0.0;
        phaseStep_ = 2.0 * std::numbers::pi * frequencyHz / format_.sampleRate();
        remaining_ = std::max(remaining_, frames);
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
        for (qint64 i = 0; i < frames; ++i) writeFrame(data + i * frameBytes, nextValue());
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // The envelope rises by 1/ramp a frame up to 1 and falls so as to reach 0 on the tone's last
    // frame: the sound lasts exactly the tone's frames.
    double nextValue() {
        if (remaining_ == 0) {
            gain_ = 0.0;
            return 0.0;
        }
        const double step = 1.0 / rampFrames_;
        gain_ = std::min({gain_ + step, double(remaining_) / rampFrames_, 1.0});
        --remaining_;
        const double value = gain_ * std::sin(phase_);
        phase_ += phaseStep_;
        if (phase_ >= 2.0 * std::numbers::pi) phase_ -= 2.0 * std::numbers::pi;
        return kAmplitude * value;
    }

    void writeFrame(char* frame, double value) const {
        const int sampleBytes = format_.bytesPerSample();
        char sample[4] = {};
        switch (format_.sampleFormat()) {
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
        for (int c = 0; c < format_.channelCount(); ++c)
            std::memcpy(frame + c * sampleBytes, sample, size_t(sampleBytes));
    }

    QAudioFormat format_;
    int rampFrames_ = 1;
    double phase_ = 0.0;      // radians
    double phaseStep_ = 0.0;  // radians a frame
    double gain_ = 0.0;       // envelope, 0..1
    qint64 remaining_ = 0;    // frames of the tone still due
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

class AudioTone final : public Tone {
public:
    ~AudioTone() override {
        closing_ = true;  // closing the sink runs queued events: no Beep may reopen it
        if (sink_) sink_->stop();
        sink_.reset();
        generator_.reset();
    }

    void Beep(int frequencyHz, int durationMs) override {
        if (closing_ || !QCoreApplication::instance()) return;
        if (QThread::currentThread() != home_.thread()) {
            // The sink is fed on the thread that made the Tone: the tone is handed over there.
            QMetaObject::invokeMethod(
                &home_, [this, frequencyHz, durationMs] { Beep(frequencyHz, durationMs); },
                Qt::QueuedConnection);
            return;
        }
        if (!outputReady()) return;
        generator_->startTone(frequencyHz, durationMs);
    }

private:
    // Opens the sink on first use, and again now and then after the output has failed.
    bool outputReady() {
        if (sink_ && !failed_) return true;
        if (lastAttempt_.isValid() && lastAttempt_.elapsed() < kReopenAfterMs) return false;
        lastAttempt_.start();
        if (!sink_) {
            const QAudioDevice device = QMediaDevices::defaultAudioOutput();
            if (device.isNull()) return false;
            const QAudioFormat format = chooseFormat(device);
            if (!usableFormat(format)) return false;
            generator_ = std::make_unique<ToneGenerator>(format);
            sink_ = std::make_unique<QAudioSink>(device, format);
            sink_->setBufferSize(format.bytesForDuration(qint64(kSinkBufferMs) * 1000));
            QObject::connect(sink_.get(), &QAudioSink::stateChanged, &home_,
                             [this](QAudio::State state) {
                                 if (state == QAudio::StoppedState && sink_ &&
                                     sink_->error() != QAudio::NoError)
                                     failed_ = true;
                             });
        }
        failed_ = false;
        sink_->start(generator_.get());
        if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
            failed_ = true;
        return !failed_;
    }

    QObject home_;  // lives on the thread that made the Tone, which feeds the sink
    std::unique_ptr<ToneGenerator> generator_;
    std::unique_ptr<QAudioSink> sink_;
    bool failed_ = false;
    bool closing_ = false;
    QElapsedTimer lastAttempt_;
};

}  // namespace

std::unique_ptr<Tone> makeAudioTone() { return std::make_unique<AudioTone>(); }

}  // namespace lumera
