#pragma once
// Test support for the layers under the window: a port that records what they report, and a
// scene on a standard canvas reporting to it.

#include "support/pixels.h"
#include "scene/scene.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lumera::test {

// A port that records every report, the chooser's items and the readout lines.
struct RecordingPort : Port {
    std::vector<Report> reports;
    QStringList pointNames;
    QStringList readout;
    void showReport(const Report& report) override { reports.push_back(report); }
    void addPointName(const QString& name) override { pointNames << name; }
    void addReadoutLine(const QString& line) override { readout << line; }
};

// A scene on a standard 1018 x 720 canvas, reporting to a recorder.
struct StageFixture {
    Scene scene;
    Canvas canvas{1018, 720};
    RecordingPort port;
    Stage stage{scene, canvas, port};
};

}  // namespace lumera::test
