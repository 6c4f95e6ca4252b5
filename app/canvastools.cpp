#include "app/canvastools.h"

#include "app/aberrationplot.h"
#include "app/bench/benchwindow.h"
#include "app/live/liveexperiment.h"
#include "app/pngfile.h"
#include "app/scenemodel.h"
#include "platform/canvas.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <map>

namespace lumera {

namespace {
// The longest side of the plot's saved picture, in pixels.
constexpr int kLongestPlotSide = 8192;
}  // namespace

CanvasTools::CanvasTools(SceneModel& model, const Canvas& canvas, Reporter& reporter,
                         const Services& services, QWidget* window)
    : QObject(window),
      model_(model),
      canvas_(canvas),
      reporter_(reporter),
      services_(services),
      window_(window) {
    setObjectName(QStringLiteral("canvasTools"));
}

void CanvasTools::attach(QAction* action) {
    const std::map<QString, std::function<void()>> commands = {
        {QStringLiteral("aberrationPlotAction"), [this] { showPlot(); }},
        {QStringLiteral("saveImageAction"), [this] { saveCanvas(); }},
        {QStringLiteral("copyImageAction"), [this] { copyCanvas(); }},
        {QStringLiteral("liveExperimentAction"), [this] { showLiveExperiment(); }},
        {QStringLiteral("benchAction"), [this] { showBench(); }},
    };
    const auto found = commands.find(action->objectName());
    if (found == commands.end()) throw UnknownCommand(objectName(), action->objectName());
    connect(action, &QAction::triggered, this, guarded(services_.errorBox, found->second));
}

void CanvasTools::closePlot() {
    if (plot_) plot_->close();
}

void CanvasTools::showPlot() {
    const bool first = !plot_;
    if (first) {
        plot_ = new AberrationPlot(model_, window_);
        connect(plot_, &AberrationPlot::saveRequested, this,
                guarded(services_.errorBox, [this] { savePlot(); }));
        connect(plot_, &AberrationPlot::clearRequested, &model_, &SceneModel::clearCurves);
    }
    // However it is resized, no larger than the screen's available area, all that the screen
    // can show of it: a plot of the window system's largest size takes gigabytes and seconds to
    // draw.
    if (const QScreen* screen = window_->screen())
        plot_->setMaximumSize(screen->availableGeometry().size());
    if (first) {
        QRect frame = plot_->frameGeometry();
        frame.moveCenter(window_->frameGeometry().center());
        plot_->move(frame.topLeft());
    }
    plot_->show();
    plot_->raise();
    plot_->activateWindow();
}

// The bench keeps its own experiment: it is made once and shown again as it was left.
void CanvasTools::showBench() {
    if (!bench_) bench_ = new BenchWindow(services_, window_);
    bench_->show();
    bench_->raise();
    bench_->activateWindow();
}

// The live experiment keeps its own scene: it is made once and shown again as it was left.
void CanvasTools::showLiveExperiment() {
    if (!live_) live_ = new LiveExperiment(services_, window_);
    live_->show();
    live_->raise();
    live_->activateWindow();
}

// The canvas as it is now, every pixel of it: a running sweep goes on, also while the dialog is
// open, and the file gets the picture of the moment the command was given (the copy shares the
// canvas's pixels until the canvas next draws).
void CanvasTools::saveCanvas() {
    saveImage(canvas_.image(), tr("Uložit obrázek"), QStringLiteral("lumera.png"));
}

// The plot's picture at most kLongestPlotSide pixels a side, scaled down where the window is
// larger.
void CanvasTools::savePlot() {
    if (plot_)
        saveImage(boundedPicture(plot_->image(), kLongestPlotSide), tr("Uložit graf"),
                  //: The file name that the save dialog offers, in the user's language
                  tr("lumera-graf.png"));
}

void CanvasTools::saveImage(const QImage& image, const QString& caption, const QString& fileName) {
    const std::optional<SavedPicture> saved = savePictureAs(services_, image, caption, fileName);
    if (!saved) return;
    if (saved->outcome)
        reporter_.showReport(Report::info(tr("Obrázek uložen"), saved->shownPath));
    else
        reporter_.showReport(Report::error(saved->failure()));
}

void CanvasTools::copyCanvas() {
    QGuiApplication::clipboard()->setImage(canvas_.image());
    reporter_.showReport(
        Report::info(tr("Obrázek zkopírován"), tr("Obrázek plátna je ve schránce.")));
}

}  // namespace lumera
