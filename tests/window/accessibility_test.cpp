// What a screen reader finds through Qt's accessibility interfaces: the status line as a status
// bar whose panels are named by their texts and announce a change once per command, the canvas
// with its name and a sentence about the scene, and the names of the memo and the slider.

#include "app/announcer.h"
#include "window/windowtest.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <vector>

namespace lumera::test {
namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the status line's accessible children.
QStringList panelNames(StatusLine* line) {
    QStringList names;
    QAccessibleInterface* bar = accessible(line);
    for (int i = 0; i < bar->childCount(); ++i) names << bar->child(i)->text(QAccessible::Name);
    return names;
}

// The status line's interface and the panels under it, as a screen reader walks them.
TEST(AccessibleStatusLine, IsAStatusBarOfThreeNamedPanels) {
    Window w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    QAccessibleInterface* bar = accessible(w->StatusBar1);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isValid());
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    EXPECT_EQ(bar->object(), w->StatusBar1);
    ASSERT_EQ(bar->childCount(), 3);
    const QPoint origin = w->StatusBar1->mapToGlobal(QPoint(0, 0));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* panel = bar->child(i);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isValid());
        EXPECT_EQ(panel->role(), QAccessible::StaticText);
        EXPECT_EQ(panel->parent(), bar);
        EXPECT_EQ(bar->indexOfChild(panel), i);
        EXPECT_EQ(panel->childCount(), 0);
        EXPECT_FALSE(panel->state().invisible);
        // The panel's place on the screen: its painted border, 200, 500 and 50 pixels apart.
        const QRect r = panel->rect();
        EXPECT_EQ(r.width(), (std::array{200, 500, 50}[std::size_t(i)] - 2));
        EXPECT_EQ(r.left() - origin.x(), i == 0 ? 0 : (i == 1 ? 200 : 700));
        EXPECT_EQ(bar->childAt(r.center().x(), r.center().y()), panel);
        // The same interface every time, so that an event's target is the child a reader knows.
        EXPECT_EQ(bar->child(i), panel);
    }
    EXPECT_EQ(bar->child(3), nullptr);
    EXPECT_EQ(bar->child(-1), nullptr);
    EXPECT_EQ(panelNames(w->StatusBar1), (QStringList{u"Ready"_s, QString(), QString()}));
}

// A report as the user causes it, and what the panels are then named.
struct ReportCase {
    const char* name;
    void (*act)(Window& w);
    std::array<const char16_t*, 3> patterns;  // each panel's name matches its pattern
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const ReportCase kReports[] = {
    // A demonstration reports twice per refracted ray: the panels hold the last report.
    {"PointSource", [](Window& w) { click(w->Button3); },
     {u"^alfa: \\S+° beta: \\S+$", u"^°$", u"^$"}},
    {"FailedIndexEntry",
     [](Window& w) {
         w.rec.dialog->answers.push_back(u"abc"_s);
         choose(w->Indexlomun21);
     },
     {u"^Chyba!$", u"^Zadejte reálné číslo!$", u"^$"}},
    {"TitleOnly", [](Window& w) { w->showReport(Report::hint(QString())); },
     {u"^Rada$", u"^$", u"^$"}},
};

class AccessibleReport : public ::testing::TestWithParam<ReportCase> {
protected:
    void SetUp() override { w->show(); }
    Window w;
};

TEST_P(AccessibleReport, PanelsAreNamedByTheReport) {
    const ReportCase& c = GetParam();
    c.act(w);
    QCoreApplication::processEvents();
    const QStringList names = panelNames(w->StatusBar1);
    ASSERT_EQ(names.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRegularExpression pattern(QString::fromUtf16(c.patterns[i]));
        EXPECT_TRUE(pattern.match(names[i]).hasMatch()) << names[i].toStdString();
        EXPECT_EQ(names[i], w->StatusBar1->panelText(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, AccessibleReport, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// What the status line and the canvas announce once a command has ended: each text that differs
// from the one last announced, once; nothing where a text came back to the one announced.
// (Qt hands accessibility events to no one on the offscreen platform, which has no screen
// reader; this is the rule the widgets announce by.)
struct AnnouncementCase {
    const char* name;
    std::vector<std::pair<std::size_t, const char16_t*>> sets;  // within one command
    std::vector<std::size_t> announced;
};

void PrintTo(const AnnouncementCase& c, std::ostream* os) { *os << c.name; }

const AnnouncementCase kAnnouncements[] = {
    {"ManyReportsOneAnnouncement",
     {{0, u"alfa: 1° beta: 2"}, {1, u"°"}, {0, u"alfa: 3° beta: 4"}, {1, u"°"}}, {0, 1}},
    {"TitleOnly", {{0, u"Rada"}, {1, u""}}, {0}},
    {"SameReportAgain", {{0, u"Ready"}, {1, u""}}, {}},
    {"ChangeUndone", {{0, u"Chyba!"}, {1, u"x"}, {0, u"Ready"}, {1, u""}}, {}},
    {"PanelTwoAlone", {{2, u"z"}}, {2}},
};

class PanelAnnouncements : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(PanelAnnouncements, AnnounceEachChangedPanelOnce) {
    Announcer<3> announcer;
    announcer.set(0, u"Ready"_s);
    ASSERT_EQ(announcer.takeChanged(), std::vector<std::size_t>{0}) << "the start's Ready";
    for (const auto& [panel, text] : GetParam().sets) announcer.set(panel, QString::fromUtf16(text));
    EXPECT_EQ(announcer.takeChanged(), GetParam().announced);
    EXPECT_TRUE(announcer.takeChanged().empty()) << "nothing is announced twice";
}

INSTANTIATE_TEST_SUITE_P(Commands, PanelAnnouncements, ::testing::ValuesIn(kAnnouncements),
                         [](const auto& info) { return std::string(info.param.name); });

// A message longer than its panel ends in an ellipsis on the bar; the panel's tooltip and its
// accessible description give it whole. An empty panel has no tooltip.
TEST(StatusPanels, LongMessageIsWholeInTheTooltipAndTheDescription) {
    Window w;
    w->show();
    const QString message = u"Soubor /home/uživatel/Obrázky/velmi/dlouhá/cesta/k/souboru/"
                            u"s/obrázkem/plátna/lumera.png nelze uložit: složka neexistuje."_s;
    w->showReport(Report::error(message));
    StatusLine* line = w->StatusBar1;
    ASSERT_GT(line->fontMetrics().horizontalAdvance(message), line->panelRect(1).width())
        << "the message must not fit for this test";

    const QPoint inPanel1 = line->panelRect(1).center();
    QHelpEvent tip(QEvent::ToolTip, inPanel1, line->mapToGlobal(inPanel1));
    QCoreApplication::sendEvent(line, &tip);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), message);

    QAccessibleInterface* panel = accessible(line)->child(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(QAccessible::Description), message);
    EXPECT_EQ(panel->text(QAccessible::Name), message);

    const QPoint inPanel2 = line->panelRect(2).center();
    QHelpEvent none(QEvent::ToolTip, inPanel2, line->mapToGlobal(inPanel2));
    QCoreApplication::sendEvent(line, &none);
    QTest::qWait(400);  // the tooltip fades out
    EXPECT_FALSE(QToolTip::isVisible()) << "panel 2 is empty";
}

using AccessibleWindow = ShownWindow;

// The description follows the scene.
TEST_F(AccessibleWindow, CanvasIsNamedAndDescribesTheScene) {
    QCoreApplication::processEvents();
    QAccessibleInterface* canvas = accessible(w->platno);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_EQ(canvas->text(QAccessible::Name), u"Plátno"_s);
    EXPECT_EQ(canvas->text(QAccessible::Description), u"Scéna na plátně je prázdná."_s);

    click(w->Button3);
    EXPECT_EQ(canvas->text(QAccessible::Description),
              u"Scéna na plátně obsahuje 1 bod, 45 přímek a 1 kružnici."_s);

    // The scene accumulates; the canvas's reset clears the picture, not the scene.
    click(w->Button3);
    choose(w->Resetpltna1);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->text(QAccessible::Description),
              u"Scéna na plátně obsahuje 2 body, 90 přímek a 2 kružnice."_s);
}

TEST_F(AccessibleWindow, MemoIsLabelledByItsCaptionAndTheSliderSaysWhatItMoves) {
    QAccessibleInterface* memo = accessible(w->Memo1);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(QAccessible::Name), u"f [mm]"_s);
    EXPECT_EQ(w->Label12->buddy(), w->Memo1);
    bool labelled = false;
    for (const auto& [other, relation] : memo->relations(QAccessible::Label))
        labelled = labelled || other->object() == w->Label12;
    EXPECT_TRUE(labelled) << "no Label relation to Label12";

    QAccessibleInterface* slider = accessible(w->TrackBar1);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), u"Poloha druhé čočky"_s);
}

// The sentence for every plural form of each kind, and the joins of one, two and three kinds.
struct DescriptionCase {
    const char* name;
    SceneCounts counts;
    const char16_t* sentence;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

const DescriptionCase kDescriptions[] = {
    {"Empty", {0, 0, 0}, u"Scéna na plátně je prázdná."},
    {"OnePoint", {1, 0, 0}, u"Scéna na plátně obsahuje 1 bod."},
    {"FewOfEach", {2, 3, 4}, u"Scéna na plátně obsahuje 2 body, 3 přímky a 4 kružnice."},
    {"OneOfEach", {1, 1, 1}, u"Scéna na plátně obsahuje 1 bod, 1 přímku a 1 kružnici."},
    {"ManyOfEach", {5, 45, 11}, u"Scéna na plátně obsahuje 5 bodů, 45 přímek a 11 kružnic."},
    {"TwentyTwo", {22, 0, 0}, u"Scéna na plátně obsahuje 22 bodů."},
    {"LinesOnly", {0, 12, 0}, u"Scéna na plátně obsahuje 12 přímek."},
    {"PointsAndCircles", {3, 0, 1}, u"Scéna na plátně obsahuje 3 body a 1 kružnici."},
    {"LinesAndCircles", {0, 1, 2}, u"Scéna na plátně obsahuje 1 přímku a 2 kružnice."},
};

class SceneDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(SceneDescription, NamesTheKindsWithTheirCzechForms) {
    EXPECT_EQ(describeScene(GetParam().counts), QString::fromUtf16(GetParam().sentence));
}

INSTANTIATE_TEST_SUITE_P(Counts, SceneDescription, ::testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
