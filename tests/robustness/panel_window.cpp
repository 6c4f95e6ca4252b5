/*
 * Drives the window through its own edit boxes, tabs and buttons, then proves that it still
 * answers. Each entry helper brings its tab forward, types the values and clicks a button only
 * once every box holds exactly the typed text. The fixture opens the window with dot notation set
 * first. The health check compares scene sizes before and after one demonstration and ends with
 * the chooser test.
 */
#include "robustness/panel_window.h"

#include "app/statusline.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace lumera::test {

PanelWindow::PanelWindow() {
    useNotation(Notation::Dot);
    w->show();
    w.openEntryPanel();
}

PanelWindow::~PanelWindow() { QLocale::setDefault(QLocale::c()); }

void PanelWindow::addPoint(const QString& x, const QString& y) {
    w->PageControl1->setCurrentIndex(0);
    // ASSERT_EQ returns from this helper alone: when a box refuses text, nothing is clicked, but
    // the calling test goes on.
    ASSERT_EQ(typeText(w->EditBX, x), x);
    ASSERT_EQ(typeText(w->EditBY, y), y);
    click(w->ButtonBodAdd);
}

void PanelWindow::addCircle(const QString& m, const QString& n, const QString& r) {
    w->PageControl1->setCurrentIndex(2);
    ASSERT_EQ(typeText(w->EditCM, m), m);
    ASSERT_EQ(typeText(w->EditCN, n), n);
    ASSERT_EQ(typeText(w->EditCR, r), r);
    click(w->ButtonCircleAdd);
}

void PanelWindow::enterLine(int point, const QString& dx, const QString& dy, bool lomit) {
    w->PageControl1->setCurrentIndex(1);
    w->ComboBoxBody->setCurrentIndex(point);
    ASSERT_EQ(typeText(w->EditVX, dx), dx);
    ASSERT_EQ(typeText(w->EditVY, dy), dy);
    click(lomit ? w->Button2 : w->ButtonLineAdd);
}

void PanelWindow::expectChooserInStep() const {
    const auto& points = w->scene().points;
    // Leaves before the loop on unequal counts, since the loop indexes both lists by the same i.
    ASSERT_EQ(std::size_t(w->ComboBoxBody->count()), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString name = QStringLiteral("bod") + QString::number(i);
        EXPECT_EQ(points[i]->name, name);
        EXPECT_EQ(w->ComboBoxBody->itemText(int(i)), name);
    }
}

void PanelWindow::expectWindowStillWorks() {
    const std::size_t points = w->scene().points.size(), lines = w->scene().lines.size(),
                      circles = w->scene().circles.size();
    // Counted beforehand, so error boxes that the test itself provoked do not matter here.
    const qsizetype errors = errorCount();
    click(w->Button3);
    EXPECT_EQ(w->scene().points.size(), points + 1);
    EXPECT_EQ(w->scene().circles.size(), circles + 1);
    // The 45 rays are expected for exactly these two settings; with others the line count is left
    // unchecked.
    if (w->scene().n1 == 1.0 && w->scene().n2 == 1.33167) {
        EXPECT_EQ(w->scene().lines.size(), lines + 45);
    }
    EXPECT_EQ(errorCount(), errors) << qPrintable(lastError());
    EXPECT_NE(w->StatusBar1->panelText(0), QStringLiteral("Chyba!"));
    expectChooserInStep();
}

QString PanelWindow::lastError() const {
    return w.rec.errors->messages.isEmpty() ? QString() : w.rec.errors->messages.back();
}

}  // namespace lumera::test
