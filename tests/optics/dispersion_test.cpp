// The catalogue's materials at the Fraunhofer lines against the figures their data sheets quote.

#include "optics/dispersion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumera::optics {
namespace {

struct Quoted {
    const char* name;
    Material material;
    double nC, nd, nF;  // to four decimals
    double abbe;        // to two
};
void PrintTo(const Quoted& q, std::ostream* os) {
    *os << q.name;
}

class Catalogue : public ::testing::TestWithParam<Quoted> {};

TEST_P(Catalogue, GivesTheQuotedIndicesAtTheFraunhoferLinesAndTheAbbeNumber) {
    const Quoted q = GetParam();
    EXPECT_NEAR(refractiveIndex(q.material, kLineC), q.nC, 0.5e-4);
    EXPECT_NEAR(refractiveIndex(q.material, kLineD), q.nd, 0.5e-4);
    EXPECT_NEAR(refractiveIndex(q.material, kLineF), q.nF, 0.5e-4);
    EXPECT_NEAR(abbeNumber(q.material), q.abbe, 0.05);
    // Normal dispersion: blue is refracted more than red.
    EXPECT_GT(refractiveIndex(q.material, 400.0), refractiveIndex(q.material, 800.0));
}

// Schott's data sheets for N-BK7 and F2; diamond and water from the handbooks.
INSTANTIATE_TEST_SUITE_P(
    Materials, Catalogue,
    ::testing::Values(Quoted{"BK7", Material::BK7, 1.5143, 1.5168, 1.5224, 64.17},
                      Quoted{"F2", Material::F2, 1.6150, 1.6200, 1.6321, 36.37},
                      Quoted{"Water", Material::Water, 1.3312, 1.3330, 1.3372, 55.7},
                      Quoted{"Diamond", Material::Diamond, 2.4099, 2.4175, 2.4355, 55.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogue, CustomIsThePlainIndexAtEveryWavelength) {
    for (double nm : {kLineC, kLineD, kLineF, 400.0})
        EXPECT_EQ(refractiveIndex(Material::Custom, nm, 1.61), 1.61);
}

}  // namespace
}  // namespace lumera::optics
