#pragma once
// The bench's one state: the experiment (BenchSetup), its trace, which element is selected, and
// the undo stack. Every change goes through here as one undo step (a whole drag is one step) and
// is signalled with `changed`, so the view, the panels and the plots follow it.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>

#include "experiment/benchsetup.h"

namespace lumera {

class BenchModel : public QObject {
    Q_OBJECT
  public:
    explicit BenchModel(QObject* parent = nullptr);

    const BenchSetup& setup() const { return setup_; }
    const BenchTrace& trace() const { return trace_; }
    QUndoStack& undoStack() { return undo_; }

    // The selected element's index, or -1 for none.
    int selected() const { return selected_; }
    void select(int index);

    // One undo step named `what` (the undo menu's text): `change` edits a copy of the setup,
    // which then replaces it. Callers edit only what really changes.
    void edit(const QString& what, const std::function<void(BenchSetup&)>& change);
    void addElement(std::unique_ptr<Element> element, const QString& what);
    void removeSelected(const QString& what);

    // A drag of one handle of element `index` (or of the source, with index -1): each move
    // changes the setup at once, and the whole drag becomes one undo step when it ends.
    void beginDrag(int index, HandleRole role);
    void dragTo(optics::Vec2 to);
    void endDrag(const QString& what);
    bool dragging() const { return drag_.has_value(); }

    // A new experiment (or one opened): the setup replaced, the undo stack emptied and clean.
    void reset(BenchSetup setup);

  Q_SIGNALS:
    void changed();
    void selectionChanged(int index);

  private:
    friend class SetupCommand;
    void apply(const BenchSetup& setup);

    BenchSetup setup_;
    BenchTrace trace_;
    QUndoStack undo_;
    int selected_ = -1;
    struct Drag {
        int index;
        HandleRole role;
        BenchSetup before;
    };
    std::optional<Drag> drag_;
};

}  // namespace lumera
