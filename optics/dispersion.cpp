#include "optics/dispersion.h"

#include <cmath>

namespace lumera::optics {

namespace {

// Sellmeier's formula with three terms, lambda in micrometres:
//   n^2 = 1 + sum B_i lambda^2 / (lambda^2 - C_i),  C_i in square micrometres.
struct Sellmeier {
    double b[3];
    double c[3];
    double index(double um) const {
        const double l2 = um * um;
        double n2 = 1.0;
        for (int i = 0; i < 3; ++i) n2 += b[i] * l2 / (l2 - c[i]);
        return std::sqrt(n2);
    }
};

// Cauchy's formula with two terms, lambda in micrometres: n = A + B / lambda^2.
struct Cauchy {
    double a;
    double b;
    double index(double um) const { return a + b / (um * um); }
};

// Schott optical glass data sheets, N-BK7 and F2 (the coefficients of the catalogue's
// Sellmeier dispersion formula, lambda in micrometres). The sheets quote n_d = 1.51680 and
// nu_d = 64.17 for N-BK7, n_d = 1.62004 and nu_d = 36.37 for F2.
constexpr Sellmeier kBK7{{1.03961212, 0.231792344, 1.01046945},
                         {0.00600069867, 0.0200179144, 103.560653}};
constexpr Sellmeier kF2{{1.34533359, 0.209073176, 0.937357162},
                        {0.00997743871, 0.0470450767, 111.886764}};

// Diamond: the Sellmeier formula of F. Peter, Z. Physik 15 (1923) 358, with two terms
// (B 0.3306 at 0.175 um and 4.3356 at 0.106 um); n_d = 2.4175, nu_d about 55.
constexpr Sellmeier kDiamond{{0.3306, 4.3356, 0.0}, {0.175 * 0.175, 0.106 * 0.106, 0.0}};

// Water at 20 degrees C: Cauchy's two terms fitted through the handbook figures n_d = 1.3330
// and nu_d = 55.7, so that n_F - n_C = 0.00598 (B over 1/lambda_F^2 - 1/lambda_C^2, then A from
// n_d).
constexpr Cauchy kWater{1.32393, 0.003130};

}  // namespace

double refractiveIndex(Material material, double wavelengthNm, double customIndex) {
    const double um = wavelengthNm / 1000.0;
    switch (material) {
        case Material::Custom:
            return customIndex;
        case Material::BK7:
            return kBK7.index(um);
        case Material::F2:
            return kF2.index(um);
        case Material::Water:
            return kWater.index(um);
        case Material::Diamond:
            return kDiamond.index(um);
    }
    return customIndex;
}

double abbeNumber(Material material) {
    const double nd = refractiveIndex(material, kLineD);
    return (nd - 1.0) / (refractiveIndex(material, kLineF) - refractiveIndex(material, kLineC));
}

}  // namespace lumera::optics
