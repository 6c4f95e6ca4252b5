#pragma once
// Test support for the window: recorders for its services, and the window built with them in
// place of the real services.

#include "app/mainwindow.h"
#include "app/scenemodel.h"
#include "support/stage.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <ostream>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QLocale;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScatterSeries;
class QScrollArea;
class QSlider;
class QTabWidget;
class QTimer;
class QValueAxis;

// gtest prints QStrings (also inside lists) readably.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace lumera {
class AberrationPlot;
class CanvasView;
class StatusLine;
}  // namespace lumera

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

// Answers to the modal open dialog (the chosen path, or nullopt for Cancel) and to the question
// about unsaved work, in order; each question is recorded.
struct OpenDialogScript {
    std::deque<std::optional<QString>> answers;
    std::vector<QString> asked;  // the folders offered
    // When no answer is queued: Cancel.
};
struct UnsavedScript {
    std::deque<Services::Unsaved> answers;
    std::vector<QString> asked;
    // When no answer is queued: Cancel, so that nothing is lost unasked.
};

// Services that record instead of showing or sounding; the logs outlive the window.
struct Recorders {
    std::shared_ptr<ToneLog> tone = std::make_shared<ToneLog>();
    std::shared_ptr<ErrorLog> errors = std::make_shared<ErrorLog>();
    std::shared_ptr<DialogScript> dialog = std::make_shared<DialogScript>();
    std::shared_ptr<SaveDialogScript> saveDialog = std::make_shared<SaveDialogScript>();
    std::shared_ptr<OpenDialogScript> openDialog = std::make_shared<OpenDialogScript>();
    std::shared_ptr<UnsavedScript> unsaved = std::make_shared<UnsavedScript>();
    Services services() const;
};

// The window as the program makes it, with its controls, menu items and timer found by their
// classic names (their objectNames), and its scene model.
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
    QAction *aberrationPlotAction, *saveImageAction, *copyImageAction, *entryPanelAction,
        *quitAction;

    SceneModel* model;

    // What the window shows and holds, read where the parts read it.
    const Scene& scene() const { return model->scene(); }
    const SweepProgress& sweep() const { return model->sweep(); }
    Canvas& canvas() const;
    // The colour chosen on the entry panel for a new point.
    TColor selectedColor() const;

    // The commands of the timer and the buttons, run on the scene model as the controls run them
    // but without their guard: an error escapes to the test.
    void Timer1Timer() { model->stepSweep(); }
    void Button7Click() { model->toggleSweep(); }
    void Button5Click() { model->addParallelBeam(); }
    void Button3Click() { model->addPointSource(); }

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
    // Shows the entry panel with every one of its controls usable, as a user gets it: "Zadávání
    // objektů", then a press on the canvas that completes both picks the window starts with
    // armed; the fields the press filled are emptied again and the status line shows "Ready" as
    // at the start.
    void openEntryPanel();
};

// The child of `parent` named `name`, or a test failure and nullptr.
template <typename T>
T* part(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no " << name.toStdString();
    return found;
}

// Clicks a widget with the left button at its centre, through real mouse events.
void click(QWidget* widget);
// Triggers a menu item the way the menu does (the application's event path included).
void choose(QAction* action);

// The colour of the status line's bar as it is painted: clRed, clBtnFace, or the painted
// colour's value where it is neither.
TColor barColor(StatusLine* line);

// The plot window's parts, found by their objectNames: of the curve `curve` (0 the oldest), the
// line through its points, its filled (real) and hollow (virtual) crossings and its focus line
// (empty where it has no focus); none, with a failure, where there is no such curve.
int curveCount(const AberrationPlot* plot);
QLineSeries* curveSeries(const AberrationPlot* plot, int curve = 0);
QScatterSeries* realPoints(const AberrationPlot* plot, int curve = 0);
QScatterSeries* virtualPoints(const AberrationPlot* plot, int curve = 0);
QLineSeries* focusSeries(const AberrationPlot* plot, int curve = 0);
QValueAxis* heightAxis(const AberrationPlot* plot);
QValueAxis* crossingAxis(const AberrationPlot* plot);
// The texts of the legend's entries that are shown, in order.
QStringList legendTexts(const AberrationPlot* plot);
// The title of the plot, its lines apart.
QStringList plotTitle(const AberrationPlot* plot);
// The line under the plot: the hint or the counts of readings left out and virtual crossings.
QString plotNote(const AberrationPlot* plot);
// The plot area (inside the axes) in the chart view's pixels.
QRectF plotArea(const AberrationPlot* plot);
// The locale the plot writes its axis labels in.
QLocale plotLocale(const AberrationPlot* plot);

}  // namespace lumera::test
