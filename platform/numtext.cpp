#include "numtext.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "errors.h"

namespace lumera {

namespace {

// The shortest decimal digits that read back as `value` (> 0): digits "d1d2...dn" with
// value = 0.d1d2...dn * 10^exponent.
void shortestDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* e = std::find(buf, res.ptr, 'e');
    digits.clear();
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') digits += *c;
    int ex = 0;
    const char* q = e + 1;
    if (*q == '+') ++q;
    std::from_chars(q, res.ptr, ex);
    exponent = ex + 1;
}

// Rounds the digits to at most `precision`, a half away from zero; drops trailing zeros.
void roundDigits(std::string& digits, int& exponent, int precision) {
    if (int(digits.size()) > precision) {
        const bool up = digits[precision] >= '5';
        digits.resize(precision);
        if (up) {
            int i = precision - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat, int precision, int digits) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    precision = std::clamp(precision, 1, 18);
    if (digits > 4) digits = 0;
    if (value == 0.0) return QStringLiteral("0");

    const QString point = QLocale().decimalPoint();
    static thread_local std::string ds;
    int exponent = 0;
    shortestDigits(std::fabs(value), ds, exponent);
    roundDigits(ds, exponent, precision);

    // One buffer, one QString at the end.
    char16_t buf[96];
    int n = 0;
    auto put = [&](char16_t c) { buf[n++] = c; };
    auto putPoint = [&] {
        for (QChar c : point) put(c.unicode());
    };
    auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i) put(char16_t(ds[std::size_t(i)]));
    };
    if (value < 0) put(u'-');
    if (exponent > precision || exponent < -3) {
        put(char16_t(ds[0]));
        if (ds.size() > 1) {
            putPoint();
            putDigits(1, int(ds.size()));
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
        putDigits(0, int(ds.size()));
    } else {
        const int whole = std::min<int>(exponent, int(ds.size()));
        putDigits(0, whole);
        for (int i = whole; i < exponent; ++i) put(u'0');
        if (int(ds.size()) > exponent) {
            putPoint();
            putDigits(exponent, int(ds.size()));
        }
    }
    const QString out = QString(reinterpret_cast<const QChar*>(buf), n);
    return out;
}

QString FloatToStr(double value) {
    return FloatToStrF(value, ffGeneral, 15, 0);
}

QString IntToStr(long long value) {
    return QString::number(value);
}

double StrToFloat(const QString& text) {
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) throw EConvertError(text);
    return value;
}

}  // namespace lumera
