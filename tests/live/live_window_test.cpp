// The live experiment's window as it opens from "Nástroje": a window of its own that leaves the
// main window's scene, canvas, readout and status line as they were; its controls named for a
// screen reader and its view described in a sentence; "Uložit obrázek…" writing the view as PNG.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "app/canvasview.h"
#include "app/messageline.h"
#include "app/statusline.h"
#include "platform/canvas.h"
#include "tests/live/livewindow.h"

namespace lumera::test {
namespace {

TEST_F(LiveWindow, OpensAsAWindowOfItsOwnAndAgainAsItWasLeft) {
    EXPECT_TRUE(live->isWindow());
    EXPECT_TRUE(live->isVisible());
    EXPECT_EQ(live->windowTitle(), u"Živý pokus"_s);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClick(view, Qt::Key_Right);
    live->close();
    choose(part<QAction>(w.form.get(), u"liveExperimentAction"_s));
    EXPECT_EQ(w->findChildren<LiveExperiment*>().size(), 1);
    EXPECT_TRUE(live->isVisible());
    EXPECT_DOUBLE_EQ(model->setup().lensX, 4.0);
}

// The default: a glass ball (n2 = 1.5) of radius 25 mm in air, a beam of 81 rays 20 mm high.
TEST_F(LiveWindow, StartsWithAGlassBallInABeamAndItsFigures) {
    EXPECT_EQ(readoutLines(), (QStringList{
                                  u"Paraxiální ohnisko F′: 37.50 mm od středu čočky (skutečné)"_s,
                                  u"Okrajový paprsek ve výšce 20.00 mm protíná osu v M: 30.01 mm "
                                  u"od středu"_s,
                                  u"Podélná sférická vada M − F′: -7.49 mm"_s,
                                  u"Vzdálenosti od středu čočky, kladné ve směru světla"_s,
                              }));
    EXPECT_EQ(view->accessibleDescription(),
              u"Kulová čočka o poloměru 25.00 mm se středem na ose v x = 0.00 mm, rovnoběžný "
              "svazek 81 paprsků o poloviční výšce 20.00 mm, skutečné paraxiální ohnisko 37.50 mm "
              "od středu čočky."_s);
    EXPECT_EQ(part<QDoubleSpinBox>(live, u"liven1Box"_s)->text(), u"1.000"_s);
    EXPECT_EQ(part<QDoubleSpinBox>(live, u"liven2Box"_s)->text(), u"1.500"_s);
    EXPECT_EQ(part<QSpinBox>(live, u"liveRaysBox"_s)->value(), 81);
    EXPECT_EQ(part<QComboBox>(live, u"liveMaterialBox"_s)->currentText(), u"vlastní n"_s);
    EXPECT_EQ(part<QCheckBox>(live, u"liveWhiteLightBox"_s)->text(), u"Bílé světlo"_s);
    EXPECT_EQ(part<QPushButton>(live, u"liveSaveButton"_s)->text(), u"Uložit obrázek…"_s);
    // Rays drawn: the axis ray's path behind the lens is lit.
    const QImage image = view->grab().toImage();
    const QColor behind = colourAt(image, at(-300, 0));
    EXPECT_GT(behind.red() + behind.green(), 200);
}

TEST_F(LiveWindow, LeavesTheMainWindowsSceneCanvasReadoutAndStatusAsTheyWere) {
    const QImage canvasBefore = w->canvas().image().copy();
    const QString titleBefore = w->StatusBar1->panelText(0);
    QTest::mousePress(view, Qt::LeftButton, {}, at(0, 100));
    for (int y = 110; y <= 200; y += 30) QTest::mouseMove(view, at(0, y));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(0, 200));
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(w->scene().counts(), SceneCounts{});
    EXPECT_TRUE(w->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(w->StatusBar1->panelText(0), titleBefore);
    EXPECT_EQ(w->canvas().image(), canvasBefore);
    EXPECT_EQ(w->scene().n2, 1.33167);
}

// Every control says what it is to a screen reader; the view says what it shows.
TEST_F(LiveWindow, EveryControlHasAnAccessibleName) {
    int checked = 0;
    for (QWidget* control : live->findChildren<QWidget*>()) {
        const bool isControl =
            qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QSlider*>(control) || qobject_cast<QAbstractButton*>(control) ||
            control == view || control->objectName() == u"liveChart"_s;
        if (!isControl || qobject_cast<QAbstractSpinBox*>(control->parent())) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 13);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    EXPECT_EQ(a->text(QAccessible::Name), u"Pohled pokusu"_s);
    EXPECT_TRUE(a->text(QAccessible::Description).startsWith(u"Kulová čočka o poloměru"_s));
    EXPECT_EQ(part<QSlider>(live, u"liven2Slider"_s)->accessibleName(),
              u"Index lomu n2, posuvník"_s);
}

TEST_F(LiveWindow, SaveWritesTheViewAsPngAndSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"pokus.png"_s);
    w.rec.saveDialog->answers = {path};
    QTest::mouseClick(part<QPushButton>(live, u"liveSaveButton"_s), Qt::LeftButton);
    ASSERT_EQ(w.rec.saveDialog->asked.size(), 1u);
    EXPECT_EQ(w.rec.saveDialog->asked[0].caption, u"Uložit obrázek"_s);
    EXPECT_TRUE(w.rec.saveDialog->asked[0].path.endsWith(u"/zivy-pokus.png"_s));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), view->size() * view->devicePixelRatio());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              view->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(part<MessageLine>(live, u"liveNote"_s)->message(),
              u"Obrázek uložen: %1"_s.arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(w.rec.errors->messages.isEmpty());

    // Into a folder that is not there: nothing written, the reason in the window's line.
    const QString nowhere = dir.filePath(u"chybí/pokus.png"_s);
    w.rec.saveDialog->answers = {nowhere};
    QTest::mouseClick(part<QPushButton>(live, u"liveSaveButton"_s), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(
        part<MessageLine>(live, u"liveNote"_s)
            ->message()
            .startsWith(u"Soubor %1 nelze uložit: "_s.arg(QDir::toNativeSeparators(nowhere))));
    // Cancel: nothing asked of the file system, nothing said.
    const QString before = part<MessageLine>(live, u"liveNote"_s)->message();
    QTest::mouseClick(part<QPushButton>(live, u"liveSaveButton"_s), Qt::LeftButton);
    EXPECT_EQ(part<MessageLine>(live, u"liveNote"_s)->message(), before);
    EXPECT_EQ(w->StatusBar1->panelText(0), u"Ready"_s);
}

// Drawn at the device's resolution, whatever its pixel ratio: a ray of a beam of two (at +-20 mm,
// away from the axis line) lights one or two device pixels across, centred on its height.
TEST_F(LiveWindow, ARayIsADevicePixelWideAtAnyPixelRatio) {
    auto* rays = part<QSpinBox>(live, u"liveRaysBox"_s);
    rays->setFocus();
    QTest::keyClick(rays, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rays, u"2"_s);
    ASSERT_EQ(model->trace().rayCount(), 2);
    const QImage image = view->grab().toImage();
    const double dpr = view->devicePixelRatioF();
    ASSERT_EQ(image.size(), view->size() * dpr);
    for (const double worldY : {80.0, -80.0}) {
        SCOPED_TRACE(worldY);
        const QPointF point = QPointF(at(-400, worldY)) * dpr;
        const double expected = (view->height() / 2.0 - worldY * scale()) * dpr;
        const int column = int(point.x());
        int lit = 0;
        double weight = 0, moment = 0;
        for (int y = int(expected) - 6; y <= int(expected) + 6; ++y) {
            const int v = qGray(image.pixel(column, y));
            if (v > 8) ++lit;
            weight += v;
            moment += v * y;
        }
        EXPECT_GE(lit, 1);
        EXPECT_LE(lit, 2);
        EXPECT_NEAR(moment / weight, expected, 0.5);
    }
}

}  // namespace
}  // namespace lumera::test
