// The optical bench as a user meets it: "Nástroje" → "Optická lavice", elements added from
// "Přidat prvek", their values typed in the panel, every change undone and redone, the experiment
// saved and opened again (the dialogs answered by the tests' services), bad files refused with
// the bench kept as it was, the examples, and the question before unsaved work is lost.

#include "app/bench/benchwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cmath>

#include "experiment/benchmodel.h"
#include "experiment/document.h"
#include "support/testsupport.h"

namespace lumera::test {
namespace {

using namespace Qt::StringLiterals;

class BenchWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w->show();
        choose(part<QAction>(w.form.get(), u"benchAction"_s));
        bench = w->findChild<BenchWindow*>();
        ASSERT_NE(bench, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bench));
        model = &bench->model();
    }
    void trigger(const char* name) { choose(part<QAction>(bench, QString::fromLatin1(name))); }
    QString message() const { return bench->statusBar()->currentMessage(); }
    // Types into a spin box of the panel as a user does, then Return.
    void type(const QString& box, const QString& text) {
        auto* b = part<QDoubleSpinBox>(bench, box);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    const auto& elements() const { return model->setup().bench.elements; }

    Window w;
    BenchWindow* bench = nullptr;
    BenchModel* model = nullptr;
};

TEST_F(BenchWindowTest, OpensWithTheBallOfTheLiveExperimentAsANewExperiment) {
    EXPECT_EQ(bench->windowTitle(), u"Optická lavice – nový pokus[*]"_s);
    EXPECT_FALSE(bench->isWindowModified());
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(elements()[0]->kind(), ElementKind::Ball);
    EXPECT_EQ(part<QListWidget>(bench, u"benchElementList"_s)->count(), 1);
}

struct Added {
    const char* action;
    ElementKind kind;
    const char* field;  // a box the panel shows for it
};
void PrintTo(const Added& a, std::ostream* os) {
    *os << a.action;
}

class BenchAdds : public BenchWindowTest, public ::testing::WithParamInterface<Added> {};

// Each kind is added from the menu, selected, shown with its values, and undone and redone as
// one step.
TEST_P(BenchAdds, AnElementFromTheMenuIsSelectedShownAndUndoneAsOneStep) {
    const Added a = GetParam();
    trigger(a.action);
    ASSERT_EQ(elements().size(), 2u);
    EXPECT_EQ(elements()[1]->kind(), a.kind);
    EXPECT_EQ(model->selected(), 1);
    EXPECT_NE(bench->findChild<QDoubleSpinBox*>(QString::fromLatin1(a.field)), nullptr);
    EXPECT_TRUE(bench->isWindowModified());
    EXPECT_EQ(model->undoStack().count(), 1);
    trigger("benchUndoAction");
    EXPECT_EQ(elements().size(), 1u);
    EXPECT_FALSE(bench->isWindowModified());
    trigger("benchRedoAction");
    ASSERT_EQ(elements().size(), 2u);
    EXPECT_EQ(elements()[1]->kind(), a.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BenchAdds,
    ::testing::Values(Added{"benchAddBall", ElementKind::Ball, "benchFieldRadius"},
                      Added{"benchAddThickLens", ElementKind::ThickLens, "benchFieldR1"},
                      Added{"benchAddPlate", ElementKind::Plate, "benchFieldThickness"},
                      Added{"benchAddPrism", ElementKind::Prism, "benchFieldApex"},
                      Added{"benchAddScreen", ElementKind::Screen, "benchFieldX1"}),
    [](const auto& info) { return std::string(info.param.action).substr(8); });

// A value typed in the panel, with either decimal mark, changes the element as one undo step;
// a lens that cannot be made is refused, the message says why and nothing changes.
TEST_F(BenchWindowTest, TypedValuesChangeTheSelectedElementAndAnImpossibleLensIsRefused) {
    model->select(0);
    type(u"benchFieldRadius"_s, u"30,5"_s);
    EXPECT_DOUBLE_EQ(static_cast<const BallLens&>(*elements()[0]).radius, 122.0);
    EXPECT_EQ(model->undoStack().count(), 1);
    type(u"benchFieldRadius"_s, u"30.25"_s);
    EXPECT_DOUBLE_EQ(static_cast<const BallLens&>(*elements()[0]).radius, 121.0);
    EXPECT_EQ(model->undoStack().count(), 2);
    trigger("benchUndoAction");

    trigger("benchAddThickLens");
    const double before = static_cast<const ThickLens&>(*elements()[1]).r1;
    // A radius smaller than the lens's half aperture (20 mm) cannot be made.
    type(u"benchFieldR1"_s, u"10"_s);
    EXPECT_EQ(static_cast<const ThickLens&>(*elements()[1]).r1, before);
    EXPECT_TRUE(message().startsWith(u"Tuto hodnotu prvek mít nemůže"_s))
        << message().toStdString();
    EXPECT_EQ(model->undoStack().count(), 2);
    trigger("benchUndoAction");
    trigger("benchUndoAction");
    EXPECT_DOUBLE_EQ(static_cast<const BallLens&>(*elements()[0]).radius, 100.0);
}

TEST_F(BenchWindowTest, DeleteRemovesTheSelectedElementAndUndoBringsItBack) {
    trigger("benchAddPrism");
    ASSERT_EQ(model->selected(), 1);
    trigger("benchDeleteAction");
    EXPECT_EQ(elements().size(), 1u);
    EXPECT_EQ(model->selected(), -1);
    trigger("benchUndoAction");
    ASSERT_EQ(elements().size(), 2u);
    EXPECT_EQ(elements()[1]->kind(), ElementKind::Prism);
}

// Saved, changed and opened again: the bench is what was saved, the title names the file and
// has no mark; a bad file leaves the bench as it was and says why.
TEST_F(BenchWindowTest, SaveAndOpenAgainGiveTheSameBenchAndABadFileChangesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pokus.json"_s);
    trigger("benchAddScreen");
    w.rec.saveDialog->answers.push_back(path);
    trigger("benchSaveAction");
    ASSERT_TRUE(QFile::exists(path)) << message().toStdString();
    EXPECT_EQ(bench->windowTitle(), u"Optická lavice – pokus.json[*]"_s);
    EXPECT_FALSE(bench->isWindowModified());
    const QByteArray saved = writeExperiment(model->setup());

    trigger("benchAddPrism");
    EXPECT_TRUE(bench->isWindowModified());
    w.rec.unsaved->answers.push_back(Services::Unsaved::Discard);
    w.rec.openDialog->answers.push_back(path);
    trigger("benchOpenAction");
    EXPECT_EQ(elements().size(), 2u);
    EXPECT_EQ(writeExperiment(model->setup()), saved);
    EXPECT_FALSE(bench->isWindowModified());
    EXPECT_EQ(model->undoStack().count(), 0);

    const QString bad = dir.filePath(u"spatny.json"_s);
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"lumera-experiment\", \"version\": 1");
    file.close();
    w.rec.openDialog->answers.push_back(bad);
    trigger("benchOpenAction");
    EXPECT_TRUE(message().startsWith(u"Pokus "_s)) << message().toStdString();
    EXPECT_TRUE(message().contains(u"nelze otevřít"_s)) << message().toStdString();
    EXPECT_EQ(writeExperiment(model->setup()), saved);
    EXPECT_EQ(bench->windowTitle(), u"Optická lavice – pokus.json[*]"_s);
}

// Unsaved work: Cancel keeps the window and its bench, Discard lets it go.
TEST_F(BenchWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    trigger("benchAddPlate");
    w.rec.unsaved->answers.push_back(Services::Unsaved::Cancel);
    EXPECT_FALSE(bench->close());
    EXPECT_TRUE(bench->isVisible());
    EXPECT_EQ(w.rec.unsaved->asked.size(), 1u);
    w.rec.unsaved->answers.push_back(Services::Unsaved::Discard);
    EXPECT_TRUE(bench->close());
    // "Nový" on a saved bench asks nothing.
    choose(part<QAction>(w.form.get(), u"benchAction"_s));
    trigger("benchUndoAction");
    trigger("benchNewAction");
    EXPECT_EQ(w.rec.unsaved->asked.size(), 2u);  // the undo left it changed from the new one
}

// Every example opens whole, as a new experiment.
TEST_F(BenchWindowTest, EveryExampleOpens) {
    auto* menu = part<QMenu>(bench, u"benchExamplesMenu"_s);
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction* example : menu->actions()) {
        SCOPED_TRACE(example->text().toStdString());
        w.rec.unsaved->answers.push_back(Services::Unsaved::Discard);
        choose(example);
        EXPECT_TRUE(message().startsWith(u"Otevřen pokus"_s)) << message().toStdString();
        EXPECT_EQ(bench->windowTitle(), u"Optická lavice – nový pokus[*]"_s);
        EXPECT_FALSE(elements().empty());
    }
}

// A screen at the paraxial focus of the glass ball (R 25 mm, n 1.5: 37.5 mm from its centre)
// in the beam 20 mm high: the marginal ray, which crossed the axis at M = h / sin(2 (alpha -
// beta)) at the angle 2 (alpha - beta), is the farthest from the axis there, so the spot is
// 2 (F' - M) tan(2 (alpha - beta)) wide, and all 81 rays land on it.
TEST_F(BenchWindowTest, TheScreenShowsTheSpotWhereTheLightLands) {
    trigger("benchAddScreen");
    type(u"benchFieldX1"_s, u"37.5"_s);
    type(u"benchFieldX2"_s, u"37.5"_s);
    const double alpha = std::asin(0.8), beta = std::asin(20 / 37.5);
    const double turn = 2 * (alpha - beta);
    const double m = 20 / std::sin(turn);
    const double width = 2 * (37.5 - m) * std::tan(turn);
    const QString spot = part<QLabel>(bench, u"benchSpotLabel"_s)->text();
    EXPECT_EQ(spot, u"Stopa na stínítku je široká %1 mm; dopadá 81 z 81 paprsků."_s.arg(
                        QString::number(width, 'f', 2)));
}

}  // namespace
}  // namespace lumera::test
