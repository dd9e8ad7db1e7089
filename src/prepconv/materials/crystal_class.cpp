/*
 * Completes a material's compliance matrix s_e, piezoelectric matrix d and four permittivity
 * matrices from the independent constants of its crystal class. Each class code selects a rule set
 * listing which entries are kept as read, which are derived from others with a factor, and which
 * permittivity pattern applies. complete rebuilds s_e and d from those rules and sets every other
 * entry to 0. s_e is then mirrored to be symmetric, and the same pattern is applied to all four
 * permittivity matrices. A class code out of range is treated as CLASS_1.
 */
#include "prepconv/materials/crystal_class.h"

#include <cstring>
#include <vector>

namespace {

// Entries are named by their two Voigt indices, 1-based: 46 is row 4,
// column 6 of s_e; 31 is row 3, column 1 of d.
int row_of(int ij) { return ij / 10 - 1; }
// For example, 46 gives row 3 and column 5, counting from 0.
int col_of(int ij) { return ij % 10 - 1; }

// target = factor x a, or factor x (a - b) when b is given.
struct derived_entry {
    // All fields are two-digit entry names. Because no name is 0, b == 0 means a single source.
    // For example, {66, 11, 12, 2} sets entry 66 to 2 x (11 - 12).
    int target;
    int a;
    int b;
    double factor;
};

// Selects which permittivity entries are forced to 0 or tied to entry 11.
enum permittivity_pattern { FULL, MONOCLINIC, ORTHORHOMBIC, UNIAXIAL, CUBIC };

struct crystal_class_rules {
    std::vector<int> s_kept;
    std::vector<derived_entry> s_derived;
    std::vector<int> d_kept;
    std::vector<derived_entry> d_derived;
    permittivity_pattern permittivity;
};

// These are the 21 upper-triangle entries of the 6 x 6 matrix. The lower triangle is filled later
// by mirroring.
const std::vector<int> s_triclinic = {11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26,
                                      33, 34, 35, 36, 44, 45, 46, 55, 56, 66};
const std::vector<int> s_monoclinic = {11, 12, 13, 15, 22, 23, 25, 33, 35, 44, 46, 55, 66};
const std::vector<int> s_orthorhombic = {11, 12, 13, 22, 23, 33, 44, 55, 66};
const std::vector<int> s_tetragonal_low = {11, 12, 13, 16, 33, 44, 66};
// Entry 22 equals 11, 23 equals 13, 26 equals -16 and 55 equals 44.
const std::vector<derived_entry> s_tetragonal_low_derived = {
    {22, 11, 0, 1}, {23, 13, 0, 1}, {26, 16, 0, -1}, {55, 44, 0, 1}};
const std::vector<int> s_tetragonal_high = {11, 12, 13, 33, 44, 66};
const std::vector<derived_entry> s_tetragonal_high_derived = {
    {22, 11, 0, 1}, {23, 13, 0, 1}, {55, 44, 0, 1}};
const std::vector<int> s_trigonal_high = {11, 12, 13, 14, 33, 44};
const std::vector<derived_entry> s_trigonal_high_derived = {
    {22, 11, 0, 1}, {23, 13, 0, 1}, {24, 14, 0, -1}, {55, 44, 0, 1}, {56, 14, 0, 2}, {66, 11, 12, 2}};
const std::vector<int> s_hexagonal = {11, 12, 13, 33, 44};
const std::vector<derived_entry> s_hexagonal_derived = {
    {22, 11, 0, 1}, {23, 13, 0, 1}, {55, 44, 0, 1}, {66, 11, 12, 2}};

// All 18 entries of the 3 x 6 matrix d are kept.
const std::vector<int> d_triclinic = {11, 12, 13, 14, 15, 16, 21, 22, 23,
                                      24, 25, 26, 31, 32, 33, 34, 35, 36};

// Indexed by the class code, in the order of the class keywords.
const std::vector<crystal_class_rules> &class_rules() {
    // Rule 18 serves two class keywords. Every other rule serves one.
    static const std::vector<crystal_class_rules> rules = {
        // 0: 1
        {s_triclinic, {}, d_triclinic, {}, FULL},
        // 1: 2
        {s_monoclinic, {}, {14, 16, 21, 22, 23, 25, 34, 36}, {}, MONOCLINIC},
        // 2: m
        {s_monoclinic, {}, {11, 12, 13, 15, 24, 26, 31, 32, 33, 35}, {}, MONOCLINIC},
        // 3: 222
        {s_orthorhombic, {}, {14, 25, 36}, {}, ORTHORHOMBIC},
        // 4: mm2
        {s_orthorhombic, {}, {15, 24, 31, 32, 33}, {}, ORTHORHOMBIC},
        // 5: 4
        {s_tetragonal_low, s_tetragonal_low_derived, {14, 15, 31, 33},
         {{24, 15, 0, 1}, {25, 14, 0, -1}, {32, 31, 0, 1}}, UNIAXIAL},
        // 6: 4-bar
        {s_tetragonal_low, s_tetragonal_low_derived, {14, 24, 31, 36},
         {{15, 24, 0, -1}, {25, 14, 0, 1}, {32, 31, 0, -1}}, UNIAXIAL},
        // 7: 422
        {s_tetragonal_high, s_tetragonal_high_derived, {14}, {{25, 14, 0, -1}}, UNIAXIAL},
        // 8: 4mm
        {s_tetragonal_high, s_tetragonal_high_derived, {15, 31, 33},
         {{24, 15, 0, 1}, {32, 31, 0, 1}}, UNIAXIAL},
        // 9: 4-bar 2 m
        {s_tetragonal_high, s_tetragonal_high_derived, {14, 36}, {{25, 14, 0, 1}}, UNIAXIAL},
        // 10: 3
        {{11, 12, 13, 14, 25, 33, 44},
         {{15, 25, 0, -1}, {22, 11, 0, 1}, {23, 13, 0, 1}, {24, 14, 0, -1}, {46, 25, 0, 2},
          {55, 44, 0, 1}, {56, 14, 0, 2}, {66, 11, 12, 2}},
         {11, 14, 15, 22, 31, 33},
         {{12, 11, 0, -1}, {16, 22, 0, -2}, {21, 22, 0, -1}, {24, 15, 0, 1}, {25, 14, 0, -1},
          {26, 11, 0, -2}, {32, 31, 0, 1}},
         UNIAXIAL},
        // 11: 32
        {s_trigonal_high, s_trigonal_high_derived, {11, 14},
         {{12, 11, 0, -1}, {25, 14, 0, -1}, {26, 11, 0, -2}}, UNIAXIAL},
        // 12: 3m
        {s_trigonal_high, s_trigonal_high_derived, {15, 22, 31, 33},
         {{16, 22, 0, -2}, {21, 22, 0, -1}, {24, 15, 0, 1}, {32, 31, 0, 1}}, UNIAXIAL},
        // 13: 6
        {s_hexagonal, s_hexagonal_derived, {14, 15, 31, 33},
         {{24, 15, 0, 1}, {25, 14, 0, -1}, {32, 31, 0, 1}}, UNIAXIAL},
        // 14: 6-bar
        {s_hexagonal, s_hexagonal_derived, {11, 22},
         {{12, 11, 0, -1}, {16, 22, 0, -2}, {21, 22, 0, -1}, {26, 11, 0, -2}}, UNIAXIAL},
        // 15: 622
        {s_hexagonal, s_hexagonal_derived, {14}, {{25, 14, 0, -1}}, UNIAXIAL},
        // 16: 6mm
        {s_hexagonal, s_hexagonal_derived, {15, 31, 33}, {{24, 15, 0, 1}, {32, 31, 0, 1}},
         UNIAXIAL},
        // 17: 6-bar m 2
        {s_hexagonal, s_hexagonal_derived, {22}, {{16, 22, 0, -2}, {21, 22, 0, -1}}, UNIAXIAL},
        // 18: 23 and 4-bar 3 m; the off-diagonal compliance is read from S13E.
        {{11, 13, 44},
         {{12, 13, 0, 1}, {22, 11, 0, 1}, {23, 13, 0, 1}, {33, 11, 0, 1}, {55, 44, 0, 1},
          {66, 44, 0, 1}},
         {14},
         {{25, 14, 0, 1}, {36, 14, 0, 1}},
         CUBIC},
    };
    return rules;
}

// Rebuilds a rows x 6 matrix from the kept and derived entries of the values
// as read; every other entry becomes 0.
template <int Rows>
void complete(double (&m)[Rows][6], const std::vector<int> &kept,
              const std::vector<derived_entry> &derived) {
    // The values are copied before the matrix is zeroed, so derived entries are computed from the
    // values as read. Without the copy, a derived entry could read a 0 or an entry that had
    // already been rewritten.
    double read[Rows][6];
    std::memcpy(read, m, sizeof read);
    auto value = [&read](int ij) { return read[row_of(ij)][col_of(ij)]; };
    for (auto &row : m)
        for (double &v : row) v = 0;
    // An entry that is neither kept nor derived stays 0, even if the data file gave it a value.
    for (int ij : kept) m[row_of(ij)][col_of(ij)] = value(ij);
    for (const derived_entry &e : derived) {
        const double x = e.b ? value(e.a) - value(e.b) : value(e.a);
        m[row_of(e.target)][col_of(e.target)] = e.factor * x;
    }
}

// The upper triangle overwrites the lower, so any values read below the diagonal are discarded.
template <int N>
void mirror_upper_triangle(double (&m)[N][N]) {
    for (int i = 0; i < N; ++i)
        for (int j = i + 1; j < N; ++j) m[j][i] = m[i][j];
}

// The pattern zeroes off-diagonal entries and ties diagonal entries to e[0][0] in the upper
// triangle only. The final mirror copies the result below the diagonal. UNIAXIAL keeps e[2][2] as
// read and sets e[1][1] to e[0][0].
void complete_permittivity(double (&e)[3][3], permittivity_pattern pattern) {
    switch (pattern) {
    case FULL:
        break;
    case MONOCLINIC:
        e[0][1] = e[1][2] = 0;
        break;
    case ORTHORHOMBIC:
        e[0][1] = e[0][2] = e[1][2] = 0;
        break;
    case UNIAXIAL:
        e[1][1] = e[0][0];
        e[0][1] = e[0][2] = e[1][2] = 0;
        break;
    case CUBIC:
        e[1][1] = e[2][2] = e[0][0];
        e[0][1] = e[0][2] = e[1][2] = 0;
        break;
    }
    mirror_upper_triangle(e);
}

}  // namespace

void complete_matrices_by_crystal_class(material &m) {
    const auto &all = class_rules();
    // Codes outside the rule table fall back to CLASS_1.
    const int code = m.symmetry_class >= 0 && m.symmetry_class < static_cast<int>(all.size())
                         ? m.symmetry_class
                         : CLASS_1;
    const crystal_class_rules &rules = all[static_cast<std::size_t>(code)];
    complete(m.s_e, rules.s_kept, rules.s_derived);
    mirror_upper_triangle(m.s_e);
    // d is not square, so it is rebuilt but not mirrored.
    complete(m.d, rules.d_kept, rules.d_derived);
    // The same pattern is applied to each of the four permittivity matrices.
    complete_permittivity(m.eps_t_rel, rules.permittivity);
    complete_permittivity(m.eps_s_rel, rules.permittivity);
    complete_permittivity(m.eps_t, rules.permittivity);
    complete_permittivity(m.eps_s, rules.permittivity);
}
