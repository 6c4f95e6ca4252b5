#pragma once
// The live window's decimal spin box: takes a decimal point and a decimal comma alike, whatever
// the locale's mark, no group separator or blank inside the number, and otherwise reads and
// checks what is typed as QDoubleSpinBox does (its range, decimals, prefix and suffix).

#include <QDoubleSpinBox>

namespace lumera {

class DecimalSpinBox : public QDoubleSpinBox {
  public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

  private:
    // `text` with either mark as the locale's.
    QString localMark(QString text) const;
};

// Shows `value` in `box`, its signals held back (showing a value sets nothing), unless the box
// already holds it to its decimals: a box being typed into keeps the text the user is typing.
void showValue(QDoubleSpinBox* box, double value);

}  // namespace lumera
