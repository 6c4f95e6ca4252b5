/*
 * Builds the main window in code and routes its signals to handlers. The constructor runs in a
 * fixed order: controls, entry panel and menus first, then connectHandlers, which needs those
 * objects, then FormCreate for the start state. Drawing commands pass stage_, made of the scene,
 * the canvas and this window as Port, to functions outside the class. Signals connected here run
 * through guard(), so an error ends one command and not the program. The sweep is paced by Timer1,
 * which syncTimer() keeps in step with sweep_.Enabled.
 */
#include "UnitForm.h"

#include "canvasview.h"
#include "demos.h"
#include "drawing.h"
#include "pointnames.h"
#include "errors.h"
#include "statusline.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace lumera {

namespace {
constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 720;

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, w, h);
    return b;
}
}  // namespace

// stage_ is built from scene_ and canvas_, which the class declares before it, so both are
// constructed by then.
TForm1::TForm1(Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      canvas_(kClientWidth, kClientHeight),
      stage_{scene_, canvas_, *this} {
    setWindowTitle(QStringLiteral("Lumera - Zobrazení lomem"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // A size in pixels, not points, keeps the text in proportion to the pixel geometry of the
    // controls whatever the screen's DPI.
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    createControls();
    createEntryPanel();
    createMenus();
    connectHandlers();
    FormCreate();
    // Comes last because the hint has to take in the fixed client area and what createMenus() has
    // added.
    setFixedSize(sizeHint());
}

TForm1::~TForm1() = default;

template <typename Handler>
void TForm1::guard(Handler&& handler) {
    // Exception is tried first so that its own message() is shown; other standard exceptions give
    // what(), read as UTF-8. A thrown object of neither kind passes through.
    try {
        handler();
    } catch (const Exception& e) {
        services_.errorBox(e.message());
    } catch (const std::exception& e) {
        services_.errorBox(QString::fromUtf8(e.what()));
    }
}

template <typename Sender, typename Signal>
void TForm1::bind(Sender* sender, Signal signal, void (TForm1::*handler)()) {
    // The lambda takes no arguments, so signals that carry some, such as currentChanged(int), fit
    // too and their values are dropped. Having this as context ends the connection with the
    // window.
    connect(sender, signal, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
}

void TForm1::createControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    platno = new CanvasView(canvas_, client);
    platno->setGeometry(0, 0, kClientWidth, 629);

    Label12 = new QLabel(QStringLiteral("f [mm]"), client);
    Label12->setGeometry(9, 13, 34, 17);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(18);
    Label12->setFont(labelFont);
    Label12->setAttribute(Qt::WA_TranslucentBackground);
    QPalette labelPalette = Label12->palette();
    labelPalette.setColor(QPalette::WindowText, resolveColor(clWindow));
    Label12->setPalette(labelPalette);
    Label12->adjustSize();

    Memo1 = new QPlainTextEdit(client);
    Memo1->setGeometry(6, 35, 91, 230);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);

    Button7 = button(client, QStringLiteral("Projet shora"), 803, 8, 75, 25);
    Button3 = button(client, QStringLiteral("Bodovy bez krokovani"), 884, 8, 126, 25);
    Button5 = button(client, QStringLiteral("Plosny bez krokovani"), 884, 35, 126, 25);
    Button4 = button(client, QStringLiteral("Dvě čočky"), 884, 66, 126, 25);

    TrackBar1 = new QSlider(Qt::Horizontal, client);
    TrackBar1->setGeometry(877, 93, 137, 45);
    // Button4Click hands the value to TwoLenses at the moment of the click; connectHandlers binds
    // nothing to the slider itself.
    TrackBar1->setRange(0, 150);
    TrackBar1->setTickInterval(20);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setValue(0);

    PageControl1 = new QTabWidget(client);
    PageControl1->setGeometry(697, 420, 193, 191);

    StatusBar1 = new StatusLine(client);
    // The top is 720 - 19 = 701, so the line ends exactly at the lower edge of the client area.
    StatusBar1->setGeometry(0, kClientHeight - 19, kClientWidth, 19);

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    // A coarse timer, Qt's default, may be off by about 5 percent. The timer is only set up here;
    // syncTimer() starts it.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::connectHandlers() {
    // The senders must exist by now: connecting a null sender only logs a warning, and that
    // control would then do nothing.
    bind(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    bind(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    bind(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    bind(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    bind(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);

    bind(Souadnicovosy1, &QAction::triggered, &TForm1::Souadnicovosy1Click);
    bind(Resetpltna1, &QAction::triggered, &TForm1::Resetpltna1Click);
    bind(Body1, &QAction::triggered, &TForm1::Body1Click);
    bind(Pmky1, &QAction::triggered, &TForm1::Pmky1Click);
    bind(Krunice1, &QAction::triggered, &TForm1::Krunice1Click);
    bind(Ve1, &QAction::triggered, &TForm1::Ve1Click);
    bind(Cel1, &QAction::triggered, &TForm1::Cel1Click);
    bind(Polo1, &QAction::triggered, &TForm1::Polo1Click);
    bind(Svisl1, &QAction::triggered, &TForm1::Svisl1Click);
    bind(Vodorovn1, &QAction::triggered, &TForm1::Vodorovn1Click);
    bind(Diagonln1, &QAction::triggered, &TForm1::Diagonln1Click);
    bind(dn1, &QAction::triggered, &TForm1::dn1Click);
    bind(Indexlomun21, &QAction::triggered, &TForm1::Indexlomun21Click);
    bind(Indexlomun11, &QAction::triggered, &TForm1::Indexlomun11Click);

    bind(ButtonBodAdd, &QPushButton::clicked, &TForm1::ButtonBodAddClick);
    bind(ButtonCircleAdd, &QPushButton::clicked, &TForm1::ButtonCircleAddClick);
    bind(ButtonLineAdd, &QPushButton::clicked, &TForm1::ButtonLineAddClick);
    bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    bind(ButtonBodCursor, &QPushButton::clicked, &TForm1::ButtonBodCursorClick);
    bind(ButtonCircleCursor, &QPushButton::clicked, &TForm1::ButtonCircleCursorClick);
    // Connected after the building steps, so page changes made while the tabs are set up do not
    // reach the handler.
    bind(PageControl1, &QTabWidget::currentChanged, &TForm1::PageControl1Change);
    // The mouse handlers need their arguments, so they call guard() directly instead of going
    // through bind(). The inner lambda may capture by reference because it runs before the outer
    // one returns.
    connect(platno, &CanvasView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                guard([&] { platnoMouseDown(b, m, x, y); });
            });
    connect(platno, &CanvasView::mouseMove, this, [this](Qt::KeyboardModifiers m, int x, int y) {
        guard([&] { platnoMouseMove(m, x, y); });
    });

    // The keyboard order of the window's own controls.
    setTabOrder(PageControl1, Button5);
    setTabOrder(Button5, Button7);
    setTabOrder(Button7, Memo1);
    setTabOrder(Memo1, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, TrackBar1);
}

void TForm1::FormCreate() {
    // Replaces the height of 629 set in createControls(): the canvas now fills the whole 1018 by
    // 720 client area, and lower() puts it behind the controls.
    platno->setGeometry(0, 0, kClientWidth, kClientHeight);
    platno->lower();
    ResetCanvas(canvas_);
    scene_.n1 = 1.0;
    scene_.n2 = 1.33167;
    ShowStatus(QStringLiteral("Ready"), QString());
    scene_.clear();
    // Set after clear(), so both values stand whatever clear() resets.
    scene_.HatchStyle = bsVertical;
    scene_.FullLines = false;
}

void TForm1::FormClose() { scene_.clear(); }

void TForm1::closeEvent(QCloseEvent* event) {
    // The timer stops first, so that no further tick draws into the scene once it is cleared.
    Timer1->stop();
    FormClose();
    event->accept();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events can come more than once; centring only on the first keeps a position the user
    // has chosen since.
    if (centred_) return;
    centred_ = true;
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::ShowStatus(const QString& title, const QString& message) {
    StatusBar1->setPanelText(0, title);
    StatusBar1->setPanelText(1, message);
    if (title == QStringLiteral("Chyba!")) {
        services_.tone->Beep(400, 100);
        StatusBar1->setColor(clRed);
    } else {
        StatusBar1->setColor(clBtnFace);
    }
}

// pointNames_ starts as null, so no point may be named before the entry panel has been set up.
void TForm1::addPointName(const QString& name) { pointNames_->append(name); }

void TForm1::addLine(const QString& line) { Memo1->appendPlainText(line); }

void TForm1::Button3Click() { PointSource(stage_); }

void TForm1::Button5Click() { ParallelBeam(stage_); }

void TForm1::Button4Click() { TwoLenses(stage_, TrackBar1->value()); }

void TForm1::Button7Click() {
    // One button both starts and stops the sweep. The readout is emptied either way, so stopping
    // also wipes the listed lines.
    sweep_.Enabled = !sweep_.Enabled;
    syncTimer();
    Memo1->clear();
}

void TForm1::Timer1Timer() {
    // Also when the tick fails: the timer is stopped before the error box opens.
    const auto sync = qScopeGuard([this] { syncTimer(); });
    SweepTick(stage_, sweep_, *this);
}

void TForm1::syncTimer() {
    // sweep_.Enabled is the wanted state and Timer1 follows it. The isActive() test matters
    // because start() on a running QTimer begins its interval anew.
    if (sweep_.Enabled && !Timer1->isActive()) Timer1->start();
    if (!sweep_.Enabled && Timer1->isActive()) Timer1->stop();
}

}  // namespace lumera
