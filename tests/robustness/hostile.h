#pragma once
// Texts a user can type into the number fields and the index dialogs, each with the number it
// writes in the dot locale (QLocale::c()) and in the comma locale (Czech), or none where the
// program must refuse it. The expectations are written out by hand, not computed by the
// program's own conversion.

#include <QString>

#include <optional>
#include <random>
#include <vector>

class QLineEdit;

namespace lumera::test {

enum class Notation { Dot, Comma };

struct HostileText {
    const char* label;  // how the text is named in a failure message
    QString text;
    std::optional<double> dot;
    std::optional<double> comma;
    std::optional<double> in(Notation n) const { return n == Notation::Dot ? dot : comma; }
};

// The whole list: empty and blank texts, words, infinities and NaN, numbers beyond the double
// range, a denormal, -0, group separators, a full-width digit, 20 digits, 10 000 characters,
// blanks around numbers, both decimal separators, and numbers the canvas mapping cannot hold.
const std::vector<HostileText>& hostileTexts();

// Selects the locale of a notation as the default (the program's conversions use QLocale()).
void useNotation(Notation n);

// A short, well-formed number in the notation, with its value: whole numbers in [lo, hi] or,
// every other time, with one decimal.
struct SaneNumber {
    QString text;
    double value;
};
SaneNumber saneNumber(std::mt19937_64& rng, Notation n, int lo, int hi);

// What the conversion of a text gives: the listed number, or nothing for a refused text.
// Texts made by saneNumber() are known by their value.
struct Typed {
    QString text;
    std::optional<double> value;
};

// How a message names a text (long ones shortened), for failure messages.
QString shown(const QString& text);

// Empties the box with Ctrl+A and Delete, then types the text: a key event a character, or one
// key event carrying a long text, as an input method delivers it. Returns the box's text.
QString typeText(QLineEdit* box, const QString& text);

}  // namespace lumera::test
