/*
 * Draws the status bar and presents its panels to assistive technology. A changed text or colour
 * is stored and asks for one repaint, which paintEvent carries out from the stored state. A
 * changed text also goes to the announcer, which later names the panels to report. Painting,
 * tooltips and the accessible rectangles share panelRect(), so they agree on where a panel is. The
 * accessible side has one interface for the line, which registers and deletes an interface for
 * each panel.
 */
#include "app/statusline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <numeric>

namespace lumera {

namespace {

// Panel `index` of a status line: a child interface without an object of its own, owned by the
// line's interface.
class StatusPanelInterface : public QAccessibleInterface {
  public:
    StatusPanelInterface(StatusLine* line, int index) : line_(line), index_(index) {}

    // An accessibility client may still hold the interface when the widget is gone. The QPointer
    // is null by then, and the methods that read the line check it first.
    bool isValid() const override { return !line_.isNull(); }
    QObject* object() const override { return nullptr; }
    // The native window belongs to the top-level widget, so the line's own window() is asked for
    // it; the handle may be null before that window is created.
    QWindow* window() const override { return line_ ? line_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(line_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // Name and description give the full text, even where the painted one is cut short; other
        // kinds of text are empty.
        if (!line_ || (t != QAccessible::Name && t != QAccessible::Description)) return QString();
        return line_->panelText(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // In screen coordinates.
    QRect rect() const override {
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
        // Registering hands each panel to Qt's accessibility cache and gives an id for it. As the
        // panels have no QObject whose end would remove them, the destructor must delete them by
        // these ids.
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
        // Points in the gaps between panels or on the bar's margin belong to no panel and give
        // null.
        for (int i = 0; i < StatusLine::kPanelCount; ++i)
            if (QAccessibleInterface* panel = child(i); panel->rect().contains(x, y)) return panel;
        return nullptr;
    }

  private:
    std::array<QAccessible::Id, StatusLine::kPanelCount> panels_{};
};

// Qt may ask with the class names of other objects as well; null leaves those to the other
// factories.
QAccessibleInterface* statusLineInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(StatusLine::staticMetaObject.className()))
        if (auto* line = qobject_cast<StatusLine*>(object)) return new StatusLineInterface(line);
    return nullptr;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    // Each line installs the same function; Qt keeps a factory only once.
    QAccessible::installFactory(&statusLineInterface);
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent fills the whole bar
}

// A command may report hundreds of times (twice per refracted ray); the bar is repainted once,
// with the last report, when the command has ended.
void StatusLine::requestRepaint() {
    if (repaintRequested_) return;
    repaintRequested_ = true;
    update();
}

void StatusLine::setPanelText(int index, const QString& text) {
    QString& current = texts_.at(index);
    // An unchanged text causes neither a repaint nor an announcement.
    if (current == text) return;
    current = text;
    // The text is recorded before announcing is requested, so that the later comparison sees the
    // newest one.
    announcer_.set(std::size_t(index), text);
    requestRepaint();
    announcer_.announceLater(this, [this](std::size_t panel) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        // The event is sent for the line with the panel's number as its child, the same index that
        // child() takes.
        event.setChild(int(panel));
        QAccessible::updateAccessibility(&event);
    });
}

void StatusLine::setColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    requestRepaint();
}

// The tooltip of the panel under the pointer: its whole text.
bool StatusLine::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < kPanelCount; ++i) {
        const QRect panel = panelRect(i);
        // An empty panel shows no tooltip. The search then runs out, and a tooltip left from
        // another panel is hidden below.
        if (!panel.contains(help->pos()) || texts_[i].isEmpty()) continue;
        QToolTip::showText(help->globalPos(), texts_[i], this, panel);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

QRect StatusLine::panelRect(int index) const {
    // In a line narrower than the panels, the message's panel gives up the difference.
    std::array<int, kPanelCount> widths = kWidths;
    const int all = std::accumulate(kWidths.begin(), kWidths.end(), 0);
    if (width() < all) widths[1] = std::max(kNarrowestMessage, widths[1] - (all - width()));
    int left = 0;
    for (int i = 0; i < index; ++i) left += widths.at(i);
    // The 2 pixels taken off the width separate neighbours: at full size panel 1 starts at 200 and
    // is 498 wide, and panel 2 starts at 700. Above the panel 2 rows stay free and below it 1.
    return QRect(left, 2, widths.at(index) - 2, height() - 3);
}

void StatusLine::paintEvent(QPaintEvent*) {
    // Cleared so that the next change can ask for a repaint again; left set, it would make
    // requestRepaint() return at once from then on.
    repaintRequested_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), resolveColor(color_));
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    for (int i = 0; i < kPanelCount; ++i) {
        const QRect panel = panelRect(i);
        // Dark lines at the top and left and light ones at the bottom and right make the panel
        // look sunken.
        painter.setPen(shadow);
        painter.drawLine(panel.topLeft(), panel.topRight());
        painter.drawLine(panel.topLeft(), panel.bottomLeft());
        painter.setPen(light);
        painter.drawLine(panel.bottomLeft(), panel.bottomRight());
        painter.drawLine(panel.topRight(), panel.bottomRight());
        painter.setPen(palette().color(QPalette::WindowText));
        // Keeps the text 3 pixels off each side border, and the text is shortened to this same
        // width: panel 0 is 198 wide and leaves 192 for it.
        const QRect textArea = panel.adjusted(3, 0, -3, 0);
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(texts_[i], Qt::ElideRight, textArea.width()));
    }
}

}  // namespace lumera
