// The menu bar: redraw commands, line mode, hatch pattern and the two refractive indices, and
// the tools (their handlers are in tools.cpp).

#include "app/mainwindow.h"

#include "scene/drawing.h"
#include "platform/numtext.h"

#include <QActionGroup>
#include <QMenuBar>

#include <map>

namespace lumera {

namespace {

// One entry of the menu bar, in menu order. An entry with a handler is a command; one without
// opens a submenu of the entries that name it as their parent. Radio items of one group are
// checkable: checking one clears the others, and choosing the checked one again clears its own
// mark (the setting keeps its value, as its handler sets the same value again). A checkable
// command outside any group toggles its mark, and its handler reads it.
struct MenuRow {
    const char* objectName;
    const char* parent;  // objectName of the submenu it belongs to, or nullptr for the bar
    const char16_t* caption;
    void (MainWindow::*handler)();
    int radioGroup = -1;
    bool checked = false;
    const char* shortcut = nullptr;  // in QKeySequence's portable text
    bool checkable = false;
};

const MenuRow kMenu[] = {
    {"Vykreslit1", nullptr, u"Vykreslit", nullptr},
    {"Souadnicovosy1", "Vykreslit1", u"Souřadnicové osy", &MainWindow::onDrawAxes},
    {"Resetpltna1", "Vykreslit1", u"Reset plátna", &MainWindow::onResetCanvas},
    {"Objekty1", "Vykreslit1", u"Objekty", nullptr},
    {"Body1", "Objekty1", u"Body", &MainWindow::onDrawPoints},
    {"Pmky1", "Objekty1", u"Přímky", &MainWindow::onDrawLines},
    {"Krunice1", "Objekty1", u"Kružnice", &MainWindow::onDrawCircles},
    {"Ve1", "Objekty1", u"Vše", &MainWindow::onDrawAll},
    {"Nastaven1", nullptr, u"Nastavení", nullptr},
    {"Pmky2", "Nastaven1", u"Přímky", nullptr},
    {"Cel1", "Pmky2", u"Celé", &MainWindow::onWholeLines, 0},
    {"Polo1", "Pmky2", u"Polo", &MainWindow::onHalfLines, 0, true},
    {"rafy1", "Nastaven1", u"Šrafy", nullptr},
    {"Svisl1", "rafy1", u"Svislé", &MainWindow::onVerticalHatch, 1, true},
    {"Vodorovn1", "rafy1", u"Vodorovné", &MainWindow::onHorizontalHatch, 1},
    {"Diagonln1", "rafy1", u"Diagonální", &MainWindow::onDiagonalHatch, 1},
    {"dn1", "rafy1", u"Žádné", &MainWindow::onNoHatch, 1},
    {"Indexlomun21", "Nastaven1", u"Index lomu n2", &MainWindow::onIndexN2},
    {"Indexlomun11", "Nastaven1", u"Index lomu n1", &MainWindow::onIndexN1},
    {"toolsMenu", nullptr, u"Nástroje", nullptr},
    {.objectName = "aberrationPlotAction", .parent = "toolsMenu", .caption = u"Graf průsečíků",
     .handler = &MainWindow::onAberrationPlot},
    {.objectName = "saveImageAction", .parent = "toolsMenu", .caption = u"Uložit obrázek…",
     .handler = &MainWindow::onSaveImage, .shortcut = "Ctrl+S"},
    // Not Ctrl+C, which copies the selected text of the readout.
    {.objectName = "copyImageAction", .parent = "toolsMenu", .caption = u"Kopírovat obrázek",
     .handler = &MainWindow::onCopyImage, .shortcut = "Ctrl+Shift+C"},
    {.objectName = "entryPanelAction", .parent = "toolsMenu", .caption = u"Zadávání objektů",
     .handler = &MainWindow::onEntryPanel, .checkable = true},
};

}  // namespace

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<QByteArray, QMenu*> submenus;
    std::map<int, QActionGroup*> groups;
    for (const MenuRow& row : kMenu) {
        const QString caption = QString::fromUtf16(row.caption);
        QMenu* parent = row.parent ? submenus.at(row.parent) : nullptr;
        if (!row.handler) {
            QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(QLatin1String(row.objectName));
            submenus[row.objectName] = menu;
            continue;
        }
        QAction* action = parent->addAction(caption);
        action->setObjectName(QLatin1String(row.objectName));
        if (row.shortcut) action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        if (row.checkable) {
            action->setCheckable(true);
            action->setChecked(row.checked);
        }
        if (row.radioGroup >= 0) {
            QActionGroup*& group = groups[row.radioGroup];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            action->setCheckable(true);
            action->setChecked(row.checked);
            group->addAction(action);
        }
        bind(action, &QAction::triggered, row.handler);
    }
    entryPanelAction_ = findChild<QAction*>(QStringLiteral("entryPanelAction"));
}

void MainWindow::onDrawAxes() { drawAxes(canvas_); }

void MainWindow::onResetCanvas() { resetCanvas(canvas_); }

void MainWindow::onDrawPoints() {
    for (const auto& p : scene_.points) drawPoint(canvas_, *p);
}

void MainWindow::onDrawLines() {
    for (const auto& l : scene_.lines) drawLine(stage_, *l);
}

void MainWindow::onDrawCircles() {
    for (const auto& c : scene_.circles) drawCircle(stage_, *c);
}

// Points, then circles over them, then lines over both.
void MainWindow::onDrawAll() {
    onDrawPoints();
    onDrawCircles();
    onDrawLines();
}

void MainWindow::onWholeLines() { scene_.fullLines = true; }
void MainWindow::onHalfLines() { scene_.fullLines = false; }
void MainWindow::onVerticalHatch() { scene_.hatch = bsVertical; }
void MainWindow::onHorizontalHatch() { scene_.hatch = bsHorizontal; }
void MainWindow::onDiagonalHatch() { scene_.hatch = bsFDiagonal; }
void MainWindow::onNoHatch() { scene_.hatch = bsClear; }

void MainWindow::onIndexN2() {
    askIndex(scene_.n2, QStringLiteral("Index lomu n2"),
             QStringLiteral("Zadejte index lomu druhého prostředí n2 (n2=c/v2)"));
}

void MainWindow::onIndexN1() {
    askIndex(scene_.n1, QStringLiteral("Index lomu n1"),
             QStringLiteral("Zadejte index lomu prvního prostředí n1 (n1=c/v1)"));
}

// The dialog offers the current value (8 significant digits); an entry of 1 or more is stored
// silently. Cancel changes nothing. While the dialog is open a running sweep goes on with the
// old value.
void MainWindow::askIndex(double& index, const QString& caption, const QString& prompt) {
    const std::optional<QString> text =
        services_.inputBox(caption, prompt, formatGeneral(index, 8, 2));
    if (!text) return;
    const std::optional<double> value = numberIn(*text, QStringLiteral("Zadejte reálné číslo!"));
    if (!value) return;
    if (*value >= 1.0) {
        index = *value;
        refreshPlot();
    } else {
        showReport(Report::error(QStringLiteral("Zadejte reálné číslo větší nebo rovno 1!")));
    }
}

}  // namespace lumera
