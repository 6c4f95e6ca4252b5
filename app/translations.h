#pragma once
// The language the program speaks, and Qt's own texts (the standard buttons, the dialogs) in the
// same language. The program's texts are Czech at their source; English comes from its
// translation, built from translations/lumera_en.ts into the program's resources.

#include "app/result.h"

#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;
class QLocale;
class QTranslator;

namespace lumera {

enum class Language { Czech, English };

// The language the command line asks for with `--lang cs|en` (or `--lang=en`), or else the
// environment variable LUMERA_LANG (`environment`, "cs" or "en"); none where neither names one.
// A value that names no language of the program's fails with a sentence saying so.
Result<std::optional<Language>> requestedLanguage(const QStringList& arguments,
                                                  const QString& environment);

// English where the first of the user's interface languages (QLocale::uiLanguages() of the
// system locale, which LANGUAGE and LC_MESSAGES set) is English, Czech otherwise.
Language systemLanguage(const QStringList& uiLanguages);

// Installs in `app`, which owns them, the program's translation for `language` (none for Czech,
// the language of its texts) and Qt's own translation "qtbase" for the same language from
// `qtDirectory` (by default where Qt keeps its translations). Returns the translators
// installed, the program's first; a file that is missing is skipped, and the program then
// speaks Czech, or Qt English, as without it.
std::vector<QTranslator*> installLanguage(
    QCoreApplication& app, Language language,
    const QString& qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// Loads Qt's translation "qtbase" for `locale` from `directory` and installs it in `app`, which
// owns it. Returns the installed translator, or nullptr, with nothing changed, where no file
// fits the locale.
QTranslator* installQtTranslation(
    QCoreApplication& app, const QLocale& locale,
    const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace lumera
