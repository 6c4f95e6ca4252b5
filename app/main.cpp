/*
 * Settles the interface language, then builds and shows the main window and runs the event loop.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/translations.h"

#include <QIcon>
#include <QLocale>

#include <cstdio>

int main(int argc, char** argv) {
    lumera::Application app(argc, argv);
    const auto requested =
        lumera::requestedLanguage(app.arguments(), qEnvironmentVariable("LUMERA_LANG"));
    if (!requested) std::fprintf(stderr, "Lumera: %s\n", qPrintable(requested.reason()));
    // The system locale serves both when the request failed and when it succeeded without naming a
    // language.
    const QLocale language =
        requested && requested.value() ? *requested.value() : QLocale::system();
    // Must precede the window, whose constructor fetches its translated captions once.
    lumera::installLanguage(app, language);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumera.svg")));
    lumera::MainWindow window;
    app.setErrorReport([&window](const QString& message) { window.showError(message); });
    window.show();
    return app.exec();
}
