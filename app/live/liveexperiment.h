#pragma once
// "Živý pokus": the live experiment in a window of its own with a scene of its own (LiveModel):
// the view and the aberration plot side by side, the controls under them (the source, the ray
// count, the beam's half height, n1 and n2 each by slider and spin box, the lens material and
// white light, the item the arrow keys move) and "Uložit obrázek…", which saves the view as PNG
// and says how it went in the window's own line. Nothing of it reaches the main window's scene.

#include <QWidget>

#include "app/services.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace lumera {

class LiveModel;
class LivePlot;
class LiveView;
class MessageLine;

class LiveExperiment : public QWidget {
    Q_OBJECT
  public:
    // A window of its own over `parent`, which owns it, kept above it (app/subwindow.h); it
    // keeps no application running. `services` (the save dialog) must outlive it.
    LiveExperiment(const Services& services, QWidget* parent);

  private:
    void showSetup();
    void saveView();
    void showExposure();
    void fitScreen();

    const Services& services_;
    LiveModel* model_;
    LiveView* view_;
    LivePlot* plot_;
    QComboBox* sourceBox_;
    QSpinBox* raysBox_;
    QLabel* heightLabel_;
    QDoubleSpinBox* heightBox_;
    QSlider* n1Slider_;
    QDoubleSpinBox* n1Box_;
    QSlider* n2Slider_;
    QDoubleSpinBox* n2Box_;
    QComboBox* materialBox_;
    QCheckBox* whiteLightBox_;
    QComboBox* whiteLightKindBox_;  // C, d, F or the spectrum
    QComboBox* selectedBox_;
    QPushButton* saveButton_;
    MessageLine* note_;  // how the last save went, or why a frame could not be drawn
    QSlider* exposureSlider_;  // quarter stops from the manual exposure of factor 1
    QCheckBox* exposureAutoBox_;
};

}  // namespace lumera
