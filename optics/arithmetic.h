#pragma once
// The optics' own arithmetic faults and the checked steps that raise them, in plain C++: each
// step raises ArithmeticError where IEEE arithmetic would quietly produce an infinity or a NaN,
// so that no such value leaves the optics. The error carries its kind only, no text: the layer
// that shows errors to the user names them in its own words.

#include <cmath>
#include <exception>

namespace lumera::optics {

enum class ArithmeticFault {
    InvalidOperation,  // 0/0, a NaN where a number is due
    DivisionByZero,    // a nonzero finite number over zero
    Overflow,          // a result beyond the range of a double
};

class ArithmeticError : public std::exception {
public:
    explicit ArithmeticError(ArithmeticFault kind) noexcept : kind_(kind) {}
    ArithmeticFault kind() const noexcept { return kind_; }

private:
    ArithmeticFault kind_;
};

namespace checked {

// x itself when it is finite; Overflow for an infinity, InvalidOperation for a NaN.
inline double finite(double x) {
    if (std::isnan(x)) throw ArithmeticError(ArithmeticFault::InvalidOperation);
    if (std::isinf(x)) throw ArithmeticError(ArithmeticFault::Overflow);
    return x;
}

// a / b: InvalidOperation for 0/0 (or a NaN over 0), DivisionByZero for a nonzero a over 0,
// Overflow for an infinite quotient.
inline double divide(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) throw ArithmeticError(ArithmeticFault::InvalidOperation);
        throw ArithmeticError(ArithmeticFault::DivisionByZero);
    }
    return finite(a / b);
}

}  // namespace checked

}  // namespace lumera::optics
