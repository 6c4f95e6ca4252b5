// The program's language and Qt's own texts in the same language: the choice by the command
// line, the environment and the system; Czech with Qt's Czech buttons whatever the locale;
// English through the program's translation, with the demonstrations, a sweep and the menu.

#include "app/translations.h"
#include "window/windowtest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>

namespace lumera::test {
namespace {

// What the standard buttons say, on a button box and on the input dialog the window asks with.
struct ButtonTexts {
    QString ok, cancel;
    bool operator==(const ButtonTexts&) const = default;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// ButtonTexts. A failed comparison then shows {OK, Cancel} instead of raw bytes.
void PrintTo(const ButtonTexts& t, std::ostream* os) {
    *os << '{' << t.ok.toStdString() << ", " << t.cancel.toStdString() << '}';
}

// The box is built anew at each call because a standard button takes its text when it is created.
// The result therefore reflects the translators installed at the moment of the call.
ButtonTexts buttonBoxTexts() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return {box.button(QDialogButtonBox::Ok)->text(), box.button(QDialogButtonBox::Cancel)->text()};
}

ButtonTexts inputDialogTexts() {
    QInputDialog dialog;
    dialog.setLabelText(u"Index lomu n2"_s);
    // QInputDialog builds its button box only when it becomes visible, so without show() the
    // search below would find none.
    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>();
    // Two empty strings make the caller's comparison fail with a readable message, where going on
    // would dereference null.
    if (!box) return {};
    return {box->button(QDialogButtonBox::Ok)->text(),
            box->button(QDialogButtonBox::Cancel)->text()};
}

// Removes and deletes the translator a test installed.
struct InstalledTranslator {
    // Null when nothing was installed; otherwise owned here and deleted at the end of the test.
    QTranslator* translator;
    // Runs even when an ASSERT leaves the test early. A translator left behind would turn Cancel
    // into Zrušit for later tests that expect Qt's English texts.
    ~InstalledTranslator() {
        if (!translator) return;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};

const QLocale kCzech(QLocale::Czech, QLocale::CzechRepublic);

TEST(QtTranslation, CzechFileIsInstalledAndTheButtonsReadCzech) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The file belongs to the Qt installation, so its absence skips the test and does not fail it.
    if (!QFileInfo::exists(dir + u"/qtbase_cs.qm"_s))
        GTEST_SKIP() << "Qt's Czech translation is not installed in " << dir.toStdString();
    // The state before the installation. OK reads the same in both languages, so only the change
    // from Cancel to Zrušit shows that the translation took effect.
    ASSERT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Cancel"_s}));

    const InstalledTranslator installed{installQtTranslation(*qApp, kCzech)};
    ASSERT_NE(installed.translator, nullptr);
    EXPECT_FALSE(installed.translator->isEmpty());
    // The application is the parent, so it would delete the translator at its own end. Deleting it
    // earlier is still correct, since a QObject leaves its parent's list when destroyed.
    EXPECT_EQ(installed.translator->parent(), qApp);
    // QFileInfo compares the files meant, so a different spelling of the same path does not
    // matter.
    EXPECT_EQ(QFileInfo(installed.translator->filePath()), QFileInfo(dir + u"/qtbase_cs.qm"_s));
    EXPECT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Zrušit"_s}));
    EXPECT_EQ(inputDialogTexts(), (ButtonTexts{u"OK"_s, u"Zrušit"_s}));
}

TEST(QtTranslation, MissingFileInstallsNothingAndTheWindowStartsAsEver) {
    // A directory that exists but holds no files, passed as the third argument in place of Qt's
    // own translation directory.
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const InstalledTranslator installed{installQtTranslation(*qApp, kCzech, empty.path())};
    EXPECT_EQ(installed.translator, nullptr);
    // A null result alone would not reveal a translator that was created as a child of the
    // application and then left there after failing to load. This also relies on earlier tests
    // having removed theirs.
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

// ---- The program's language -----------------------------------------------------------------

struct RequestCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    QStringList arguments;  // after the program's name
    // Handed to requestedLanguage as an argument, so a case does not depend on the variables set
    // on the machine.
    const char16_t* environment;
    // Empty both when nothing was asked for and when the value was refused; the next field tells
    // the two apart.
    std::optional<QLocale::Language> language;  // asked for
    bool refused = false;                       // a value that names no language
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// The option wins over the environment, and the last of several options wins. A trailing --lang
// without a value asks for nothing, while an unknown value is refused. Names must match exactly:
// en is accepted but EN is not, and a path that ends in a translation's file name is refused like
// any unknown name.
const RequestCase kRequests[] = {
    {"Nothing", {}, u"", std::nullopt},
    {"OptionCzech", {u"--lang"_s, u"cs"_s}, u"", QLocale::Czech},
    {"OptionEnglish", {u"--lang"_s, u"en"_s}, u"", QLocale::English},
    {"OptionWithEquals", {u"--lang=en"_s}, u"", QLocale::English},
    {"EnvironmentAlone", {}, u"en", QLocale::English},
    {"OptionBeforeEnvironment", {u"--lang"_s, u"cs"_s}, u"en", QLocale::Czech},
    {"LastOptionCounts", {u"--lang=en"_s, u"--lang"_s, u"cs"_s}, u"", QLocale::Czech},
    {"OptionWithoutValue", {u"--lang"_s}, u"", std::nullopt},
    {"OtherArgumentsIgnored", {u"-platform"_s, u"offscreen"_s}, u"", std::nullopt},
    {"UnknownOption", {u"--lang"_s, u"de"_s}, u"", std::nullopt, true},
    {"UnknownEnvironment", {}, u"EN", std::nullopt, true},
    {"NoFileName", {u"--lang"_s, u"../lumera_en"_s}, u"", std::nullopt, true},
};

class RequestedLanguage : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestedLanguage, ComesFromTheCommandLineThenTheEnvironment) {
    const RequestCase& c = GetParam();
    // The result has two layers: the outer one fails for a refused value, the inner optional is
    // empty when no language was asked for. The program's name goes first, as in a real argument
    // list.
    const auto requested =
        requestedLanguage(QStringList{u"lumera"_s} + c.arguments, QString::fromUtf16(c.environment));
    if (c.refused) {
        ASSERT_FALSE(requested);
        // Only the end of the message is compared, the part that lists the languages on offer.
        EXPECT_TRUE(requested.reason().endsWith(u"Lumera mluví jazyky cs, en."_s))
            << requested.reason().toStdString();
        return;
    }
    ASSERT_TRUE(requested);
    // Must be an ASSERT, because the optional is dereferenced below when the case names a
    // language.
    ASSERT_EQ(requested.value().has_value(), c.language.has_value());
    if (c.language) {
        EXPECT_EQ(requested.value()->language(), *c.language);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestedLanguage, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramLanguages, AreItsTranslationFiles) {
    // The order counts too; the refusal message names the languages in the same order, cs before
    // en.
    EXPECT_EQ(programLanguages(), (QStringList{u"cs"_s, u"en"_s}));
}

// The translators a test installed, removed and deleted again at its end.
struct InstalledLanguage {
    // In the order installLanguage returns them; SystemLanguage reads the last one as Qt's.
    std::vector<QTranslator*> translators;
    explicit InstalledLanguage(const QLocale& locale) : translators(installLanguage(*qApp, locale)) {}
    ~InstalledLanguage() {
        for (QTranslator* t : translators) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    // Not copyable, as two copies would each delete the same translators.
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;
};

// The locale's language where the program has a file for it, Czech otherwise, and Qt's own
// texts in the same language.
struct SystemCase {
    const char* name;
    QLocale locale;
    // What the source text Vykreslit must become once the language is installed.
    const char16_t* firstMenu;
    const char16_t* qtFile;  // Qt's translation installed; none for English, Qt's own language
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

// C and German have no program file and fall back to Czech, Qt's buttons included. Both English
// rows expect the same single file, so the territory makes no difference.
const SystemCase kSystems[] = {
    {"CLocale", QLocale::c(), u"Vykreslit", u"qtbase_cs.qm"},
    {"AmericanEnglish", QLocale(QLocale::English, QLocale::UnitedStates), u"Draw", nullptr},
    {"BritishEnglish", QLocale(QLocale::English, QLocale::UnitedKingdom), u"Draw", nullptr},
    {"Czech", QLocale(QLocale::Czech, QLocale::CzechRepublic), u"Vykreslit", u"qtbase_cs.qm"},
    {"German", QLocale(QLocale::German, QLocale::Germany), u"Vykreslit", u"qtbase_cs.qm"},
};

class SystemLanguage : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemLanguage, IsTheLocalesWhereTheProgramHasAFileOtherwiseCzech) {
    const SystemCase& c = GetParam();
    const QString qtFile = c.qtFile ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u'/' +
                                          QString::fromUtf16(c.qtFile)
                                    : QString();
    if (c.qtFile && !QFileInfo::exists(qtFile))
        GTEST_SKIP() << qtFile.toStdString() << " is not installed";
    const InstalledLanguage installed(c.locale);
    // The source texts are Czech. With no translation for it, translate() returns the source text
    // itself, which is why the Czech rows expect Vykreslit unchanged. The context must be the
    // class name in full.
    EXPECT_EQ(QCoreApplication::translate("lumera::MainWindow", "Vykreslit"),
              QString::fromUtf16(c.firstMenu));
    // Guards back() and the index below, which are undefined on an empty vector.
    ASSERT_FALSE(installed.translators.empty());
    if (c.qtFile) {
        EXPECT_EQ(QFileInfo(installed.translators.back()->filePath()), QFileInfo(qtFile));
    } else {
        // Exactly one translator: the program's file. Qt's source texts are already English.
        ASSERT_EQ(installed.translators.size(), 1u);
        EXPECT_TRUE(installed.translators[0]->filePath().endsWith(u"lumera_en.qm"_s));
    }
}

// Czech is a file of its own, found by the same lookup as the others, before any later
// language of the user's list.
TEST(CzechFile, IsFoundForTheCzechLocaleAndTranslatesNothing) {
    QTranslator czech;
    // The lookup tries the full locale name first and then shortens it, so cs_CZ leads to
    // lumera_cs.
    ASSERT_TRUE(czech.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), u"lumera"_s, u"_"_s,
                           kProgramTranslations));
    // The language is read from the loaded file, so this shows that the Czech file was found and
    // not one for a later language in the list.
    EXPECT_TRUE(czech.language().startsWith(u"cs"_s)) << czech.language().toStdString();
    EXPECT_TRUE(czech.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Systems, SystemLanguage, ::testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

// Czech, the program's language: Qt's buttons read Czech whatever the locale, and the number
// formats still follow the locale.
class CzechUnderLocale : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(CzechUnderLocale, QtButtonsReadCzech) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(dir + u"/qtbase_cs.qm"_s))
        GTEST_SKIP() << "Qt's Czech translation is not installed in " << dir.toStdString();
    // The locale under test deliberately differs from the Czech passed to installLanguage below.
    const LocaleScope locale(GetParam() == QLocale::C ? QLocale::c()
                                                      : QLocale(QLocale::English, QLocale::UnitedStates));
    const InstalledLanguage czech(kCzech);
    ASSERT_EQ(czech.translators.size(), 1u) << "Qt's alone: the program's Czech file is empty";
    EXPECT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Zrušit"_s}));
    EXPECT_EQ(inputDialogTexts(), (ButtonTexts{u"OK"_s, u"Zrušit"_s}));

    Window w;
    w->show();
    EXPECT_EQ(w->menuBar()->actions().first()->text(), u"Vykreslit"_s);
    click(w->Button3);
    // The words follow the language and the digits the locale: alfa is Czech, but a Czech number
    // format would give 27,102.
    EXPECT_EQ(w->StatusBar1->panelText(0), u"alfa: 27.102° beta: 37.349"_s) << "a dot locale";
}

INSTANTIATE_TEST_SUITE_P(Locales, CzechUnderLocale,
                         ::testing::Values(QLocale::C, QLocale::English),
                         [](const auto& info) {
                             return std::string(info.param == QLocale::C ? "C" : "en_US");
                         });

// English: the program's translation, and Qt's own texts in their own English.
class EnglishWindow : public ::testing::Test {
protected:
    // Must be declared before the window: members are built in this order, so the translators are
    // in place when the window creates its texts. They are destroyed in reverse, so the window
    // goes first.
    InstalledLanguage english{QLocale(QLocale::English, QLocale::UnitedStates)};
    Window w;
};

TEST_F(EnglishWindow, SpeaksEnglishThroughTheMenusTheDemonstrationsAndTheSweep) {
    ASSERT_FALSE(english.translators.empty()) << "no English translation in the resources";
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Lumera - Imaging by refraction"_s);
    QStringList menus;
    for (QAction* a : w->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{u"Draw"_s, u"Settings"_s, u"&Tools"_s}));
    EXPECT_EQ(w->Ve1->text(), u"All"_s);
    EXPECT_EQ(w->Indexlomun21->text(), u"Refractive index n2"_s);
    EXPECT_EQ(w->quitAction->text(), u"&Quit"_s);
    EXPECT_EQ(w->Button3->text(), u"Point source"_s);
    EXPECT_EQ(w->Button7->text(), u"Sweep"_s);
    EXPECT_EQ(w->StatusBar1->panelText(0), u"Ready"_s);  // as in Czech
    EXPECT_EQ(buttonBoxTexts(), (ButtonTexts{u"OK"_s, u"Cancel"_s}));

    click(w->Button5);
    // The Czech window begins this panel with alfa, so the spelling tells which language was used.
    EXPECT_TRUE(w->StatusBar1->panelText(0).startsWith(u"alpha: "_s))
        << w->StatusBar1->panelText(0).toStdString();
    EXPECT_EQ(w->StatusBar1->panelText(1), u"°"_s);
    EXPECT_EQ(w->ComboBoxBody->itemText(0), u"point0"_s);

    click(w->Button7);
    // The timer's handler is called directly, 41 times for k from 0 to 40, so the test need not
    // wait for real ticks. The expected status and memo line belong to exactly this step.
    for (int k = 0; k < 41; ++k) w->Timer1Timer();  // down to the ray along the axis
    EXPECT_EQ(status(*w.form), (StatusState{u"info"_s, u"The ray crosses the x axis at x=1E25"_s,
                                            clBtnFace}));
    EXPECT_EQ(w->Memo1->toPlainText().split(u'\n').last(), u"2.5E24"_s);

    // The answer has to be queued before the menu item is chosen, because choosing it asks for the
    // value at once.
    w.rec.dialog->answers.push_back(u"abc"_s);
    choose(w->Indexlomun21);
    EXPECT_EQ(status(*w.form), (StatusState{u"Error!"_s, u"Enter a real number!"_s, clRed}));
    // The count runs from the window's creation, so it also shows that the sweep and the drawing
    // before it made no sound.
    EXPECT_EQ(w.rec.tone->tones.size(), 1u);
}

// In English, too, every label and button of the entry panel holds its text.
TEST_F(EnglishWindow, EntryPanelTextsFitTheirBoxes) {
    w->show();
    w->entryPanelAction->trigger();
    int checked = 0;
    for (QWidget* control : w->PageControl1->findChildren<QWidget*>()) {
        // The search is recursive and returns widgets of many kinds; only labels and push buttons
        // are measured.
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control)) continue;
        // The checks below do not stop the loop, so the trace names the control and its text in
        // each failure.
        SCOPED_TRACE(control->objectName().toStdString() + " " +
                     control->property("text").toString().toStdString());
        // The size hint follows the current text and font, so a translation too long for its fixed
        // box fails here.
        EXPECT_GE(control->width(), control->sizeHint().width());
        EXPECT_GE(control->height(), control->sizeHint().height());
        // A widget's geometry is given in its parent's coordinates, so it can be compared directly
        // with the parent's own rectangle.
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
        ++checked;
    }
    // Without the total of 17 the test would pass even if the search found no controls at all.
    EXPECT_EQ(checked, 11 + 6);
    EXPECT_EQ(w->TabSheet2->findChild<QLabel*>(u"Label6"_s)->text(), u"through:"_s);
}

}  // namespace
}  // namespace lumera::test
