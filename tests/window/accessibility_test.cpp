// What a screen reader finds through Qt's accessibility interfaces: the status line as a status
// bar whose panels are named by their texts and announce a change once per command, the canvas
// with its name and a sentence about the scene, and the names of the memo and the slider.

#include "app/accessibility.h"
#include "window/windowtest.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>
#include <array>
#include <vector>

namespace lumera::test {
namespace {

// The accessibility events the window's painted widgets send while it lives, each with the name
// of its target at the time. (Qt hands no event to an update handler on the offscreen platform,
// which has no accessibility of its own.)
class EventLog {
public:
    struct Entry {
        QObject* object;
        QAccessible::Event type;
        int child;
        QString name;
    };

    EventLog() {
        setAccessibleEventListener([this](QAccessibleEvent& event) { record(event); });
    }
    ~EventLog() { setAccessibleEventListener({}); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    int count(const QObject* object, QAccessible::Event type) const {
        return int(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.object == object && e.type == type;
        }));
    }
    // The NameChanged events of `object`'s children, in order.
    std::vector<Entry> nameChanges(const QObject* object) const {
        std::vector<Entry> found;
        for (const Entry& e : entries)
            if (e.object == object && e.type == QAccessible::NameChanged && e.child >= 0)
                found.push_back(e);
        return found;
    }
    std::vector<Entry> entries;

private:
    void record(QAccessibleEvent& event) {
        QAccessibleInterface* target = event.accessibleInterface();
        entries.push_back({event.object(), event.type(), event.child(),
                           target ? target->text(QAccessible::Name) : QString()});
    }
};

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
        EXPECT_EQ(r.width(), w->StatusBar1->panelWidth(i) - 2);
        EXPECT_EQ(r.left() - origin.x(), i == 0 ? 0 : (i == 1 ? 200 : 700));
        EXPECT_EQ(bar->childAt(r.center().x(), r.center().y()), panel);
        // The same interface every time, so that an event's target is the child a reader knows.
        EXPECT_EQ(bar->child(i), panel);
    }
    EXPECT_EQ(bar->child(3), nullptr);
    EXPECT_EQ(bar->child(-1), nullptr);
    EXPECT_EQ(panelNames(w->StatusBar1), (QStringList{u"Ready"_s, QString(), QString()}));
}

// A report as the user causes it, what the panels are then named, and which of them announce it.
struct ReportCase {
    const char* name;
    void (*act)(Window& w);
    std::array<const char16_t*, 3> patterns;  // each panel's name matches its pattern
    std::array<bool, 3> announced;            // the panel sent one NameChanged event
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const ReportCase kReports[] = {
    // A demonstration reports twice per refracted ray: the last report is announced, once.
    {"PointSource", [](Window& w) { click(w->Button3); },
     {u"^alfa: \\S+° beta: \\S+$", u"^°$", u"^$"}, {true, true, false}},
    {"FailedIndexEntry",
     [](Window& w) {
         w.rec.dialog->answers.push_back(u"abc"_s);
         choose(w->Indexlomun21);
     },
     {u"^Chyba!$", u"^Zadejte reálné číslo!$", u"^$"}, {true, true, false}},
    {"TitleOnly", [](Window& w) { w->showReport(Report::hint(QString())); },
     {u"^Rada$", u"^$", u"^$"}, {true, false, false}},
    // The same texts again, or a change undone within one command, are no news.
    {"SameReportAgain", [](Window& w) { w->showReport(Report::info(u"Ready"_s, QString())); },
     {u"^Ready$", u"^$", u"^$"}, {false, false, false}},
    {"ChangeUndone",
     [](Window& w) {
         w->showReport(Report::error(u"x"_s));
         w->showReport(Report::info(u"Ready"_s, QString()));
     },
     {u"^Ready$", u"^$", u"^$"}, {false, false, false}},
};

class AccessibleReport : public ::testing::TestWithParam<ReportCase> {
protected:
    void SetUp() override {
        w->show();
        QCoreApplication::processEvents();  // the start's "Ready" is announced
        log.entries.clear();
    }
    EventLog log;
    Window w;
};

TEST_P(AccessibleReport, PanelsAreNamedByTheReportAndAnnounceItOnce) {
    const ReportCase& c = GetParam();
    c.act(w);
    const QStringList names = panelNames(w->StatusBar1);
    ASSERT_EQ(names.size(), 3);
    // Until the command has ended, nothing is announced.
    EXPECT_TRUE(log.nameChanges(w->StatusBar1).empty());
    QCoreApplication::processEvents();
    const auto changes = log.nameChanges(w->StatusBar1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRegularExpression pattern(QString::fromUtf16(c.patterns[i]));
        EXPECT_TRUE(pattern.match(names[i]).hasMatch()) << names[i].toStdString();
        EXPECT_EQ(names[i], w->StatusBar1->panelText(i));
        std::vector<QString> announced;
        for (const auto& e : changes)
            if (e.child == i) announced.push_back(e.name);
        if (c.announced[i]) {
            EXPECT_EQ(announced, std::vector<QString>{names[i]});
        } else {
            EXPECT_TRUE(announced.empty());
        }
    }
    // Nothing is announced twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.nameChanges(w->StatusBar1).size(), changes.size());
}

INSTANTIATE_TEST_SUITE_P(Reports, AccessibleReport, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccessibleStatusLine, StartAnnouncesReady) {
    EventLog log;
    Window w;
    QCoreApplication::processEvents();
    const auto changes = log.nameChanges(w->StatusBar1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].child, 0);
    EXPECT_EQ(changes[0].name, u"Ready"_s);
}

using AccessibleWindow = ShownWindow;

// The description follows the scene, and a reader that keeps it is told when the scene changed.
TEST_F(AccessibleWindow, CanvasIsNamedAndDescribesTheScene) {
    EventLog log;
    QCoreApplication::processEvents();
    QAccessibleInterface* canvas = accessible(w->platno);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_EQ(canvas->text(QAccessible::Name), u"Plátno"_s);
    EXPECT_EQ(canvas->text(QAccessible::Description), u"Scéna na plátně je prázdná."_s);
    EXPECT_EQ(log.count(w->platno, QAccessible::DescriptionChanged), 0) << "the start drew axes";

    click(w->Button3);
    EXPECT_EQ(canvas->text(QAccessible::Description),
              u"Scéna na plátně obsahuje 1 bod, 45 přímek a 1 kružnici."_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count(w->platno, QAccessible::DescriptionChanged), 1);

    // Redrawing changes no count: no news.
    choose(w->Ve1);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count(w->platno, QAccessible::DescriptionChanged), 1);

    // The scene accumulates; the canvas's reset clears the picture, not the scene.
    click(w->Button3);
    choose(w->Resetpltna1);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->text(QAccessible::Description),
              u"Scéna na plátně obsahuje 2 body, 90 přímek a 2 kružnice."_s);
    EXPECT_EQ(log.count(w->platno, QAccessible::DescriptionChanged), 2);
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
