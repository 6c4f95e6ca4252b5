#include "app/scenecommands.h"

#include "app/scenemodel.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "scene/drawing.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace lumera {

SceneCommands::SceneCommands(SceneModel& model, Canvas& canvas, Reporter& reporter,
                             const Services& services, QObject* parent)
    : QObject(parent), model_(model), canvas_(canvas), reporter_(reporter), services_(services) {
    setObjectName(QStringLiteral("sceneCommands"));
}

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

// The longest stretch of drawing between two turns of the event loop, in milliseconds, and how
// many objects are drawn between two looks at the clock.
constexpr qint64 kSliceMs = 50;
constexpr std::size_t kObjectsBetweenLooks = 64;

}  // namespace

// Points, then circles over them, then lines over both: the objects in the scene when the
// command is given. A large scene takes seconds, so the drawing goes in slices of kSliceMs, the
// events other than the user's handled between them (the canvas repaints as it goes) under a
// busy cursor; the user's input and the sweep's next tick wait until the drawing is done. The
// scene emptied meanwhile (the window closed) ends the drawing, and so does another "Vše" given
// meanwhile, which draws everything itself.
void SceneCommands::drawAll() {
    const Scene& scene = model_.scene();
    const std::size_t points = scene.points.size(), circles = scene.circles.size(),
                      lines = scene.lines.size();
    const std::size_t total = points + circles + lines;
    const std::uint64_t run = ++drawAllRuns_;
    const QPointer<SceneCommands> alive(this);
    std::optional<BusyCursor> busy;
    std::optional<HeldSweep> held;
    QElapsedTimer slice;
    slice.start();
    for (std::size_t k = 0; k < total; ++k) {
        if (k % kObjectsBetweenLooks == 0 && slice.hasExpired(kSliceMs)) {
            if (!busy) busy.emplace();
            if (!held) held.emplace(model_);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!alive || run != drawAllRuns_) return;
            if (scene.points.size() < points || scene.circles.size() < circles ||
                scene.lines.size() < lines)
                return;  // emptied
            slice.restart();
        }
        if (k < points)
            drawPoint(canvas_, *scene.points[k]);
        else if (k < points + circles)
            drawCircle(canvas_, *scene.circles[k - points], scene.hatch);
        else
            drawLine(canvas_, *scene.lines[k - points - circles], scene.fullLines);
    }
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
