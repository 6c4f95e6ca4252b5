// The entry panel and the mouse on the canvas in the random session: typing, the add buttons,
// "lomit", the picks, the tabs and the two choosers.

#include "robustness/session.h"

#include "app/canvasview.h"
#include "platform/errors.h"
#include "robustness/mapping.h"
#include "app/statusline.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace lumera::test {

namespace {
// Title of the reports that guide the user: the empty point list on tab 1, an armed pick and a
// finished pick.
const QString kRada = QStringLiteral("Rada");
const QString kPointHint = QStringLiteral(
    "Zvolte barvu bodu a potvrďte. Změnu provedete opětovným stiskem tlačítka \"zadat kurzorem\".");
const QString kCentreHint = QStringLiteral(
    "Zvolte poloměr a potvrďte. Změnu provedete opětovným stiskem tlačítka \"zadat kurzorem\".");
// Shared by the circle and line commands. The point command words its message in the singular and
// has its own literal in addPoint().
const QString kNumbers = QStringLiteral("Zadejte reálná čísla.");
const QString kZeroVector = QStringLiteral("Zadejte nenulový směrový vektor.");
// Indexed by Field, like kFieldTab below and the ranges in randomText(). A new or moved field has
// to be changed in all of them alike.
const char* const kFieldNames[] = {"EditBX", "EditBY", "EditVX", "EditVY",
                                   "EditCM", "EditCN", "EditCR"};
// The tab that holds each field.
const int kFieldTab[] = {0, 0, 1, 1, 2, 2, 2};

// The conversion error's own message names the text that is not a number.
QString conversionPart(const QString& text) { return text.left(40); }
}  // namespace

// Opens the panel as a step of its own, for which no report is expected.
void Session::openPanel() {
    begin(QStringLiteral("show the entry panel (\"Zadávání objektů\")"));
    const Snapshot before = snap();
    win_->openEntryPanel();
    panelOpen_ = true;  // the picks keep their state
    expectQuiet(before);
}

// Picks a listed awkward text or a well-formed number with equal chance, and pairs it with the
// value expected in the session's notation. The value is empty for a refused text, such as "1,5"
// in the dot notation.
Typed Session::randomText(Field field) {
    if (std::uniform_int_distribution<int>(0, 1)(rng_) == 0) {
        const auto& list = hostileTexts();
        const HostileText& h = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng_)];
        return {h.text, h.in(options_.notation)};
    }
    // Indexed by Field. The radius range starts at -20, so that well-formed radii also reach the
    // refusal of a radius that is not positive.
    static const int lo[] = {-500, -350, -100, -100, -300, -300, -20};
    static const int hi[] = {500, 350, 100, 100, 300, 300, 300};
    const SaneNumber n = saneNumber(rng_, options_.notation, lo[field], hi[field]);
    return {n.text, n.value};
}

// Types into the box and records the text with its expected value in fields_. The add commands
// judge their outcome by fields_ alone, so it has to follow each change of a box.
void Session::type(QLineEdit* box, Field field, const Typed& typed) {
    const QString got = typeText(box, typed.text);
    SESSION_CHECK(got == typed.text) << "typed " << qPrintable(shown(typed.text))
                                     << ", the box holds " << qPrintable(shown(got));
    fields_[field] = typed;
}

void Session::typeField() {
    const auto field = Field(std::uniform_int_distribution<int>(0, kFields - 1)(rng_));
    const Typed typed = randomText(field);
    // The tab is shown before begin() and snap(), because changing it is a step with its own
    // report, which must not count against the typing.
    showTab(kFieldTab[field]);
    begin(QStringLiteral("type %1 into %2").arg(shown(typed.text), QLatin1String(kFieldNames[field])));
    const Snapshot before = snap();
    type(edit(field), field, typed);
    expectGrowth(before, 0, 0, 0);
    expectQuiet(before);
}

void Session::showTab(int index) {
    // A tab already in front makes no step. Commands call this before their own begin(), since
    // chooseTab() starts one itself.
    if (win_->form->PageControl1->currentIndex() != index) chooseTab(index);
}

void Session::chooseTab(int index) {
    Form& f = *win_->form;
    // Read before the switch, as the expectation below depends on whether the tab really changes.
    const int previous = f.PageControl1->currentIndex();
    begin(QStringLiteral("choose tab %1").arg(index));
    const Snapshot before = snap();
    f.PageControl1->setCurrentIndex(index);
    SESSION_CHECK(f.PageControl1->currentIndex() == index);
    // The hint to add a point first is due only on a real change to tab 1 with an empty point
    // list. Choosing tab 1 while it is already in front must stay quiet.
    if (index != previous && index == 1 && f.ComboBoxBody->count() == 0) {
        expectReport(before, kRada, QStringLiteral("Nejprve vložte alespoň jeden bod"));
    } else {
        expectQuiet(before);
    }
}

void Session::choosePoint() {
    Form& f = *win_->form;
    showTab(1);
    // -1 means no point is chosen, which leads addLine() and lomit() into their first branch. With
    // an empty list the range is -1 to -1, so the draw stays valid.
    const int i = std::uniform_int_distribution<int>(-1, f.ComboBoxBody->count() - 1)(rng_);
    begin(QStringLiteral("choose point %1").arg(i));
    const Snapshot before = snap();
    f.ComboBoxBody->setCurrentIndex(i);
    SESSION_CHECK(f.ComboBoxBody->currentIndex() == i);
    expectQuiet(before);
}

void Session::chooseColour() {
    Form& f = *win_->form;
    showTab(0);
    // The colour list must hold at least one entry, since a range from 0 to -1 is not allowed for
    // the distribution.
    const int i = std::uniform_int_distribution<int>(0, f.ColorBox1->count() - 1)(rng_);
    begin(QStringLiteral("choose colour %1").arg(f.ColorBox1->itemText(i)));
    const Snapshot before = snap();
    f.ColorBox1->setCurrentIndex(i);
    expectQuiet(before);
}

// ---- The add buttons ---------------------------------------------------------------------

void Session::addPoint() {
    Form& f = *win_->form;
    showTab(0);
    const Typed& x = fields_[BX];
    const Typed& y = fields_[BY];
    begin(QStringLiteral("click \"Přidej bod\" at x %1, y %2").arg(shown(x.text), shown(y.text)));
    // Confirms that the boxes still hold what fields_ says. Otherwise the outcome below would be
    // judged by the wrong numbers.
    SESSION_CHECK(f.EditBX->text() == x.text && f.EditBY->text() == y.text);
    const Snapshot before = snap();
    click(f.ButtonBodAdd);
    // A refused text goes before the range: "abc" with 3e9 must give the number message, not the
    // overflow.
    if (!x.value || !y.value) {
        expectGrowth(before, 0, 0, 0);
        // An x of 2147483139 lands here: 509 + 2147483139 = 2147483648, one more than a 32-bit
        // integer holds.
        expectChyba(before, QStringLiteral("Zadejte reálné číslo."));
    } else if (!mapping::point(*x.value, *y.value)) {
        expectGrowth(before, 0, 0, 0);
        expectErrorBox(before, EOverflow().message());
    } else {
        expectGrowth(before, 1, 0, 0);
        // The name carries the count before the addition, so the first point of a scene is "bod0".
        const QString name = QStringLiteral("bod") + QString::number(before.points);
        expectReport(before, QStringLiteral("Přidání bodu"),
                     QStringLiteral("Bod byl přidán jako ") + name + QStringLiteral("."));
        // back() needs a point, so a failed growth check ends the step here.
        if (failed()) return;
        const Point& p = *f.scene().points.back();
        SESSION_CHECK(p.x == *x.value && p.y == *y.value && p.color == f.selectedColor())
            << p.x << ", " << p.y;
        expectCross(p.x, p.y, p.color);
    }
}

void Session::addCircle() {
    Form& f = *win_->form;
    showTab(2);
    const Typed& m = fields_[CM];
    const Typed& n = fields_[CN];
    const Typed& r = fields_[CR];
    begin(QStringLiteral("click \"Přidej kružnici\" at m %1, n %2, r %3")
              .arg(shown(m.text), shown(n.text), shown(r.text)));
    SESSION_CHECK(f.EditCM->text() == m.text && f.EditCN->text() == n.text &&
                  f.EditCR->text() == r.text);
    const Snapshot before = snap();
    click(f.ButtonCircleAdd);
    // The order of the branches is the order in which the command examines its fields. Radius -5
    // with centre "abc" must give the radius message, although the centre is no number.
    if (!r.value) {
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, kNumbers);
    } else if (!(*r.value > 0)) {  // examined before the centre is read
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, QStringLiteral("Zadejte kladný poloměr."));
    } else if (!m.value || !n.value) {
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, kNumbers);
    } else if (!mapping::circle(*m.value, *n.value, *r.value)) {
        // Both corners of the box must fit. Around the origin, radius 2147483138 is the last that
        // does, since 509 + 2147483138 = 2147483647.
        expectGrowth(before, 0, 0, 0);
        expectErrorBox(before, EOverflow().message());
    } else {
        expectGrowth(before, 0, 0, 1);
        // Circles are numbered from 0, so the number equals the count before the addition.
        expectReport(before, QStringLiteral("Přidání kružnice"),
                     QStringLiteral("Kružnice byla přidána jako číslo %1.").arg(before.circles));
        if (failed()) return;
        const Circle& c = *f.scene().circles.back();
        SESSION_CHECK(c.m == *m.value && c.n == *n.value && c.r == *r.value);
    }
}

// The direction of the line fields as the two line commands judge it: nothing when a field that
// is read holds no number (with that field's text), a zero vector, or the direction.
namespace {
// The outcome of judge(). badText is set only when convertible is false, and dx and dy are filled
// in only for a usable direction.
struct Direction {
    bool convertible = true;
    QString badText;
    bool zero = false;
    double dx = 0, dy = 0;
};
// Reads vx first, so with two refused texts badText is that of vx, which the error box of lomit()
// must name.
Direction judge(const Typed& vx, const Typed& vy) {
    Direction d;
    if (!vx.value) return {false, vx.text};
    // "-0" counts as zero too, because -0.0 == 0.0 holds. With vx "0" and vy "5" the code falls
    // through and gives the direction 0, 5.
    if (*vx.value == 0.0) {
        if (!vy.value) return {false, vy.text};
        if (*vy.value == 0.0) {
            d.zero = true;
            return d;
        }
    }
    if (!vy.value) return {false, vy.text};
    d.dx = *vx.value;
    d.dy = *vy.value;
    return d;
}
}  // namespace

void Session::addLine() {
    Form& f = *win_->form;
    showTab(1);
    const int chosen = f.ComboBoxBody->currentIndex();
    begin(QStringLiteral("click \"Přidej přímku\" through point %1 along %2, %3")
              .arg(chosen)
              .arg(shown(fields_[VX].text), shown(fields_[VY].text)));
    // Judged before the click, but used only after the test for a chosen point, which comes first
    // in both line commands.
    const Direction d = judge(fields_[VX], fields_[VY]);
    const Snapshot before = snap();
    click(f.ButtonLineAdd);
    const Scene& s = f.scene();
    // With no point chosen the fields do not matter: even two refused texts must give this
    // message.
    if (chosen < 0) {
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, QStringLiteral("Vyberte bod, kterým má přímka procházet."));
    } else if (!d.convertible) {
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, kNumbers);
    } else if (d.zero) {
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, kZeroVector);
    } else {
        // Appended, then drawn: a direction beyond the canvas's integers fails in the drawing,
        // after the line has joined the scene whole.
        expectGrowth(before, 0, 1, 0);
        if (failed()) return;
        const Line& line = *s.lines.back();
        const Point& p = *s.points[std::size_t(chosen)];
        // Compares addresses: the line has to refer to the scene's own point, not to a copy with
        // equal coordinates.
        SESSION_CHECK(line.point == &p && line.direction->dx == d.dx && line.direction->dy == d.dy);
        if (mapping::vector(p.x, p.y, d.dx, d.dy)) {
            expectReport(before, QStringLiteral("Přidání přímky"),
                         QStringLiteral("Přímka byla přidána jako číslo %1").arg(before.lines));
            expectCross(p.x, p.y, p.color);
        } else {
            expectErrorBox(before, EOverflow().message());
        }
    }
}

// Clicks "lomit" and judges the result. It shares judge() with addLine() but expects other
// reports: silence when no point is chosen, and the conversion error itself for a refused text.
// How many lines appear depends on the scene, so only the first is compared exactly.
void Session::lomit() {
    Form& f = *win_->form;
    showTab(1);
    const int chosen = f.ComboBoxBody->currentIndex();
    begin(QStringLiteral("click \"lomit\" through point %1 along %2, %3")
              .arg(chosen)
              .arg(shown(fields_[VX].text), shown(fields_[VY].text)));
    const Direction d = judge(fields_[VX], fields_[VY]);
    const Snapshot before = snap();
    click(f.Button2);
    const Scene& s = f.scene();
    if (chosen < 0) {
        expectGrowth(before, 0, 0, 0);
        expectQuiet(before);
    } else if (!d.convertible) {
        expectGrowth(before, 0, 0, 0);
        // The message is looked for in two parts, the start of the refused text and the fixed
        // ending. Of a text of 10000 characters only the first 40 are required.
        expectErrorBoxContaining(before, conversionPart(d.badText));
        expectErrorBoxContaining(before, QStringLiteral(" není platné reálné číslo."));
    } else if (d.zero) {
        expectGrowth(before, 0, 0, 0);
        expectChyba(before, kZeroVector);
    } else {
        // The index in the combo box serves as the index in the scene's points, so both must keep
        // the same order.
        const Point& p = *s.points[std::size_t(chosen)];
        // The count is unsigned: if lines had vanished, the difference would wrap to a huge number
        // and fail the check for 1 to 3 below.
        const std::size_t added = s.lines.size() - before.lines;
        SESSION_CHECK(added >= 1 && added <= 3 && s.points.size() == before.points &&
                      s.circles.size() == before.circles)
            << added << " lines";
        if (failed()) return;
        // The first new line is the one the user asked for. Its index is the old count, so with 4
        // lines before it is lines[4].
        const Line& line = *s.lines[before.lines];
        SESSION_CHECK(line.point == &p && line.direction->dx == d.dx && line.direction->dy == d.dy);
        SESSION_CHECK(win_->rec.tone->tones.size() == before.tones);
        // The overflow is met while drawing the first line, which has already joined the scene, so
        // exactly one line is added and no further ones follow.
        if (!mapping::vector(p.x, p.y, d.dx, d.dy)) {
            expectGrowth(before, 0, 1, 0);
            expectErrorBox(before, EOverflow().message());
        } else if (s.circles.empty()) {
            // Without a circle nothing can bend the line, so it is the only one added and nothing
            // is reported.
            expectGrowth(before, 0, 1, 0);
            // Entered only if the click raised no error message. After one, the checks above are
            // all that is required.
            expectQuiet(before);
        } else if (std::size_t(win_->rec.errors->messages.size()) == before.errors) {
            // Refracted, totally reflected or missed: the angles, the hint, or nothing.
            const QString title = f.StatusBar1->panelText(0);
            // An unchanged status bar stands for a line that misses the circles, and then only
            // that line may have been added.
            const bool same = title == before.title && f.StatusBar1->panelText(1) == before.message;
            SESSION_CHECK(title.startsWith(QStringLiteral("alfa: ")) ||
                          title == QStringLiteral("Totální odraz") || (same && added == 1))
                << qPrintable(title) << ", " << added << " lines";
        }
    }
}

// ---- The picks -------------------------------------------------------------------------

void Session::armPick(bool point) {
    Form& f = *win_->form;
    showTab(point ? 0 : 2);
    QPushButton* button = point ? f.ButtonBodCursor : f.ButtonCircleCursor;
    // A reference, so that setting it below changes the session's own flag, which pressCanvas()
    // reads and clears.
    bool& armed = point ? pointArmed_ : centreArmed_;
    begin(QStringLiteral("click \"zadat kurzorem\" for the %1")
              .arg(point ? QStringLiteral("point") : QStringLiteral("centre")));
    const Snapshot before = snap();
    click(button);  // a disabled (armed) button takes no click
    // Arming twice changes nothing: the button stays disabled until a press on the canvas
    // completes the pick.
    if (armed) {
        expectQuiet(before);
        return;
    }
    armed = true;
    expectReport(before, kRada,
                 point ? QStringLiteral("Zadávání bodu kurzorem je aktivní. Zvolte bod a klikněte na něj.")
                       : QStringLiteral("Zadávání středu kružnice kurzorem je aktivní. Zvolte bod a "
                                        "klikněte na něj."));
    SESSION_CHECK(f.platno->cursor().shape() == Qt::CrossCursor);
}

void Session::pressCanvas() {
    Form& f = *win_->form;
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    static const char* const names[] = {"left", "right", "middle"};
    const int b = std::uniform_int_distribution<int>(0, 2)(rng_);
    // A tenth of the presses on the canvas's edges and its centre.
    int X = std::uniform_int_distribution<int>(0, 1017)(rng_);
    // The ranges are those of the 1018 x 720 canvas, so each press lands on a pixel of it.
    int Y = std::uniform_int_distribution<int>(0, 719)(rng_);
    if (std::uniform_int_distribution<int>(0, 9)(rng_) == 0) {
        static const QPoint special[] = {{0, 0}, {1017, 719}, {0, 719}, {1017, 0}, {509, 360}};
        const QPoint q = special[std::uniform_int_distribution<int>(0, 4)(rng_)];
        X = q.x();
        Y = q.y();
    }
    begin(QStringLiteral("%1 press on the canvas at %2, %3").arg(QLatin1String(names[b])).arg(X).arg(Y));
    const Snapshot before = snap();
    if (X == 0 && Y == 0) {
        // QTest takes the point (0, 0) for "the widget's centre": the corner pixel gets its
        // events made here.
        const QPointF at(0, 0), global = f.platno->mapToGlobal(at);
        // The press lists its button as held and the release lists none, because the buttons
        // argument describes the state after the event.
        QMouseEvent press(QEvent::MouseButtonPress, at, global, buttons[b], buttons[b], {});
        QApplication::sendEvent(f.platno, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, buttons[b], {}, {});
        QApplication::sendEvent(f.platno, &release);
    } else {
        QTest::mousePress(f.platno, buttons[b], {}, QPoint(X, Y));
        QTest::mouseRelease(f.platno, buttons[b], {}, QPoint(X, Y));
    }
    // The origin lies at column 509, row 360, and y grows upwards. The corner 0, 0 becomes -509,
    // 360 and the corner 1017, 719 becomes 508, -359.
    const double x = X - 509, y = 360 - Y;
    // The point pick takes only the left button, the centre pick takes whichever is pressed. With
    // both armed, a left press completes both, while a right press completes the centre and leaves
    // the point armed.
    const bool pointDone = buttons[b] == Qt::LeftButton && pointArmed_;
    const bool centreDone = centreArmed_;
    if (pointDone) {
        // Whole numbers have no separator, so the text is the same in both notations.
        fields_[BX] = {QString::number(X - 509), x};
        fields_[BY] = {QString::number(360 - Y), y};
        pointArmed_ = false;
    }
    if (centreDone) {
        fields_[CM] = {QString::number(X - 509), x};
        fields_[CN] = {QString::number(360 - Y), y};
        centreArmed_ = false;
    }
    expectGrowth(before, 0, 0, 0);
    // Tested before the point, because when one press completes both picks the report left
    // standing is the one for the centre.
    if (centreDone) {
        expectReport(before, kRada, kCentreHint);
    } else if (pointDone) {
        expectReport(before, kRada, kPointHint);
    } else {
        expectQuiet(before);
    }
    // All four boxes are compared after each press, so a press that completes no pick must leave
    // them as they were.
    for (const Field field : {BX, BY, CM, CN})
        SESSION_CHECK(edit(field)->text() == fields_[field].text) << kFieldNames[field];
    if (pointDone || centreDone) {
        SESSION_CHECK(f.platno->cursor().shape() == Qt::ArrowCursor);
    }
}

}  // namespace lumera::test
