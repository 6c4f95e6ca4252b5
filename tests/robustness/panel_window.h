#pragma once
// The window with its entry panel open, for the cases of numbers at the edges: entering values
// through the panel's real controls and proving that the window goes on working afterwards.

#include "robustness/hostile.h"
#include "support/testsupport.h"

#include <QString>

#include <gtest/gtest.h>

namespace lumera::test {

class PanelWindow : public ::testing::Test {
protected:
    PanelWindow();
    ~PanelWindow() override;

    // Types x and y on the tab "Bod" and clicks "Přidej bod".
    void addPoint(const QString& x, const QString& y);
    // Types m, n and r on the tab "Kružnice" and clicks "Přidej kružnici".
    void addCircle(const QString& m, const QString& n, const QString& r);
    // Chooses the point, types the direction on the tab "Přímka" and clicks the button.
    void enterLine(int point, const QString& dx, const QString& dy, bool lomit);

    // Item i of the chooser names point i, "bod" + i, for every point.
    void expectChooserInStep() const;
    // "Bodovy bez krokovani" still adds its point, circle and 45 rays, without an error box,
    // and the chooser stays in step.
    void expectWindowStillWorks();

    QString lastError() const;
    qsizetype errorCount() const { return w.rec.errors->messages.size(); }

    Window w;
};

}  // namespace lumera::test
