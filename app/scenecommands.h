#pragma once
// The menus "Vykreslit" and "Nastavení": the scene painted again by kind over what the canvas
// shows, the axes, a blank canvas; whole or half lines, the hatch of the circles and the two
// refractive indices, asked for in a dialog. Redraws read the scene; settings change it through
// the scene model.

#include "app/command.h"
#include "app/services.h"
#include "scene/report.h"

#include <QObject>

#include <cstdint>

class QAction;

namespace lumera {

class Canvas;
class SceneModel;

class SceneCommands : public QObject {
    Q_OBJECT
public:
    SceneCommands(SceneModel& model, Canvas& canvas, Reporter& reporter, const Services& services,
                  QObject* parent);

    // Connects a menu item to the command of its objectName; UnknownCommand if it names none of
    // these.
    void attach(QAction* action);

private:
    void drawPoints();
    void drawLines();
    void drawCircles();
    void drawAll();
    // The dialog offers the index's value (8 significant digits); an entry of 1 or more is
    // stored, anything else is refused with a report and the index keeps its value.
    void askIndex(double current, const QString& caption, const QString& prompt,
                  void (SceneModel::*store)(double));

    SceneModel& model_;
    Canvas& canvas_;
    Reporter& reporter_;
    const Services& services_;
    // "Vše" commands given; a drawing in slices stops when another is given.
    std::uint64_t drawAllRuns_ = 0;
};

}  // namespace lumera
