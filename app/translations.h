#pragma once
// Qt's own texts (the standard buttons, the dialogs) in the user's language.

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;
class QLocale;
class QTranslator;

namespace lumera {

// Loads Qt's translation "qtbase" for `locale` from `directory` (by default where Qt keeps its
// translations) and installs it in `app`, which owns it. Returns the installed translator, or
// nullptr, with nothing changed, where no file fits the locale.
QTranslator* installQtTranslation(
    QCoreApplication& app, const QLocale& locale,
    const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace lumera
