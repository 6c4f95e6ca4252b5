#pragma once
// The refractive index of a lens material against the wavelength of the light, n(lambda), from
// its dispersion formula, and the Fraunhofer lines at which a glass catalogue quotes it.

#include <array>
#include <span>

namespace lumera::optics {

// Wavelengths in nanometres of the Fraunhofer lines: C (hydrogen, red), d (helium, yellow) and
// F (hydrogen, blue).
inline constexpr double kLineC = 656.2725;
inline constexpr double kLineD = 587.5618;
inline constexpr double kLineF = 486.1327;

// The lens materials of the catalogue, in the order the window offers them. Custom is a plain
// index, the same at every wavelength.
enum class Material { Custom, BK7, F2, Water, Diamond };

inline constexpr std::array<Material, 5> kMaterials = {
    Material::Custom, Material::BK7, Material::F2, Material::Water, Material::Diamond};

// n(lambda) of a catalogue material at a wavelength in nanometres (about 400 to 800 nm, where
// the formulas hold); for Custom, `customIndex` at every wavelength.
double refractiveIndex(Material material, double wavelengthNm, double customIndex = 1.0);

// The Abbe number (n_d - 1) / (n_F - n_C) of a catalogue material; 0 would be infinite for
// Custom, which has no dispersion, so Custom is not asked.
double abbeNumber(Material material);

}  // namespace lumera::optics
