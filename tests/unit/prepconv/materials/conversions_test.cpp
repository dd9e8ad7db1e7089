// Conversions between material constants.  Reference values come from an
// exact rational computation (Python fractions) of the same formulas:
//
//   from fractions import Fraction as F
//   eps0 = 8.854194128289e-12
//   s11, s12, s13, s33, s44 = 12.3e-12, -4.05e-12, -5.31e-12, 15.5e-12, 39.0e-12
//   d15, d31, d33 = 496e-12, -123e-12, 289e-12
//   e11t, e33t = 1475 * eps0, 1300 * eps0
//   tm, tp, td = 0.01, 0.002, 0.004
//   S = 6x6 class-6mm compliance (s66 = 2 (s11 - s12)); D = [[0,0,0,0,d15,0],
//       [0,0,0,d15,0,0], [d31,d31,d33,0,0,0]]; Si = exact inverse of S
//       (Gauss-Jordan on Fractions)
//   K = D Si D^T;  eps_s = eps_t - K;  eps_s'' = -td eps_t - (tm - 2 tp) K
//   -> eps_s diag  6.75183377512371e-09, 6.75183377512371e-09, 5.872327251363322e-09
//   -> eps_s'' diag -9.00883607415205e-11, -9.00883607415205e-11, -7.987056015957708e-11
//   and K11 = d15^2 / s44 = 6.308102564102566e-09 by hand (the shear block is diagonal).
//
//   Magnetostrictive (test_materials.h): s 12.5, -4, -6, 25, 40 (e-12), d15 28e-9,
//   d31 -5.3e-9, d33 11e-9, mu 5 mu0, 4 mu0, tm 0.02, tp 0.005, td 0.03:
//   R = -td (muS + K') - (tm - 2 tp) K'
//   -> mu_s_prime -9.72495559216e-07, -9.72495559216e-07, -4.451167320703089e-07
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prepconv/materials/crystal_class.h"
#include "prepconv/materials/property_conversions.h"
#include "test_materials.h"

namespace {

material completed_ceramic(bool with_losses) {
    material m = class_6mm_ceramic(with_losses);
    complete_matrices_by_crystal_class(m);
    return m;
}

void expect_relative(double actual, double expected, double tolerance = 1e-13) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance);
}

TEST(Conversions, ClampedPermittivityOfA6mmCeramic) {
    material m = completed_ceramic(false);
    ASSERT_EQ(calc_eps_s(m), 0);
    expect_relative(m.eps_s[0][0], 6.75183377512371e-09);
    expect_relative(m.eps_s[1][1], 6.75183377512371e-09);
    expect_relative(m.eps_s[2][2], 5.872327251363322e-09);
    expect_relative(m.eps_t[0][0] - m.eps_s[0][0], 496e-12 * 496e-12 / 39.0e-12, 1e-12);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j) {
                EXPECT_EQ(m.eps_s[i][j], 0.0);
            }
}

TEST(Conversions, LossPartOfThePermittivityFromEitherPermittivity) {
    material m = completed_ceramic(true);
    ASSERT_EQ(calc_eps_s_prime_from_eps_t(m), 0);
    expect_relative(m.eps_s_prime[0][0], -9.00883607415205e-11);
    expect_relative(m.eps_s_prime[1][1], -9.00883607415205e-11);
    expect_relative(m.eps_s_prime[2][2], -7.987056015957708e-11);
    // (-td) x (+0) - (+0) x (tm - 2 tp): the off-diagonal entries are -0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j) {
                EXPECT_EQ(m.eps_s_prime[i][j], 0.0);
                EXPECT_TRUE(std::signbit(m.eps_s_prime[i][j]));
            }

    // Given the clamped permittivity instead, the free one is rebuilt as
    // eps_s + K and the same loss part follows.
    // The free permittivity is not read.
    material clamped = completed_ceramic(true);
    for (int i = 0; i < 3; ++i) clamped.eps_t[i][i] = 0;
    clamped.eps_s[0][0] = clamped.eps_s[1][1] = 6.75183377512371e-09;
    clamped.eps_s[2][2] = 5.872327251363322e-09;
    ASSERT_EQ(calc_eps_s_prime_from_eps_s(clamped), 0);
    for (int i = 0; i < 3; ++i) expect_relative(clamped.eps_s_prime[i][i], m.eps_s_prime[i][i], 1e-12);
}

TEST(Conversions, NoLossTangentsGiveANegativeZeroLossPart) {
    // E x (-0) is -0 for E >= +0 and K x 0 is +0 for K >= +0: every entry
    // of -td E - (tm - 2 tp) K is -0 (the ceramic's K has no negative entry).
    for (bool from_clamped : {false, true}) {
        material m = completed_ceramic(false);
        if (from_clamped) {
            ASSERT_EQ(calc_eps_s(m), 0);
        }
        ASSERT_EQ(from_clamped ? calc_eps_s_prime_from_eps_s(m) : calc_eps_s_prime_from_eps_t(m), 0);
        for (auto &row : m.eps_s_prime)
            for (double v : row) {
                EXPECT_EQ(v, 0.0);
                EXPECT_TRUE(std::signbit(v)) << "from clamped " << from_clamped;
            }
    }
}

TEST(Conversions, LossPartOfThePermeabilityOfAMagnetostrictiveMaterial) {
    material m = magnetostrictive_rod();
    ASSERT_EQ(calc_mu_s_prime_from_mu_s(m), 0);
    expect_relative(m.mu_s_prime[0], -9.72495559216e-07);
    expect_relative(m.mu_s_prime[1], -9.72495559216e-07);
    expect_relative(m.mu_s_prime[2], -4.451167320703089e-07);
}

TEST(Conversions, ASingularComplianceLeavesTheRecordUnchanged) {
    material piezo = class_6mm_ceramic(true);
    std::memset(piezo.s_e, 0, sizeof piezo.s_e);
    piezo.eps_s[0][0] = 1e-9;
    piezo.eps_s_prime[1][1] = 42;
    const material before = piezo;
    EXPECT_EQ(calc_eps_s(piezo), -1);
    EXPECT_EQ(calc_eps_s_prime_from_eps_t(piezo), -1);
    EXPECT_EQ(calc_eps_s_prime_from_eps_s(piezo), -1);
    EXPECT_EQ(std::memcmp(piezo.eps_s, before.eps_s, sizeof piezo.eps_s), 0);
    EXPECT_EQ(std::memcmp(piezo.eps_s_prime, before.eps_s_prime, sizeof piezo.eps_s_prime), 0);

    material rod = magnetostrictive_rod();
    rod.s44h = 0;  // two zero rows
    rod.mu_s_prime[0] = 7;
    EXPECT_EQ(calc_mu_s_prime_from_mu_s(rod), -1);
    EXPECT_EQ(rod.mu_s_prime[0], 7.0);
    EXPECT_EQ(rod.mu_s_prime[2], 0.0);
}

}  // namespace
