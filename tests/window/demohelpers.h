#pragma once
// Helpers for the tests of the demonstrations and the sweep: driving the sweep tick by tick,
// reading the window's lists, an independent ball-lens oracle and canvas probes.

#include "app/statusline.h"
#include "support/testsupport.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace lumera::test {

// Ticks the sweep the way its timer does, while it is enabled, calling `afterTick(k)` after the
// tick with step k. Stops after `maxTicks` so a sweep that never ends fails instead of hanging.
// Returns the number of ticks run.
int runSweep(Window& w, const std::function<void(int k)>& afterTick = {}, int maxTicks = 400);

// The lines of Memo1 (none for an empty memo) and the items of ComboBoxBody.
QStringList memoLines(const Window& w);
QStringList chooserItems(const Window& w);
// The names of the scene's points, in order.
QStringList pointNames(const Scene& scene);

// Indices into Lines of the rays' first lines: those that start at an element of Points.
std::vector<std::size_t> rayStarts(const Scene& scene);
// Index of p in Points, or -1 where p is not one of them (an intersection point).
int pointIndex(const Scene& scene, const Point* p);

// Where a horizontal ray at height h leaves a circle of radius r and index ratio n (inner over
// outer) and crosses the axis, measured from the centre: the leaving ray keeps the distance |h|
// from the centre and is turned by 2 (alpha - beta), so it meets the axis at h / sin(2 (alpha - beta)).
double ballLensCrossing(double h, double r, double n);

// Angles in degrees: the angle of incidence where a line at distance d from the centre of a
// circle of radius r meets it, and the angle of refraction for the index ratio n.
double incidenceDeg(double d, double r);
double refractionDeg(double d, double r, double n);

// The two numbers of an angle report "alfa: A° beta: B"; false where the text is not one.
bool parseAngles(const QString& title, double& alpha, double& beta);
// The number at the end of the sweep's status "Průsečík s osou x je v bodě x=<t>".
bool parseCrossing(const QString& message, double& t);

// A memo line that holds `mm` to four significant digits: within half a unit of the fourth.
::testing::AssertionResult memoReads(const QString& line, double mm);

// Canvas probes, colours as 0xRRGGBB.
int countColor(const Canvas& canvas, const QRect& area, unsigned rgb);
bool colorNear(const Canvas& canvas, int x, int y, unsigned rgb, int radius = 1);
// Every pixel of the row from column `from` to column `to` (inclusive) has the colour.
bool rowAll(const Canvas& canvas, int row, int from, int to, unsigned rgb);

// The canvas pixel of a world point (1018 x 720 canvas, whole coordinates).
constexpr int column(int x) { return 509 + x; }
constexpr int row(int y) { return 360 - y; }

inline constexpr double kDefaultN2 = 1.33167;
inline constexpr const char* kCrossingPrefix = "Průsečík s osou x je v bodě x=";

}  // namespace lumera::test
