#pragma once
// The main window, a shell of parts over one scene model: the canvas fills the client area; the
// demonstrations, the entry panel and the status line stand over it; the menu bar is built from
// its table, each item connected to the part that owns its command. The window itself is the
// report port: a report shows in the status line, an error one with the tone and the red bar.
// Each control, menu item and the timer keeps its classic name as its objectName ("Button3",
// "Souadnicovosy1", "Timer1", ...), so a search for either name finds it.

#include "app/services.h"
#include "scene/report.h"

#include <QMainWindow>

namespace lumera {

class CanvasTools;
class CanvasView;
class Demonstrations;
class EntryPanel;
class SceneCommands;
class SceneModel;
class StatusLine;

class MainWindow : public QMainWindow, public Reporter {
    Q_OBJECT
public:
    explicit MainWindow(Services services = defaultServices(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // Panel 0 the title, panel 1 the message; an error sounds the tone and turns the bar red,
    // any other report restores the button-face colour.
    void showReport(const Report& report) override;
    // Shows the message of an error that ended a command in the error box.
    void showError(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void fitScreen();
    void keepStatusLineInView();

    Services services_;
    CanvasView* canvasView_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    SceneModel* model_ = nullptr;
    Demonstrations* demonstrations_ = nullptr;
    EntryPanel* entryPanel_ = nullptr;
    SceneCommands* sceneCommands_ = nullptr;
    CanvasTools* canvasTools_ = nullptr;
    QSize fullSize_;  // the whole client with the menu bar, as where the screen has room
};

}  // namespace lumera
