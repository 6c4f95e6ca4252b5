#pragma once
// The demonstrations at the top of the window: "Bodovy bez krokovani", "Plosny bez krokovani",
// "Dvě čočky" with the slider that places its second lens, and "Projet shora" with the sweep's
// timer and its readout under "f [mm]". Each button adds its scene through the scene model; the
// readout and the timer follow the model's sweep.

#include "app/command.h"
#include "demos/sweep.h"

#include <QObject>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;

namespace lumera {

class SceneModel;

class Demonstrations : public QObject {
    Q_OBJECT
public:
    // Places its controls on `client`, over the canvas.
    Demonstrations(SceneModel& model, const ErrorBox& errorBox, QWidget* client);

    // The first of its controls in the keyboard order, which the window continues.
    QWidget* firstControl() const;
    // The readout, which hides the canvas under it.
    const QWidget* readout() const;

private:
    // Runs or stops the timer as the sweep's progress says.
    void followSweep(const SweepProgress& progress);

    SceneModel& model_;
    const ErrorBox& errorBox_;
    QLabel* readoutLabel_;
    QPlainTextEdit* readout_;
    QPushButton* sweepButton_;
    QPushButton* pointSourceButton_;
    QPushButton* parallelBeamButton_;
    QPushButton* twoLensesButton_;
    QSlider* lensSlider_;
    QTimer* sweepTimer_;
    bool tickHeld_ = false;  // a tick fell due while "Vše" drew
};

}  // namespace lumera
