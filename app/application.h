#pragma once
// The application object. Every event handler of the window runs through a guard that catches
// the errors escaping it and shows them in the error box, so that the program goes on; notify()
// is the last line for anything that escapes elsewhere.

#include <QApplication>

namespace lumera {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace lumera
