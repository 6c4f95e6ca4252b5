#pragma once
// What the live experiment's view writes about its figures: the lines of its corner and the
// sentence of its accessible description. Each number says what it is: a focus (for the beam)
// or an image (for the point source), real or virtual or at infinity; the marginal ray's
// crossing, real or virtual, and where it crossed inside the glass; distances from the lens
// centre along the axis, positive in the direction of the light, in millimetres with two
// decimals, the default locale's decimal mark and no group separator.

#include <QString>
#include <QStringList>

#include "experiment/livetrace.h"

namespace lumera {

// A length in world units as millimetres to two decimals ("0.00", never "-0.00").
QString millimetresText(double units);

QStringList readoutLines(const LiveSetup& setup, const LiveTrace& trace);

QString describeExperiment(const LiveSetup& setup, const LiveTrace& trace);

}  // namespace lumera
