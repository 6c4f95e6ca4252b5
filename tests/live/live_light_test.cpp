// The live experiment's light and media: n2 and n1 typed with either decimal mark or moved by
// the slider, the figures and the plot following; a denser medium outside, with its virtual
// focus and the rays totally reflected where they meet the lens; the ray count; and white light
// through BK7 against the Sellmeier indices of Schott's catalogue.

#include <QApplication>
#include <QClipboard>

#include "tests/live/livewindow.h"

namespace lumera::test {
namespace {

// Replaces a spin box's text by typing it, then Return.
void typeInto(QAbstractSpinBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

struct Typed {
    const char* name;
    const char* text;
    double n2;
};
void PrintTo(const Typed& t, std::ostream* os) {
    *os << t.name;
}

class LiveIndexTyped : public LiveWindow, public ::testing::WithParamInterface<Typed> {};

TEST_P(LiveIndexTyped, SetsN2AndTheFocusFollows) {
    const Typed t = GetParam();
    auto* box = part<QDoubleSpinBox>(live, u"liven2Box"_s);
    typeInto(box, QString::fromUtf8(t.text));
    EXPECT_DOUBLE_EQ(model->setup().n2, t.n2);
    EXPECT_EQ(part<QSlider>(live, u"liven2Slider"_s)->value(), int(std::lround(t.n2 * 1000)));
    // Real where the near-axis rays meet beyond the exit surface (n2 <= 2 n1); beyond that they
    // cross inside the glass and leave diverging, as if from a virtual focus inside the ball.
    const double f = ballFocus(1.0, t.n2, 100);
    const bool real = f >= 100;
    EXPECT_EQ(real, t.n2 <= 2.0);
    EXPECT_EQ(readoutLines().at(0),
              (real ? u"Paraxiální ohnisko F′: %1 mm od středu čočky (skutečné)"_s
                    : u"Paraxiální ohnisko F′: %1 mm od středu čočky (zdánlivé)"_s)
                  .arg(mm(f)));
    EXPECT_NEAR(focusLine(0)->at(0).y(), f / 4, 1e-9);
    EXPECT_EQ(focusLine(0)->pen().style(), real ? Qt::DashLine : Qt::DotLine);
    EXPECT_NEAR(curve(0)->at(0).y(), crossingAt(80, 100, 1.0, t.n2) / 4, 1e-6);
    EXPECT_TRUE(view->accessibleDescription().contains(
        (real ? u"skutečné paraxiální ohnisko %1 mm od středu čočky"_s
              : u"zdánlivé paraxiální ohnisko %1 mm od středu čočky"_s)
            .arg(mm(f))));
}

INSTANTIATE_TEST_SUITE_P(BothMarks, LiveIndexTyped,
                         ::testing::Values(Typed{"Point", "1.8", 1.8}, Typed{"Comma", "1,65", 1.65},
                                           Typed{"Top", "2.5", 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveWindow, TheN2SliderMovesTheIndexAndItsBox) {
    auto* slider = part<QSlider>(live, u"liven2Slider"_s);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(model->setup().n2, 1.55);
    EXPECT_EQ(part<QDoubleSpinBox>(live, u"liven2Box"_s)->text(), u"1.550"_s);
    EXPECT_NEAR(focusLine(0)->at(0).y(), ballFocus(1.0, 1.55, 100) / 4, 1e-9);
}

// Denser outside: the focus is virtual, in front of the centre, and a ray above the critical
// height r n2 / n1 = 93.75 ends where it meets the lens.
TEST_F(LiveWindow, DenserOutsideGivesAVirtualFocusAndTotalReflection) {
    typeInto(part<QDoubleSpinBox>(live, u"liven1Box"_s), u"1.6"_s);
    typeInto(part<QDoubleSpinBox>(live, u"liveHeightBox"_s), u"24"_s);
    ASSERT_DOUBLE_EQ(model->setup().halfHeight, 96.0);
    const double f = ballFocus(1.6, 1.5, 100);
    EXPECT_EQ(readoutLines().at(0),
              u"Paraxiální ohnisko F′: %1 mm od středu čočky (zdánlivé)"_s.arg(mm(f)));
    EXPECT_LT(f, 0);
    const std::vector<optics::TracedRay>& rays = model->trace().colours.at(0).rays;
    ASSERT_EQ(rays.size(), 81u);
    for (std::size_t i : {std::size_t(0), std::size_t(80)}) {
        EXPECT_EQ(rays[i].fate, optics::RayFate::ReflectedAtEntry);
        EXPECT_EQ(rays[i].count, 2);
        EXPECT_FALSE(rays[i].onward.has_value());
        EXPECT_NEAR(std::hypot(rays[i].last().x, rays[i].last().y), 100, 1e-9);
    }
    EXPECT_EQ(rays[1].fate, optics::RayFate::Passed);  // at 93.6
    // The plot leaves out the two reflected rays and the one along the axis; the others cross
    // in front of the lens, those next to the axis (0.6 mm) all but at the focus.
    ASSERT_EQ(curve(0)->count(), 78);
    EXPECT_NEAR(curve(0)->at(0).x(), 93.6 / 4, 1e-9);
    EXPECT_NEAR(curve(0)->at(38).x(), 0.6, 1e-9);
    EXPECT_NEAR(curve(0)->at(38).y(), f / 4, 0.1);
    EXPECT_NEAR(focusLine(0)->at(0).y(), f / 4, 1e-9);
}

TEST_F(LiveWindow, TheRayCountTracesThatManyRays) {
    typeInto(part<QSpinBox>(live, u"liveRaysBox"_s), u"1000"_s);
    EXPECT_EQ(model->trace().rayCount(), 1000);
    // The plot shows 201 of them, evenly spread, the outermost included.
    const std::vector<CurvePoint>& crossings = model->trace().colours[0].curve;
    ASSERT_EQ(crossings.size(), 1000u);  // none along the axis
    ASSERT_EQ(curve(0)->count(), 201);
    EXPECT_EQ(curve(0)->at(0), crossings.front().mm);
    EXPECT_EQ(curve(0)->at(100), crossings[499].mm);
    EXPECT_EQ(curve(0)->at(200), crossings.back().mm);
    EXPECT_TRUE(view->accessibleDescription().contains(u"1000 paprsků"_s));
    // One ray: along the axis, straight through, crossing it nowhere.
    typeInto(part<QSpinBox>(live, u"liveRaysBox"_s), u"1"_s);
    ASSERT_EQ(model->trace().rayCount(), 1);
    EXPECT_EQ(model->trace().colours[0].rays[0].fate, optics::RayFate::Passed);
    EXPECT_EQ(curve(0)->count(), 0);
    EXPECT_EQ(readoutLines().at(1),
              u"Okrajový paprsek: žádný paprsek, který čočkou prošel, osu neprotíná"_s);
}

// BK7 in white light: three colours, each focus where the catalogue's index at its line puts
// it (Schott N-BK7: n_C = 1.51432, n_d = 1.51680, n_F = 1.52238), and f(C) - f(F) written.
TEST_F(LiveWindow, WhiteLightThroughBK7SplitsTheFociByTheCatalogueIndices) {
    auto* material = part<QComboBox>(live, u"liveMaterialBox"_s);
    material->setFocus();
    QTest::keyClick(material, Qt::Key_Down);
    ASSERT_EQ(material->currentText(), u"BK7"_s);
    QTest::mouseClick(part<QCheckBox>(live, u"liveWhiteLightBox"_s), Qt::LeftButton);
    ASSERT_TRUE(model->setup().whiteLight);

    auto* n2 = part<QDoubleSpinBox>(live, u"liven2Box"_s);
    EXPECT_EQ(n2->text(), u"1.517"_s);
    EXPECT_FALSE(n2->isEnabled());

    const double catalogue[] = {1.51432, 1.51680, 1.52238};
    const LiveTrace& trace = model->trace();
    ASSERT_EQ(trace.colours.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double f = ballFocus(1.0, catalogue[i], 100);
        EXPECT_NEAR(trace.colours[i].image.distance, f, 0.01);
        EXPECT_TRUE(curve(i)->isVisible());
        EXPECT_EQ(curve(i)->count(), 80);
        EXPECT_NEAR(focusLine(i)->at(0).y(), f / 4, 0.0025);
    }
    EXPECT_NE(curve(0)->pen().color(), curve(2)->pen().color());
    const double chromatic = ballFocus(1.0, catalogue[0], 100) - ballFocus(1.0, catalogue[2], 100);
    EXPECT_NEAR(*trace.chromaticAberration(), chromatic, 0.01);
    // The last line states the sign convention; the one before it the chromatic aberration.
    EXPECT_EQ(readoutLines().last(), u"Vzdálenosti od středu čočky, kladné ve směru světla"_s);
    const QString last = readoutLines().at(readoutLines().size() - 2);
    ASSERT_TRUE(last.startsWith(u"Podélná barevná vada f(C) − f(F): "_s)) << last.toStdString();
    EXPECT_TRUE(last.endsWith(u" mm"_s));
    const QString number = last.section(u": "_s, 1).chopped(3);
    EXPECT_NEAR(QLocale().toDouble(number), chromatic / 4, 0.0051);
    EXPECT_EQ(readoutLines().at(readoutLines().size() - 3),
              u"Ohniska [mm]: C %1, d %2, F %3"_s.arg(mm(trace.colours[0].image.distance),
                                                      mm(trace.colours[1].image.distance),
                                                      mm(trace.colours[2].image.distance)));

    // Off again: one colour, the other curves gone from the plot.
    QTest::mouseClick(part<QCheckBox>(live, u"liveWhiteLightBox"_s), Qt::LeftButton);
    EXPECT_EQ(model->trace().colours.size(), 1u);
    EXPECT_FALSE(curve(1)->isVisible());
    EXPECT_FALSE(curve(2)->isVisible());
}

// Schott's Sellmeier formula for N-BK7 at a wavelength in nanometres (its data sheet).
double bk7(double nm) {
    const double l2 = (nm / 1000) * (nm / 1000);
    return std::sqrt(1 + 1.03961212 * l2 / (l2 - 0.00600069867) +
                     0.231792344 * l2 / (l2 - 0.0200179144) + 1.01046945 * l2 / (l2 - 103.560653));
}

// "Spektrum" beside "Bílé světlo": 24 lines over 400-700 nm, 12.5 nm apart, each focus where
// BK7's index at its wavelength puts it; the plot turns into the focus against the wavelength,
// the corner gives the foci of the shortest, the middle and the longest line and f(longest) -
// f(shortest); the point source's images likewise; a custom n says it has no dispersion; "C,
// d, F" again gives the three lines and the crossings' plot.
TEST_F(LiveWindow, SpektrumPlotsEachFocusAgainstItsWavelength) {
    auto* material = part<QComboBox>(live, u"liveMaterialBox"_s);
    material->setFocus();
    QTest::keyClick(material, Qt::Key_Down);
    ASSERT_EQ(material->currentText(), u"BK7"_s);
    QTest::mouseClick(part<QCheckBox>(live, u"liveWhiteLightBox"_s), Qt::LeftButton);
    auto* kind = part<QComboBox>(live, u"liveWhiteLightKindBox"_s);
    EXPECT_EQ(kind->currentText(), u"C, d, F"_s);
    EXPECT_FALSE(kind->accessibleName().isEmpty());
    EXPECT_TRUE(kind->toolTip().contains(u"400 do 700 nm"_s));
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_EQ(kind->currentText(), u"Spektrum"_s);
    ASSERT_TRUE(model->setup().spectrum);

    const LiveTrace& trace = model->trace();
    ASSERT_EQ(trace.colours.size(), 24u);
    QLineSeries* foci = series(u"liveSpectrumFocus"_s);
    ASSERT_NE(foci, nullptr);
    EXPECT_TRUE(foci->isVisible());
    EXPECT_FALSE(curve(0)->isVisible());
    ASSERT_EQ(foci->count(), 24);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const double nm = 400 + 12.5 * (i + 0.5);
        EXPECT_DOUBLE_EQ(foci->at(i).x(), nm);
        EXPECT_NEAR(foci->at(i).y(), ballFocus(1.0, bk7(nm), 100) / 4, 1e-6);
    }
    // Normal dispersion: the longer the wavelength, the farther the focus.
    EXPECT_GT(foci->at(23).y(), foci->at(0).y());

    const QStringList lines = readoutLines();
    const QString expectedFoci = u"Ohniska [mm]: 406 nm %1, 556 nm %2, 694 nm %3"_s.arg(
        mm(ballFocus(1.0, bk7(406.25), 100)), mm(ballFocus(1.0, bk7(556.25), 100)),
        mm(ballFocus(1.0, bk7(693.75), 100)));
    EXPECT_TRUE(lines.contains(expectedFoci)) << lines.join(u'\n').toStdString();
    const double chromatic = ballFocus(1.0, bk7(693.75), 100) - ballFocus(1.0, bk7(406.25), 100);
    EXPECT_TRUE(
        lines.contains(u"Podélná barevná vada f(694 nm) − f(406 nm): %1 mm"_s.arg(mm(chromatic))))
        << lines.join(u'\n').toStdString();

    part<QComboBox>(live, u"liveSourceBox"_s)->setCurrentIndex(1);
    EXPECT_TRUE(readoutLines().filter(u"Podélná barevná vada s′(694 nm) − s′(406 nm): "_s).size() ==
                1)
        << readoutLines().join(u'\n').toStdString();
    EXPECT_TRUE(readoutLines().filter(u"Obrazy zdroje [mm]: 406 nm "_s).size() == 1);
    part<QComboBox>(live, u"liveSourceBox"_s)->setCurrentIndex(0);

    material->setCurrentIndex(0);  // vlastní n
    EXPECT_TRUE(readoutLines().contains(
        u"Vlastní n nemá disperzi: všechny vlnové délky se lámou stejně"_s));
    EXPECT_TRUE(readoutLines().filter(u"barevná vada"_s).isEmpty());

    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Up);
    EXPECT_FALSE(model->setup().spectrum);
    EXPECT_EQ(model->trace().colours.size(), 3u);
    EXPECT_FALSE(foci->isVisible());
    EXPECT_TRUE(curve(0)->isVisible());
    EXPECT_TRUE(curve(2)->isVisible());
}

}  // namespace
}  // namespace lumera::test

namespace lumera::test {
namespace {

// The default locale Czech from before the window is made, and as it was again after the test.
struct CzechDefault {
    QLocale saved;
    CzechDefault() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    ~CzechDefault() { QLocale::setDefault(saved); }
};

class CzechLiveWindow : private CzechDefault, public LiveWindow {};

// Under a Czech locale the figures have decimal commas, and the boxes take either mark.
TEST_F(CzechLiveWindow, WritesDecimalCommasAndTakesEitherMark) {
    EXPECT_EQ(readoutLines().at(0),
              u"Paraxiální ohnisko F′: 37,50 mm od středu čočky (skutečné)"_s);
    auto* box = part<QDoubleSpinBox>(live, u"liven2Box"_s);
    EXPECT_EQ(box->text(), u"1,500"_s);
    for (const QString& typed : {u"1.8"_s, u"1,65"_s}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(model->setup().n2, QString(typed).replace(u',', u'.').toDouble());
    }
    EXPECT_EQ(readoutLines().at(0),
              u"Paraxiální ohnisko F′: %1 mm od středu čočky (skutečné)"_s.arg(
                  QLocale().toString(ballFocus(1.0, 1.65, 100) / 4, 'f', 2)));
    EXPECT_TRUE(readoutLines().at(0).contains(u','));
}

// A blank inside a number is no group separator to the boxes (the numbers they take have no
// thousands): "1 5" is not 15, nor "0 002" 2. Pasted over the box's number and confirmed, such
// a text leaves the setup as it was. (Typed key by key, a box drops each key that would make
// no number, as for a letter.)
struct BlankTyped {
    const char* name;
    const char16_t* box;
    const char16_t* text;
};
void PrintTo(const BlankTyped& t, std::ostream* os) {
    *os << t.name;
}

class CzechLiveBlankTyped : public CzechLiveWindow,
                            public ::testing::WithParamInterface<BlankTyped> {};

TEST_P(CzechLiveBlankTyped, IsNoNumber) {
    const LiveSetup before = model->setup();
    auto* box = part<QDoubleSpinBox>(live, QString::fromUtf16(GetParam().box));
    QApplication::clipboard()->setText(QString::fromUtf16(GetParam().text));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(model->setup().halfHeight, before.halfHeight);
    EXPECT_EQ(model->setup().n2, before.n2);
}

INSTANTIATE_TEST_SUITE_P(
    Blanks, CzechLiveBlankTyped,
    ::testing::Values(BlankTyped{"SpaceInHeight", u"liveHeightBox", u"1 5"},
                      BlankTyped{"NoBreakSpaceInHeight", u"liveHeightBox", u"1\u00A05"},
                      BlankTyped{"SpaceAndCommaInHeight", u"liveHeightBox", u"1 5,5"},
                      BlankTyped{"SpaceInIndex", u"liven2Box", u"0 002,"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumera::test
