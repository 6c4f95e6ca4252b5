#include "app/canvastools.h"

#include "app/aberrationplot.h"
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
    // The curves outlive the readout: clearing it leaves them, and only "Vymazat" clears them.
    connect(&model_, &SceneModel::readingAdded, this, [this](const SweepReading& reading) {
        curves_.add(reading);
        refreshPlot();
    });
}

bool CanvasTools::attach(QAction* action) {
    const std::map<QString, std::function<void()>> commands = {
        {QStringLiteral("aberrationPlotAction"), [this] { showPlot(); }},
        {QStringLiteral("saveImageAction"), [this] { saveCanvas(); }},
        {QStringLiteral("copyImageAction"), [this] { copyCanvas(); }},
        {QStringLiteral("liveExperimentAction"), [this] { showLiveExperiment(); }},
    };
    const auto found = commands.find(action->objectName());
    if (found == commands.end()) return false;
    connect(action, &QAction::triggered, this, guarded(services_.errorBox, found->second));
    return true;
}

void CanvasTools::closePlot() {
    if (plot_) plot_->close();
}

void CanvasTools::showPlot() {
    const bool first = !plot_;
    if (first) {
        plot_ = new AberrationPlot(window_);
        connect(plot_, &AberrationPlot::saveRequested, this,
                guarded(services_.errorBox, [this] { savePlot(); }));
        connect(plot_, &AberrationPlot::clearRequested, this, [this] {
            curves_.clear();
            refreshPlot();
        });
    }
    plot_->present(curves_);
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

// The live experiment keeps its own scene: it is made once and shown again as it was left.
void CanvasTools::showLiveExperiment() {
    if (!live_) live_ = new LiveExperiment(services_, window_);
    live_->show();
    live_->raise();
    live_->activateWindow();
}

void CanvasTools::refreshPlot() {
    if (!plot_ || !plot_->isVisible()) return;
    plot_->present(curves_);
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
                  QStringLiteral("lumera-graf.png"));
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
