// The entry panel's refusals, row by row: what each reports and that the scene, the chooser
// and the canvas stay as they were.

#include "platform/errors.h"
#include "window/windowtest.h"

namespace lumera::test {
namespace {

// Which entry the error recorder must hold after the act: none, the conversion error or the
// overflow error.
enum class Box { None, Conversion, Overflow };

// One refused action. The test first builds the scene from points, priorLine and select, then
// calls prepare to fill the fields, records the state and calls act. Whatever act alone changes is
// therefore measured against fields already typed.
struct FailureRow {
    const char* name;
    int points;          // entered first
    bool select;         // point 0 chosen in ComboBoxBody
    bool priorLine;      // a line entered first
    void (*prepare)(Form&);
    void (*act)(Form&);
    // With nullptr the status line must stay exactly as it was, and message is not read.
    const char16_t* title = nullptr;  // nullptr: no report at all
    const char16_t* message = nullptr;
    Box box = Box::None;
    const char16_t* boxText = nullptr;  // the text the conversion error names
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

void point(Form& f, const char16_t* x, const char16_t* y) {
    showTab(f, 0);
    type(f.EditBX, QString::fromUtf16(x));
    type(f.EditBY, QString::fromUtf16(y));
}
void circle(Form& f, const char16_t* m, const char16_t* n, const char16_t* r) {
    showTab(f, 2);
    type(f.EditCM, QString::fromUtf16(m));
    type(f.EditCN, QString::fromUtf16(n));
    type(f.EditCR, QString::fromUtf16(r));
}
// The -1 picks no point here. Rows with select have chosen point 0 before this runs, and their
// expected reports depend on that choice surviving it.
void direction(Form& f, const char16_t* dx, const char16_t* dy) {
    prepareLine(f, QString::fromUtf16(dx), QString::fromUtf16(dy), -1);
}

void addPoint(Form& f) { click(f.ButtonBodAdd); }
void addCircle(Form& f) { click(f.ButtonCircleAdd); }
void addLine(Form& f) { click(f.ButtonLineAdd); }
void refract(Form& f) { click(f.Button2); }
void lineTab(Form& f) { showTab(f, 1); }
// For rows that need no input, where switching the tab is itself the refused act.
void nothing(Form&) {}

// The expected texts are spelled out here, so a changed wording in the program fails the rows.
constexpr const char16_t* kChyba = u"Chyba!";
constexpr const char16_t* kNumber = u"Zadejte reálné číslo.";
constexpr const char16_t* kNumbers = u"Zadejte reálná čísla.";
constexpr const char16_t* kPositive = u"Zadejte kladný poloměr.";
constexpr const char16_t* kZero = u"Zadejte nenulový směrový vektor.";

// A lambda without captures converts to the plain function pointer that FailureRow holds; the
// argument refers to the form as f.
#define PREP(...) [](Form& f) { __VA_ARGS__; }

// Several rows pin the order of the checks by breaking two things at once. A radius of -5 with
// letters for the centre reports the radius, a missing point is reported before a bad direction,
// and refraction with "abc" and "def" names "abc". The same bad direction is reported differently
// by the two buttons: adding a line writes to the status line, refracting raises the conversion
// error. The value 1e12 is a valid number but lies beyond 32-bit integers, hence Overflow and no
// status report.
const FailureRow kFailures[] = {
    {"PointXLetters", 0, false, false, PREP(point(f, u"abc", u"5")), addPoint, kChyba, kNumber},
    {"PointYEmpty", 0, false, false, PREP(point(f, u"5", u"")), addPoint, kChyba, kNumber},
    {"PointComma", 0, false, false, PREP(point(f, u"1,5", u"2")), addPoint, kChyba, kNumber},
    {"PointOffTheIntegers", 0, false, false, PREP(point(f, u"1e12", u"0")), addPoint, nullptr,
     nullptr, Box::Overflow},
    {"PointFarOff", 0, false, false, PREP(point(f, u"0", u"-1e300")), addPoint, nullptr,
     nullptr, Box::Overflow},
    {"CircleRadiusZero", 0, false, false, PREP(circle(f, u"0", u"0", u"0")), addCircle, kChyba,
     kPositive},
    {"CircleRadiusNegativeCentreLetters", 0, false, false, PREP(circle(f, u"abc", u"x", u"-5")),
     addCircle, kChyba, kPositive},
    {"CircleRadiusZeroCentreEmpty", 0, false, false, PREP(circle(f, u"", u"", u"0")), addCircle,
     kChyba, kPositive},
    {"CircleRadiusLetters", 0, false, false, PREP(circle(f, u"0", u"0", u"r")), addCircle, kChyba,
     kNumbers},
    {"CircleCentreLetters", 0, false, false, PREP(circle(f, u"abc", u"0", u"10")), addCircle,
     kChyba, kNumbers},
    {"CircleCentreEmpty", 0, false, false, PREP(circle(f, u"0", u"", u"10")), addCircle, kChyba,
     kNumbers},
    {"CircleOffTheIntegers", 0, false, false, PREP(circle(f, u"0", u"0", u"1e12")), addCircle,
     nullptr, nullptr, Box::Overflow},
    {"LineNoPointSelected", 1, false, false, PREP(direction(f, u"1", u"1")), addLine, kChyba,
     u"Vyberte bod, kterým má přímka procházet."},
    {"LineNoPointSelectedLetters", 1, false, false, PREP(direction(f, u"a", u"b")), addLine,
     kChyba, u"Vyberte bod, kterým má přímka procházet."},
    {"LineZeroDirection", 1, true, true, PREP(direction(f, u"0", u"0")), addLine, kChyba, kZero,
     Box::None},
    {"LineZeroDirectionSigned", 1, true, true, PREP(direction(f, u"-0", u"0.0")), addLine, kChyba,
     kZero, Box::None},
    {"LineDirectionYLetters", 1, true, false, PREP(direction(f, u"3", u"abc")), addLine, kChyba,
     kNumbers},
    {"LineDirectionXLetters", 1, true, false, PREP(direction(f, u"abc", u"3")), addLine, kChyba,
     kNumbers},
    {"LineDirectionEmpty", 1, true, false, PREP(direction(f, u"", u"")), addLine, kChyba,
     kNumbers},
    {"RefractNoPointSelected", 1, false, false, PREP(direction(f, u"1", u"1")), refract, nullptr},
    {"RefractZeroDirection", 1, true, true, PREP(direction(f, u"0", u"0")), refract, kChyba,
     kZero, Box::None},
    {"RefractDirectionYLetters", 1, true, false, PREP(direction(f, u"3", u"abc")), refract,
     nullptr, nullptr, Box::Conversion, u"abc"},
    {"RefractDirectionXLetters", 1, true, false, PREP(direction(f, u"x1", u"3")), refract, nullptr,
     nullptr, Box::Conversion, u"x1"},
    {"RefractBothLetters", 1, true, false, PREP(direction(f, u"abc", u"def")), refract, nullptr,
     nullptr, Box::Conversion, u"abc"},
    {"LineTabWithoutPoints", 0, false, false, nothing, lineTab, u"Rada",
     u"Nejprve vložte alespoň jeden bod"},
};

#undef PREP

class WindowEntryFailure : public PanelWindow, public ::testing::WithParamInterface<FailureRow> {};

// Runs one row in three stages: set up and snapshot, act, then compare the status line, tones,
// error messages, scene, chooser and canvas. A last valid entry shows that the refusal left the
// window usable.
TEST_P(WindowEntryFailure, IsReportedAndChangesNothing) {
    const FailureRow& row = GetParam();
    Form& f = *w.form;
    for (int i = 0; i < row.points; ++i) enterPoint(f, QString::number(10 * i), u"20"_s);
    // Gives the zero-direction rows a scene that already holds a line through point 0. Each row
    // that sets priorLine also sets select, so the check for an empty choice below does not apply
    // to it.
    if (row.priorLine) {
        prepareLine(f, u"5"_s, u"5"_s, 0);
        click(f.ButtonLineAdd);
    }
    if (row.select) {
        showTab(f, 1);
        pick(f.ComboBoxBody, 0);
        ASSERT_EQ(f.ComboBoxBody->currentIndex(), 0);
    }
    row.prepare(f);
    // Guards the rows about a missing point: were something chosen already, they would test
    // another refusal.
    if (!row.select) {
        ASSERT_EQ(f.ComboBoxBody->currentIndex(), -1);
    }

    // A reference, so the checks after the act see the live scene; the counts beside it are copies
    // taken before.
    const Scene& s = w->scene();
    const std::size_t points = s.points.size(), lines = s.lines.size(), circles = s.circles.size();
    const int items = f.ComboBoxBody->count();
    const QImage canvas = w->canvas().image();
    const StatusState before = status(f);
    // Only the increase is compared, so tones sounded during the setup do not matter.
    const std::size_t tones = w.rec.tone->tones.size();

    row.act(f);

    if (row.title) {
        const QString title = QString::fromUtf16(row.title);
        // "Chyba!" marks an error, shown in red with one tone. The other title, "Rada", is advice:
        // it keeps the button-face colour and stays silent.
        const bool error = title == u"Chyba!"_s;
        EXPECT_EQ(status(f), (StatusState{title, QString::fromUtf16(row.message),
                                          error ? clRed : clBtnFace}));
        EXPECT_EQ(w.rec.tone->tones.size(), tones + (error ? 1 : 0));
    } else {
        EXPECT_EQ(status(f), before);
        EXPECT_EQ(w.rec.tone->tones.size(), tones);
    }
    // The whole list is compared, so a second message, or one left by the setup, fails the row
    // too.
    switch (row.box) {
        case Box::None: EXPECT_TRUE(w.rec.errors->messages.empty()); break;
        case Box::Conversion:
            // The expected message is built from the exception class itself, so the row needs to
            // name only the offending text.
            EXPECT_EQ(w.rec.errors->messages,
                      QStringList{EConvertError(QString::fromUtf16(row.boxText)).message()});
            break;
        case Box::Overflow:
            EXPECT_EQ(w.rec.errors->messages, QStringList{EOverflow().message()});
            break;
    }
    EXPECT_EQ(s.points.size(), points);
    EXPECT_EQ(s.lines.size(), lines);
    EXPECT_EQ(s.circles.size(), circles);
    EXPECT_EQ(f.ComboBoxBody->count(), items);
    EXPECT_EQ(differingPixels(w->canvas().image(), canvas), 0);

    // The program goes on: a point can be entered afterwards and gets the next name.
    enterPoint(f, u"1"_s, u"2"_s);
    // Must hold before back() is read, which needs a point in the list.
    ASSERT_EQ(s.points.size(), points + 1);
    // Names count from 0: with one earlier point the new one must be "bod1". A refused entry that
    // used up a number would show here as "bod2".
    EXPECT_EQ(s.points.back()->name, u"bod"_s + QString::number(points));
    EXPECT_EQ(f.ComboBoxBody->itemText(f.ComboBoxBody->count() - 1), s.points.back()->name);
}

// Row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, WindowEntryFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
