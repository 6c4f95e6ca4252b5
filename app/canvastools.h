#pragma once
// Menu "Nástroje", the tools for the picture: "Graf průsečíků", the sweep's aberration in a
// window of its own that shows the scene model's curves, those of the last sweeps side by side; "Uložit obrázek…" and "Kopírovat obrázek" for the canvas, and
// the plot's own "Uložit PNG…". The plot window grows to twice the screen's available size at
// most, its saved picture to 8192 pixels a side (scaled down, keeping its aspect, beyond).
// "Živý pokus" opens the live experiment, a window with a scene of its own, and "Optická lavice"
// the optical bench, likewise.

#include "app/command.h"
#include "app/services.h"
#include "scene/report.h"

#include <QObject>

class QAction;
class QImage;
class QWidget;

namespace lumera {

class AberrationPlot;
class BenchWindow;
class LiveExperiment;
class Canvas;
class SceneModel;

class CanvasTools : public QObject {
    Q_OBJECT
public:
    // The plot window opens over `window`, which owns it.
    CanvasTools(SceneModel& model, const Canvas& canvas, Reporter& reporter,
                const Services& services, QWidget* window);

    // Connects a menu item to the command of its objectName; UnknownCommand if it names none of
    // these.
    void attach(QAction* action);

    // Closes the plot window, if it is open.
    void closePlot();

private:
    void showPlot();
    void showLiveExperiment();
    void showBench();
    void saveCanvas();
    void savePlot();
    void copyCanvas();
    // Saves `image` through the save dialog (savePictureAs: the sweep's ticks go on while it is
    // open, and are not in the picture) and reports the outcome; Cancel does nothing.
    void saveImage(const QImage& image, const QString& caption, const QString& fileName);

    SceneModel& model_;
    const Canvas& canvas_;
    Reporter& reporter_;
    const Services& services_;
    QWidget* window_;
    AberrationPlot* plot_ = nullptr;  // made when first opened, owned by the window
    BenchWindow* bench_ = nullptr;  // "Optická lavice": likewise
    LiveExperiment* live_ = nullptr;  // "Živý pokus": likewise
};

}  // namespace lumera
