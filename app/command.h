#pragma once
// Every command of the window runs through here: an error that escapes it (an arithmetic fault
// of a refraction, a number beyond the canvas, a conversion error the command does not explain)
// is shown in the error box, and the program goes on with what the command appended and drew.

#include "platform/errors.h"

#include <QString>

#include <exception>
#include <functional>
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

// A slot that runs `command` so; `errorBox` must outlive it.
template <typename Command>
auto guarded(const ErrorBox& errorBox, Command command) {
    return [&errorBox, command = std::move(command)] { runCommand(errorBox, command); };
}

}  // namespace lumera
