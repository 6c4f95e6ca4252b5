#pragma once
// Checked floating-point steps: each raises the program's arithmetic error where IEEE arithmetic
// would quietly produce an infinity or a NaN, so that no such value flows on into the scene.

#include "platform/errors.h"

#include <cmath>

namespace lumera::fp {

// x itself when it is finite; EOverflow for an infinity, EInvalidOp for a NaN.
inline double finite(double x) {
    if (std::isnan(x)) throw EInvalidOp();
    if (std::isinf(x)) throw EOverflow();
    return x;
}

// a / b: EInvalidOp for 0/0, EZeroDivide for a nonzero a over 0, EOverflow for an infinite quotient.
inline double divide(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) throw EInvalidOp();
        throw EZeroDivide();
    }
    return finite(a / b);
}

// The square root of x >= 0; EInvalidOp for a negative x or a NaN.
inline double squareRoot(double x) {
    if (!(x >= 0.0)) throw EInvalidOp();
    return std::sqrt(x);
}

}  // namespace lumera::fp
