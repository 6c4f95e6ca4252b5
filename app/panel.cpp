// The object entry panel (hidden and disabled as the window starts) and the mouse on the canvas.

#include "UnitForm.h"

#include "canvasview.h"
#include "demos.h"
#include "drawing.h"
#include "errors.h"
#include "numtext.h"
#include "pointnames.h"
#include "refraction.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace lumera {

namespace {

// A control's own enabled state, which the picks use as their record, whatever its parents'.
bool ownEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// Places a control and returns it with its own type, so creation and placement fit in one
// expression. The explicit setEnabled(false) marks the control itself as disabled: enabling the
// panel or a tab later does not enable it, and the pick buttons start out armed because of it.
template <typename W>
W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
    w->setEnabled(false);
    return w;
}

QLabel* label(QWidget* tab, const QString& text, int left, int top, int w, int h) {
    return place(new QLabel(text, tab), left, top, w, h);
}

QLineEdit* edit(QWidget* tab, int left, int top, int w, int h) {
    return place(new QLineEdit(tab), left, top, w, h);
}

QPushButton* button(QWidget* tab, const QString& text, int left, int top, int w, int h) {
    return place(new QPushButton(text, tab), left, top, w, h);
}

// The colour box's list: the standard, extended and a few system colours.
const std::pair<TColor, const char16_t*> kColorList[] = {
    {clBlack, u"Černá"},         {clMaroon, u"Kaštanová"},     {clGreen, u"Zelená"},
    {clOlive, u"Olivová"},       {clNavy, u"Námořnická"},      {clPurple, u"Purpurová"},
    {clTeal, u"Modrozelená"},    {clGray, u"Šedá"},            {clSilver, u"Stříbrná"},
    {clRed, u"Červená"},         {clLime, u"Limetková"},       {clYellow, u"Žlutá"},
    {clBlue, u"Modrá"},          {clFuchsia, u"Fuchsiová"},    {clAqua, u"Azurová"},
    {clWhite, u"Bílá"},          {clMoneyGreen, u"Mátová"},    {clSkyBlue, u"Nebeská modř"},
    {clCream, u"Krémová"},       {clMedGray, u"Středně šedá"}, {clBtnFace, u"Barva tlačítka"},
    {clWindow, u"Barva okna"},   {clWindowText, u"Text okna"}, {clHighlight, u"Zvýraznění"},
};

// Draws a 16 by 12 sample of the colour with a thin outline. The one-pixel pen adds a pixel to
// each dimension, so the rectangle of 15 by 11 reaches the last column and row. The painter is a
// temporary that ends with its statement, which finishes painting before the pixmap is copied into
// the icon.
QIcon swatch(TColor c) {
    QPixmap pixmap(16, 12);
    pixmap.fill(resolveColor(c));
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

}  // namespace

// Fills PageControl1, which must already exist. The pages are created without a parent, and
// addTab() hands them over to the tab widget.
void TForm1::createEntryPanel() {
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Bod"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Přímka"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Kružnice"));
    PageControl1->setCurrentIndex(2);

    label(TabSheet1, QStringLiteral("x:"), 48, 24, 10, 12);
    label(TabSheet1, QStringLiteral("y:"), 48, 51, 10, 12);
    label(TabSheet1, QStringLiteral("barva:"), 27, 79, 32, 12);
    EditBX = edit(TabSheet1, 64, 16, 89, 20);
    EditBY = edit(TabSheet1, 64, 43, 89, 20);
    ColorBox1 = place(new QComboBox(TabSheet1), 64, 70, 89, 22);
    // The colour travels with its item as user data, from which selectedColor() reads it back; the
    // caption serves for display only.
    for (const auto& [color, name] : kColorList)
        ColorBox1->addItem(swatch(color), QString::fromUtf16(name), QVariant::fromValue(color));
    // Yellow is looked up by its stored colour and not by its position, which is row 11 counted
    // from 0, so the list can be reordered freely.
    ColorBox1->setCurrentIndex(ColorBox1->findData(QVariant::fromValue(clYellow)));
    ButtonBodCursor = button(TabSheet1, QStringLiteral("zadat kurzorem"), 64, 97, 89, 24);
    ButtonBodAdd = button(TabSheet1, QStringLiteral("Přidej bod"), 32, 129, 121, 24);

    label(TabSheet2, QStringLiteral("směr:"), 10, 24, 27, 13);
    label(TabSheet2, QStringLiteral("x:"), 48, 24, 10, 13);
    label(TabSheet2, QStringLiteral("y:"), 48, 51, 10, 13);
    label(TabSheet2, QStringLiteral("bodem č.:"), 10, 79, 48, 13);
    EditVX = edit(TabSheet2, 64, 16, 89, 21);
    EditVY = edit(TabSheet2, 64, 43, 89, 21);
    ComboBoxBody = place(new QComboBox(TabSheet2), 64, 70, 89, 21);
    // The model's rows must keep the order of scene_.Points, because appendLine() uses the chosen
    // row directly as an index into that list.
    pointNames_ = new PointNames(ComboBoxBody);
    ComboBoxBody->setModel(pointNames_);
    ComboBoxBody->setPlaceholderText(QStringLiteral("zvolte bod"));
    ButtonLineAdd = button(TabSheet2, QStringLiteral("Přidej přímku"), 32, 129, 121, 25);
    Button2 = button(TabSheet2, QStringLiteral("lomit"), 40, 104, 105, 17);

    label(TabSheet3, QStringLiteral("střed:"), 5, 24, 29, 13);
    label(TabSheet3, QStringLiteral("m:"), 46, 24, 12, 13);
    label(TabSheet3, QStringLiteral("n:"), 48, 49, 10, 13);
    label(TabSheet3, QStringLiteral("r:"), 49, 79, 8, 13);
    EditCM = edit(TabSheet3, 64, 16, 89, 21);
    EditCN = edit(TabSheet3, 64, 43, 89, 21);
    EditCR = edit(TabSheet3, 64, 70, 89, 21);
    ButtonCircleCursor = button(TabSheet3, QStringLiteral("zadat kurzorem"), 64, 96, 89, 25);
    ButtonCircleAdd = button(TabSheet3, QStringLiteral("Přidej kružnici"), 32, 129, 121, 25);

    QWidget::setTabOrder(EditBX, EditBY);
    QWidget::setTabOrder(EditBY, ColorBox1);
    QWidget::setTabOrder(ColorBox1, ButtonBodCursor);
    QWidget::setTabOrder(ButtonBodCursor, ButtonBodAdd);
    QWidget::setTabOrder(EditVX, EditVY);
    QWidget::setTabOrder(EditVY, ComboBoxBody);
    QWidget::setTabOrder(ComboBoxBody, ButtonLineAdd);
    // The keyboard order differs from the layout here: "lomit" stands above "Přidej přímku" but is
    // reached after it.
    QWidget::setTabOrder(ButtonLineAdd, Button2);
    QWidget::setTabOrder(EditCM, EditCN);
    QWidget::setTabOrder(EditCN, EditCR);
    QWidget::setTabOrder(EditCR, ButtonCircleCursor);
    QWidget::setTabOrder(ButtonCircleCursor, ButtonCircleAdd);

    // Hides and disables the panel as a whole, in addition to the disabled state that place() gave
    // the controls.
    PageControl1->setVisible(false);
    PageControl1->setEnabled(false);
}

TColor TForm1::selectedColor() const { return ColorBox1->currentData().value<TColor>(); }

// Both fields are converted before anything is added, so an unreadable y leaves the scene as it
// was.
void TForm1::ButtonBodAddClick() {
    double x = 0, y = 0;
    try {
        x = StrToFloat(EditBX->text());
        y = StrToFloat(EditBY->text());
    } catch (const EConvertError&) {
        ShowStatus(QStringLiteral("Chyba!"), QStringLiteral("Zadejte reálné číslo."));
        return;
    }
    AddBod(stage_, x, y, selectedColor());
}

// The radius is examined before the centre is read.
void TForm1::ButtonCircleAddClick() {
    double m = 0, n = 0, r = 0;
    try {
        r = StrToFloat(EditCR->text());
        // Written as a negation so that a NaN is refused along with zero and negative values. With
        // a radius of -5 and letters in a centre field, the user is told about the radius.
        if (!(r > 0)) {
            ShowStatus(QStringLiteral("Chyba!"), QStringLiteral("Zadejte kladný poloměr."));
            return;
        }
        m = StrToFloat(EditCM->text());
        n = StrToFloat(EditCN->text());
    } catch (const EConvertError&) {
        ShowStatus(QStringLiteral("Chyba!"), QStringLiteral("Zadejte reálná čísla."));
        return;
    }
    AddCircle(stage_, m, n, r);
}

// The direction of a new line from EditVX and EditVY: dx not exactly 0 accepts it without
// looking at dy; (0, 0) is refused with a report and leaves CurrentVector empty. A field that
// holds no number raises EConvertError. An accepted direction becomes CurrentVector.
std::unique_ptr<Tvector> TForm1::readDirection() {
    // The test skips the second field when the first is not 0, but the vector built below reads
    // both. A direction of 3 and "abc" therefore passes here and still raises EConvertError.
    if (StrToFloat(EditVX->text()) == 0.0 && StrToFloat(EditVY->text()) == 0.0) {
        ShowStatus(QStringLiteral("Chyba!"), QStringLiteral("Zadejte nenulový směrový vektor."));
        scene_.CurrentVector = nullptr;
        return nullptr;
    }
    auto direction = std::make_unique<Tvector>(StrToFloat(EditVX->text()), StrToFloat(EditVY->text()));
    return direction;
}

// Appends the line from the chosen point along `direction` and draws the direction from it.
Tline& TForm1::appendLine(std::unique_ptr<Tvector> direction) {
    // The callers must have checked that a point is chosen: an index of -1 becomes a huge unsigned
    // value, for which at() throws. The points are held through pointers, so the address given to
    // the line stays valid when the list grows.
    Tbod* start = scene_.Points.at(std::size_t(ComboBoxBody->currentIndex())).get();
    // Taken before the move below, which leaves `direction` empty. The line then owns the vector
    // and CurrentVector merely points to it, so it must not be used after that line is destroyed.
    scene_.CurrentVector = direction.get();
    Tline& line = *scene_.Lines.emplace_back(std::make_unique<Tline>(start, std::move(direction)));
    DrawVector(canvas_, *line.direction, *start);
    return line;
}

void TForm1::ButtonLineAddClick() {
    if (ComboBoxBody->currentIndex() < 0) {
        ShowStatus(QStringLiteral("Chyba!"),
                   QStringLiteral("Vyberte bod, kterým má přímka procházet."));
        return;
    }
    std::unique_ptr<Tvector> direction;
    // The try block covers only the reading of the fields, so an error raised while the line is
    // added or drawn is not reported as a bad number.
    try {
        direction = readDirection();
    } catch (const EConvertError&) {
        ShowStatus(QStringLiteral("Chyba!"), QStringLiteral("Zadejte reálná čísla."));
        return;
    }
    if (!direction) return;
    appendLine(std::move(direction));
    // The number reported is the line's index in the list, so the first line added is number 0.
    ShowStatus(QStringLiteral("Přidání přímky"),
               QStringLiteral("Přímka byla přidána jako číslo ") +
                   QString::number(scene_.Lines.size() - 1));
}

// "lomit": as "Přidej přímku", then the new line is refracted through the first circle. It shows
// nothing of its own, and a direction that is not a number goes to the error box.
void TForm1::Button2Click() {
    // Without a chosen point the command ends silently. A direction of (0, 0) is still reported,
    // by readDirection().
    if (ComboBoxBody->currentIndex() < 0) return;
    std::unique_ptr<Tvector> direction = readDirection();
    if (!direction) return;
    const Tline& line = appendLine(std::move(direction));
    // The line stays in the scene even when there is no circle to refract it. The reference is to
    // an object held by pointer, so it would survive growth of the list during the refraction.
    if (!scene_.Circles.empty()) RefractThroughCircle(stage_, line, scene_.Circles.front().get());
}

void TForm1::PageControl1Change() {
    // Index 1 is the line tab. The advice does not prevent the tab from opening.
    if (PageControl1->currentIndex() == 1 && ComboBoxBody->count() == 0)
        ShowStatus(QStringLiteral("Rada"), QStringLiteral("Nejprve vložte alespoň jeden bod"));
}

void TForm1::ButtonBodCursorClick() {
    ShowStatus(QStringLiteral("Rada"),
               QStringLiteral("Zadávání bodu kurzorem je aktivní. Zvolte bod a klikněte na něj."));
    platno->setCursor(Qt::CrossCursor);
    // The disabled button is itself the record that the point pick is armed; platnoMouseDown()
    // enables it again when the pick is done.
    ButtonBodCursor->setEnabled(false);
}

void TForm1::ButtonCircleCursorClick() {
    ShowStatus(QStringLiteral("Rada"), QStringLiteral("Zadávání středu kružnice kurzorem je "
                                                      "aktivní. Zvolte bod a klikněte na něj."));
    platno->setCursor(Qt::CrossCursor);
    // Arming this pick leaves the point pick alone, so both can be armed together.
    ButtonCircleCursor->setEnabled(false);
}

// A press completes the armed picks with the whole world coordinates of the pixel: the point
// pick for the left button only, the centre pick for any button. The picks are armed while
// their "zadat kurzorem" buttons are disabled, as they are when the window starts.
void TForm1::platnoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int X, int Y) {
    // Moves the origin to the middle of the canvas and turns y upwards. On a canvas of 1018 by
    // 720, the pixel (600, 100) gives x = 600 - 509 = 91 and y = 360 - 100 = 260.
    const QString x = IntToStr(X - platno->width() / 2);
    const QString y = IntToStr(platno->height() / 2 - Y);
    // isEnabled() would not do here: it is also false while the surrounding panel is disabled, so
    // a finished pick would still look armed.
    if (button == Qt::LeftButton && !ownEnabled(ButtonBodCursor)) {
        EditBX->setText(x);
        EditBY->setText(y);
        ButtonBodCursor->setEnabled(true);
        ShowStatus(QStringLiteral("Rada"),
                   QStringLiteral("Zvolte barvu bodu a potvrďte. Změnu provedete opětovným "
                                  "stiskem tlačítka \"zadat kurzorem\"."));
        platno->unsetCursor();
    }
    // A separate test and not an alternative: with both picks armed, one left press fills both
    // tabs, and the status line ends up with the advice about the radius.
    if (!ownEnabled(ButtonCircleCursor)) {
        EditCM->setText(x);
        EditCN->setText(y);
        ButtonCircleCursor->setEnabled(true);
        ShowStatus(QStringLiteral("Rada"),
                   QStringLiteral("Zvolte poloměr a potvrďte. Změnu provedete opětovným stiskem "
                                  "tlačítka \"zadat kurzorem\"."));
        platno->unsetCursor();
    }
}

void TForm1::platnoMouseMove(Qt::KeyboardModifiers, int, int) {}

}  // namespace lumera
