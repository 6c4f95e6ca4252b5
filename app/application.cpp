#include "application.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace lumera {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Lumera"));
    setDesktopFileName(QStringLiteral("lumera"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumera: %s\n", e.what());
        QMessageBox::critical(activeWindow(), QStringLiteral("Lumera"), QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace lumera
