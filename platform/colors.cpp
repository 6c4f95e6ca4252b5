/*
 * Turns a stored colour value into a QColor for painting: a plain value is unpacked byte by byte,
 * a system one is looked up in the application palette, read afresh on each call.
 */
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace lumera {

QColor resolveColor(TColor c) {
    // Red sits in the lowest byte: clMaroon, 0x000080, gives red 128, green 0, blue 0.
    if (!isSystemColor(c)) return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    switch (c) {
        case clWindow: return palette.color(QPalette::Base);
        case clWindowText: return palette.color(QPalette::Text);
        case clHighlight: return palette.color(QPalette::Highlight);
        case clHighlightText: return palette.color(QPalette::HighlightedText);
        case clBtnShadow: return palette.color(QPalette::Dark);
        case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
        case clBtnText: return palette.color(QPalette::ButtonText);
        case clBtnHighlight: return palette.color(QPalette::Light);
        case clInfoText: return palette.color(QPalette::ToolTipText);
        case clInfoBk: return palette.color(QPalette::ToolTipBase);
        case clBackground: return palette.color(QPalette::Window);
        case clScrollBar: return palette.color(QPalette::Mid);
        case clBtnFace:
        // A system index without a case of its own, such as 0xFF000002, also gets the button
        // colour.
        default: return palette.color(QPalette::Button);
    }
}

}  // namespace lumera
