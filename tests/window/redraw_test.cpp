// The "Vykreslit" menu: redrawing the scene lists, the axes and a blank canvas.

#include "window/scenebuild.h"

namespace lumera::test {
namespace {

// Builds small scenes through the entry panel, triggers the redraw commands of the menu and
// compares the canvas pixel by pixel with a reference picture. The table-driven test covers one
// command per row, with its own list empty, holding one object or holding several. The remaining
// tests cover what a single count cannot show: which list is painted over which, and what the axes
// may overwrite. The references are painted from the same scene the window holds, so the scene
// must be complete before a reference is made.
struct RedrawRow {
    const char* name;
    QAction* Form::*item;
    int points, circles, lines;
    Drawn drawn;  // nothing drawn: the command must leave the canvas as it is
};

void PrintTo(const RedrawRow& row, std::ostream* os) { *os << row.name; }

// The flags stand in the order points, circles, lines.
constexpr Drawn kNothing{};
constexpr Drawn kPoints{true, false, false};
constexpr Drawn kCircles{false, true, false};
constexpr Drawn kLines{false, false, true};
constexpr Drawn kAll{true, true, true};

// The numbers count points, circles and lines. Rows named Many, and None rows other than AllNone,
// also fill lists the command must ignore, so painting too much shows as a difference.
const RedrawRow kRedraws[] = {
    {"PointsNone", &Form::Body1, 0, 1, 0, kNothing},
    {"PointsOne", &Form::Body1, 1, 0, 0, kPoints},
    {"PointsMany", &Form::Body1, 4, 1, 2, kPoints},
    {"LinesNone", &Form::Pmky1, 2, 1, 0, kNothing},
    {"LinesOne", &Form::Pmky1, 1, 0, 1, kLines},
    {"LinesMany", &Form::Pmky1, 2, 1, 4, kLines},
    {"CirclesNone", &Form::Krunice1, 2, 0, 1, kNothing},
    {"CirclesOne", &Form::Krunice1, 0, 1, 0, kCircles},
    {"CirclesMany", &Form::Krunice1, 1, 3, 1, kCircles},
    {"AllNone", &Form::Ve1, 0, 0, 0, kNothing},
    {"AllOne", &Form::Ve1, 1, 1, 1, kAll},
    {"AllMany", &Form::Ve1, 3, 3, 3, kAll},
};

// The parameter comes in through an interface because PanelWindow is also used without one, by
// WindowRedrawOrder.
class WindowRedraw : public PanelWindow, public ::testing::WithParamInterface<RedrawRow> {};

TEST_P(WindowRedraw, CommandPaintsEveryObjectOfItsListsOnly) {
    const RedrawRow& row = GetParam();
    enterScene(*w.form, row.points, row.circles, row.lines);
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), std::size_t(row.points));
    ASSERT_EQ(s.circles.size(), std::size_t(row.circles));
    ASSERT_EQ(s.lines.size(), std::size_t(row.lines));
    const Drawn d = row.drawn;
    const bool drawsSomething = d.points || d.circles || d.lines;
    if (drawsSomething) {
        choose(w->Resetpltna1);
        ASSERT_EQ(differingPixels(w->canvas().image(), freshCanvas().image()), 0);
        // The last object of each list shows in the picture, so leaving it out is seen.
        Drawn withoutLast = d;
        // The largest count must belong to a list that is drawn. PointsMany has 4, 1 and 2, so
        // upTo becomes 3 and the fourth point drops out; if an undrawn list were the longest,
        // nothing would drop out and the assertion below would fail.
        withoutLast.upTo = std::size_t(std::max({row.points, row.circles, row.lines}) - 1);
        ASSERT_GT(differingPixels(picture(s, d), picture(s, withoutLast)), 0);
    }
    // Taken by value, since the command may paint on the canvas afterwards.
    const QImage before = w->canvas().image();
    const StatusState shown = status(*w.form);
    choose(w.form.get()->*row.item);
    const QImage expected = drawsSomething ? picture(s, d) : before;
    EXPECT_EQ(differingPixels(w->canvas().image(), expected), 0);
    EXPECT_EQ(status(*w.form), shown);
    EXPECT_EQ(s.points.size(), std::size_t(row.points));
    EXPECT_EQ(s.circles.size(), std::size_t(row.circles));
    EXPECT_EQ(s.lines.size(), std::size_t(row.lines));
    EXPECT_TRUE(w.rec.errors->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowRedraw, ::testing::ValuesIn(kRedraws),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowRedrawOrder = PanelWindow;

// After "Reset plátna", "Vše" paints points, then circles, then lines: where a circle meets a
// point's label the circle shows, where a line crosses a circle the line shows.
TEST_F(WindowRedrawOrder, ResetThenAllPaintsPointsCirclesLinesInThatOrder) {
    enterPoint(*w.form, u"-60"_s, u"10"_s);  // label over the circle's left edge
    showTab(*w.form, 0);
    // Chosen between the two points, so that only the second point, which the line starts from, is
    // entered with blue selected.
    pick(w->ColorBox1, w->ColorBox1->findData(QVariant::fromValue(clBlue)));
    ASSERT_EQ(w->selectedColor(), clBlue);
    enterPoint(*w.form, u"-300"_s, u"-100"_s);
    enterCircle(*w.form, u"0"_s, u"0"_s, u"50"_s);
    // Index 1 is the second point, (-300, -100). Thirty steps of (10, 3) lead to (0, -10), well
    // inside the circle of radius 50.
    prepareLine(*w.form, u"10"_s, u"3"_s, 1);  // through the circle
    click(w->ButtonLineAdd);
    const Scene& s = w->scene();
    ASSERT_EQ(s.lines.size(), 1u);

    choose(w->Resetpltna1);
    EXPECT_EQ(differingPixels(w->canvas().image(), freshCanvas().image()), 0);
    EXPECT_EQ(s.points.size(), 2u);
    EXPECT_EQ(s.circles.size(), 1u);
    choose(w->Ve1);
    const QImage& shown = w->canvas().image();
    EXPECT_EQ(differingPixels(shown, picture(s, kAll)), 0);

    // Each list painted alone tells which pixels it covers and in what colour, whatever lies over
    // it in the full picture.
    const QImage points = picture(s, kPoints), circles = picture(s, kCircles),
                 lines = picture(s, kLines);
    const QImage fresh = freshCanvas().image();
    const auto at = [](const QImage& img, QPoint p) { return img.pixel(p) & 0xFFFFFFu; };
    int labelUnderCircle = 0;
    for (QPoint p : overlap(points, circles)) {
        // A line here would cover the circle too, so the pixel says nothing about circles over
        // points.
        if (at(lines, p) != at(fresh, p)) continue;
        ++labelUnderCircle;
        EXPECT_EQ(at(shown, p), at(circles, p)) << p.x() << "," << p.y();
    }
    // Without an overlap the loop above would check nothing and still pass.
    EXPECT_GT(labelUnderCircle, 0);
    const std::vector<QPoint> crossings = overlap(circles, lines);
    EXPECT_FALSE(crossings.empty());
    for (QPoint p : crossings) EXPECT_EQ(at(shown, p), drawn(clBlue)) << p.x() << "," << p.y();
}

// "Souřadnicové osy" draws the axes over the picture and changes no other pixel.
TEST_F(WindowRedrawOrder, AxesAreDrawnOverThePicture) {
    click(w->Button3);
    choose(w->Resetpltna1);
    choose(w->Ve1);
    const QImage before = w->canvas().image();
    const QImage fresh = freshCanvas().image();
    choose(w->Souadnicovosy1);
    const QImage& after = w->canvas().image();
    long long axisPixels = 0, wrongPixels = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) {
            const QRgb f = fresh.pixel(x, y) & 0xFFFFFFu;
            const QRgb a = after.pixel(x, y) & 0xFFFFFFu, b = before.pixel(x, y) & 0xFFFFFFu;
            // The fresh canvas is black except for the axes and their labels, so a nonzero pixel
            // belongs to them and must win over the picture; elsewhere the picture must stay.
            if (f != 0) {
                ++axisPixels;
                if (a != f) ++wrongPixels;
            } else if (a != b) {
                ++wrongPixels;
            }
        }
    // The two axes cover 1018 + 720 - 1 = 1737 pixels, their crossing counted once; the labels
    // bring the count above that.
    EXPECT_GT(axisPixels, 1018 + 720 - 1);
    EXPECT_EQ(wrongPixels, 0);
    // Confirms that the button filled the scene, so the axes were drawn over a real picture.
    EXPECT_EQ(w->scene().lines.size(), 45u);
}

}  // namespace
}  // namespace lumera::test
