#pragma once
// A window's message line: the one sentence the window has to say (how a save went, why a frame
// could not be drawn), posted with showMessage by whatever has something to say.
//
// It keeps its size whatever it says, so the controls laid out around it never move: its height
// is a line of its font, its width what the layout gives it. A message too long for it is
// elided in the middle (a failed save's sentence names the file at its start and the reason at
// its end); its tooltip gives it whole.
//
// For assistive technology it is a static text named by its message (by its accessible name
// while it has none) and described by the message whole; once the event loop turns after a
// change, a message that differs from the one last announced sends NameChanged (Announcer), so
// a screen reader reads the last message once, not each one posted in between.

#include <QWidget>

#include "app/announcer.h"

namespace lumera {

class MessageLine : public QWidget {
    Q_OBJECT
  public:
    explicit MessageLine(QWidget* parent);

    QString message() const { return message_; }
    // Shows `message` in place of the last one; an empty one clears the line.
    void showMessage(const QString& message);
    void clearMessage() { showMessage(QString()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // Sent with each NameChanged, with the message announced.
    void announced(const QString& message);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString message_;
    Announcer<1> announcer_;
};

}  // namespace lumera
