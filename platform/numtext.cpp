#include "numtext.h"

#include "errors.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace lumera {

namespace {

// The shortest decimal digits that read back as `value` (> 0): digits "d1d2...dn" with
// value = 0.d1d2...dn * 10^exponent.
void shortestDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, res.ptr);  // d.ddddde[+-]xx
    const auto e = text.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    exponent = std::stoi(text.substr(e + 1)) + 1;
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
    std::string ds;
    int exponent = 0;
    shortestDigits(std::fabs(value), ds, exponent);
    roundDigits(ds, exponent, precision);

    QString out;
    if (value < 0) out += QLatin1Char('-');
    if (exponent > precision || exponent < -3) {
        out += QLatin1Char(ds[0]);
        if (ds.size() > 1) out += point + QString::fromLatin1(ds.data() + 1, int(ds.size()) - 1);
        out += QLatin1Char('E');
        const int e = exponent - 1;
        if (e < 0) out += QLatin1Char('-');
        out += QString::number(std::abs(e)).rightJustified(digits, QLatin1Char('0'));
    } else if (exponent <= 0) {
        out += QLatin1Char('0') + point + QString(-exponent, QLatin1Char('0')) +
               QString::fromLatin1(ds.data(), int(ds.size()));
    } else {
        const int whole = std::min<int>(exponent, int(ds.size()));
        out += QString::fromLatin1(ds.data(), whole);
        out += QString(exponent - whole, QLatin1Char('0'));
        if (int(ds.size()) > exponent)
            out += point + QString::fromLatin1(ds.data() + exponent, int(ds.size()) - exponent);
    }
    return out;
}

QString FloatToStr(double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

QString IntToStr(long long value) { return QString::number(value); }

double StrToFloat(const QString& text) {
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) throw EConvertError(text);
    return value;
}

}  // namespace lumera
