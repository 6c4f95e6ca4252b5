#include "app/application.h"

#include "platform/errors.h"

#include <exception>

namespace lumera {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Lumera"));
    setDesktopFileName(QStringLiteral("lumera"));
}

void Application::setErrorReport(std::function<void(const QString&)> report) {
    report_ = std::move(report);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (report_) report_(errorMessage(e));
    }
    return false;
}

}  // namespace lumera
