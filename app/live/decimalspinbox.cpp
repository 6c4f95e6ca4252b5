#include "app/live/decimalspinbox.h"

#include <cmath>

namespace lumera {

// The numbers these boxes take have no thousands: a blank or a group separator inside the
// number ("1 5", which QDoubleSpinBox reads as 15 under a Czech locale) makes no number.
QValidator::State DecimalSpinBox::validate(QString& text, int& pos) const {
    QString local = localMark(text);
    QStringView number(local);
    if (number.startsWith(prefix())) number = number.sliced(prefix().size());
    if (number.endsWith(suffix())) number.chop(suffix().size());
    number = number.trimmed();
    const QString group = locale().groupSeparator();
    for (const QChar c : number)
        if (c.isSpace() || group.contains(c)) return QValidator::Invalid;
    return QDoubleSpinBox::validate(local, pos);
}

double DecimalSpinBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(localMark(text));
}

void DecimalSpinBox::fixup(QString& text) const {
    text = localMark(text);
    QDoubleSpinBox::fixup(text);
}

QString DecimalSpinBox::localMark(QString text) const {
    const QString mark = locale().decimalPoint();
    for (const QChar other : {QLatin1Char('.'), QLatin1Char(',')})
        if (QString(other) != mark) text.replace(other, mark);
    return text;
}

void showValue(QDoubleSpinBox* box, double value) {
    if (std::fabs(box->value() - value) < 0.5 * std::pow(10.0, -box->decimals())) return;
    const QSignalBlocker block(box);
    box->setValue(value);
}

}  // namespace lumera
