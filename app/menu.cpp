// The menu bar: redraw commands, line mode, hatch pattern and the two refractive indices.

#include "UnitForm.h"

#include "drawing.h"
#include "errors.h"
#include "numtext.h"

#include <QActionGroup>
#include <QMenuBar>

namespace lumera {

namespace {
// A radio item as the menu keeps it: checking it clears the other items of its group, and
// choosing the checked item again clears its own mark (the setting keeps its value).
QAction* radioItem(QMenu* menu, QActionGroup* group, const QString& caption, bool checked) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    a->setChecked(checked);
    group->addAction(a);
    return a;
}
}  // namespace

void TForm1::createMenus() {
    QMenuBar* bar = menuBar();
    Vykreslit1 = bar->addMenu(QStringLiteral("Vykreslit"));
    Souadnicovosy1 = Vykreslit1->addAction(QStringLiteral("Souřadnicové osy"));
    Resetpltna1 = Vykreslit1->addAction(QStringLiteral("Reset plátna"));
    Objekty1 = Vykreslit1->addMenu(QStringLiteral("Objekty"));
    Body1 = Objekty1->addAction(QStringLiteral("Body"));
    Pmky1 = Objekty1->addAction(QStringLiteral("Přímky"));
    Krunice1 = Objekty1->addAction(QStringLiteral("Kružnice"));
    Ve1 = Objekty1->addAction(QStringLiteral("Vše"));

    Nastaven1 = bar->addMenu(QStringLiteral("Nastavení"));
    Pmky2 = Nastaven1->addMenu(QStringLiteral("Přímky"));
    auto* lineGroup = new QActionGroup(this);
    lineGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    Cel1 = radioItem(Pmky2, lineGroup, QStringLiteral("Celé"), false);
    Polo1 = radioItem(Pmky2, lineGroup, QStringLiteral("Polo"), true);
    rafy1 = Nastaven1->addMenu(QStringLiteral("Šrafy"));
    auto* hatchGroup = new QActionGroup(this);
    hatchGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    Svisl1 = radioItem(rafy1, hatchGroup, QStringLiteral("Svislé"), true);
    Vodorovn1 = radioItem(rafy1, hatchGroup, QStringLiteral("Vodorovné"), false);
    Diagonln1 = radioItem(rafy1, hatchGroup, QStringLiteral("Diagonální"), false);
    dn1 = radioItem(rafy1, hatchGroup, QStringLiteral("Žádné"), false);
    Indexlomun21 = Nastaven1->addAction(QStringLiteral("Index lomu n2"));
    Indexlomun11 = Nastaven1->addAction(QStringLiteral("Index lomu n1"));
}

void TForm1::Souadnicovosy1Click() { DrawAxes(canvas_); }

void TForm1::Resetpltna1Click() { ResetCanvas(canvas_); }

void TForm1::Body1Click() {
    for (const auto& p : scene_.Points) DrawBod(canvas_, *p);
}

void TForm1::Pmky1Click() {
    for (const auto& l : scene_.Lines) DrawLine(stage_, *l);
}

void TForm1::Krunice1Click() {
    for (const auto& c : scene_.Circles) DrawCircle(stage_, *c);
}

void TForm1::Ve1Click() {
    Body1Click();
    Krunice1Click();
    Pmky1Click();
}

void TForm1::Cel1Click() { scene_.FullLines = true; }
void TForm1::Polo1Click() { scene_.FullLines = false; }
void TForm1::Svisl1Click() { scene_.HatchStyle = bsVertical; }
void TForm1::Vodorovn1Click() { scene_.HatchStyle = bsHorizontal; }
void TForm1::Diagonln1Click() { scene_.HatchStyle = bsFDiagonal; }
void TForm1::dn1Click() { scene_.HatchStyle = bsClear; }

void TForm1::Indexlomun21Click() {
    askIndex(scene_.n2, QStringLiteral("Index lomu n2"),
             QStringLiteral("Zadejte index lomu druhého prostředí n2 (n2=c/v2)"));
}

void TForm1::Indexlomun11Click() {
    askIndex(scene_.n1, QStringLiteral("Index lomu n1"),
             QStringLiteral("Zadejte index lomu prvního prostředí n1 (n1=c/v1)"));
}

// The dialog offers the current value (8 significant digits); an entry of 1 or more is stored
// silently. Cancel changes nothing. While the dialog is open a running sweep goes on with the
// old value.
void TForm1::askIndex(double& index, const QString& caption, const QString& prompt) {
    const std::optional<QString> text =
        services_.inputBox(caption, prompt, FloatToStrF(index, ffGeneral, 8, 2));
    if (!text) return;
    try {
        const double value = StrToFloat(*text);
        if (value >= 1.0) {
            index = value;
        } else {
            ShowStatus(QStringLiteral("Chyba!"),
                       QStringLiteral("Zadejte reálné číslo větší nebo rovno 1!"));
        }
    } catch (const EConvertError&) {
        ShowStatus(QStringLiteral("Chyba!"), QStringLiteral("Zadejte reálné číslo!"));
    }
}

}  // namespace lumera
