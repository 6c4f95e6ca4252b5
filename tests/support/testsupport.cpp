#include "testsupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace lumera::test {

namespace {
class RecordingTone : public Tone {
public:
    explicit RecordingTone(std::shared_ptr<ToneLog> log) : log_(std::move(log)) {}
    void Beep(int frequencyHz, int durationMs) override {
        log_->tones.emplace_back(frequencyHz, durationMs);
    }

private:
    std::shared_ptr<ToneLog> log_;
};
}  // namespace

Services Recorders::services() const {
    Services s;
    s.tone = std::make_unique<RecordingTone>(tone);
    s.errorBox = [log = errors](const QString& message) { log->messages << message; };
    s.inputBox = [script = dialog](const QString& caption, const QString& prompt,
                                   const QString& text) -> std::optional<QString> {
        script->asked.push_back({caption, prompt, text});
        if (script->answers.empty()) return text;
        const bool cancel = !script->answers.front().has_value();
        const QString answer = script->answers.front().value_or(QString());
        script->answers.pop_front();
        if (cancel) return std::nullopt;
        return answer;
    };
    return s;
}

Window::Window() : form(std::make_unique<TForm1>(rec.services())) {}

void Window::openEntryPanel() {
    form->PageControl1->setVisible(true);
    form->PageControl1->setEnabled(true);
    for (QWidget* w : form->PageControl1->findChildren<QWidget*>()) w->setEnabled(true);
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void choose(QAction* action) { action->trigger(); }

unsigned pixel(const Canvas& canvas, int x, int y) {
    return canvas.image().pixel(x, y) & 0xFFFFFFu;
}

unsigned drawn(TColor c) { return resolveColor(c).rgb() & 0xFFFFFFu; }

}  // namespace lumera::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
