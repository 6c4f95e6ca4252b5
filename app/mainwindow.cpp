#include "app/mainwindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/canvastools.h"
#include "app/canvasview.h"
#include "app/demonstrations.h"
#include "app/entrypanel.h"
#include "app/scenecommands.h"
#include "app/scenemodel.h"
#include "app/screenplacement.h"
#include "app/statusline.h"
#include "scene/drawing.h"

namespace lumera {

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 720;
constexpr int kStatusHeight = 19;

// The part that owns a menu command (the window owns its own closing).
enum class Owner { None, Scene, Tools, Panel, Window };

// One entry of the menu bar, in menu order. An entry without an owner opens a submenu of the
// entries that name it as their parent; the others are commands of their owner, found there by
// their objectName. Radio items of one group are checkable: checking one clears the others, and
// choosing the checked one again clears its own mark (the setting keeps its value, as its
// command sets the same value again). A checkable command outside any group toggles its mark.
struct MenuRow {
    const char* objectName;
    const char* parent;  // objectName of the submenu it belongs to, or nullptr for the bar
    const char* caption;
    Owner owner = Owner::None;
    int radioGroup = -1;
    bool checked = false;
    const char* shortcut = nullptr;  // in QKeySequence's portable text
    bool checkable = false;
    bool everyWindow = false;  // its shortcut works in the program's other windows too
};

const MenuRow kMenu[] = {
    {"Vykreslit1", nullptr, QT_TRANSLATE_NOOP("lumera::MainWindow", "Vykreslit")},
    {"Souadnicovosy1", "Vykreslit1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Souřadnicové osy"),
     Owner::Scene},
    {"Resetpltna1", "Vykreslit1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Reset plátna"),
     Owner::Scene},
    {"Objekty1", "Vykreslit1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Objekty")},
    {"Body1", "Objekty1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Body"), Owner::Scene},
    {"Pmky1", "Objekty1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Přímky"), Owner::Scene},
    {"Krunice1", "Objekty1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Kružnice"), Owner::Scene},
    {"Ve1", "Objekty1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Vše"), Owner::Scene},
    {"Nastaven1", nullptr, QT_TRANSLATE_NOOP("lumera::MainWindow", "Nastavení")},
    {"Pmky2", "Nastaven1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Přímky")},
    {"Cel1", "Pmky2", QT_TRANSLATE_NOOP("lumera::MainWindow", "Celé"), Owner::Scene, 0},
    {"Polo1", "Pmky2", QT_TRANSLATE_NOOP("lumera::MainWindow", "Polo"), Owner::Scene, 0, true},
    {"rafy1", "Nastaven1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Šrafy")},
    {"Svisl1", "rafy1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Svislé"), Owner::Scene, 1, true},
    {"Vodorovn1", "rafy1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Vodorovné"), Owner::Scene, 1},
    {"Diagonln1", "rafy1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Diagonální"), Owner::Scene, 1},
    {"dn1", "rafy1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Žádné"), Owner::Scene, 1},
    {"Indexlomun21", "Nastaven1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Index lomu n2"),
     Owner::Scene},
    {"Indexlomun11", "Nastaven1", QT_TRANSLATE_NOOP("lumera::MainWindow", "Index lomu n1"),
     Owner::Scene},
    // The menu of the program's own tools: its items have mnemonics and the windows they open
    // shortcuts (none of them taken by the line edits: Ctrl+E and Ctrl+D edit the line there).
    {"toolsMenu", nullptr, QT_TRANSLATE_NOOP("lumera::MainWindow", "&Nástroje")},
    {.objectName = "aberrationPlotAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "&Graf průsečíků"),
     .owner = Owner::Tools,
     .shortcut = "Ctrl+G"},
    {.objectName = "saveImageAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "&Uložit obrázek…"),
     .owner = Owner::Tools,
     .shortcut = "Ctrl+S"},
    // Not Ctrl+C, which copies the selected text of the readout.
    {.objectName = "copyImageAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "&Kopírovat obrázek"),
     .owner = Owner::Tools,
     .shortcut = "Ctrl+Shift+C"},
    {.objectName = "liveExperimentAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "Živý &pokus"),
     .owner = Owner::Tools,
     .shortcut = "Ctrl+L"},
    {.objectName = "benchAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "Optická &lavice"),
     .owner = Owner::Tools,
     .shortcut = "Ctrl+Shift+L"},
    {.objectName = "entryPanelAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "&Zadávání objektů"),
     .owner = Owner::Panel,
     .shortcut = "F9",
     .checkable = true},
    {.objectName = "quitAction",
     .parent = "toolsMenu",
     .caption = QT_TRANSLATE_NOOP("lumera::MainWindow", "Kon&ec"),
     .owner = Owner::Window,
     .shortcut = "Ctrl+Q",
     .everyWindow = true},
};

// The client area's frameless scroll area: as large as the client where the screen allows,
// scroll bars only where it does not.
class ClientScroll : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    // QScrollArea caps its own hint at a size derived from the font, which would leave the window
    // too small. The client must be set with setWidget() before the hint is asked for.
    QSize sizeHint() const override { return widget()->size(); }

    // Scrolls no farther down than the client's top `rows` rows: the rest is what the status
    // line covers where the window fits.
    void limitRows(int rows) {
        rows_ = rows;
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ClientScroll::trimRange);
        trimRange();
    }

  private:
    // The range that QScrollArea sets for the whole client, cut to the rows that scroll.
    void trimRange() {
        QScrollBar* bar = verticalScrollBar();
        const int wanted = std::max(0, rows_ - viewport()->height());
        if (bar->maximum() > wanted) bar->setMaximum(wanted);
    }

    int rows_ = 0;
};

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Lumera - Zobrazení lomem"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    auto* scroll = new ClientScroll(this);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    scroll->setWidget(client);
    setCentralWidget(scroll);

    // The drawing surface fills the client area; the controls stand over it, the status line
    // covers its bottom rows.
    canvasView_ = new CanvasView(client->size(), client);
    canvasView_->setObjectName(QStringLiteral("platno"));
    canvasView_->setAccessibleName(tr("Plátno"));
    Canvas& canvas = canvasView_->canvas();
    model_ = new SceneModel(canvas, *this, this);
    connect(model_, &SceneModel::objectsAdded, canvasView_, &CanvasView::setSceneCounts);

    demonstrations_ = new Demonstrations(*model_, services_.errorBox, client);
    entryPanel_ = new EntryPanel(*model_, *this, services_.errorBox, *canvasView_, client);
    statusLine_ = new StatusLine(client);
    statusLine_->setObjectName(QStringLiteral("StatusBar1"));
    statusLine_->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
    // The readout and the status line hide the canvas under them entirely: its changes there need
    // no repaint, and above all they need no repaint of the readout's scroll bar.
    canvasView_->setCoveredBy({demonstrations_->readout(), statusLine_});
    setTabOrder(entryPanel_, demonstrations_->firstControl());

    sceneCommands_ = new SceneCommands(*model_, canvas, *this, services_, this);
    canvasTools_ = new CanvasTools(*model_, canvas, *this, services_, this);
    createMenus();

    // The start: a black canvas with the axes, the scene empty with its default settings.
    resetCanvas(canvas);
    showReport(Report::info(QStringLiteral("Ready"), QString()));
    fullSize_ = sizeHint();
    setFixedSize(fullSize_);
    fitWhenShownAndFramed(*this, [this] { fitScreen(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<QByteArray, QMenu*> submenus;
    std::map<int, QActionGroup*> groups;
    for (const MenuRow& row : kMenu) {
        const QString caption = tr(row.caption);
        QMenu* parent = row.parent ? submenus.at(row.parent) : nullptr;
        if (row.owner == Owner::None) {
            QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(QLatin1String(row.objectName));
            submenus[row.objectName] = menu;
            continue;
        }
        QAction* action = parent->addAction(caption);
        action->setObjectName(QLatin1String(row.objectName));
        if (row.shortcut) action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        if (row.everyWindow) action->setShortcutContext(Qt::ApplicationShortcut);
        action->setCheckable(row.checkable || row.radioGroup >= 0);
        action->setChecked(row.checked);
        if (row.radioGroup >= 0) {
            QActionGroup*& group = groups[row.radioGroup];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        switch (row.owner) {
            case Owner::Scene:
                sceneCommands_->attach(action);
                break;
            case Owner::Tools:
                canvasTools_->attach(action);
                break;
            case Owner::Panel:
                entryPanel_->attach(action);
                break;
            case Owner::Window:
                connect(action, &QAction::triggered, this, &QWidget::close);
                break;
            case Owner::None:
                break;
        }
    }
    // F10 opens the first menu, as on every desktop; the arrows walk the bar from there.
    auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    openMenus->setObjectName(QStringLiteral("menuBarShortcut"));
    connect(openMenus, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
    });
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

void MainWindow::showError(const QString& message) {
    services_.errorBox(message);
}

// The sweep stops, the plot window goes with the window, and the scene is emptied.
void MainWindow::closeEvent(QCloseEvent* event) {
    canvasTools_->closePlot();
    model_->clear();
    event->accept();
}

// Placed inside the available area. On a screen too small for the window it shrinks to that
// area, widened or heightened by a scroll bar where there is room for it, and the client area
// scrolls above the status line, which stays in view.
void MainWindow::fitScreen() {
    const QSize room = roomOnScreen(*this);
    if (!room.isValid()) return;
    const QSize full = fullSize_;
    if (full.width() > room.width() || full.height() > room.height()) {
        const auto* scroll = findChild<QScrollArea*>(QStringLiteral("ClientScroll"));
        const int barWidth = scroll->verticalScrollBar()->sizeHint().width();
        const int barHeight = scroll->horizontalScrollBar()->sizeHint().height();
        bool vertical = full.height() > room.height();
        bool horizontal = full.width() + (vertical ? barWidth : 0) > room.width();
        vertical = vertical || full.height() + (horizontal ? barHeight : 0) > room.height();
        setFixedSize(std::min(room.width(), full.width() + (vertical ? barWidth : 0)),
                     std::min(room.height(), full.height() + (horizontal ? barHeight : 0)));
        keepStatusLineInView();
    }
    centreOnScreen(*this);
}

// The status line leaves the client area for a place of its own under the scroll area, across
// the window's bottom, so that its reports are in view however the client is scrolled; the
// client scrolls only as far as the rows above it.
void MainWindow::keepStatusLineInView() {
    if (!dynamic_cast<ClientScroll*>(centralWidget())) return;  // done at an earlier fit
    auto* scroll = static_cast<ClientScroll*>(takeCentralWidget());
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("ClientFrame"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    statusLine_->setFixedHeight(kStatusHeight);
    layout->addWidget(statusLine_);
    setCentralWidget(frame);
    scroll->limitRows(kClientHeight - kStatusHeight);
    // The canvas's bottom rows, no longer under the status line, are never in view.
    canvasView_->setCoveredBy({demonstrations_->readout()});
}

}  // namespace lumera
