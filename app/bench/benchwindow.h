#pragma once
// "Optická lavice": the optical bench in a window of its own with a bench of its own
// (BenchModel): the view (BenchView) beside a panel with the elements in order, the selected
// element's values, the source and the light, and a screen's spot with its irradiance profile.
// The experiment is a document: "Nový", "Otevřít pokus…", the examples ("Příklady"), "Uložit
// pokus…" (JSON, written whole or not at all), undo and redo of every change, the file's name in
// the title with a mark while it is not saved, and a question before unsaved work would be lost.
// Nothing of it reaches the main window's scene.

#include <QMainWindow>
#include <QString>

#include "app/services.h"

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QListWidget;
class QSpinBox;
class QValueAxis;
class QWidget;

namespace lumera {

class BenchModel;
class BenchView;
struct BenchSetup;

class BenchWindow : public QMainWindow {
    Q_OBJECT
  public:
    // A window of its own over `parent`, which owns it; `services` (the dialogs) must outlive
    // it.
    BenchWindow(const Services& services, QWidget* parent);
    ~BenchWindow() override;

    BenchModel& model() { return *model_; }

    // Opens the experiment in `path` (or a resource of the examples), as "Otevřít pokus…" does
    // after its dialog: the bench is replaced only by a whole valid experiment, otherwise the
    // message line says what is wrong and the bench stays as it was. Returns whether it opened.
    bool openFile(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    QWidget* buildPanel();
    void showBench();
    void showElements();
    void showProperties();
    void showSource();
    void showScreen();
    void updateTitle();
    void say(const QString& message);

    void newExperiment();
    void openExperiment();
    bool saveExperiment();
    void savePicture();
    // Asks before unsaved work would be lost: whether to go on (after saving, if asked to).
    bool mayDiscard();

    const Services& services_;
    BenchModel* model_;
    BenchView* view_;
    QListWidget* elementList_;
    QWidget* properties_;
    QFormLayout* propertiesForm_;
    QComboBox* sourceBox_;
    QSpinBox* raysBox_;
    QDoubleSpinBox* spreadBox_;
    QLabel* spreadLabel_;
    QDoubleSpinBox* angleBox_;
    QLabel* angleLabel_;
    QDoubleSpinBox* n1Box_;
    QCheckBox* whiteLightBox_;
    QCheckBox* reflectionsBox_;
    QSpinBox* bouncesBox_;
    QLabel* spotLabel_;
    QChart* screenChart_;
    QChartView* screenView_;
    QValueAxis* alongAxis_;
    QValueAxis* countAxis_;
    QString path_;  // the file the experiment was opened from or saved to; empty for a new one
    int shownSelection_ = -2;  // the element whose fields the panel holds
};

}  // namespace lumera
