// The entry panel's commands that succeed: names and numbers of new objects, the colour of a
// point, the direction check of the two line commands and "lomit".

#include "window/windowtest.h"

#include <cmath>

namespace lumera::test {
namespace {

using WindowEntry = PanelWindow;

TEST_F(WindowEntry, FirstPointIsBod0InTheDefaultYellow) {
    enterPoint(*w.form, u"10"_s, u"-20"_s);
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), 1u);
    const Point& p = *s.points[0];
    EXPECT_EQ(p.name, u"bod0"_s);
    EXPECT_EQ(p.x, 10.0);
    EXPECT_EQ(p.y, -20.0);
    EXPECT_EQ(p.color, clYellow);
    ASSERT_EQ(w->ComboBoxBody->count(), 1);
    EXPECT_EQ(w->ComboBoxBody->itemText(0), u"bod0"_s);
    EXPECT_EQ(w->ComboBoxBody->currentIndex(), -1) << "a new item is not chosen for the user";
    EXPECT_EQ(status(*w.form), (StatusState{u"Přidání bodu"_s, u"Bod byl přidán jako bod0."_s,
                                            clBtnFace}));
    // The pixel gives the mapping from plane to canvas: x goes to 509 + x and y to 360 - y, so
    // (10, -20) lands on (519, 380) with the y axis turned over.
    EXPECT_EQ(pixel(w->canvas(), 519, 380), drawn(clYellow));
    // The same point drawn on a fresh canvas must match the window's canvas in every pixel, so the
    // command may leave no other trace there.
    Canvas expected = freshCanvas();
    drawPoint(expected, p);
    EXPECT_EQ(differingPixels(w->canvas().image(), expected.image()), 0);
}

TEST_F(WindowEntry, PointTakesTheColourChosenInTheColourBox) {
    showTab(*w.form, 0);
    QTest::keyClick(w->ColorBox1, Qt::Key_Down);  // the colour after yellow in the list
    const TColor chosen = w->selectedColor();
    // Without this stop, a key press that changed nothing would leave yellow chosen, and the
    // checks below would pass on the default colour.
    ASSERT_NE(chosen, clYellow);
    enterPoint(*w.form, u"-100"_s, u"50"_s);
    ASSERT_EQ(w->scene().points.size(), 1u);
    EXPECT_EQ(w->scene().points[0]->color, chosen);
    EXPECT_EQ(pixel(w->canvas(), 409, 310), drawn(chosen));
    EXPECT_EQ(pixel(w->canvas(), 410, 310), drawn(chosen));
}

// After a demonstration the names go on from the points it added.
struct Demonstration {
    // Names the case in the test's name and in failure output.
    const char* name;
    // A pointer to member lets the table stand before any window exists; the test applies it to
    // its own form.
    QPushButton* Form::*button;
    int points, circles, lines;  // lines: -1 where the count is the demonstration's business
};

void PrintTo(const Demonstration& d, std::ostream* os) { *os << d.name; }

const Demonstration kDemonstrations[] = {
    {"PointSource", &Form::Button3, 1, 1, 45},
    {"ParallelBeam", &Form::Button5, 81, 1, -1},
    {"TwoLenses", &Form::Button4, 61, 2, -1},
};

class WindowEntryAfterDemonstration : public PanelWindow,
                                      public ::testing::WithParamInterface<Demonstration> {};

// Each new object must take as its number the count of its kind before it was added. After
// ParallelBeam, with 81 points and one circle, the next point is bod81 and the next circle number
// 1.
TEST_P(WindowEntryAfterDemonstration, NamesAndNumbersContinueTheirCount) {
    const Demonstration& d = GetParam();
    click(w.form.get()->*d.button);
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), std::size_t(d.points));
    ASSERT_EQ(s.circles.size(), std::size_t(d.circles));
    if (d.lines >= 0) {
        ASSERT_EQ(s.lines.size(), std::size_t(d.lines));
    }
    // Taken before the line is added, because s refers to the live scene and its size grows with
    // each command. It also serves the rows whose line count is -1.
    const std::size_t lines = s.lines.size();

    enterPoint(*w.form, u"1"_s, u"1"_s);
    const QString name = u"bod"_s + QString::number(d.points);
    EXPECT_EQ(s.points.back()->name, name);
    EXPECT_EQ(w->StatusBar1->panelText(1), u"Bod byl přidán jako "_s + name + u"."_s);
    ASSERT_EQ(w->ComboBoxBody->count(), d.points + 1);
    // The bound is inclusive to cover the new point as well. Box entries and scene points must
    // share their order, for the line command below picks its point by box index.
    for (int i = 0; i <= d.points; ++i)
        EXPECT_EQ(w->ComboBoxBody->itemText(i), s.points[std::size_t(i)]->name) << i;

    enterCircle(*w.form, u"300"_s, u"200"_s, u"30"_s);
    EXPECT_EQ(w->StatusBar1->panelText(1),
              u"Kružnice byla přidána jako číslo "_s + QString::number(d.circles) + u"."_s);

    // Index d.points is the last of d.points + 1 entries, the point just entered.
    prepareLine(*w.form, u"1"_s, u"2"_s, d.points);
    click(w->ButtonLineAdd);
    ASSERT_EQ(s.lines.size(), lines + 1);
    // Compares addresses: the line must refer to the scene's own point, not to an equal copy.
    EXPECT_EQ(s.lines.back()->point, s.points.back().get());
    EXPECT_EQ(w->StatusBar1->panelText(1),
              u"Přímka byla přidána jako číslo "_s + QString::number(lines));
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, WindowEntryAfterDemonstration,
                         ::testing::ValuesIn(kDemonstrations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowEntry, CirclesAreNumberedFromZeroAndARefusalUsesNoNumber) {
    enterCircle(*w.form, u"-100"_s, u"50"_s, u"40"_s);
    const Scene& s = w->scene();
    ASSERT_EQ(s.circles.size(), 1u);
    EXPECT_EQ(s.circles[0]->m, -100.0);
    EXPECT_EQ(s.circles[0]->n, 50.0);
    EXPECT_EQ(s.circles[0]->r, 40.0);
    EXPECT_EQ(status(*w.form), (StatusState{u"Přidání kružnice"_s,
                                            u"Kružnice byla přidána jako číslo 0."_s, clBtnFace}));
    // Compared while the scene holds just one circle; the later additions would no longer match
    // this picture.
    Canvas expected = freshCanvas();
    drawCircle(expected, *s.circles[0], bsVertical);
    EXPECT_EQ(differingPixels(w->canvas().image(), expected.image()), 0);

    // The refused entry must leave the count at 1, so the next circle is number 1 and not 2.
    enterCircle(*w.form, u"abc"_s, u"0"_s, u"10"_s);
    ASSERT_EQ(s.circles.size(), 1u);
    enterCircle(*w.form, u"200"_s, u"-50"_s, u"25.5"_s);
    ASSERT_EQ(s.circles.size(), 2u);
    EXPECT_EQ(s.circles[1]->r, 25.5);
    EXPECT_EQ(w->StatusBar1->panelText(1), u"Kružnice byla přidána jako číslo 1."_s);
}

TEST_F(WindowEntry, FirstLineIsNumberZeroAndItsMessageHasNoFullStop) {
    enterPoint(*w.form, u"-200"_s, u"0"_s);
    enterPoint(*w.form, u"-300"_s, u"100"_s);
    // Taken after both points are drawn, so a difference from it can come only from the line.
    const QImage before = w->canvas().image();
    // Index 1 picks the second point, at (-300, 100), which tells the chosen point apart from the
    // first one.
    prepareLine(*w.form, u"80"_s, u"-60"_s, 1);
    click(w->ButtonLineAdd);
    const Scene& s = w->scene();
    ASSERT_EQ(s.lines.size(), 1u);
    const Line& l = *s.lines[0];
    EXPECT_EQ(l.point, s.points[1].get());
    EXPECT_EQ(l.direction->dx, 80.0);
    EXPECT_EQ(l.direction->dy, -60.0);
    EXPECT_EQ(status(*w.form), (StatusState{u"Přidání přímky"_s,
                                            u"Přímka byla přidána jako číslo 0"_s, clBtnFace}));
    // The direction is drawn at its own length from the point, in the point's colour.
    EXPECT_GT(differingPixels(w->canvas().image(), before), 0);
    // The point lies at pixel (209, 260), and the vector (80, -60) ends at (289, 320). The offset
    // (60, 45) is three quarters of the way along it; (100, 75) below is a quarter past its end.
    EXPECT_EQ(pixel(w->canvas(), 209 + 60, 260 + 45), drawn(clYellow));
    EXPECT_EQ(pixel(w->canvas(), 209 + 100, 260 + 75), 0u) << "drawn beyond the vector";
}

// The direction check of both line commands.
enum class Outcome { Added, Zero, NotANumber };

// The texts go into the entry fields as typed; ex and ey are read only for Added, so the zeros in
// the other rows mean nothing.
struct DirectionRow {
    const char* name;
    bool refract;  // "lomit" rather than "Přidej přímku"
    const char16_t *dx, *dy;
    Outcome outcome;
    double ex, ey;
};

void PrintTo(const DirectionRow& row, std::ostream* os) { *os << row.name; }

// Only a vector with both parts zero is refused: (0, 5) and (3, 0) pass. The fractions -2.5 and
// 0.25 are exact in binary, so they can be compared with ==.
const DirectionRow kDirections[] = {
    {"LineZeroZero", false, u"0", u"0", Outcome::Zero, 0, 0},
    {"LineZeroFive", false, u"0", u"5", Outcome::Added, 0, 5},
    {"LineThreeZero", false, u"3", u"0", Outcome::Added, 3, 0},
    {"LineThreeLetters", false, u"3", u"abc", Outcome::NotANumber, 0, 0},
    {"LineFractions", false, u"-2.5", u"0.25", Outcome::Added, -2.5, 0.25},
    {"RefractZeroZero", true, u"0", u"0", Outcome::Zero, 0, 0},
    {"RefractZeroFive", true, u"0", u"5", Outcome::Added, 0, 5},
    {"RefractThreeZero", true, u"3", u"0", Outcome::Added, 3, 0},
    {"RefractThreeLetters", true, u"3", u"abc", Outcome::NotANumber, 0, 0},
};

class WindowDirection : public PanelWindow, public ::testing::WithParamInterface<DirectionRow> {};

TEST_P(WindowDirection, IsCheckedBeforeTheLineIsAdded) {
    const DirectionRow& row = GetParam();
    enterPoint(*w.form, u"0"_s, u"100"_s);
    // A first line, accepted with (7, 7), gives the scene a known count of one and the status line
    // a known message, against which the tested command is judged.
    prepareLine(*w.form, u"7"_s, u"7"_s, 0);
    click(w->ButtonLineAdd);
    const Scene& s = w->scene();
    // Holds the first line's success message, so a command that leaves the status line alone can
    // be told from one that writes to it.
    const StatusState before = status(*w.form);

    prepareLine(*w.form, QString::fromUtf16(row.dx), QString::fromUtf16(row.dy), 0);
    // Both commands read the same direction fields and the same chosen point; only the button
    // differs.
    click(row.refract ? w->Button2 : w->ButtonLineAdd);

    switch (row.outcome) {
        case Outcome::Added: {
            ASSERT_EQ(s.lines.size(), 2u);
            const Line& l = *s.lines[1];
            EXPECT_EQ(l.point, s.points[0].get());
            EXPECT_EQ(l.direction->dx, row.ex);
            EXPECT_EQ(l.direction->dy, row.ey);
            if (row.refract) {
                // "lomit" adds its line without a word, so the message of the first line still
                // stands.
                EXPECT_EQ(status(*w.form), before);
            } else {
                EXPECT_EQ(w->StatusBar1->panelText(1), u"Přímka byla přidána jako číslo 1"_s);
            }
            EXPECT_TRUE(w.rec.errors->messages.empty());
            break;
        }
        case Outcome::Zero:
            EXPECT_EQ(s.lines.size(), 1u);
            // A zero vector is reported in the status line by both commands alike.
            EXPECT_EQ(status(*w.form), (StatusState{u"Chyba!"_s,
                                                    u"Zadejte nenulový směrový vektor."_s, clRed}));
            break;
        case Outcome::NotANumber:
            EXPECT_EQ(s.lines.size(), 1u);
            // The two commands report text that is no number in different places: "lomit" through
            // the error box with the status line untouched, the plain command in the status line
            // with no box.
            if (row.refract) {
                EXPECT_EQ(status(*w.form), before);
                EXPECT_EQ(w.rec.errors->messages.size(), 1u);
            } else {
                EXPECT_EQ(status(*w.form),
                          (StatusState{u"Chyba!"_s, u"Zadejte reálná čísla."_s, clRed}));
                EXPECT_TRUE(w.rec.errors->messages.empty());
            }
            break;
    }
}

// GoogleTest builds each test's name from the row's name, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WindowDirection, ::testing::ValuesIn(kDirections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
