#pragma once
// The kind of arithmetic fault that an optics computation raises, for comparing in tests.

#include "optics/arithmetic.h"

#include <optional>
#include <ostream>

namespace lumera::optics {

inline void PrintTo(ArithmeticFault kind, std::ostream* os) {
    switch (kind) {
        case ArithmeticFault::InvalidOperation:
            *os << "InvalidOperation";
            return;
        case ArithmeticFault::DivisionByZero:
            *os << "DivisionByZero";
            return;
        case ArithmeticFault::Overflow:
            *os << "Overflow";
            return;
    }
    *os << "ArithmeticFault(" << static_cast<int>(kind) << ")";
}

// The kind of the ArithmeticError that `compute` raises; none where it returns.
template <typename Compute>
std::optional<ArithmeticFault> faultOf(Compute&& compute) {
    try {
        compute();
    } catch (const ArithmeticError& error) {
        return error.kind();
    }
    return std::nullopt;
}

}  // namespace lumera::optics
