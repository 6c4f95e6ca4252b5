// The index dialogs at the edges of the numbers: texts beyond the double range, just below 1,
// -0, a denormal, 20 digits; an accepted extreme index keeps the demonstrations free of errors.

#include "robustness/panel_window.h"
#include "app/statusline.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace lumera::test {
namespace {

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

struct DialogRow {
    const char* name;
    QString answer;
    double stored;        // kRefused: the index keeps its value
    const char* message;  // the error report of a refused text
    const char* offered;  // what the next dialog offers for a stored value
};

class EdgeIndex : public PanelWindow, public ::testing::WithParamInterface<DialogRow> {};

TEST_P(EdgeIndex, RefusedWithItsMessageOrStoredThenDemonstrationsWork) {
    const DialogRow& row = GetParam();
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "n1" : "n2");
        const double& index = first ? w->scene().n1 : w->scene().n2;
        const double old = index;
        const std::size_t tones = w.rec.tone->tones.size();
        w.rec.dialog->answers.push_back(row.answer);
        choose(first ? w->Indexlomun11 : w->Indexlomun21);
        if (std::isnan(row.stored)) {
            EXPECT_EQ(index, old);
            EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Chyba!"));
            EXPECT_EQ(w->StatusBar1->panelText(1), QString::fromUtf8(row.message));
            EXPECT_EQ(w.rec.tone->tones.size(), tones + 1);
        } else {
            EXPECT_EQ(index, row.stored);
            EXPECT_EQ(w.rec.tone->tones.size(), tones);
            // The next dialog offers the value; Cancel keeps it.
            w.rec.dialog->answers.push_back(std::nullopt);
            choose(first ? w->Indexlomun11 : w->Indexlomun21);
            EXPECT_EQ(w.rec.dialog->asked.back().text, QString::fromLatin1(row.offered));
            EXPECT_EQ(index, row.stored);
        }
        EXPECT_EQ(errorCount(), 0) << qPrintable(lastError());
        EXPECT_TRUE(std::isfinite(index) && index >= 1.0);
        expectWindowStillWorks();
        choose(w->Resetpltna1);
        if (first)
            w->model->setN1(1.0);
        else
            w->model->setN2(1.33167);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EdgeIndex,
    ::testing::Values(
        DialogRow{"beyondDoubleRange", QStringLiteral("1e309"), kRefused, "Zadejte reálné číslo!", ""},
        DialogRow{"negativeBeyondRange", QStringLiteral("-1e309"), kRefused, "Zadejte reálné číslo!", ""},
        DialogRow{"nan", QStringLiteral("nan"), kRefused, "Zadejte reálné číslo!", ""},
        DialogRow{"inf", QStringLiteral("inf"), kRefused, "Zadejte reálné číslo!", ""},
        DialogRow{"empty", QString(), kRefused, "Zadejte reálné číslo!", ""},
        DialogRow{"commaInDotLocale", QStringLiteral("1,5"), kRefused, "Zadejte reálné číslo!", ""},
        DialogRow{"tenThousandDigits", QString(10000, QLatin1Char('9')), kRefused,
                  "Zadejte reálné číslo!", ""},
        DialogRow{"justBelowOne", QStringLiteral("0.9999999"), kRefused,
                  "Zadejte reálné číslo větší nebo rovno 1!", ""},
        DialogRow{"minusZero", QStringLiteral("-0"), kRefused,
                  "Zadejte reálné číslo větší nebo rovno 1!", ""},
        DialogRow{"denormal", QStringLiteral("1e-320"), kRefused,
                  "Zadejte reálné číslo větší nebo rovno 1!", ""},
        DialogRow{"one", QStringLiteral("1"), 1.0, "", "1"},
        DialogRow{"blanksAround", QStringLiteral(" 1.5 "), 1.5, "", "1.5"},
        DialogRow{"twentyDigits", QStringLiteral("99999999999999999999"), 1e20, "", "1E20"},
        DialogRow{"e15", QStringLiteral("1e15"), 1e15, "", "1E15"},
        DialogRow{"e300", QStringLiteral("1e300"), 1e300, "", "1E300"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel closes the dialog and keeps the value as it is, also one of more than 8 significant
// digits that the dialog can only offer rounded (1.000000001 is offered as "1").
class IndexDialog : public PanelWindow {};

TEST_F(IndexDialog, CancelKeepsAValueTheDialogOffersRounded) {
    w.rec.dialog->answers.push_back(QStringLiteral("1.000000001"));
    choose(w->Indexlomun21);
    ASSERT_EQ(w->scene().n2, 1.000000001);
    w.rec.dialog->answers.push_back(std::nullopt);
    choose(w->Indexlomun21);
    EXPECT_EQ(w.rec.dialog->asked.back().text, QStringLiteral("1"));
    EXPECT_EQ(w->scene().n2, 1.000000001) << "Cancel changes nothing";
    EXPECT_EQ(w.rec.tone->tones.size(), 0u);
}

}  // namespace
}  // namespace lumera::test
