// StrToFloat: the number that a typed text writes in the locale's notation, or EConvertError.
// The entry panel and the index dialogs rely on it never handing back an infinity or a NaN.

#include "platform/canvasprobe.h"
#include "platform/errors.h"
#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace lumera::test {
namespace {

// A table of typed texts goes through parseReal under three locales, and single tests then cover
// non-finite results, the error's message and its place among the exception types. parseReal reads
// the default locale, so each test holds a LocaleGuard while it parses. In the table test a
// rejection is turned into an empty optional, which lets one switch judge numbers and errors
// alike.
enum class Locale { C, English, Czech };
// ValueOrError leaves open whether a text is accepted but not what it means: "+2" may be rejected,
// yet if it is taken it must give 2.
enum class Expect { Value, Error, ValueOrError };

// Turns the table's plain enumerator into a QLocale only when a test runs. The switch has no
// default label, so compilers can warn when a new enumerator is left out.
QLocale localeOf(Locale l) {
    switch (l) {
        case Locale::C: return QLocale::c();
        // The territory is named so that the comma is the group separator: "1,000" must then be an
        // error, neither 1000 nor 1.
        case Locale::English: return QLocale(QLocale::English, QLocale::UnitedStates);
        case Locale::Czech: return czechLocale();
    }
    // Not reached for the three enumerators, but the function needs a return on every path.
    return QLocale::c();
}

struct ParseCase {
    const char* name;
    Locale locale;
    // Where an escape is followed by digits the literal is split, as in "\xA0" "000". A hex escape
    // takes in all hex digits after it, so the zeros would otherwise become part of the escape.
    const char* text;  // UTF-8
    Expect expect;
    // Rows that expect an error carry 0 here, and it is not read.
    double value;      // for Expect::Value, and the value accepted for Expect::ValueOrError
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Too many digits and too large a number are different things: twenty nines are accepted and give
// the nearest double, 1e20, while 1e309 lies beyond the largest double and is an error, not an
// infinity.
const ParseCase kParses[] = {
    // A locale with a decimal point.
    {"DotPoint", Locale::C, "1.5", Expect::Value, 1.5},
    {"DotRejectsComma", Locale::C, "1,5", Expect::Error, 0},
    {"DotBlanksAround", Locale::C, " 2 ", Expect::Value, 2},
    {"DotTabAndNewline", Locale::C, "\t3.25\n", Expect::Value, 3.25},
    {"DotNegative", Locale::C, "-2.75", Expect::Value, -2.75},
    {"DotEmpty", Locale::C, "", Expect::Error, 0},
    {"DotBlankOnly", Locale::C, " ", Expect::Error, 0},
    {"DotLetters", Locale::C, "abc", Expect::Error, 0},
    {"DotTrailingLetters", Locale::C, "1.5abc", Expect::Error, 0},
    {"DotTwoPoints", Locale::C, "1.5.5", Expect::Error, 0},
    {"DotBlankInside", Locale::C, "1 000", Expect::Error, 0},
    {"DotGroupSeparator", Locale::C, "1,000", Expect::Error, 0},
    {"DotBeyondDoubleRange", Locale::C, "1e309", Expect::Error, 0},
    {"DotBeyondDoubleRangeNegative", Locale::C, "-1e309", Expect::Error, 0},
    {"DotNaN", Locale::C, "nan", Expect::Error, 0},
    {"DotNaNUpper", Locale::C, "NaN", Expect::Error, 0},
    {"DotInf", Locale::C, "inf", Expect::Error, 0},
    {"DotMinusInf", Locale::C, "-inf", Expect::Error, 0},
    {"DotInfinityWord", Locale::C, "Infinity", Expect::Error, 0},
    {"DotHex", Locale::C, "0x10", Expect::Error, 0},
    {"DotMinusZero", Locale::C, "-0", Expect::Value, 0.0},
    {"DotExponent", Locale::C, "1e15", Expect::Value, 1e15},
    {"DotExponentUpper", Locale::C, "2.5E24", Expect::Value, 2.5e24},
    {"DotTwentyDigits", Locale::C, "99999999999999999999", Expect::Value, 1e20},
    {"DotLargestDouble", Locale::C, "1.7976931348623157e308", Expect::Value, 1.7976931348623157e308},
    {"DotDenormal", Locale::C, "1e-320", Expect::ValueOrError, 1e-320},
    {"DotFullwidthDigit", Locale::C, "\xEF\xBC\x91", Expect::ValueOrError, 1},
    {"DotLeadingPlus", Locale::C, "+2", Expect::ValueOrError, 2},
    {"DotLeadingPoint", Locale::C, ".5", Expect::ValueOrError, 0.5},
    {"EnglishPoint", Locale::English, "1.5", Expect::Value, 1.5},
    {"EnglishRejectsGroupSeparator", Locale::English, "1,000", Expect::Error, 0},
    {"EnglishRejectsCommaDecimal", Locale::English, "1,5", Expect::Error, 0},
    {"EnglishIndexOfWater", Locale::English, "1.33167", Expect::Value, 1.33167},
    {"EnglishNaN", Locale::English, "nan", Expect::Error, 0},
    {"EnglishBeyondRange", Locale::English, "1e309", Expect::Error, 0},
    // A locale with a decimal comma.
    {"CommaDecimal", Locale::Czech, "1,5", Expect::Value, 1.5},
    {"CommaRejectsPoint", Locale::Czech, "1.5", Expect::Error, 0},
    {"CommaBlanksAround", Locale::Czech, " 2 ", Expect::Value, 2},
    {"CommaEmpty", Locale::Czech, "", Expect::Error, 0},
    {"CommaBlankOnly", Locale::Czech, " ", Expect::Error, 0},
    {"CommaLetters", Locale::Czech, "abc", Expect::Error, 0},
    {"CommaBlankInside", Locale::Czech, "1 000", Expect::Error, 0},
    {"CommaNoBreakGroupSeparator", Locale::Czech, "1\xC2\xA0" "000", Expect::Error, 0},
    {"CommaNarrowNoBreakGroupSeparator", Locale::Czech, "1\xE2\x80\xAF" "000", Expect::Error, 0},
    {"CommaBeyondDoubleRange", Locale::Czech, "1e309", Expect::Error, 0},
    {"CommaBeyondDoubleRangeNegative", Locale::Czech, "-1e309", Expect::Error, 0},
    {"CommaNaN", Locale::Czech, "nan", Expect::Error, 0},
    {"CommaInf", Locale::Czech, "inf", Expect::Error, 0},
    {"CommaMinusZero", Locale::Czech, "-0", Expect::Value, 0.0},
    {"CommaExponent", Locale::Czech, "1e15", Expect::Value, 1e15},
    {"CommaMantissaExponent", Locale::Czech, "2,5E24", Expect::Value, 2.5e24},
    {"CommaTwentyDigits", Locale::Czech, "99999999999999999999", Expect::Value, 1e20},
    {"CommaIndexOfWater", Locale::Czech, "1,33167", Expect::Value, 1.33167},
    {"CommaDenormal", Locale::Czech, "1e-320", Expect::ValueOrError, 1e-320},
    {"CommaFullwidthDigit", Locale::Czech, "\xEF\xBC\x91", Expect::ValueOrError, 1},
};

class StrToFloatCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StrToFloatCase, GivesAFiniteNumberOrConvertError) {
    const ParseCase& c = GetParam();
    // Has to be in place before parseReal runs, as the same text can be right in one locale and
    // wrong in another: "1,5" is 1.5 in Czech and an error in C.
    const LocaleGuard locale(localeOf(c.locale));
    const QString text = QString::fromUtf8(c.text);
    // Stays empty if parseReal throws EConvertError. Any other exception leaves the test body and
    // fails the case.
    std::optional<double> got;
    try {
        got = parseReal(text);
    } catch (const EConvertError&) {
    }
    switch (c.expect) {
        case Expect::Value:
            // ASSERT, not EXPECT: it leaves the test before the next line would dereference an
            // empty optional.
            ASSERT_TRUE(got.has_value()) << "rejected";
            // Allows four units in the last place and treats -0.0 and 0.0 as equal, so the "-0"
            // rows pass with either sign of zero.
            EXPECT_DOUBLE_EQ(*got, c.value);
            break;
        case Expect::Error:
            EXPECT_FALSE(got.has_value()) << "accepted as " << got.value_or(0);
            break;
        case Expect::ValueOrError:
            if (got) {
                EXPECT_DOUBLE_EQ(*got, c.value);
            }
            break;
    }
    // Needed besides the comparison above: EXPECT_DOUBLE_EQ counts infinity as a neighbour of the
    // largest double, so an infinity would pass for 1.7976931348623157e308.
    if (got) {
        EXPECT_TRUE(std::isfinite(*got));
    }
}

INSTANTIATE_TEST_SUITE_P(NumText, StrToFloatCase, ::testing::ValuesIn(kParses),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that a lenient parser might turn into an infinity or a NaN: none may come back so.
TEST(StrToFloat, NeverReturnsANonFiniteNumber) {
    // Besides overflow and the spelled-out names, the list holds exponents that are extreme while
    // the number is not: 1e-400 underflows towards zero, and 0e999999 is zero despite its
    // exponent.
    const char* texts[] = {"1e309",  "-1e309", "1e99999", "nan",      "-nan",  "NAN", "inf",
                           "INF",    "+inf",   "infinity", "1.8e308", "1e-400", "-1e-400",
                           "0e999999"};
    for (Locale l : {Locale::C, Locale::English, Locale::Czech}) {
        const LocaleGuard locale(localeOf(l));
        for (const char* t : texts) {
            // The try sits inside the loop, so a rejected text counts as a pass and the next one
            // is still tried.
            try {
                const double v = parseReal(QString::fromUtf8(t));
                EXPECT_TRUE(std::isfinite(v)) << t << " gave " << v;
            } catch (const EConvertError&) {
            }
        }
    }
}

TEST(StrToFloat, MessageQuotesTheText) {
    const LocaleGuard locale(QLocale::c());
    try {
        parseReal(QStringLiteral("abc"));
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("abc"))) << e.what();
        // what() carries the message as bytes, so it is decoded as UTF-8 and checked separately
        // from message().
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("abc")));
    }
}

TEST(StrToFloat, MessageStaysShortForAVeryLongText) {
    const LocaleGuard locale(QLocale::c());
    const QString text = QString(10000, QLatin1Char('x'));
    try {
        parseReal(text);
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        // A limit of 200 for a text of 10000 characters means that the message can quote only part
        // of it. The next check makes sure that at least ten characters remain.
        EXPECT_LT(e.message().size(), 200) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("xxxxxxxxxx")));
    }
}

TEST(StrToFloat, ConvertErrorIsNoArithmeticError) {
    const LocaleGuard locale(QLocale::c());
    try {
        parseReal(QStringLiteral("1e309"));
        FAIL() << "no error raised";
    } catch (const EMathError&) {
        FAIL() << "a text beyond the double range is a conversion error";
    } catch (const EConvertError&) {
    }
}

}  // namespace
}  // namespace lumera::test
