#pragma once
// The menus "Vykreslit" and "Nastavení": the scene painted again by kind over what the canvas
// shows, the axes, a blank canvas; whole or half lines, the hatch of the circles and the two
// refractive indices, asked for in a dialog. Redraws read the scene; settings change it through
// the scene model.

#include "app/command.h"
#include "app/services.h"
#include "scene/report.h"

#include <QObject>

#include <memory>

class QAction;
class QTimer;

namespace lumera {

class Canvas;
class SceneModel;

class SceneCommands : public QObject {
    Q_OBJECT
public:
    SceneCommands(SceneModel& model, Canvas& canvas, Reporter& reporter, const Services& services,
                  QObject* parent);
    ~SceneCommands() override;

    // Connects a menu item to the command of its objectName; UnknownCommand if it names none of
    // these.
    void attach(QAction* action);

private:
    void drawPoints();
    void drawLines();
    void drawCircles();
    void drawAll();
    // Draws the next slice of "Vše", ending the drawing when it is done or the scene was emptied.
    void drawSlice();
    // The dialog offers the index's value (8 significant digits); an entry of 1 or more is
    // stored, anything else is refused with a report and the index keeps its value.
    void askIndex(double current, const QString& caption, const QString& prompt,
                  void (SceneModel::*store)(double));

    SceneModel& model_;
    Canvas& canvas_;
    Reporter& reporter_;
    const Services& services_;
    // "Vše" under way in slices, if it is; the timer runs its next slice.
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
    QTimer* sliceTimer_;
};

}  // namespace lumera
