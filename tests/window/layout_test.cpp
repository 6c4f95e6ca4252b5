// The layout of the window as it starts: controls with their places, sizes and captions, and
// the menu tree.

#include "window/windowtest.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>

#include <vector>

namespace lumera::test {
namespace {

// A control of the window: where it lies in its parent (the client area or a tab sheet), its
// size and its caption ("" for none to check).
struct ControlRow {
    const char* name;
    QWidget* (*get)(Form&);
    int tab;  // -1: the client area; 0..2: the tab sheet
    QRect geometry;
    const char* caption;
    // A label sized to its caption: its place is fixed and the size given is the least it has.
    bool autoSize = false;
    // A label or button of the entry panel: the box given, or as much more as its text needs.
    bool fitted = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ControlRow& row, std::ostream* os) { *os << row.name; }

// Expands to the first two fields of a row: the member's name as a string and a lambda that
// fetches it. The name also becomes the test's suffix, so a member may be listed only once.
#define CONTROL(member) #member, [](Form& f) -> QWidget* { return f.member; }

const ControlRow kControls[] = {
    {CONTROL(platno), -1, {0, 0, 1018, 720}, ""},
    {CONTROL(Label12), -1, {9, 13, 34, 17}, "f [mm]", true},
    {CONTROL(Memo1), -1, {6, 35, 91, 230}, ""},
    {CONTROL(Button7), -1, {803, 8, 75, 25}, "Projet shora"},
    {CONTROL(Button3), -1, {884, 8, 126, 25}, "Bodovy bez krokovani"},
    {CONTROL(Button5), -1, {884, 35, 126, 25}, "Plosny bez krokovani"},
    {CONTROL(Button4), -1, {884, 66, 126, 25}, "Dvě čočky"},
    {CONTROL(TrackBar1), -1, {877, 93, 137, 45}, ""},
    {CONTROL(PageControl1), -1, {697, 420, 193, 191}, ""},
    {CONTROL(StatusBar1), -1, {0, 701, 1018, 19}, ""},
    {CONTROL(EditBX), 0, {64, 16, 89, 20}, ""},
    {CONTROL(EditBY), 0, {64, 43, 89, 20}, ""},
    {CONTROL(ColorBox1), 0, {64, 70, 89, 22}, ""},
    {CONTROL(ButtonBodCursor), 0, {64, 97, 89, 24}, "zadat kurzorem", false, true},
    {CONTROL(ButtonBodAdd), 0, {32, 129, 121, 24}, "Přidej bod", false, true},
    {CONTROL(EditVX), 1, {64, 16, 89, 21}, ""},
    {CONTROL(EditVY), 1, {64, 43, 89, 21}, ""},
    {CONTROL(ComboBoxBody), 1, {64, 70, 89, 21}, ""},
    {CONTROL(ButtonLineAdd), 1, {32, 129, 121, 25}, "Přidej přímku", false, true},
    {CONTROL(Button2), 1, {40, 104, 105, 17}, "lomit", false, true},
    {CONTROL(EditCM), 2, {64, 16, 89, 21}, ""},
    {CONTROL(EditCN), 2, {64, 43, 89, 21}, ""},
    {CONTROL(EditCR), 2, {64, 70, 89, 21}, ""},
    {CONTROL(ButtonCircleCursor), 2, {64, 96, 89, 25}, "zadat kurzorem", false, true},
    {CONTROL(ButtonCircleAdd), 2, {32, 129, 121, 25}, "Přidej kružnici", false, true},
};

#undef CONTROL

// Gives the widget whose coordinates a row uses. A number outside 0..2, -1 included, falls to the
// client area.
QWidget* parentFor(Form& f, int tab) {
    switch (tab) {
        case 0: return f.TabSheet1;
        case 1: return f.TabSheet2;
        case 2: return f.TabSheet3;
        default: return f.Client;
    }
}

// A box of the entry panel fitted to its text in the font in use: the classic box where the text
// fits it; otherwise as large as the text needs, one of the classic box's side edges kept and
// its vertical middle kept, within its tab sheet.
void expectFitted(const QWidget* c, const QRect& classic) {
    const QSize needed = c->sizeHint();
    const QRect box = c->geometry();
    EXPECT_GE(box.width(), needed.width()) << "the text is cut off";
    EXPECT_GE(box.height(), needed.height()) << "the text is cut off";
    if (needed.width() <= classic.width() && needed.height() <= classic.height()) {
        EXPECT_EQ(box, classic);
        return;
    }
    EXPECT_TRUE(box.left() == classic.left() || box.right() == classic.right());
    EXPECT_LE(std::abs(box.center().y() - classic.center().y()), 1);
    EXPECT_TRUE(c->parentWidget()->rect().contains(box)) << "beyond its tab sheet";
}

class WindowLayout : public ::testing::TestWithParam<ControlRow> {
protected:
    Window w;
};

TEST_P(WindowLayout, ControlHasItsPlaceSizeAndCaption) {
    const ControlRow& row = GetParam();
    w->show();
    QWidget* c = row.get(*w.form);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parentWidget(), parentFor(*w.form, row.tab));
    if (row.autoSize) {
        EXPECT_EQ(c->pos(), row.geometry.topLeft());
        EXPECT_GE(c->width(), row.geometry.width());
        EXPECT_GE(c->height(), row.geometry.height());
        EXPECT_EQ(c->size(), c->sizeHint()) << "the caption is cut off";
    } else if (row.fitted) {
        w->entryPanelAction->trigger();  // the panel shown lays out its tab sheets
        expectFitted(c, row.geometry);
    } else {
        EXPECT_EQ(c->geometry(), row.geometry);
    }
    if (*row.caption) {
        EXPECT_EQ(c->property("text").toString(), QString::fromUtf8(row.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowLayout, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel's labels, found by caption on their tab sheet.
struct LabelRow {
    // Names the test case only; the label itself is looked up by caption, so this string is not
    // checked against the window.
    const char* name;
    int tab;
    // Must be unique within its sheet, not in the window: "x:" stands on tab 0 and again on tab 1.
    const char* caption;
    QRect geometry;
};

void PrintTo(const LabelRow& row, std::ostream* os) { *os << row.name; }

const LabelRow kLabels[] = {
    {"Label1", 0, "x:", {48, 24, 10, 12}},      {"Label2", 0, "y:", {48, 51, 10, 12}},
    {"Label3", 0, "barva:", {27, 79, 32, 12}},  {"Label10", 1, "směr:", {10, 24, 27, 13}},
    {"Label4", 1, "x:", {48, 24, 10, 13}},      {"Label5", 1, "y:", {48, 51, 10, 13}},
    {"Label6", 1, "bodem č.:", {10, 79, 48, 13}}, {"Label11", 2, "střed:", {5, 24, 29, 13}},
    {"Label7", 2, "m:", {46, 24, 12, 13}},      {"Label8", 2, "n:", {48, 49, 10, 13}},
    {"Label9", 2, "r:", {49, 79, 8, 13}},
};

class WindowPanelLabel : public ::testing::TestWithParam<LabelRow> {
protected:
    Window w;
};

TEST_P(WindowPanelLabel, LabelHasItsPlaceAndSize) {
    const LabelRow& row = GetParam();
    std::vector<QLabel*> found;
    for (QLabel* l : parentFor(*w.form, row.tab)->findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(row.caption)) found.push_back(l);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(ownEnabled(found[0]));
    w->show();
    w->entryPanelAction->trigger();
    expectFitted(found[0], row.geometry);
}

INSTANTIATE_TEST_SUITE_P(Labels, WindowPanelLabel, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu tree in menu order: level, caption, check state ('-' not checkable, 'o' checkable
// and unchecked, 'x' checked), the item the window names, and its shortcut (none if empty).
struct MenuRow {
    // 1 for the titles in the menu bar, one more for each submenu: "Vykreslit" is 1, "Objekty" 2,
    // "Body" 3.
    int level;
    QString caption;
    char check;
    QAction* action;
    // The default lets the rows without a shortcut leave the field out.
    QString shortcut = {};
};

// Lists the tree depth first, each menu's own entry before its children, which is the order the
// expected table is written in. Appends to `out`, so the recursive calls fill one flat list.
void walk(const QList<QAction*>& actions, int level, std::vector<MenuRow>& out) {
    for (QAction* a : actions) {
        // Separators are left out of the list, so adding or moving one does not affect the
        // comparison.
        if (a->isSeparator()) continue;
        out.push_back({level, a->text(), a->isCheckable() ? (a->isChecked() ? 'x' : 'o') : '-', a,
                       a->shortcut().toString(QKeySequence::PortableText)});
        // menu() is null for a plain item, which ends the descent there.
        if (a->menu()) walk(a->menu()->actions(), level + 1, out);
    }
}

TEST(WindowMenu, TreeHasItsItemsInOrder) {
    Window w;
    const auto& f = *w.form;
    const std::vector<MenuRow> expected = {
        {1, u"Vykreslit"_s, '-', f.Vykreslit1->menuAction()},
        {2, u"Souřadnicové osy"_s, '-', f.Souadnicovosy1},
        {2, u"Reset plátna"_s, '-', f.Resetpltna1},
        {2, u"Objekty"_s, '-', f.Objekty1->menuAction()},
        {3, u"Body"_s, '-', f.Body1},
        {3, u"Přímky"_s, '-', f.Pmky1},
        {3, u"Kružnice"_s, '-', f.Krunice1},
        {3, u"Vše"_s, '-', f.Ve1},
        {1, u"Nastavení"_s, '-', f.Nastaven1->menuAction()},
        {2, u"Přímky"_s, '-', f.Pmky2->menuAction()},
        {3, u"Celé"_s, 'o', f.Cel1},
        {3, u"Polo"_s, 'x', f.Polo1},
        {2, u"Šrafy"_s, '-', f.rafy1->menuAction()},
        {3, u"Svislé"_s, 'x', f.Svisl1},
        {3, u"Vodorovné"_s, 'o', f.Vodorovn1},
        {3, u"Diagonální"_s, 'o', f.Diagonln1},
        {3, u"Žádné"_s, 'o', f.dn1},
        {2, u"Index lomu n2"_s, '-', f.Indexlomun21},
        {2, u"Index lomu n1"_s, '-', f.Indexlomun11},
        // The program's own tools: mnemonics, and shortcuts for the windows they open.
        {1, u"&Nástroje"_s, '-', f.toolsMenu->menuAction()},
        {2, u"&Graf průsečíků"_s, '-', f.aberrationPlotAction, u"Ctrl+G"_s},
        {2, u"&Uložit obrázek…"_s, '-', f.saveImageAction, u"Ctrl+S"_s},
        {2, u"&Kopírovat obrázek"_s, '-', f.copyImageAction, u"Ctrl+Shift+C"_s},
        {2, u"Živý &pokus"_s, '-', f.findChild<QAction*>(u"liveExperimentAction"_s), u"Ctrl+L"_s},
        {2, u"Optická &lavice"_s, '-', f.findChild<QAction*>(u"benchAction"_s), u"Ctrl+Shift+L"_s},
        {2, u"&Zadávání objektů"_s, 'o', f.entryPanelAction, u"F9"_s},
        {2, u"Kon&ec"_s, '-', f.quitAction, u"Ctrl+Q"_s},
    };
    std::vector<MenuRow> actual;
    walk(w->menuBar()->actions(), 1, actual);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].caption.toStdString());
        EXPECT_EQ(actual[i].level, expected[i].level);
        EXPECT_EQ(actual[i].caption, expected[i].caption);
        EXPECT_EQ(actual[i].check, expected[i].check);
        EXPECT_EQ(actual[i].action, expected[i].action);
        EXPECT_TRUE(actual[i].action->isEnabled());
        EXPECT_TRUE(actual[i].action->isVisible());
        EXPECT_EQ(actual[i].shortcut, expected[i].shortcut);
    }
}

}  // namespace
}  // namespace lumera::test
