// The experiment's file: what is written reads back as the same experiment (a table of them,
// every kind of element, both sources, the ends of every range); every fault a file can have
// gets its own message naming where and what; and a file mangled at random gives either an
// experiment with every value in its range or a message, never a crash.

#include "experiment/document.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>

#include "experiment/livetrace.h"

namespace lumera {
namespace {

using namespace Qt::StringLiterals;

using optics::Material;
using optics::Vec2;

constexpr double kPi = std::numbers::pi;
// Lengths and angles pass through millimetres, degrees and decimal text on the way to the file and
// back, so they are compared with a small absolute tolerance, not bit for bit.
constexpr double kTolerance = 1e-9;

// Takes the element by value, sets its medium and copies it to the heap as its own concrete type
// T, so nothing is sliced when the pointer converts to Element. The builders below supply the
// geometry and this supplies the medium.
template <typename T>
std::unique_ptr<Element> made(T element, Material material = Material::Custom, double n = 1.5) {
    element.medium.material = material;
    // The custom index is set even beside a catalogue material, and stays 1.5 unless the caller
    // says otherwise. That is why the expected file below has an "n" of 1.5 next to F2.
    element.medium.customIndex = n;
    return std::make_unique<T>(element);
}

BallLens ball(Vec2 centre, double radius) {
    BallLens e;
    e.centre = centre;
    e.radius = radius;
    return e;
}

// The radii are signed: 200 and -150 bulge outward on both sides, and 0 stands for a plane
// surface. Nothing is checked here, so the caller must choose values whose surfaces do not cross
// within the aperture.
ThickLens thickLens(Vec2 centre, double r1, double r2, double thickness, double aperture) {
    ThickLens e;
    e.centre = centre;
    e.r1 = r1;
    e.r2 = r2;
    e.thickness = thickness;
    e.aperture = aperture;
    return e;
}

// Lengths are in the bench's own units, four to a millimetre, and angles are in radians. A
// thickness of 40 therefore appears in the file as 10.
Plate plate(Vec2 centre, double thickness, double halfHeight, double tilt) {
    Plate e;
    e.centre = centre;
    e.thickness = thickness;
    e.halfHeight = halfHeight;
    e.tilt = tilt;
    return e;
}

Prism prism(Vec2 centre, double apex, double side, double rotation) {
    Prism e;
    e.centre = centre;
    e.apex = apex;
    e.side = side;
    e.rotation = rotation;
    return e;
}

Screen screen(Vec2 first, Vec2 second) {
    Screen e;
    e.first = first;
    e.second = second;
    return e;
}

// Leaves the other source and the whole bench at their defaults. The element list starts empty, so
// callers can append and count from the first element they add.
BenchSetup beamSetup(BeamSource beam) {
    BenchSetup s;
    s.source.kind = Source::Kind::Beam;
    s.source.beam = beam;
    return s;
}

BenchSetup pointSetup(PointSource point) {
    BenchSetup s;
    s.source.kind = Source::Kind::Point;
    s.source.point = point;
    return s;
}

// --- Comparing two experiments field by field

void expectNear(const char* what, double a, double b) {
    // An EXPECT, not an ASSERT, so that one run lists every field that differs; the label tells
    // which one it was.
    EXPECT_NEAR(a, b, kTolerance) << what;
}

// Compares kind, then medium, then geometry. The fatal check on the kind comes first because the
// casts below are static: with two different kinds they would read one type as another.
void expectSameElement(const Element& a, const Element& b) {
    ASSERT_EQ(a.kind(), b.kind());
    // A screen's medium takes no part in the comparison, although made() sets one on it as on any
    // element.
    if (a.kind() != ElementKind::Screen) {
        EXPECT_EQ(a.medium.material, b.medium.material);
        expectNear("n", a.medium.customIndex, b.medium.customIndex);
    }
    // There is no default branch. A new kind of element needs its own case here, or two elements
    // that differ in geometry would pass as equal.
    switch (a.kind()) {
        case ElementKind::Ball: {
            const auto &x = static_cast<const BallLens&>(a), &y = static_cast<const BallLens&>(b);
            expectNear("x", x.centre.x, y.centre.x);
            expectNear("y", x.centre.y, y.centre.y);
            expectNear("radius", x.radius, y.radius);
            break;
        }
        case ElementKind::ThickLens: {
            const auto &x = static_cast<const ThickLens&>(a), &y = static_cast<const ThickLens&>(b);
            expectNear("x", x.centre.x, y.centre.x);
            expectNear("y", x.centre.y, y.centre.y);
            expectNear("r1", x.r1, y.r1);
            expectNear("r2", x.r2, y.r2);
            expectNear("thickness", x.thickness, y.thickness);
            expectNear("aperture", x.aperture, y.aperture);
            break;
        }
        case ElementKind::Plate: {
            const auto &x = static_cast<const Plate&>(a), &y = static_cast<const Plate&>(b);
            expectNear("x", x.centre.x, y.centre.x);
            expectNear("y", x.centre.y, y.centre.y);
            expectNear("thickness", x.thickness, y.thickness);
            expectNear("halfHeight", x.halfHeight, y.halfHeight);
            expectNear("tilt", x.tilt, y.tilt);
            break;
        }
        case ElementKind::Prism: {
            const auto &x = static_cast<const Prism&>(a), &y = static_cast<const Prism&>(b);
            expectNear("x", x.centre.x, y.centre.x);
            expectNear("y", x.centre.y, y.centre.y);
            expectNear("apex", x.apex, y.apex);
            expectNear("side", x.side, y.side);
            expectNear("rotation", x.rotation, y.rotation);
            break;
        }
        case ElementKind::Screen: {
            const auto &x = static_cast<const Screen&>(a), &y = static_cast<const Screen&>(b);
            expectNear("x1", x.first.x, y.first.x);
            expectNear("y1", x.first.y, y.first.y);
            expectNear("x2", x.second.x, y.second.x);
            expectNear("y2", x.second.y, y.second.y);
            break;
        }
    }
}

// Only the source in use is in the file, so only it is compared.
void expectSame(const BenchSetup& a, const BenchSetup& b) {
    expectNear("n1", a.bench.n1, b.bench.n1);
    EXPECT_EQ(a.bench.followReflections, b.bench.followReflections);
    EXPECT_EQ(a.bench.bounceLimit, b.bench.bounceLimit);
    EXPECT_EQ(a.whiteLight, b.whiteLight);
    // Fatal, because the branch below looks only at the kind in a: with kinds that differ it would
    // compare a source that b does not use.
    ASSERT_EQ(a.source.kind, b.source.kind);
    if (a.source.kind == Source::Kind::Beam) {
        const BeamSource &x = a.source.beam, &y = b.source.beam;
        expectNear("beam x", x.centre.x, y.centre.x);
        expectNear("beam y", x.centre.y, y.centre.y);
        expectNear("halfHeight", x.halfHeight, y.halfHeight);
        expectNear("tilt", x.tilt, y.tilt);
        EXPECT_EQ(x.rays, y.rays);
    } else {
        const PointSource &x = a.source.point, &y = b.source.point;
        expectNear("point x", x.at.x, y.at.x);
        expectNear("point y", x.at.y, y.at.y);
        expectNear("halfAngle", x.halfAngle, y.halfAngle);
        expectNear("aim", x.aim, y.aim);
        EXPECT_EQ(x.rays, y.rays);
    }
    // Fatal, so that the loop never indexes past the end of the shorter list.
    ASSERT_EQ(a.bench.elements.size(), b.bench.elements.size());
    for (std::size_t i = 0; i < a.bench.elements.size(); ++i) {
        // Counted from 1, as the reader's messages and elementFile() count the elements.
        SCOPED_TRACE(testing::Message() << "element " << i + 1);
        // A fatal failure inside this call returns only from expectSameElement(), so the remaining
        // elements are still compared.
        expectSameElement(*a.bench.elements[i], *b.bench.elements[i]);
    }
}

// --- Save, then read

struct RoundTrip {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // A function and not a finished setup, so the experiment is built inside the running test and
    // not while the static table is initialised.
    std::function<BenchSetup()> make;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in place of the
// raw bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

BenchSetup everyKind() {
    BenchSetup s = beamSetup({{-480, 12}, 60, 0.1, 41});
    s.whiteLight = true;
    auto& e = s.bench.elements;
    e.push_back(made(ball({-200, 10}, 90), Material::BK7));
    // The custom index 1.8 differs from the default 1.5, so a reader that fell back to the default
    // beside a catalogue material would be caught.
    e.push_back(made(thickLens({0, -5}, 200, -150, 60, 80), Material::F2, 1.8));
    e.push_back(made(plate({150, 0}, 40, 120, 0.3), Material::Water));
    // The apex is pi / 3 cut to ten decimals, about 3.4e-12 off. If the file rounds it to 60
    // degrees, the value read back still lies well within kTolerance.
    e.push_back(made(prism({300, 20}, 1.0471975512, 160, -0.4), Material::Diamond));
    e.push_back(made(screen({450, 200}, {450, -200})));
    return s;
}

// Puts fields on the very edge of what is allowed, to show that the limits are inclusive and that
// converting units and back does not push a value just outside its range.
BenchSetup lowestValues() {
    BenchSetup s = beamSetup({{-kMaxPosition, -kMaxPosition}, kMinBeamHalfHeight, -kMaxTilt, 1});
    s.bench.n1 = kMinIndex;
    s.bench.bounceLimit = 1;
    auto& e = s.bench.elements;
    e.push_back(made(ball({-kMaxPosition, -kMaxPosition}, kMinSize), Material::Custom, kMinIndex));
    // A plano-convex lens as small as it goes: a hemisphere of the smallest radius.
    e.push_back(made(thickLens({0, 0}, kMinSize, 0, kMinSize, kMinSize)));
    // Both radii are negative, so the first surface is hollow and the second bulges. At the
    // aperture of 10 the first adds 10 units and the second takes off about 0.0001; with 1 unit in
    // the middle the edge is about 11 thick, so the lens is feasible.
    e.push_back(made(thickLens({0, 0}, -kMinSize, -kMaxSurfaceRadius, kMinThickness, kMinSize)));
    e.push_back(made(plate({0, 0}, kMinThickness, kMinSize, -kMaxTurn)));
    e.push_back(made(prism({0, 0}, kMinApex, kMinSize, -kMaxTurn)));
    // The ends may lie twice as far out as an element's position. From (-4000, -4000) to the
    // origin the middle is (-2000, -2000), exactly on the limit for positions, so this screen
    // touches both limits at once.
    e.push_back(made(screen({-kMaxScreenEnd, -kMaxScreenEnd}, {0, 0})));
    // Exactly the shortest length allowed, 10 units or 2.5 mm. The row ScreenJustTooShort covers
    // the other side of this limit.
    e.push_back(made(screen({0, 0}, {0, kMinSize})));
    return s;
}

// The counterpart of lowestValues(), with the point source in place of the beam, so the two rows
// together cover the limits of both sources.
BenchSetup highestValues() {
    BenchSetup s =
        pointSetup({{kMaxPosition, kMaxPosition}, kMaxHalfAngle, kMaxTurn, kMaxBenchRays});
    s.bench.n1 = kMaxIndex;
    s.bench.followReflections = true;
    s.bench.bounceLimit = kMaxBounces;
    auto& e = s.bench.elements;
    e.push_back(made(ball({kMaxPosition, kMaxPosition}, kMaxSize), Material::Custom, kMaxIndex));
    // One surface is almost flat and the other is plane: at an aperture of 280 a radius of 400000
    // takes off only about 0.1 unit, so the thickest and tallest lens remains feasible.
    e.push_back(made(thickLens({0, 0}, kMaxSurfaceRadius, 0, kMaxThickness, kMaxSize)));
    // Half a turn here, and minus half a turn in lowestValues(). Both give the same position of
    // the plate, but the comparison is by number, so a reader that folded one into the other would
    // fail.
    e.push_back(made(plate({0, 0}, kMaxThickness, kMaxSize, kMaxTurn)));
    e.push_back(made(prism({0, 0}, kMaxApex, kMaxSize, kMaxTurn)));
    e.push_back(made(screen({kMaxScreenEnd, kMaxScreenEnd}, {0, 0})));
    return s;
}

// Values as a drag leaves them, with all their digits.
BenchSetup draggedValues() {
    BenchSetup s = pointSetup({{-123.456789012345, 7.00000000001}, 0.123456789012, -0.7, 333});
    auto& e = s.bench.elements;
    // Neither third nor seventh has a finite decimal form, so these coordinates can only come back
    // rounded. The test asks that the rounding stay under kTolerance.
    e.push_back(made(ball({1.0 / 3, -2.0 / 7}, 99.999999999), Material::Custom, 1.234567890123));
    e.push_back(made(thickLens({17.17, 0}, 412.3456, 987.654321, 43.21, 77.7)));
    // The tilt is the largest double below pi, which must not be rounded past 180 degrees and
    // refused on reading. The x of -3e-7 is -7.5e-8 mm: were it written as 0, the difference would
    // exceed kTolerance.
    e.push_back(made(plate({-3e-7, 1e-9}, 12.3456789, 98.7654321, std::nextafter(kPi, 0.0))));
    e.push_back(made(prism({0.1, 0.2}, 1.2345678901, 123.456, kPi / 6)));
    return s;
}

// Fills the list to exactly 32 elements, the largest number accepted; the row TooManyElements has
// one more. The last ball is at -1900 + 120 * 31 = 1820 with radius 41, still on the bench, and
// the largest neighbours reach 40 + 41 = 81, less than their spacing of 120.
BenchSetup manyElements() {
    BenchSetup s = defaultBench();
    s.bench.elements.clear();
    for (int i = 0; i < kMaxElements; ++i)
        s.bench.elements.push_back(made(ball({-1900.0 + 120 * i, 0}, 10 + i), Material::BK7));
    return s;
}

// An empty list is a valid experiment and not a missing field: it must be written and read back as
// a list with nothing in it.
BenchSetup noElements() {
    BenchSetup s = defaultBench();
    s.bench.elements.clear();
    return s;
}

// A catalogue material keeps the custom index the element had, for when the user turns back.
BenchSetup catalogueWithCustomIndex() {
    BenchSetup s = defaultBench();
    // This needs the default bench to begin with an element that is not a screen: front() on an
    // empty list is undefined, and the medium of a screen is not compared.
    s.bench.elements.front()->medium = {Material::F2, 2.2};
    return s;
}

const RoundTrip kRoundTrips[] = {
    {"DefaultBench", defaultBench},
    {"EveryKindOfElementInWhiteLight", everyKind},
    {"LowestValues", lowestValues},
    {"HighestValuesPointSourceAndReflections", highestValues},
    {"DraggedValues", draggedValues},
    {"AsManyElementsAsAllowed", manyElements},
    {"NoElements", noElements},
    {"CatalogueMaterialKeepsCustomIndex", catalogueWithCustomIndex},
};

class DocumentRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Checks the trip twice. Field by field it allows kTolerance, but the second writing must give
// identical bytes, so the writer's rounding has to be stable: saving an opened file again must not
// make its numbers drift.
TEST_P(DocumentRoundTrip, ReadsBackTheSameExperiment) {
    const BenchSetup written = GetParam().make();
    const QByteArray file = writeExperiment(written);
    const ExperimentRead read = readExperiment(file);
    // Fatal, since read.setup is dereferenced below and holds an experiment only when the reading
    // succeeded. The file is printed too, so a refused row can be judged from the log alone.
    ASSERT_TRUE(read.ok()) << read.message.toStdString() << "\n" << file.toStdString();
    EXPECT_TRUE(read.message.isEmpty());
    expectSame(written, *read.setup);
    // And what is read writes the same file again.
    EXPECT_EQ(writeExperiment(*read.setup), file);
}

INSTANTIATE_TEST_SUITE_P(Experiments, DocumentRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The file counts in millimetres and degrees with the digits a teacher would write, its fields
// in a fixed order (the format first, each element's kind before its numbers), indented.
TEST(DocumentWrite, MillimetresAndDegreesInAFixedOrder) {
    // Four units make a millimetre: -500 is written as -125, 80 as 20 and the prism's side of 160
    // as 40. The angles pi / 6, pi / 3 and -pi / 4 must come out as whole 30, 60 and -45, without
    // stray digits from the conversion.
    BenchSetup s = beamSetup({{-500, 0}, 80, kPi / 6, 81});
    s.bench.elements.push_back(made(prism({100, -10}, kPi / 3, 160, -kPi / 4), Material::F2));
    const QByteArray file = writeExperiment(s);
    // The raw string is compared byte for byte, so its indentation and the newline after the last
    // brace are part of the format. A change to either here or in the writer breaks the test.
    const QByteArray expected = R"({
    "format": "lumera-experiment",
    "version": 1,
    "n1": 1,
    "followReflections": false,
    "bounceLimit": 8,
    "whiteLight": false,
    "source": {
        "type": "beam",
        "x": -125,
        "y": 0,
        "halfHeight": 20,
        "tilt": 30,
        "rays": 81
    },
    "elements": [
        {
            "type": "prism",
            "x": 25,
            "y": -2.5,
            "apex": 60,
            "side": 40,
            "rotation": -45,
            "material": "F2",
            "n": 1.5
        }
    ]
}
)";
    // Compared as std::string so that a failure shows readable text, line by line, instead of a
    // QByteArray.
    EXPECT_EQ(file.toStdString(), expected.toStdString());
}

// Fields the format does not know are passed over: a note a teacher adds by hand does no harm.
TEST(DocumentRead, IgnoresFieldsItDoesNotKnow) {
    QJsonObject root = QJsonDocument::fromJson(writeExperiment(everyKind())).object();
    // Unknown fields are put at two depths, here in the root and below in an element, because
    // passing them over in one does not show that the other does so too.
    root.insert(u"note"_s, u"pro 2. hodinu"_s);
    QJsonArray elements = root.value(u"elements"_s).toArray();
    // toObject() and toArray() give copies. The changed element has to be put back into the array,
    // and the array into the root, or the edit would be lost.
    QJsonObject first = elements.at(0).toObject();
    first.insert(u"colour"_s, 3);
    elements.replace(0, first);
    root.insert(u"elements"_s, elements);
    // QJsonObject keeps its keys sorted, so this file no longer has the writer's order of fields.
    // The test thus also shows that the reader does not depend on that order.
    const ExperimentRead read = readExperiment(QJsonDocument(root).toJson());
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    expectSame(everyKind(), *read.setup);
}

// The size is checked on the bytes, before parsing: a valid file padded to the limit is read.
TEST(DocumentRead, ReadsAFileOfExactlyTheLargestSize) {
    QByteArray file = writeExperiment(defaultBench());
    // Spaces after the closing brace are whitespace to JSON, so the padding alters the size and
    // nothing else.
    file.append(QByteArray(kMaxExperimentBytes - file.size(), ' '));
    ASSERT_EQ(file.size(), kMaxExperimentBytes);
    EXPECT_TRUE(readExperiment(file).ok());
    // One more space takes the file over the limit. The content is still valid JSON, so only the
    // size can be the cause of the refusal.
    file.append(' ');
    EXPECT_EQ(readExperiment(file).message, u"soubor je větší než 4 MB"_s);
}

// --- Bad files

// The file the bad rows change: 1 thick lens, 2 ball, 3 plate, 4 prism, 5 screen, a beam.
BenchSetup base() {
    // Everything here must be valid. Each row below adds its own fault, and a second one in the
    // base could be reported in its place.
    BenchSetup s = beamSetup({{-480, 0}, 60, 0, 41});
    auto& e = s.bench.elements;
    // In the file's millimetres this lens has radii 50 and -37.5, thickness 15 and aperture 20.
    // The rows for element 1 are worked out against these: a radius of -15 is refused because it
    // is smaller than the aperture of 20.
    e.push_back(made(thickLens({-300, 0}, 200, -150, 60, 80), Material::BK7));
    e.push_back(made(ball({-100, 0}, 60)));
    e.push_back(made(plate({100, 0}, 40, 120, 0.3)));
    e.push_back(made(prism({250, 0}, kPi / 3, 160, 0)));
    e.push_back(made(screen({450, 200}, {450, -200})));
    return s;
}

// Goes through the writer and the parser, so the rows change real field names and units. A field
// renamed in the writer shows up here as rows that fail.
QJsonObject baseObject() {
    return QJsonDocument::fromJson(writeExperiment(base())).object();
}

QByteArray text(const QJsonObject& root) {
    return QJsonDocument(root).toJson();
}

using Change = std::function<void(QJsonObject&)>;

// Builds a fresh base for every call, so no row sees the change made by another.
QByteArray changed(const Change& change) {
    QJsonObject root = baseObject();
    change(root);
    return text(root);
}

// The source is taken out as a copy, changed and inserted again; without the last step the file
// would stay valid and the row would fail for want of a message.
QByteArray sourceFile(const Change& change) {
    return changed([&](QJsonObject& root) {
        QJsonObject source = root.value(u"source"_s).toObject();
        change(source);
        root.insert(u"source"_s, source);
    });
}

// The fields halfAngle and aim belong to the point source, so the base is switched to it before
// writing. The rest of the point source keeps its default values, which must be in range for the
// row's own fault to be the one reported.
QByteArray pointFile(const Change& change) {
    BenchSetup s = base();
    s.source.kind = Source::Kind::Point;
    QJsonObject root = QJsonDocument::fromJson(writeExperiment(s)).object();
    QJsonObject source = root.value(u"source"_s).toObject();
    change(source);
    root.insert(u"source"_s, source);
    return text(root);
}

// Element `number` counted from 1.
QByteArray elementFile(int number, const Change& change) {
    // The array counts from 0 and the messages from 1, hence number - 1. The number must be one of
    // the base's five elements, as replace() needs an existing position.
    return changed([&](QJsonObject& root) {
        QJsonArray elements = root.value(u"elements"_s).toArray();
        QJsonObject element = elements.at(number - 1).toObject();
        change(element);
        elements.replace(number - 1, element);
        root.insert(u"elements"_s, elements);
    });
}

// The value is captured by copy but the key only as a pointer, and the change runs later, when the
// test calls it. The key must therefore outlive the table row, as a string literal does.
Change set(const char* key, const QJsonValue& value) {
    return [=](QJsonObject& o) { o.insert(QLatin1String(key), value); };
}
// Removing a field and giving it a wrong value are separate faults with separate messages, so the
// rows need both helpers.
Change without(const char* key) {
    return [=](QJsonObject& o) { o.remove(QLatin1String(key)); };
}

struct BadFile {
    const char* name;
    // Called inside the test, so the base is written and changed there and not during static
    // initialisation.
    std::function<QByteArray()> file;
    // The complete message, limits and units included. Widening a range or rewording a text in the
    // reader means changing the rows that quote it.
    const char* message;
};
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

// Numbers in the rows are in the file's units, millimetres and degrees, not in the bench's.
// Several rows sit just past a limit, such as a radius of 70.001 against 70, and also pin that the
// message shows the value without rounding it to the limit.
const BadFile kBadFiles[] = {
    // The file as a whole
    {"LargerThanFourMegabytes", [] { return QByteArray(kMaxExperimentBytes + 1, ' '); },
     "soubor je větší než 4 MB"},
    {"Empty", [] { return QByteArray(); }, "soubor je prázdný"},
    {"NotJson", [] { return QByteArray(R"({"format": 1,})"); },
     "soubor není ve formátu JSON: object is missing after a comma (znak 14)"},
    {"NotJsonUnterminated", [] { return QByteArray(R"({"format": "lumera-experiment", x})"); },
     "soubor není ve formátu JSON: unterminated object (znak 33)"},
    {"NumberBeyondDouble", [] { return QByteArray(R"({"n1": 1e999})"); },
     "soubor není ve formátu JSON: illegal number (znak 12)"},
    {"NotAnObject", [] { return QByteArray("[1, 2]"); },
     "soubor není pokus programu Lumera (není v něm objekt JSON ve složených závorkách)"},
    {"NoFormat", [] { return changed(without("format")); },
     "soubor není pokus programu Lumera (chybí pole „format“)"},
    {"AnotherFormat", [] { return changed(set("format", u"kig-document"_s)); },
     "soubor není pokus programu Lumera (formát „kig-document“)"},
    {"FormatNotText", [] { return changed(set("format", 1)); },
     "pole „format“ má být text v uvozovkách"},
    {"NewerVersion", [] { return changed(set("version", 2)); },
     "soubor je z novější verze programu (verze 2)"},
    {"VersionNotInteger", [] { return changed(set("version", 1.5)); },
     "verze souboru 1.5 není celé číslo"},
    {"VersionNotNumber", [] { return changed(set("version", u"1"_s)); },
     "pole „version“ má být číslo"},
    {"VersionZero", [] { return changed(set("version", 0)); }, "neznámá verze souboru 0"},
    {"NoVersion", [] { return changed(without("version")); }, "chybí pole „version“"},
    // The bench
    {"N1AboveRange", [] { return changed(set("n1", 3)); },
     "index lomu okolí 3 je mimo rozsah 1–2.5"},
    {"N1BelowRange", [] { return changed(set("n1", 0.99)); },
     "index lomu okolí 0.99 je mimo rozsah 1–2.5"},
    {"NoN1", [] { return changed(without("n1")); }, "chybí pole „n1“"},
    {"ReflectionsNotBoolean", [] { return changed(set("followReflections", u"yes"_s)); },
     "pole „followReflections“ má být true, nebo false"},
    {"BounceLimitZero", [] { return changed(set("bounceLimit", 0)); },
     "nejvyšší počet odrazů 0 je mimo rozsah 1–64"},
    {"BounceLimitNotInteger", [] { return changed(set("bounceLimit", 2.5)); },
     "nejvyšší počet odrazů 2.5 není celé číslo"},
    {"NoWhiteLight", [] { return changed(without("whiteLight")); }, "chybí pole „whiteLight“"},
    // The source
    {"NoSource", [] { return changed(without("source")); }, "chybí pole „source“"},
    {"SourceNotObject", [] { return changed(set("source", QJsonArray{1})); },
     "pole „source“ má být objekt JSON ve složených závorkách"},
    {"UnknownSource", [] { return sourceFile(set("type", u"laser"_s)); },
     "zdroj: neznámý druh zdroje „laser“"},
    {"NoRays", [] { return sourceFile(set("rays", 0)); },
     "zdroj: počet paprsků 0 je mimo rozsah 1–1000"},
    {"TooManyRays", [] { return sourceFile(set("rays", 1001)); },
     "zdroj: počet paprsků 1001 je mimo rozsah 1–1000"},
    {"RaysNotInteger", [] { return sourceFile(set("rays", 40.5)); },
     "zdroj: počet paprsků 40.5 není celé číslo"},
    {"SourceWithoutHalfHeight", [] { return sourceFile(without("halfHeight")); },
     "chybí pole „halfHeight“ u zdroje"},
    {"BeamHalfHeightTooSmall", [] { return sourceFile(set("halfHeight", 0.2)); },
     "zdroj: poloviční výška svazku 0.2 mm je mimo rozsah 0.25–75 mm"},
    {"BeamTiltTooSteep", [] { return sourceFile(set("tilt", -81)); },
     "zdroj: sklon -81° je mimo rozsah -80–80°"},
    {"SourceBeyondBench", [] { return sourceFile(set("x", -500.5)); },
     "zdroj: poloha x -500.5 mm je mimo rozsah -500–500 mm"},
    {"PointHalfAngleNegative", [] { return pointFile(set("halfAngle", -1)); },
     "zdroj: poloviční úhel vějíře -1° je mimo rozsah 0–80°"},
    {"PointAimBeyondHalfTurn", [] { return pointFile(set("aim", 180.5)); },
     "zdroj: směr 180.5° je mimo rozsah -180–180°"},
    {"PointAimNotNumber", [] { return pointFile(set("aim", QJsonValue::Null)); },
     "pole „aim“ u zdroje má být číslo"},
    // The elements as a list
    {"ElementsNotList", [] { return changed(set("elements", QJsonObject{})); },
     "pole „elements“ má být seznam v hranatých závorkách"},
    {"TooManyElements",
     [] {
         // Copies of the valid ball are appended while the list has 32 elements or fewer, so it
         // ends with 33, the first number refused. The copies carry no fault of their own.
         return changed([](QJsonObject& root) {
             QJsonArray elements = root.value(u"elements"_s).toArray();
             while (elements.size() <= kMaxElements) elements.append(elements.at(1));
             root.insert(u"elements"_s, elements);
         });
     },
     "pokus má 33 prvků, nejvýše smí mít 32"},
    {"ElementNotObject",
     [] {
         // Puts a bare number where the second element was. The message must still name its place
         // in the list, though there is no kind to read from it.
         return changed([](QJsonObject& root) {
             QJsonArray elements = root.value(u"elements"_s).toArray();
             elements.replace(1, 25);
             root.insert(u"elements"_s, elements);
         });
     },
     "prvek 2 má být objekt JSON ve složených závorkách"},
    {"UnknownElement", [] { return elementFile(2, set("type", u"mirror"_s)); },
     "prvek 2: neznámý druh prvku „mirror“"},
    {"ElementWithoutType", [] { return elementFile(1, without("type")); },
     "chybí pole „type“ u prvku 1"},
    {"UnknownElementLongName", [] { return elementFile(2, set("type", QString(60, u'z'))); },
     "prvek 2: neznámý druh prvku „zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…“"},
    // Each element's fields
    {"BallRadiusNegative", [] { return elementFile(2, set("radius", -5)); },
     "prvek 2: poloměr -5 mm je mimo rozsah 2.5–70 mm"},
    {"BallRadiusJustAboveRange", [] { return elementFile(2, set("radius", 70.001)); },
     "prvek 2: poloměr 70.001 mm je mimo rozsah 2.5–70 mm"},
    {"BallWithoutRadius", [] { return elementFile(2, without("radius")); },
     "chybí pole „radius“ u prvku 2"},
    {"BallRadiusAsText", [] { return elementFile(2, set("radius", u"25"_s)); },
     "pole „radius“ u prvku 2 má být číslo"},
    {"UnknownMaterial", [] { return elementFile(2, set("material", u"glass"_s)); },
     "prvek 2: neznámý materiál „glass“ (známé jsou custom, BK7, F2, water, diamond)"},
    {"MaterialNotText", [] { return elementFile(2, set("material", true)); },
     "pole „material“ u prvku 2 má být text v uvozovkách"},
    {"CustomWithoutIndex", [] { return elementFile(2, without("n")); }, "chybí pole „n“ u prvku 2"},
    {"IndexBelowOne", [] { return elementFile(2, set("n", 0.5)); },
     "prvek 2: index lomu 0.5 je mimo rozsah 1–2.5"},
    {"CatalogueIndexStillChecked", [] { return elementFile(1, set("n", 7)); },
     "prvek 1: index lomu 7 je mimo rozsah 1–2.5"},
    {"PlateBeyondBench", [] { return elementFile(3, set("y", 600)); },
     "prvek 3: poloha y 600 mm je mimo rozsah -500–500 mm"},
    {"PlateTooThin", [] { return elementFile(3, set("thickness", 0.1)); },
     "prvek 3: tloušťka 0.1 mm je mimo rozsah 0.25–70 mm"},
    {"PlateTiltBeyondHalfTurn", [] { return elementFile(3, set("tilt", 200)); },
     "prvek 3: sklon 200° je mimo rozsah -180–180°"},
    {"PlateWithoutHalfHeight", [] { return elementFile(3, without("halfHeight")); },
     "chybí pole „halfHeight“ u prvku 3"},
    {"PrismApexTooSharp", [] { return elementFile(4, set("apex", 4)); },
     "prvek 4: lámavý úhel 4° je mimo rozsah 5–120°"},
    {"PrismApexTooWide", [] { return elementFile(4, set("apex", 121)); },
     "prvek 4: lámavý úhel 121° je mimo rozsah 5–120°"},
    {"PrismSideTooLong", [] { return elementFile(4, set("side", 100)); },
     "prvek 4: délka strany 100 mm je mimo rozsah 2.5–70 mm"},
    {"PrismWithoutRotation", [] { return elementFile(4, without("rotation")); },
     "chybí pole „rotation“ u prvku 4"},
    {"LensSurfaceTooCurved", [] { return elementFile(1, set("r1", 1)); },
     "prvek 1: poloměr první plochy 1 mm má být 0 (rovinná plocha), nebo co do velikosti "
     "nejméně 2.5 mm"},
    {"LensSurfaceTooFlat", [] { return elementFile(1, set("r2", -1000000)); },
     "prvek 1: poloměr druhé plochy -1000000 mm je mimo rozsah -100000–100000 mm"},
    {"LensSurfaceNarrowerThanAperture", [] { return elementFile(1, set("r2", -15)); },
     "prvek 1: poloměr druhé plochy -15 mm je menší než poloviční výška čočky 20 mm"},
    {"LensEdgesCross",
     [] {
         // Each radius equals the half height of 20 mm, so each surface is a full half circle and
         // passes the check on radius against aperture. The edge is then 10 - 20 - 20 = -30 mm
         // thick, the number given in the message.
         return elementFile(1, [](QJsonObject& o) {
             o.insert(u"r1"_s, 20);
             o.insert(u"r2"_s, -20);
             o.insert(u"thickness"_s, 10);
         });
     },
     "prvek 1: plochy čočky se protínají před jejím okrajem (tloušťka na okraji -30 mm); je "
     "třeba větší tloušťka nebo menší poloviční výška"},
    {"LensApertureTooLarge", [] { return elementFile(1, set("aperture", 80)); },
     "prvek 1: poloviční výška 80 mm je mimo rozsah 2.5–70 mm"},
    {"ScreenTooShort",
     [] {
         // With both ends at the same x the length is simply the difference of the y values, here
         // 1 mm.
         return elementFile(5, [](QJsonObject& o) {
             o.insert(u"x1"_s, 30);
             o.insert(u"x2"_s, 30);
             o.insert(u"y1"_s, 0);
             o.insert(u"y2"_s, 1);
         });
     },
     "prvek 5: stínítko je dlouhé 1 mm, nejméně má mít 2.5 mm"},
    {"ScreenJustTooShort",
     [] {
         // Only 0.0001 mm short. Rounded to fewer digits the message would say that the screen is
         // 2.5 mm long and must have at least 2.5 mm.
         return elementFile(5, [](QJsonObject& o) {
             o.insert(u"x1"_s, 30);
             o.insert(u"x2"_s, 30);
             o.insert(u"y1"_s, 0);
             o.insert(u"y2"_s, 2.4999);
         });
     },
     "prvek 5: stínítko je dlouhé 2.4999 mm, nejméně má mít 2.5 mm"},
    {"ScreenEndBeyondReach", [] { return elementFile(5, set("x1", 1200)); },
     "prvek 5: poloha x konce 1200 mm je mimo rozsah -1000–1000 mm"},
    {"ScreenMiddleBeyondBench",
     [] {
         // Each end at x = 900 is within its own limit of 1000 mm, but the middle is also at 900,
         // past the 500 mm allowed for it. This case can be refused only by a check on the two
         // ends together.
         return elementFile(5, [](QJsonObject& o) {
             o.insert(u"x1"_s, 900);
             o.insert(u"x2"_s, 900);
         });
     },
     "prvek 5: střed stínítka leží dál než 500 mm od počátku"},
    {"ScreenWithoutEnd", [] { return elementFile(5, without("y2")); }, "chybí pole „y2“ u prvku 5"},
};

class DocumentBadFile : public ::testing::TestWithParam<BadFile> {};

// The whole text is compared as UTF-8, not searched for a part of it, so a row also fails when the
// right fault is reported for the wrong element.
TEST_P(DocumentBadFile, SaysWhatIsWrong) {
    const ExperimentRead read = readExperiment(GetParam().file());
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.message.toStdString(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Faults, DocumentBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Mangled files

// Every value of an experiment read from a file is in its range, by the elements' and the
// bench's headers.
void expectWithinRanges(const BenchSetup& s) {
    // Both ends of the range are allowed. NaN and the infinities fail, so a number that overflowed
    // in conversion cannot pass as valid.
    const auto in = [](double v, double lo, double hi) {
        return std::isfinite(v) && v >= lo && v <= hi;
    };
    // The reach is a parameter because the ends of a screen may lie farther out than the position
    // of an element.
    const auto onBench = [&](Vec2 p, double reach = kMaxPosition) {
        return in(p.x, -reach, reach) && in(p.y, -reach, reach);
    };
    const Bench& b = s.bench;
    EXPECT_TRUE(in(b.n1, kMinIndex, kMaxIndex));
    EXPECT_TRUE(b.bounceLimit >= 1 && b.bounceLimit <= kMaxBounces);
    if (s.source.kind == Source::Kind::Beam) {
        const BeamSource& beam = s.source.beam;
        EXPECT_TRUE(onBench(beam.centre));
        EXPECT_TRUE(in(beam.halfHeight, kMinBeamHalfHeight, kMaxBeamHalfHeight));
        EXPECT_TRUE(in(beam.tilt, -kMaxTilt, kMaxTilt));
        EXPECT_TRUE(beam.rays >= 1 && beam.rays <= kMaxBenchRays);
    } else {
        const PointSource& point = s.source.point;
        EXPECT_TRUE(onBench(point.at));
        EXPECT_TRUE(in(point.halfAngle, 0, kMaxHalfAngle));
        EXPECT_TRUE(in(point.aim, -kPi, kPi));
        EXPECT_TRUE(point.rays >= 1 && point.rays <= kMaxBenchRays);
    }
    EXPECT_LE(b.elements.size(), std::size_t(kMaxElements));
    for (const auto& element : b.elements) {
        const Element& e = *element;
        // Screens are left out here: their medium is not checked, and their position is checked
        // with their ends in the switch below.
        if (e.kind() != ElementKind::Screen) {
            EXPECT_TRUE(in(e.medium.customIndex, kMinIndex, kMaxIndex));
            // Guards against an enum value outside the catalogue, which a bad cast or an unset
            // field in the reader could give.
            EXPECT_TRUE(std::find(optics::kMaterials.begin(), optics::kMaterials.end(),
                                  e.medium.material) != optics::kMaterials.end());
            EXPECT_TRUE(onBench(e.position()));
        }
        switch (e.kind()) {
            case ElementKind::Ball:
                EXPECT_TRUE(in(static_cast<const BallLens&>(e).radius, kMinSize, kMaxSize));
                break;
            case ElementKind::ThickLens: {
                // A radius of 0 is a plane surface and so is exempt from the smallest size. Radii,
                // thickness and aperture can each be in range while the surfaces cross, so
                // feasible() is asked as well.
                const auto& l = static_cast<const ThickLens&>(e);
                for (const double r : {l.r1, l.r2})
                    EXPECT_TRUE(r == 0 || in(std::fabs(r), kMinSize, kMaxSurfaceRadius));
                EXPECT_TRUE(in(l.thickness, kMinThickness, kMaxThickness));
                EXPECT_TRUE(in(l.aperture, kMinSize, kMaxSize));
                EXPECT_TRUE(l.feasible());
                break;
            }
            case ElementKind::Plate: {
                const auto& p = static_cast<const Plate&>(e);
                EXPECT_TRUE(in(p.thickness, kMinThickness, kMaxThickness));
                EXPECT_TRUE(in(p.halfHeight, kMinSize, kMaxSize));
                // Compared with pi itself, with no tolerance: 180 degrees in a file must not
                // become a number even one bit larger.
                EXPECT_TRUE(in(p.tilt, -kPi, kPi));
                break;
            }
            case ElementKind::Prism: {
                const auto& p = static_cast<const Prism&>(e);
                EXPECT_TRUE(in(p.apex, kMinApex, kMaxApex));
                EXPECT_TRUE(in(p.side, kMinSize, kMaxSize));
                EXPECT_TRUE(in(p.rotation, -kPi, kPi));
                break;
            }
            case ElementKind::Screen: {
                const auto& sc = static_cast<const Screen&>(e);
                EXPECT_TRUE(onBench(sc.first, kMaxScreenEnd));
                EXPECT_TRUE(onBench(sc.second, kMaxScreenEnd));
                EXPECT_TRUE(onBench(sc.position()));
                // Also without tolerance. The file of lowestValues() holds a screen of exactly
                // this length, so a conversion that lost a little of it would be noticed here.
                EXPECT_GE(std::hypot(sc.second.x - sc.first.x, sc.second.y - sc.first.y), kMinSize);
                break;
            }
        }
    }
}

// Mangles a file as a damaged disk, a careless editor or another program would: flips bytes,
// cuts it short, deletes fields, swaps values between fields, puts odd numbers in.
class Mangler {
  public:
    // The same seed gives the same sequence of files with a given standard library, so a failure
    // can be repeated. The distribution used in pick() may differ between libraries, and the files
    // with it.
    explicit Mangler(unsigned seed) : random_(seed) {}

    // Applies one to three steps, each to the result of the one before. Once a step has broken the
    // JSON, the steps that edit fields return the file as it is, and only flipping and cutting
    // still change it.
    QByteArray operator()(QByteArray file) {
        const int steps = 1 + pick(3);
        for (int i = 0; i < steps; ++i) {
            // Cases 0 to 3 get one chance in six each, and the default takes 4 and 5, so odd
            // values come up a third of the time. They usually leave the JSON valid and so reach
            // the checks behind the parser.
            switch (pick(6)) {
                case 0:
                    file = flipped(file);
                    break;
                case 1:
                    // The length runs from 0 to the full size, so the result may be an empty file
                    // or an unchanged one.
                    file = file.left(pick(int(file.size()) + 1));
                    break;
                case 2:
                    file = edited(file, [&](QJsonObject& o) {
                        const QStringList keys = o.keys();
                        // The check for emptiness is needed because pick(0) returns 0, which is no
                        // valid index into an empty list.
                        if (!keys.isEmpty()) o.remove(keys[pick(int(keys.size()))]);
                    });
                    break;
                case 3:
                    file = swapped(file);
                    break;
                default:
                    file = edited(file, [&](QJsonObject& o) {
                        const QStringList keys = o.keys();
                        if (!keys.isEmpty()) o.insert(keys[pick(int(keys.size()))], oddValue());
                    });
                    break;
            }
        }
        return file;
    }

  private:
    // Gives 0 to n - 1. For n of 0 or less it gives 0, which keeps the distribution's bounds in
    // order but is not a usable index, so callers test for an empty container first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(random_); }

    QByteArray flipped(QByteArray file) {
        if (file.isEmpty()) return file;
        // Characters that mean something in JSON, so that a replacement often changes the
        // structure or a number instead of only spoiling a name.
        static constexpr char kChars[] = "{}[],:\"0123456789.-+eE tfnul\\";
        const int at = pick(int(file.size()));
        // Half the time a single bit is flipped, which can also give control characters and broken
        // UTF-8; otherwise a character from the list is put in. The - 1 below leaves out the
        // string's terminating zero.
        if (pick(2) == 0)
            file[at] = char(file[at] ^ char(1 << pick(8)));
        else
            file[at] = kChars[pick(int(sizeof kChars) - 1)];
        return file;
    }

    QJsonValue oddValue() {
        // Values on or just past the limits of various fields: 2.5000001 for an index,
        // 4.999999999999 and 120.0000001 for a prism's apex, 65 for the bounces, 1001 for the
        // rays. 1e308 is finite, but multiplied by four to bench units it becomes infinite. The
        // rest are wrong types, or names valid in one field and not in another.
        const QJsonValue values[] = {
            0,           -0.0,      1e308,          -1e308,       1e-300,        0.5,
            -1,          2.5000001, 4.999999999999, 120.0000001,  1000,          1001,
            64,          65,        -180,           180,          true,          QJsonValue::Null,
            u"custom"_s, u"BK7"_s,  u"x"_s,         QJsonArray{}, QJsonObject{}, 1e15,
            -500.0000001};
        return values[pick(int(std::size(values)))];
    }

    // Edits one object of the file, chosen at random: the file itself, its source or an
    // element. A file that is no longer JSON is left as it is.
    QByteArray edited(const QByteArray& file, const std::function<void(QJsonObject&)>& change) {
        const QJsonDocument doc = QJsonDocument::fromJson(file);
        if (!doc.isObject()) return file;
        QJsonObject root = doc.object();
        QJsonArray elements = root.value(u"elements"_s).toArray();
        // 0 picks the root, 1 the source, and from 2 on the element at which - 2. With five
        // elements pick(7) gives 0 to 6, so the last one is reached as 6 - 2 = 4.
        const int which = pick(int(elements.size()) + 2);
        if (which == 0) {
            change(root);
        } else if (which == 1) {
            // If an earlier step removed the source or made it something other than an object,
            // this is an empty object. The changes then find no keys, and an empty source is
            // written back, which is one more fault for the reader to report.
            QJsonObject source = root.value(u"source"_s).toObject();
            change(source);
            root.insert(u"source"_s, source);
        } else {
            QJsonObject element = elements.at(which - 2).toObject();
            change(element);
            elements.replace(which - 2, element);
            root.insert(u"elements"_s, elements);
        }
        return QJsonDocument(root).toJson();
    }

    // Swaps the values of two fields of one object, or of an element with the source.
    QByteArray swapped(const QByteArray& file) {
        const QJsonDocument doc = QJsonDocument::fromJson(file);
        if (!doc.isObject()) return file;
        QJsonObject root = doc.object();
        QJsonArray elements = root.value(u"elements"_s).toArray();
        QJsonObject source = root.value(u"source"_s).toObject();
        // Without elements or a usable source there is nothing to swap between them, so the swap
        // stays within one object. The same is done half the time when both are there.
        if (elements.isEmpty() || source.isEmpty() || pick(2) == 0) {
            return edited(file, [&](QJsonObject& o) {
                const QStringList keys = o.keys();
                if (keys.size() < 2) return;
                // The two picks are independent and may name the same field, in which case the
                // object stays as it was.
                const QString a = keys[pick(int(keys.size()))], b = keys[pick(int(keys.size()))];
                // Kept before the first insert overwrites it; otherwise both fields would end with
                // the value of b.
                const QJsonValue va = o.value(a);
                o.insert(a, o.value(b));
                o.insert(b, va);
            });
        }
        const int i = pick(int(elements.size()));
        QJsonObject element = elements.at(i).toObject();
        const QStringList ek = element.keys(), sk = source.keys();
        // An earlier step may have replaced the element with a number or an empty object, which
        // leaves no key to pick.
        if (ek.isEmpty() || sk.isEmpty()) return file;
        const QString a = ek[pick(int(ek.size()))], b = sk[pick(int(sk.size()))];
        const QJsonValue va = element.value(a);
        // The fields need not match: an element's radius may receive the source's "type", or a
        // count of rays. This gives wrong types and values that are plausible elsewhere, in a file
        // that is still valid JSON.
        element.insert(a, source.value(b));
        source.insert(b, va);
        elements.replace(i, element);
        root.insert(u"elements"_s, elements);
        root.insert(u"source"_s, source);
        return QJsonDocument(root).toJson();
    }

    // Each pick advances this generator, so adding, removing or reordering picks changes every
    // later file of the run.
    std::mt19937 random_;
};

// Thousands of mangled files, each read: an experiment whose every value is in its range (and
// which traces), or a message. The sanitizer build runs this too.
TEST(DocumentMangled, GivesAnExperimentInRangeOrAMessage) {
    // The base once more with the point source, reflections and white light on, so that mangling
    // and tracing also reach those fields and paths.
    BenchSetup point = base();
    point.source.kind = Source::Kind::Point;
    point.bench.followReflections = true;
    point.whiteLight = true;
    const QByteArray originals[] = {writeExperiment(base()), writeExperiment(point),
                                    writeExperiment(lowestValues()),
                                    writeExperiment(highestValues())};
    Mangler mangle(20270103u);
    int valid = 0, refused = 0;
    for (int run = 0; run < 4000; ++run) {
        // The four originals take turns, 1000 runs each. The generator is shared, so the file of a
        // given run depends on all the runs before it.
        const QByteArray file = mangle(originals[run % std::size(originals)]);
        const ExperimentRead read = readExperiment(file);
        if (read.ok()) {
            ++valid;
            EXPECT_TRUE(read.message.isEmpty());
            // Adds the mangled file to any failure reported in this block, which is what is needed
            // to reproduce it.
            SCOPED_TRACE(file.toStdString());
            expectWithinRanges(*read.setup);
            // What is read traces (a few rays of it).
            BenchSetup few = *read.setup;
            // The limit allows 1000 rays, which over thousands of files would make the test slow.
            // A copy with at most 5 is traced, after the ranges were checked on the setup as read.
            // Both sources are cut down, so it does not matter which one is in use.
            few.source.beam.rays = std::min(few.source.beam.rays, 5);
            few.source.point.rays = std::min(few.source.point.rays, 5);
            const BenchTrace trace = traceBench(few);
            EXPECT_FALSE(trace.colours.empty());
        } else {
            ++refused;
            EXPECT_FALSE(read.message.isEmpty()) << file.toStdString();
        }
        // Stops at the first bad file, so that one fault does not fill the log thousands of times.
        // The counts below may then fail as well, merely because the loop ended early.
        if (HasFailure()) break;
    }
    // Both outcomes are exercised.
    EXPECT_GT(valid, 100);
    // These bounds are loose on purpose-made counts out of 4000: they only show that neither
    // branch of the loop has gone nearly unused, for example because the mangling became too weak
    // or so strong that hardly a file is read.
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace lumera
