// Picking a point or a circle's centre with the mouse on the canvas: the two pick states, the
// fields they fill, the hints and the cursor.

#include "window/windowtest.h"

namespace lumera::test {
namespace {

// The status line's second text after the point pick completes. The tests compare it whole, and
// since the two picks leave different hints, the hint shown tells which pick wrote last.
const QString kPointHint = u"Zvolte barvu bodu a potvrďte. Změnu provedete opětovným stiskem "
                           u"tlačítka \"zadat kurzorem\"."_s;
const QString kCentreHint = u"Zvolte poloměr a potvrďte. Změnu provedete opětovným stiskem "
                            u"tlačítka \"zadat kurzorem\"."_s;

// The order is point x, point y, centre m, centre n, and every expected list below relies on it.
// An empty string means that no press has filled that field since the test began.
QStringList fields(const Form& f) {
    return {f.EditBX->text(), f.EditBY->text(), f.EditCM->text(), f.EditCN->text()};
}

Qt::CursorShape cursor(const Form& f) { return f.platno->cursor().shape(); }

// The window as it starts, panel hidden: both picks are armed, the cursor is the arrow.
using WindowStartPick = ShownWindow;

// A pick's state is read from its cursor button: disabled by its own setting means armed, enabled
// means idle. QWidget::isEnabled also counts disabled ancestors, so the button's own flag has to
// be asked for separately while the panel is hidden.
TEST_F(WindowStartPick, FirstLeftPressAtTheCentreCompletesBothPicks) {
    ASSERT_FALSE(ownEnabled(w->ButtonBodCursor));
    ASSERT_FALSE(ownEnabled(w->ButtonCircleCursor));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
    // Kept for the pixel comparison further down: completing a pick may fill fields and change the
    // status line, but must not draw on the canvas.
    const QImage canvas = w->canvas().image();
    // Pixel (509, 360) is the world origin, so both pairs of fields become "0", which is still
    // distinct from the empty string of an unfilled field.
    pressCanvas(*w.form, Qt::LeftButton, 509, 360);
    EXPECT_EQ(fields(*w.form), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(ownEnabled(w->ButtonBodCursor));
    EXPECT_TRUE(ownEnabled(w->ButtonCircleCursor));
    EXPECT_FALSE(w->ButtonBodCursor->isEnabled()) << "the hidden panel keeps them unusable";
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kCentreHint, clBtnFace}));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
    EXPECT_TRUE(w.rec.tone->tones.empty());
    EXPECT_TRUE(w->scene().points.empty());
    EXPECT_TRUE(w->scene().circles.empty());
    EXPECT_EQ(differingPixels(w->canvas().image(), canvas), 0);

    // Both picks are idle now: further presses change nothing.
    w->showReport(Report::info(u"info"_s, u"x"_s));
    // The neutral report set just before would be overwritten by either hint, and a filled field
    // would read -409 or 260 instead of 0, so a pick that is still armed shows up in one of the
    // two checks.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        pressCanvas(*w.form, b, 100, 100);
    EXPECT_EQ(fields(*w.form), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(status(*w.form), (StatusState{u"info"_s, u"x"_s, clBtnFace}));
}

struct FirstPress {
    const char* name;
    Qt::MouseButton button;
};

// gtest calls this when it describes the parameter; without it the struct would be printed as raw
// bytes.
void PrintTo(const FirstPress& p, std::ostream* os) { *os << p.name; }

// ShownWindow is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class WindowStartOtherButton : public ShownWindow,
                               public ::testing::WithParamInterface<FirstPress> {};

// The two picks differ in the buttons they accept: the point pick takes only the left one, the
// centre pick takes the right and middle ones too.
TEST_P(WindowStartOtherButton, FirstPressCompletesOnlyTheCentrePick) {
    pressCanvas(*w.form, GetParam().button, 509, 360);
    EXPECT_EQ(fields(*w.form), (QStringList{QString(), QString(), u"0"_s, u"0"_s}));
    EXPECT_FALSE(ownEnabled(w->ButtonBodCursor)) << "the point pick stays armed";
    EXPECT_TRUE(ownEnabled(w->ButtonCircleCursor));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kCentreHint, clBtnFace}));

    // The next left press completes the point pick, and then nothing more happens.
    pressCanvas(*w.form, Qt::LeftButton, 100, 100);
    // x = 100 - 509 = -409 and y = 360 - 100 = 260. The centre fields keep their zeros because
    // that pick went idle with the first press.
    EXPECT_EQ(fields(*w.form), (QStringList{u"-409"_s, u"260"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(ownEnabled(w->ButtonBodCursor));
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kPointHint, clBtnFace}));
    // Had a pick still been armed, pixel (600, 600) would have written 91 and -240.
    pressCanvas(*w.form, Qt::LeftButton, 600, 600);
    pressCanvas(*w.form, GetParam().button, 600, 600);
    EXPECT_EQ(fields(*w.form), (QStringList{u"-409"_s, u"260"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kPointHint, clBtnFace}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, WindowStartOtherButton,
                         ::testing::Values(FirstPress{"Right", Qt::RightButton},
                                           FirstPress{"Middle", Qt::MiddleButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixel to whole world coordinates: x = X - 509, y = 360 - Y.
struct PixelRow {
    const char* name;
    int X, Y;
    const char16_t *x, *y;
};

void PrintTo(const PixelRow& r, std::ostream* os) { *os << r.name; }

// The rows cover the origin, one pixel to either side of it and points at or near the edges, so a
// swapped axis, a wrong sign or an offset of one fails. RightEdge, for example, gives 1017 - 509 =
// 508 and 360 - 690 = -330.
const PixelRow kPixels[] = {
    {"Centre", 509, 360, u"0", u"0"},        {"UpRight", 510, 359, u"1", u"1"},
    {"DownLeft", 508, 361, u"-1", u"-1"},    {"LeftEdge", 0, 1, u"-509", u"359"},
    {"TopEdge", 1, 0, u"-508", u"360"},      {"RightEdge", 1017, 690, u"508", u"-330"},
    {"LowerLeft", 300, 500, u"-209", u"-140"},
};

class WindowPickPixel : public ShownWindow, public ::testing::WithParamInterface<PixelRow> {};

// Both picks are armed at the start, so one left press fills both pairs and each row checks the
// conversion for the point and for the centre.
TEST_P(WindowPickPixel, PressWritesTheWorldCoordinates) {
    const PixelRow& r = GetParam();
    pressCanvas(*w.form, Qt::LeftButton, r.X, r.Y);
    const QString x = QString::fromUtf16(r.x), y = QString::fromUtf16(r.y);
    EXPECT_EQ(fields(*w.form), (QStringList{x, y, x, y}));
}

INSTANTIATE_TEST_SUITE_P(Pixels, WindowPickPixel, ::testing::ValuesIn(kPixels),
                         [](const auto& info) { return std::string(info.param.name); });

// With the panel open both buttons are usable, so both picks are idle until armed.
using WindowPick = PanelWindow;

TEST_F(WindowPick, IdlePicksIgnorePresses) {
    // Taken after the panel has been opened, so the comparison covers only what the two presses
    // do.
    const StatusState before = status(*w.form);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) pressCanvas(*w.form, b, 200, 200);
    EXPECT_EQ(fields(*w.form), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(status(*w.form), before);
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
}

TEST_F(WindowPick, ArmingThePointPickShowsTheCrossAndDisablesTheButton) {
    showTab(*w.form, 0);
    click(w->ButtonBodCursor);
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s,
                                            u"Zadávání bodu kurzorem je aktivní. Zvolte bod a "
                                            u"klikněte na něj."_s,
                                            clBtnFace}));
    EXPECT_EQ(cursor(*w.form), Qt::CrossCursor);
    EXPECT_FALSE(ownEnabled(w->ButtonBodCursor));
    EXPECT_TRUE(ownEnabled(w->ButtonCircleCursor));

    // A right press leaves the point pick armed (the centre pick is idle).
    pressCanvas(*w.form, Qt::RightButton, 300, 300);
    EXPECT_EQ(fields(*w.form), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(cursor(*w.form), Qt::CrossCursor);
    EXPECT_FALSE(ownEnabled(w->ButtonBodCursor));

    // 609 - 509 = 100 and 360 - 260 = 100; the centre fields stay empty because only the point
    // pick was armed.
    pressCanvas(*w.form, Qt::LeftButton, 609, 260);
    EXPECT_EQ(fields(*w.form), (QStringList{u"100"_s, u"100"_s, QString(), QString()}));
    EXPECT_TRUE(ownEnabled(w->ButtonBodCursor));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kPointHint, clBtnFace}));

    // The press adds nothing; "Přidej bod" adds the point picked.
    EXPECT_TRUE(w->scene().points.empty());
    click(w->ButtonBodAdd);
    ASSERT_EQ(w->scene().points.size(), 1u);
    EXPECT_EQ(w->scene().points[0]->x, 100.0);
    EXPECT_EQ(w->scene().points[0]->y, 100.0);
}

TEST_F(WindowPick, ArmingTheCentrePickAndAnyButtonCompletesIt) {
    showTab(*w.form, 2);
    click(w->ButtonCircleCursor);
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s,
                                            u"Zadávání středu kružnice kurzorem je aktivní. "
                                            u"Zvolte bod a klikněte na něj."_s,
                                            clBtnFace}));
    EXPECT_EQ(cursor(*w.form), Qt::CrossCursor);
    EXPECT_FALSE(ownEnabled(w->ButtonCircleCursor));
    click(w->ButtonCircleCursor);  // disabled: the click goes nowhere
    EXPECT_FALSE(ownEnabled(w->ButtonCircleCursor));

    // 409 - 509 = -100 and 360 - 460 = -100. A right press is used because the point pick would
    // not react to it.
    pressCanvas(*w.form, Qt::RightButton, 409, 460);
    EXPECT_EQ(fields(*w.form), (QStringList{QString(), QString(), u"-100"_s, u"-100"_s}));
    EXPECT_TRUE(ownEnabled(w->ButtonCircleCursor));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kCentreHint, clBtnFace}));

    // The pick supplies only the centre, so the radius has to be typed before the circle can be
    // added.
    type(w->EditCR, u"30"_s);
    click(w->ButtonCircleAdd);
    ASSERT_EQ(w->scene().circles.size(), 1u);
    EXPECT_EQ(w->scene().circles[0]->m, -100.0);
    EXPECT_EQ(w->scene().circles[0]->n, -100.0);
}

// Both armed: a right press completes the centre and restores the arrow, though the point pick
// is still armed; the next left press completes the point.
TEST_F(WindowPick, OneCursorForTwoPicks) {
    // Each pick is armed from its own tab; changing tabs in between must not disarm the first.
    showTab(*w.form, 0);
    click(w->ButtonBodCursor);
    showTab(*w.form, 2);
    click(w->ButtonCircleCursor);
    pressCanvas(*w.form, Qt::RightButton, 519, 350);
    EXPECT_EQ(fields(*w.form), (QStringList{QString(), QString(), u"10"_s, u"10"_s}));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
    // The arrow no longer reveals that the point pick is waiting, so the button's own flag is
    // checked instead.
    EXPECT_FALSE(ownEnabled(w->ButtonBodCursor));
    pressCanvas(*w.form, Qt::LeftButton, 529, 340);
    EXPECT_EQ(fields(*w.form), (QStringList{u"20"_s, u"20"_s, u"10"_s, u"10"_s}));
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kPointHint, clBtnFace}));

    // Both armed again: one left press completes both, the centre hint shown last.
    click(w->ButtonCircleCursor);
    showTab(*w.form, 0);
    click(w->ButtonBodCursor);
    // The centre pick was armed first this time, yet its hint is the one that remains: the order
    // within the press decides, not the order of arming.
    pressCanvas(*w.form, Qt::LeftButton, 509, 360);
    EXPECT_EQ(fields(*w.form), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(ownEnabled(w->ButtonBodCursor));
    EXPECT_TRUE(ownEnabled(w->ButtonCircleCursor));
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kCentreHint, clBtnFace}));
    EXPECT_EQ(cursor(*w.form), Qt::ArrowCursor);
}

TEST_F(WindowPick, CentrePickAloneLeavesThePointFields) {
    showTab(*w.form, 2);
    click(w->ButtonCircleCursor);
    // A left press could complete either pick, so the empty point fields show that the idle point
    // pick ignored it.
    pressCanvas(*w.form, Qt::LeftButton, 509, 360);
    EXPECT_EQ(fields(*w.form), (QStringList{QString(), QString(), u"0"_s, u"0"_s}));
    EXPECT_EQ(status(*w.form), (StatusState{u"Rada"_s, kCentreHint, clBtnFace}));
}

}  // namespace
}  // namespace lumera::test
