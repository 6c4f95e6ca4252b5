/*
 * Writes a bench setup as JSON text, reads such text back with checks, and lists the built-in
 * examples. Writing converts values to the file's units and nests finished pieces of text, source
 * and elements inside the root object. Reading parses the file, checks its header, then takes the
 * root fields, the source and the elements through readers that share one error string; the first
 * fault stays there and the setup is handed over only if there was none. The two directions share
 * no description of the fields, so a key changed in one must be changed in the other.
 */
#include "experiment/document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "experiment/livetrace.h"
#include "optics/units.h"

// The examples live in the library's resources (data/examples.qrc); a static library's
// resources are linked in only when something names them.
static void initExampleResources() {
    // The macro declares a function of the global namespace, so this wrapper has to stay outside
    // `lumera`.
    Q_INIT_RESOURCE(examples);
}

namespace lumera {

namespace {

// Gives the free functions below a tr() with a translation context of its own, as they belong to
// no QObject.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::ExperimentFile)
};

// Written into each file and demanded by readHeader(), so a different string here would refuse the
// files already saved.
constexpr char kFormat[] = "lumera-experiment";
// Must equal both the context in Texts and the one in kExamples: titles are marked under that name
// and looked up under this one, and a mismatch would leave them untranslated.
constexpr char kTextContext[] = "lumera::ExperimentFile";

// --- Units: the file counts in millimetres and degrees, the bench in world units and radians.

enum class Unit { Length, Angle, Plain };

// With 4 units to the millimetre, a radius of 100 units goes into the file as 25.
double toFile(double internal, Unit unit) {
    switch (unit) {
        case Unit::Length:
            return internal / kUnitsPerMm;
        case Unit::Angle:
            return internal * (180.0 / std::numbers::pi);
        case Unit::Plain:
            break;
    }
    return internal;
}

// Undoes toFile() except for rounding in the last digits, which is why readable() tries its
// candidates through this function instead of comparing them in the file's units.
double toInternal(double file, Unit unit) {
    switch (unit) {
        case Unit::Length:
            return file * kUnitsPerMm;
        case Unit::Angle:
            return file * (std::numbers::pi / 180.0);
        case Unit::Plain:
            break;
    }
    return file;
}

// --- Writing

// The number the file holds for an internal value: the fewest digits that read back to exactly
// that value (30°, not 29.999999999999996°), so that the file reads well and loses nothing.
double readable(double internal, Unit unit) {
    const double exact = toFile(internal, unit);
    // For 321 units (80.25 mm) one to three digits read back to something else, and four give 321
    // again. Seventeen digits identify any double, but the conversion back may still round to a
    // neighbour; then the unshortened value is used.
    for (int digits = 1; digits <= 17; ++digits) {
        const double shorter = QString::number(exact, 'g', digits).toDouble();
        // The comparison with 0 holds for -0.0 as well, and the literal drops its sign, so the
        // file shows no "-0".
        if (toInternal(shorter, unit) == internal) return shorter == 0 ? 0.0 : shorter;
    }
    return exact == 0 ? 0.0 : exact;
}

// One value as JSON text, written by QJsonDocument (its escapes and its numbers).
QByteArray json(const QJsonValue& value) {
    // QJsonDocument takes an array or an object at the top, not a bare value, so the value goes in
    // as a list of one and the brackets are cut off again: ["ball"] becomes "ball".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray number(double internal, Unit unit) {
    return json(readable(internal, unit));
}

QByteArray indent(int depth) {
    return QByteArray(4 * depth, ' ');
}

// QJsonObject keeps its keys sorted; the file lists them in the order a reader expects (the
// format first, the kind of each element before its numbers), so the objects are laid out
// here, each key and value written by QJsonDocument.
using Fields = std::vector<std::pair<const char*, QByteArray>>;

// `depth` is the level of the line on which the object opens. The caller has already placed that
// line, so the opening brace gets no indent; the fields go one level deeper and the closing brace
// back to `depth`. Field values are finished JSON text and are inserted as they are, so a nested
// object has to be built for its own depth beforehand.
QByteArray object(const Fields& fields, int depth) {
    QByteArray out = "{\n";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += indent(depth + 1) + json(QString::fromLatin1(fields[i].first)) + ": " +
               fields[i].second + (i + 1 < fields.size() ? ",\n" : "\n");
    }
    return out + indent(depth) + "}";
}

QByteArray array(const std::vector<QByteArray>& items, int depth) {
    // An empty bench still writes its list, because the reader treats a missing "elements" as a
    // fault.
    if (items.empty()) return "[]";
    QByteArray out = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += indent(depth + 1) + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent(depth) + "]";
}

struct MaterialName {
    optics::Material material;
    const char* name;
};
// Serves both directions: materialName() looks up the name to write and readMedium() the material
// to read. Renaming an entry makes files with the old name unreadable. A material without an entry
// is written as "custom", and the message in readMedium() repeats these names by hand, so a new
// one has to be added there too.
constexpr MaterialName kMaterialNames[] = {{optics::Material::Custom, "custom"},
                                           {optics::Material::BK7, "BK7"},
                                           {optics::Material::F2, "F2"},
                                           {optics::Material::Water, "water"},
                                           {optics::Material::Diamond, "diamond"}};

const char* materialName(optics::Material material) {
    for (const MaterialName& m : kMaterialNames)
        if (m.material == material) return m.name;
    return "custom";
}

void addMedium(Fields& fields, const Medium& medium) {
    fields.push_back({"material", json(QString::fromLatin1(materialName(medium.material)))});
    // Written whatever the material, so the custom index survives saving while a catalogue glass
    // is chosen.
    fields.push_back({"n", number(medium.customIndex, Unit::Plain)});
}

// The casts are unchecked, so kind() must name the element's real class. The type names and keys
// are those readElement() looks for. A kind without a case here would come out as an empty object,
// which the reader refuses because it has no "type".
QByteArray elementObject(const Element& element, int depth) {
    Fields f;
    // Adds one point as two lengths under the given keys; a screen uses it twice, once for each
    // end.
    const auto at = [&](const char* x, const char* y, optics::Vec2 p) {
        f.push_back({x, number(p.x, Unit::Length)});
        f.push_back({y, number(p.y, Unit::Length)});
    };
    switch (element.kind()) {
        case ElementKind::Ball: {
            const auto& e = static_cast<const BallLens&>(element);
            f.push_back({"type", json(QStringLiteral("ball"))});
            at("x", "y", e.centre);
            f.push_back({"radius", number(e.radius, Unit::Length)});
            addMedium(f, e.medium);
            break;
        }
        case ElementKind::ThickLens: {
            const auto& e = static_cast<const ThickLens&>(element);
            f.push_back({"type", json(QStringLiteral("thickLens"))});
            at("x", "y", e.centre);
            f.push_back({"r1", number(e.r1, Unit::Length)});
            f.push_back({"r2", number(e.r2, Unit::Length)});
            f.push_back({"thickness", number(e.thickness, Unit::Length)});
            f.push_back({"aperture", number(e.aperture, Unit::Length)});
            addMedium(f, e.medium);
            break;
        }
        case ElementKind::Plate: {
            const auto& e = static_cast<const Plate&>(element);
            f.push_back({"type", json(QStringLiteral("plate"))});
            at("x", "y", e.centre);
            f.push_back({"thickness", number(e.thickness, Unit::Length)});
            f.push_back({"halfHeight", number(e.halfHeight, Unit::Length)});
            f.push_back({"tilt", number(e.tilt, Unit::Angle)});
            addMedium(f, e.medium);
            break;
        }
        case ElementKind::Prism: {
            const auto& e = static_cast<const Prism&>(element);
            f.push_back({"type", json(QStringLiteral("prism"))});
            at("x", "y", e.centre);
            f.push_back({"apex", number(e.apex, Unit::Angle)});
            f.push_back({"side", number(e.side, Unit::Length)});
            f.push_back({"rotation", number(e.rotation, Unit::Angle)});
            addMedium(f, e.medium);
            break;
        }
        case ElementKind::Screen: {
            const auto& e = static_cast<const Screen&>(element);
            f.push_back({"type", json(QStringLiteral("screen"))});
            at("x1", "y1", e.first);
            at("x2", "y2", e.second);
            break;
        }
    }
    return object(f, depth);
}

// Only the kind in use is written. After reading, the other kind has its default values, whatever
// it held when the file was saved.
QByteArray sourceObject(const Source& source, int depth) {
    Fields f;
    if (source.kind == Source::Kind::Beam) {
        const BeamSource& b = source.beam;
        f = {{"type", json(QStringLiteral("beam"))},
             {"x", number(b.centre.x, Unit::Length)},
             {"y", number(b.centre.y, Unit::Length)},
             {"halfHeight", number(b.halfHeight, Unit::Length)},
             {"tilt", number(b.tilt, Unit::Angle)},
             {"rays", json(b.rays)}};
    } else {
        const PointSource& p = source.point;
        f = {{"type", json(QStringLiteral("point"))},
             {"x", number(p.at.x, Unit::Length)},
             {"y", number(p.at.y, Unit::Length)},
             {"halfAngle", number(p.halfAngle, Unit::Angle)},
             {"aim", number(p.aim, Unit::Angle)},
             {"rays", json(p.rays)}};
    }
    return object(f, depth);
}

// --- Reading

// Where a value is: in the file itself, in its source, or in its element number `element`
// (counted from 1, as the user counts them).
struct Place {
    enum class Kind { File, Source, Element };
    Kind kind = Kind::File;
    int element = 0;
};

// A text from the file, quoted and short enough for a message.
QString quoted(const QString& text) {
    constexpr int kMaxShown = 40;
    // Counted in UTF-16 units: a text of 40 is shown whole, one of 41 as its first 40 and an
    // ellipsis.
    const QString shown = text.size() > kMaxShown ? text.left(kMaxShown) + QChar(0x2026) : text;
    //: Quotation marks about a text from the file
    return Texts::tr("„%1“").arg(shown);
}

// A number of the file as it was written there (C locale: a point, no trailing zeros).
QString shown(double value) {
    const double size = std::fabs(value);
    // Sizes from 1e-6 up to 1e15 are written out in full and the rest with an exponent, so 1e20
    // does not fill the message with zeros. Zero lies below the lower limit and needs its own
    // test.
    const bool plain = size == 0 || (size >= 1e-6 && size < 1e15);
    return QString::number(value, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
}

// A range's bound in the file's units (5°, not 4.99999999971°).
QString shownBound(double value) {
    return QString::number(value, 'g', 10);
}

// A value worked out from the file's numbers, with the digits it needs to differ from `bound`.
QString shownAgainst(double value, double bound) {
    // Rounding could make a message contradict itself: 1.99999 against a bound of 2 is "2" with
    // four or five digits, which would read as 2 being less than 2. The sixth digit gives 1.99999,
    // and the loop stops there.
    for (int digits = 4; digits < 17; ++digits) {
        const QString s = QString::number(value, 'g', digits);
        if (s != shownBound(bound)) return s;
    }
    return shown(value);
}

// Puts the place in front of a finished sentence about a value. For an element the number is
// filled in before the text: `text` may quote the file, and a % sign in it would be taken for a
// placeholder if another arg() followed.
QString located(Place place, const QString& text) {
    switch (place.kind) {
        case Place::Kind::File:
            break;
        case Place::Kind::Source:
            //: A message about the source of the light: "zdroj: <what is wrong>"
            return Texts::tr("zdroj: %1").arg(text);
        case Place::Kind::Element:
            //: A message about an element, counted from 1: "prvek 2: <what is wrong>"
            return Texts::tr("prvek %1: %2").arg(place.element).arg(text);
    }
    return text;
}

// Names the place inside the sentence instead of in front of it, so callers pass the result to
// fail() and not to failHere(), which would name it twice.
QString missingField(Place place, const QString& key) {
    switch (place.kind) {
        case Place::Kind::File:
            break;
        case Place::Kind::Source:
            return Texts::tr("chybí pole „%1“ u zdroje").arg(key);
        case Place::Kind::Element:
            return Texts::tr("chybí pole „%1“ u prvku %2").arg(key).arg(place.element);
    }
    return Texts::tr("chybí pole „%1“").arg(key);
}

enum class Type { Number, Boolean, Text, Object, List };

QString typeName(Type type) {
    switch (type) {
        case Type::Number:
            return Texts::tr("číslo");
        case Type::Boolean:
            return Texts::tr("true, nebo false");
        case Type::Text:
            return Texts::tr("text v uvozovkách");
        case Type::Object:
            return Texts::tr("objekt JSON ve složených závorkách");
        case Type::List:
            return Texts::tr("seznam v hranatých závorkách");
    }
    return {};
}

QString wrongType(Place place, const QString& key, Type type) {
    switch (place.kind) {
        case Place::Kind::File:
            break;
        case Place::Kind::Source:
            //: %2 is what the field must hold: a number, true or false, a text...
            return Texts::tr("pole „%1“ u zdroje má být %2").arg(key, typeName(type));
        case Place::Kind::Element:
            return Texts::tr("pole „%1“ u prvku %2 má být %3")
                .arg(key)
                .arg(place.element)
                .arg(typeName(type));
    }
    return Texts::tr("pole „%1“ má být %2").arg(key, typeName(type));
}

// A quantity of the file: its key, its name in messages, its unit and its range (internal).
struct Quantity {
    const char* key;
    QString name;
    Unit unit;
    double lo, hi;
};

// `value`, `lo` and `hi` are already in the file's units here; `unit` only chooses the sign
// printed after them.
QString outOfRange(const QString& name, double value, Unit unit, double lo, double hi) {
    const QString v = shown(value), a = shownBound(lo), b = shownBound(hi);
    switch (unit) {
        case Unit::Length:
            //: "<quantity> <value> mm je mimo rozsah <min>–<max> mm"
            return Texts::tr("%1 %2 mm je mimo rozsah %3–%4 mm").arg(name, v, a, b);
        case Unit::Angle:
            return Texts::tr("%1 %2° je mimo rozsah %3–%4°").arg(name, v, a, b);
        case Unit::Plain:
            break;
    }
    return Texts::tr("%1 %2 je mimo rozsah %3–%4").arg(name, v, a, b);
}

// Reads the fields of one object of the file. The first fault found is kept in `error` (shared
// by the readers of a file) and the reads after it give defaults, so that a caller checks once
// at the end. Fields the format does not know are ignored: a file edited by hand may carry a
// note, and a later version 1 program may add a field an older one can do without.
class Reader {
  public:
    // Keeps its own copy of the object but only a reference to `error`, so that string must
    // outlive the reader. Readers given the same string stop together: a fault inside the source
    // also makes the root's reader fail.
    Reader(const QJsonObject& object, Place place, QString& error)
        : object_(object), place_(place), error_(error) {}

    // The message itself is the flag, so an empty one passed to fail() would count as no fault.
    bool failed() const { return !error_.isEmpty(); }
    void fail(const QString& message) {
        if (!failed()) error_ = message;
    }
    // A fault in this object's values, named with its place.
    void failHere(const QString& text) { fail(located(place_, text)); }

    bool has(const char* key) const { return object_.contains(QLatin1String(key)); }

    // The way to a field's value for the typed reads below. After an earlier fault it returns
    // without looking, so one mistake in the file does not set off a row of messages. Otherwise it
    // checks presence, then type, and an empty result means that `error` is filled.
    std::optional<QJsonValue> value(const char* key, Type type) {
        if (failed()) return std::nullopt;
        const QString name = QString::fromLatin1(key);
        const auto it = object_.constFind(name);
        if (it == object_.constEnd()) {
            fail(missingField(place_, name));
            return std::nullopt;
        }
        // A key holding null is present, so it is reported as having the wrong type and not as
        // missing.
        const QJsonValue v = it.value();
        const bool right =
            (type == Type::Number && v.isDouble()) || (type == Type::Boolean && v.isBool()) ||
            (type == Type::Text && v.isString()) || (type == Type::Object && v.isObject()) ||
            (type == Type::List && v.isArray());
        if (!right) {
            fail(wrongType(place_, name, type));
            return std::nullopt;
        }
        return v;
    }

    // A number in the file's units, checked against the range (given in internal units, so
    // compared in the file's with a margin for the conversion: 5° is the smallest apex), and
    // given back in internal units, within the range.
    double number(const Quantity& q) {
        const std::optional<double> v = finite(q);
        // On a fault the lower bound is returned: a usable number, but not one from the file, so
        // callers must check failed() before they draw conclusions from it.
        if (!v) return q.lo;
        const double lo = toFile(q.lo, q.unit), hi = toFile(q.hi, q.unit);
        // Grows with the bound but does not fall below 1e-9: a bound of 80 allows 8e-8 more, a
        // bound of 0.5 or of 0 allows 1e-9.
        const auto margin = [](double bound) { return 1e-9 * std::max(1.0, std::fabs(bound)); };
        if (*v < lo - margin(lo) || *v > hi + margin(hi)) {
            failHere(outOfRange(q.name, *v, q.unit, lo, hi));
            return q.lo;
        }
        // A value let through by the margin may lie just outside the internal range; clamping puts
        // it on the bound, so the rest of the program can rely on the limits exactly.
        return std::clamp(toInternal(*v, q.unit), q.lo, q.hi);
    }

    int integer(const char* key, const QString& name, int lo, int hi) {
        // The zeros are placeholders: finite() uses the key and the name and does not look at the
        // range.
        const std::optional<double> v = finite({key, name, Unit::Plain, 0, 0});
        if (!v) return lo;
        // Tested before the range, so 0.5 rays is reported as not whole and not as too few.
        if (std::floor(*v) != *v) {
            //: "<quantity> <value> není celé číslo"
            failHere(Texts::tr("%1 %2 není celé číslo").arg(name, shown(*v)));
            return lo;
        }
        // Compared as a double before the cast below, because converting a number such as 1e12 to
        // a 32-bit int is undefined.
        if (*v < lo || *v > hi) {
            failHere(outOfRange(name, *v, Unit::Plain, lo, hi));
            return lo;
        }
        return int(*v);
    }

    // False stands for a fault as well as for a false in the file; failed() tells them apart.
    bool boolean(const char* key) {
        const std::optional<QJsonValue> v = value(key, Type::Boolean);
        return v && v->toBool();
    }

    QString text(const char* key) {
        const std::optional<QJsonValue> v = value(key, Type::Text);
        return v ? v->toString() : QString();
    }

  private:
    std::optional<double> finite(const Quantity& q) {
        const std::optional<QJsonValue> v = value(q.key, Type::Number);
        if (!v) return std::nullopt;
        const double d = v->toDouble();
        // NaN has to be stopped here: each comparison with it is false, so it would pass the range
        // tests that follow.
        if (!std::isfinite(d)) {
            failHere(Texts::tr("%1 není konečné číslo").arg(q.name));
            return std::nullopt;
        }
        return d;
    }

    QJsonObject object_;
    Place place_;
    QString& error_;
};

// The same limits to which BenchModel::dragTo() clamps the source, so a source dragged to the edge
// can be saved and opened again.
Quantity positionX(const char* key = "x") {
    return {key, Texts::tr("poloha x"), Unit::Length, -kMaxPosition, kMaxPosition};
}
Quantity positionY(const char* key = "y") {
    return {key, Texts::tr("poloha y"), Unit::Length, -kMaxPosition, kMaxPosition};
}

optics::Vec2 readPosition(Reader& r) {
    const double x = r.number(positionX());
    const double y = r.number(positionY());
    return {x, y};
}

Medium readMedium(Reader& r) {
    Medium medium;
    const QString name = r.text("material");
    if (r.failed()) return medium;
    // The match is exact, letter case included: "BK7" is found, "bk7" is refused.
    const auto known =
        std::find_if(std::begin(kMaterialNames), std::end(kMaterialNames),
                     [&](const MaterialName& m) { return name == QLatin1String(m.name); });
    if (known == std::end(kMaterialNames)) {
        //: The names listed stay as the file writes them.
        r.failHere(Texts::tr("neznámý materiál %1 (známé jsou custom, BK7, F2, water, diamond)")
                       .arg(quoted(name)));
        return medium;
    }
    medium.material = known->material;
    // A catalogue material needs no index of its own; the file keeps the custom one the
    // element had, for when the user turns back to it.
    if (medium.material == optics::Material::Custom || r.has("n"))
        medium.customIndex =
            r.number({"n", Texts::tr("index lomu"), Unit::Plain, kMinIndex, kMaxIndex});
    return medium;
}

// A thick lens's surface radius: 0 for a flat one, otherwise at least kMinSize either sign.
double readSurface(Reader& r, const char* key, const QString& name) {
    // The range check cannot express the gap around zero, so it admits everything between the two
    // outer limits and the test below removes the values that are neither 0 nor at least kMinSize
    // in size.
    const double v = r.number({key, name, Unit::Length, -kMaxSurfaceRadius, kMaxSurfaceRadius});
    if (!r.failed() && v != 0 && std::fabs(v) < kMinSize)
        r.failHere(Texts::tr("%1 %2 mm má být 0 (rovinná plocha), nebo co do velikosti "
                             "nejméně %3 mm")
                       .arg(name, shown(toFile(v, Unit::Length)),
                            shownBound(toFile(kMinSize, Unit::Length))));
    return v;
}

std::unique_ptr<Element> readThickLens(Reader& r) {
    auto lens = std::make_unique<ThickLens>();
    lens->centre = readPosition(r);
    const QString first = Texts::tr("poloměr první plochy");
    const QString second = Texts::tr("poloměr druhé plochy");
    lens->r1 = readSurface(r, "r1", first);
    lens->r2 = readSurface(r, "r2", second);
    lens->thickness =
        r.number({"thickness", Texts::tr("tloušťka"), Unit::Length, kMinThickness, kMaxThickness});
    lens->aperture =
        r.number({"aperture", Texts::tr("poloviční výška"), Unit::Length, kMinSize, kMaxSize});
    lens->medium = readMedium(r);
    // The checks below compare fields with each other, so they make sense only if every field
    // really came from the file. After a fault some of them hold a bound in its place.
    if (r.failed()) return nullptr;
    for (const auto& [radius, name] : {std::pair{lens->r1, first}, std::pair{lens->r2, second}}) {
        // An arc reaches no higher than its own radius: with a radius of 20 mm and a half-height
        // of 25 mm the surface would end before the rim. A flat surface, stored as 0, has no such
        // limit and is skipped.
        if (radius != 0 && std::fabs(radius) < lens->aperture) {
            r.failHere(Texts::tr("%1 %2 mm je menší než poloviční výška čočky %3 mm")
                           .arg(name, shown(toFile(radius, Unit::Length)),
                                shown(toFile(lens->aperture, Unit::Length))));
            return nullptr;
        }
    }
    // The glass left at the rim, from the first surface's edge to the second's. Edges at x = 3 and
    // x = 1 give -2: the surfaces have crossed on the way there, although the thickness on the
    // axis was in range.
    const double edge = lens->secondEdgeX() - lens->firstEdgeX();
    if (edge < 0 || !lens->feasible()) {
        r.failHere(Texts::tr("plochy čočky se protínají před jejím okrajem (tloušťka na okraji "
                             "%1 mm); je třeba větší tloušťka nebo menší poloviční výška")
                       .arg(shownAgainst(toFile(edge, Unit::Length), 0)));
        return nullptr;
    }
    return lens;
}

// Returns null exactly when `error` has been filled, so the caller needs to test only the pointer.
// `number` is used for messages alone.
std::unique_ptr<Element> readElement(const QJsonValue& value, int number, QString& error) {
    const Place place{Place::Kind::Element, number};
    if (!value.isObject()) {
        // There is no object to give a Reader yet, so the message is stored directly. This
        // replaces nothing, as the caller gets here only while `error` is empty.
        error = Texts::tr("prvek %1 má být objekt JSON ve složených závorkách").arg(number);
        return nullptr;
    }
    Reader r(value.toObject(), place, error);
    const QString type = r.text("type");
    if (r.failed()) return nullptr;
    std::unique_ptr<Element> element;
    if (type == QLatin1String("ball")) {
        auto ball = std::make_unique<BallLens>();
        ball->centre = readPosition(r);
        ball->radius = r.number({"radius", Texts::tr("poloměr"), Unit::Length, kMinSize, kMaxSize});
        ball->medium = readMedium(r);
        element = std::move(ball);
    } else if (type == QLatin1String("thickLens")) {
        // May be null, but then the reader has failed too, and the check at the end of this
        // function covers it.
        element = readThickLens(r);
    } else if (type == QLatin1String("plate")) {
        auto plate = std::make_unique<Plate>();
        plate->centre = readPosition(r);
        plate->thickness = r.number(
            {"thickness", Texts::tr("tloušťka"), Unit::Length, kMinThickness, kMaxThickness});
        plate->halfHeight = r.number(
            {"halfHeight", Texts::tr("poloviční výška"), Unit::Length, kMinSize, kMaxSize});
        plate->tilt = r.number({"tilt", Texts::tr("sklon"), Unit::Angle, -kMaxTurn, kMaxTurn});
        plate->medium = readMedium(r);
        element = std::move(plate);
    } else if (type == QLatin1String("prism")) {
        auto prism = std::make_unique<Prism>();
        prism->centre = readPosition(r);
        prism->apex = r.number({"apex", Texts::tr("lámavý úhel"), Unit::Angle, kMinApex, kMaxApex});
        prism->side =
            r.number({"side", Texts::tr("délka strany"), Unit::Length, kMinSize, kMaxSize});
        prism->rotation =
            r.number({"rotation", Texts::tr("natočení"), Unit::Angle, -kMaxTurn, kMaxTurn});
        prism->medium = readMedium(r);
        element = std::move(prism);
    } else if (type == QLatin1String("screen")) {
        auto screen = std::make_unique<Screen>();
        const QString endX = Texts::tr("poloha x konce"), endY = Texts::tr("poloha y konce");
        // The ends have a limit of their own, kMaxScreenEnd, and the middle is held to
        // kMaxPosition further down.
        screen->first.x = r.number({"x1", endX, Unit::Length, -kMaxScreenEnd, kMaxScreenEnd});
        screen->first.y = r.number({"y1", endY, Unit::Length, -kMaxScreenEnd, kMaxScreenEnd});
        screen->second.x = r.number({"x2", endX, Unit::Length, -kMaxScreenEnd, kMaxScreenEnd});
        screen->second.y = r.number({"y2", endY, Unit::Length, -kMaxScreenEnd, kMaxScreenEnd});
        // Length and middle are worked out from all four numbers; a bound standing in for a failed
        // one would give a meaningless result.
        if (r.failed()) return nullptr;
        // In world units: ends at (0, 0) and (3, 4) mm are 12 and 16 units apart, which makes 20
        // units, or 5 mm in the message.
        const double length =
            std::hypot(screen->second.x - screen->first.x, screen->second.y - screen->first.y);
        if (length < kMinSize) {
            r.failHere(
                Texts::tr("stínítko je dlouhé %1 mm, nejméně má mít %2 mm")
                    .arg(shownAgainst(toFile(length, Unit::Length), toFile(kMinSize, Unit::Length)),
                         shownBound(toFile(kMinSize, Unit::Length))));
            return nullptr;
        }
        // The file gives no centre for a screen, so the limit that other elements meet as their x
        // and y are read can be checked only now.
        const optics::Vec2 middle = screen->position();
        if (std::fabs(middle.x) > kMaxPosition || std::fabs(middle.y) > kMaxPosition) {
            r.failHere(Texts::tr("střed stínítka leží dál než %1 mm od počátku")
                           .arg(shownBound(toFile(kMaxPosition, Unit::Length))));
            return nullptr;
        }
        element = std::move(screen);
    } else {
        r.failHere(Texts::tr("neznámý druh prvku %1").arg(quoted(type)));
    }
    // A failed number leaves a bound in its field, so an element that was only partly read is
    // thrown away.
    if (r.failed()) return nullptr;
    return element;
}

// The root's reader is used just to fetch the "source" object; a second reader on that object
// writes to the same `error`, so a fault found here shows in the root's failed() too. The result
// is filled as far as reading got, and only failed() says whether it may be used.
Source readSource(Reader& file, QString& error) {
    Source source;
    const std::optional<QJsonValue> value = file.value("source", Type::Object);
    if (!value) return source;
    Reader r(value->toObject(), {Place::Kind::Source, 0}, error);
    const QString type = r.text("type");
    if (r.failed()) return source;
    const QString rays = Texts::tr("počet paprsků");
    if (type == QLatin1String("beam")) {
        source.kind = Source::Kind::Beam;
        BeamSource& b = source.beam;
        b.centre = readPosition(r);
        b.halfHeight = r.number({"halfHeight", Texts::tr("poloviční výška svazku"), Unit::Length,
                                 kMinBeamHalfHeight, kMaxBeamHalfHeight});
        b.tilt = r.number({"tilt", Texts::tr("sklon"), Unit::Angle, -kMaxTilt, kMaxTilt});
        b.rays = r.integer("rays", rays, 1, kMaxBenchRays);
    } else if (type == QLatin1String("point")) {
        source.kind = Source::Kind::Point;
        PointSource& p = source.point;
        p.at = readPosition(r);
        // Zero is allowed: all the rays then leave along `aim`, one on top of another.
        p.halfAngle = r.number(
            {"halfAngle", Texts::tr("poloviční úhel vějíře"), Unit::Angle, 0, kMaxHalfAngle});
        p.aim = r.number({"aim", Texts::tr("směr"), Unit::Angle, -kMaxTurn, kMaxTurn});
        p.rays = r.integer("rays", rays, 1, kMaxBenchRays);
    } else {
        r.failHere(Texts::tr("neznámý druh zdroje %1").arg(quoted(type)));
    }
    return source;
}

// The format and the version, before anything else is read: a file of another program or of
// a newer one says so rather than what it lacks.
void readHeader(Reader& r, const QJsonObject& root) {
    // Asked separately, because the general message about a missing field would not say that the
    // file belongs to something else.
    if (!root.contains(QLatin1String("format"))) {
        r.fail(Texts::tr("soubor není pokus programu Lumera (chybí pole „format“)"));
        return;
    }
    const QString format = r.text("format");
    if (r.failed()) return;
    if (format != QLatin1String(kFormat)) {
        r.fail(Texts::tr("soubor není pokus programu Lumera (formát %1)").arg(quoted(format)));
        return;
    }
    // Read as a plain number instead of through integer(), whose range message could not tell a
    // newer file from one with an impossible version.
    const std::optional<QJsonValue> version = r.value("version", Type::Number);
    if (!version) return;
    const double v = version->toDouble();
    // Whole numbers from 1 to kExperimentVersion pass. 1.5 is refused as not whole, 0 as unknown,
    // and anything above the current version as coming from a newer program.
    if (!std::isfinite(v) || std::floor(v) != v) {
        r.fail(Texts::tr("verze souboru %1 není celé číslo").arg(shown(v)));
    } else if (v > kExperimentVersion) {
        r.fail(Texts::tr("soubor je z novější verze programu (verze %1)").arg(shown(v)));
    } else if (v < 1) {
        r.fail(Texts::tr("neznámá verze souboru %1").arg(shown(v)));
    }
}

}  // namespace

// Assembles the file from finished pieces. The depths follow the nesting: root 0, source and
// element list 1, each element 2.
QByteArray writeExperiment(const BenchSetup& setup) {
    const Bench& bench = setup.bench;
    std::vector<QByteArray> elements;
    elements.reserve(bench.elements.size());
    for (const auto& e : bench.elements) elements.push_back(elementObject(*e, 2));
    // This order is for people reading the file; readExperiment() finds fields by key and accepts
    // them in any order.
    const Fields file = {{"format", json(QString::fromLatin1(kFormat))},
                         {"version", json(kExperimentVersion)},
                         {"n1", number(bench.n1, Unit::Plain)},
                         {"followReflections", json(bench.followReflections)},
                         {"bounceLimit", json(bench.bounceLimit)},
                         {"whiteLight", json(setup.whiteLight)},
                         {"source", sourceObject(setup.source, 1)},
                         {"elements", array(elements, 1)}};
    return object(file, 0) + "\n";
}

// Goes from the whole to the parts: size, emptiness, JSON syntax, header, root fields, source,
// elements. Each stage relies on the ones before it, and the first fault ends up alone in
// `message`.
ExperimentRead readExperiment(const QByteArray& file) {
    ExperimentRead read;
    // Comes before parsing, so an oversized file costs no parsing time or memory.
    if (file.size() > kMaxExperimentBytes) {
        // Shifting by 20 divides by 1048576 and drops the remainder: 8388608 bytes are shown as 8
        // MB.
        read.message = Texts::tr("soubor je větší než %1 MB").arg(kMaxExperimentBytes >> 20);
        return read;
    }
    // The JSON parser would refuse a blank file as well, but with a message about syntax at some
    // character.
    if (file.trimmed().isEmpty()) {
        read.message = Texts::tr("soubor je prázdný");
        return read;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file, &parse);
    if (parse.error != QJsonParseError::NoError) {
        // Qt's offset counts the bytes read up to and with the one where the fault showed.
        //: %1 is the JSON reader's own description of the fault, %2 where it is in the file
        read.message = Texts::tr("soubor není ve formátu JSON: %1 (znak %2)")
                           .arg(parse.errorString())
                           .arg(parse.offset);
        return read;
    }
    if (!document.isObject()) {
        read.message = Texts::tr(
            "soubor není pokus programu Lumera (není v něm objekt JSON ve složených "
            "závorkách)");
        return read;
    }
    const QJsonObject root = document.object();
    // Another name for the result's own message: whatever a reader records is already in `read`
    // when the function returns.
    QString& error = read.message;
    // The empty place means the file itself, so faults in the root's fields are reported without a
    // prefix.
    Reader r(root, {}, error);
    readHeader(r, root);

    BenchSetup setup;
    Bench& bench = setup.bench;
    // There is no return after a bad header: the reads below see the fault, leave it as it is and
    // give lower bounds or false until the check after the list.
    bench.n1 = r.number({"n1", Texts::tr("index lomu okolí"), Unit::Plain, kMinIndex, kMaxIndex});
    bench.followReflections = r.boolean("followReflections");
    bench.bounceLimit =
        r.integer("bounceLimit", Texts::tr("nejvyšší počet odrazů"), 1, kMaxBounces);
    setup.whiteLight = r.boolean("whiteLight");
    setup.source = readSource(r, error);
    const std::optional<QJsonValue> list = r.value("elements", Type::List);
    // Covers the header, the root fields, the source and the list in one test. It also guards the
    // next step, since `list` is sure to hold a value only when nothing failed.
    if (r.failed()) return read;

    const QJsonArray elements = list->toArray();
    // The same limit at which BenchModel::addElement() stops, so a bench built in the program does
    // not exceed it when it is opened again.
    if (elements.size() > kMaxElements) {
        read.message = Texts::tr("pokus má %1 prvků, nejvýše smí mít %2")
                           .arg(elements.size())
                           .arg(kMaxElements);
        return read;
    }
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Stops at the first faulty element; those already read go away with the local setup.
        std::unique_ptr<Element> element = readElement(elements.at(i), int(i) + 1, error);
        if (!element) return read;
        bench.elements.push_back(std::move(element));
    }
    // Each return above this one leaves a message and no setup from the file; here the message is
    // empty. `bench` refers into `setup`, so it must not be used after the move.
    read.setup = std::move(setup);
    return read;
}

namespace {

// `file` is the resource's name without folder or suffix, and `title` is the untranslated title.
struct Example {
    const char* file;
    const char* title;
};
// The order here is the order exampleFiles() returns. The macro only marks a title for the
// translation tools and leaves the text unchanged; exampleTitle() translates it when asked, so the
// title follows the language in use at that time. Each entry needs a resource of the same name
// under /examples.
constexpr Example kExamples[] = {
    {"bodovy-zdroj", QT_TRANSLATE_NOOP("lumera::ExperimentFile", "Bodový zdroj a kulová čočka")},
    {"rovnobezny-svazek",
     QT_TRANSLATE_NOOP("lumera::ExperimentFile", "Rovnoběžný svazek a kulová čočka")},
    {"dve-cocky", QT_TRANSLATE_NOOP("lumera::ExperimentFile", "Dvě čočky")},
    {"plankonvexni-obe-strany",
     QT_TRANSLATE_NOOP("lumera::ExperimentFile", "Plankonvexní čočka obrácená oběma stranami")},
    {"hranol-bile-svetlo", QT_TRANSLATE_NOOP("lumera::ExperimentFile", "Hranol v bílém světle")},
    {"totalni-odraz-v-desce", QT_TRANSLATE_NOOP("lumera::ExperimentFile", "Totální odraz v desce")},
};

QString examplePath(const Example& e) {
    // "dve-cocky" becomes ":/examples/dve-cocky.json", where the leading colon makes Qt look in
    // the resources instead of on the disk.
    return QStringLiteral(":/examples/%1.json").arg(QLatin1String(e.file));
}

}  // namespace

QStringList exampleFiles() {
    // Has to run before anyone opens one of the returned paths, as they lead nowhere until the
    // resources are registered.
    initExampleResources();
    QStringList paths;
    for (const Example& e : kExamples) paths << examplePath(e);
    return paths;
}

// Works for any path: one that equals an example's resource path gets the translated title,
// another its own file name.
QString exampleTitle(const QString& path) {
    for (const Example& e : kExamples)
        if (examplePath(e) == path) return QCoreApplication::translate(kTextContext, e.title);
    // Drops only the last suffix, so "lens.v2.json" is titled "lens.v2".
    return QFileInfo(path).completeBaseName();
}

}  // namespace lumera
