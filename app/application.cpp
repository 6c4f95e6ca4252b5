#include "app/application.h"

#include "platform/errors.h"

#include <csignal>
#include <exception>

namespace lumera {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Lumera"));
    setDesktopFileName(QStringLiteral("lumera"));
    // A write beyond the file size limit (RLIMIT_FSIZE) would end the program by SIGXFSZ, the
    // scene lost; ignored, the write fails with EFBIG and the save reports it.
    std::signal(SIGXFSZ, SIG_IGN);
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
    // After an exception the event counts as not handled.
    return false;
}

}  // namespace lumera
