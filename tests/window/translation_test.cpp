// Qt's own texts in the user's language: the translation is installed where Qt's file for the
// locale exists, and the program starts as ever where none does.

#include "app/translations.h"
#include "window/windowtest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTranslator>

namespace lumera::test {
namespace {

// What the standard buttons say, on a button box and on the input dialog the window asks with.
struct ButtonTexts {
    QString ok, cancel;
    bool operator==(const ButtonTexts&) const = default;
};
void PrintTo(const ButtonTexts& t, std::ostream* os) {
    *os << '{' << t.ok.toStdString() << ", " << t.cancel.toStdString() << '}';
}

ButtonTexts buttonBoxTexts() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return {box.button(QDialogButtonBox::Ok)->text(), box.button(QDialogButtonBox::Cancel)->text()};
}

ButtonTexts inputDialogTexts() {
    QInputDialog dialog;
    dialog.setLabelText(u"Index lomu n2"_s);
    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>();
    if (!box) return {};
    return {box->button(QDialogButtonBox::Ok)->text(),
            box->button(QDialogButtonBox::Cancel)->text()};
}

// Removes and deletes the translator a test installed.
struct InstalledTranslator {
    QTranslator* translator;
    ~InstalledTranslator() {
        if (!translator) return;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};

const QLocale kCzech(QLocale::Czech, QLocale::CzechRepublic);

TEST(QtTranslation, CzechFileIsInstalledAndTheButtonsReadCzech) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(dir + u"/qtbase_cs.qm"_s))
        GTEST_SKIP() << "Qt's Czech translation is not installed in " << dir.toStdString();
    ASSERT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Cancel"_s}));

    const InstalledTranslator installed{installQtTranslation(*qApp, kCzech)};
    ASSERT_NE(installed.translator, nullptr);
    EXPECT_FALSE(installed.translator->isEmpty());
    EXPECT_EQ(installed.translator->parent(), qApp);
    EXPECT_EQ(QFileInfo(installed.translator->filePath()), QFileInfo(dir + u"/qtbase_cs.qm"_s));
    EXPECT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Zrušit"_s}));
    EXPECT_EQ(inputDialogTexts(), (ButtonTexts{u"OK"_s, u"Zrušit"_s}));
}

TEST(QtTranslation, MissingFileInstallsNothingAndTheWindowStartsAsEver) {
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const InstalledTranslator installed{installQtTranslation(*qApp, kCzech, empty.path())};
    EXPECT_EQ(installed.translator, nullptr);
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
    EXPECT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Cancel"_s}));

    Window w;
    w->show();
    EXPECT_EQ(status(*w.form), (StatusState{u"Ready"_s, QString(), clBtnFace}));
    click(w->Button3);
    EXPECT_EQ(w->scene().lines.size(), 45u);
    EXPECT_TRUE(w->StatusBar1->panelText(0).startsWith(u"alfa: "_s));
}

// The test environment's locale (C) has no file of Qt's: the program then starts as it did
// before it loaded translations.
TEST(QtTranslation, LocaleWithoutAFileInstallsNothing) {
    const InstalledTranslator installed{installQtTranslation(*qApp, QLocale::c())};
    EXPECT_EQ(installed.translator, nullptr);
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
}

}  // namespace
}  // namespace lumera::test
