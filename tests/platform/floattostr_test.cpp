// FloatToStrF / FloatToStr: the general format as the status line, the readout and the index
// dialogs write their numbers.

#include "platform/canvasprobe.h"
#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// Two tables of cases drive formatGeneral, one under the C locale and one under a locale with a
// decimal comma, and single tests below tie formatFloat and appendGeneral to it. The decimal
// separator comes from the process-wide default QLocale, which is the state these tests share. So
// each test creates a LocaleGuard before it formats, and the guard has to outlive the call under
// test. Results are compared as whole strings, which pins the sign, the separator, dropped zeros
// and exponent padding together.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One call of formatGeneral and its text. The form is chosen after rounding: 9999.4 at precision 4
// rounds to 9999 and stays fixed, while 9999.6 rounds to 10000, five digits before the point, and
// becomes 1E4.
struct FormatCase {
    // Used as the test's name suffix, so it must be unique within its table and hold only letters,
    // digits and underscores. The two tables may share names because their suites differ.
    const char* name;
    double value;
    // Counts significant digits, not decimals: 22.0530123456 at 5 gives 22.053, and 0.0625 at 2
    // gives 0.063, as leading zeros do not count.
    int precision;
    // The least number of exponent digits, padded with zeros: 1e-5 with 2 gives 1E-05, and 1e100
    // keeps its three. It has no effect on numbers written in fixed form.
    int digits;
    // Trailing zeros, a bare separator and a plus sign in the exponent must not appear: 2.0 at any
    // precision would be "2".
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest appends the returned text to the test's name, as in
// NumText/FloatToStrFDot.WritesGeneralFormat/Thirty, so that a single row can be picked with a
// filter.
std::string caseName(const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

// Written in a locale with a decimal point.
const FormatCase kDotLocale[] = {
    // The readout and the status line (precision 15 for FloatToStr, 5 for the angles).
    {"Thirty", 30.0, 15, 0, "30"},
    {"AngleFiveDigits", 22.0530123456, 5, 8, "22.053"},
    {"AngleRoundsUp", 41.810314895778596, 5, 8, "41.81"},
    {"NoCrossingMarker", 1e25, 15, 0, "1E25"},
    {"NoCrossingMarkerInMillimetres", 2.5e24, 4, 8, "2.5E24"},
    {"OneAndHalf", 1.5, 15, 0, "1.5"},
    {"OneThird", 1.0 / 3.0, 15, 0, "0.333333333333333"},
    {"TwoThirdsRoundsUp", 2.0 / 3.0, 15, 0, "0.666666666666667"},
    {"FifteenNines", 999999999999999.0, 15, 0, "999999999999999"},
    {"TenToTheFifteen", 1e15, 15, 0, "1E15"},
    {"RoundsUpToTenToTheFifteen", 999999999999999.9, 15, 0, "1E15"},
    {"EighteenDigits", 123456789012345678.0, 15, 0, "1.23456789012346E17"},
    {"LargestDouble", std::numeric_limits<double>::max(), 15, 0, "1.79769313486232E308"},
    {"SmallestDenormalExactDigits", 5e-324, 15, 0, "4.94065645841247E-324"},
    {"SmallestDenormalOneDigit", 5e-324, 1, 0, "5E-324"},
    // The fixed / exponent thresholds.
    {"TenToTheMinusFourFixed", 1e-4, 15, 0, "0.0001"},
    {"TenToTheMinusFourFixedPrecisionFour", 1e-4, 4, 8, "0.0001"},
    {"TenToTheMinusFiveExponent", 1e-5, 15, 0, "1E-5"},
    {"RoundsUpToTenToTheMinusFour", 9.99995e-5, 4, 8, "0.0001"},
    {"BelowTenToTheMinusFour", 9.9994e-5, 4, 8, "9.999E-5"},
    {"SmallFixedDigits", 0.000123, 15, 0, "0.000123"},
    {"FourNinesFixed", 9999.0, 4, 8, "9999"},
    {"FourNinesAndLittleFixed", 9999.4, 4, 8, "9999"},
    {"RoundsUpToTenThousand", 9999.6, 4, 8, "1E4"},
    {"TenThousandExponent", 10000.0, 4, 8, "1E4"},
    {"TwelveThousandExponent", 12345.0, 4, 8, "1.235E4"},
    {"HundredPrecisionTwo", 99.5, 2, 0, "1E2"},
    // A value exactly halfway in binary goes away from zero (not to the even neighbour).
    {"EighthToTwoDigits", 0.125, 2, 0, "0.13"},
    {"MinusEighthToTwoDigits", -0.125, 2, 0, "-0.13"},
    {"TwoAndHalfToOneDigit", 2.5, 1, 0, "3"},
    {"MinusTwoAndHalfToOneDigit", -2.5, 1, 0, "-3"},
    {"FourAndHalfToOneDigit", 4.5, 1, 0, "5"},
    {"SixteenthToTwoDigits", 0.0625, 2, 0, "0.063"},
    {"MinusSixteenthToTwoDigits", -0.0625, 2, 0, "-0.063"},
    {"HalfAfterFourDigits", 1234.5, 4, 8, "1235"},
    {"MinusHalfAfterFourDigits", -1234.5, 4, 8, "-1235"},
    {"HalfAfterFifteenDigits", 100000000000002.5, 15, 0, "100000000000003"},
    {"MinusHalfAfterFifteenDigits", -100000000000002.5, 15, 0, "-100000000000003"},
    {"WholeNumberHalf", 2.5e21, 1, 0, "3E21"},
    {"MinusWholeNumberHalf", -2.5e21, 1, 0, "-3E21"},
    {"HalfCarriesIntoNewDigit", 9.5, 1, 0, "1E1"},
    // A decimal half that the double stores below the half rounds down, one stored above it up:
    // the double's exact value is rounded, not its shortest decimal digits.
    {"AngleStoredBelowHalf", 22.0825, 5, 8, "22.082"},
    {"MinusAngleStoredBelowHalf", -22.0825, 5, 8, "-22.082"},
    {"OtherAngleStoredBelowHalf", 48.6725, 5, 8, "48.672"},
    {"MinusOtherAngleStoredBelowHalf", -48.6725, 5, 8, "-48.672"},
    {"AngleBelowHalfDropsZero", 41.8105, 5, 8, "41.81"},
    {"AngleBelowHalfIsWhole", 30.0005, 5, 8, "30"},
    {"AngleStoredAboveHalf", 45.0005, 5, 8, "45.001"},
    {"MillimetresStoredBelowHalf", 1.0005, 4, 8, "1"},
    {"MinusMillimetresStoredBelowHalf", -5.0005, 4, 8, "-5"},
    {"MillimetresStoredAboveHalf", 12.345, 4, 8, "12.35"},
    {"FifteenDigitsStoredBelowHalf", 0.1234567890123455, 15, 0, "0.123456789012345"},
    {"MinusFifteenDigitsStoredBelowHalf", -1.234567890123455, 15, 0, "-1.23456789012345"},
    {"FifteenDigitsBelowHalfIsWhole", 2.000000000000005, 15, 0, "2"},
    {"ThreeDigitsStoredBelowHalf", 2.675, 3, 0, "2.67"},
    {"TrailingZerosDropped", 1.2000001, 4, 8, "1.2"},
    {"NinesCarryIntoNewDigit", 9.9996, 4, 8, "10"},
    // Negative values.
    {"MinusThirty", -30.0, 15, 0, "-30"},
    {"MinusTenToTheMinusFive", -1e-5, 15, 0, "-1E-5"},
    {"MinusMillimetreMarker", -2.5e24, 4, 8, "-2.5E24"},
    {"MinusAngle", -22.0530123456, 5, 8, "-22.053"},
    // The index dialogs: precision 8, digits 2.
    {"IndexOfWater", 1.33167, 8, 2, "1.33167"},
    {"IndexOne", 1.0, 8, 2, "1"},
    {"IndexNineDecimals", 1.123456789, 8, 2, "1.1234568"},
    {"EightDigitsFixed", 12345678.0, 8, 2, "12345678"},
    {"NineDigitsExponent", 123456789.0, 8, 2, "1.2345679E08"},
    {"SmallExponentTwoDigits", 1e-5, 8, 2, "1E-05"},
    {"ThreeDigitExponentKept", 1e100, 8, 2, "1E100"},
    // Exponent digits: up to 4 pad, above 4 count as 0.
    {"FourExponentDigits", 1e25, 4, 4, "1E0025"},
    {"FiveExponentDigitsCountAsNone", 1e25, 4, 5, "1E25"},
    // Zero and the non-finite values.
    {"Zero", 0.0, 15, 0, "0"},
    {"ZeroPrecisionEight", 0.0, 8, 2, "0"},
    {"Infinity", kInf, 15, 0, "INF"},
    {"MinusInfinity", -kInf, 4, 8, "-INF"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 5, 8, "NAN"},
};

// Adds nothing to its base but a suite name of its own. Both tables hold FormatCase, and with one
// shared fixture each table would run through both tests, so the point cases would also be checked
// against the comma locale.
class FloatToStrFDot : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrFDot, WritesGeneralFormat) {
    // Pins the decimal point whatever locale the machine runs in.
    const LocaleGuard locale(QLocale::c());
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatGeneral(c.value, c.precision, c.digits), QString::fromUtf8(c.expected))
        << "value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(NumText, FloatToStrFDot, ::testing::ValuesIn(kDotLocale), caseName);

// Written in a locale with a decimal comma: only the separator changes.
const FormatCase kCommaLocale[] = {
    {"OneAndHalf", 1.5, 15, 0, "1,5"},
    {"MillimetreMarker", 2.5e24, 4, 8, "2,5E24"},
    {"Angle", 22.0530123456, 5, 8, "22,053"},
    {"SmallFixed", 1e-4, 15, 0, "0,0001"},
    {"MinusIndex", -1.33167, 8, 2, "-1,33167"},
    {"WholeNumberHasNoSeparator", 30.0, 15, 0, "30"},
    {"LargeNumberHasNoGroupSeparator", 12345678.0, 8, 2, "12345678"},
    {"ExponentMantissa", 123456789.0, 8, 2, "1,2345679E08"},
    {"EighthToTwoDigits", 0.125, 2, 0, "0,13"},
    {"MinusSixteenthToTwoDigits", -0.0625, 2, 0, "-0,063"},
    {"TwoAndHalfToOneDigit", 2.5, 1, 0, "3"},
    {"MinusHalfAfterFourDigits", -1234.5, 4, 8, "-1235"},
    {"AngleStoredBelowHalf", 22.0825, 5, 8, "22,082"},
    {"MinusOtherAngleStoredBelowHalf", -48.6725, 5, 8, "-48,672"},
    {"MillimetresStoredAboveHalf", 12.345, 4, 8, "12,35"},
    {"MinusMillimetresStoredBelowHalf", -1.2345, 4, 8, "-1,234"},
    {"MinusFifteenDigitsStoredBelowHalf", -0.1234567890123455, 15, 0, "-0,123456789012345"},
};

// Kept apart from FloatToStrFDot so that only the comma table is bound to it.
class FloatToStrFComma : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrFComma, UsesTheLocaleDecimalSeparator) {
    const LocaleGuard locale(czechLocale());
    const FormatCase& c = GetParam();
    // The halves and carries are repeated here because a changed separator must leave the rounding
    // alone: 22.0825 still goes down, to 22,082.
    EXPECT_EQ(formatGeneral(c.value, c.precision, c.digits), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(NumText, FloatToStrFComma, ::testing::ValuesIn(kCommaLocale), caseName);

TEST(NumText, FloatToStrIsPrecisionFifteenWithoutExponentDigits) {
    const LocaleGuard locale(QLocale::c());
    // The values visit the different paths: fixed form (30), large and small exponents (1E25,
    // -1E-5), rounding at the fifteenth digit (two thirds), more digits than the precision, zero
    // and infinity.
    for (double v : {30.0, 1e25, 2.0 / 3.0, -1e-5, 123456789012345678.0, 0.0, kInf})
        EXPECT_EQ(formatFloat(v), formatGeneral(v, 15, 0)) << v;
}

TEST(NumText, LocaleGuardRestoresTheDefault) {
    // A default-constructed QLocale takes the default of this moment, so it has to be made before
    // the guard.
    const QLocale before;
    {
        const LocaleGuard locale(czechLocale());
        // Shows that the guard took effect. Otherwise one that changed nothing would pass the
        // comparison after the block.
        EXPECT_EQ(formatFloat(1.5), QStringLiteral("1,5"));
    }
    // The inner block has ended and destroyed the guard, and a fresh QLocale() reads the default
    // as it is now.
    EXPECT_EQ(QLocale(), before);
}

// The separator is looked up again whenever the default locale has changed, in both directions.
TEST(NumText, SeparatorFollowsEveryChangeOfTheLocale) {
    // In the first round the point is asked for before this test has used a comma. Only the second
    // round asks for it after one, which would expose a separator remembered from the earlier
    // call.
    for (int round = 0; round < 2; ++round) {
        {
            const LocaleGuard locale(QLocale::c());
            EXPECT_EQ(formatFloat(1.5), QStringLiteral("1.5"));
        }
        {
            const LocaleGuard locale(czechLocale());
            EXPECT_EQ(formatFloat(1.5), QStringLiteral("1,5"));
            QString text = QStringLiteral("alfa: ");
            // Appends in place, so the text already there must survive. The 8 for exponent digits
            // does not show, as -2.25 is written in fixed form.
            appendGeneral(text, -2.25, 5, 8);
            EXPECT_EQ(text, QStringLiteral("alfa: -2,25"));
        }
    }
}

TEST(NumText, IntToStrWritesPlainDecimal) {
    // QString::number ignores the default locale, and a guard with separators other than those of
    // C makes that visible: 1234567 must come out ungrouped.
    const LocaleGuard locale(czechLocale());
    EXPECT_EQ(QString::number(0), QStringLiteral("0"));
    EXPECT_EQ(QString::number(12), QStringLiteral("12"));
    EXPECT_EQ(QString::number(-7), QStringLiteral("-7"));
    EXPECT_EQ(QString::number(1234567), QStringLiteral("1234567"));
}

}  // namespace
}  // namespace lumera::test
