#pragma once
// Shared test support: recorders for the window's services and for the lower layers' port,
// a stage on its own canvas, and the window built with recorders in place of the real services.

#include "UnitForm.h"
#include "canvas.h"
#include "scene.h"
#include "sweep.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumera::test {

// Counts tones instead of sounding them.
struct ToneLog {
    std::vector<std::pair<int, int>> tones;  // (frequency Hz, duration ms)
};

// What the error box would have shown.
struct ErrorLog {
    QStringList messages;
};

// Answers to the modal text dialog, in order; nullopt answers Cancel. Each question is recorded.
struct DialogScript {
    struct Question {
        QString caption, prompt, text;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Question> asked;
    // When no answer is queued: confirm the offered text unchanged.
};

// Services that record instead of showing or sounding; the logs outlive the window.
struct Recorders {
    std::shared_ptr<ToneLog> tone = std::make_shared<ToneLog>();
    std::shared_ptr<ErrorLog> errors = std::make_shared<ErrorLog>();
    std::shared_ptr<DialogScript> dialog = std::make_shared<DialogScript>();
    Services services() const;
};

// A port that records every report, the chooser's items and the readout lines.
struct RecordingPort : Port, Readout {
    struct Report {
        QString title, message;
    };
    std::vector<Report> reports;
    QStringList pointNames;
    QStringList readout;
    void ShowStatus(const QString& title, const QString& message) override {
        reports.push_back({title, message});
    }
    void addPointName(const QString& name) override { pointNames << name; }
    void addLine(const QString& line) override { readout << line; }
};

// A scene on a standard 1018 x 720 canvas, reporting to a recorder.
struct StageFixture {
    Scene scene;
    Canvas canvas{1018, 720};
    RecordingPort port;
    Stage stage{scene, canvas, port};
};

// The window as the program makes it, with recorders for its services.
struct Window {
    Recorders rec;
    std::unique_ptr<TForm1> form;
    Window();
    TForm1* operator->() const { return form.get(); }
    // Shows and enables the entry panel and its controls, which the window starts without.
    void openEntryPanel();
};

// Clicks a widget with the left button at its centre, through real mouse events.
void click(QWidget* widget);
// Triggers a menu item the way the menu does (the application's event path included).
void choose(QAction* action);

// The colour of the canvas pixel (x, y), as 0xRRGGBB.
unsigned pixel(const Canvas& canvas, int x, int y);
// The colour a TColor is drawn in, as 0xRRGGBB.
unsigned drawn(TColor c);

}  // namespace lumera::test
