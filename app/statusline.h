#pragma once
// StatusBar1: three panels (200, 500 and 50 pixels) on a background whose colour the window
// sets: clRed after an error report, clBtnFace otherwise.

#include "colors.h"

#include <QWidget>

#include <array>

namespace lumera {

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    QString panelText(int index) const { return texts_.at(index); }
    void setPanelText(int index, const QString& text);
    int panelWidth(int index) const { return kWidths.at(index); }

    TColor color() const { return color_; }
    void setColor(TColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr std::array<int, 3> kWidths{200, 500, 50};
    std::array<QString, 3> texts_;
    TColor color_ = clBtnFace;
    bool repaintRequested_ = false;
    void requestRepaint();
};

}  // namespace lumera
