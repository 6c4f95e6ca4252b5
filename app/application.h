#pragma once
// The application object. Every handler of the window runs through a guard that shows an error
// escaping it in the error box; notify() is the last line for anything that escapes elsewhere,
// and shows it in the same box. A write beyond the file size limit fails, and does not end the
// program.

#include <QApplication>

#include <functional>

namespace lumera {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    // Where an error that escaped an event goes: the window's error box.
    void setErrorReport(std::function<void(const QString& message)> report);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const QString&)> report_;
};

}  // namespace lumera
