/*
 * Supplies the texts that tests type into number boxes, together with the value each text should
 * convert to, and does the typing. Fixed awkward texts come from a table built once, and
 * saneNumber() adds random well-formed ones. Both give values per notation, so the notation set
 * with useNotation() must be the one the values are read for. typeText() hands back what the box
 * really holds, so that a caller can compare it with what was sent.
 */
#include "robustness/hostile.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace lumera::test {

namespace {
constexpr auto none = std::nullopt;

// The columns are label, text, dot value and comma value. "1,5" is refused in the dot notation and
// is 1.5 in the comma notation, so its row ends with none, O(1.5).
std::vector<HostileText> makeList() {
    using O = std::optional<double>;
    // For texts without a decimal separator, whose value does not depend on the notation. It fills
    // one column, so a row calls it twice.
    auto both = [](double v) { return O(v); };
    return {
        {"empty", QString(), none, none},
        {"blank", QStringLiteral(" "), none, none},
        {"word", QStringLiteral("abc"), none, none},
        {"beyond the double range", QStringLiteral("1e309"), none, none},
        {"beyond the double range, negative", QStringLiteral("-1e309"), none, none},
        {"denormal", QStringLiteral("1e-320"), both(1e-320), both(1e-320)},
        {"nan", QStringLiteral("nan"), none, none},
        {"NAN", QStringLiteral("NAN"), none, none},
        {"inf", QStringLiteral("inf"), none, none},
        {"-inf", QStringLiteral("-inf"), none, none},
        {"minus zero", QStringLiteral("-0"), both(-0.0), both(-0.0)},
        {"zero", QStringLiteral("0"), both(0.0), both(0.0)},
        {"one", QStringLiteral("1"), both(1.0), both(1.0)},
        {"plus one", QStringLiteral("+1"), both(1.0), both(1.0)},
        {"just below one, dot", QStringLiteral("0.9999999"), O(0.9999999), none},
        {"just below one, comma", QStringLiteral("0,9999999"), none, O(0.9999999)},
        {"comma decimal", QStringLiteral("1,5"), none, O(1.5)},
        {"dot decimal", QStringLiteral("1.5"), O(1.5), none},
        {"no leading digit", QStringLiteral(".5"), O(0.5), none},
        {"blank group separator", QStringLiteral("1 000"), none, none},
        {"no-break group separator", QStringLiteral("1\u00A0000"), none, none},
        {"full-width digit", QStringLiteral("\uFF11"), none, none},
        {"twenty digits", QStringLiteral("99999999999999999999"), both(1e20), both(1e20)},
        {"1e15", QStringLiteral("1e15"), both(1e15), both(1e15)},
        {"-1e15", QStringLiteral("-1e15"), both(-1e15), both(-1e15)},
        {"capital exponent", QStringLiteral("1E5"), both(1e5), both(1e5)},
        {"exponent without digits", QStringLiteral("1e"), none, none},
        {"hexadecimal", QStringLiteral("0x10"), none, none},
        {"10000 digits", QString(10000, QLatin1Char('9')), none, none},
        {"10000 letters", QString(10000, QLatin1Char('x')), none, none},
        {"leading blank", QStringLiteral(" 2"), both(2.0), both(2.0)},
        {"trailing blank", QStringLiteral("2 "), both(2.0), both(2.0)},
        {"blanks around", QStringLiteral("  -7  "), both(-7.0), both(-7.0)},
        {"leading blank, dot decimal", QStringLiteral(" 1.5"), O(1.5), none},
        {"trailing blank, comma decimal", QStringLiteral("2,5 "), none, O(2.5)},
        {"3e9", QStringLiteral("3e9"), both(3e9), both(3e9)},
        {"-3e9", QStringLiteral("-3e9"), both(-3e9), both(-3e9)},
        {"-5e9", QStringLiteral("-5e9"), both(-5e9), both(-5e9)},
        {"1e12", QStringLiteral("1e12"), both(1e12), both(1e12)},
        {"1e300", QStringLiteral("1e300"), both(1e300), both(1e300)},
        {"2e9", QStringLiteral("2e9"), both(2e9), both(2e9)},
        {"1e9", QStringLiteral("1e9"), both(1e9), both(1e9)},
        // The last column that the mapping reaches, and one beyond it (509 + x).
        {"last mapped x", QStringLiteral("2147483138"), both(2147483138.0), both(2147483138.0)},
        {"first x beyond", QStringLiteral("2147483139"), both(2147483139.0), both(2147483139.0)},
    };
}
}  // namespace

const std::vector<HostileText>& hostileTexts() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid between calls.
    static const std::vector<HostileText> list = makeList();
    return list;
}

void useNotation(Notation n) {
    // Changes the default of the whole process. QLocale objects that already exist keep their own
    // locale, so this has to run before the conversions that depend on it.
    QLocale::setDefault(n == Notation::Dot ? QLocale::c()
                                           : QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

SaneNumber saneNumber(std::mt19937_64& rng, Notation n, int lo, int hi) {
    const bool whole = std::uniform_int_distribution<int>(0, 1)(rng) == 0;
    if (whole) {
        const int v = std::uniform_int_distribution<int>(lo, hi)(rng);
        return {QString::number(v), double(v)};
    }
    // Drawn in tenths so that both ends can occur: lo = -20 and hi = 300 give -200 to 3000, that
    // is -20.0 to 300.0. Ten times either bound must fit an int.
    const int tenths = std::uniform_int_distribution<int>(lo * 10, hi * 10)(rng);
    // The sign is written separately because the integer division loses it: -5 tenths gives a / 10
    // = 0, and without the explicit minus the text would be "0.5" instead of "-0.5".
    const int a = tenths < 0 ? -tenths : tenths;
    const QString sep = n == Notation::Dot ? QStringLiteral(".") : QStringLiteral(",");
    const QString text = (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10) +
                         sep + QString::number(a % 10);
    // Dividing two exact integers gives the double nearest to the decimal text, so a correctly
    // parsed value can be compared with ==.
    return {text, tenths / 10.0};
}

QString shown(const QString& text) {
    if (text.size() <= 40) return QLatin1Char('"') + text + QLatin1Char('"');
    return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(12)).arg(text.size());
}

QString typeText(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    // A box that could not be emptied is reported as it stands, because typing after the remains
    // would mix two texts.
    if (!box->text().isEmpty()) return box->text();
    if (text.size() <= 40) {
        // The character travels in the event's text, so no key code has to be found for it. This
        // also covers the full-width digit and the no-break space.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    } else {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
    }
    return box->text();
}

}  // namespace lumera::test
