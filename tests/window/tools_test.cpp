// Menu "Nástroje" on the real window, every command given through its menu item: the
// aberration plot fed by the sweep, saving and copying the canvas picture, and the object entry
// panel shown and hidden.

#include "app/aberrationplot.h"
#include "app/pngfile.h"
#include "app/services.h"
#include "window/demohelpers.h"
#include "window/windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLineSeries>
#include <QMap>
#include <QPen>
#include <QPlainTextEdit>
#include <QScatterSeries>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <optional>
#include <vector>

namespace lumera::test {
namespace {

const QString kHint = u"Spusťte „Projet shora“."_s;
const QString kDefaultPair = u"n1 = 1, n2 = 1.33167"_s;
const QString kDefaultFocus = u"paraxiální ohnisko 99.77 mm"_s;
const QString kRadiusTitle = u"Průsečíky paprsků s osou, kružnice r = 49.7 mm"_s;

// The plot is a child of the form although it is a window of its own, so findChild() reaches it.
// Before the item is first chosen there is none; choosing it again brings back the same object, as
// the reopening test checks.
AberrationPlot* openPlot(Window& w) {
    choose(w->aberrationPlotAction);
    return w->findChild<AberrationPlot*>();
}

// The points of all curves.
int plotted(const AberrationPlot* plot) {
    int n = 0;
    for (int i = 0; i < curveCount(plot); ++i) n += int(curveSeries(plot, i)->count());
    return n;
}

// The number counts readings without a crossing since the last clear. A plot that has points and
// left nothing out reads 0 here, which differs from the hint of an empty plot.
QString leftOutNote(int n) { return u"Vynecháno bez průsečíku: %1"_s.arg(n); }

// Sets both indices through their menu items and dialogs.
void setIndices(Window& w, const QString& n1, const QString& n2) {
    // Answers are taken from the front: the n2 item is chosen first, so n2 is queued first.
    // Swapping just one of the two orders would set the indices the wrong way round.
    w.rec.dialog->answers = {n2, n1};
    choose(w->Indexlomun21);
    choose(w->Indexlomun11);
}

void setN2(Window& w, const QString& n2) {
    w.rec.dialog->answers = {n2};
    choose(w->Indexlomun21);
}

// A whole sweep from its start, through the button.
void fullSweep(Window& w) {
    click(w->Button7);
    ASSERT_EQ(runSweep(w), 82);
}

TEST(ToolsStart, NoPlotWindowAndTheEntryPanelItemUnchecked) {
    Window w;
    w->show();
    // The plot is made when it is first asked for, not together with the form.
    EXPECT_EQ(w->findChild<AberrationPlot*>(), nullptr);
    EXPECT_TRUE(w->entryPanelAction->isCheckable());
    EXPECT_FALSE(w->entryPanelAction->isChecked());
    EXPECT_FALSE(w->PageControl1->isVisible());
}

// ---- The aberration plot ---------------------------------------------------------------------

TEST(AberrationPlotWindow, AfterAFullSweepShowsItsPointsLeavesOutTheAxisRayAndMarksTheFocus) {
    Window w;
    w->show();
    click(w->Button7);
    ASSERT_EQ(runSweep(w), 82);
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_TRUE(plot->isWindow());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(plot->windowTitle(), u"Graf průsečíků"_s);
    EXPECT_EQ(heightAxis(plot)->titleText(), u"výška paprsku [mm]"_s);
    EXPECT_EQ(crossingAxis(plot)->titleText(), u"průsečík s osou [mm]"_s);
    ASSERT_EQ(curveCount(plot), 1);

    // One point per memo line that holds a crossing, at the ray's height in millimetres.
    const QList<QPointF> points = curveSeries(plot)->points();
    const QStringList memo = memoLines(w);
    ASSERT_EQ(memo.size(), 82);
    ASSERT_EQ(points.size(), 81);
    EXPECT_EQ(points[0].x(), 40.0);
    EXPECT_NEAR(points[0].y(), 73.8, 0.005);
    EXPECT_EQ(points[80].x(), -41.0);
    qsizetype p = 0;
    for (int k = 0; k < 82; ++k) {
        SCOPED_TRACE(k);
        if (memo[k] == u"2.5E24"_s) continue;
        ASSERT_LT(p, points.size());
        EXPECT_EQ(points[p].x(), (160.0 - 4 * k) / 4);
        EXPECT_TRUE(memoReads(memo[k], points[p].y()));
        ++p;
    }
    EXPECT_EQ(p, points.size());
    EXPECT_EQ(realPoints(plot)->points(), points) << "every crossing is real";
    EXPECT_EQ(virtualPoints(plot)->count(), 0);
    EXPECT_EQ(plotNote(plot), leftOutNote(1));

    // The dashed focus line across the whole height axis, above every crossing.
    const QLineSeries* focus = focusSeries(plot);
    EXPECT_EQ(focus->name(), kDefaultFocus);
    EXPECT_EQ(focus->pen().style(), Qt::DashLine);
    const QList<QPointF> line = focus->points();
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0].x(), heightAxis(plot)->min());
    EXPECT_EQ(line[1].x(), heightAxis(plot)->max());
    for (const QPointF& q : line) EXPECT_NEAR(q.y(), 99.77, 0.005);
    EXPECT_LE(heightAxis(plot)->min(), -41.0);
    EXPECT_GE(heightAxis(plot)->max(), 40.0);
    for (const QPointF& q : points) {
        EXPECT_LT(q.y(), line[0].y());
        EXPECT_GE(q.y(), crossingAxis(plot)->min());
    }
    EXPECT_GE(crossingAxis(plot)->max(), line[0].y());

    EXPECT_EQ(legendTexts(plot), (QStringList{kDefaultPair, kDefaultFocus}));
    EXPECT_EQ(plotTitle(plot), (QStringList{kRadiusTitle, kDefaultPair}));
}

// The plot is a tool beyond the readout: pausing and resuming clear the readout, and the curve
// goes on; a new sweep under the same indices replaces it.
TEST(AberrationPlotWindow, OpenedFirstItGrowsTickByTickAndKeepsItsCurveWhenTheReadoutIsCleared) {
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(curveCount(plot), 0);
    EXPECT_EQ(plotNote(plot), kHint);
    EXPECT_TRUE(legendTexts(plot).isEmpty());
    EXPECT_EQ(plotTitle(plot), QStringList{u"Průsečíky paprsků s osou"_s});
    EXPECT_EQ(heightAxis(plot)->titleText(), u"výška paprsku [mm]"_s);
    EXPECT_EQ(crossingAxis(plot)->titleText(), u"průsečík s osou [mm]"_s);

    click(w->Button7);  // start
    for (int k = 0; k < 45; ++k) {
        SCOPED_TRACE(k);
        w->Timer1Timer();
        const int leftOut = k >= 40 ? 1 : 0;  // the ray along the axis at k = 40
        EXPECT_EQ(plotted(plot), k + 1 - leftOut);
        EXPECT_EQ(plotNote(plot), leftOutNote(leftOut));
        const int last = k == 40 ? 39 : k;  // the tick of the newest point
        EXPECT_EQ(curveSeries(plot)->points().back().x(), (160.0 - 4 * last) / 4);
    }
    click(w->Button7);  // pause
    EXPECT_TRUE(memoLines(w).isEmpty());
    EXPECT_EQ(plotted(plot), 44);
    EXPECT_EQ(plotNote(plot), leftOutNote(1));

    click(w->Button7);  // resume
    EXPECT_EQ(plotted(plot), 44);
    w->Timer1Timer();
    ASSERT_EQ(curveCount(plot), 1);
    ASSERT_EQ(plotted(plot), 45);
    EXPECT_EQ(curveSeries(plot)->points().back().x(), -5.0);  // y = 160 - 4 * 45
    EXPECT_TRUE(memoReads(memoLines(w).front(), curveSeries(plot)->points().back().y()));
    EXPECT_EQ(runSweep(w), 36);
    EXPECT_EQ(plotted(plot), 81);
    EXPECT_EQ(plotNote(plot), leftOutNote(1));

    // A new sweep under the same indices: the readout is cleared at once, the curve at its
    // first reading.
    click(w->Button7);
    EXPECT_EQ(plotted(plot), 81);
    w->Timer1Timer();
    ASSERT_EQ(curveCount(plot), 1);
    ASSERT_EQ(plotted(plot), 1);
    EXPECT_EQ(curveSeries(plot)->at(0).x(), 40.0);
    EXPECT_EQ(plotNote(plot), leftOutNote(0));
}

// The curves are the scene model's: a sweep made before the plot window was ever opened is on
// it when it first opens, also after the readout was cleared.
TEST(AberrationPlotWindow, OpenedFirstAfterASweepItShowsThatSweep) {
    Window w;
    w->show();
    click(w->Button7);
    for (int k = 0; k < 5; ++k) w->Timer1Timer();
    click(w->Button7);  // pause: clears the readout
    ASSERT_TRUE(memoLines(w).isEmpty());
    ASSERT_EQ(w->findChild<AberrationPlot*>(), nullptr);
    AberrationPlot* plot = openPlot(w);
    ASSERT_EQ(curveCount(plot), 1);
    ASSERT_EQ(plotted(plot), 5);
    EXPECT_EQ(curveSeries(plot)->at(0).x(), 40.0);
    EXPECT_EQ(curveSeries(plot)->at(4).x(), (160.0 - 4 * 4) / 4);
    EXPECT_EQ(curveSeries(plot)->name(), kDefaultPair);
    EXPECT_EQ(plotNote(plot), leftOutNote(0));
}

// A plot closed during the sweep shows the whole sweep when opened again.
TEST(AberrationPlotWindow, ReopenedItShowsTheReadingsMadeWhileItWasClosed) {
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    click(w->Button7);
    for (int k = 0; k < 5; ++k) w->Timer1Timer();
    plot->close();
    for (int k = 0; k < 5; ++k) w->Timer1Timer();
    click(w->Button7);  // pause: clears the readout
    click(w->Button7);
    for (int k = 0; k < 3; ++k) w->Timer1Timer();
    EXPECT_EQ(openPlot(w), plot);
    ASSERT_EQ(plotted(plot), 13);
    EXPECT_EQ(curveSeries(plot)->at(0).x(), 40.0);
    EXPECT_EQ(curveSeries(plot)->at(12).x(), (160.0 - 4 * 12) / 4);
}

TEST(AberrationPlotWindow, OuterDenserIndicesHaveAVirtualFocusAndLeaveOutTheReflectedRays) {
    Window w;
    w->show();
    setIndices(w, u"1.5"_s, u"1"_s);
    ASSERT_EQ(w->scene().n1, 1.5);
    ASSERT_EQ(w->scene().n2, 1.0);
    click(w->Button7);
    ASSERT_EQ(runSweep(w), 82);
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);

    const QStringList memo = memoLines(w);
    const int reflected = int(memo.count(u"odraz"_s));
    const int alongAxis = int(memo.count(u"2.5E24"_s));
    EXPECT_EQ(reflected, 15);  // |y| > 132.5, where sin alpha > n2 / n1
    EXPECT_EQ(alongAxis, 1);
    EXPECT_EQ(plotted(plot), 82 - reflected - alongAxis);
    EXPECT_EQ(virtualPoints(plot)->count(), 82 - reflected - alongAxis);
    EXPECT_EQ(plotNote(plot), leftOutNote(reflected + alongAxis) +
                                  u"; virtuální průsečíky (duté body): %1"_s.arg(66));
    ASSERT_EQ(focusSeries(plot)->count(), 2);
    EXPECT_EQ(focusSeries(plot)->name(), u"virtuální ohnisko -49.7 mm"_s);
    EXPECT_EQ(focusSeries(plot)->pen().style(), Qt::DotLine);
}

// The sweep at default indices, then n2 = 1.5 through the dialog: the plot keeps the curve and
// the focus of the indices it was taken with; a sweep at the new indices stands beside it.
TEST(AberrationPlotWindow, ACurveKeepsTheFocusOfItsOwnIndices) {
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    fullSweep(w);
    const QList<QPointF> points = curveSeries(plot)->points();
    setN2(w, u"1.5"_s);
    ASSERT_EQ(curveCount(plot), 1);
    EXPECT_EQ(curveSeries(plot)->points(), points);
    EXPECT_EQ(legendTexts(plot), (QStringList{kDefaultPair, kDefaultFocus}));

    fullSweep(w);
    ASSERT_EQ(curveCount(plot), 2);
    EXPECT_EQ(curveSeries(plot, 0)->points(), points);
    EXPECT_EQ(legendTexts(plot), (QStringList{kDefaultPair, kDefaultFocus, u"n1 = 1, n2 = 1.5"_s,
                                              u"paraxiální ohnisko 74.55 mm"_s}));

    // n1 = n2: the rays go straight on; the curve has no point and no focus, so nothing of it
    // in the legend, and the reason in the note.
    w.rec.dialog->answers = {u"1.5"_s};
    choose(w->Indexlomun11);
    fullSweep(w);
    ASSERT_EQ(curveCount(plot), 3);
    EXPECT_EQ(curveSeries(plot, 2)->count(), 0);
    EXPECT_EQ(focusSeries(plot, 2)->count(), 0);
    EXPECT_EQ(legendTexts(plot).size(), 4);
    EXPECT_EQ(
        plotNote(plot),
        leftOutNote(84) + u"; n1 = 1.5, n2 = 1.5: bez ohniska, paprsky se při n1 = n2 nelámou"_s);
    EXPECT_EQ(plotTitle(plot),
              (QStringList{kRadiusTitle,
                           u"n1 = 1, n2 = 1.33167; n1 = 1, n2 = 1.5; n1 = 1.5, n2 = 1.5"_s}));
}

// "Vymazat" clears the curves, not the readout; the next reading starts a curve again.
TEST(AberrationPlotWindow, ClearButtonRemovesTheCurves) {
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    fullSweep(w);
    setN2(w, u"1.5"_s);
    click(w->Button7);
    for (int k = 0; k < 10; ++k) w->Timer1Timer();
    ASSERT_EQ(curveCount(plot), 2);
    auto* clear = plot->findChild<QPushButton*>(u"clearPlotButton"_s);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), u"Vymazat"_s);
    click(clear);
    EXPECT_EQ(curveCount(plot), 0);
    EXPECT_EQ(plotNote(plot), kHint);
    EXPECT_TRUE(legendTexts(plot).isEmpty());
    EXPECT_EQ(plotTitle(plot), QStringList{u"Průsečíky paprsků s osou"_s});
    EXPECT_EQ(memoLines(w).size(), 10);

    w->Timer1Timer();
    ASSERT_EQ(curveCount(plot), 1);
    EXPECT_EQ(curveSeries(plot)->count(), 1);
    EXPECT_EQ(curveSeries(plot)->at(0).x(), (160.0 - 4 * 10) / 4);
    EXPECT_EQ(curveSeries(plot)->name(), u"n1 = 1, n2 = 1.5"_s);
}

// Seven sweeps under seven index pairs: the last six stay, each in a colour of its own, and the
// title lists their indices three to a line.
TEST(AberrationPlotWindow, KeepsTheLastSixIndexPairs) {
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    QMap<QString, QColor> before;
    for (const QString& n2 :
         {u"1.1"_s, u"1.2"_s, u"1.3"_s, u"1.4"_s, u"1.5"_s, u"1.6"_s, u"1.7"_s}) {
        for (int i = 0; i < curveCount(plot); ++i)
            before[curveSeries(plot, i)->name()] = curveSeries(plot, i)->pen().color();
        setN2(w, n2);
        fullSweep(w);
    }
    ASSERT_EQ(curveCount(plot), 6);
    QList<QColor> colours;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(curveSeries(plot, i)->name(), u"n1 = 1, n2 = 1.%1"_s.arg(i + 2));
        EXPECT_EQ(curveSeries(plot, i)->count(), 81);
        const QColor c = curveSeries(plot, i)->pen().color();
        EXPECT_FALSE(colours.contains(c));
        colours << c;
    }
    // The curves that stayed kept their colours; the newest took the colour of the one dropped.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colours[i], before[curveSeries(plot, i)->name()]) << i;
    EXPECT_EQ(colours[5], before[u"n1 = 1, n2 = 1.1"_s]);
    EXPECT_EQ(
        plotTitle(plot),
        (QStringList{kRadiusTitle, u"n1 = 1, n2 = 1.2; n1 = 1, n2 = 1.3; n1 = 1, n2 = 1.4"_s,
                     u"n1 = 1, n2 = 1.5; n1 = 1, n2 = 1.6; n1 = 1, n2 = 1.7"_s}));
}

// What one curve of a scenario shows: its filled and hollow points, the heights of its first
// and last point (and their crossings where given), and its focus line (Qt::NoPen: none).
struct CurveShown {
    int real, hollow;
    double firstX, lastX;
    Qt::PenStyle focusStyle;
    double focusMm;
    std::optional<double> firstY = std::nullopt, lastY = std::nullopt;
};

struct PlotCase {
    const char* name;
    std::function<void(Window&)> run;
    std::vector<CurveShown> curves;
    QStringList legend, title;
    QString note;
};

void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

const PlotCase kPlotCases[] = {
    {"DefaultSweep",
     [](Window& w) { fullSweep(w); },
     {{81, 0, 40, -41, Qt::DashLine, 99.7739, 73.8}},
     {kDefaultPair, kDefaultFocus},
     {kRadiusTitle, kDefaultPair},
     u"Vynecháno bez průsečíku: 1"_s},
    {"TwoSweepsCompared",
     [](Window& w) {
         fullSweep(w);
         setN2(w, u"1.5"_s);
         fullSweep(w);
     },
     {{81, 0, 40, -41, Qt::DashLine, 99.7739}, {81, 0, 40, -41, Qt::DashLine, 74.55}},
     {kDefaultPair, kDefaultFocus, u"n1 = 1, n2 = 1.5"_s, u"paraxiální ohnisko 74.55 mm"_s},
     {kRadiusTitle, u"n1 = 1, n2 = 1.33167; n1 = 1, n2 = 1.5"_s},
     u"Vynecháno bez průsečíku: 2"_s},
    // n2 = 1.5 after 20 ticks: the curve of the default indices ends at the height 21 mm, the new
    // one starts at 20 mm.
    {"IndexChangeMidSweep",
     [](Window& w) {
         click(w->Button7);
         for (int k = 0; k < 20; ++k) w->Timer1Timer();
         setN2(w, u"1.5"_s);
         runSweep(w);
     },
     {{20, 0, 40, 21, Qt::DashLine, 99.7739, std::nullopt, 93.42},
      {61, 0, 20, -41, Qt::DashLine, 74.55, 71.11}},
     {kDefaultPair, kDefaultFocus, u"n1 = 1, n2 = 1.5"_s, u"paraxiální ohnisko 74.55 mm"_s},
     {kRadiusTitle, u"n1 = 1, n2 = 1.33167; n1 = 1, n2 = 1.5"_s},
     u"Vynecháno bez průsečíku: 1"_s},
    // The rays leave diverging: every crossing lies before the exit point, and the crossings
    // near the axis approach the virtual focus.
    {"OuterDenserVirtualFocus",
     [](Window& w) {
         setIndices(w, u"1.5"_s, u"1"_s);
         fullSweep(w);
     },
     {{0, 66, 33, -33, Qt::DotLine, -49.7, -33.06}},
     {u"n1 = 1.5, n2 = 1"_s, u"virtuální průsečík"_s, u"virtuální ohnisko -49.7 mm"_s},
     {kRadiusTitle, u"n1 = 1.5, n2 = 1"_s},
     u"Vynecháno bez průsečíku: 16; virtuální průsečíky (duté body): 66"_s},
    {"GlassInDenserGlass",
     [](Window& w) {
         setIndices(w, u"1.6"_s, u"1.5"_s);
         fullSweep(w);
     },
     {{0, 81, 40, -41, Qt::DotLine, -372.75}},
     {u"n1 = 1.6, n2 = 1.5"_s, u"virtuální průsečík"_s, u"virtuální ohnisko -372.7 mm"_s},
     {kRadiusTitle, u"n1 = 1.6, n2 = 1.5"_s},
     u"Vynecháno bez průsečíku: 1; virtuální průsečíky (duté body): 81"_s},
    // The rays cross the axis inside the ball; the crossings listed, of the lines that leave it,
    // lie behind the exit point.
    {"ThreeTimesDenserHollowPoints",
     [](Window& w) {
         setN2(w, u"3"_s);
         fullSweep(w);
     },
     {{0, 81, 40, -41, Qt::DotLine, 37.275}},
     {u"n1 = 1, n2 = 3"_s, u"virtuální průsečík"_s, u"virtuální ohnisko 37.28 mm"_s},
     {kRadiusTitle, u"n1 = 1, n2 = 3"_s},
     u"Vynecháno bez průsečíku: 1; virtuální průsečíky (duté body): 81"_s},
    // "Plosny bez krokovani" after 10 ticks: the rest of the sweep goes through its lens of
    // radius 100 (25 mm), the rays above it and below it missing it (those at +-100 touch it).
    {"AnotherLensMidSweep",
     [](Window& w) {
         click(w->Button7);
         for (int k = 0; k < 10; ++k) w->Timer1Timer();
         click(w->Button5);
         runSweep(w);
     },
     {{10, 0, 40, 31, Qt::DashLine, 99.7739}, {50, 0, 25, -25, Qt::DashLine, 50.188}},
     {u"n1 = 1, n2 = 1.33167, r = 49.7 mm"_s, kDefaultFocus,
      u"n1 = 1, n2 = 1.33167, r = 25 mm"_s, u"paraxiální ohnisko 50.19 mm"_s},
     {u"Průsečíky paprsků s osou, kružnice r = 49.7 mm, r = 25 mm"_s,
      u"n1 = 1, n2 = 1.33167, r = 49.7 mm; n1 = 1, n2 = 1.33167, r = 25 mm"_s},
     u"Vynecháno bez průsečíku: 22"_s},
};

class PlotScenario : public ::testing::TestWithParam<PlotCase> {};

TEST_P(PlotScenario, ShowsEachCurveWithItsPointsFocusLegendAndTitle) {
    const PlotCase& c = GetParam();
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);
    c.run(w);
    ASSERT_EQ(curveCount(plot), int(c.curves.size()));
    QList<QColor> colours;
    for (int i = 0; i < curveCount(plot); ++i) {
        SCOPED_TRACE(i);
        const CurveShown& want = c.curves[std::size_t(i)];
        const QLineSeries* curve = curveSeries(plot, i);
        const QColor ink = curve->pen().color();
        EXPECT_FALSE(colours.contains(ink)) << "each curve in a colour of its own";
        colours << ink;
        EXPECT_EQ(curve->count(), want.real + want.hollow);
        EXPECT_EQ(realPoints(plot, i)->count(), want.real);
        EXPECT_EQ(virtualPoints(plot, i)->count(), want.hollow);
        EXPECT_EQ(realPoints(plot, i)->color(), ink);
        EXPECT_EQ(virtualPoints(plot, i)->pen().color(), ink);
        EXPECT_EQ(virtualPoints(plot, i)->brush().color(), QColor(Qt::white)) << "hollow";
        ASSERT_GT(curve->count(), 0);
        EXPECT_EQ(curve->points().front().x(), want.firstX);
        EXPECT_EQ(curve->points().back().x(), want.lastX);
        if (want.firstY) {
            EXPECT_NEAR(curve->points().front().y(), *want.firstY, 0.005);
        }
        if (want.lastY) {
            EXPECT_NEAR(curve->points().back().y(), *want.lastY, 0.005);
        }
        const QLineSeries* focus = focusSeries(plot, i);
        EXPECT_EQ(focus->pen().style(), want.focusStyle);
        EXPECT_EQ(focus->pen().color(), ink);
        ASSERT_EQ(focus->count(), 2);
        EXPECT_NEAR(focus->at(0).y(), want.focusMm, 1e-3);
        EXPECT_NEAR(focus->at(1).y(), want.focusMm, 1e-3);
        // The crossings nearest the axis, at +-1 mm, approach the focus.
        for (const QPointF& q : curve->points())
            if (std::fabs(q.x()) == 1) {
                EXPECT_NEAR(q.y(), want.focusMm, 0.005 * std::fabs(want.focusMm));
            }
    }
    EXPECT_EQ(legendTexts(plot), c.legend);
    EXPECT_EQ(plotTitle(plot), c.title);
    EXPECT_EQ(plotNote(plot), c.note);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotScenario, ::testing::ValuesIn(kPlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LocaleCase {
    const char* name;
    QString n2;  // as typed
    QStringList legend, title;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class PlotInACommaLocale : public ::testing::TestWithParam<LocaleCase> {};

// The numbers of the legend and the title as the readout writes them, with the decimal comma
// and no group separator, and the axis labels without one too.
TEST_P(PlotInACommaLocale, WritesNumbersAsTheReadoutDoes) {
    const LocaleCase& c = GetParam();
    const LocaleScope czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    Window w;
    w->show();
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);
    if (!c.n2.isEmpty()) setN2(w, c.n2);
    fullSweep(w);
    EXPECT_EQ(legendTexts(plot), c.legend);
    EXPECT_EQ(plotTitle(plot), c.title);
    EXPECT_EQ(plotLocale(plot).decimalPoint(), u","_s);
    EXPECT_EQ(plotLocale(plot).toString(6237.35, 'f', 2), u"6237,35"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Czech, PlotInACommaLocale,
    ::testing::Values(LocaleCase{"Defaults",
                                 {},
                                 {u"n1 = 1, n2 = 1,33167"_s, u"paraxiální ohnisko 99,77 mm"_s},
                                 {u"Průsečíky paprsků s osou, kružnice r = 49,7 mm"_s,
                                  u"n1 = 1, n2 = 1,33167"_s}},
                      LocaleCase{"WeakLens",
                                 u"1,004"_s,
                                 {u"n1 = 1, n2 = 1,004"_s, u"paraxiální ohnisko 6237 mm"_s},
                                 {u"Průsečíky paprsků s osou, kružnice r = 49,7 mm"_s,
                                  u"n1 = 1, n2 = 1,004"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AberrationPlotWindow, SavesItsPictureAsPng) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Window w;
    w->show();
    click(w->Button7);
    runSweep(w);
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);
    const QString path = dir.filePath(u"graf.png"_s);
    w.rec.saveDialog->answers = {path};
    auto* save = plot->findChild<QPushButton*>(u"savePlotButton"_s);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), u"Uložit PNG…"_s);
    click(save);

    ASSERT_EQ(w.rec.saveDialog->asked.size(), 1u);
    EXPECT_EQ(w.rec.saveDialog->asked[0].caption, u"Uložit graf"_s);
    EXPECT_TRUE(w.rec.saveDialog->asked[0].path.endsWith(u"/lumera-graf.png"_s));
    EXPECT_EQ(status(*w.form), (StatusState{u"Obrázek uložen"_s, path, clBtnFace}));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    const QImage drawnPlot = plot->image();
    EXPECT_EQ(saved.size(), drawnPlot.size());
    EXPECT_EQ(differingPixels(saved, drawnPlot), 0);

    // The title is in the picture: text above the middle of the plot area, where nothing else
    // is drawn.
    const QRectF area = plotArea(plot);
    ASSERT_GT(area.top(), 20);
    const QRect band(int(area.left() + area.width() / 4), 0, int(area.width() / 2),
                     int(area.top()) - 8);
    int dark = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) dark += qGray(saved.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100) << "no title above the plot";
}

// Resized to the window system's largest size, the plot window stays within the screen's
// available size (the limit the window system is given too), and saves the picture of that.
TEST(AberrationPlotWindow, StaysWithinTheScreenAndSavesThatPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Window w;
    w->show();
    click(w->Button7);
    runSweep(w);
    AberrationPlot* plot = openPlot(w);
    ASSERT_NE(plot, nullptr);
    const QSize available = w->screen()->availableGeometry().size();
    plot->resize(32767, 32767);
    QCoreApplication::processEvents();
    EXPECT_EQ(plot->size(), available);
    ASSERT_NE(plot->windowHandle(), nullptr);
    EXPECT_EQ(plot->windowHandle()->maximumSize(), available);

    const QString path = dir.filePath(u"graf.png"_s);
    w.rec.saveDialog->answers = {path};
    click(plot->findChild<QPushButton*>(u"savePlotButton"_s));
    EXPECT_EQ(status(*w.form), (StatusState{u"Obrázek uložen"_s, path, clBtnFace}));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), plot->image().size());
    EXPECT_LE(saved.width(), available.width());
    EXPECT_LE(saved.height(), available.height());
}

// A picture for saving, at most so many pixels a side (8192 for the plot; smaller limits keep
// the pictures of the test small): larger ones scaled down keeping the aspect.
struct BoundedCase {
    const char* name;
    QSize size;
    int longestSide;
    QSize bounded;
};

void PrintTo(const BoundedCase& c, std::ostream* os) { *os << c.name; }

class BoundedPictureSize : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(BoundedPictureSize, FitsTheLongestSideKeepingTheAspect) {
    const BoundedCase& c = GetParam();
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QImage bounded = boundedPicture(image, c.longestSide);
    EXPECT_EQ(bounded.size(), c.bounded);
    EXPECT_EQ(bounded.pixel(bounded.width() / 2, bounded.height() / 2), QColor(Qt::darkCyan).rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoundedPictureSize,
    ::testing::Values(BoundedCase{"PlotAsItOpens", {760, 540}, 8192, {760, 540}},
                      BoundedCase{"WideBeyondThePlotLimit", {9000, 90}, 8192, {8192, 82}},
                      BoundedCase{"TallBeyondThePlotLimit", {45, 9000}, 8192, {41, 8192}},
                      BoundedCase{"AtTheLimit", {100, 100}, 100, {100, 100}},
                      BoundedCase{"Square", {122, 122}, 100, {100, 100}},
                      BoundedCase{"NearlySquareRoundedUp", {998, 995}, 100, {100, 100}},
                      BoundedCase{"NearlySquareRoundedDown", {998, 990}, 100, {100, 99}},
                      BoundedCase{"Wide", {400, 100}, 100, {100, 25}},
                      BoundedCase{"ThinLine", {1000, 1}, 100, {100, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saving the canvas -----------------------------------------------------------------------

// Files under a folder, by path relative to it, with their contents.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    // Two of these maps are equal when names and contents agree, so one taken before a command and
    // one after it show whatever was added, removed or changed. Hidden entries are included so
    // that a leftover temporary file is noticed as well.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QString name = QDir(folder).relativeFilePath(path);
        // A folder cannot be opened as a file and gets a fixed marker in place of contents, so
        // empty folders count in the comparison too.
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<folder>");
    }
    return files;
}

// The ASSERT_ macros return from the function they stand in, so it has to be void, and a failure
// here does not by itself stop the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// HOME set to a folder of the test's own, for where the dialog opens.
class HomeScope {
public:
    // Construct it after the temporary folder it names: destruction runs in reverse, so HOME is
    // put back before that folder is removed.
    explicit HomeScope(const QString& home) : saved_(qgetenv("HOME")) {
        qputenv("HOME", home.toUtf8());
    }
    ~HomeScope() { qputenv("HOME", saved_); }
    // A copy would put HOME back at its own end, while the original was still meant to be in
    // force.
    HomeScope(const HomeScope&) = delete;
    HomeScope& operator=(const HomeScope&) = delete;

private:
    QByteArray saved_;
};

struct OfferedFolder {
    const char* name;
    bool withPictures;
};

// GoogleTest prints the parameter of a case through this function; without it the output would
// show the bytes of the struct.
void PrintTo(const OfferedFolder& c, std::ostream* os) { *os << c.name; }

class SaveDialogOffer : public ShownWindow, public ::testing::WithParamInterface<OfferedFolder> {};

// The dialog opens on lumera.png in the Pictures folder, or the home folder where there is
// none; Cancel (the recorder's answer when none is queued) writes nothing and reports nothing.
TEST_P(SaveDialogOffer, OffersLumeraPngInThePicturesFolderAndCancelDoesNothing) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    if (GetParam().withPictures) {
        ASSERT_TRUE(QDir(home.path()).mkdir(u"Pictures"_s));
    }
    // The fixture has built the window before this point, so the folder has to be looked up when
    // the command is given and not at construction.
    const HomeScope scope(home.path());
    click(w->Button5);
    const StatusState before = status(*w.form);
    const QImage canvas = w->canvas().image();
    // Either empty or the single entry Pictures with the folder marker.
    const auto files = filesUnder(home.path());

    choose(w->saveImageAction);
    ASSERT_EQ(w.rec.saveDialog->asked.size(), 1u);
    const auto& asked = w.rec.saveDialog->asked[0];
    EXPECT_EQ(asked.caption, u"Uložit obrázek"_s);
    const QString folder = GetParam().withPictures ? home.filePath(u"Pictures"_s) : home.path();
    EXPECT_EQ(asked.path, QDir(folder).filePath(u"lumera.png"_s));
    EXPECT_TRUE(asked.filter.contains(u"*.png"_s));
    EXPECT_EQ(status(*w.form), before);
    EXPECT_TRUE(w.rec.tone->tones.empty());
    EXPECT_EQ(filesUnder(home.path()), files);
    EXPECT_EQ(differingPixels(w->canvas().image(), canvas), 0);
}

// The lambda's result becomes part of the test's name, so each name must be unique in the suite
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Homes, SaveDialogOffer,
                         ::testing::Values(OfferedFolder{"PicturesFolder", true},
                                           OfferedFolder{"HomeWithoutPictures", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using SaveImage = ShownWindow;

TEST_F(SaveImage, WritesTheCanvasAsPngPixelForPixelReplacingAnOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"obraz.png"_s);
    // The save has to replace this file. Its contents are no PNG, so loading the picture below
    // would fail if they survived.
    writeFile(path, "an older file, longer than nothing");
    click(w->Button3);
    w.rec.saveDialog->answers = {path};
    choose(w->saveImageAction);

    EXPECT_EQ(status(*w.form), (StatusState{u"Obrázek uložen"_s, path, clBtnFace}));
    EXPECT_TRUE(w.rec.tone->tones.empty());
    EXPECT_EQ(filesUnder(dir.path()).keys(), QStringList{u"obraz.png"_s}) << "no file left over";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The eight bytes a PNG file begins with; they tell the format by the contents and not by the
    // file's name.
    EXPECT_TRUE(file.read(8).startsWith("\x89PNG\r\n\x1a\n"));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), QSize(1018, 720));
    EXPECT_EQ(differingPixels(saved, w->canvas().image()), 0);
    EXPECT_NE(differingPixels(saved, freshCanvas().image()), 0) << "the demonstration is in it";
}

// The picture is the canvas when the command was given: ticks delivered while the modal dialog
// is open go on drawing, and the sweep keeps running.
TEST(SaveImageDuringSweep, TakesThePictureOfThatMomentAndTheSweepGoesOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"okamzik.png"_s);
    Recorders rec;
    Services services = rec.services();
    Form* form = nullptr;
    services.saveFileBox = [&](const QString&, const QString&, const QString&) {
        form->Timer1Timer();  // the timer fires while the dialog is open
        return std::optional<QString>(path);
    };
    Form f(std::move(services));
    form = &f;
    f.show();
    click(f.Button7);
    for (int k = 0; k < 10; ++k) f.Timer1Timer();
    const QImage atCommand = f.canvas().image().copy();

    choose(f.saveImageAction);
    EXPECT_TRUE(f.sweep().running);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.sweep().step, 11);
    EXPECT_EQ(f.Memo1->toPlainText().split(u'\n').size(), 11);
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(differingPixels(saved, atCommand), 0);
    EXPECT_NE(differingPixels(saved, f.canvas().image()), 0) << "the tick drew after it";
}

// A file name of `bytes` bytes ending in ".png".
QString longName(int bytes) {
    return QString(bytes - 4, u'a') + u".png"_s;
}

// Failures as root meets them too (root writes into any folder whatever its permissions): a
// folder that does not exist, a regular file where the folder should be, a folder under the
// file's name, and a disk that fills up, made by a file size limit of 64 bytes for the process
// (which binds root as well). None leaves anything behind or changes a file that was there.
struct SaveFailure {
    const char* name;
    // Makes the situation in `dir` and returns the path the user chooses.
    std::function<QString(const QDir& dir)> prepare;
    // What the message says after "Soubor <path> nelze uložit: " (its start at least).
    std::function<QString(const QDir& dir)> reason;
    // Set for the case in which the test body lowers the file size limit around the command; the
    // other situations exist in the folder itself.
    bool diskFull = false;
};

void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

const SaveFailure kSaveFailures[] = {
    {"FolderMissing", [](const QDir& d) { return d.filePath(u"chybi/lumera.png"_s); },
     [](const QDir& d) { return u"složka %1 neexistuje."_s.arg(d.filePath(u"chybi"_s)); }},
    {"FileAsFolder",
     [](const QDir& d) {
         writeFile(d.filePath(u"soubor.txt"_s), "a regular file");
         return d.filePath(u"soubor.txt/lumera.png"_s);
     },
     [](const QDir& d) { return u"%1 není složka."_s.arg(d.filePath(u"soubor.txt"_s)); }},
    {"FolderUnderTheName",
     [](const QDir& d) {
         d.mkpath(u"lumera.png/uvnitr"_s);
         return d.filePath(u"lumera.png"_s);
     },
     [](const QDir&) { return u"pod tímto jménem je složka."_s; }},
    {"DiskFull",
     [](const QDir& d) {
         writeFile(d.filePath(u"lumera.png"_s), "the earlier picture");
         return d.filePath(u"lumera.png"_s);
     },
     [](const QDir&) { return u"zápis se nezdařil (zapsáno jen 64 z "_s; }, true},
    // Names beyond the file system's 255 bytes, and one within them that the temporary copy
    // (the name and ".XXXXXX") would take beyond.
    {"NameOf256Bytes", [](const QDir& d) { return d.filePath(longName(256)); },
     [](const QDir&) { return u"jméno souboru má 256 bajtů, smí mít nejvýš 248."_s; }},
    {"NameOf300Bytes", [](const QDir& d) { return d.filePath(longName(300)); },
     [](const QDir&) { return u"jméno souboru má 300 bajtů, smí mít nejvýš 248."_s; }},
    {"NameOf249Bytes", [](const QDir& d) { return d.filePath(longName(249)); },
     [](const QDir&) { return u"jméno souboru má 249 bajtů, smí mít nejvýš 248."_s; }},
    // Two bytes a letter: 130 letters are fewer than 255 characters but 260 bytes.
    {"NameOf260BytesIn130Letters",
     [](const QDir& d) { return d.filePath(QString(126, u'č') + u".png"_s); },
     [](const QDir&) { return u"jméno souboru má 256 bajtů, smí mít nejvýš 248."_s; }},
};

class SaveImageFailure : public ShownWindow, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveImageFailure, ReportsTheFileAndTheReasonAndChangesNothing) {
    const SaveFailure& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = c.prepare(QDir(dir.path()));
    click(w->Button5);
    const QImage canvas = w->canvas().image();
    const auto files = filesUnder(dir.path());
    const std::size_t points = w->scene().points.size();
    w.rec.saveDialog->answers = {path};

    if (c.diskFull) {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        choose(w->saveImageAction);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        choose(w->saveImageAction);
    }

    EXPECT_EQ(w->StatusBar1->panelText(0), u"Chyba!"_s);
    const QString message = w->StatusBar1->panelText(1);
    EXPECT_TRUE(message.startsWith(u"Soubor %1 nelze uložit: "_s.arg(path) + c.reason(dir.path())))
        << message.toStdString();
    EXPECT_EQ(barColor(w->StatusBar1), clRed);
    EXPECT_EQ(w.rec.tone->tones, (std::vector<std::pair<int, int>>{{400, 100}}));
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());
    EXPECT_EQ(filesUnder(dir.path()), files);
    EXPECT_EQ(differingPixels(w->canvas().image(), canvas), 0);
    EXPECT_EQ(w->scene().points.size(), points);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveImageFailure, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest name that the save takes: the file system's 255 bytes less the temporary copy's
// ".XXXXXX".
TEST_F(SaveImage, TakesANameOf248Bytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(longName(248));
    w.rec.saveDialog->answers = {path};
    choose(w->saveImageAction);
    EXPECT_EQ(status(*w.form), (StatusState{u"Obrázek uložen"_s, path, clBtnFace}));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(differingPixels(saved, w->canvas().image()), 0);
}

// Qt's save dialog itself, a name typed into it and Enter pressed: every name closes it with
// that name chosen, one longer than the file system takes too (the save then reports it), where
// Qt's dialog alone would stay open without a word.
class RealSaveDialog : public ::testing::TestWithParam<int> {};

TEST_P(RealSaveDialog, ClosesOnEnterWithTheTypedName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = longName(GetParam());
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        if (!edit) return;
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
        typed = true;
    });
    // A dialog that stays open is closed after a while, as Cancel.
    QTimer::singleShot(3000, [] {
        if (QWidget* open = QApplication::activeModalWidget()) open->close();
    });
    const std::optional<QString> chosen = askSaveFile(
        nullptr, u"Uložit obrázek"_s, dir.filePath(u"lumera.png"_s), u"Obrázky PNG (*.png)"_s);
    EXPECT_TRUE(typed) << "no save dialog to type into";
    ASSERT_TRUE(chosen.has_value()) << "the dialog stayed open";
    EXPECT_EQ(*chosen, dir.filePath(name));
}

INSTANTIATE_TEST_SUITE_P(NameBytes, RealSaveDialog, ::testing::Values(12, 255, 256, 300),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

// The canvas's PNG (some 29 KB with a parallel beam) under a file size limit of 16 KB, in a
// process of its own: the save reports why and leaves nothing behind, the program goes on with
// its scene, and saves once the limit is lifted.
TEST(SaveUnderAFileSizeLimit, ReportsTheLimitAndTheProgramGoesOnWithItsScene) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"lumera.png"_s);
    QProcess child;
    child.start(QStringLiteral(LUMERA_FILE_LIMIT_CHILD), {path, u"16384"_s});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit)
        << "ended by signal " << child.exitCode() << ": "
        << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(lines.size(), 3) << lines.join(u'\n').toStdString();
    // "... (zapsáno jen 16384 z <the PNG's size> bajtů: <why>)."
    const QString start =
        u"Chyba! | Soubor %1 nelze uložit: zápis se nezdařil (zapsáno jen 16384 z "_s.arg(path);
    const QString end = u" bajtů: soubor by byl větší, než systém programu dovoluje)."_s;
    EXPECT_TRUE(lines[0].startsWith(start) && lines[0].endsWith(end)) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u"Obrázek uložen | "_s + path);
    EXPECT_EQ(lines[2], u"81"_s) << "the beam's points";
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), QSize(1018, 720));
    EXPECT_GT(QFileInfo(path).size(), 16384) << "the picture must exceed the limit";
    EXPECT_EQ(filesUnder(dir.path()).keys(), QStringList{u"lumera.png"_s}) << "no file left over";
}

// ---- Copying the canvas ----------------------------------------------------------------------

using CopyImage = ShownWindow;

TEST_F(CopyImage, PutsTheCanvasOnTheClipboardAlsoDuringTheSweep) {
    click(w->Button7);
    for (int k = 0; k < 10; ++k) w->Timer1Timer();
    QGuiApplication::clipboard()->clear();
    choose(w->copyImageAction);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(1018, 720));
    EXPECT_EQ(differingPixels(copied, w->canvas().image()), 0);
    EXPECT_NE(differingPixels(copied, freshCanvas().image()), 0);
    EXPECT_EQ(status(*w.form), (StatusState{u"Obrázek zkopírován"_s,
                                            u"Obrázek plátna je ve schránce."_s, clBtnFace}));
    EXPECT_TRUE(w->sweep().running);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->sweep().step, 10);
    EXPECT_EQ(memoLines(w).size(), 10);
    w->Timer1Timer();
    EXPECT_EQ(memoLines(w).size(), 11);
}

// With the readout focused, Ctrl+C copies its selected text as before; the picture has its own
// keys, and Ctrl+S opens the save dialog.
TEST_F(CopyImage, ShortcutsLeaveCtrlCToTheReadout) {
    QApplication::setActiveWindow(w.form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    click(w->Button7);
    for (int k = 0; k < 3; ++k) w->Timer1Timer();
    w->Memo1->setFocus();
    w->Memo1->selectAll();
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(w->Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->Memo1->toPlainText());
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    QTest::keyClick(w->Memo1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(differingPixels(QGuiApplication::clipboard()->image(), w->canvas().image()), 0);

    QTest::keyClick(w->Memo1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.rec.saveDialog->asked.size(), 1u);
    EXPECT_TRUE(w->sweep().running);
}

// ---- The entry panel -------------------------------------------------------------------------

// The panel's controls: the direct children of its three tabs.
std::vector<QWidget*> panelControls(const Form& f) {
    std::vector<QWidget*> controls;
    // Taking direct children leaves out the inner widgets that lists and edit boxes build for
    // themselves, which would spoil the count of 26 below.
    for (QWidget* tab : {f.TabSheet1, f.TabSheet2, f.TabSheet3})
        for (QWidget* c : tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controls.push_back(c);
    return controls;
}

// The two buttons that arm a pick. Each is disabled while its pick is armed, so its own flag does
// not follow the panel and the tests treat it apart.
bool isPick(const Form& f, const QWidget* c) {
    return c == f.ButtonBodCursor || c == f.ButtonCircleCursor;
}

using EntryPanelItem = ShownWindow;

TEST_F(EntryPanelItem, ShowsThePanelForEntryAndHidesItAgain) {
    choose(w->entryPanelAction);
    EXPECT_TRUE(w->entryPanelAction->isChecked());
    EXPECT_TRUE(w->PageControl1->isVisible());
    EXPECT_TRUE(w->PageControl1->isEnabled());
    ASSERT_EQ(panelControls(*w.form).size(), 26u);  // 11 labels, 7 edit boxes, 2 lists, 6 buttons
    for (QWidget* c : panelControls(*w.form)) {
        SCOPED_TRACE(c->objectName().toStdString());
        // The picks are armed as the window starts, their buttons disabled for it.
        EXPECT_EQ(c->isEnabled(), !isPick(*w.form, c));
    }

    enterPoint(*w.form, u"10"_s, u"-20"_s);
    const Scene& s = w->scene();
    ASSERT_EQ(s.points.size(), 1u);
    EXPECT_EQ(s.points[0]->name, u"bod0"_s);
    EXPECT_EQ(s.points[0]->x, 10.0);
    EXPECT_EQ(s.points[0]->y, -20.0);
    EXPECT_EQ(chooserItems(w), QStringList{u"bod0"_s});
    EXPECT_EQ(pixel(w->canvas(), column(10), row(-20)), drawn(clYellow));

    choose(w->entryPanelAction);
    EXPECT_FALSE(w->entryPanelAction->isChecked());
    EXPECT_FALSE(w->PageControl1->isVisible());
    EXPECT_FALSE(w->PageControl1->isEnabled());
    for (QWidget* c : panelControls(*w.form)) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(c->isEnabled());
        if (!isPick(*w.form, c)) {
            EXPECT_FALSE(ownEnabled(c));
        }
    }
    EXPECT_EQ(s.points.size(), 1u);
}

struct PickCase {
    const char* name;
    bool point, centre;  // armed before the panel is hidden and shown again
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class EntryPanelPicks : public ShownWindow, public ::testing::WithParamInterface<PickCase> {};

// Hiding and showing the panel leaves both picks as they were: an armed pick stays armed (its
// button disabled, the next press on the canvas completes it), an idle one stays idle.
TEST_P(EntryPanelPicks, APickKeepsItsStateWhileThePanelIsHiddenAndShownAgain) {
    const PickCase& c = GetParam();
    Form& f = *w.form;
    choose(w->entryPanelAction);
    ASSERT_FALSE(ownEnabled(f.ButtonBodCursor)) << "armed since the start";
    ASSERT_FALSE(ownEnabled(f.ButtonCircleCursor)) << "armed since the start";
    // The press writes 0 to all four coordinate boxes, the value an idle pick must still show at
    // the end.
    pressCanvas(f, Qt::LeftButton, column(0), row(0));  // completes both
    ASSERT_TRUE(f.ButtonBodCursor->isEnabled());
    ASSERT_TRUE(f.ButtonCircleCursor->isEnabled());
    if (c.point) {
        // The button has to be on the tab in front before it can be clicked.
        showTab(f, 0);
        click(f.ButtonBodCursor);
    }
    if (c.centre) {
        showTab(f, 2);
        click(f.ButtonCircleCursor);
    }

    choose(w->entryPanelAction);
    // ownEnabled() looks at the button's own flag, isEnabled() also at the disabled panel above
    // it. The first must keep the armed state while the second is false for both buttons.
    EXPECT_EQ(ownEnabled(f.ButtonBodCursor), !c.point);
    EXPECT_EQ(ownEnabled(f.ButtonCircleCursor), !c.centre);
    EXPECT_FALSE(f.ButtonBodCursor->isEnabled());
    EXPECT_FALSE(f.ButtonCircleCursor->isEnabled());

    choose(w->entryPanelAction);
    EXPECT_EQ(f.ButtonBodCursor->isEnabled(), !c.point);
    EXPECT_EQ(f.ButtonCircleCursor->isEnabled(), !c.centre);

    pressCanvas(f, Qt::LeftButton, column(100), row(100));
    // In the PointArmed case the second press writes 100 to EditBX and EditBY, while EditCM and
    // EditCN keep the 0 of the first press.
    const QString pointAt = c.point ? u"100"_s : u"0"_s;
    const QString centreAt = c.centre ? u"100"_s : u"0"_s;
    EXPECT_EQ(f.EditBX->text(), pointAt);
    EXPECT_EQ(f.EditBY->text(), pointAt);
    EXPECT_EQ(f.EditCM->text(), centreAt);
    EXPECT_EQ(f.EditCN->text(), centreAt);
    // The press has completed whatever was armed, so both picks can be armed again.
    EXPECT_TRUE(f.ButtonBodCursor->isEnabled());
    EXPECT_TRUE(f.ButtonCircleCursor->isEnabled());
}

// The four rows are the combinations of the two flags, so a pick that disturbs the other one is
// caught as well.
INSTANTIATE_TEST_SUITE_P(Picks, EntryPanelPicks,
                         ::testing::Values(PickCase{"NoneArmed", false, false},
                                           PickCase{"PointArmed", true, false},
                                           PickCase{"CentreArmed", false, true},
                                           PickCase{"BothArmed", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
