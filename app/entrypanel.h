#pragma once
// PageControl1, the object entry panel: a point ("Bod"), a line through a chosen point
// ("Přímka", with "lomit" to trace it through the first circle at once) and a circle
// ("Kružnice"), typed in or picked on the canvas with "zadat kurzorem". The window starts with
// the panel hidden and disabled, and with both picks armed: the first press on the canvas
// completes them, panel or no panel. "Nástroje" → "Zadávání objektů" shows and hides it.

#include "app/command.h"
#include "app/result.h"
#include "platform/colors.h"
#include "scene/report.h"

#include <QTabWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumera {

class CanvasView;
class PointNames;
class SceneModel;

class EntryPanel : public QTabWidget {
    Q_OBJECT
public:
    // Its presses come from `canvas`, whose cursor it sets while a pick is armed.
    EntryPanel(SceneModel& model, Reporter& reporter, const ErrorBox& errorBox, CanvasView& canvas,
               QWidget* parent);
    ~EntryPanel() override;

    // Connects "Zadávání objektů" (checkable, "entryPanelAction"): checked shows the panel and
    // makes it usable. Any other item is refused with UnknownCommand.
    void attach(QAction* showAction);

private:
    enum Tab { kPointTab, kLineTab, kCircleTab };
    enum class Pick { Point, Centre };

    void createControls();
    // The controls as the panel's state says: usable while shown, a pick's button only while
    // its pick is idle (the button arms it).
    void updateControls();

    void addPoint();
    void addCircle();
    void addLine();
    void addLineAndRefract();
    void onTabChanged(int index);
    void arm(Pick pick);
    void onCanvasPressed(Qt::MouseButton button, int column, int row);

    // The direction typed on the line tab, refused when both components are exactly 0; a
    // component that is no number raises EConvertError.
    Result<std::pair<double, double>> readDirection() const;
    // The point chosen for a new line, none before one is chosen.
    std::optional<std::size_t> chosenPoint() const;
    TColor chosenColor() const;
    // Runs `command` for one of the add buttons; a field that holds no number makes it report
    // `complaint` as an error instead (the conversion error goes no further).
    template <typename Command>
    void withNumbers(const QString& complaint, Command&& command);

    SceneModel& model_;
    Reporter& reporter_;
    const ErrorBox& errorBox_;
    CanvasView& canvas_;
    bool shown_ = false;
    bool pointPickArmed_ = true;
    bool centrePickArmed_ = true;

    QLineEdit* pointXEdit_ = nullptr;
    QLineEdit* pointYEdit_ = nullptr;
    QComboBox* pointColorBox_ = nullptr;
    QPushButton* pointPickButton_ = nullptr;
    QLineEdit* directionXEdit_ = nullptr;
    QLineEdit* directionYEdit_ = nullptr;
    QComboBox* linePointBox_ = nullptr;
    PointNames* pointNames_ = nullptr;  // the items of linePointBox_
    QLineEdit* centreXEdit_ = nullptr;
    QLineEdit* centreYEdit_ = nullptr;
    QLineEdit* radiusEdit_ = nullptr;
    QPushButton* centrePickButton_ = nullptr;
};

}  // namespace lumera
