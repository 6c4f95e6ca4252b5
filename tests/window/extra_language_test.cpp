// A language is a translation file: this program is built with one more, a German
// translations/lumera_de.ts of a few texts, in its resources beside the program's own, and with
// no other change speaks it where asked and where the locale is German.

#include <QMenuBar>
#include <QTranslator>

#include "app/translations.h"
#include "window/windowtest.h"

namespace lumera::test {
namespace {

struct InstalledLanguage {
    std::vector<QTranslator*> translators;
    explicit InstalledLanguage(const QLocale& locale)
        : translators(installLanguage(*qApp, locale)) {}
    ~InstalledLanguage() {
        for (QTranslator* t : translators) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;
};

TEST(ExtraLanguage, IsOneOfTheProgramsLanguages) {
    EXPECT_EQ(programLanguages(), (QStringList{u"cs"_s, u"de"_s, u"en"_s}));
}

TEST(ExtraLanguage, IsTakenByTheOptionAndTheEnvironment) {
    const auto option = requestedLanguage({u"lumera"_s, u"--lang"_s, u"de"_s}, QString());
    ASSERT_TRUE(option);
    ASSERT_TRUE(option.value().has_value());
    EXPECT_EQ(option.value()->language(), QLocale::German);
    const auto environment = requestedLanguage({u"lumera"_s}, u"de"_s);
    ASSERT_TRUE(environment && environment.value().has_value());
    EXPECT_EQ(environment.value()->language(), QLocale::German);
    const auto unknown = requestedLanguage({u"lumera"_s, u"--lang=fr"_s}, QString());
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.reason().endsWith(u"cs, de, en."_s)) << unknown.reason().toStdString();
}

// A German locale gets the German file: its texts in German, the others in Czech, the source.
TEST(ExtraLanguage, GermanLocaleSpeaksItWithCzechWhereItHasNoText) {
    const InstalledLanguage german(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_FALSE(german.translators.empty());
    EXPECT_TRUE(german.translators[0]->filePath().endsWith(u"lumera_de.qm"_s));
    Window w;
    w->show();
    QStringList menus;
    for (QAction* a : w->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{u"Zeichnen"_s, u"Nastavení"_s, u"&Werkzeuge"_s}));
    EXPECT_EQ(w->Button3->text(), u"Bodovy bez krokovani"_s);
}

// English and Czech stay as they were beside it.
TEST(ExtraLanguage, LeavesEnglishAndCzechAsTheyWere) {
    {
        const InstalledLanguage english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(QCoreApplication::translate("lumera::MainWindow", "Vykreslit"), u"Draw"_s);
    }
    const InstalledLanguage czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    EXPECT_EQ(QCoreApplication::translate("lumera::MainWindow", "Vykreslit"), u"Vykreslit"_s);
}

}  // namespace
}  // namespace lumera::test
