#include "app/application.h"
#include "app/mainwindow.h"
#include "app/translations.h"

#include <QIcon>
#include <QLocale>

int main(int argc, char** argv) {
    lumera::Application app(argc, argv);
    lumera::installQtTranslation(app, QLocale());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumera.svg")));
    lumera::MainWindow window;
    app.setErrorReport([&window](const QString& message) { window.showError(message); });
    window.show();
    return app.exec();
}
