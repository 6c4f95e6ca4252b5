// Round: nearest integer, halves to the even neighbour, within the 32-bit canvas coordinates.

#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// Two tables drive roundHalfEven: one pairs inputs with their results, the other lists inputs that
// must raise EOverflow. The range check applies to the rounded value, not to the input:
// 2147483647.4 still gives 2147483647, but 2147483647.5 goes to the even 2147483648 and throws.
// NaN has a separate error, EInvalidOp, and the last test puts addCoord at the same 32-bit limits.
struct RoundCase {
    const char* name;
    double x;
    std::int32_t expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

// JustBelowHalf is the largest double under 0.5: adding 0.5 and taking the floor would give 1,
// since that sum itself rounds to 1.0. The minimum is written as -2147483647 - 1 because
// 2147483648 does not fit an int literal.
const RoundCase kRounded[] = {
    {"Zero", 0.0, 0},
    {"NegativeZero", -0.0, 0},
    {"HalfToZero", 0.5, 0},
    {"OneAndHalfToTwo", 1.5, 2},
    {"TwoAndHalfToTwo", 2.5, 2},
    {"ThreeAndHalfToFour", 3.5, 4},
    {"MinusHalfToZero", -0.5, 0},
    {"MinusOneAndHalfToMinusTwo", -1.5, -2},
    {"MinusTwoAndHalfToMinusTwo", -2.5, -2},
    {"JustBelowHalf", 0.49999999999999994, 0},
    {"JustAboveHalf", 0.5000000000000001, 1},
    {"NearestUp", 2.6, 3},
    {"NearestDown", -2.4, -2},
    {"Int32Max", 2147483647.0, 2147483647},
    {"BelowInt32MaxPlusHalf", 2147483647.4, 2147483647},
    {"Int32Min", -2147483648.0, -2147483647 - 1},
    {"Int32MinMinusHalfGoesToEvenMin", -2147483648.5, -2147483647 - 1},
    {"OddNearMaxHalfDown", 2147483646.5, 2147483646},
};

class RoundValue : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundValue, GivesNearestWithHalvesToEven) {
    EXPECT_EQ(roundHalfEven(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Round, RoundValue, ::testing::ValuesIn(kRounded),
                         [](const auto& info) { return std::string(info.param.name); });

struct OutOfRangeCase {
    const char* name;
    double x;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }

const OutOfRangeCase kOverflowing[] = {
    {"Int32MaxPlusHalfRoundsToEvenBeyond", 2147483647.5},
    {"Int32MaxPlusOne", 2147483648.0},
    {"Int32MinMinusOne", -2147483649.0},
    {"Int32MinMinusSixTenths", -2147483648.6},
    {"TenToTheTen", 1e10},
    {"Huge", 1e300},
    {"Infinity", std::numeric_limits<double>::infinity()},
    {"MinusInfinity", -std::numeric_limits<double>::infinity()},
};

class RoundOverflow : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(RoundOverflow, RaisesEOverflow) {
    EXPECT_THROW(roundHalfEven(GetParam().x), EOverflow);
}

INSTANTIATE_TEST_SUITE_P(Round, RoundOverflow, ::testing::ValuesIn(kOverflowing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Round, NaNRaisesInvalidOperation) {
    EXPECT_THROW(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    // The sign bit of a NaN must make no difference.
    EXPECT_THROW(roundHalfEven(-std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(Round, ErrorsAreArithmeticErrorsWithAMessage) {
    // Caught by hand, not with EXPECT_THROW, to read the message. Catching EMathError also proves
    // that EOverflow derives from it.
    try {
        roundHalfEven(1e10);
        FAIL() << "no error raised";
    } catch (const EMathError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_STRNE(e.what(), "");
    }
}

TEST(AddCoord, SumsWithinThe32BitRangeAndRaisesBeyond) {
    EXPECT_EQ(addCoord(509, -509), 0);
    EXPECT_EQ(addCoord(INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(addCoord(INT32_MIN, 0), INT32_MIN);
    // The offset is -4294967295, which needs 64 bits. Only the sum has to fit: 2147483647 -
    // 4294967295 = -2147483648.
    EXPECT_EQ(addCoord(INT32_MAX, -std::int64_t(INT32_MAX) + INT32_MIN), INT32_MIN);
    EXPECT_THROW(addCoord(INT32_MAX, 1), EOverflow);
    EXPECT_THROW(addCoord(INT32_MIN, -1), EOverflow);
}

}  // namespace
}  // namespace lumera::test
