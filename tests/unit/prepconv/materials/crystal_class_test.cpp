// Crystal-class completion of piezoelectric matrices.  The expected results
// are not restated entry by entry: every class is checked against the
// physics instead.  The completed compliance, coupling and permittivity
// tensors must be invariant under the symmetry operations of the class
// (tested with its generators), and the independent constants of the class
// must keep the values read.  For a generic input this pins every derived
// entry, its sign and every zero.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prepconv/materials/crystal_class.h"

namespace {

using mat3 = std::array<std::array<double, 3>, 3>;

const double c3 = -0.5, s3 = std::sqrt(3.0) / 2;  // 120 degrees
const double c6 = 0.5, s6 = std::sqrt(3.0) / 2;   // 60 degrees
const mat3 C2x = {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
const mat3 C2y = {{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
const mat3 C2z = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
const mat3 Mx = {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const mat3 My = {{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
const mat3 Mz = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
const mat3 C4z = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
const mat3 S4z = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}};  // 4-bar: inversion after C4z
const mat3 C3z = {{{c3, -s3, 0}, {s3, c3, 0}, {0, 0, 1}}};
const mat3 C6z = {{{c6, -s6, 0}, {s6, c6, 0}, {0, 0, 1}}};
const mat3 C3xyz = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};  // 3-fold axis along [111]

// Voigt index (0..5) of the tensor index pair (i, j).
int voigt(int i, int j) {
    static const int v[3][3] = {{0, 5, 4}, {5, 1, 3}, {4, 3, 2}};
    return v[i][j];
}
// Engineering shear strains count twice in the Voigt matrices.
double factor(int alpha) { return alpha < 3 ? 1.0 : 2.0; }

void expect_invariant(const material &m, const mat3 &R, const char *what) {
    double scale_s = 0, scale_d = 0, scale_e = 0;
    for (auto &row : m.s_e)
        for (double v : row) scale_s = std::max(scale_s, std::fabs(v));
    for (auto &row : m.d)
        for (double v : row) scale_d = std::max(scale_d, std::fabs(v));
    for (auto &row : m.eps_t)
        for (double v : row) scale_e = std::max(scale_e, std::fabs(v));

    // Compliance: s'_ijkl = R_ia R_jb R_kc R_ld s_abcd.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l) {
                    double sum = 0;
                    for (int a = 0; a < 3; ++a)
                        for (int b = 0; b < 3; ++b)
                            for (int c = 0; c < 3; ++c)
                                for (int d = 0; d < 3; ++d) {
                                    const int al = voigt(a, b), be = voigt(c, d);
                                    sum += R[i][a] * R[j][b] * R[k][c] * R[l][d] * m.s_e[al][be] /
                                           (factor(al) * factor(be));
                                }
                    const int al = voigt(i, j), be = voigt(k, l);
                    EXPECT_NEAR(sum * factor(al) * factor(be), m.s_e[al][be], 1e-9 * scale_s)
                        << what << " s" << al + 1 << be + 1;
                }
    // Coupling: d'_ijk = R_ia R_jb R_kc d_abc.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                double sum = 0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        for (int c = 0; c < 3; ++c) {
                            const int be = voigt(b, c);
                            sum += R[i][a] * R[j][b] * R[k][c] * m.d[a][be] / factor(be);
                        }
                const int be = voigt(j, k);
                EXPECT_NEAR(sum * factor(be), m.d[i][be], 1e-9 * scale_d)
                    << what << " d" << i + 1 << be + 1;
            }
    // Permittivity: R e R^T.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) sum += R[i][a] * R[j][b] * m.eps_t[a][b];
            EXPECT_NEAR(sum, m.eps_t[i][j], 1e-9 * scale_e) << what << " eps" << i + 1 << j + 1;
        }
}

// Every entry distinct, lower triangles unlike the upper ones (they must be
// discarded), negative values among them.
material generic_input(int symmetry_class) {
    material m;
    m.symmetry_class = symmetry_class;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            m.s_e[i][j] = (i <= j ? 1.0 : -7.0) * (10 * (i + 1) + (j + 1) + 0.37 * i * j) * 1e-12;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 6; ++j)
            m.d[i][j] = ((i + j) % 2 ? -1.0 : 1.0) * (10 * (i + 1) + (j + 1) + 0.13 * j) * 1e-12;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double rel = (i <= j ? 1.0 : 3.0) * (100 * (i + 1) + 10 * (j + 1) + 7 * i);
            m.eps_t_rel[i][j] = m.eps_s_rel[i][j] = rel;
            m.eps_t[i][j] = m.eps_s[i][j] = rel * EPSILON_0;
        }
    return m;
}

struct class_case {
    int code;
    const char *keyword;
    std::vector<mat3> generators;
    std::vector<int> s_kept;    // upper-triangle entries read from the data file
    std::vector<int> d_kept;
    std::vector<int> eps_kept;  // upper-triangle permittivity entries read
};

const std::vector<int> s_all = {11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26,
                                33, 34, 35, 36, 44, 45, 46, 55, 56, 66};
const std::vector<int> s_mono = {11, 12, 13, 15, 22, 23, 25, 33, 35, 44, 46, 55, 66};
const std::vector<int> s_ortho = {11, 12, 13, 22, 23, 33, 44, 55, 66};
const std::vector<int> s_tetra_low = {11, 12, 13, 16, 33, 44, 66};
const std::vector<int> s_tetra = {11, 12, 13, 33, 44, 66};
const std::vector<int> s_trig = {11, 12, 13, 14, 33, 44};
const std::vector<int> s_hex = {11, 12, 13, 33, 44};
const std::vector<int> uni = {11, 33};

const std::vector<class_case> cases = {
    {0, "CLASS_1", {}, s_all,
     {11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36},
     {11, 12, 13, 22, 23, 33}},
    {1, "CLASS_2", {C2y}, s_mono, {14, 16, 21, 22, 23, 25, 34, 36}, {11, 13, 22, 33}},
    {2, "CLASS_M", {My}, s_mono, {11, 12, 13, 15, 24, 26, 31, 32, 33, 35}, {11, 13, 22, 33}},
    {3, "CLASS_222", {C2x, C2y}, s_ortho, {14, 25, 36}, {11, 22, 33}},
    {4, "CLASS_MM2", {Mx, My}, s_ortho, {15, 24, 31, 32, 33}, {11, 22, 33}},
    {5, "CLASS_4", {C4z}, s_tetra_low, {14, 15, 31, 33}, uni},
    {6, "CLASS_4O", {S4z}, s_tetra_low, {14, 24, 31, 36}, uni},
    {7, "CLASS_422", {C4z, C2x}, s_tetra, {14}, uni},
    {8, "CLASS_4MM", {C4z, Mx}, s_tetra, {15, 31, 33}, uni},
    {9, "CLASS_4O2M", {S4z, C2x}, s_tetra, {14, 36}, uni},
    {10, "CLASS_3", {C3z}, {11, 12, 13, 14, 25, 33, 44}, {11, 14, 15, 22, 31, 33}, uni},
    {11, "CLASS_32", {C3z, C2x}, s_trig, {11, 14}, uni},
    {12, "CLASS_3M", {C3z, Mx}, s_trig, {15, 22, 31, 33}, uni},
    {13, "CLASS_6", {C6z}, s_hex, {14, 15, 31, 33}, uni},
    {14, "CLASS_6O", {C3z, Mz}, s_hex, {11, 22}, uni},
    {15, "CLLASS_622", {C6z, C2x}, s_hex, {14}, uni},
    {16, "CLASS_6MM", {C6z, Mx}, s_hex, {15, 31, 33}, uni},
    {17, "CLASS_6OM2", {C3z, Mz, Mx}, s_hex, {22}, uni},
    {18, "CLASSES_23_AND_4O3M", {C2z, C2x, C3xyz, S4z}, {11, 13, 44}, {14}, {11}},
};

int at_row(int ij) { return ij / 10 - 1; }
int at_col(int ij) { return ij % 10 - 1; }

TEST(CrystalClass, EveryClassIsSymmetricAndKeepsItsIndependentConstants) {
    for (const class_case &c : cases) {
        SCOPED_TRACE(c.keyword);
        const material read = generic_input(c.code);
        material m = read;
        complete_matrices_by_crystal_class(m);

        for (int ij : c.s_kept)
            EXPECT_EQ(m.s_e[at_row(ij)][at_col(ij)], read.s_e[at_row(ij)][at_col(ij)]) << "s" << ij;
        for (int ij : c.d_kept)
            EXPECT_EQ(m.d[at_row(ij)][at_col(ij)], read.d[at_row(ij)][at_col(ij)]) << "d" << ij;
        for (int ij : c.eps_kept) {
            const int i = at_row(ij), j = at_col(ij);
            EXPECT_EQ(m.eps_t[i][j], read.eps_t[i][j]) << "eps" << ij;
            EXPECT_EQ(m.eps_t_rel[i][j], read.eps_t_rel[i][j]);
            EXPECT_EQ(m.eps_s[i][j], read.eps_s[i][j]);
            EXPECT_EQ(m.eps_s_rel[i][j], read.eps_s_rel[i][j]);
        }
        // Lower triangles mirror the upper ones in all five matrices.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < i; ++j) EXPECT_EQ(m.s_e[i][j], m.s_e[j][i]);
        for (auto *e : {&m.eps_t_rel, &m.eps_s_rel, &m.eps_t, &m.eps_s})
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < i; ++j) EXPECT_EQ((*e)[i][j], (*e)[j][i]);
        // The four permittivities follow one pattern.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(m.eps_s[i][j], m.eps_t[i][j]);
                EXPECT_EQ(m.eps_s_rel[i][j], m.eps_t_rel[i][j]);
                EXPECT_EQ(m.eps_t[i][j] == 0, m.eps_t_rel[i][j] == 0);
            }

        for (const mat3 &R : c.generators) expect_invariant(m, R, c.keyword);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(CrystalClass, DerivedValuesComeFromTheValuesAsRead) {
    // Class 3: s15 = -s25 and s46 = 2 s25 are derived from s25 as read, s66
    // from s11 and s12 as read, although s15, s46 and s66 are overwritten.
    material m;
    m.symmetry_class = CLASS_3;
    m.s_e[0][0] = 3;
    m.s_e[0][1] = 1;
    m.s_e[1][4] = 0.25;
    m.s_e[0][4] = 99;
    m.s_e[5][5] = 99;
    m.d[0][0] = 5;
    m.d[1][1] = 0.5;
    m.d[1][0] = 77;  // d21 as read is discarded: d21 = -d22
    complete_matrices_by_crystal_class(m);
    EXPECT_EQ(m.s_e[0][4], -0.25);
    EXPECT_EQ(m.s_e[3][5], 0.5);
    EXPECT_EQ(m.s_e[5][5], 4.0);
    EXPECT_EQ(m.d[1][0], -0.5);
    EXPECT_EQ(m.d[0][5], -1.0);
    EXPECT_EQ(m.d[1][5], -10.0);
    EXPECT_EQ(m.d[0][1], -5.0);

    // Cubic: the off-diagonal compliance is read from S13E; S12E is ignored.
    material c;
    c.symmetry_class = CLASSES_23_AND_4O3M;
    c.s_e[0][1] = 8;
    c.s_e[0][2] = -2;
    complete_matrices_by_crystal_class(c);
    EXPECT_EQ(c.s_e[0][1], -2.0);
    EXPECT_EQ(c.s_e[1][0], -2.0);
}

TEST(CrystalClass, AnUnknownCodeCountsAsClass1) {
    for (int code : {-1, 19, 1000}) {
        material m = generic_input(code);
        material full = generic_input(CLASS_1);
        complete_matrices_by_crystal_class(m);
        complete_matrices_by_crystal_class(full);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) EXPECT_EQ(m.s_e[i][j], full.s_e[i][j]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 6; ++j) EXPECT_EQ(m.d[i][j], full.d[i][j]);
    }
}

}  // namespace
