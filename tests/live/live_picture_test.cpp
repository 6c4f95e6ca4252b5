// The live view's picture of the rays as the window keeps it: no larger than the screen however
// large the window is made, smaller again when the window is, given back when the window is
// closed; a picture that cannot be had leaves the window working and says so in its message
// line, and the next picture is right; and "Expozice", automatic until the user sets it.
// The memory is counted through the default memory resource, which the view's light takes its
// planes and picture from.

#include <QScreen>
#include <memory_resource>
#include <new>

#include "platform/raylight.h"
#include "app/messageline.h"
#include "tests/live/livewindow.h"

namespace lumera::test {
namespace {

// Counts what is allocated through it (on the window's thread, where the light allocates) and,
// while `failing`, gives nothing; a request beyond 1 GB it refuses always (a picture of a
// view far beyond the screen would be 4 GB, and the test should fail, not take it).
class CountingResource : public std::pmr::memory_resource {
  public:
    std::size_t inUse = 0;    // bytes allocated and not given back
    std::size_t peak = 0;     // the most bytes in use at once
    std::size_t largest = 0;  // the largest request, given or refused
    bool failing = false;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        largest = std::max(largest, bytes);
        if (failing || bytes > (std::size_t(1) << 30)) throw std::bad_alloc();
        void* p = std::pmr::new_delete_resource()->allocate(bytes, alignment);
        inUse += bytes;
        peak = std::max(peak, inUse);
        return p;
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        inUse -= bytes;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }
};

// The resource as the default for the test's time. It lives as long as the program: what was
// allocated from it is given back to it whenever that happens.
class CountedMemory {
  public:
    CountedMemory() : previous_(std::pmr::set_default_resource(&resource())) {
        resource().peak = resource().inUse;
        resource().largest = 0;
        resource().failing = false;
    }
    ~CountedMemory() {
        resource().failing = false;
        std::pmr::set_default_resource(previous_);
    }
    CountingResource* operator->() { return &resource(); }

  private:
    static CountingResource& resource() {
        static CountingResource counting;
        return counting;
    }
    std::pmr::memory_resource* previous_;
};

class LivePicture : public LiveWindow {
  protected:
    // The view repainted after the layout has followed the window's size.
    void settleAndPaint() {
        QCoreApplication::processEvents();
        view->repaint();
        QCoreApplication::processEvents();
    }
    // The device pixels of the view (the picture's size where the screen bounds nothing).
    double viewPixels() const {
        const qreal dpr = view->devicePixelRatioF();
        return std::ceil(view->width() * dpr) * std::ceil(view->height() * dpr);
    }
    // The screen's available area in device pixels.
    double screenPixels() const {
        const QScreen* screen = live->screen();
        const double dpr = screen->devicePixelRatio();
        return screen->availableSize().width() * dpr * screen->availableSize().height() * dpr;
    }
    MessageLine* note() const { return part<MessageLine>(live, u"liveNote"_s); }
    // The brightness of the view's pixel at a world point.
    int lightAt(double x, double y) const {
        const QColor c = colourAt(view->grab().toImage(), at(x, y));
        return std::max({c.red(), c.green(), c.blue()});
    }
};

TEST_F(LivePicture, AWindowMadeFarLargerThanTheScreenKeepsPicturesOfTheScreensSize) {
    CountedMemory memory;
    live->resize(32767, 32767);
    settleAndPaint();
    const QSize available = live->screen()->availableSize();
    EXPECT_LE(live->width(), available.width());
    EXPECT_LE(live->height(), available.height());

    // The view itself that large, as a window system that ignores the window's limit makes it:
    // the picture stays within the screen's pixels and is scaled up, the rays still drawn.
    view->resize(32767, 32767);
    const QPoint centre = at(0, 40);
    const QImage middle = view->grab(QRect(centre - QPoint(50, 50), QSize(100, 100))).toImage();
    int lit = 0;
    for (int y = 0; y < middle.height(); ++y)
        for (int x = 0; x < middle.width(); ++x) lit += qRed(middle.pixel(x, y)) > 60;
    EXPECT_GT(lit, 100);
    // One colour of 81 rays: one thread's plane and the picture, 4 bytes a pixel each.
    EXPECT_LE(double(memory->largest), 4 * screenPixels() + 64);
    EXPECT_LE(double(memory->peak), 2 * (4 * screenPixels() + 64));
    EXPECT_TRUE(note()->message().isEmpty());

    // Smaller again: so are the plane and the picture.
    live->resize(900, 560);
    settleAndPaint();
    EXPECT_EQ(double(memory->inUse), 2 * 4 * viewPixels() + 64);

    // Closed, the window keeps none of it.
    live->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(memory->inUse, 0u);
}

// Where the planes cannot be had: at a new size the view's rays are black, of the same size the
// last picture stays, and the message line says which; the controls work meanwhile, and once
// memory is there again the picture is the one of before, the message gone.
TEST_F(LivePicture, APictureThatCannotBeHadLeavesTheWindowWorking) {
    const QSize size = live->size();
    ASSERT_GT(lightAt(-300, 40), 20);  // a ray of the beam
    const QImage before = view->grab().toImage();

    CountedMemory memory;
    memory->failing = true;
    live->resize(size - QSize(60, 40));
    settleAndPaint();
    const qreal dpr = view->devicePixelRatioF();
    EXPECT_EQ(note()->message(),
              u"Na obraz paprsků (%1 × %2 px) není dost paměti: paprsky nejsou vidět."_s
                  .arg(std::ceil(view->width() * dpr))
                  .arg(std::ceil(view->height() * dpr)));
    EXPECT_EQ(lightAt(-300, 40), 0);
    EXPECT_GT(memory->largest, 0u);

    auto* rays = part<QSpinBox>(live, u"liveRaysBox"_s);
    rays->setValue(41);
    EXPECT_EQ(model->setup().rays, 41);
    EXPECT_EQ(model->trace().colours.at(0).rays.size(), 41u);

    memory->failing = false;
    live->resize(size);
    settleAndPaint();
    EXPECT_TRUE(note()->message().isEmpty());
    rays->setValue(81);
    settleAndPaint();
    EXPECT_EQ(view->grab().toImage(), before);

    // White light needs three planes where one was: none to be had, the one-colour picture
    // stays as it was.
    memory->failing = true;
    part<QCheckBox>(live, u"liveWhiteLightBox"_s)->click();
    settleAndPaint();
    EXPECT_TRUE(note()->message().endsWith(u"není dost paměti: zůstává předchozí."_s))
        << note()->message().toStdString();
    EXPECT_EQ(lightAt(-300, 40), qRed(colourAt(before, at(-300, 40)).rgb()));
}

// The three colours of white light on one another, before the lens (and behind it in a glass
// of no dispersion), are white: as they were when their sum saturated.
TEST_F(LivePicture, WhiteLightIsWhiteWhereItsColoursOverlap) {
    part<QCheckBox>(live, u"liveWhiteLightBox"_s)->click();
    ASSERT_EQ(model->trace().colours.size(), 3u);
    const QImage image = view->grab().toImage();
    for (const QPointF world : {QPointF(-300, 40), QPointF(-450, -20.5), QPointF(-200, 0.9)}) {
        const QColor c = colourAt(image, at(world.x(), world.y()));
        EXPECT_GT(c.red(), 20) << world.x() << ", " << world.y();
        EXPECT_NEAR(c.green(), c.red(), 1) << world.x() << ", " << world.y();
        EXPECT_NEAR(c.blue(), c.red(), 1) << world.x() << ", " << world.y();
    }
}

// The spectrum's 24 lines on one another, before the lens, are white within 1 %: their signed
// shares of white summed in each pixel before it is shown.
TEST_F(LivePicture, TheSpectrumIsWhiteWhereItsLinesOverlap) {
    part<QComboBox>(live, u"liveMaterialBox"_s)->setCurrentIndex(2);  // F2
    part<QCheckBox>(live, u"liveWhiteLightBox"_s)->click();
    auto* kind = part<QComboBox>(live, u"liveWhiteLightKindBox"_s);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_EQ(model->trace().colours.size(), 24u);
    const QImage image = view->grab().toImage();
    for (const QPointF world : {QPointF(-300, 40), QPointF(-450, -20.5), QPointF(-200, 0.9)}) {
        const QColor c = colourAt(image, at(world.x(), world.y()));
        EXPECT_GT(c.red(), 20) << world.x() << ", " << world.y();
        EXPECT_LE(std::abs(c.green() - c.red()), 0.01 * 255) << world.x() << ", " << world.y();
        EXPECT_LE(std::abs(c.blue() - c.red()), 0.01 * 255) << world.x() << ", " << world.y();
    }
    // Behind the lens the lines part: somewhere near the focus a pixel is clearly coloured.
    int coloured = 0;
    const QPoint from = at(60, 40), to = at(200, -40);
    for (int y = from.y(); y <= to.y(); ++y)
        for (int x = from.x(); x <= to.x(); ++x) {
            const QColor c = colourAt(image, {x, y});
            coloured += std::max({c.red(), c.green(), c.blue()}) -
                            std::min({c.red(), c.green(), c.blue()}) >
                        60;
        }
    EXPECT_GT(coloured, 10);
}

// 10,000 rays typed into "Paprsků" in white light: 30,000 traced and drawn, the beam lit without
// gaps before the lens and below white there (the automatic exposure), the plot 201 points a
// curve.
TEST_F(LivePicture, TenThousandRaysAreTracedAndDrawn) {
    part<QCheckBox>(live, u"liveWhiteLightBox"_s)->click();
    auto* rays = part<QSpinBox>(live, u"liveRaysBox"_s);
    rays->setFocus();
    QTest::keyClick(rays, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rays, u"10000"_s);
    QTest::keyClick(rays, Qt::Key_Return);
    ASSERT_EQ(model->setup().rays, 10000);
    EXPECT_EQ(model->trace().rayCount(), 30000);
    EXPECT_EQ(curve(0)->count(), 201);
    const QImage image = view->grab().toImage();
    const QPoint top = at(-300, 78), bottom = at(-300, -78);
    for (int y = top.y(); y <= bottom.y(); ++y) {
        const QColor c = colourAt(image, {top.x(), y});
        EXPECT_GT(c.red(), 20) << y;
        EXPECT_LT(c.red(), 255) << y;
    }
}

TEST_F(LivePicture, ExposureIsAutomaticUntilTheUserSetsIt) {
    auto* automatic = part<QCheckBox>(live, u"liveExposureAutoBox"_s);
    auto* slider = part<QSlider>(live, u"liveExposureSlider"_s);
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(slider->isEnabled());
    for (QWidget* control : {static_cast<QWidget*>(automatic), static_cast<QWidget*>(slider)}) {
        EXPECT_FALSE(control->accessibleName().isEmpty());
        EXPECT_FALSE(control->toolTip().isEmpty());
    }
    const int automaticLight = lightAt(-300, 40);

    // Manual from the automatic exposure, to the nearest quarter of a doubling: the light stays
    // within the curve's change over an eighth of a doubling.
    automatic->click();
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->value(), int(std::lround(4 * std::log2(view->exposure()))));
    EXPECT_NEAR(lightAt(-300, 40), automaticLight, 0.1 * automaticLight);

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageDown);
    const int darker = lightAt(-300, 40);
    EXPECT_LT(darker, automaticLight);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_GT(lightAt(-300, 40), automaticLight);

    automatic->click();
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(lightAt(-300, 40), automaticLight);
}

}  // namespace
}  // namespace lumera::test
