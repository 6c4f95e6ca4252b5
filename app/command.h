#pragma once
// Every command of the window runs through here: an error that escapes it (an arithmetic fault
// of a refraction, a number beyond the canvas, a conversion error the command does not explain)
// is shown in the error box, and the program goes on with what the command appended and drew.

#include "platform/errors.h"

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace lumera {

// The application's error box: shows the message of an error that ended a command, modally.
using ErrorBox = std::function<void(const QString& message)>;

template <typename Command>
void runCommand(const ErrorBox& errorBox, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& e) {
        errorBox(errorMessage(e));
    }
}

// The fault of a menu table whose row gives a part an item it has no command for: raised while
// the window is built, so that such a row ends the start instead of leaving a dead menu item.
class UnknownCommand : public std::logic_error {
  public:
    UnknownCommand(const QString& part, const QString& objectName)
        : std::logic_error(QStringLiteral("%1 has no command for the menu item \"%2\"")
                               .arg(part, objectName)
                               .toStdString()) {}
};

// A slot that runs `command` so; `errorBox` must outlive it.
template <typename Command>
auto guarded(const ErrorBox& errorBox, Command command) {
    return [&errorBox, command = std::move(command)] { runCommand(errorBox, command); };
}

}  // namespace lumera
