// Every English text fits the widget that shows it: a table over the widgets of the main window
// (its entry panel's three tabs included), the live window and the plot window. This program is
// built into the window tests (ratio 1) and into the ratio tests (ratios 2 and 1.5), so the same
// table is checked at each.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTranslator>
#include <string>

#include "app/translations.h"
#include "window/windowtest.h"

namespace lumera::test {
namespace {

// The English translation installed for the test, removed at its end.
struct English {
    std::vector<QTranslator*> translators =
        installLanguage(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
    ~English() {
        for (QTranslator* t : translators) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

std::string nameOf(const QWidget* w) {
    std::string s = w->metaObject()->className();
    return s + " " + w->objectName().toStdString();
}

// The texts of `window`'s widgets that do not fit them, each as "widget: text (room < needed)".
// Labels and buttons need their size hint; a combo box's edit field each item's text and its
// placeholder; a tab bar each tab's whole title. Labels that wrap, and the live view's readout
// and message line (written by the live experiment), are laid out by their own rules.
QStringList misfits(QWidget* window) {
    QStringList out;
    const auto report = [&](const QWidget* w, const QString& text, int room, int needed) {
        out << u"%1: \"%2\" (%3 < %4)"_s.arg(QString::fromStdString(nameOf(w)), text)
                   .arg(room)
                   .arg(needed);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName() == u"liveReadout"_s || w->objectName() == u"liveNote"_s) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty()) continue;
            const QSize needed = label->sizeHint();
            if (label->width() < needed.width())
                report(w, label->text(), w->width(), needed.width());
            if (label->height() < needed.height())
                report(w, label->text(), w->height(), needed.height());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The text within the button's frame, where the style draws it (the size hint adds
            // margins and a minimum width besides).
            if (button->text().isEmpty()) continue;
            const int needed =
                button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) +
                2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            if (button->width() < needed) report(w, button->text(), w->width(), needed);
        } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
            if (check->text().isEmpty() || qobject_cast<QTabBar*>(check->parentWidget())) continue;
            const QSize needed = check->sizeHint();
            if (check->width() < needed.width())
                report(w, check->text(), w->width(), needed.width());
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            // The field shows each item whole, or (the colour box) elided with the whole name in
            // the tooltip while it is the current one.
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            const int icon = box->itemIcon(0).isNull() ? 0 : box->iconSize().width() + 4;
            const int room = box->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, box)
                                 .width() -
                             icon;
            const QFontMetrics metrics(box->font());
            const int current = box->currentIndex();
            if (const QString text = box->placeholderText();
                !text.isEmpty() && metrics.horizontalAdvance(text) > room)
                report(w, text, room, metrics.horizontalAdvance(text));
            for (int i = 0; i < box->count(); ++i) {
                const QString text = box->itemText(i);
                const int needed = metrics.horizontalAdvance(text);
                if (needed <= room) continue;
                box->setCurrentIndex(i);
                if (box->toolTip() != text) report(w, text, room, needed);
            }
            box->setCurrentIndex(current);
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            const QFontMetrics metrics(bar->font());
            for (int i = 0; i < bar->count(); ++i) {
                const int needed = metrics.horizontalAdvance(bar->tabText(i));
                const QRect tab = bar->tabRect(i);
                if (tab.width() < needed) report(w, bar->tabText(i), tab.width(), needed);
            }
        }
    }
    return out;
}

class EnglishFits : public ::testing::Test {
  protected:
    English english;
    Window w;
};

TEST_F(EnglishFits, EveryWidgetOfTheMainWindowAndItsEntryPanelHoldsItsText) {
    ASSERT_FALSE(english.translators.empty());
    w->show();
    w.openEntryPanel();
    ASSERT_EQ(w->Button3->text(), u"Point source"_s);
    for (int tab = 0; tab < w->PageControl1->count(); ++tab) {
        showTab(*w.form, tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(misfits(w.form.get()), QStringList()) << "tab " << tab;
    }
}

// The status line's panels hold the longest reports of their kind: the total reflection's title
// in panel 0, its angles in panel 1.
TEST_F(EnglishFits, StatusPanelsHoldTheLongestReports) {
    w->show();
    const QFontMetrics metrics(w->StatusBar1->font());
    const QString title = QCoreApplication::translate("lumera::Tracing", "Totální odraz");
    const QString angles =
        QCoreApplication::translate("lumera::Tracing", "alfa: %1° > mezní úhel: %2°")
            .arg(u"89.99999"_s, u"89.99999"_s);
    ASSERT_EQ(title, u"Total internal reflection"_s);
    EXPECT_LT(metrics.horizontalAdvance(title), w->StatusBar1->panelRect(0).width() - 4);
    EXPECT_LT(metrics.horizontalAdvance(angles), w->StatusBar1->panelRect(1).width() - 4);
}

TEST_F(EnglishFits, EveryWidgetOfTheLiveWindowHoldsItsText) {
    w->show();
    choose(w->findChild<QAction*>(u"liveExperimentAction"_s));
    auto* live = w->findChild<QWidget*>(u"liveExperiment"_s);
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(live));
    QCoreApplication::processEvents();
    ASSERT_EQ(live->windowTitle(), u"Live experiment"_s);
    EXPECT_EQ(misfits(live), QStringList());
}

TEST_F(EnglishFits, EveryWidgetOfThePlotWindowHoldsItsText) {
    w->show();
    choose(w->aberrationPlotAction);
    auto* plot = w->findChild<QWidget*>(u"aberrationPlot"_s);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plot));
    QCoreApplication::processEvents();
    ASSERT_EQ(plot->windowTitle(), u"Axis crossings"_s);
    EXPECT_EQ(misfits(plot), QStringList());
}

}  // namespace
}  // namespace lumera::test
