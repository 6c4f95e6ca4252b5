#pragma once
// Test support for the window: recorders for its services, and the window built with them in
// place of the real services.

#include "app/mainwindow.h"
#include "support/stage.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QScrollArea;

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

// Answers to the modal save dialog, in order: the chosen path, or nullopt for Cancel. Each
// question is recorded.
struct SaveDialogScript {
    struct Question {
        QString caption, path, filter;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Question> asked;
    // When no answer is queued: Cancel, so that nothing is written unasked.
};

// Services that record instead of showing or sounding; the logs outlive the window.
struct Recorders {
    std::shared_ptr<ToneLog> tone = std::make_shared<ToneLog>();
    std::shared_ptr<ErrorLog> errors = std::make_shared<ErrorLog>();
    std::shared_ptr<DialogScript> dialog = std::make_shared<DialogScript>();
    std::shared_ptr<SaveDialogScript> saveDialog = std::make_shared<SaveDialogScript>();
    Services services() const;
};

// The window as the program makes it, with its controls, menu items and timer found by their
// classic names (their objectNames), and its handlers under the names of those controls.
struct Form : MainWindow {
    explicit Form(Services services);

    // The client area, in the scroll area that is the window's central widget.
    QScrollArea* ClientScroll;
    QWidget* Client;
    CanvasView* platno;
    QLabel* Label12;
    QPlainTextEdit* Memo1;
    QPushButton *Button7, *Button3, *Button5, *Button4;
    QSlider* TrackBar1;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QLineEdit *EditBX, *EditBY;
    QComboBox* ColorBox1;
    QPushButton *ButtonBodCursor, *ButtonBodAdd;
    QLineEdit *EditVX, *EditVY;
    QComboBox* ComboBoxBody;
    QPushButton *ButtonLineAdd, *Button2;
    QLineEdit *EditCM, *EditCN, *EditCR;
    QPushButton *ButtonCircleCursor, *ButtonCircleAdd;
    StatusLine* StatusBar1;
    QTimer* Timer1;
    QMenu *Vykreslit1, *Objekty1, *Nastaven1, *Pmky2, *rafy1;
    QAction *Souadnicovosy1, *Resetpltna1, *Body1, *Pmky1, *Krunice1, *Ve1, *Cel1, *Polo1,
        *Svisl1, *Vodorovn1, *Diagonln1, *dn1, *Indexlomun21, *Indexlomun11;
    // Menu "Nástroje", under the role names of its items.
    QMenu* toolsMenu;
    QAction *aberrationPlotAction, *saveImageAction, *copyImageAction, *entryPanelAction;

    TColor selectedColor() const { return selectedPointColor(); }
    // Handlers called directly, as the controls and the timer call them but without the guard:
    // an error escapes to the test.
    void Timer1Timer() { onSweepTick(); }
    void Button7Click() { onSweepClicked(); }
    void Button5Click() { onParallelBeamClicked(); }
    void Button3Click() { onPointSourceClicked(); }

private:
    template <typename T>
    T* named(const char* objectName) const;
};

// The window as the program makes it, with recorders for its services.
struct Window {
    Recorders rec;
    std::unique_ptr<Form> form;
    Window();
    Form* operator->() const { return form.get(); }
    // Shows and enables the entry panel and every one of its controls, which the window starts
    // without; the enabled "zadat kurzorem" buttons leave both picks idle (the menu item
    // "Zadávání objektů" keeps them as they were).
    void openEntryPanel();
};

// Clicks a widget with the left button at its centre, through real mouse events.
void click(QWidget* widget);
// Triggers a menu item the way the menu does (the application's event path included).
void choose(QAction* action);


}  // namespace lumera::test
