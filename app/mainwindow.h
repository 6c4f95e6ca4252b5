#pragma once
// The main window: the canvas with the controls over it, the menu, the object entry panel
// (hidden and disabled as the window starts) and the status line. Every command of the program
// is one of its handlers; each runs through a guard that shows an error escaping it in the error
// box, and the program goes on. Each control, menu item and timer keeps its classic name as its
// objectName ("Button3", "Souadnicovosy1", "Timer1", ...), so a search for either name finds it.

#include "demos/aberration.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "scene/scene.h"
#include "app/services.h"
#include "demos/sweep.h"

#include <QMainWindow>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace lumera {

class AberrationPlot;
class CanvasView;
class PointNames;
class StatusLine;

class MainWindow : public QMainWindow, private Port {
    Q_OBJECT
public:
    explicit MainWindow(Services services = defaultServices(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one report to the user: title in panel 0, message in panel 1; an error sounds the
    // tone and turns the bar red, any other report restores the button-face colour.
    void showReport(const Report& report) override;
    // Shows the message of an error that ended a command in the error box.
    void reportError(const QString& message);

    Scene& scene() { return scene_; }
    Canvas& canvas() { return canvas_; }
    const Stage& stage() const { return stage_; }
    const SweepProgress& sweep() const { return sweep_; }
    // The colour chosen for a new point on the entry panel.
    TColor selectedPointColor() const;

    // The handlers, as the controls, the menu and the timer call them (through the guard).
    // Demonstrations and sweep.
    void onPointSourceClicked();
    void onParallelBeamClicked();
    void onTwoLensesClicked();
    void onSweepClicked();
    void onSweepTick();
    // Menu "Vykreslit".
    void onDrawAxes();
    void onResetCanvas();
    void onDrawPoints();
    void onDrawLines();
    void onDrawCircles();
    void onDrawAll();
    // Menu "Nastavení".
    void onWholeLines();
    void onHalfLines();
    void onVerticalHatch();
    void onHorizontalHatch();
    void onDiagonalHatch();
    void onNoHatch();
    void onIndexN2();
    void onIndexN1();
    // Entry panel and the mouse on the canvas.
    void onAddPoint();
    void onAddCircle();
    void onAddLine();
    void onAddAndRefractLine();
    void onEntryTabChanged();
    void onPointPickArmed();
    void onCentrePickArmed();
    void onCanvasPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void onCanvasMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    // Menu "Nástroje" and the plot window.
    void onAberrationPlot();
    void onSaveImage();
    void onCopyImage();
    void onEntryPanel();
    void onSavePlot();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Port, for the lower layers.
    void addPointName(const QString& name) override;
    void addReadoutLine(const QString& line) override;

    void createControls();
    void createEntryPanel();
    void createMenus();
    void startUp();

    // Runs a handler; an error that escapes it goes to the error box.
    template <typename Handler>
    void guard(Handler&& handler);
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (MainWindow::*handler)());

    // The number written in `text`, or none after reporting `complaint` with the title "Chyba!".
    std::optional<double> numberIn(const QString& text, const QString& complaint);
    // The direction typed on the line tab: accepted when its x is not exactly 0, otherwise when
    // its y is not; (0, 0) is refused with a report. With a complaint,
    // a field that holds no number is reported with it; without one, EConvertError escapes.
    std::unique_ptr<Vector> readDirection(const QString* complaint);
    // Appends the line from the chosen point along `direction` and draws the direction from it.
    Line& appendLine(std::unique_ptr<Vector> direction);
    void askIndex(double& index, const QString& caption, const QString& prompt);
    void syncTimer();

    Services services_;
    Canvas canvas_;
    Scene scene_;
    Stage stage_;
    SweepProgress sweep_;
    bool placed_ = false;

    // Demonstrations, sweep and readout.
    CanvasView* canvasView_ = nullptr;
    QLabel* readoutLabel_ = nullptr;
    QPlainTextEdit* readout_ = nullptr;
    QPushButton* sweepButton_ = nullptr;
    QPushButton* pointSourceButton_ = nullptr;
    QPushButton* parallelBeamButton_ = nullptr;
    QPushButton* twoLensesButton_ = nullptr;
    QSlider* lensSlider_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    QTimer* sweepTimer_ = nullptr;

    // The entry panel.
    QTabWidget* entryPanel_ = nullptr;
    QLineEdit* pointXEdit_ = nullptr;
    QLineEdit* pointYEdit_ = nullptr;
    QComboBox* pointColorBox_ = nullptr;
    QPushButton* pointPickButton_ = nullptr;
    QPushButton* addPointButton_ = nullptr;
    QLineEdit* directionXEdit_ = nullptr;
    QLineEdit* directionYEdit_ = nullptr;
    QComboBox* linePointBox_ = nullptr;
    PointNames* pointNames_ = nullptr;  // the items of linePointBox_
    QPushButton* addLineButton_ = nullptr;
    QPushButton* addAndRefractButton_ = nullptr;
    QLineEdit* centreXEdit_ = nullptr;
    QLineEdit* centreYEdit_ = nullptr;
    QLineEdit* radiusEdit_ = nullptr;
    QPushButton* centrePickButton_ = nullptr;
    QPushButton* addCircleButton_ = nullptr;

    // Menu "Nástroje": the sweep's readings since the readout was last cleared, the plot window
    // (made when first opened, owned as a child window) and the entry panel's item.
    AberrationCurve curve_;
    AberrationPlot* plot_ = nullptr;
    QAction* entryPanelAction_ = nullptr;

    // Shows the sweep's readings and the paraxial focus for the indices in force in the plot
    // window, if it is open.
    void refreshPlot();
    // Asks for a file through the save dialog, offering `fileName` in the Pictures folder (the
    // home folder where there is none), and writes `image` there as PNG; reports the outcome in
    // the status line. Cancel does nothing. The image is a copy: what is drawn while the modal
    // dialog is open (the sweep's ticks go on) is not in it.
    void saveImage(QImage image, const QString& caption, const QString& fileName);
};

template <typename Handler>
void MainWindow::guard(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(errorMessage(e));
    }
}

template <typename Sender, typename Signal>
void MainWindow::bind(Sender* sender, Signal signal, void (MainWindow::*handler)()) {
    connect(sender, signal, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
}

}  // namespace lumera
