#pragma once
// The language the program speaks, and Qt's own texts (the standard buttons, the dialogs) in the
// same language. The program's texts are Czech at their source; every other language is a
// translation file, translations/lumera_<language>.ts, built into the program's resources as
// lumera_<language>.qm (Czech has an empty one, so that Qt's lookup finds it as it finds the
// others): a new file is a new language, with no change to the code.

#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/result.h"

class QCoreApplication;
class QTranslator;

namespace lumera {

// Where the program's translations lie: its resources.
inline const QString kProgramTranslations = QStringLiteral(":/i18n");

// The languages the program speaks, sorted: one per file lumera_<language>.qm in `directory`
// ("cs", "en", ...).
QStringList programLanguages(const QString& directory = kProgramTranslations);

// The language the command line asks for with `--lang <language>` (or `--lang=<language>`), or
// else the environment variable LUMERA_LANG (`environment`), as a locale; none where neither
// names one. A value that names none of the program's languages fails with a sentence naming
// those that it speaks.
Result<std::optional<QLocale>> requestedLanguage(const QStringList& arguments,
                                                 const QString& environment,
                                                 const QString& directory = kProgramTranslations);

// Installs in `app`, which owns them, the program's translation for `locale`, found by Qt's own
// lookup (QTranslator::load over the locale's interface languages, LANGUAGE and LC_MESSAGES
// for the system's locale, the first that has a file wins), and Qt's own translation "qtbase"
// for the language so found, from `qtDirectory`. Where no language of the locale has a file,
// the program speaks Czech, its texts' language, with Qt's Czech texts. Returns the
// translators installed, the program's first; a file that is missing is skipped.
std::vector<QTranslator*> installLanguage(
    QCoreApplication& app, const QLocale& locale,
    const QString& qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    const QString& directory = kProgramTranslations);

// Loads Qt's translation "qtbase" for `locale` from `directory` and installs it in `app`, which
// owns it. Returns the installed translator, or nullptr, with nothing changed, where no file
// fits the locale.
QTranslator* installQtTranslation(
    QCoreApplication& app, const QLocale& locale,
    const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace lumera
