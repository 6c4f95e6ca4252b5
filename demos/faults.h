#pragma once
// The optics' arithmetic faults as the program's own errors, for the layer that draws and
// reports.

#include "optics/arithmetic.h"
#include "platform/errors.h"

#include <utility>

namespace lumera {

// The value of one optics computation; its arithmetic fault becomes the program's error of the
// same kind, with the message the error box shows, raised at the same place.
template <typename Compute>
auto computed(Compute&& compute) -> decltype(compute()) {
    try {
        return std::forward<Compute>(compute)();
    } catch (const optics::ArithmeticError& error) {
        switch (error.kind()) {
            case optics::ArithmeticFault::InvalidOperation:
                throw EInvalidOp();
            case optics::ArithmeticFault::DivisionByZero:
                throw EZeroDivide();
            case optics::ArithmeticFault::Overflow:
                throw EOverflow();
        }
        throw EInvalidOp();
    }
}

}  // namespace lumera
