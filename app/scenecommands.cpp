#include "app/scenecommands.h"

#include "app/scenemodel.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "scene/drawing.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumera {

SceneCommands::~SceneCommands() = default;

void SceneCommands::attach(QAction* action) {
    const Scene& scene = model_.scene();
    const std::map<QString, std::function<void()>> commands = {
        {QStringLiteral("Souadnicovosy1"), [this] { drawAxes(canvas_); }},
        {QStringLiteral("Resetpltna1"), [this] { resetCanvas(canvas_); }},
        {QStringLiteral("Body1"), [this] { drawPoints(); }},
        {QStringLiteral("Pmky1"), [this] { drawLines(); }},
        {QStringLiteral("Krunice1"), [this] { drawCircles(); }},
        {QStringLiteral("Ve1"), [this] { drawAll(); }},
        {QStringLiteral("Cel1"), [this] { model_.setFullLines(true); }},
        {QStringLiteral("Polo1"), [this] { model_.setFullLines(false); }},
        {QStringLiteral("Svisl1"), [this] { model_.setHatch(bsVertical); }},
        {QStringLiteral("Vodorovn1"), [this] { model_.setHatch(bsHorizontal); }},
        {QStringLiteral("Diagonln1"), [this] { model_.setHatch(bsFDiagonal); }},
        {QStringLiteral("dn1"), [this] { model_.setHatch(bsClear); }},
        {QStringLiteral("Indexlomun21"),
         [this, &scene] {
             askIndex(scene.n2, tr("Index lomu n2"),
                      tr("Zadejte index lomu druhého prostředí n2 (n2=c/v2)"), &SceneModel::setN2);
         }},
        {QStringLiteral("Indexlomun11"),
         [this, &scene] {
             askIndex(scene.n1, tr("Index lomu n1"),
                      tr("Zadejte index lomu prvního prostředí n1 (n1=c/v1)"), &SceneModel::setN1);
         }},
    };
    const auto found = commands.find(action->objectName());
    if (found == commands.end()) throw UnknownCommand(objectName(), action->objectName());
    connect(action, &QAction::triggered, this, guarded(services_.errorBox, found->second));
}

void SceneCommands::drawPoints() {
    for (const auto& p : model_.scene().points) drawPoint(canvas_, *p);
}

void SceneCommands::drawLines() {
    const Scene& scene = model_.scene();
    for (const auto& l : scene.lines) drawLine(canvas_, *l, scene.fullLines);
}

void SceneCommands::drawCircles() {
    const Scene& scene = model_.scene();
    for (const auto& c : scene.circles) drawCircle(canvas_, *c, scene.hatch);
}

namespace {

// The busy cursor over the application while it lives.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The sweep's ticks held while it lives (the model may go first, with the window).
class HeldSweep {
public:
    explicit HeldSweep(SceneModel& model) : model_(&model) { model.beginRedraw(); }
    ~HeldSweep() {
        if (model_) model_->endRedraw();
    }
    HeldSweep(const HeldSweep&) = delete;
    HeldSweep& operator=(const HeldSweep&) = delete;

private:
    QPointer<SceneModel> model_;
};

// The user's input to every window of the program, held while it lives and then given again in
// the order it came: the presses, moves, wheel turns and keys that the window system delivers
// to a window, and the shortcuts that keys triggered (a shortcut's key goes no further than the
// shortcut). What a program sends a widget itself goes through, and so does closing a window
// (which ends the drawing with the scene).
class HeldInput : public QObject {
public:
    HeldInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldInput() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : held_)
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!isUserInput(*receiver, *event)) return false;
        held_.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    static bool isUserInput(const QObject& receiver, const QEvent& event) {
        switch (event.type()) {
            case QEvent::Shortcut:
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::ContextMenu:
                return receiver.isWindowType() && event.spontaneous();
            default:
                return false;
        }
    }

    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

// The longest stretch of drawing between two turns of the event loop, in milliseconds, and how
// many objects are drawn between two looks at the clock.
constexpr qint64 kSliceMs = 50;
constexpr std::size_t kObjectsBetweenLooks = 64;

}  // namespace

// "Vše" under way: the objects of the scene when it was given (how many of each kind), the next
// one to draw, and while it lasts beyond its first slice the busy cursor, the sweep's ticks and
// the user's input held. Ended (destroyed), it lets them go: the cursor first, then the tick that
// fell due, then the input in its order.
struct SceneCommands::Drawing {
    std::size_t points = 0, circles = 0, lines = 0;
    std::size_t next = 0;
    std::optional<HeldInput> input;
    std::optional<HeldSweep> sweep;
    std::optional<BusyCursor> busy;
};

SceneCommands::SceneCommands(SceneModel& model, Canvas& canvas, Reporter& reporter,
                             const Services& services, QObject* parent)
    : QObject(parent),
      model_(model),
      canvas_(canvas),
      reporter_(reporter),
      services_(services),
      sliceTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("sceneCommands"));
    sliceTimer_->setSingleShot(true);
    sliceTimer_->setInterval(0);
    connect(sliceTimer_, &QTimer::timeout, this,
            guarded(services_.errorBox, [this] { drawSlice(); }));
}

// Points, then circles over them, then lines over both: the objects in the scene when the
// command is given. A large scene takes seconds, so the drawing goes in slices of kSliceMs, the
// first within the command, each next one when the event loop has handled what came meanwhile
// (the canvas repaints as it goes), under a busy cursor; the user's input and the sweep's next
// tick wait until the drawing is done. The scene emptied meanwhile (the window closed) ends the
// drawing; another "Vše" given meanwhile draws everything from the start.
void SceneCommands::drawAll() {
    const Scene& scene = model_.scene();
    if (!drawing_) drawing_ = std::make_unique<Drawing>();
    drawing_->points = scene.points.size();
    drawing_->circles = scene.circles.size();
    drawing_->lines = scene.lines.size();
    drawing_->next = 0;
    drawSlice();
}

void SceneCommands::drawSlice() {
    if (!drawing_) return;
    Drawing& d = *drawing_;
    const Scene& scene = model_.scene();
    if (scene.points.size() < d.points || scene.circles.size() < d.circles ||
        scene.lines.size() < d.lines) {
        drawing_.reset();  // emptied
        return;
    }
    const std::size_t total = d.points + d.circles + d.lines;
    // An error ends the drawing where it came, as it ends any command.
    auto ended = std::move(drawing_);
    QElapsedTimer slice;
    slice.start();
    for (; d.next < total; ++d.next) {
        if (d.next % kObjectsBetweenLooks == 0 && slice.hasExpired(kSliceMs)) break;
        const std::size_t k = d.next;
        if (k < d.points)
            drawPoint(canvas_, *scene.points[k]);
        else if (k < d.points + d.circles)
            drawCircle(canvas_, *scene.circles[k - d.points], scene.hatch);
        else
            drawLine(canvas_, *scene.lines[k - d.points - d.circles], scene.fullLines);
    }
    if (d.next == total) return;  // done: `ended` lets go
    if (!d.input) d.input.emplace();
    if (!d.sweep) d.sweep.emplace(model_);
    if (!d.busy) d.busy.emplace();
    drawing_ = std::move(ended);
    sliceTimer_->start();
}

// While the dialog is open a running sweep goes on with the old value. Cancel changes nothing.
void SceneCommands::askIndex(double current, const QString& caption, const QString& prompt,
                             void (SceneModel::*store)(double)) {
    const std::optional<QString> text =
        services_.inputBox(caption, prompt, formatGeneral(current, 8, 2));
    if (!text) return;
    double value = 0;
    try {
        value = parseReal(*text);
    } catch (const EConvertError&) {
        reporter_.showReport(Report::error(tr("Zadejte reálné číslo!")));
        return;
    }
    if (value >= 1.0)
        (model_.*store)(value);
    else
        reporter_.showReport(Report::error(tr("Zadejte reálné číslo větší nebo rovno 1!")));
}

}  // namespace lumera
