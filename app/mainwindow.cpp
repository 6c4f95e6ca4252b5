#include "app/mainwindow.h"

#include "app/aberrationplot.h"
#include "app/canvasview.h"
#include "demos/demos.h"
#include "scene/drawing.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "app/statusline.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace lumera {

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 720;
constexpr int kStatusHeight = 19;
constexpr int kSweepIntervalMs = 50;

// The window's push buttons: where each is, what it says and what it does.
struct ButtonRow {
    QPushButton* MainWindow::*member;
    const char* objectName;
    const char16_t* caption;
    QRect geometry;
    void (MainWindow::*handler)();
};

// The client area's frameless scroll area: as large as the client where the screen allows,
// scroll bars only where it does not.
class ClientScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return widget()->size(); }
};

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      canvas_(kClientWidth, kClientHeight),
      stage_{scene_, canvas_, *this} {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lumera - Zobrazení lomem"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    createControls();
    createEntryPanel();
    createMenus();
    startUp();
    setFixedSize(sizeHint());
}

MainWindow::~MainWindow() = default;

void MainWindow::reportError(const QString& message) { services_.errorBox(message); }

void MainWindow::createControls() {
    auto* scroll = new ClientScroll(this);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    scroll->setWidget(client);
    setCentralWidget(scroll);

    // The drawing surface starts at its layout height; startUp() gives it the whole client area.
    canvasView_ = new CanvasView(canvas_, client);
    canvasView_->setObjectName(QStringLiteral("platno"));
    canvasView_->setGeometry(0, 0, kClientWidth, 629);
    canvasView_->setAccessibleName(QStringLiteral("Plátno"));
    canvasView_->setSceneCounts([this] {
        return SceneCounts{scene_.points.size(), scene_.lines.size(), scene_.circles.size()};
    });
    connect(canvasView_, &CanvasView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                guard([&] { onCanvasPressed(b, m, x, y); });
            });
    connect(canvasView_, &CanvasView::mouseMove, this,
            [this](Qt::KeyboardModifiers m, int x, int y) { guard([&] { onCanvasMoved(m, x, y); }); });

    readoutLabel_ = new QLabel(QStringLiteral("f [mm]"), client);
    readoutLabel_->setObjectName(QStringLiteral("Label12"));
    readoutLabel_->setGeometry(9, 13, 34, 17);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(18);
    readoutLabel_->setFont(labelFont);
    readoutLabel_->setAttribute(Qt::WA_TranslucentBackground);
    QPalette labelPalette = readoutLabel_->palette();
    labelPalette.setColor(QPalette::WindowText, resolveColor(clWindow));
    readoutLabel_->setPalette(labelPalette);
    readoutLabel_->adjustSize();

    readout_ = new QPlainTextEdit(client);
    readout_->setObjectName(QStringLiteral("Memo1"));
    readout_->setGeometry(6, 35, 91, 230);
    readout_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    readout_->setLineWrapMode(QPlainTextEdit::NoWrap);
    readout_->setTabChangesFocus(true);
    readout_->setAccessibleName(readoutLabel_->text());
    readoutLabel_->setBuddy(readout_);

    const ButtonRow buttons[] = {
        {&MainWindow::sweepButton_, "Button7", u"Projet shora", {803, 8, 75, 25},
         &MainWindow::onSweepClicked},
        {&MainWindow::pointSourceButton_, "Button3", u"Bodovy bez krokovani", {884, 8, 126, 25},
         &MainWindow::onPointSourceClicked},
        {&MainWindow::parallelBeamButton_, "Button5", u"Plosny bez krokovani", {884, 35, 126, 25},
         &MainWindow::onParallelBeamClicked},
        {&MainWindow::twoLensesButton_, "Button4", u"Dvě čočky", {884, 66, 126, 25},
         &MainWindow::onTwoLensesClicked},
    };
    for (const ButtonRow& row : buttons) {
        auto* b = new QPushButton(QString::fromUtf16(row.caption), client);
        b->setObjectName(QLatin1String(row.objectName));
        b->setGeometry(row.geometry);
        bind(b, &QPushButton::clicked, row.handler);
        this->*row.member = b;
    }

    lensSlider_ = new QSlider(Qt::Horizontal, client);
    lensSlider_->setObjectName(QStringLiteral("TrackBar1"));
    lensSlider_->setGeometry(877, 93, 137, 45);
    lensSlider_->setRange(0, 150);
    lensSlider_->setTickInterval(20);
    lensSlider_->setTickPosition(QSlider::TicksBelow);
    lensSlider_->setValue(0);
    lensSlider_->setAccessibleName(QStringLiteral("Poloha druhé čočky"));

    entryPanel_ = new QTabWidget(client);
    entryPanel_->setObjectName(QStringLiteral("PageControl1"));
    entryPanel_->setGeometry(697, 420, 193, 191);

    statusLine_ = new StatusLine(client);
    statusLine_->setObjectName(QStringLiteral("StatusBar1"));
    statusLine_->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
    // The readout and the status line hide the canvas under them entirely: its changes there need
    // no repaint, and above all they need no repaint of the readout's scroll bar.
    canvasView_->setCoveredBy({readout_, statusLine_});

    sweepTimer_ = new QTimer(this);
    sweepTimer_->setObjectName(QStringLiteral("Timer1"));
    sweepTimer_->setInterval(kSweepIntervalMs);
    sweepTimer_->setTimerType(Qt::PreciseTimer);
    bind(sweepTimer_, &QTimer::timeout, &MainWindow::onSweepTick);

    // The keyboard order of the window's own controls.
    setTabOrder(entryPanel_, parallelBeamButton_);
    setTabOrder(parallelBeamButton_, sweepButton_);
    setTabOrder(sweepButton_, readout_);
    setTabOrder(readout_, pointSourceButton_);
    setTabOrder(pointSourceButton_, twoLensesButton_);
    setTabOrder(twoLensesButton_, lensSlider_);
}

// The drawing surface fills the client area (the status line covers its bottom rows), the canvas
// is black with the axes, and the scene starts empty with its default settings.
void MainWindow::startUp() {
    canvasView_->setGeometry(0, 0, kClientWidth, kClientHeight);
    canvasView_->lower();
    resetCanvas(canvas_);
    showReport(Report::info(QStringLiteral("Ready"), QString()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    sweepTimer_->stop();
    if (plot_) plot_->close();
    scene_.clear();
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed_) return;
    placed_ = true;
    const QScreen* s = screen();
    if (!s) return;
    const QRect available = s->availableGeometry();
    // On a screen too small for the window it shrinks to the available area, widened or
    // heightened by a scroll bar where there is room for it, and the client area scrolls.
    const QSize frameExtra = frameGeometry().size() - size();
    const QSize room = available.size() - frameExtra;
    const QSize full = sizeHint();
    if (full.width() > room.width() || full.height() > room.height()) {
        auto* scroll = static_cast<QScrollArea*>(centralWidget());
        const int barWidth = scroll->verticalScrollBar()->sizeHint().width();
        const int barHeight = scroll->horizontalScrollBar()->sizeHint().height();
        bool vertical = full.height() > room.height();
        bool horizontal = full.width() + (vertical ? barWidth : 0) > room.width();
        vertical = vertical || full.height() + (horizontal ? barHeight : 0) > room.height();
        setFixedSize(std::min(room.width(), full.width() + (vertical ? barWidth : 0)),
                     std::min(room.height(), full.height() + (horizontal ? barHeight : 0)));
    }
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    move(frame.topLeft());
}

void MainWindow::showReport(const Report& report) {
    statusLine_->setPanelText(0, report.title);
    statusLine_->setPanelText(1, report.message);
    if (report.isError()) {
        services_.tone->beep(400, 100);
        statusLine_->setColor(clRed);
    } else {
        statusLine_->setColor(clBtnFace);
    }
}

void MainWindow::addReadoutLine(const QString& line) { readout_->appendPlainText(line); }

std::optional<double> MainWindow::numberIn(const QString& text, const QString& complaint) {
    try {
        return parseReal(text);
    } catch (const EConvertError&) {
        showReport(Report::error(complaint));
        return std::nullopt;
    }
}

void MainWindow::onPointSourceClicked() { pointSource(stage_); }

void MainWindow::onParallelBeamClicked() { parallelBeam(stage_); }

void MainWindow::onTwoLensesClicked() { twoLenses(stage_, lensSlider_->value()); }

void MainWindow::onSweepClicked() {
    sweep_.running = !sweep_.running;
    syncTimer();
    readout_->clear();
    curve_.clear();
    refreshPlot();
}

void MainWindow::onSweepTick() {
    // Also when the tick fails: the timer is stopped before the error box opens.
    const auto sync = qScopeGuard([this] { syncTimer(); });
    curve_.add(sweepTick(stage_, sweep_));
    refreshPlot();
}

void MainWindow::syncTimer() {
    if (sweep_.running && !sweepTimer_->isActive()) sweepTimer_->start();
    if (!sweep_.running && sweepTimer_->isActive()) sweepTimer_->stop();
}

}  // namespace lumera
