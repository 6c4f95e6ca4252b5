// What the live window calls its numbers, in Czech and in English: for each setup a line of the
// figures over the view (or its description) says what the number is (a focus or an image,
// real, virtual or at infinity; a real or virtual crossing, or one inside the glass), with the
// number from a closed form: a ball of radius R = 25 mm (100 world units), n1 = 1 outside.

#include <QCoreApplication>
#include <QScatterSeries>
#include <QTranslator>
#include <functional>
#include <numbers>

#include "app/translations.h"
#include "tests/live/livewindow.h"

namespace lumera::test {
namespace {

constexpr double kR = 100;

// The crossing of the leaving line of a ray at height h (world units), and of its path inside
// the glass, from the centre: h / sin(2 (alpha - beta)) and -R cos alpha + h / tan(alpha - beta).
double alphaOf(double h) {
    return std::asin(h / kR);
}
double betaOf(double h, double n1, double n2) {
    return std::asin(h * n1 / (n2 * kR));
}
double insideAt(double h, double n1, double n2) {
    return -kR * std::cos(alphaOf(h)) + h / std::tan(alphaOf(h) - betaOf(h, n1, n2));
}

// Millimetres as the window writes them: two decimals, a point (the tests' C locale), no group
// separator, no sign on zero.
QString mm(double units) {
    const double v = units / 4;
    return QString::number(std::round(v * 100) == 0 ? 0.0 : v, 'f', 2);
}

struct Row {
    const char* name;
    std::function<void(LiveModel&)> setup;
    // The line expected among the figures (or in the description, where `inDescription`),
    // in Czech and in English, with %1... filled by `numbers`.
    const char* czech;
    const char* english;
    std::function<QStringList()> numbers = [] { return QStringList(); };
    bool inDescription = false;
    // The start of a line that must not be there, in Czech and in English.
    const char* absent = nullptr;
    const char* absentEnglish = nullptr;
};

const Row kRows[] = {
    {"FocusInsideTheBallIsVirtual", [](LiveModel& m) { m.setN2(2.5); },
     "Paraxiální ohnisko F′: %1 mm od středu čočky (zdánlivé)",
     "Paraxial focus F′: %1 mm from the lens centre (virtual)",
     [] { return QStringList{mm(2.5 * kR / 3)}; }},
    {"DiamondFocusIsVirtual", [](LiveModel& m) { m.setMaterial(optics::Material::Diamond); },
     "Paraxiální ohnisko F′: %1 mm od středu čočky (zdánlivé)",
     "Paraxial focus F′: %1 mm from the lens centre (virtual)",
     [] {
         const double n = optics::refractiveIndex(optics::Material::Diamond, optics::kLineD);
         return QStringList{mm(n * kR / (2 * (n - 1)))};
     }},
    {"MarginalCrossingInsideTheGlass", [](LiveModel& m) { m.setN2(2.5); },
     "Okrajový paprsek protíná osu už uvnitř čočky: %1 mm od středu",
     "Marginal ray already crosses the axis inside the lens, %1 mm from the centre",
     [] { return QStringList{mm(insideAt(80, 1.0, 2.5))}; }},
    {"MarginalLeavingLineIsVirtual", [](LiveModel& m) { m.setN2(1.9); },
     "Okrajový paprsek ve výšce 20.00 mm protíná osu v M: %1 mm od středu (zdánlivý průsečík)",
     "Marginal ray at height 20.00 mm crosses the axis at M, %1 mm from the centre (virtual "
     "crossing)",
     [] { return QStringList{mm(80 / std::sin(2 * (alphaOf(80) - betaOf(80, 1.0, 1.9))))}; }},
    {"SourceAtTheFocusImagesAtInfinity",
     [](LiveModel& m) {
         m.setN2(1.2);
         m.setSourceKind(SourceKind::Point);
         m.setPointSource({-300, 0});
     },
     "Paraxiální obraz zdroje: v nekonečnu (paprsky vystupují rovnoběžně)",
     "Paraxial image of the source: at infinity (the rays leave parallel)",
     [] { return QStringList(); }, false, "Podélná sférická vada",
     "Longitudinal spherical aberration"},
    {"SourceInsideTheBallHasAVirtualImage",
     [](LiveModel& m) {
         m.setSourceKind(SourceKind::Point);
         m.setPointSource({-96, 0});
     },
     "Paraxiální obraz zdroje A′: %1 mm od středu čočky (zdánlivý)",
     "Paraxial image of the source A′: %1 mm from the lens centre (virtual)",
     // 1.5 / 49 + 1 / v = 0.5 / 25: v = -94.23 mm, the image at 25 + v.
     [] { return QStringList{u"-69.23"_s}; }},
    {"SourceBeyondTheCentreImagesAhead",
     [](LiveModel& m) {
         m.setSourceKind(SourceKind::Point);
         m.setPointSource({40, 0});
     },
     "Paraxiální obraz zdroje A′: %1 mm od středu čočky (zdánlivý)",
     "Paraxial image of the source A′: %1 mm from the lens centre (virtual)",
     [] { return QStringList{u"12.50"_s}; }},
    {"PointSourceDescriptionNamesAnImage",
     [](LiveModel& m) {
         m.setSourceKind(SourceKind::Point);
         m.setPointSource({-450, 0});
     },
     "skutečný paraxiální obraz zdroje %1 mm od středu čočky",
     "a real paraxial image of the source %1 mm from the lens centre",
     [] { return QStringList{u"56.25"_s}; }, true},
    {"OffAxisSourceNamesTheMeasuredLine",
     [](LiveModel& m) {
         m.setSourceKind(SourceKind::Point);
         m.setPointSource({-400, 20});
     },
     "Zdroj mimo osu: vzdálenosti podél přímky zdroj – střed čočky (čárkovaně)",
     "Source off the axis: distances along the line from the source through the lens centre "
     "(dashed)"},
    {"TangentRayIsRefracted", [](LiveModel& m) { m.setHalfHeight(kR); },
     "Okrajový paprsek protíná osu už uvnitř čočky: %1 mm od středu",
     "Marginal ray already crosses the axis inside the lens, %1 mm from the centre",
     // Refracted in at the critical angle: -R cos 90 + R / tan(90 - critical).
     [] { return QStringList{mm(kR / std::tan(std::numbers::pi / 2 - std::asin(1 / 1.5)))}; }},
    {"FarMarginalCrossingIsShown",
     [](LiveModel& m) {
         m.setN1(1.517);
         m.setMaterial(optics::Material::BK7);
     },
     "Okrajový paprsek ve výšce 20.00 mm protíná osu v M: %1 mm od středu (zdánlivý průsečík)",
     "Marginal ray at height 20.00 mm crosses the axis at M, %1 mm from the centre (virtual "
     "crossing)",
     [] {
         const double n = optics::refractiveIndex(optics::Material::BK7, optics::kLineD);
         return QStringList{mm(80 / std::sin(2 * (alphaOf(80) - betaOf(80, 1.517, n))))};
     }},
    {"TotallyReflectedRaysAreCounted", [](LiveModel& m) { m.setN1(1.5), m.setN2(1.0); },
     // Above the critical height R n2 / n1 = 16.67 mm: 7 rays on each side.
     "14 z 81 paprsků se na rozhraní totálně odráží",
     "14 of 81 rays are totally internally reflected at the surface"},
    {"CustomIndexHasNoDispersion", [](LiveModel& m) { m.setWhiteLight(true); },
     "Vlastní n nemá disperzi: C, d i F se lámou stejně",
     "A custom n has no dispersion: C, d and F are refracted alike"},
    {"NoNegativeZero", [](LiveModel& m) { m.setHalfHeight(1); },
     "Podélná sférická vada M − F′: 0.00 mm", "Longitudinal spherical aberration M − F′: 0.00 mm"},
    {"NoGroupSeparator",
     [](LiveModel& m) {
         m.setSourceKind(SourceKind::Point);
         m.setPointSource({-150.4, 0});
     },
     // s = 37.6 mm just beyond f = 37.5 mm: s' = 37.5 * 37.6 / 0.1 = 14100 mm.
     "Paraxiální obraz zdroje A′: %1 mm od středu čočky (skutečný)",
     "Paraxial image of the source A′: %1 mm from the lens centre (real)",
     [] { return QStringList{mm(150 * 150.4 / 0.4)}; }},
    {"SignConventionIsStated", [](LiveModel&) {},
     "Vzdálenosti od středu čočky, kladné ve směru světla",
     "Distances from the lens centre, positive in the direction of the light"},
};

enum class Lang { Czech, English };
struct Case {
    const Row* row;
    Lang lang;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.row->name;
}

class LiveTruth : public LiveWindow, public ::testing::WithParamInterface<Case> {
  protected:
    void TearDown() override {
        for (QTranslator* t : translators_) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    std::vector<QTranslator*> translators_;
};

TEST_P(LiveTruth, SaysWhatTheNumberIs) {
    const Row& row = *GetParam().row;
    const bool english = GetParam().lang == Lang::English;
    if (english) translators_ = installLanguage(*qApp, QLocale(QLocale::English));
    row.setup(*model);
    // A last change redraws the figures in the language installed.
    model->setRays(model->setup().rays + 1);
    model->setRays(model->setup().rays - 1);
    QString expected = QString::fromUtf8(english ? row.english : row.czech);
    for (const QString& n : row.numbers()) expected = expected.arg(n);
    if (row.inDescription) {
        EXPECT_TRUE(view->accessibleDescription().contains(expected))
            << view->accessibleDescription().toStdString() << "\nwants " << expected.toStdString();
    } else {
        EXPECT_TRUE(readoutLines().contains(expected))
            << readout->text().toStdString() << "\nwants " << expected.toStdString();
    }
    if (row.absent) {
        const QString absent = QString::fromUtf8(english ? row.absentEnglish : row.absent);
        for (const QString& line : readoutLines())
            EXPECT_FALSE(line.startsWith(absent)) << line.toStdString();
    }
    for (const QString& line : readoutLines()) EXPECT_FALSE(line.contains(u"-0.00"_s));
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Row& row : kRows)
        for (const Lang lang : {Lang::Czech, Lang::English}) out.push_back({&row, lang});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, LiveTruth, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.row->name) +
           (info.param.lang == Lang::English ? "_English" : "_Czech");
});

// The point source's aperture is the height of its outermost rays at the lens: the marginal
// crossing and the aberration stay as the ray count changes, and follow the aperture.
TEST_F(LiveWindow, PointSourceAberrationFollowsItsApertureNotTheRayCount) {
    model->setSourceKind(SourceKind::Point);
    model->setPointSource({-450, 0});
    auto marginalLine = [&] { return readoutLines().at(1); };
    model->setRays(11);
    const QString eleven = marginalLine();
    for (int n : {81, 1000}) {
        model->setRays(n);
        EXPECT_EQ(marginalLine(), eleven) << n;
    }
    auto* height = part<QDoubleSpinBox>(live, u"liveHeightBox"_s);
    EXPECT_TRUE(height->isEnabled());
    EXPECT_EQ(height->accessibleName(), u"Výška okrajového paprsku u středu čočky"_s);
    model->setHalfHeight(40);
    EXPECT_NE(marginalLine(), eleven);
    EXPECT_TRUE(marginalLine().startsWith(u"Okrajový paprsek ve výšce 10.00 mm"_s))
        << marginalLine().toStdString();
}

// The live plot draws virtual crossings hollow and a virtual focus dotted, as "Graf průsečíků".
TEST_F(LiveWindow, PlotDrawsVirtualCrossingsHollowAndAVirtualFocusDotted) {
    auto* chartView = part<QChartView>(live, u"liveChart"_s);
    auto* hollow = part<QScatterSeries>(chartView->chart(), u"liveVirtualPoints0"_s);
    auto* filled = part<QScatterSeries>(chartView->chart(), u"liveRealPoints0"_s);
    EXPECT_EQ(hollow->count(), 0);
    EXPECT_EQ(filled->count(), curve(0)->count());
    EXPECT_EQ(focusLine(0)->pen().style(), Qt::DashLine);
    model->setN2(2.5);
    EXPECT_EQ(filled->count(), 0);
    EXPECT_EQ(hollow->count(), curve(0)->count());
    EXPECT_EQ(focusLine(0)->pen().style(), Qt::DotLine);
    EXPECT_TRUE(
        chartView->chart()->title().contains(u"tečkovaně: paraxiální ohnisko (zdánlivé)"_s));
}

}  // namespace
}  // namespace lumera::test
