#include "app/live/decimalspinbox.h"

namespace lumera {

QValidator::State DecimalSpinBox::validate(QString& text, int& pos) const {
    QString local = localMark(text);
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

}  // namespace lumera
