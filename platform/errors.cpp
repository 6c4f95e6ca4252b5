/*
 * Builds the translated messages that the exceptions carry, and picks the text to show for a
 * caught one.
 */
#include "platform/errors.h"

#include <QCoreApplication>

namespace lumera {

namespace {
// Supplies tr() with the context lumera::Errors, under which translations are looked up.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::Errors)
};
}  // namespace

EInvalidOp::EInvalidOp() : EMathError(Texts::tr("Neplatná operace s reálnými čísly.")) {}

EZeroDivide::EZeroDivide() : EMathError(Texts::tr("Dělení nulou.")) {}

EOverflow::EOverflow()
    : EMathError(Texts::tr("Přetečení: číslo je příliš velké pro výpočet nebo kreslení.")) {}

namespace {
// A message box must stay readable whatever was typed: long texts are shortened.
QString quoted(const QString& text) {
    constexpr int kMaxShown = 40;
    // The limit counts UTF-16 units: 40 stay whole, 41 become the first 40 and an ellipsis.
    QString shown = text.size() > kMaxShown ? text.left(kMaxShown) + QChar(0x2026) : text;
    return QChar(0x201E) + shown + QChar(0x201C);
}
}  // namespace

QString errorMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->message();
    // Other types offer only bytes, which are read as UTF-8.
    return QString::fromUtf8(error.what());
}

EConvertError::EConvertError(const QString& text)
    : Exception(Texts::tr("%1 není platné reálné číslo.").arg(quoted(text))) {}

}  // namespace lumera
