// The object entry panel (hidden and disabled as the window starts) and the mouse on the canvas.

#include "app/mainwindow.h"

#include "app/canvasview.h"
#include "demos/demos.h"
#include "scene/drawing.h"
#include "platform/errors.h"
#include "scene/mapping.h"
#include "platform/numtext.h"
#include "app/pointnames.h"
#include "demos/tracing.h"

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

// The panel's three tabs, in order.
enum Tab { kPointTab, kLineTab, kCircleTab };

struct LabelRow {
    Tab tab;
    const char* objectName;
    const char16_t* text;
    QRect geometry;
};

const LabelRow kLabels[] = {
    {kPointTab, "Label1", u"x:", {48, 24, 10, 12}},
    {kPointTab, "Label2", u"y:", {48, 51, 10, 12}},
    {kPointTab, "Label3", u"barva:", {27, 79, 32, 12}},
    {kLineTab, "Label10", u"směr:", {10, 24, 27, 13}},
    {kLineTab, "Label4", u"x:", {48, 24, 10, 13}},
    {kLineTab, "Label5", u"y:", {48, 51, 10, 13}},
    {kLineTab, "Label6", u"bodem č.:", {10, 79, 48, 13}},
    {kCircleTab, "Label11", u"střed:", {5, 24, 29, 13}},
    {kCircleTab, "Label7", u"m:", {46, 24, 12, 13}},
    {kCircleTab, "Label8", u"n:", {48, 49, 10, 13}},
    {kCircleTab, "Label9", u"r:", {49, 79, 8, 13}},
};

// The edit boxes and buttons of each tab, in their keyboard order.
struct FieldRow {
    Tab tab;
    QLineEdit* MainWindow::*member;
    const char* objectName;
    QRect geometry;
};

struct ButtonRow {
    Tab tab;
    QPushButton* MainWindow::*member;
    const char* objectName;
    const char16_t* caption;
    QRect geometry;
    void (MainWindow::*handler)();
};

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

QIcon swatch(TColor c) {
    QPixmap pixmap(16, 12);
    pixmap.fill(resolveColor(c));
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

template <typename W>
W* place(W* w, const char* objectName, const QRect& geometry) {
    w->setObjectName(QLatin1String(objectName));
    w->setGeometry(geometry);
    w->setEnabled(false);
    return w;
}

}  // namespace

void MainWindow::createEntryPanel() {
    QWidget* tabs[3];
    const char* tabNames[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    const char16_t* tabCaptions[] = {u"Bod", u"Přímka", u"Kružnice"};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QWidget;
        tabs[i]->setObjectName(QLatin1String(tabNames[i]));
        entryPanel_->addTab(tabs[i], QString::fromUtf16(tabCaptions[i]));
    }
    entryPanel_->setCurrentIndex(kCircleTab);

    for (const LabelRow& row : kLabels)
        place(new QLabel(QString::fromUtf16(row.text), tabs[row.tab]), row.objectName, row.geometry);

    const FieldRow fields[] = {
        {kPointTab, &MainWindow::pointXEdit_, "EditBX", {64, 16, 89, 20}},
        {kPointTab, &MainWindow::pointYEdit_, "EditBY", {64, 43, 89, 20}},
        {kLineTab, &MainWindow::directionXEdit_, "EditVX", {64, 16, 89, 21}},
        {kLineTab, &MainWindow::directionYEdit_, "EditVY", {64, 43, 89, 21}},
        {kCircleTab, &MainWindow::centreXEdit_, "EditCM", {64, 16, 89, 21}},
        {kCircleTab, &MainWindow::centreYEdit_, "EditCN", {64, 43, 89, 21}},
        {kCircleTab, &MainWindow::radiusEdit_, "EditCR", {64, 70, 89, 21}},
    };
    for (const FieldRow& row : fields)
        this->*row.member = place(new QLineEdit(tabs[row.tab]), row.objectName, row.geometry);

    pointColorBox_ = place(new QComboBox(tabs[kPointTab]), "ColorBox1", {64, 70, 89, 22});
    for (const auto& [color, name] : kColorList)
        pointColorBox_->addItem(swatch(color), QString::fromUtf16(name), QVariant::fromValue(color));
    pointColorBox_->setCurrentIndex(pointColorBox_->findData(QVariant::fromValue(clYellow)));

    linePointBox_ = place(new QComboBox(tabs[kLineTab]), "ComboBoxBody", {64, 70, 89, 21});
    pointNames_ = new PointNames(linePointBox_);
    linePointBox_->setModel(pointNames_);
    linePointBox_->setPlaceholderText(QStringLiteral("zvolte bod"));

    const ButtonRow buttons[] = {
        {kPointTab, &MainWindow::pointPickButton_, "ButtonBodCursor", u"zadat kurzorem",
         {64, 97, 89, 24}, &MainWindow::onPointPickArmed},
        {kPointTab, &MainWindow::addPointButton_, "ButtonBodAdd", u"Přidej bod", {32, 129, 121, 24},
         &MainWindow::onAddPoint},
        {kLineTab, &MainWindow::addLineButton_, "ButtonLineAdd", u"Přidej přímku",
         {32, 129, 121, 25}, &MainWindow::onAddLine},
        {kLineTab, &MainWindow::addAndRefractButton_, "Button2", u"lomit", {40, 104, 105, 17},
         &MainWindow::onAddAndRefractLine},
        {kCircleTab, &MainWindow::centrePickButton_, "ButtonCircleCursor", u"zadat kurzorem",
         {64, 96, 89, 25}, &MainWindow::onCentrePickArmed},
        {kCircleTab, &MainWindow::addCircleButton_, "ButtonCircleAdd", u"Přidej kružnici",
         {32, 129, 121, 25}, &MainWindow::onAddCircle},
    };
    for (const ButtonRow& row : buttons) {
        auto* b = place(new QPushButton(QString::fromUtf16(row.caption), tabs[row.tab]),
                        row.objectName, row.geometry);
        bind(b, &QPushButton::clicked, row.handler);
        this->*row.member = b;
    }
    bind(entryPanel_, &QTabWidget::currentChanged, &MainWindow::onEntryTabChanged);

    // Keyboard order within each tab.
    const std::initializer_list<QWidget*> orders[] = {
        {pointXEdit_, pointYEdit_, pointColorBox_, pointPickButton_, addPointButton_},
        {directionXEdit_, directionYEdit_, linePointBox_, addLineButton_, addAndRefractButton_},
        {centreXEdit_, centreYEdit_, radiusEdit_, centrePickButton_, addCircleButton_},
    };
    for (const auto& order : orders)
        for (auto it = order.begin(); it + 1 != order.end(); ++it) setTabOrder(*it, *(it + 1));

    entryPanel_->setVisible(false);
    entryPanel_->setEnabled(false);
}

TColor MainWindow::selectedPointColor() const {
    return pointColorBox_->currentData().value<TColor>();
}

void MainWindow::addPointName(const QString& name) { pointNames_->append(name); }

void MainWindow::onAddPoint() {
    const QString complaint = QStringLiteral("Zadejte reálné číslo.");
    const std::optional<double> x = numberIn(pointXEdit_->text(), complaint);
    if (!x) return;
    const std::optional<double> y = numberIn(pointYEdit_->text(), complaint);
    if (!y) return;
    addPoint(stage_, *x, *y, selectedPointColor());
}

// The radius is examined before the centre is read.
void MainWindow::onAddCircle() {
    const QString complaint = QStringLiteral("Zadejte reálná čísla.");
    const std::optional<double> r = numberIn(radiusEdit_->text(), complaint);
    if (!r) return;
    if (!(*r > 0)) {
        showReport(Report::error(QStringLiteral("Zadejte kladný poloměr.")));
        return;
    }
    const std::optional<double> m = numberIn(centreXEdit_->text(), complaint);
    if (!m) return;
    const std::optional<double> n = numberIn(centreYEdit_->text(), complaint);
    if (!n) return;
    addCircle(stage_, *m, *n, *r);
}

std::unique_ptr<Vector> MainWindow::readDirection(const QString* complaint) {
    const auto read = [&](const QLineEdit* field) -> std::optional<double> {
        if (complaint) return numberIn(field->text(), *complaint);
        return parseReal(field->text());
    };
    const std::optional<double> dx = read(directionXEdit_);
    if (!dx) return nullptr;
    if (*dx == 0.0) {
        const std::optional<double> dy = read(directionYEdit_);
        if (!dy) return nullptr;
        if (*dy == 0.0) {
            showReport(Report::error(QStringLiteral("Zadejte nenulový směrový vektor.")));
            return nullptr;
        }
    }
    const std::optional<double> x = read(directionXEdit_), y = read(directionYEdit_);
    if (!x || !y) return nullptr;
    return std::make_unique<Vector>(*x, *y);
}

Line& MainWindow::appendLine(std::unique_ptr<Vector> direction) {
    Point* start = scene_.points.at(std::size_t(linePointBox_->currentIndex())).get();
    Line& line = *scene_.lines.emplace_back(std::make_unique<Line>(start, std::move(direction)));
    drawVector(canvas_, *line.direction, *start);
    return line;
}

void MainWindow::onAddLine() {
    if (linePointBox_->currentIndex() < 0) {
        showReport(Report::error(QStringLiteral("Vyberte bod, kterým má přímka procházet.")));
        return;
    }
    const QString complaint = QStringLiteral("Zadejte reálná čísla.");
    std::unique_ptr<Vector> direction = readDirection(&complaint);
    if (!direction) return;
    appendLine(std::move(direction));
    showReport(Report::info(QStringLiteral("Přidání přímky"), QStringLiteral("Přímka byla přidána jako číslo ") +
                   QString::number(scene_.lines.size() - 1)));
}

// "lomit": as "Přidej přímku", then the new line is refracted through the first circle. It shows
// nothing of its own, and a direction that is not a number goes to the error box.
void MainWindow::onAddAndRefractLine() {
    if (linePointBox_->currentIndex() < 0) return;
    std::unique_ptr<Vector> direction = readDirection(nullptr);
    if (!direction) return;
    const Line& line = appendLine(std::move(direction));
    if (!scene_.circles.empty()) traceThroughCircle(stage_, line, scene_.circles.front().get());
}

void MainWindow::onEntryTabChanged() {
    if (entryPanel_->currentIndex() == kLineTab && linePointBox_->count() == 0)
        showReport(Report::hint(QStringLiteral("Nejprve vložte alespoň jeden bod")));
}

void MainWindow::onPointPickArmed() {
    showReport(Report::hint(QStringLiteral("Zadávání bodu kurzorem je aktivní. Zvolte bod a klikněte na něj.")));
    canvasView_->setCursor(Qt::CrossCursor);
    pointPickButton_->setEnabled(false);
}

void MainWindow::onCentrePickArmed() {
    showReport(Report::hint(QStringLiteral("Zadávání středu kružnice kurzorem je "
                                                      "aktivní. Zvolte bod a klikněte na něj.")));
    canvasView_->setCursor(Qt::CrossCursor);
    centrePickButton_->setEnabled(false);
}

// A press completes the armed picks with the whole world coordinates of the pixel: the point
// pick for the left button only, the centre pick for any button. The picks are armed while
// their "zadat kurzorem" buttons are disabled, as they are when the window starts.
void MainWindow::onCanvasPressed(Qt::MouseButton button, Qt::KeyboardModifiers, int column,
                                 int row) {
    const Mapping map(canvasView_->width(), canvasView_->height());
    const QString x = QString::number(map.worldX(column));
    const QString y = QString::number(map.worldY(row));
    if (button == Qt::LeftButton && !ownEnabled(pointPickButton_)) {
        pointXEdit_->setText(x);
        pointYEdit_->setText(y);
        pointPickButton_->setEnabled(true);
        showReport(Report::hint(QStringLiteral("Zvolte barvu bodu a potvrďte. Změnu provedete opětovným "
                                  "stiskem tlačítka \"zadat kurzorem\".")));
        canvasView_->unsetCursor();
    }
    if (!ownEnabled(centrePickButton_)) {
        centreXEdit_->setText(x);
        centreYEdit_->setText(y);
        centrePickButton_->setEnabled(true);
        showReport(Report::hint(QStringLiteral("Zvolte poloměr a potvrďte. Změnu provedete opětovným stiskem "
                                  "tlačítka \"zadat kurzorem\".")));
        canvasView_->unsetCursor();
    }
}

void MainWindow::onCanvasMoved(Qt::KeyboardModifiers, int, int) {}

}  // namespace lumera
