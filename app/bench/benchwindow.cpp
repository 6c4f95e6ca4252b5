/*
 * Runs the window of the optical bench: the view in the middle, a panel of controls beside it, the
 * menus and the status bar. BenchModel holds the experiment, and menus, panel and dialogs change
 * it by way of its edit(), addElement(), removeSelected(), select() and reset(). Its signals come
 * back to showBench(), which fills the panel anew from the model, so the panel keeps no values of
 * its own. Lengths and angles live in world units and radians and become millimetres and degrees
 * at the boxes. Whatever replaces or closes the experiment has to pass mayDiscard() first.
 */
#include "app/bench/benchwindow.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "app/bench/benchview.h"
#include "app/crossingchart.h"
#include "app/live/decimalspinbox.h"
#include "app/pngfile.h"
#include "app/screenplacement.h"
#include "app/subwindow.h"
#include "experiment/benchmodel.h"
#include "experiment/document.h"
#include "optics/units.h"

namespace lumera {

namespace {

using optics::Vec2;

// Radians in one degree: a typed 30 is stored as 30 * kDegree = 0.5236, and dividing by it turns
// the stored value back into 30.
constexpr double kDegree = std::numbers::pi / 180;
// A file larger than this is refused before it is read: an experiment of the largest number of
// elements takes a few kilobytes.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

// World units to millimetres, for what is shown; units() is its inverse, for what is typed. A
// length that crosses between the model and a box goes through exactly one of the two.
double mm(double units) {
    return units / kUnitsPerMm;
}
double units(double millimetres) {
    return millimetres * kUnitsPerMm;
}

// Gives the free functions here a tr() in the context of BenchWindow, so their texts are looked up
// beside those of the class itself.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::BenchWindow)
};

// The name of an element's kind as the lists write it.
QString kindName(ElementKind kind) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added; a value outside the enumeration yields an empty name.
    switch (kind) {
        case ElementKind::Ball:
            return Texts::tr("Kulová čočka");
        case ElementKind::ThickLens:
            return Texts::tr("Tlustá čočka");
        case ElementKind::Plate:
            return Texts::tr("Planparalelní deska");
        case ElementKind::Prism:
            return Texts::tr("Hranol");
        case ElementKind::Screen:
            return Texts::tr("Stínítko");
    }
    return {};
}

// One value of an element that the panel shows and edits: in millimetres or degrees as the
// user reads it, with its range.
struct Field {
    // Ends in a colon, which showProperties() cuts off for the accessible name and the tool tip.
    QString label;
    // Has to be unique among the fields of one element: showProperties() finds the box again by
    // this name when it refreshes the form.
    QString name;  // the box's objectName
    // Reads the member and converts it to the unit of the suffix; set does the reverse. Both take
    // the element as an argument and keep none, so one Field can work on a copy of the element as
    // well as on the one in the model.
    std::function<double(const Element&)> get;
    std::function<void(Element&, double)> set;
    // Both ends are in the unit the user reads, not in world units or radians.
    double lowest, highest;
    QString suffix;
    int decimals = 2;
};

template <typename T>
T& as(Element& e) {
    // The cast is unchecked: the caller must know from kind() that the element really is a T,
    // otherwise the behaviour is undefined.
    return static_cast<T&>(e);
}
template <typename T>
const T& as(const Element& e) {
    return static_cast<const T&>(e);
}

// A length field of element type T, the member given in world units.
template <typename T>
Field length(const QString& label, const char* name, double T::*member, double lowest,
             double highest) {
    // The lambdas capture the pointer to member by value, so the Field outlives this call. The
    // bounds come in world units, like the member, and are converted together with it.
    return {label,
            QString::fromLatin1(name),
            [member](const Element& e) { return mm(as<T>(e).*member); },
            [member](Element& e, double v) { as<T>(e).*member = units(v); },
            mm(lowest),
            mm(highest),
            Texts::tr(" mm")};
}

template <typename T>
Field angle(const QString& label, const char* name, double T::*member, double lowest,
            double highest) {
    // Works as length() does, with radians inside and degrees outside: bounds of -pi and pi become
    // -180 and 180. The trailing 1 replaces the default of two decimals.
    return {label,
            QString::fromLatin1(name),
            [member](const Element& e) { return (as<T>(e).*member) / kDegree; },
            [member](Element& e, double v) { as<T>(e).*member = v * kDegree; },
            lowest / kDegree,
            highest / kDegree,
            Texts::tr(" °"),
            1};
}

// A coordinate of a point member of element type T: x or y.
template <typename T>
Field coordinate(const QString& label, const char* name, Vec2 T::*member, bool y) {
    // One point member serves two fields, told apart by y. Both branches of the conditional in the
    // setter are lvalues of the same type, so the assignment goes into the chosen coordinate and
    // leaves the other alone.
    return {label,
            QString::fromLatin1(name),
            [member, y](const Element& e) {
                return mm(y ? (as<T>(e).*member).y : (as<T>(e).*member).x);
            },
            [member, y](Element& e, double v) {
                (y ? (as<T>(e).*member).y : (as<T>(e).*member).x) = units(v);
            },
            mm(-kMaxPosition),
            mm(kMaxPosition),
            Texts::tr(" mm")};
}

// The fields depend on the kind alone, not on the element's values, so a list made for one element
// fits any other of its kind. The order here is the order of the rows in the form. In each case
// the template argument must be the type that belongs to the kind, since as() does not check it.
std::vector<Field> fieldsOf(const Element& e) {
    switch (e.kind()) {
        case ElementKind::Ball:
            return {
                coordinate<BallLens>(Texts::tr("Střed x:"), "benchFieldX", &BallLens::centre,
                                     false),
                coordinate<BallLens>(Texts::tr("Střed y:"), "benchFieldY", &BallLens::centre, true),
                length<BallLens>(Texts::tr("Poloměr:"), "benchFieldRadius", &BallLens::radius,
                                 kMinSize, kMaxSize)};
        case ElementKind::ThickLens:
            return {coordinate<ThickLens>(Texts::tr("Střed x:"), "benchFieldX", &ThickLens::centre,
                                          false),
                    coordinate<ThickLens>(Texts::tr("Střed y:"), "benchFieldY", &ThickLens::centre,
                                          true),
                    length<ThickLens>(Texts::tr("Poloměr r1 (0 = rovina):"), "benchFieldR1",
                                      &ThickLens::r1, -kMaxSurfaceRadius, kMaxSurfaceRadius),
                    length<ThickLens>(Texts::tr("Poloměr r2 (0 = rovina):"), "benchFieldR2",
                                      &ThickLens::r2, -kMaxSurfaceRadius, kMaxSurfaceRadius),
                    length<ThickLens>(Texts::tr("Tloušťka ve středu:"), "benchFieldThickness",
                                      &ThickLens::thickness, kMinThickness, kMaxThickness),
                    length<ThickLens>(Texts::tr("Poloviční průměr:"), "benchFieldAperture",
                                      &ThickLens::aperture, kMinSize, kMaxSize)};
        case ElementKind::Plate:
            return {coordinate<Plate>(Texts::tr("Střed x:"), "benchFieldX", &Plate::centre, false),
                    coordinate<Plate>(Texts::tr("Střed y:"), "benchFieldY", &Plate::centre, true),
                    length<Plate>(Texts::tr("Tloušťka:"), "benchFieldThickness", &Plate::thickness,
                                  kMinThickness, kMaxThickness),
                    length<Plate>(Texts::tr("Poloviční výška:"), "benchFieldAperture",
                                  &Plate::halfHeight, kMinSize, kMaxSize),
                    angle<Plate>(Texts::tr("Natočení:"), "benchFieldTilt", &Plate::tilt,
                                 -std::numbers::pi, std::numbers::pi)};
        case ElementKind::Prism:
            return {
                coordinate<Prism>(Texts::tr("Těžiště x:"), "benchFieldX", &Prism::centre, false),
                coordinate<Prism>(Texts::tr("Těžiště y:"), "benchFieldY", &Prism::centre, true),
                angle<Prism>(Texts::tr("Lámavý úhel:"), "benchFieldApex", &Prism::apex, kMinApex,
                             kMaxApex),
                length<Prism>(Texts::tr("Délka ramene:"), "benchFieldSide", &Prism::side, kMinSize,
                              kMaxSize),
                angle<Prism>(Texts::tr("Natočení:"), "benchFieldTilt", &Prism::rotation,
                             -std::numbers::pi, std::numbers::pi)};
        case ElementKind::Screen:
            return {coordinate<Screen>(Texts::tr("První konec x:"), "benchFieldX1", &Screen::first,
                                       false),
                    coordinate<Screen>(Texts::tr("První konec y:"), "benchFieldY1", &Screen::first,
                                       true),
                    coordinate<Screen>(Texts::tr("Druhý konec x:"), "benchFieldX2", &Screen::second,
                                       false),
                    coordinate<Screen>(Texts::tr("Druhý konec y:"), "benchFieldY2", &Screen::second,
                                       true)};
    }
    return {};
}

// Whether an element with the values just typed can stand on the bench.
bool buildable(const Element& e) {
    // The range of each box limits one value at a time; only these two kinds can get a bad
    // combination out of values that are each in range.
    if (e.kind() == ElementKind::ThickLens) return as<ThickLens>(e).feasible();
    if (e.kind() == ElementKind::Screen) {
        const Screen& s = as<Screen>(e);
        // Both ends of a screen may lie within the position limits and still coincide: (10, 0) and
        // (10, 0) give a length of 0, which is below kMinSize and is refused.
        return std::hypot(s.second.x - s.first.x, s.second.y - s.first.y) >= kMinSize;
    }
    return true;
}

// The materials as the lists offer them, in the order of optics::kMaterials.
const char* const kMaterialNames[] = {QT_TRANSLATE_NOOP("lumera::BenchWindow", "vlastní n"), "BK7",
                                      "F2", QT_TRANSLATE_NOOP("lumera::BenchWindow", "voda"),
                                      QT_TRANSLATE_NOOP("lumera::BenchWindow", "diamant")};

QDoubleSpinBox* numberBox(QWidget* parent, const QString& name, double lowest, double highest,
                          int decimals, const QString& suffix) {
    // The parent owns the box. The set-up calls below may change its value and emit valueChanged,
    // so callers connect to it only after this function has returned.
    auto* box = new DecimalSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    // A typed number is reported once, when it is finished with Enter or by leaving the box. With
    // tracking on, typing 125 would report 1, 12 and 125 and make an undo step of each.
    box->setKeyboardTracking(false);
    return box;
}

}  // namespace

// The order matters: the view and the panel need the model, buildMenus() takes the undo actions
// from its stack, and showBench() at the end needs the widgets that buildPanel() made. The model
// is a child of the window and is deleted with it.
BenchWindow::BenchWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window), services_(services), model_(new BenchModel(this)) {
    setObjectName(QStringLiteral("benchWindow"));
    // An open bench does not keep the application running once the last window that does count has
    // been closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    makeSubWindow(*this);
    fitWhenShownAndFramed(*this, [this] {
        const QSize room = roomOnScreen(*this);
        // Without a valid room the window keeps the size and place it has.
        if (!room.isValid()) return;
        // The preferred size is cut in each direction separately: a room of 1024 x 700 gives 1024
        // x 700, one of 1920 x 700 gives 1180 x 700.
        resize(QSize(1180, 720).boundedTo(room));
        centreOnScreen(*this);
        if (parentWidget())
            keepClearOf(*this, parentWidget()->findChild<QWidget*>(QStringLiteral("StatusBar1")));
    });

    view_ = new BenchView(*model_, this);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(view_);
    // The panel scrolls where the screen is too low for it (800 x 600).
    auto* panelScroll = new QScrollArea(splitter);
    panelScroll->setObjectName(QStringLiteral("benchPanelScroll"));
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll->setWidget(buildPanel());
    // The horizontal scroll bar is off, so a panel wider than its area would be cut off with no
    // way to reach the rest. The minimum follows the panel's own minimum width, plus 20 pixels.
    panelScroll->setMinimumWidth(panelScroll->widget()->minimumSizeHint().width() + 20);
    splitter->addWidget(panelScroll);
    // With factors 3 and 1 the view takes about three quarters of the width gained when the window
    // grows.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    statusBar()->setObjectName(QStringLiteral("benchMessage"));
    statusBar()->setSizeGripEnabled(true);
    buildMenus();

    // This closes the loop: a control edits the model, the model reports the change, and
    // showBench() writes the result back into the controls. A change of selection takes the same
    // way, as the list, the form and the choice of screen depend on it.
    connect(model_, &BenchModel::changed, this, &BenchWindow::showBench);
    connect(model_, &BenchModel::selectionChanged, this, &BenchWindow::showBench);
    // Undo and redo can reach or leave the saved state as well, so the mark in the title follows
    // the stack and not the edits.
    connect(&model_->undoStack(), &QUndoStack::cleanChanged, this, &BenchWindow::updateTitle);
    // The position is written at each report of the pointer and takes the place of whatever
    // message say() left there.
    connect(view_, &BenchView::pointerAt, this, [this](QPointF at) {
        const QLocale locale;
        statusBar()->showMessage(
            tr("x = %1 mm, y = %2 mm")
                .arg(locale.toString(at.x(), 'f', 2), locale.toString(at.y(), 'f', 2)));
    });
    connect(view_, &BenchView::pointerLeft, statusBar(), &QStatusBar::clearMessage);
    connect(view_, &BenchView::measured, this, [this](double length, double degrees) {
        const QLocale locale;
        say(tr("Měřítko: vzdálenost %1 mm, úhel %2° od osy")
                .arg(locale.toString(length, 'f', 2), locale.toString(degrees, 'f', 1)));
    });
    showBench();
    updateTitle();
}

// The model goes with the window's children, after the window itself: its undo stack says it is
// clean as it goes, which must no longer reach the window.
BenchWindow::~BenchWindow() {
    // QObject drops a receiver's connections only in its own destructor, and QWidget deletes the
    // children before that. Without these two calls updateTitle() could run when path_ is already
    // destroyed.
    QObject::disconnect(&model_->undoStack(), nullptr, this, nullptr);
    QObject::disconnect(model_, nullptr, this, nullptr);
}

void BenchWindow::buildMenus() {
    // Makes an action with its object name and optional shortcut. The handler may take the bool of
    // triggered(), as the ruler's does, or leave it out. With the window as context, the
    // connection ends when the window does.
    auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                      auto&& handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = menuBar()->addMenu(tr("&Soubor"));
    file->setObjectName(QStringLiteral("benchFileMenu"));
    add(file, "benchNewAction", tr("&Nový"), QKeySequence::New, [this] {
        // newExperiment() replaces the model's content without asking, so the question comes
        // first.
        if (mayDiscard()) newExperiment();
    });
    add(file, "benchOpenAction", tr("&Otevřít pokus…"), QKeySequence::Open, [this] {
        // The question about unsaved changes comes before the file dialog; a Cancel there means no
        // dialog opens.
        if (mayDiscard()) openExperiment();
    });
    QMenu* examples = file->addMenu(tr("&Příklady"));
    examples->setObjectName(QStringLiteral("benchExamplesMenu"));
    // The list of examples is read once, here. Each handler keeps its own copy of the path,
    // because the loop variable is gone by the time the menu is used.
    for (const QString& example : exampleFiles()) {
        QAction* action = examples->addAction(exampleTitle(example));
        action->setObjectName(QStringLiteral("benchExample:") +
                              QFileInfo(example).completeBaseName());
        connect(action, &QAction::triggered, this, [this, example] {
            if (mayDiscard()) openFile(example);
        });
    }
    // Saving asks for a file name each time, with the current path offered. The result of
    // saveExperiment() matters only to mayDiscard() and is dropped here.
    add(file, "benchSaveAction", tr("&Uložit pokus…"), QKeySequence::Save,
        [this] { saveExperiment(); });
    add(file, "benchSavePictureAction", tr("Uložit &obrázek…"), QKeySequence(tr("Ctrl+Shift+S")),
        [this] { savePicture(); });
    file->addSeparator();
    // Ctrl+W and Escape close it as every window beside the main one (app/subwindow).
    add(file, "benchCloseAction", tr("&Zavřít"), QKeySequence(), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("Úp&ravy"));
    edit->setObjectName(QStringLiteral("benchEditMenu"));
    // The stack itself enables and disables this action and puts the name of the step after the
    // prefix, so the texts handed to edit() appear in the menu.
    QAction* undo = model_->undoStack().createUndoAction(this, tr("&Zpět"));
    undo->setObjectName(QStringLiteral("benchUndoAction"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = model_->undoStack().createRedoAction(this, tr("Z&novu"));
    redo->setObjectName(QStringLiteral("benchRedoAction"));
    // Both sequences trigger the action; the first one is the primary, which the menu shows.
    redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence::Redo});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* remove = add(edit, "benchDeleteAction", tr("&Odstranit prvek"), QKeySequence(),
                          [this] { model_->removeSelected(tr("Odstranění prvku")); });
    // Delete belongs to the view, which takes it while it has the keyboard; the menu names it.
    remove->setShortcut(QKeySequence::Delete);
    // The default window-wide context would let Delete remove the element while the keyboard is,
    // say, in the element list.
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QMenu* elements = menuBar()->addMenu(tr("Přidat &prvek"));
    elements->setObjectName(QStringLiteral("benchAddMenu"));
    // One entry of the menu: the action's object name, the kind that gives its text, and the maker
    // of a default element of that kind.
    struct Kind {
        const char* name;
        ElementKind kind;
        std::function<std::unique_ptr<Element>()> make;
    };
    const Kind kinds[] = {
        {"benchAddBall", ElementKind::Ball, [] { return std::make_unique<BallLens>(); }},
        {"benchAddThickLens", ElementKind::ThickLens, [] { return std::make_unique<ThickLens>(); }},
        {"benchAddPlate", ElementKind::Plate, [] { return std::make_unique<Plate>(); }},
        {"benchAddPrism", ElementKind::Prism, [] { return std::make_unique<Prism>(); }},
        {"benchAddScreen", ElementKind::Screen, [] { return std::make_unique<Screen>(); }},
    };
    for (const Kind& k : kinds) {
        // The handler runs long after this array has gone out of scope, so it captures copies of
        // the maker and the name, not a reference to the entry.
        auto make = k.make;
        const QString name = kindName(k.kind);
        add(elements, k.name, name, QKeySequence(), [this, make, name] {
            // On the axis 50 mm to the right of the rightmost element, where the light goes on.
            std::unique_ptr<Element> element = make();
            // On an empty bench the new element stays where its default constructor put it.
            const auto& all = model_->setup().bench.elements;
            if (!all.empty()) {
                // The search starts at the lowest position. With elements at 0 and 80 mm the new
                // one goes to 130 mm; near the right end it is held at kMaxPosition. The height
                // becomes 0, whatever the height of the others.
                double x = -kMaxPosition;
                for (const auto& e : all) x = std::max(x, e->position().x);
                element->moveTo({std::min(x + units(50), kMaxPosition), 0});
            }
            model_->addElement(std::move(element), tr("Přidání prvku %1").arg(name.toLower()));
            // A new element out of sight brings the whole bench into view.
            const auto& now = model_->setup().bench.elements;
            // back() relies on addElement() putting the new element at the end. One handle outside
            // the view is enough, and the loop stops there, since fitting once brings in the rest.
            for (const Handle& h : now.back()->handles())
                if (!view_->rect().contains(view_->toView(h.at).toPoint())) {
                    view_->fitAll();
                    break;
                }
        });
    }

    QMenu* show = menuBar()->addMenu(tr("&Zobrazit"));
    show->setObjectName(QStringLiteral("benchViewMenu"));
    add(show, "benchFitAction", tr("&Přizpůsobit"), QKeySequence(tr("Ctrl+0")),
        [this] { view_->fitAll(); });
    QAction* ruler = add(show, "benchRulerAction", tr("&Měřítko"), QKeySequence(tr("Ctrl+R")),
                         [this](bool on) { view_->setRulerMode(on); });
    // triggered() passes the checked state, so the handler gets true and false in turn only
    // because the action is checkable.
    ruler->setCheckable(true);
}

// Only builds the controls; showBench() fills them. The source's controls are connected at the end
// on purpose: setting a range or adding items can already emit a change, for instance when a
// minimum of 1 lifts the initial 0, and that would become an edit of the model.
QWidget* BenchWindow::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("benchPanel"));
    auto* layout = new QVBoxLayout(panel);

    auto* listGroup = new QGroupBox(tr("Prvky na lavici"), panel);
    auto* listLayout = new QVBoxLayout(listGroup);
    elementList_ = new QListWidget(listGroup);
    elementList_->setObjectName(QStringLiteral("benchElementList"));
    elementList_->setAccessibleName(tr("Prvky na lavici"));
    elementList_->setToolTip(tr("Prvky zleva doprava; vybraný prvek lze upravit níže."));
    listLayout->addWidget(elementList_);
    connect(elementList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is current. The rows are sorted by position, so the element's
        // index in the model is taken from the item's data and not from the row.
        if (row >= 0) model_->select(elementList_->item(row)->data(Qt::UserRole).toInt());
    });
    layout->addWidget(listGroup, 1);

    auto* propertiesGroup = new QGroupBox(tr("Vybraný prvek"), panel);
    propertiesGroup->setObjectName(QStringLiteral("benchProperties"));
    // Kept for showProperties(), which stores the shown kind as a property on this group and looks
    // up its boxes among its children.
    properties_ = propertiesGroup;
    propertiesForm_ = new QFormLayout(propertiesGroup);
    layout->addWidget(propertiesGroup);

    auto* sourceGroup = new QGroupBox(tr("Zdroj a světlo"), panel);
    auto* sourceForm = new QFormLayout(sourceGroup);
    sourceBox_ = new QComboBox(sourceGroup);
    sourceBox_->setObjectName(QStringLiteral("benchSourceBox"));
    sourceBox_->addItems({tr("rovnoběžný svazek"), tr("bodový zdroj")});
    sourceBox_->setAccessibleName(tr("Zdroj světla"));
    sourceBox_->setToolTip(tr("Rovnoběžný svazek, nebo bodový zdroj; obojí lze v pohledu táhnout."));
    sourceForm->addRow(tr("Zdro&j:"), sourceBox_);
    raysBox_ = new QSpinBox(sourceGroup);
    raysBox_->setObjectName(QStringLiteral("benchRaysBox"));
    raysBox_->setRange(1, kMaxBenchRays);
    raysBox_->setKeyboardTracking(false);
    raysBox_->setAccessibleName(tr("Počet paprsků"));
    raysBox_->setToolTip(tr("Počet paprsků zdroje, 1 až %1.").arg(kMaxBenchRays));
    sourceForm->addRow(tr("P&aprsků:"), raysBox_);
    spreadLabel_ = new QLabel(sourceGroup);
    // Range, decimals and the missing unit are provisional: showSource() sets them for a beam
    // (millimetres) or a point source (degrees) before a value is shown.
    spreadBox_ = numberBox(sourceGroup, QStringLiteral("benchSpreadBox"), 0, 1, 2, QString());
    spreadLabel_->setBuddy(spreadBox_);
    sourceForm->addRow(spreadLabel_, spreadBox_);
    angleLabel_ = new QLabel(sourceGroup);
    angleBox_ = numberBox(sourceGroup, QStringLiteral("benchAngleBox"), -kMaxTilt / kDegree,
                          kMaxTilt / kDegree, 1, tr(" °"));
    angleLabel_->setBuddy(angleBox_);
    sourceForm->addRow(angleLabel_, angleBox_);
    n1Box_ = numberBox(sourceGroup, QStringLiteral("benchN1Box"), 1.0, 2.5, 3, QString());
    // The step equals the last of the three decimals; the default step of 1 would jump from 1.0 to
    // 2.0.
    n1Box_->setSingleStep(0.001);
    n1Box_->setAccessibleName(tr("Index lomu okolí n1"));
    n1Box_->setToolTip(tr("Index lomu prostředí kolem prvků, stejný pro všechny vlnové délky."));
    sourceForm->addRow(tr("Okolí n&1:"), n1Box_);
    whiteLightBox_ = new QCheckBox(tr("Bílé světlo (C, d, F)"), sourceGroup);
    whiteLightBox_->setObjectName(QStringLiteral("benchWhiteLightBox"));
    whiteLightBox_->setToolTip(
        tr("Paprsky čar C (656,3 nm), d (587,6 nm) a F (486,1 nm), každá s indexem lomu skla."));
    sourceForm->addRow(whiteLightBox_);
    reflectionsBox_ = new QCheckBox(tr("Sledovat totální odraz"), sourceGroup);
    reflectionsBox_->setObjectName(QStringLiteral("benchReflectionsBox"));
    reflectionsBox_->setToolTip(
        tr("Totálně odražený paprsek pokračuje odražený, nejvýš daný počet odrazů; jinak končí "
           "na rozhraní."));
    bouncesBox_ = new QSpinBox(sourceGroup);
    bouncesBox_->setObjectName(QStringLiteral("benchBouncesBox"));
    bouncesBox_->setRange(1, kMaxBounces);
    bouncesBox_->setAccessibleName(tr("Nejvýš odrazů"));
    bouncesBox_->setToolTip(tr("Kolikrát se paprsek nejvýš odrazí, než skončí."));
    // The check box stands in the label column, so the limit is in the same row as the switch that
    // enables it.
    sourceForm->addRow(reflectionsBox_, bouncesBox_);
    layout->addWidget(sourceGroup);

    auto* screenGroup = new QGroupBox(tr("Stínítko"), panel);
    auto* screenLayout = new QVBoxLayout(screenGroup);
    spotLabel_ = new QLabel(screenGroup);
    spotLabel_->setObjectName(QStringLiteral("benchSpotLabel"));
    spotLabel_->setWordWrap(true);
    screenLayout->addWidget(spotLabel_);
    screenChart_ = new QChart;
    screenChart_->legend()->hide();
    screenChart_->setMargins(QMargins(2, 2, 2, 2));
    screenChart_->setLocale(plotLocale());
    // Makes the axis labels follow the chart's locale, the same plotLocale() that showScreen()
    // uses for the numbers in the label above the chart.
    screenChart_->setLocalizeNumbers(true);
    alongAxis_ = new QValueAxis(screenChart_);
    alongAxis_->setTitleText(tr("poloha na stínítku [mm]"));
    countAxis_ = new QValueAxis(screenChart_);
    countAxis_->setTitleText(tr("paprsků"));
    countAxis_->setLabelFormat(QStringLiteral("%.0f"));
    screenChart_->addAxis(alongAxis_, Qt::AlignBottom);
    screenChart_->addAxis(countAxis_, Qt::AlignLeft);
    // The chart view takes ownership of the chart, which was made without a parent.
    screenView_ = new QChartView(screenChart_, screenGroup);
    screenView_->setObjectName(QStringLiteral("benchScreenChart"));
    screenView_->setAccessibleName(tr("Ozáření stínítka"));
    screenView_->setToolTip(tr("Kolik paprsků dopadá na každý úsek stínítka, od jeho prvního konce."));
    screenView_->setMinimumHeight(160);
    screenView_->setRenderHint(QPainter::Antialiasing);
    screenLayout->addWidget(screenView_);
    layout->addWidget(screenGroup, 1);

    // The source's and the light's controls, each an undo step.
    connect(sourceBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Only the kind changes. The beam and the point source keep their values side by side, so
        // switching there and back restores the earlier ones. Index 1 is the second item of the
        // box, the point source.
        model_->edit(tr("Změna zdroje"), [index](BenchSetup& s) {
            s.source.kind = index == 1 ? Source::Kind::Point : Source::Kind::Beam;
        });
    });
    connect(raysBox_, &QSpinBox::valueChanged, this, [this](int n) {
        // The number goes into both sources, so it stays the same when the kind is switched.
        model_->edit(tr("Změna počtu paprsků"), [n](BenchSetup& s) {
            s.source.beam.rays = n;
            s.source.point.rays = n;
        });
    });
    connect(spreadBox_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // The box shows a half height or a half angle depending on the kind, so the same number is
        // converted differently: 10 is 10 mm for a beam and 10 * kDegree = 0.1745 rad for a point
        // source.
        model_->edit(tr("Změna zdroje"), [v](BenchSetup& s) {
            if (s.source.kind == Source::Kind::Beam)
                s.source.beam.halfHeight = units(v);
            else
                s.source.point.halfAngle = v * kDegree;
        });
    });
    connect(angleBox_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // As with the spread, the kind decides which member is written: the tilt of the beam or
        // the aim of the point source. Both are angles, so one conversion serves them.
        model_->edit(tr("Změna zdroje"), [v](BenchSetup& s) {
            (s.source.kind == Source::Kind::Beam ? s.source.beam.tilt : s.source.point.aim) =
                v * kDegree;
        });
    });
    connect(n1Box_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        model_->edit(tr("Změna indexu lomu okolí"), [v](BenchSetup& s) { s.bench.n1 = v; });
    });
    connect(whiteLightBox_, &QCheckBox::toggled, this, [this](bool on) {
        model_->edit(tr("Bílé světlo"), [on](BenchSetup& s) { s.whiteLight = on; });
    });
    connect(reflectionsBox_, &QCheckBox::toggled, this, [this](bool on) {
        model_->edit(tr("Sledování odrazů"),
                     [on](BenchSetup& s) { s.bench.followReflections = on; });
    });
    connect(bouncesBox_, &QSpinBox::valueChanged, this, [this](int n) {
        model_->edit(tr("Sledování odrazů"), [n](BenchSetup& s) { s.bench.bounceLimit = n; });
    });
    return panel;
}

// Runs at each change of the model, including the steps of a drag. Whatever the four parts write
// into a connected control must not be taken for input by the user, or it would come back as a
// further edit.
void BenchWindow::showBench() {
    showElements();
    showProperties();
    showSource();
    showScreen();
}

// The elements in their order along the axis, the selected one current.
void BenchWindow::showElements() {
    const auto& elements = model_->setup().bench.elements;
    // Indices are sorted, not the elements, because the selection and the edits address an element
    // by its index in the model. Elements at 80 and 20 mm give the order 1, 0.
    std::vector<int> order(elements.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // Elements at the same x keep the order they have on the bench, so their rows do not swap
    // between two refreshes.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return elements[std::size_t(a)]->position().x < elements[std::size_t(b)]->position().x;
    });
    // Clearing the list and setting the current item would emit currentRowChanged, which selects
    // an element in the model and so leads back here in the middle of rebuilding.
    const QSignalBlocker block(elementList_);
    elementList_->clear();
    const QLocale locale;
    for (const int i : order) {
        const Element& e = *elements[std::size_t(i)];
        // Giving the list as the parent already appends the item, so the rows come out in sorted
        // order.
        auto* item = new QListWidgetItem(
            tr("%1, x = %2 mm")
                .arg(kindName(e.kind()), locale.toString(mm(e.position().x), 'f', 2)),
            elementList_);
        // The link from the row back to the model, read when the user picks a row.
        item->setData(Qt::UserRole, i);
        if (i == model_->selected()) elementList_->setCurrentItem(item);
    }
}

// The selected element's values: the form is made anew when the selection changes, and its
// boxes follow every change (a drag) otherwise.
void BenchWindow::showProperties() {
    const int index = model_->selected();
    const auto& elements = model_->setup().bench.elements;
    // A negative index means that nothing is selected.
    const Element* e = index >= 0 ? elements[std::size_t(index)].get() : nullptr;
    const int kind = e ? int(e->kind()) : -1;
    // The index alone is not enough: after an undo or a newly opened file the same index can
    // belong to an element of another kind, which needs other rows.
    if (index != shownSelection_ || properties_->property("kind").toInt() != kind) {
        // Both marks are set before the rows are made, so they are right also when the branch with
        // the hint returns early. removeRow() then deletes the widgets of a row together with it.
        shownSelection_ = index;
        properties_->setProperty("kind", kind);
        while (propertiesForm_->rowCount() > 0) propertiesForm_->removeRow(0);
        if (!e) {
            auto* hint = new QLabel(tr("Klepněte na prvek v pohledu nebo v seznamu."), properties_);
            hint->setWordWrap(true);
            propertiesForm_->addRow(hint);
            return;
        }
        // The list of fields is a temporary that ends with this loop; the handlers below may keep
        // copies only.
        for (const Field& f : fieldsOf(*e)) {
            QDoubleSpinBox* box =
                numberBox(properties_, f.name, f.lowest, f.highest, f.decimals, f.suffix);
            box->setAccessibleName(f.label.chopped(1));
            box->setToolTip(tr("%1 od %2 do %3%4; s desetinnou tečkou i čárkou.")
                                .arg(f.label.chopped(1), QLocale().toString(f.lowest, 'f', f.decimals),
                                     QLocale().toString(f.highest, 'f', f.decimals), f.suffix));
            // The value is set before the connection is made, so filling the form is not an edit.
            box->setValue(f.get(*e));
            const auto set = f.set;
            connect(box, &QDoubleSpinBox::valueChanged, this, [this, set, index](double v) {
                // The value is first tried on a copy of the setup, so edit(), and with it an undo
                // step, is reached only by an element that can be built.
                BenchSetup after = model_->setup();
                Element& changed = *after.bench.elements[std::size_t(index)];
                set(changed, v);
                if (!buildable(changed)) {
                    say(
                        tr("Tuto hodnotu prvek mít nemůže: čočka s těmito poloměry, tloušťkou a "
                           "průměrem nejde vyrobit."));
                    // The model never received the refused value. The index and the kind are
                    // unchanged, so this call does not rebuild the form, which would delete the
                    // box whose signal is being handled; it refreshes the boxes from the model.
                    showProperties();
                    return;
                }
                // The setter runs a second time, now on the setup that the model hands out, so the
                // change becomes one undo step.
                model_->edit(tr("Změna hodnoty prvku"),
                             [&](BenchSetup& s) { set(*s.bench.elements[std::size_t(index)], v); });
            });
            propertiesForm_->addRow(f.label, box);
        }
        // A screen gets neither a material nor an index; the refresh further down therefore has to
        // cope with both boxes being absent.
        if (e->kind() != ElementKind::Screen) {
            auto* material = new QComboBox(properties_);
            material->setObjectName(QStringLiteral("benchMaterialBox"));
            material->setAccessibleName(tr("Materiál"));
            material->setToolTip(tr("Sklo z katalogu (index lomu podle vlnové délky), nebo vlastní n "
                                    "bez disperze."));
            for (const char* name : kMaterialNames) material->addItem(tr(name));
            // The row equals the position in optics::kMaterials, which holds only as long as
            // kMaterialNames keeps the same order and length.
            material->setCurrentIndex(int(std::find(optics::kMaterials.begin(),
                                                    optics::kMaterials.end(), e->medium.material) -
                                          optics::kMaterials.begin()));
            // Connected after the items and the current row are set: adding the first item already
            // changes the current index.
            connect(material, &QComboBox::currentIndexChanged, this, [this, index](int i) {
                model_->edit(tr("Změna materiálu"), [&](BenchSetup& s) {
                    s.bench.elements[std::size_t(index)]->medium.material =
                        optics::kMaterials[std::size_t(i)];
                });
            });
            propertiesForm_->addRow(tr("Materiál:"), material);
            QDoubleSpinBox* n =
                numberBox(properties_, QStringLiteral("benchFieldN"), 1.0, 2.5, 3, QString());
            n->setSingleStep(0.001);
            n->setAccessibleName(tr("Index lomu n"));
            n->setToolTip(tr("Index lomu prvku, je-li materiál „vlastní n“."));
            n->setValue(e->medium.customIndex);
            // The typed index applies to the custom material only. For a catalogue glass the value
            // stays visible but cannot be edited.
            n->setEnabled(e->medium.material == optics::Material::Custom);
            connect(n, &QDoubleSpinBox::valueChanged, this, [this, index](double v) {
                model_->edit(tr("Změna indexu lomu"), [&](BenchSetup& s) {
                    s.bench.elements[std::size_t(index)]->medium.customIndex = v;
                });
            });
            propertiesForm_->addRow(tr("Vlastní n:"), n);
        }
        // The new form was filled from the model as it was built, so there is nothing left to
        // refresh.
        return;
    }
    // Nothing was selected before either, so the hint already stands in the form.
    if (!e) return;
    // From here the rows are right and only their values are renewed, so a drag in the view does
    // not destroy the boxes at every step. The fields are made again for their names and getters.
    for (const Field& f : fieldsOf(*e))
        if (auto* box = properties_->findChild<QDoubleSpinBox*>(f.name)) showValue(box, f.get(*e));
    if (auto* material = properties_->findChild<QComboBox*>(QStringLiteral("benchMaterialBox"))) {
        // Without the blocker, undoing a change of material would set the row here, and the
        // handler would answer with a new edit.
        const QSignalBlocker block(material);
        material->setCurrentIndex(int(
            std::find(optics::kMaterials.begin(), optics::kMaterials.end(), e->medium.material) -
            optics::kMaterials.begin()));
    }
    if (auto* n = properties_->findChild<QDoubleSpinBox*>(QStringLiteral("benchFieldN"))) {
        showValue(n, e->medium.customIndex);
        // The material may have changed since the form was built, so the box is enabled or
        // disabled anew.
        n->setEnabled(e->medium.material == optics::Material::Custom);
    }
}

void BenchWindow::showSource() {
    const BenchSetup& s = model_->setup();
    const bool beam = s.source.kind == Source::Kind::Beam;
    // The blockers last until the end of the function. They are needed for more than the values:
    // setRange() alone can clamp the old number and emit valueChanged, which would write it into
    // the source just switched to.
    const QSignalBlocker blocks[] = {
        QSignalBlocker(sourceBox_), QSignalBlocker(raysBox_),       QSignalBlocker(spreadBox_),
        QSignalBlocker(angleBox_),  QSignalBlocker(whiteLightBox_), QSignalBlocker(reflectionsBox_),
        QSignalBlocker(bouncesBox_)};
    sourceBox_->setCurrentIndex(beam ? 0 : 1);
    raysBox_->setValue(beam ? s.source.beam.rays : s.source.point.rays);
    if (beam) {
        spreadLabel_->setText(tr("Poloviční &výška:"));
        // Range, decimals and suffix come before the value, which would otherwise be clamped and
        // rounded by the rules of the other kind of source.
        spreadBox_->setRange(mm(kMinBeamHalfHeight), mm(kMaxBeamHalfHeight));
        spreadBox_->setDecimals(2);
        spreadBox_->setSuffix(tr(" mm"));
        spreadBox_->setAccessibleName(tr("Poloviční výška svazku"));
        spreadBox_->setToolTip(tr("Okrajové paprsky svazku jsou v této výšce nad a pod jeho osou."));
        showValue(spreadBox_, mm(s.source.beam.halfHeight));
        angleLabel_->setText(tr("Sk&lon:"));
        angleBox_->setAccessibleName(tr("Sklon svazku k ose"));
        angleBox_->setToolTip(tr("Úhel svazku s osou lavice, kladný nahoru."));
        showValue(angleBox_, s.source.beam.tilt / kDegree);
    } else {
        spreadLabel_->setText(tr("Poloviční úhel &kužele:"));
        // A cone may close to a single direction, so the range starts at 0, whereas the half
        // height of a beam has a lower limit of its own.
        spreadBox_->setRange(0, kMaxHalfAngle / kDegree);
        spreadBox_->setDecimals(1);
        spreadBox_->setSuffix(tr(" °"));
        spreadBox_->setAccessibleName(tr("Poloviční úhel kužele paprsků"));
        spreadBox_->setToolTip(tr("Okrajové paprsky svírají tento úhel s osou kužele."));
        showValue(spreadBox_, s.source.point.halfAngle / kDegree);
        angleLabel_->setText(tr("S&měr:"));
        angleBox_->setAccessibleName(tr("Směr osy kužele od osy lavice"));
        angleBox_->setToolTip(tr("Úhel osy kužele s osou lavice, kladný nahoru."));
        showValue(angleBox_, s.source.point.aim / kDegree);
    }
    showValue(n1Box_, s.bench.n1);
    whiteLightBox_->setChecked(s.whiteLight);
    reflectionsBox_->setChecked(s.bench.followReflections);
    bouncesBox_->setValue(s.bench.bounceLimit);
    // The limit is still shown while reflections are not followed and takes effect again when they
    // are; only its editing is switched off.
    bouncesBox_->setEnabled(s.bench.followReflections);
}

// The spot on the selected screen (or the first one): its width along the screen and the rays
// that land there, and its irradiance profile, the rays counted in 40 bins along it.
void BenchWindow::showScreen() {
    const BenchSetup& s = model_->setup();
    int screen = -1;
    for (std::size_t i = 0; i < s.bench.elements.size(); ++i) {
        if (s.bench.elements[i]->kind() != ElementKind::Screen) continue;
        // The first screen is taken, and the selected one replaces it. With screens at indices 1
        // and 3, selecting 3 shows 3, while selecting a lens at 0 leaves 1. A later screen that is
        // not selected changes nothing.
        if (screen < 0 || int(i) == model_->selected()) screen = int(i);
    }
    // The old curves are deleted before the early return below, so the hidden chart keeps none of
    // them.
    screenChart_->removeAllSeries();
    if (screen < 0) {
        spotLabel_->setText(tr("Na lavici není stínítko: přidejte je z nabídky „Přidat prvek“."));
        screenView_->setVisible(false);
        return;
    }
    screenView_->setVisible(true);
    const Screen& sc = as<Screen>(*s.bench.elements[std::size_t(screen)]);
    // The positions of the hits, p.along, are fractions of this length: they are counted from 0 to
    // 1 and turned into millimetres only for the chart and the label.
    const double lengthMm = mm(std::hypot(sc.second.x - sc.first.x, sc.second.y - sc.first.y));
    constexpr int kBins = 40;
    const BenchTrace& trace = model_->trace();
    // The interval starts inside out, so the first ray that lands sets both ends. If none lands,
    // it stays that way, and the label takes its other branch without using it.
    double lo = 1, hi = 0;
    // The highest count starts at 1 and not at 0, so the vertical axis keeps a real range when no
    // ray lands. Like the landed and total counts, it runs over all colours together.
    int landed = 0, total = 0, highest = 1;
    static const QColor single(0xB0, 0x20, 0x20);
    static const QColor lines[] = {QColor(0xD0, 0x20, 0x20), QColor(0xC0, 0x90, 0x00),
                                   QColor(0x20, 0x50, 0xD0)};
    for (std::size_t c = 0; c < trace.colours.size(); ++c) {
        // Each colour has its own bins and its own curve, so in white light the spots of the
        // colours can be compared.
        std::vector<int> bins(kBins, 0);
        for (const LightPath& p : trace.colours[c].paths) {
            ++total;
            // A path counts towards the total wherever it ends. Only one that ends on this very
            // screen is binned; p.screen is compared with the element's index on the bench.
            if (p.end != PathEnd::OnScreen || p.screen != screen) continue;
            ++landed;
            lo = std::min(lo, p.along);
            hi = std::max(hi, p.along);
            // A hit at 0.5 falls into bin 20 and one at 0.999 into bin 39. A hit right at the
            // second end, 1.0, would give 40, one past the last bin, and is clamped to 39.
            ++bins[std::size_t(std::clamp(int(p.along * kBins), 0, kBins - 1))];
        }
        auto* series = new QLineSeries(screenChart_);
        series->setObjectName(QStringLiteral("benchIrradiance%1").arg(c));
        // The table of pens has three entries, so it is indexed only when exactly three colours
        // were traced.
        series->setPen(QPen(trace.colours.size() == 3 ? lines[c] : single, 1.5));
        // Two points at the same height for each bin draw the profile as steps, not as slopes
        // between bin centres. On a screen 20 mm long, bin 3 runs from 1.5 to 2.0 mm.
        for (int b = 0; b < kBins; ++b) {
            highest = std::max(highest, bins[std::size_t(b)]);
            const double x0 = lengthMm * b / kBins, x1 = lengthMm * (b + 1) / kBins;
            series->append(x0, bins[std::size_t(b)]);
            series->append(x1, bins[std::size_t(b)]);
        }
        // The series has to be in the chart before it can be attached to the chart's axes.
        screenChart_->addSeries(series);
        series->attachAxis(alongAxis_);
        series->attachAxis(countAxis_);
    }
    // The ranges are set after the loop, since the highest bin of all colours is known only then
    // and the curves share one scale.
    alongAxis_->setRange(0, lengthMm);
    countAxis_->setRange(0, highest);
    labelTicks(alongAxis_);
    const QLocale locale = plotLocale();
    // The width is the distance between the outermost hits of all colours: hits from 0.4 to 0.6 on
    // a 20 mm screen give 4.00 mm. A single ray gives 0.00 mm.
    spotLabel_->setText(landed == 0
                            ? tr("Na stínítko nedopadá žádný paprsek.")
                            : tr("Stopa na stínítku je široká %1 mm; dopadá %2 z %3 paprsků.")
                                  .arg(locale.toString((hi - lo) * lengthMm, 'f', 2))
                                  .arg(landed)
                                  .arg(total));
}

void BenchWindow::updateTitle() {
    const QString name = path_.isEmpty() ? tr("nový pokus") : QFileInfo(path_).fileName();
    // Qt shows an asterisk in the place of [*] while the window is marked as modified and nothing
    // otherwise, so a translation has to keep this mark.
    setWindowTitle(tr("Optická lavice – %1[*]").arg(name));
    setWindowModified(!model_->undoStack().isClean());
}

void BenchWindow::say(const QString& message) {
    // Without a time limit the message stays until another replaces it or the pointer leaves the
    // view.
    statusBar()->showMessage(message);
}

void BenchWindow::newExperiment() {
    // Asks nothing: the caller has to have passed mayDiscard(). Clearing the path makes the next
    // save offer a fresh name and not the file that was open before.
    model_->reset(defaultBench());
    path_.clear();
    updateTitle();
    view_->fitAll();
    say(tr("Nový pokus."));
}

void BenchWindow::openExperiment() {
    // The dialog starts in the folder of the current file, or in the home folder when the
    // experiment has none.
    const QString folder = path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath();
    const std::optional<QString> chosen = services_.openFileBox(
        tr("Otevřít pokus"), folder, tr("Pokusy Lumery (*.json);;Všechny soubory (*)"));
    if (chosen) openFile(*chosen);
}

bool BenchWindow::openFile(const QString& path) {
    // A path that begins with a colon is a Qt resource, here an example built into the program; it
    // is named by its title, as its path would mean nothing to the user.
    const QString shown =
        path.startsWith(u':') ? exampleTitle(path) : QDir::toNativeSeparators(path);
    QFile file(path);
    // Reports the reason and returns false, so each check below is a single line. All of them come
    // before the model is touched: a file that cannot be opened leaves the present experiment as
    // it is.
    auto refuse = [&](const QString& why) {
        say(tr("Pokus %1 nelze otevřít: %2.").arg(shown, why));
        return false;
    };
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    if (file.size() > kLargestFile) return refuse(tr("soubor je větší než 4 MB"));
    // The read has a limit of its own because the size was asked for earlier: the file may have
    // grown since, or may be of a sort that reports no size.
    const ExperimentRead read = readExperiment(file.read(kLargestFile + 1));
    if (!read.setup) return refuse(read.message);
    // Replaces the experiment only after the whole file has been understood. Like newExperiment()
    // it does not ask about unsaved changes.
    model_->reset(*read.setup);
    // An example opens as a new experiment: saving it asks for a file of the user's.
    path_ = path.startsWith(u':') ? QString() : path;
    updateTitle();
    view_->fitAll();
    say(tr("Otevřen pokus %1.").arg(shown));
    return true;
}

// Returns true only when the file has been written. Cancelling the dialog, a failed check and a
// failed write all return false, and mayDiscard() relies on this to keep the experiment.
bool BenchWindow::saveExperiment() {
    const QString offered =
        path_.isEmpty() ? QDir(QDir::homePath()).filePath(tr("pokus.json")) : path_;
    const std::optional<QString> chosen =
        services_.saveFileBox(tr("Uložit pokus"), offered, tr("Pokusy Lumery (*.json)"));
    if (!chosen) return false;
    const QString shown = QDir::toNativeSeparators(*chosen);
    const QByteArray bytes = writeExperiment(model_->setup());
    // Only a file that opens again is written: a value the file cannot hold is named instead.
    if (const ExperimentRead back = readExperiment(bytes); !back.setup) {
        say(tr("Pokus %1 nelze uložit: %2.").arg(shown, back.message));
        return false;
    }
    const Outcome outcome = writeFileSafely(bytes, *chosen);
    if (!outcome) {
        say(tr("Pokus %1 nelze uložit: %2.").arg(shown, outcome.reason()));
        return false;
    }
    // The path and the clean mark change only after the write has succeeded; until then the title
    // keeps showing unsaved changes.
    path_ = *chosen;
    model_->undoStack().setClean();
    // setClean() emits cleanChanged only if the stack was not clean. Saving an unchanged
    // experiment under another name would otherwise leave the old name in the title.
    updateTitle();
    say(tr("Pokus uložen: %1").arg(shown));
    return true;
}

void BenchWindow::savePicture() {
    // The picture is the view as it stands, with its present zoom and pan. It is taken before the
    // file name is chosen.
    const std::optional<SavedPicture> saved = savePictureAs(
        services_, view_->grab().toImage(), tr("Uložit obrázek"), tr("opticka-lavice.png"));
    // No result means there is nothing to report, so the status bar keeps its message.
    if (!saved) return;
    say(saved->outcome ? tr("Obrázek uložen: %1").arg(saved->shownPath) : saved->failure());
}

// Whether the present experiment may be given up. A clean stack needs no question, which includes
// the case of changes undone back to the saved state.
bool BenchWindow::mayDiscard() {
    if (model_->undoStack().isClean()) return true;
    switch (services_.askUnsaved(tr("Optická lavice"),
                                 tr("Pokus obsahuje neuložené změny. Uložit je?"))) {
        case Services::Unsaved::Save:
            // Choosing to save gives leave only if the file was really written; a cancelled dialog
            // or a failed write keeps the experiment and stops what the user was about to do.
            return saveExperiment();
        case Services::Unsaved::Discard:
            return true;
        case Services::Unsaved::Cancel:
            break;
    }
    return false;
}

void BenchWindow::closeEvent(QCloseEvent* event) {
    if (!mayDiscard()) {
        // An ignored close event leaves the window open with the experiment in it.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace lumera
