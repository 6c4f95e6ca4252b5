/*
 * Builds the three-tab panel for entering a point, a line or a circle and turns the entries into
 * calls on the scene model. A button's command reads the text fields, reports a bad entry through
 * the reporter and otherwise adds the object; errors it does not handle end in the error box. The
 * model's pointAdded signal feeds the list of points from which a line picks the one it passes
 * through. Two armed flags let a press on the canvas fill the point or centre fields, and
 * updateControls derives the enabled and visible state from those flags and `shown_`.
 */
#include "app/entrypanel.h"

#include "app/canvasview.h"
#include "app/pointnames.h"
#include "app/scenemodel.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "scene/mapping.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <utility>

namespace lumera {

namespace {

struct LabelRow {
    int tab;
    const char* objectName;
    const char* text;
    QRect geometry;
};

// The macro only marks the texts for translation; tr() looks them up when the labels are made, so
// the context named here must stay that of EntryPanel.
const LabelRow kLabels[] = {
    {0, "Label1", QT_TRANSLATE_NOOP("lumera::EntryPanel", "x:"), {48, 24, 10, 12}},
    {0, "Label2", QT_TRANSLATE_NOOP("lumera::EntryPanel", "y:"), {48, 51, 10, 12}},
    {0, "Label3", QT_TRANSLATE_NOOP("lumera::EntryPanel", "barva:"), {27, 79, 32, 12}},
    {1, "Label10", QT_TRANSLATE_NOOP("lumera::EntryPanel", "směr:"), {10, 24, 27, 13}},
    {1, "Label4", QT_TRANSLATE_NOOP("lumera::EntryPanel", "x:"), {48, 24, 10, 13}},
    {1, "Label5", QT_TRANSLATE_NOOP("lumera::EntryPanel", "y:"), {48, 51, 10, 13}},
    {1, "Label6", QT_TRANSLATE_NOOP("lumera::EntryPanel", "bodem č.:"), {10, 79, 48, 13}},
    {2, "Label11", QT_TRANSLATE_NOOP("lumera::EntryPanel", "střed:"), {5, 24, 29, 13}},
    {2, "Label7", QT_TRANSLATE_NOOP("lumera::EntryPanel", "m:"), {46, 24, 12, 13}},
    {2, "Label8", QT_TRANSLATE_NOOP("lumera::EntryPanel", "n:"), {48, 49, 10, 13}},
    {2, "Label9", QT_TRANSLATE_NOOP("lumera::EntryPanel", "r:"), {49, 79, 8, 13}},
};

// The colour box's list: the standard, extended and a few system colours.
const std::pair<TColor, const char*> kColorList[] = {
    {clBlack, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Černá")},
    {clMaroon, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Kaštanová")},
    {clGreen, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Zelená")},
    {clOlive, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Olivová")},
    {clNavy, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Námořnická")},
    {clPurple, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Purpurová")},
    {clTeal, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Modrozelená")},
    {clGray, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Šedá")},
    {clSilver, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Stříbrná")},
    {clRed, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Červená")},
    {clLime, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Limetková")},
    {clYellow, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Žlutá")},
    {clBlue, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Modrá")},
    {clFuchsia, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Fuchsiová")},
    {clAqua, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Azurová")},
    {clWhite, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Bílá")},
    {clMoneyGreen, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Mátová")},
    {clSkyBlue, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Nebeská modř")},
    {clCream, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Krémová")},
    {clMedGray, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Středně šedá")},
    {clBtnFace, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Barva tlačítka")},
    {clWindow, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Barva okna")},
    {clWindowText, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Text okna")},
    {clHighlight, QT_TRANSLATE_NOOP("lumera::EntryPanel", "Zvýraznění")},
};

// A 16 by 12 icon of the resolved colour with a border. A one-pixel pen draws a rectangle one
// pixel wider and higher than its size says, so 15 by 11 puts the border on the outermost pixels;
// 16 by 12 would lose its right and bottom edges.
QIcon swatch(TColor c) {
    QPixmap pixmap(16, 12);
    pixmap.fill(resolveColor(c));
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// The room a control's text needs in the font in use.
QSize textExtent(const QWidget* control) {
    return control->sizeHint().boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Widens (and heightens) each label and button of `tab` whose text needs more room than its
// box in the font in use: toward the right where its row leaves room there, otherwise toward
// the left, otherwise over the row's whole room, never beyond the tab; a box that is large
// enough stays as it is.
void fitToText(QWidget* tab, int tabWidth) {
    constexpr int kGap = 2;  // kept from a neighbour on the same row
    const QList<QWidget*> controls = tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control)) continue;
        QRect box = control->geometry();
        const QSize needed = textExtent(control);
        if (needed.height() > box.height()) {
            const int grow = needed.height() - box.height();
            // Half of the growth goes up and the rest down: a box of 13 rows at 24 that needs 16
            // grows by 3 and covers 23 to 38 instead of 24 to 36. setTop keeps the bottom edge, so
            // the height is set after it.
            box.setTop(box.top() - grow / 2);
            box.setHeight(needed.height());
        }
        if (needed.width() <= box.width()) {
            control->setGeometry(box);
            continue;
        }
        // The row's room: up to the nearest neighbour on either side, or the tab's edges.
        int leftLimit = 0, rightLimit = tabWidth - 1;
        // Neighbours count with the geometry they have now, including what an earlier turn of the
        // outer loop widened. A control that overlaps the box horizontally lies on neither side
        // and sets no limit.
        for (const QWidget* other : controls) {
            const QRect o = other->geometry();
            if (other == control || o.bottom() < box.top() || o.top() > box.bottom()) continue;
            if (o.left() > box.right()) rightLimit = std::min(rightLimit, o.left() - kGap);
            if (o.right() < box.left()) leftLimit = std::max(leftLimit, o.right() + kGap);
        }
        // For example "x:" at 48 to 57, with a field at 64 and nothing on its left, has its right
        // limit at 62. A text of 15 pixels fits toward the right as 48 to 62; one of 16 does not,
        // and goes left to 42 to 57.
        if (box.left() + needed.width() - 1 <= rightLimit) {
            box.setWidth(needed.width());
        } else if (box.right() - needed.width() + 1 >= leftLimit) {
            box.setLeft(box.right() - needed.width() + 1);
        } else {  // neither side has room enough: the whole room of the row
            // Starts at the left limit and takes no more than it needs; the text is cut only if
            // the row's room is itself too narrow.
            box.setLeft(leftLimit);
            box.setRight(std::min(rightLimit, leftLimit + needed.width() - 1));
        }
        control->setGeometry(box);
    }
}

// A combo box of the classic size whose items' names can be longer than its field (the colour
// names in a wide font): the field shows the current name elided, the tooltip the whole of it;
// the list shows every name whole.
class ElidingComboBox : public QComboBox {
  public:
    explicit ElidingComboBox(QWidget* parent) : QComboBox(parent) {
        // Whether the name fits depends on the current item and on the field's width, so the
        // tooltip is worked out anew here and in resizeEvent.
        connect(this, &QComboBox::currentIndexChanged, this, [this] { showWhole(); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // Only this local copy is shortened; the item and currentText() keep the whole name, which
        // showWhole measures and the list displays.
        option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight,
                                                           field(option).width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    void resizeEvent(QResizeEvent* event) override {
        QComboBox::resizeEvent(event);
        showWhole();
    }

  private:
    QRect field(const QStyleOptionComboBox& option) const {
        QRect r = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, this);
        // The style draws the item's icon inside the edit field, so its width and a gap of 4 come
        // off the room for text; otherwise a name could count as fitting and still be cut.
        if (!option.currentIcon.isNull()) r.setLeft(r.left() + option.iconSize.width() + 4);
        return r;
    }
    // The tooltip names the current item where the field cannot show it whole.
    void showWhole() {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const bool cut =
            option.fontMetrics.horizontalAdvance(currentText()) > field(option).width();
        setToolTip(cut ? currentText() : QString());
    }
};

template <typename W>
W* place(W* w, const char* objectName, const QRect& geometry) {
    w->setObjectName(QLatin1String(objectName));
    w->setGeometry(geometry);
    return w;
}

}  // namespace

EntryPanel::EntryPanel(SceneModel& model, Reporter& reporter, const ErrorBox& errorBox,
                       CanvasView& canvas, QWidget* parent)
    : QTabWidget(parent), model_(model), reporter_(reporter), errorBox_(errorBox), canvas_(canvas) {
    setObjectName(QStringLiteral("PageControl1"));
    // Set before createControls, which fits the texts to this width.
    setGeometry(697, 420, 193, 191);
    createControls();
    // createControls has made `pointNames_` by now. Rows are appended as the model adds points,
    // and chosenPoint relies on that: the row number is used as the point's index in the model.
    connect(&model_, &SceneModel::pointAdded, pointNames_, &PointNames::append);
    connect(&canvas_, &CanvasView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                runCommand(errorBox_, [&] { onCanvasPressed(button, x, y); });
            });
    updateControls();
}

EntryPanel::~EntryPanel() = default;

void EntryPanel::createControls() {
    QWidget* tabs[3];
    const char* tabNames[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    const QString tabCaptions[] = {tr("Bod"), tr("Přímka"), tr("Kružnice")};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QWidget;
        tabs[i]->setObjectName(QLatin1String(tabNames[i]));
        addTab(tabs[i], tabCaptions[i]);
    }
    // Chosen before currentChanged is connected below, so that building the panel does not run
    // onTabChanged, which needs `linePointBox_`.
    setCurrentIndex(kCircleTab);

    for (const LabelRow& row : kLabels)
        place(new QLabel(tr(row.text), tabs[row.tab]), row.objectName, row.geometry);

    const auto field = [&](Tab tab, const char* objectName, const QRect& geometry) {
        return place(new QLineEdit(tabs[tab]), objectName, geometry);
    };
    pointXEdit_ = field(kPointTab, "EditBX", {64, 16, 89, 20});
    pointYEdit_ = field(kPointTab, "EditBY", {64, 43, 89, 20});
    directionXEdit_ = field(kLineTab, "EditVX", {64, 16, 89, 21});
    directionYEdit_ = field(kLineTab, "EditVY", {64, 43, 89, 21});
    centreXEdit_ = field(kCircleTab, "EditCM", {64, 16, 89, 21});
    centreYEdit_ = field(kCircleTab, "EditCN", {64, 43, 89, 21});
    radiusEdit_ = field(kCircleTab, "EditCR", {64, 70, 89, 21});

    pointColorBox_ = place(new ElidingComboBox(tabs[kPointTab]), "ColorBox1", {64, 70, 89, 22});
    for (const auto& [color, name] : kColorList)
        pointColorBox_->addItem(swatch(color), tr(name), QVariant::fromValue(color));
    // Found by the stored colour, so neither the order of the list nor the translation of the
    // names matters.
    pointColorBox_->setCurrentIndex(pointColorBox_->findData(QVariant::fromValue(clYellow)));

    linePointBox_ = place(new QComboBox(tabs[kLineTab]), "ComboBoxBody", {64, 70, 89, 21});
    pointNames_ = new PointNames(linePointBox_);
    linePointBox_->setModel(pointNames_);
    // With no row chosen the box shows this text and has index -1, which chosenPoint turns into no
    // point.
    linePointBox_->setPlaceholderText(tr("zvolte bod"));

    const auto button = [&](Tab tab, const char* objectName, const QString& caption,
                            const QRect& geometry, auto command) {
        auto* b = place(new QPushButton(caption, tabs[tab]), objectName, geometry);
        connect(b, &QPushButton::clicked, this, guarded(errorBox_, command));
        return b;
    };
    pointPickButton_ = button(kPointTab, "ButtonBodCursor", tr("zadat kurzorem"), {64, 97, 89, 24},
                              [this] { arm(Pick::Point); });
    QPushButton* addPointButton = button(kPointTab, "ButtonBodAdd", tr("Přidej bod"),
                                         {32, 129, 121, 24}, [this] { addPoint(); });
    QPushButton* addLineButton = button(kLineTab, "ButtonLineAdd", tr("Přidej přímku"),
                                        {32, 129, 121, 25}, [this] { addLine(); });
    QPushButton* refractButton = button(kLineTab, "Button2", tr("lomit"), {40, 104, 105, 17},
                                        [this] { addLineAndRefract(); });
    centrePickButton_ = button(kCircleTab, "ButtonCircleCursor", tr("zadat kurzorem"),
                               {64, 96, 89, 25}, [this] { arm(Pick::Centre); });
    QPushButton* addCircleButton = button(kCircleTab, "ButtonCircleAdd", tr("Přidej kružnici"),
                                          {32, 129, 121, 25}, [this] { addCircle(); });
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        runCommand(errorBox_, [&] { onTabChanged(index); });
    });

    // Keyboard order within each tab, as the controls are seen from the top.
    const std::initializer_list<QWidget*> orders[] = {
        {pointXEdit_, pointYEdit_, pointColorBox_, pointPickButton_, addPointButton},
        {directionXEdit_, directionYEdit_, linePointBox_, refractButton, addLineButton},
        {centreXEdit_, centreYEdit_, radiusEdit_, centrePickButton_, addCircleButton},
    };
    // Links each control to the next and stops at the last; an order must not be empty, or `it +
    // 1` would run past its end.
    for (const auto& order : orders)
        for (auto it = order.begin(); it + 1 != order.end(); ++it) setTabOrder(*it, *(it + 1));

    // The classic boxes assumed a narrower font than most: each text gets the room it needs.
    // (The page's width inside the panel's frame, as the tab widget lays it out when shown.)
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // With a frame of 2 pixels the tab counts as 193 - 4 = 189 wide, so a box may reach to column
    // 188. The controls have to exist by now, since each can be a neighbour that limits another.
    for (QWidget* tab : tabs) fitToText(tab, width() - 2 * frame);
}

// Lets the menu action show and hide the panel. The name is compared before anything is connected,
// so a wrong row changes nothing here.
void EntryPanel::attach(QAction* showAction) {
    if (showAction->objectName() != QLatin1String("entryPanelAction"))
        throw UnknownCommand(objectName(), showAction->objectName());
    // `triggered` is not sent by setChecked, so a state that the program sets on the action does
    // not reach the panel through this connection.
    connect(showAction, &QAction::triggered, this, [this, showAction] {
        shown_ = showAction->isChecked();
        updateControls();
    });
}

// Sets the whole enabled state anew from the flags, so it must be called after any of them
// changes. The pick buttons follow their own flags only; while the panel is hidden, the disabled
// panel disables them along with the rest.
void EntryPanel::updateControls() {
    for (int i = 0; i < count(); ++i) {
        for (QWidget* control : widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == pointPickButton_)
                control->setEnabled(!pointPickArmed_);
            else if (control == centrePickButton_)
                control->setEnabled(!centrePickArmed_);
            else
                control->setEnabled(shown_);
        }
    }
    setEnabled(shown_);
    setVisible(shown_);
}

TColor EntryPanel::chosenColor() const { return pointColorBox_->currentData().value<TColor>(); }

std::optional<std::size_t> EntryPanel::chosenPoint() const {
    const int index = linePointBox_->currentIndex();
    if (index < 0) return std::nullopt;
    return std::size_t(index);
}

template <typename Command>
void EntryPanel::withNumbers(const QString& complaint, Command&& command) {
    // The first field that is no number ends the command, and the same complaint serves whichever
    // field it was. The commands below parse what they need before they call the model, so a bad
    // entry adds nothing. Other errors pass on to the button's guard.
    try {
        command();
    } catch (const EConvertError&) {
        reporter_.showReport(Report::error(complaint));
    }
}

void EntryPanel::addPoint() {
    withNumbers(tr("Zadejte reálné číslo."), [&] {
        const double x = parseReal(pointXEdit_->text());
        const double y = parseReal(pointYEdit_->text());
        model_.addPoint(x, y, chosenColor());
    });
}

// The radius is examined before the centre is read.
void EntryPanel::addCircle() {
    withNumbers(tr("Zadejte reálná čísla."), [&] {
        const double r = parseReal(radiusEdit_->text());
        // Written as a negation so that NaN is refused too. With 0 as the radius and letters as
        // the centre, the complaint is about the radius.
        if (!(r > 0)) {
            reporter_.showReport(Report::error(tr("Zadejte kladný poloměr.")));
            return;
        }
        const double m = parseReal(centreXEdit_->text());
        const double n = parseReal(centreYEdit_->text());
        model_.addCircle(m, n, r);
    });
}

// Accepted when x is not exactly 0, or else when y is not; then both are read again.
Result<std::pair<double, double>> EntryPanel::readDirection() const {
    // `&&` stops at a nonzero x, so y may first be parsed in the return below. A zero vector comes
    // back as a Failure, whereas a text that is no number leaves as EConvertError, so callers have
    // two cases to handle.
    if (parseReal(directionXEdit_->text()) == 0.0 && parseReal(directionYEdit_->text()) == 0.0)
        return Failure{tr("Zadejte nenulový směrový vektor.")};
    return std::pair{parseReal(directionXEdit_->text()), parseReal(directionYEdit_->text())};
}

void EntryPanel::addLine() {
    const std::optional<std::size_t> point = chosenPoint();
    if (!point) {
        reporter_.showReport(Report::error(tr("Vyberte bod, kterým má přímka procházet.")));
        return;
    }
    withNumbers(tr("Zadejte reálná čísla."), [&] {
        const auto direction = readDirection();
        if (!direction) return reporter_.showReport(Report::error(direction.reason()));
        const auto [dx, dy] = direction.value();
        const std::size_t index = model_.addLine(*point, dx, dy);
        reporter_.showReport(Report::info(tr("Přidání přímky"),
                                          tr("Přímka byla přidána jako číslo %1").arg(index)));
    });
}

// "lomit": as "Přidej přímku", then the new line is refracted through the first circle. It shows
// nothing of its own, and a direction that is not a number goes to the error box.
void EntryPanel::addLineAndRefract() {
    const std::optional<std::size_t> point = chosenPoint();
    if (!point) return;
    // Called outside withNumbers, so an EConvertError travels up to the guarded slot of the
    // button.
    const auto direction = readDirection();
    if (!direction) return reporter_.showReport(Report::error(direction.reason()));
    const auto [dx, dy] = direction.value();
    model_.addLineAndRefract(*point, dx, dy);
}

void EntryPanel::onTabChanged(int index) {
    if (index == kLineTab && linePointBox_->count() == 0)
        reporter_.showReport(Report::hint(tr("Nejprve vložte alespoň jeden bod")));
}

void EntryPanel::arm(Pick pick) {
    if (pick == Pick::Point) {
        reporter_.showReport(
            Report::hint(tr("Zadávání bodu kurzorem je aktivní. Zvolte bod a klikněte na něj.")));
        // Arming one pick leaves the other as it is, so both can be armed at once; the flag also
        // disables the pressed button until the pick is done.
        pointPickArmed_ = true;
    } else {
        reporter_.showReport(Report::hint(
            tr("Zadávání středu kružnice kurzorem je aktivní. Zvolte bod a klikněte na něj.")));
        centrePickArmed_ = true;
    }
    canvas_.setCursor(Qt::CrossCursor);
    updateControls();
}

// A press completes the armed picks with the whole world coordinates of the pixel: the point
// pick for the left button only, the centre pick for any button.
void EntryPanel::onCanvasPressed(Qt::MouseButton button, int column, int row) {
    // Built anew for each press from the canvas's present size. The result goes into the text
    // fields only; the model gets it when the user presses the add button, whose command parses
    // the text.
    const Mapping map(canvas_.width(), canvas_.height());
    const QString x = QString::number(map.worldX(column));
    const QString y = QString::number(map.worldY(row));
    if (button == Qt::LeftButton && pointPickArmed_) {
        pointXEdit_->setText(x);
        pointYEdit_->setText(y);
        pointPickArmed_ = false;
        reporter_.showReport(Report::hint(tr("Zvolte barvu bodu a potvrďte. Změnu provedete "
                                             "opětovným stiskem tlačítka \"zadat kurzorem\".")));
        canvas_.unsetCursor();
    }
    // A second test, not an else: with both picks armed one left press fills both pairs of fields,
    // and this hint follows the point's.
    if (centrePickArmed_) {
        centreXEdit_->setText(x);
        centreYEdit_->setText(y);
        centrePickArmed_ = false;
        reporter_.showReport(Report::hint(tr("Zvolte poloměr a potvrďte. Změnu provedete "
                                             "opětovným stiskem tlačítka \"zadat kurzorem\".")));
        canvas_.unsetCursor();
    }
    updateControls();
}

}  // namespace lumera
