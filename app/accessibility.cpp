/*
 * Supplies screen readers with interfaces for two painted widgets and passes accessibility events
 * on. Once the factory is installed, Qt calls makeInterface with a class name and an object, and
 * gets a status line or canvas interface back, or null for anything else. The status line's
 * interface registers one child per panel and finds it again by id; each child reads its text and
 * rectangle from the widget when asked, so no copy can go stale. Outgoing events go to Qt first
 * and then to one process-wide listener.
 */
#include "app/accessibility.h"

#include "app/canvasview.h"
#include "app/statusline.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>
#include <utility>

namespace lumera {

namespace {

std::function<void(QAccessibleEvent&)>& listener() {
    static std::function<void(QAccessibleEvent&)> current;
    return current;
}

// Panel `index` of a status line: a child interface without an object of its own, owned by the
// line's interface.
class StatusPanelInterface : public QAccessibleInterface {
public:
    StatusPanelInterface(StatusLine* line, int index) : line_(line), index_(index) {}

    // The QPointer turns null when the status line is destroyed, so a panel interface that
    // outlives the widget reports itself invalid, and the methods below return empty values.
    bool isValid() const override { return !line_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return line_ ? line_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(line_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!line_ || t != QAccessible::Name) return QString();
        return line_->panelText(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // In screen coordinates.
    QRect rect() const override {
        // The panel's rectangle is relative to the line, so only its corner is mapped: a panel at
        // (100, 0) in a line whose corner is at (20, 700) on screen starts at (120, 700), its size
        // unchanged.
        if (!line_) return QRect();
        const QRect panel = line_->panelRect(index_);
        return QRect(line_->mapToGlobal(panel.topLeft()), panel.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!line_ || !line_->isVisible()) s.invisible = true;
        return s;
    }

private:
    QPointer<StatusLine> line_;
    int index_;
};

class StatusLineInterface : public QAccessibleWidget {
public:
    explicit StatusLineInterface(StatusLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar) {
        // Registration hands ownership to QAccessible's cache; only the ids are kept here, and the
        // destructor must release them through the cache rather than delete the pointers.
        for (int i = 0; i < StatusLine::kPanelCount; ++i)
            panels_[i] =
                QAccessible::registerAccessibleInterface(new StatusPanelInterface(line, i));
    }
    ~StatusLineInterface() override {
        for (QAccessible::Id id : panels_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return StatusLine::kPanelCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= StatusLine::kPanelCount) return nullptr;
        return QAccessible::accessibleInterface(panels_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < StatusLine::kPanelCount; ++i)
            if (QAccessible::accessibleInterface(panels_[i]) == child) return i;
        return -1;
    }
    // (x, y) in screen coordinates.
    QAccessibleInterface* childAt(int x, int y) const override {
        // A point in no panel yields null; the bounds are the screen rectangles of the panels
        // themselves.
        for (int i = 0; i < StatusLine::kPanelCount; ++i)
            if (QAccessibleInterface* panel = child(i); panel->rect().contains(x, y)) return panel;
        return nullptr;
    }

private:
    std::array<QAccessible::Id, StatusLine::kPanelCount> panels_{};
};

class CanvasInterface : public QAccessibleWidget {
public:
    explicit CanvasInterface(CanvasView* view) : QAccessibleWidget(view, QAccessible::Canvas) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const CanvasView*>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    // The names come from the meta-objects, so they include the namespace, as the name Qt passes
    // does. Null lets Qt try the base class's name and other factories.
    if (className == QLatin1String(StatusLine::staticMetaObject.className()))
        if (auto* line = qobject_cast<StatusLine*>(object)) return new StatusLineInterface(line);
    if (className == QLatin1String(CanvasView::staticMetaObject.className()))
        if (auto* view = qobject_cast<CanvasView*>(object)) return new CanvasInterface(view);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(&makeInterface); }

void sendAccessibleEvent(QAccessibleEvent& event) {
    QAccessible::updateAccessibility(&event);
    // An empty std::function would throw when called, hence the test.
    if (listener()) listener()(event);
}

std::function<void(QAccessibleEvent&)> setAccessibleEventListener(
    std::function<void(QAccessibleEvent&)> next) {
    // Handing back the previous listener lets a caller restore it later.
    return std::exchange(listener(), std::move(next));
}

}  // namespace lumera
