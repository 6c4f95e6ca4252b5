// The optics' checked steps: a finite value passes, an infinity or a NaN becomes an arithmetic
// fault of its kind.

#include "optics/arithmetic.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "optics/faulttest.h"

namespace lumera::optics {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the table: `step` is called with `a` and `b`, and an empty `fault` means the call
// must return `value`.
struct StepCase {
    const char* name;
    double (*step)(double, double);
    double a, b;
    std::optional<ArithmeticFault> fault;
    double value;  // where there is no fault
};
// GoogleTest finds this by argument-dependent lookup and reports a failing row by its name instead
// of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// The unused second parameter gives the one-argument check the signature that `StepCase::step`
// needs; its rows pass 0 there.
double finiteOfFirst(double a, double) { return checked::finite(a); }
double quotient(double a, double b) { return checked::divide(a, b); }

class CheckedStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CheckedStep, PassesFiniteValuesAndNamesTheFault) {
    const StepCase& c = GetParam();
    double got = 0;
    // An empty result from `faultOf` means the step returned, so this one comparison catches a
    // missing fault, a wrong kind and an unexpected one.
    EXPECT_EQ(faultOf([&] { got = c.step(c.a, c.b); }), c.fault);
    if (!c.fault) {
        // Compared exactly, without a tolerance, so a new row needs a quotient that a double holds
        // exactly, as 6 / -3 = -2.
        EXPECT_EQ(got, c.value);
    }
}

// A zero divisor alone does not settle the kind: 1 / 0 and 1 / -0.0 are DivisionByZero, but 0 / 0
// and NaN / 0 are InvalidOperation. The last row overflows with finite operands, as 1e300 / 1e-300
// = 1e600 exceeds a double. Row names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, CheckedStep,
    ::testing::Values(
        StepCase{"finite_number", finiteOfFirst, -2.5, 0, std::nullopt, -2.5},
        StepCase{"finite_largest", finiteOfFirst, std::numeric_limits<double>::max(), 0,
                 std::nullopt, std::numeric_limits<double>::max()},
        StepCase{"finite_of_infinity", finiteOfFirst, kInf, 0, ArithmeticFault::Overflow, 0},
        StepCase{"finite_of_minus_infinity", finiteOfFirst, -kInf, 0, ArithmeticFault::Overflow,
                 0},
        StepCase{"finite_of_nan", finiteOfFirst, kNaN, 0, ArithmeticFault::InvalidOperation, 0},
        StepCase{"divide_exact", quotient, 6, -3, std::nullopt, -2},
        StepCase{"divide_zero_by_number", quotient, 0, 5, std::nullopt, 0},
        StepCase{"divide_by_zero", quotient, 1, 0, ArithmeticFault::DivisionByZero, 0},
        StepCase{"divide_negative_by_zero", quotient, -1, 0, ArithmeticFault::DivisionByZero, 0},
        StepCase{"divide_by_minus_zero", quotient, 1, -0.0, ArithmeticFault::DivisionByZero, 0},
        StepCase{"divide_zero_by_zero", quotient, 0, 0, ArithmeticFault::InvalidOperation, 0},
        StepCase{"divide_nan_by_zero", quotient, kNaN, 0, ArithmeticFault::InvalidOperation, 0},
        StepCase{"divide_nan_by_number", quotient, kNaN, 2, ArithmeticFault::InvalidOperation, 0},
        StepCase{"divide_beyond_a_double", quotient, 1e300, 1e-300, ArithmeticFault::Overflow, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::optics
