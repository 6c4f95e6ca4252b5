// The window on a screen of device pixel ratio above 1 (the program runs once per ratio, its
// offscreen platform configured with that screen and the ratio named in --lumera-ratio=2): the
// canvas shows its drawing at device resolution, lines one device pixel wide and labels drawn at
// the device's size, while the pick, the saved and the copied picture stay in canvas pixels.

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "window/windowtest.h"

namespace lumera::test {
namespace {

using DevicePixel = std::pair<int, int>;  // (column, row) of the picture at device resolution

// The ratio named on the command line, or 0.
double namedRatio() {
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith(u"--lumera-ratio="_s))
            return argument.mid(int(std::char_traits<char>::length("--lumera-ratio="))).toDouble();
    return 0;
}

// A canvas coordinate at device resolution: the device pixel that holds the canvas pixel's
// top-left corner.
std::int64_t device(std::int64_t v, double ratio) {
    return std::int64_t(std::floor(double(v) * ratio));
}

// The line from (x0, y0) towards (x1, y1) in device pixels, its end left out, one device pixel
// at a time along the major axis: the error grows by the minor extent at every step, and the
// minor coordinate moves when it reaches half the major extent.
std::set<DevicePixel> walk(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    std::set<DevicePixel> out;
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t a = xMajor ? std::llabs(dy) : std::llabs(dx);
    std::int64_t x = x0, y = y0, err = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        out.insert({int(x), int(y)});
        err += a;
        const bool minor = 2 * err >= n;
        if (minor) err -= n;
        (xMajor ? x : y) += (xMajor ? dx : dy) > 0 ? 1 : -1;
        if (minor) (xMajor ? y : x) += (xMajor ? dy : dx) > 0 ? 1 : -1;
    }
    return out;
}

unsigned rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

class WindowAtRatio : public ShownWindow {
  protected:
    void SetUp() override {
        ratio = namedRatio();
        if (ratio <= 1) GTEST_SKIP() << "no --lumera-ratio= names a ratio above 1";
        ShownWindow::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
        ASSERT_DOUBLE_EQ(w->platno->devicePixelRatioF(), ratio) << "the screen has another ratio";
    }

    // The canvas as the view paints it, at device resolution.
    QImage shown() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage picture = w->platno->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(int(device(1018, ratio)), int(device(720, ratio))));
        return picture;
    }

    double ratio = 0;
};

TEST_F(WindowAtRatio, TheAxesAreOneDevicePixelWide) {
    const QImage picture = shown();
    const unsigned axis = resolveColor(clBtnFace).rgb() & 0xFFFFFFu, black = 0;
    const int row = int(device(360, ratio)), column = int(device(509, ratio));
    for (const int x : {int(device(100, ratio)), int(device(800, ratio))}) {
        EXPECT_EQ(rgbAt(picture, x, row - 1), black) << "above the x axis at " << x;
        EXPECT_EQ(rgbAt(picture, x, row), axis) << "the x axis at " << x;
        EXPECT_EQ(rgbAt(picture, x, row + 1), black) << "below the x axis at " << x;
    }
    for (const int y : {int(device(100, ratio)), int(device(600, ratio))}) {
        EXPECT_EQ(rgbAt(picture, column - 1, y), black) << "left of the y axis at " << y;
        EXPECT_EQ(rgbAt(picture, column, y), axis) << "the y axis at " << y;
        EXPECT_EQ(rgbAt(picture, column + 1, y), black) << "right of the y axis at " << y;
    }
}

// A half line typed into the entry panel and drawn by the menu: from (100, 100), canvas pixel
// (609, 260), along (3, 1) to 1000 direction lengths, drawn from that far end back to the point. Beyond the point's cross
// and label its device pixels are those of the walk between the ends scaled to device pixels.
TEST_F(WindowAtRatio, ATypedLineIsTheWalkBetweenItsEndsInDevicePixels) {
    w.openEntryPanel();
    enterPoint(*w.form, u"100"_s, u"100"_s);
    prepareLine(*w.form, u"3"_s, u"1"_s, 0);
    click(w->ButtonLineAdd);
    ASSERT_EQ(w->scene().lines.size(), 1u);
    choose(w->Pmky1);  // "Vykreslit" → "Přímky": half lines, as the window starts
    const unsigned color = resolveColor(w->scene().points.back()->color).rgb() & 0xFFFFFFu;
    const QImage picture = shown();

    // Right of the cross and above it; the entry panel lies at the left of the canvas.
    const QRect region(QPoint(int(device(612, ratio)), 0),
                       QPoint(picture.width() - 1, int(device(258, ratio))));
    std::set<DevicePixel> expected;
    for (const DevicePixel& p : walk(device(609 + 3000, ratio), device(260 - 1000, ratio),
                                     device(609, ratio), device(260, ratio)))
        if (region.contains(p.first, p.second)) expected.insert(p);
    std::set<DevicePixel> drawn;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (rgbAt(picture, x, y) == color) drawn.insert({x, y});
    ASSERT_GT(expected.size(), 400u);
    EXPECT_EQ(drawn, expected);
}

// A pixel-doubled canvas is the bitmap with each pixel enlarged; the labels are drawn anew.
TEST_F(WindowAtRatio, TheAxisLabelsAreDrawnAtDeviceResolution) {
    const QImage picture = shown();
    const QImage enlarged =
        w->canvas().image().scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect labelX(int(device(998, ratio)), int(device(340, ratio)), int(device(12, ratio)),
                       int(device(14, ratio)));
    long long differing = 0, lit = 0;
    const unsigned black = 0;
    for (int y = labelX.top(); y <= labelX.bottom(); ++y)
        for (int x = labelX.left(); x <= labelX.right(); ++x) {
            differing += rgbAt(picture, x, y) != rgbAt(enlarged, x, y);
            lit += rgbAt(picture, x, y) != black;
        }
    EXPECT_GT(lit, 10) << "the label \"x\" is drawn";
    EXPECT_GT(differing, 0) << "the label is the bitmap's, enlarged";
}

TEST_F(WindowAtRatio, ThePickTakesTheCanvasPixelUnderThePointer) {
    // Half a pixel into canvas pixel (100, 100): a device pixel inside it.
    const QPointF inside(100.5, 100.5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, w->platno->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, w->platno->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->platno, &press);
    QApplication::sendEvent(w->platno, &release);
    // Both picks armed at the start: the press fills the point's and the centre's fields.
    EXPECT_EQ(w->EditBX->text(), u"-409"_s);
    EXPECT_EQ(w->EditBY->text(), u"260"_s);
    EXPECT_EQ(w->EditCM->text(), u"-409"_s);
    EXPECT_EQ(w->EditCN->text(), u"260"_s);
}

TEST_F(WindowAtRatio, TheSavedAndTheCopiedPictureAreTheClassicBitmap) {
    click(w->Button5);
    (void)shown();
    ASSERT_NE(differingPixels(w->canvas().image(), freshCanvas().image()), 0);

    QGuiApplication::clipboard()->clear();
    choose(w->copyImageAction);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(1018, 720));
    EXPECT_EQ(differingPixels(copied, w->canvas().image()), 0);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"obraz.png"_s);
    w.rec.saveDialog->answers = {path};
    choose(w->saveImageAction);
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), QSize(1018, 720));
    EXPECT_EQ(differingPixels(saved, w->canvas().image()), 0);
}

TEST_F(WindowAtRatio, TheBitmapIsTheClassicOne) {
    EXPECT_EQ(w->canvas().image().size(), QSize(1018, 720));
    EXPECT_EQ(differingPixels(w->canvas().image(), freshCanvas().image()), 0);
}

}  // namespace
}  // namespace lumera::test
