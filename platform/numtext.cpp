#include "platform/numtext.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/errors.h"

namespace lumera {

namespace {

// Whether `value` (finite, > 0) lies exactly halfway between two neighbouring decimals of
// `precision` (1..18) significant digits: its exact binary value, written in decimal, has
// precision + 1 significant digits and the last is a 5.
bool isExactHalf(double value, int precision) {
    int e2 = 0;
    const double fraction = std::frexp(value, &e2);  // value = fraction * 2^e2, 1/2 <= fraction < 1
    // value = m * 2^e with m odd; exact, as a double carries at most 53 bits.
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e = e2 - 53;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    std::uint64_t limit = 10;  // 10^(precision + 1), at most 10^19 < 2^64
    for (int i = 0; i < precision; ++i) limit *= 10;
    // The exact significant digits as an integer n, value = n * 10^k.
    std::uint64_t n = m;
    if (e < 0) {
        // value = m * 5^-e / 10^-e: n = m * 5^-e, odd and a multiple of 5, so it ends in a 5.
        for (int i = 0; i < -e; ++i) {
            if (n > limit / 5) return false;  // more than precision + 1 digits
            n *= 5;
        }
    } else {
        // value = m * 2^e, a whole number, ends in a 5 and e zeros exactly when 5^(e + 1) divides
        // m, and then n = m / 5^e. Without 5^e in m it has fewer than e trailing zeros and an even
        // digit before them.
        for (int i = 0; i < e; ++i) {
            if (n % 5 != 0) return false;
            n /= 5;
        }
        if (n % 5 != 0) return false;
    }
    return n >= limit / 10 && n < limit;
}

// The digits of `value` (finite, > 0), rounded to `precision` (1..18) significant digits, written
// to `digits` (room for 19) without a point: value ~ 0.d1d2...dn * 10^exponent. Returns n.
// std::to_chars rounds the exact binary value, not its shortest decimal digits (which would round
// twice: 22.0825 is stored as 22.08249999999999957..., five digits 22.082, not 22.083), but sends
// an exact half to the even neighbour. A value exactly halfway is therefore written with the one
// digit more that it has, exactly, and roundDigits takes that half away from zero (2.5 to 3).
int roundedDigits(double value, int precision, char* digits, int& exponent) {
    const int count = isExactHalf(value, precision) ? precision + 1 : precision;
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, count - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    int n = 0;
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') digits[n++] = *c;
    int ex = 0;
    const char* q = e + 1;
    if (*q == '+') ++q;
    std::from_chars(q, res.ptr, ex);
    exponent = ex + 1;
    return n;
}

// Rounds the n digits to at most `precision`, a half away from zero; drops trailing zeros.
// Returns the new count.
int roundDigits(char* digits, int n, int& exponent, int precision) {
    if (n > precision) {
        const bool up = digits[precision] >= '5';
        n = precision;
        if (up) {
            int i = n - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';  // 99..9 became 100..0: one digit more before the point
                ++exponent;
            }
        }
    }
    while (n > 1 && digits[n - 1] == '0') --n;
    return n;
}

// The general format of a finite, non-zero value into `out` (room for kMaxGeneral); returns
// the number of characters.
constexpr int kMaxGeneral = 64;
int writeGeneral(double value, int precision, int digits, char16_t* out) {
    char ds[20];
    int exponent = 0;
    int count = roundedDigits(std::fabs(value), precision, ds, exponent);
    count = roundDigits(ds, count, exponent, precision);
    const QString point = QLocale().decimalPoint();

    int n = 0;
    auto put = [&](char16_t c) {
        if (n < kMaxGeneral) out[n++] = c;
    };
    auto putPoint = [&] {
        for (QChar c : point) put(c.unicode());
    };
    auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i) put(char16_t(ds[i]));
    };
    if (value < 0) put(u'-');
    if (exponent > precision || exponent < -3) {
        put(char16_t(ds[0]));
        if (count > 1) {
            putPoint();
            putDigits(1, count);
        }
        put(u'E');
        const int e = exponent - 1;
        if (e < 0) put(u'-');
        char eb[8];
        const auto r = std::to_chars(eb, eb + sizeof eb, std::abs(e));
        for (int pad = digits - int(r.ptr - eb); pad > 0; --pad) put(u'0');
        for (const char* c = eb; c < r.ptr; ++c) put(char16_t(*c));
    } else if (exponent <= 0) {
        put(u'0');
        putPoint();
        for (int i = 0; i < -exponent; ++i) put(u'0');
        putDigits(0, count);
    } else {
        const int whole = std::min(exponent, count);
        putDigits(0, whole);
        for (int i = whole; i < exponent; ++i) put(u'0');
        if (count > exponent) {
            putPoint();
            putDigits(exponent, count);
        }
    }
    return n;
}

}  // namespace

void appendGeneral(QString& out, double value, int precision, int digits) {
    if (std::isnan(value)) {
        out += u"NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? u"INF" : u"-INF";
        return;
    }
    if (value == 0.0) {
        out += u'0';
        return;
    }
    char16_t buf[kMaxGeneral];
    const int n = writeGeneral(value, std::clamp(precision, 1, 18), digits > 4 ? 0 : digits, buf);
    out.append(reinterpret_cast<const QChar*>(buf), n);
}

QString formatGeneral(double value, int precision, int digits) {
    QString out;
    appendGeneral(out, value, precision, digits);
    return out;
}

QString formatFloat(double value) {
    return formatGeneral(value, 15, 0);
}

double parseReal(const QString& text) {
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) throw EConvertError(text);
    return value;
}

}  // namespace lumera
