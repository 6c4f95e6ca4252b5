/*
 * Turns a setup and its finished trace into Czech source text for translation, without tracing or
 * changing anything. The setup chooses the wording (beam or point source, white light, spectrum,
 * custom material) and the trace supplies the measured results, so both must come from the same
 * state or the labels will not fit the numbers. readoutLines() gathers lines from the small
 * helpers in display order, while describeExperiment() fits phrases into one sentence. Lengths in
 * both go through millimetresText(), which divides world units by kUnitsPerMm. Results that may be
 * absent are tested first, and their line is left out or replaced by words.
 */
#include "app/live/livereadout.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace lumera {

namespace {

// Gives the free functions here a static tr() under the context lumera::LiveReadout. Translations
// are looked up by that context, so renaming it would lose the existing ones.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(lumera::LiveReadout)
};

using Kind = optics::AxialImage::Kind;

// The line of the focus of the beam, or of the image of the point source, with its kind.
QString imageLine(const optics::AxialImage& image, bool pointSource) {
    // Stays empty for an image without a finite distance; the texts for those kinds have no %1 to
    // fill.
    const QString at = image.finite() ? millimetresText(image.distance) : QString();
    if (!pointSource) {
        switch (image.kind) {
            case Kind::Real:
                return Texts::tr("Paraxiální ohnisko F′: %1 mm od středu čočky (skutečné)").arg(at);
            case Kind::Virtual:
                return Texts::tr("Paraxiální ohnisko F′: %1 mm od středu čočky (zdánlivé)").arg(at);
            case Kind::AtInfinity:
                return Texts::tr("Paraxiální ohnisko: v nekonečnu");
            case Kind::None:
                // Leaves the switch for the return below it, which also gives the function a
                // result should the kind match no case.
                break;
        }
        return Texts::tr("Paraxiální ohnisko: žádné (n1 = n2, paprsky se nelámou)");
    }
    switch (image.kind) {
        case Kind::Real:
            return Texts::tr("Paraxiální obraz zdroje A′: %1 mm od středu čočky (skutečný)")
                .arg(at);
        case Kind::Virtual:
            return Texts::tr("Paraxiální obraz zdroje A′: %1 mm od středu čočky (zdánlivý)")
                .arg(at);
        case Kind::AtInfinity:
            return Texts::tr("Paraxiální obraz zdroje: v nekonečnu (paprsky vystupují rovnoběžně)");
        case Kind::None:
            break;
    }
    return Texts::tr("Paraxiální obraz zdroje: žádný (n1 = n2, paprsky se nelámou)");
}

// Gives one line, or two when the marginal ray also crossed the axis inside the lens. The source
// inside the lens is tested first, so its explanation wins whatever the marginal holds, and the
// marginal is dereferenced only once it is known to exist.
QStringList marginalLines(const ColourTrace& colour, const LiveTrace& trace) {
    if (trace.sourceInLens) return {Texts::tr("Okrajový paprsek: zdroj leží uvnitř čočky")};
    if (!colour.marginal)
        return {Texts::tr("Okrajový paprsek: žádný paprsek, který čočkou prošel, osu neprotíná")};
    const MarginalRay& m = *colour.marginal;
    // The height loses its sign: a ray 5 mm below the axis reads "5.00" like one 5 mm above. The
    // crossing's distance keeps its sign, which tells the side of the lens centre.
    const QString height = millimetresText(std::fabs(m.height));
    const QString at = millimetresText(m.crossing.distance);
    QStringList lines;
    lines << (m.crossing.kind == optics::CrossingKind::Real
                  ? Texts::tr("Okrajový paprsek ve výšce %1 mm protíná osu v M: %2 mm od středu")
                        .arg(height, at)
                  : Texts::tr("Okrajový paprsek ve výšce %1 mm protíná osu v M: %2 mm od středu "
                              "(zdánlivý průsečík)")
                        .arg(height, at));
    if (m.inside)
        lines << Texts::tr("Okrajový paprsek protíná osu už uvnitř čočky: %1 mm od středu")
                     .arg(millimetresText(m.inside->distance));
    return lines;
}

// An image's distance in a list of the colours', "∞" at infinity, "–" where there is none.
QString listed(const optics::AxialImage& image) {
    if (image.finite()) return millimetresText(image.distance);
    return image.kind == Kind::AtInfinity ? QStringLiteral("∞") : QStringLiteral("–");
}

// A wavelength as the readout writes it: "556 nm".
QString nanometres(double nm) {
    // Rounded to whole nanometres, so 587.6 is written as 588.
    return Texts::tr("%1 nm").arg(QLocale().toString(nm, 'f', 0));
}

// The spectrum's lines: the foci (images) of its shortest, middle and longest wavelength and the
// longitudinal chromatic aberration between the extremes; none of that for the custom n.
QStringList spectrumLines(const LiveTrace& trace, bool point, bool custom) {
    if (custom) return {Texts::tr("Vlastní n nemá disperzi: všechny vlnové délky se lámou stejně")};
    const ColourTrace& shortest = trace.shortest();
    const ColourTrace& longest = trace.longest();
    QStringList each;
    // Iterates over pointers because a braced list of values would copy each ColourTrace with its
    // rays.
    for (const ColourTrace* c : {&shortest, &trace.middle(), &longest})
        each << QStringLiteral("%1 %2").arg(nanometres(c->wavelengthNm), listed(c->image));
    const QString joined = each.join(QStringLiteral(", "));
    QStringList lines;
    lines << (point ? Texts::tr("Obrazy zdroje [mm]: %1").arg(joined)
                    : Texts::tr("Ohniska [mm]: %1").arg(joined));
    // The longest wavelength fills %1 and the shortest %2, so the label reads as longest minus
    // shortest; swapping them would contradict the sign of the value in %3.
    if (const std::optional<double> chromatic = trace.chromaticAberration())
        lines << (point ? Texts::tr("Podélná barevná vada s′(%1) − s′(%2): %3 mm")
                        : Texts::tr("Podélná barevná vada f(%1) − f(%2): %3 mm"))
                     .arg(nanometres(longest.wavelengthNm), nanometres(shortest.wavelengthNm),
                          millimetresText(*chromatic));
    return lines;
}

}  // namespace

QString millimetresText(double units) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // The zero test uses the same two decimals as the output: -0.004 mm gives -0.4, rounds to zero
    // and is written as 0.00, while -0.006 mm gives -0.6, rounds to -1 and keeps its sign as
    // -0.01.
    const double mm = units / kUnitsPerMm;
    // What rounds to zero is written as zero, without a sign.
    return locale.toString(std::round(mm * 100) == 0 ? 0.0 : mm, 'f', 2);
}

// The middle colour stands for the whole trace in the focus, marginal ray, spherical aberration
// and total reflection lines; the other colours appear only in the chromatic part.
QStringList readoutLines(const LiveSetup& setup, const LiveTrace& trace) {
    const bool point = setup.source == SourceKind::Point;
    const ColourTrace& middle = trace.middle();
    QStringList lines;
    lines << imageLine(middle.image, point);
    lines << marginalLines(middle, trace);
    // Tests whether a value exists, not whether it differs from zero: an aberration of exactly 0
    // still gets its line, as 0.00.
    if (const std::optional<double> lsa = middle.sphericalAberration())
        lines << (point ? Texts::tr("Podélná sférická vada M − A′: %1 mm")
                        : Texts::tr("Podélná sférická vada M − F′: %1 mm"))
                     .arg(millimetresText(*lsa));
    // The spectrum flag counts only together with white light; set alone, it adds no chromatic
    // lines.
    if (setup.whiteLight && setup.spectrum) {
        lines << spectrumLines(trace, point, setup.material == optics::Material::Custom);
    } else if (setup.whiteLight) {
        if (setup.material == optics::Material::Custom) {
            lines << Texts::tr("Vlastní n nemá disperzi: C, d i F se lámou stejně");
        } else {
            QStringList each;
            const char* names[] = {"C", "d", "F"};
            // Names are paired with colours by index, so the trace must hold them in the order C,
            // d, F. The bound of 3 keeps the index within names, and a shorter trace gives a
            // shorter list.
            for (std::size_t i = 0; i < trace.colours.size() && i < 3; ++i)
                each << QStringLiteral("%1 %2").arg(QLatin1String(names[i]),
                                                    listed(trace.colours[i].image));
            const QString joined = each.join(QStringLiteral(", "));
            lines << (point ? Texts::tr("Obrazy zdroje [mm]: %1").arg(joined)
                            : Texts::tr("Ohniska [mm]: %1").arg(joined));
            if (const std::optional<double> chromatic = trace.chromaticAberration())
                lines << (point ? Texts::tr("Podélná barevná vada s′(C) − s′(F): %1 mm")
                                : Texts::tr("Podélná barevná vada f(C) − f(F): %1 mm"))
                             .arg(millimetresText(*chromatic));
        }
    }
    // A lone ray gets its own sentence, since the counting form would read "1 z 1".
    if (middle.totallyReflected > 0)
        lines << (middle.rays.size() == 1
                      ? Texts::tr("Paprsek se na rozhraní totálně odráží")
                      : Texts::tr("%1 z %2 paprsků se na rozhraní totálně odráží")
                            .arg(middle.totallyReflected)
                            .arg(middle.rays.size()));
    if (trace.offAxis)
        lines << Texts::tr(
            "Zdroj mimo osu: vzdálenosti podél přímky zdroj – střed čočky "
            "(čárkovaně)");
    lines << Texts::tr("Vzdálenosti od středu čočky, kladné ve směru světla");
    return lines;
}

QString describeExperiment(const LiveSetup& setup, const LiveTrace& trace) {
    const ColourTrace& middle = trace.middle();
    const bool beam = setup.source == SourceKind::Beam;
    // tr() itself replaces %n with the ray count and picks the plural form for it; arg() then
    // fills %1. The count is the one set, not the number of rays that got through.
    const QString source =
        beam
            ? Texts::tr("rovnoběžný svazek %n paprsků o poloviční výšce %1 mm", nullptr, setup.rays)
                  .arg(millimetresText(setup.halfHeight))
            : Texts::tr("bodový zdroj v bodě [%1; %2] mm", nullptr)
                  .arg(millimetresText(setup.pointSource.x), millimetresText(setup.pointSource.y));
    const optics::AxialImage& image = middle.image;
    const QString at = image.finite() ? millimetresText(image.distance) : QString();
    QString mark;
    // Whole phrases are kept per source and kind because the Czech adjective agrees with its noun
    // (skutečné ohnisko, skutečný obraz). A new kind needs a case in both switches, or mark stays
    // empty and the sentence ends in ", .".
    if (beam) {
        switch (image.kind) {
            case Kind::Real:
                mark = Texts::tr("skutečné paraxiální ohnisko %1 mm od středu čočky").arg(at);
                break;
            case Kind::Virtual:
                mark = Texts::tr("zdánlivé paraxiální ohnisko %1 mm od středu čočky").arg(at);
                break;
            case Kind::AtInfinity:
                mark = Texts::tr("paraxiální ohnisko v nekonečnu");
                break;
            case Kind::None:
                mark = Texts::tr("bez paraxiálního ohniska, protože n1 = n2");
                break;
        }
    } else {
        switch (image.kind) {
            case Kind::Real:
                mark = Texts::tr("skutečný paraxiální obraz zdroje %1 mm od středu čočky").arg(at);
                break;
            case Kind::Virtual:
                mark = Texts::tr("zdánlivý paraxiální obraz zdroje %1 mm od středu čočky").arg(at);
                break;
            case Kind::AtInfinity:
                mark = Texts::tr("paraxiální obraz zdroje v nekonečnu");
                break;
            case Kind::None:
                mark = Texts::tr("bez obrazu zdroje, protože n1 = n2");
                break;
        }
    }
    // All four values go into one arg() call, which substitutes them in a single pass, so the text
    // of source and mark is not searched for placeholders again. The lens position is its x in the
    // world, whereas the distance within mark is counted from the lens centre.
    return Texts::tr("Kulová čočka o poloměru %1 mm se středem na ose v x = %2 mm, %3, %4.")
        .arg(millimetresText(setup.radius), millimetresText(setup.lensX), source, mark);
}

}  // namespace lumera
