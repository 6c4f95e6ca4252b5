/*
 * Starts the application, installs the Qt translation before the window's widgets exist, and sends
 * the application's error reports to the window once it is built.
 */
#include "application.h"
#include "mainwindow.h"
#include "translations.h"

#include <QIcon>
#include <QLocale>

int main(int argc, char** argv) {
    lumera::Application app(argc, argv);
    lumera::installQtTranslation(app, QLocale());
#ifdef LUMERA_HAS_ICON
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumera.svg")));
#endif
    lumera::MainWindow window;
    app.setErrorReport([&window](const QString& message) { window.reportError(message); });
    window.show();
    return app.exec();
}
