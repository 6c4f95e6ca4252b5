// The "Nastavení" menu's line mode and hatch items: their check marks, their settings, and that
// a change shows only in what is drawn afterwards.

#include "window/scenebuild.h"

namespace lumera::test {
namespace {

using WindowLineMode = PanelWindow;

TEST_F(WindowLineMode, SwitchShowsOnlyInTheNextDrawing) {
    enterScene(*w.form, 1, 0, 2);
    choose(w->Resetpltna1);
    const Scene& s = w->scene();
    Drawn lines{false, false, true};

    choose(w->Cel1);
    EXPECT_TRUE(s.fullLines);
    EXPECT_TRUE(w->Cel1->isChecked());
    EXPECT_FALSE(w->Polo1->isChecked());
    EXPECT_EQ(differingPixels(w->canvas().image(), freshCanvas().image()), 0);
    choose(w->Pmky1);
    const QImage whole = picture(s, lines);
    EXPECT_EQ(differingPixels(w->canvas().image(), whole), 0);

    // Back to half lines: the whole lines drawn stay until the canvas is repainted.
    choose(w->Polo1);
    EXPECT_FALSE(s.fullLines);
    EXPECT_TRUE(w->Polo1->isChecked());
    EXPECT_FALSE(w->Cel1->isChecked());
    EXPECT_EQ(differingPixels(w->canvas().image(), whole), 0);
    choose(w->Resetpltna1);
    choose(w->Pmky1);
    const QImage half = picture(s, lines);
    EXPECT_EQ(differingPixels(w->canvas().image(), half), 0);
    EXPECT_GT(differingPixels(half, whole), 0);
}

// A demonstration draws its outgoing rays in the mode chosen before it.
TEST_F(WindowLineMode, DemonstrationUsesTheChosenMode) {
    Window half;
    half->show();
    click(half->Button3);
    choose(w->Cel1);
    click(w->Button3);
    EXPECT_GT(differingPixels(w->canvas().image(), half->canvas().image()), 0);
    // Whole lines also reach back to the left of the circle's exit points.
    choose(w->Resetpltna1);
    choose(w->Pmky1);
    EXPECT_EQ(differingPixels(w->canvas().image(), picture(w->scene(), {false, false, true})), 0);
}

struct HatchRow {
    const char* name;
    QAction* Form::*item;
    TBrushStyle style;
};

void PrintTo(const HatchRow& row, std::ostream* os) { *os << row.name; }

const HatchRow kHatches[] = {
    {"Vertical", &Form::Svisl1, bsVertical},
    {"Horizontal", &Form::Vodorovn1, bsHorizontal},
    {"Diagonal", &Form::Diagonln1, bsFDiagonal},
    {"None", &Form::dn1, bsClear},
};

class WindowHatch : public PanelWindow, public ::testing::WithParamInterface<HatchRow> {
protected:
    std::vector<QAction*> group() const {
        return {w->Svisl1, w->Vodorovn1, w->Diagonln1, w->dn1};
    }
};

TEST_P(WindowHatch, ChoiceMovesTheMarkAndHatchesTheNextCircle) {
    const HatchRow& row = GetParam();
    QAction* item = w.form.get()->*row.item;
    // The item must be unchecked before it is chosen: start from another pattern.
    TBrushStyle earlier = bsVertical;
    if (item->isChecked()) {
        choose(w->Vodorovn1);
        earlier = bsHorizontal;
    }
    enterCircle(*w.form, u"-250"_s, u"100"_s, u"60"_s);
    Canvas expected = freshCanvas();
    drawCircle(expected, *w->scene().circles[0], earlier);
    ASSERT_EQ(differingPixels(w->canvas().image(), expected.image()), 0);

    choose(item);
    EXPECT_EQ(w->scene().hatch, row.style);
    for (QAction* a : group()) EXPECT_EQ(a->isChecked(), a == item) << a->text().toStdString();
    EXPECT_EQ(differingPixels(w->canvas().image(), expected.image()), 0) << "redrawn at once";

    enterCircle(*w.form, u"250"_s, u"-100"_s, u"60"_s);
    ASSERT_EQ(w->scene().circles.size(), 2u);
    drawCircle(expected, *w->scene().circles[1], row.style);
    EXPECT_EQ(differingPixels(w->canvas().image(), expected.image()), 0);
    EXPECT_TRUE(w.rec.errors->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Patterns, WindowHatch, ::testing::ValuesIn(kHatches),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing the checked radio item again clears its mark; its setting keeps the item's value.
struct RechooseRow {
    const char* name;
    QAction* Form::*item;
    bool chooseFirst;  // not checked at start: chosen once to check it
    bool lineGroup;
    bool fullLines;
    TBrushStyle style;
};

void PrintTo(const RechooseRow& row, std::ostream* os) { *os << row.name; }

const RechooseRow kRechooses[] = {
    {"Half", &Form::Polo1, false, true, false, bsVertical},
    {"Whole", &Form::Cel1, true, true, true, bsVertical},
    {"Vertical", &Form::Svisl1, false, false, false, bsVertical},
    {"Horizontal", &Form::Vodorovn1, true, false, false, bsHorizontal},
    {"Diagonal", &Form::Diagonln1, true, false, false, bsFDiagonal},
    {"None", &Form::dn1, true, false, false, bsClear},
};

class WindowRechoose : public ShownWindow, public ::testing::WithParamInterface<RechooseRow> {};

TEST_P(WindowRechoose, CheckedItemChosenAgainLeavesNoneCheckedAndTheValue) {
    const RechooseRow& row = GetParam();
    QAction* item = w.form.get()->*row.item;
    if (row.chooseFirst) choose(item);
    ASSERT_TRUE(item->isChecked());
    const QImage before = w->canvas().image();
    choose(item);
    const std::vector<QAction*> group =
        row.lineGroup ? std::vector<QAction*>{w->Cel1, w->Polo1}
                      : std::vector<QAction*>{w->Svisl1, w->Vodorovn1, w->Diagonln1, w->dn1};
    for (QAction* a : group) EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
    EXPECT_EQ(w->scene().fullLines, row.fullLines);
    EXPECT_EQ(w->scene().hatch, row.style);
    EXPECT_EQ(differingPixels(w->canvas().image(), before), 0);
    // The other group keeps its mark.
    const std::vector<QAction*> other =
        row.lineGroup ? std::vector<QAction*>{w->Svisl1} : std::vector<QAction*>{w->Polo1};
    for (QAction* a : other) EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
    // Chosen once more, the item is checked again, alone.
    choose(item);
    for (QAction* a : group) EXPECT_EQ(a->isChecked(), a == item) << a->text().toStdString();
    EXPECT_EQ(w->scene().fullLines, row.fullLines);
    EXPECT_EQ(w->scene().hatch, row.style);
}

INSTANTIATE_TEST_SUITE_P(Items, WindowRechoose, ::testing::ValuesIn(kRechooses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
