/*
 * Drives the sweep by hand and turns what the window shows back into values that a test can
 * compare. The readers copy text out of the widgets and the scene, and the parsers turn report
 * strings into numbers. The optics functions compute expected values from geometry alone, without
 * calling the program's own tracing. The canvas probes count or compare single pixels. Nothing is
 * kept between calls except one compiled pattern.
 */
#include "window/demohelpers.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace lumera::test {

int runSweep(Window& w, const std::function<void(int)>& afterTick, int maxTicks) {
    int ticks = 0;
    while (w->sweep().running && ticks < maxTicks) {
        // Read before the tick, because the tick may move the step on and the callback is promised
        // the step just run.
        const int k = w->sweep().step;
        w->Timer1Timer();
        ++ticks;
        if (afterTick) afterTick(k);
    }
    return ticks;
}

QStringList memoLines(const Window& w) {
    const QString text = w->Memo1->toPlainText();
    // Splitting an empty string would give one empty line, not none.
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

QStringList chooserItems(const Window& w) {
    QStringList items;
    for (int i = 0; i < w->ComboBoxBody->count(); ++i) items << w->ComboBoxBody->itemText(i);
    return items;
}

QStringList pointNames(const Scene& scene) {
    QStringList names;
    for (const auto& p : scene.points) names << p->name;
    return names;
}

int pointIndex(const Scene& scene, const Point* p) {
    for (std::size_t i = 0; i < scene.points.size(); ++i)
        if (scene.points[i].get() == p) return int(i);
    return -1;
}

std::vector<std::size_t> rayStarts(const Scene& scene) {
    std::unordered_map<const Point*, int> isPoint;
    for (const auto& p : scene.points) isPoint[p.get()] = 1;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < scene.lines.size(); ++i)
        if (isPoint.count(scene.lines[i]->point)) starts.push_back(i);
    return starts;
}

double ballLensCrossing(double h, double r, double n) {
    // For h = 50, r = 100, n = 1.5: alpha is 30°, beta about 19.47°, and the crossing 50 /
    // sin(21.06°), about 139.2. At h = 0 the result is 0 / 0, so NaN.
    const double alpha = std::asin(std::fabs(h) / r);
    const double beta = std::asin(std::fabs(h) / (n * r));
    return std::fabs(h) / std::sin(2 * (alpha - beta));
}

double incidenceDeg(double d, double r) { return std::asin(d / r) * 180 / std::numbers::pi; }

double refractionDeg(double d, double r, double n) {
    return std::asin(d / r / n) * 180 / std::numbers::pi;
}

bool parseAngles(const QString& title, double& alpha, double& beta) {
    static const QRegularExpression re(QStringLiteral("^alfa: (\\S+)° beta: (\\S+)$"));
    const auto m = re.match(title);
    if (!m.hasMatch()) return false;
    bool ok1 = false, ok2 = false;
    alpha = m.captured(1).toDouble(&ok1);
    beta = m.captured(2).toDouble(&ok2);
    return ok1 && ok2;
}

bool parseCrossing(const QString& message, double& t) {
    const QString prefix = QString::fromUtf8(kCrossingPrefix);
    if (!message.startsWith(prefix)) return false;
    bool ok = false;
    // A bad number leaves t at 0, while a missing prefix leaves it untouched.
    t = message.mid(prefix.size()).toDouble(&ok);
    return ok;
}

::testing::AssertionResult memoReads(const QString& line, double mm) {
    bool ok = false;
    const double shown = line.toDouble(&ok);
    if (!ok) return ::testing::AssertionFailure() << "not a number: " << line.toStdString();
    // For mm = 123.4 the exponent is 2 - 3, so the unit is 0.1 and the tolerance 0.051; the extra
    // hundredth absorbs binary rounding.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(mm))) - 3);
    if (std::fabs(shown - mm) > 0.51 * unit)
        return ::testing::AssertionFailure() << line.toStdString() << " for " << mm;
    return ::testing::AssertionSuccess();
}

int countColor(const Canvas& canvas, const QRect& area, unsigned rgb) {
    int n = 0;
    // Clipping keeps probes at the border inside the image; an area wholly outside counts 0.
    const QRect r = area.intersected(canvas.image().rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pixel(canvas, x, y) == rgb) ++n;
    return n;
}

bool colorNear(const Canvas& canvas, int x, int y, unsigned rgb, int radius) {
    return countColor(canvas, QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1), rgb) > 0;
}

bool rowAll(const Canvas& canvas, int row, int from, int to, unsigned rgb) {
    for (int x = from; x <= to; ++x)
        if (pixel(canvas, x, row) != rgb) return false;
    return true;
}

}  // namespace lumera::test
