#include "app/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace lumera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::Translations)
};

std::optional<Language> languageNamed(const QString& name) {
    if (name == QLatin1String("cs")) return Language::Czech;
    if (name == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

QTranslator* install(QCoreApplication& app, const auto& load) {
    auto translator = std::make_unique<QTranslator>(&app);
    if (!load(*translator) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

}  // namespace

Result<std::optional<Language>> requestedLanguage(const QStringList& arguments,
                                                  const QString& environment) {
    std::optional<QString> asked;
    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size())
            asked = arguments[++i];
        else if (arguments[i].startsWith(option + QLatin1Char('=')))
            asked = arguments[i].mid(option.size() + 1);
    }
    if (!asked && !environment.isEmpty()) asked = environment;
    if (!asked) return std::optional<Language>();
    if (const std::optional<Language> language = languageNamed(*asked)) return language;
    return Failure{Texts::tr("Neznámý jazyk „%1“: Lumera mluví česky (cs) nebo anglicky (en).")
                       .arg(*asked)};
}

Language systemLanguage(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return Language::Czech;
    const QString first = uiLanguages.first();
    return first == QLatin1String("en") || first.startsWith(QLatin1String("en-")) ||
                   first.startsWith(QLatin1String("en_"))
               ? Language::English
               : Language::Czech;
}

std::vector<QTranslator*> installLanguage(QCoreApplication& app, Language language,
                                          const QString& qtDirectory) {
    std::vector<QTranslator*> installed;
    if (language == Language::English) {
        if (QTranslator* program = install(app, [](QTranslator& t) {
                return t.load(QStringLiteral(":/i18n/lumera_en.qm"));
            }))
            installed.push_back(program);
    } else if (QTranslator* qt =
                   installQtTranslation(app, QLocale(QLocale::Czech, QLocale::CzechRepublic),
                                        qtDirectory)) {
        // Qt's own texts are English at their source: only Czech needs a file.
        installed.push_back(qt);
    }
    return installed;
}

QTranslator* installQtTranslation(QCoreApplication& app, const QLocale& locale,
                                  const QString& directory) {
    return install(app, [&](QTranslator& t) {
        return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory);
    });
}

}  // namespace lumera
