#pragma once
// Numbers as text, both ways, with the decimal separator of the current locale (QLocale(),
// which is the system locale unless the program sets another default).

#include <QString>

namespace lumera {

// The general format: at most `precision` significant digits (the double's exact binary value
// rounded to nearest, a value exactly halfway away from zero: 22.0825, stored as 22.08249999...,
// is 22.082 at 5 digits, 2.5 is 3 at 1 digit), trailing zeros and a trailing separator dropped.
// Fixed notation for magnitudes from 1e-4 up to below 10^precision after rounding; otherwise
// d.dddE[-]x with "E", a minus sign only for a negative exponent and at least `digits`
// exponent digits (a `digits` above 4 counts as 0). Infinities and NaN read "INF", "-INF", "NAN".
// (The classic FloatToStrF with ffGeneral.)
QString formatGeneral(double value, int precision, int digits);
// The same text appended to `out`, for messages built in one piece.
void appendGeneral(QString& out, double value, int precision, int digits);

// formatGeneral(value, 15, 0): the classic FloatToStr.
QString formatFloat(double value);

// The real number that text writes, in the locale's notation, blanks around it allowed;
// group separators are not. Raises EConvertError for anything else, including texts for an
// infinity or NaN and numbers beyond the double range.
// (The classic StrToFloat.)
double parseReal(const QString& text);

}  // namespace lumera
