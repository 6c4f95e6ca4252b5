#pragma once
// The main window, TForm1: the canvas platno with the controls over it, the menu, the hidden
// object entry panel and the status line. Every command handler of the program is a handler of
// this window; each runs through guard(), which shows an error that escapes it in the error box.

#include "canvas.h"
#include "scene.h"
#include "services.h"
#include "sweep.h"

#include <QMainWindow>

class QAction;
class QActionGroup;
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

class CanvasView;
class PointNames;
class StatusLine;

class TForm1 : public QMainWindow, private Port, private Readout {
    Q_OBJECT
public:
    explicit TForm1(Services services = defaultServices(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The one report to the user: title in panel 0, message in panel 1; the exact title "Chyba!"
    // sounds the tone and turns the bar red, any other title restores the button-face colour.
    void ShowStatus(const QString& title, const QString& message) override;

    Scene& scene() { return scene_; }
    Canvas& canvas() { return canvas_; }
    const Stage& stage() const { return stage_; }
    const SweepTimer& sweep() const { return sweep_; }

    // Controls, named as the program's handlers know them.
    CanvasView* platno = nullptr;
    QLabel* Label12 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button4 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLineEdit* EditBX = nullptr;
    QLineEdit* EditBY = nullptr;
    QComboBox* ColorBox1 = nullptr;
    QPushButton* ButtonBodCursor = nullptr;
    QPushButton* ButtonBodAdd = nullptr;
    QLineEdit* EditVX = nullptr;
    QLineEdit* EditVY = nullptr;
    QComboBox* ComboBoxBody = nullptr;
    QPushButton* ButtonLineAdd = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* EditCM = nullptr;
    QLineEdit* EditCN = nullptr;
    QLineEdit* EditCR = nullptr;
    QPushButton* ButtonCircleCursor = nullptr;
    QPushButton* ButtonCircleAdd = nullptr;
    StatusLine* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Menu items.
    QAction* Souadnicovosy1 = nullptr;
    QAction* Resetpltna1 = nullptr;
    QAction* Body1 = nullptr;
    QAction* Pmky1 = nullptr;
    QAction* Krunice1 = nullptr;
    QAction* Ve1 = nullptr;
    QAction* Cel1 = nullptr;
    QAction* Polo1 = nullptr;
    QAction* Svisl1 = nullptr;
    QAction* Vodorovn1 = nullptr;
    QAction* Diagonln1 = nullptr;
    QAction* dn1 = nullptr;
    QAction* Indexlomun21 = nullptr;
    QAction* Indexlomun11 = nullptr;
    QMenu* Vykreslit1 = nullptr;
    QMenu* Objekty1 = nullptr;
    QMenu* Nastaven1 = nullptr;
    QMenu* Pmky2 = nullptr;
    QMenu* rafy1 = nullptr;

    // The selected colour of ColorBox1.
    TColor selectedColor() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Port and Readout, for the lower layers.
    void addPointName(const QString& name) override;
    void addLine(const QString& line) override;

    void createControls();
    void createEntryPanel();
    void createMenus();
    void connectHandlers();
    void FormCreate();
    void FormClose();

    // Runs a handler; an error that escapes it goes to the error box and the program goes on.
    template <typename Handler>
    void guard(Handler&& handler);
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (TForm1::*handler)());

public:
    // The handlers, as the controls and the timer call them (through guard()).
    // Demonstrations and sweep.
    void Button3Click();
    void Button5Click();
    void Button4Click();
    void Button7Click();
    void Timer1Timer();
    void syncTimer();

    // Menu.
    void Souadnicovosy1Click();
    void Resetpltna1Click();
    void Body1Click();
    void Pmky1Click();
    void Krunice1Click();
    void Ve1Click();
    void Cel1Click();
    void Polo1Click();
    void Svisl1Click();
    void Vodorovn1Click();
    void Diagonln1Click();
    void dn1Click();
    void Indexlomun21Click();
    void Indexlomun11Click();
    void askIndex(double& index, const QString& caption, const QString& prompt);

    // Entry panel and mouse.
    void ButtonBodAddClick();
    void ButtonCircleAddClick();
    void ButtonLineAddClick();
    void Button2Click();
    void PageControl1Change();
    void ButtonBodCursorClick();
    void ButtonCircleCursorClick();
    void platnoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void platnoMouseMove(Qt::KeyboardModifiers shift, int x, int y);

private:
    std::unique_ptr<Tvector> readDirection();
    Tline& appendLine(std::unique_ptr<Tvector> direction);

    Services services_;
    Canvas canvas_;
    Scene scene_;
    Stage stage_;
    SweepTimer sweep_;
    PointNames* pointNames_ = nullptr;  // the items of ComboBoxBody
    bool centred_ = false;
};

}  // namespace lumera
