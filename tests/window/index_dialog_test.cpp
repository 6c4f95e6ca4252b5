// The dialogs "Index lomu n1" and "Index lomu n2": what they ask, what they store, what they
// report, in a point locale and in a comma locale.

#include "window/windowtest.h"

#include <set>

namespace lumera::test {
namespace {

// One of the two index items, with its texts and its value in the scene.
struct IndexItem {
    const char* name;
    QAction* Form::*item;
    double Scene::*index;
    double Scene::*other;
    const char16_t* caption;
    const char16_t* prompt;
    double initial;
    const char16_t* offered;
};

void PrintTo(const IndexItem& item, std::ostream* os) { *os << item.name; }

const IndexItem kN1{"n1", &Form::Indexlomun11, &Scene::n1, &Scene::n2, u"Index lomu n1",
                    u"Zadejte index lomu prvního prostředí n1 (n1=c/v1)", 1.0, u"1"};
const IndexItem kN2{"n2", &Form::Indexlomun21, &Scene::n2, &Scene::n1, u"Index lomu n2",
                    u"Zadejte index lomu druhého prostředí n2 (n2=c/v2)", 1.33167, u"1.33167"};

const QString kBelowOne = u"Zadejte reálné číslo větší nebo rovno 1!"_s;
const QString kNotANumber = u"Zadejte reálné číslo!"_s;

// An answer typed into the dialog: accepted with its value, or rejected with its message.
struct Entry {
    const char* name;
    const char16_t* text;
    bool accepted;
    double value;
    const QString* message;
};

void PrintTo(const Entry& entry, std::ostream* os) { *os << entry.name; }

const Entry kEntries[] = {
    {"ExactlyOne", u"1", true, 1.0, nullptr},
    {"TwoAndAHalf", u"2.5", true, 2.5, nullptr},
    {"Blanks", u" 1.5 ", true, 1.5, nullptr},
    {"Large", u"1000000000", true, 1e9, nullptr},
    {"JustBelowOne", u"0.9999999", false, 0, &kBelowOne},
    {"Zero", u"0", false, 0, &kBelowOne},
    {"Negative", u"-2", false, 0, &kBelowOne},
    {"Letters", u"abc", false, 0, &kNotANumber},
    {"Empty", u"", false, 0, &kNotANumber},
    {"WrongSeparator", u"1,5", false, 0, &kNotANumber},
    {"GroupSeparator", u"1,000", false, 0, &kNotANumber},
    {"Trailing", u"1.5x", false, 0, &kNotANumber},
    {"Infinity", u"inf", false, 0, &kNotANumber},
    {"NotANumber", u"nan", false, 0, &kNotANumber},
    {"Overflow", u"1e400", false, 0, &kNotANumber},
};

class WindowIndexEntry
    : public ShownWindow,
      public ::testing::WithParamInterface<std::tuple<IndexItem, Entry>> {
protected:
    // A locale whose comma is the group separator: "1,5" must not pass as 15.
    LocaleScope locale_{QLocale(QLocale::English, QLocale::UnitedStates)};
};

TEST_P(WindowIndexEntry, EntryIsStoredOrRejected) {
    const auto& [item, entry] = GetParam();
    const Scene& s = w->scene();
    w.rec.dialog->answers.push_back(QString::fromUtf16(entry.text));
    choose(w.form.get()->*item.item);

    ASSERT_EQ(w.rec.dialog->asked.size(), 1u);
    EXPECT_EQ(w.rec.dialog->asked[0].caption, QString::fromUtf16(item.caption));
    EXPECT_EQ(w.rec.dialog->asked[0].prompt, QString::fromUtf16(item.prompt));
    EXPECT_EQ(w.rec.dialog->asked[0].text, QString::fromUtf16(item.offered));
    if (entry.accepted) {
        EXPECT_EQ(s.*item.index, entry.value);
        EXPECT_EQ(status(*w.form), (StatusState{u"Ready"_s, QString(), clBtnFace}));
        EXPECT_TRUE(w.rec.tone->tones.empty());
    } else {
        EXPECT_EQ(s.*item.index, item.initial);
        EXPECT_EQ(status(*w.form), (StatusState{u"Chyba!"_s, *entry.message, clRed}));
        EXPECT_EQ(w.rec.tone->tones.size(), 1u);
    }
    EXPECT_EQ(s.*item.other, item.index == &Scene::n1 ? 1.33167 : 1.0);
    EXPECT_TRUE(w.rec.errors->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WindowIndexEntry,
    ::testing::Combine(::testing::Values(kN1, kN2), ::testing::ValuesIn(kEntries)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class WindowIndexDialog : public ShownWindow, public ::testing::WithParamInterface<IndexItem> {
protected:
    double value() const { return w->scene().*GetParam().index; }
    void open() { choose(w.form.get()->*GetParam().item); }
};

TEST_P(WindowIndexDialog, ConfirmingOrCancellingTheOfferLeavesTheDefaultExactly) {
    open();  // nothing queued: the offered text is confirmed
    EXPECT_EQ(value(), GetParam().initial);
    w.rec.dialog->answers.push_back(std::nullopt);
    open();
    EXPECT_EQ(value(), GetParam().initial);
    ASSERT_EQ(w.rec.dialog->asked.size(), 2u);
    EXPECT_EQ(w.rec.dialog->asked[1].text, QString::fromUtf16(GetParam().offered));
    EXPECT_EQ(status(*w.form), (StatusState{u"Ready"_s, QString(), clBtnFace}));
    EXPECT_TRUE(w.rec.tone->tones.empty());
}

// A value with more than 8 significant digits is offered rounded; Cancel keeps it whole, and
// confirming the offer stores the rounded text.
TEST_P(WindowIndexDialog, CancelKeepsAValueWithMoreDigitsThanOffered) {
    w.rec.dialog->answers.push_back(u"1.123456789"_s);
    open();
    ASSERT_EQ(value(), 1.123456789);
    w.rec.dialog->answers.push_back(std::nullopt);
    open();
    EXPECT_EQ(w.rec.dialog->asked.back().text, u"1.1234568"_s);
    EXPECT_EQ(value(), 1.123456789);
    open();
    EXPECT_EQ(value(), 1.1234568);
    EXPECT_EQ(status(*w.form), (StatusState{u"Ready"_s, QString(), clBtnFace}));
}

TEST_P(WindowIndexDialog, CancelAfterAnErrorChangesNothingAndShowsNothing) {
    w.rec.dialog->answers = {u"x"_s, std::nullopt};
    open();
    const StatusState error = status(*w.form);
    ASSERT_EQ(error, (StatusState{u"Chyba!"_s, kNotANumber, clRed}));
    open();
    EXPECT_EQ(status(*w.form), error);
    EXPECT_EQ(value(), GetParam().initial);
    EXPECT_EQ(w.rec.tone->tones.size(), 1u);
}

TEST_P(WindowIndexDialog, SuccessAfterARejectionLeavesTheErrorShown) {
    w.rec.dialog->answers = {u"0.5"_s, u"1.7"_s};
    open();
    open();
    EXPECT_EQ(value(), 1.7);
    EXPECT_EQ(status(*w.form), (StatusState{u"Chyba!"_s, kBelowOne, clRed}));
    EXPECT_EQ(w.rec.tone->tones.size(), 1u);
    // The next question offers the value stored.
    open();
    EXPECT_EQ(w.rec.dialog->asked.back().text, u"1.7"_s);
}

// In a comma locale the dialog offers and reads the comma.
TEST_P(WindowIndexDialog, CommaLocaleAcceptsCommaAndRejectsPoint) {
    {
        LocaleScope czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        open();
        EXPECT_EQ(w.rec.dialog->asked.back().text,
                  QString::fromUtf16(GetParam().offered).replace(u'.', u','));
        EXPECT_EQ(value(), GetParam().initial);
        w.rec.dialog->answers = {u"1.5"_s};
        open();
        EXPECT_EQ(status(*w.form), (StatusState{u"Chyba!"_s, kNotANumber, clRed}));
        EXPECT_EQ(value(), GetParam().initial);
        w.rec.dialog->answers = {u"1,5"_s};
        open();
        EXPECT_EQ(value(), 1.5);
        w.rec.dialog->answers = {u"0,5"_s};
        open();
        EXPECT_EQ(status(*w.form), (StatusState{u"Chyba!"_s, kBelowOne, clRed}));
        EXPECT_EQ(value(), 1.5);
    }
    EXPECT_EQ(QLocale().decimalPoint(), u"."_s);
    open();
    EXPECT_EQ(w.rec.dialog->asked.back().text, u"1.5"_s);
}

INSTANTIATE_TEST_SUITE_P(Items, WindowIndexDialog, ::testing::Values(kN1, kN2),
                         [](const auto& info) { return std::string(info.param.name); });

// With n1 = 1.5 and n2 = 1 (rays leave the denser medium at the first boundary and may be
// totally reflected) every demonstration traces all its rays without an error.
struct Demonstration {
    const char* name;
    QPushButton* Form::*button;
    std::size_t points, rays;
};

void PrintTo(const Demonstration& d, std::ostream* os) { *os << d.name; }

const Demonstration kDemonstrations[] = {
    {"PointSource", &Form::Button3, 1, 15},
    {"ParallelBeam", &Form::Button5, 81, 81},
    {"TwoLenses", &Form::Button4, 61, 60},
};

class WindowIndexDemonstration : public ShownWindow,
                                 public ::testing::WithParamInterface<Demonstration> {};

TEST_P(WindowIndexDemonstration, RunsToItsEndWithTheIndicesSwapped) {
    w.rec.dialog->answers = {u"1.5"_s, u"1"_s};
    choose(w->Indexlomun11);
    choose(w->Indexlomun21);
    ASSERT_EQ(w->scene().n1, 1.5);
    ASSERT_EQ(w->scene().n2, 1.0);
    click(w.form.get()->*GetParam().button);
    EXPECT_TRUE(w.rec.errors->messages.empty()) << w.rec.errors->messages.join(u" | "_s).toStdString();
    const Scene& s = w->scene();
    EXPECT_EQ(s.points.size(), GetParam().points);
    // The rays started from the scene's points (refracted pieces start at their own points).
    std::set<const Point*> points;
    for (const auto& p : s.points) points.insert(p.get());
    std::size_t started = 0;
    for (const auto& l : s.lines) started += points.count(l->point);
    EXPECT_EQ(started, GetParam().rays);
    EXPECT_TRUE(w.rec.tone->tones.empty());
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, WindowIndexDemonstration,
                         ::testing::ValuesIn(kDemonstrations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
