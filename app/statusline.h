#pragma once
// StatusBar1: three panels (200, 500 and 50 pixels) on a background whose colour follows the
// last report: clRed after an error, clBtnFace otherwise. In a line narrower than the three, the
// message's panel (1) is as much narrower, down to 100 pixels.
//
// A text too long for its panel ends in an ellipsis; the panel's tooltip shows it whole.
//
// For assistive technology it is a status bar whose three panels are its accessible children,
// each named by its text and described by it whole. Once a command has ended (on the event loop's
// next turn) every panel whose text differs from the one last announced sends NameChanged, so a
// screen reader reads the last report, not every one.

#include <QWidget>
#include <array>

#include "app/announcer.h"
#include "platform/colors.h"

namespace lumera {

class StatusLine : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPanelCount = 3;

    explicit StatusLine(QWidget* parent);

    QString panelText(int index) const { return texts_.at(index); }
    void setPanelText(int index, const QString& text);
    // Panel `index` in the line's own coordinates, its sunken border included.
    QRect panelRect(int index) const;

    // The bar's background: clRed after an error report, clBtnFace otherwise.
    void setColor(TColor color);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

  private:
    static constexpr std::array<int, kPanelCount> kWidths{200, 500, 50};
    static constexpr int kNarrowestMessage = 100;
    std::array<QString, kPanelCount> texts_;
    Announcer<kPanelCount> announcer_;
    TColor color_ = clBtnFace;
    bool repaintRequested_ = false;
    void requestRepaint();
};

}  // namespace lumera
