/*
 * Keeps the live setup and its trace, and turns each change into an undo command holding full
 * copies from before and after. Pushing a command makes the stack call its redo, which calls back
 * into apply, so an ordinary edit replaces the setup, retraces it and signals it from there. A
 * drag runs the other way round: dragTo writes straight into the live setup on each move, and
 * endDrag pushes a command already marked as applied.
 */
#include "experiment/benchmodel.h"

#include <algorithm>

namespace lumera {

// One step of the undo stack: the whole setup before and after it. A setup is a few elements,
// so a copy of it is cheaper than any bookkeeping of what changed.
class SetupCommand : public QUndoCommand {
  public:
    SetupCommand(BenchModel& model, BenchSetup before, BenchSetup after, const QString& text,
                 bool applied)
        : QUndoCommand(text),
          model_(model),
          before_(std::move(before)),
          after_(std::move(after)),
          applied_(applied) {}

    void redo() override {
        // A step pushed after it was done (a drag) is not done again.
        if (applied_) {
            applied_ = false;
            return;
        }
        model_.apply(after_);
    }
    void undo() override { model_.apply(before_); }

  private:
    BenchModel& model_;
    BenchSetup before_, after_;
    bool applied_;
};

BenchModel::BenchModel(QObject* parent)
    : QObject(parent), setup_(defaultBench()), trace_(traceBench(setup_)) {
    setObjectName(QStringLiteral("benchModel"));
}

void BenchModel::apply(const BenchSetup& setup) {
    setup_ = setup;
    trace_ = traceBench(setup_);
    // An undo or redo can shorten the list. The selection is dropped before `changed` goes out, so
    // its listeners find no index past the end.
    if (selected_ >= int(setup_.bench.elements.size())) select(-1);
    Q_EMIT changed();
}

void BenchModel::select(int index) {
    if (index < -1 || index >= int(setup_.bench.elements.size())) index = -1;
    if (index == selected_) return;
    selected_ = index;
    Q_EMIT selectionChanged(index);
}

void BenchModel::edit(const QString& what, const std::function<void(BenchSetup&)>& change) {
    BenchSetup after = setup_;
    change(after);
    undo_.push(new SetupCommand(*this, setup_, std::move(after), what, false));
}

void BenchModel::addElement(std::unique_ptr<Element> element, const QString& what) {
    if (int(setup_.bench.elements.size()) >= kMaxElements) return;
    BenchSetup after = setup_;
    after.bench.elements.push_back(std::move(element));
    undo_.push(new SetupCommand(*this, setup_, std::move(after), what, false));
    // The push has already run redo, so the live setup ends with the new element.
    select(int(setup_.bench.elements.size()) - 1);
}

void BenchModel::removeSelected(const QString& what) {
    if (selected_ < 0) return;
    const int index = selected_;
    BenchSetup after = setup_;
    after.bench.elements.erase(after.bench.elements.begin() + index);
    // Done while the old list is still live: after the removal the same index would name the next
    // element, or none at all.
    select(-1);
    undo_.push(new SetupCommand(*this, setup_, std::move(after), what, false));
}

void BenchModel::beginDrag(int index, HandleRole role) {
    drag_ = Drag{index, role, setup_};
}

void BenchModel::dragTo(optics::Vec2 to) {
    if (!drag_) return;
    if (drag_->index < 0) {
        Source& s = setup_.source;
        if (s.kind == Source::Kind::Beam)
            s.beam.centre = {std::clamp(to.x, -kMaxPosition, kMaxPosition),
                             std::clamp(to.y, -kMaxPosition, kMaxPosition)};
        else
            s.point.at = {std::clamp(to.x, -kMaxPosition, kMaxPosition),
                          std::clamp(to.y, -kMaxPosition, kMaxPosition)};
    } else if (drag_->index < int(setup_.bench.elements.size())) {
        setup_.bench.elements[std::size_t(drag_->index)]->drag(drag_->role, to);
    }
    trace_ = traceBench(setup_);
    Q_EMIT changed();
}

void BenchModel::endDrag(const QString& what) {
    if (!drag_) return;
    // Moved out first, because the reset destroys the copy taken at the start of the drag.
    BenchSetup before = std::move(drag_->before);
    drag_.reset();
    undo_.push(new SetupCommand(*this, std::move(before), setup_, what, true));
}

void BenchModel::reset(BenchSetup setup) {
    // An unfinished drag still holds the former setup, and a later endDrag would push it onto the
    // new experiment's stack.
    drag_.reset();
    undo_.clear();
    select(-1);
    apply(setup);
    undo_.setClean();
}

}  // namespace lumera
