#pragma once
// The experiment as a file: JSON of the format "lumera-experiment", version 1, with every length
// in millimetres and every angle in degrees, so that a teacher can read and edit it. Writing
// gives the whole file; reading validates all of it and gives either the experiment or one
// message, in the user's language, naming where and what is wrong. Neither throws.
//
// {
//     "format": "lumera-experiment",
//     "version": 1,
//     "n1": 1,
//     "followReflections": false,
//     "bounceLimit": 8,
//     "whiteLight": false,
//     "source": {"type": "beam", "x": -125, "y": 0, "halfHeight": 20, "tilt": 0, "rays": 81},
//     "elements": [
//         {"type": "ball", "x": 0, "y": 0, "radius": 25, "material": "custom", "n": 1.5}
//     ]
// }
//
// The source is {"type": "point", "x", "y", "halfAngle", "aim", "rays"} for a point source;
// the elements are "ball" (x, y, radius), "thickLens" (x, y, r1, r2, thickness, aperture),
// "plate" (x, y, thickness, halfHeight, tilt), "prism" (x, y, apex, side, rotation), each with
// "material" ("custom", "BK7", "F2", "water", "diamond") and "n" (the custom index), and
// "screen" (x1, y1, x2, y2). Only the source in use is written.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "experiment/benchsetup.h"

namespace lumera {

inline constexpr int kExperimentVersion = 1;
// A larger file is refused before it is parsed.
inline constexpr qint64 kMaxExperimentBytes = 4 * 1024 * 1024;

// The ranges a file's values must keep that the elements' and the bench's headers leave open,
// in world units where they are lengths.
// A screen's ends: its midpoint keeps to the bench (kMaxPosition), its ends may reach past.
inline constexpr double kMaxScreenEnd = 2 * kMaxPosition;
// A beam's half height: the live experiment's range, 0.25 to 75 mm.
inline constexpr double kMinBeamHalfHeight = 1.0;
inline constexpr double kMaxBeamHalfHeight = 300.0;
// Turns (a plate's tilt, a prism's rotation, a point source's aim): -180 to 180 degrees.
inline constexpr double kMaxTurn = 3.14159265358979323846;

// The whole file: indented UTF-8, the fields in the order above.
QByteArray writeExperiment(const BenchSetup& setup);

// The experiment, or why the file holds none.
struct ExperimentRead {
    std::optional<BenchSetup> setup;
    QString message;  // empty when `setup` holds the experiment
    bool ok() const { return setup.has_value(); }
};

ExperimentRead readExperiment(const QByteArray& file);

// The example experiments built into the program, as resource paths (":/examples/…json"), in
// the order a menu offers them, and each one's title in the user's language. The resources are
// there once exampleFiles() has been called.
QStringList exampleFiles();
QString exampleTitle(const QString& path);

}  // namespace lumera
