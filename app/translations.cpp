/*
 * Turns the command line, the environment and a locale into installed translators. The .qm file
 * names in a directory are the one list of languages: a requested language is checked against
 * them, while a locale is matched by Qt's own lookup. The language of the program's file then
 * decides which Qt translation is looked up, so a locale's other languages cannot mix in.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <memory>

namespace lumera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::Translations)
};

const QString kProgram = QStringLiteral("lumera");
const QString kSeparator = QStringLiteral("_");

// `app` is the parent from the start, but the unique_ptr deletes the translator on either failure;
// only release() leaves it to `app`.
QTranslator* install(QCoreApplication& app, const auto& load) {
    auto translator = std::make_unique<QTranslator>(&app);
    if (!load(*translator) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

}  // namespace

QStringList programLanguages(const QString& directory) {
    const QString prefix = kProgram + kSeparator;
    QStringList languages;
    // "lumera_en.qm" loses the 7 characters of the prefix, then the 3 of ".qm", leaving "en".
    for (const QString& file :
         QDir(directory).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        languages << file.mid(prefix.size()).chopped(3);
    return languages;
}

Result<std::optional<QLocale>> requestedLanguage(const QStringList& arguments,
                                                 const QString& environment,
                                                 const QString& directory) {
    std::optional<QString> asked;
    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The last option given wins. A trailing `--lang` without a value is ignored, whereas
        // `--lang=` counts as an empty request, which keeps the environment from being consulted.
        if (arguments[i] == option && i + 1 < arguments.size())
            asked = arguments[++i];
        else if (arguments[i].startsWith(option + QLatin1Char('=')))
            asked = arguments[i].mid(option.size() + 1);
    }
    if (!asked && !environment.isEmpty()) asked = environment;
    if (!asked) return std::optional<QLocale>();
    const QStringList languages = programLanguages(directory);
    // The match is exact and case-sensitive: with "en" on offer, "EN" fails.
    if (languages.contains(*asked)) return std::optional<QLocale>(QLocale(*asked));
    return Failure{Texts::tr("Neznámý jazyk „%1“: Lumera mluví jazyky %2.")
                       .arg(*asked, languages.join(QStringLiteral(", ")))};
}

std::vector<QTranslator*> installLanguage(QCoreApplication& app, const QLocale& locale,
                                          const QString& qtDirectory, const QString& directory) {
    std::vector<QTranslator*> installed;
    // The language of the file found (the one its .ts names), Czech where none was found.
    QLocale spoken(QLocale::Czech, QLocale::CzechRepublic);
    auto program = std::make_unique<QTranslator>(&app);
    if (program->load(locale, kProgram, kSeparator, directory)) {
        if (!program->language().isEmpty()) spoken = QLocale(program->language());
        // Czech's file is empty, and Qt installs no empty translator: nothing to translate.
        if (!program->isEmpty() && QCoreApplication::installTranslator(program.get()))
            installed.push_back(program.release());
    }
    // Asks for `spoken`, not `locale`: a German locale that fell back to Czech would otherwise get
    // German buttons.
    if (QTranslator* qt = installQtTranslation(app, spoken, qtDirectory)) installed.push_back(qt);
    return installed;
}

QTranslator* installQtTranslation(QCoreApplication& app, const QLocale& locale,
                                  const QString& directory) {
    return install(app, [&](QTranslator& t) {
        return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory);
    });
}

}  // namespace lumera
