/*
 * Checks each material of a model for plausibility and ties every finding to a line of the data
 * file. scan_data_file_lines makes one pass over the file, noting the lines of MATERIAL statements
 * with their property keywords and of ELEM_ELASTIC_SHELL statements. material_line then turns a
 * material index and a keyword into one of those lines. check_material_plausibility chooses its
 * tests by material type: signs and ranges of properties, positive definiteness through a Cholesky
 * factorisation, and coupling factors, all gathered by findings. wave_speeds_of and slowest_speed
 * derive bulk wave speeds from the same properties.
 */
#include "prepconv/check/check_materials.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "prepconv/materials/crystal_class.h"

data_file_lines scan_data_file_lines(std::FILE *data) {
    data_file_lines lines;
    if (!data) return lines;
    // Rewinds so the scan starts at the file's beginning, wherever earlier reads left the stream.
    std::rewind(data);
    int line = 1;
    // Only the first word of each statement is examined; statement_start is true at the file's
    // start and after each ';' or ':'.
    bool statement_start = true;
    std::string word;
    int word_line = 0;
    material_statement *current = nullptr;
    bool in_materials = false;
    // For 'MATERIAL 1; DENSITY 7800;' this opens a material at the MATERIAL line, then records
    // DENSITY with its own line; a repeated keyword keeps the later line.
    const auto finish_word = [&] {
        if (word.empty()) return;
        if (statement_start) {
            if (word == "MATERIAL") {
                lines.materials.emplace_back();
                lines.materials.back().line = word_line;
                // current is taken afresh after each emplace_back, so growth of the vector never
                // leaves it pointing at a moved element.
                current = &lines.materials.back();
                in_materials = true;
            } else if (word == "ELEM_ELASTIC_SHELL") {
                lines.shells.push_back(word_line);
            } else if (in_materials && current && (word.rfind("CONDITION_", 0) == 0 ||
                                                   word.rfind("ELEM_", 0) == 0 || word == "POINT_FORCE" ||
                                                   word == "INDUCTOR")) {
                // The material section is over.
                current = nullptr;
                in_materials = false;
            } else if (current) {
                current->properties[word] = word_line;
            }
        }
        statement_start = false;
        word.clear();
    };
    // Reads 64 KiB blocks; word and the flags persist across blocks, so a word split by a block
    // boundary is still joined.
    std::vector<char> block(1 << 16);
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), data)) > 0;) {
        for (std::size_t i = 0; i < got; ++i) {
            const char c = block[i];
            if (c == ';' || c == ':') {
                finish_word();
                statement_start = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                finish_word();
            } else {
                // A word's line is the line of its first character.
                if (word.empty()) word_line = line;
                word += c;
            }
            // Counted after the character is handled, so a newline finishes the word on its own
            // line before the count moves on.
            if (c == '\n') ++line;
        }
    }
    // Flushes a last word that no separator followed.
    finish_word();
    return lines;
}

// Returns 0 when no line is known. Indices below the number of MATERIAL statements map to them in
// order; a keyword found among the statement's properties gives its own line, otherwise the
// statement's line is used.
int material_line(const problem &p, const data_file_lines &lines, std::size_t index, const char *keyword) {
    if (index >= p.materials.size()) return 0;
    // Materials of MATERIAL statements stand first in the table: the
    // statements come before the shell section that adds the others.
    if (index < lines.materials.size()) {
        const material_statement &s = lines.materials[index];
        if (keyword) {
            const auto found = s.properties.find(keyword);
            if (found != s.properties.end()) return found->second;
        }
        return s.line;
    }
    // Other materials belong to shells: the n-th shell element in p.elements is matched to the
    // n-th ELEM_ELASTIC_SHELL statement, and the first shell element using the material gives the
    // line.
    std::size_t shell_rank = 0;
    for (const auto &e : p.elements) {
        if (!e) continue;
        const bool shell = e->type == SHEL03 || e->type == SHEL06 || e->type == SHEL08;
        if (!shell) continue;
        if (e->material == static_cast<int>(index))
            return shell_rank < lines.shells.size() ? lines.shells[shell_rank] : 0;
        ++shell_rank;
    }
    return 0;
}

namespace {

// Stiffness 1/s gives c = sqrt(1 / (rho s)); the result is 0 when either input is not positive.
double inverse_sqrt_speed(double rho, double compliance) {
    return rho > 0 && compliance > 0 ? 1 / std::sqrt(rho * compliance) : 0;
}

bool is_elastic_type(int t) { return t == ELASTIC || t == ELASTIC_LOSSES || t == ELASTIC_THERMAL; }
// Type numbers 8 and 13 are grouped with FLUID and MAGNETOSTRICTIVE here and in
// material_type_name.
bool is_fluid_type(int t) { return t == FLUID || t == 8; }
bool is_piezoelectric_type(int t) { return t == PIEZOELECTRIC || t == PIEZOELECTRIC_LOSSES; }
bool is_magnetostrictive_type(int t) { return t == MAGNETOSTRICTIVE || t == 13; }

// The 6 x 6 compliance of a magnetostrictive material at constant field,
// transversely isotropic about axis 3, as the material file builds it.
void magnetostrictive_compliance(const material &m, double s[36]) {
    // Row-major: s[i * 6 + j] is row i, column j, so s[7], s[14] and s[35] are the 1-based Voigt
    // entries s22, s33 and s66; s66 = 2 (s11 - s12) comes from the transverse isotropy.
    for (int i = 0; i < 36; ++i) s[i] = 0;
    s[0] = s[7] = m.s11h;
    s[1] = s[6] = m.s12h;
    s[2] = s[8] = s[12] = s[13] = m.s13h;
    s[14] = m.s33h;
    s[21] = s[28] = m.s44h;
    s[35] = 2 * (m.s11h - m.s12h);
}

// Solves a x = b for a positive definite a (n x n, row-major) by Cholesky;
// false when a is not positive definite.
bool cholesky_solve(const double *a, int n, double *b) {
    // Builds L with a = L L^T from the lower triangle of a only; the upper triangle is never read.
    // For a = [[4, 2], [2, 3]]: L00 = 2, L10 = 1, L11 = sqrt(3 - 1).
    std::vector<double> l(static_cast<std::size_t>(n * n), 0.0);
    for (int j = 0; j < n; ++j) {
        double d = a[j * n + j];
        for (int k = 0; k < j; ++k) d -= l[j * n + k] * l[j * n + k];
        // Written as !(d > 0) so that a NaN pivot also fails.
        if (!(d > 0)) return false;
        l[j * n + j] = std::sqrt(d);
        for (int i = j + 1; i < n; ++i) {
            double v = a[i * n + j];
            for (int k = 0; k < j; ++k) v -= l[i * n + k] * l[j * n + k];
            l[i * n + j] = v / l[j * n + j];
        }
    }
    // With no right-hand side the call only tests definiteness.
    if (!b) return true;
    // Forward substitution L y = b, then back substitution L^T x = y, both done in place in b.
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < i; ++k) b[i] -= l[i * n + k] * b[k];
        b[i] /= l[i * n + i];
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k) b[i] -= l[k * n + i] * b[k];
        b[i] /= l[i * n + i];
    }
    return true;
}

// (d s^-1 d^T)[i][i]: what the coupling adds to the clamped permeability
// to give the free one along axis i.
double coupling_term(const double s[36], const double d[3][6], int i) {
    // Solves s x = d_i, so x = s^-1 d_i, then sums d_i · x; a compliance that is not positive
    // definite gives 0.
    double x[6];
    for (int k = 0; k < 6; ++k) x[k] = d[i][k];
    if (!cholesky_solve(s, 6, x)) return 0;
    double sum = 0;
    for (int k = 0; k < 6; ++k) sum += d[i][k] * x[k];
    return sum;
}

// Gathers the messages for one material; each finding carries the line material_line gives for its
// keyword, or the statement's line when the keyword is null or not found.
struct findings {
    const problem &p;
    const data_file_lines &lines;
    std::size_t index;
    std::vector<plausibility_finding> list;

    void add(const char *keyword, std::string text) {
        list.push_back({material_line(p, lines, index, keyword), std::move(text)});
    }
    // A NaN value fails the > test and is reported too.
    void positive(const char *keyword, const char *what, double value) {
        if (value > 0) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s %g is not positive", what, value);
        add(keyword, text);
    }
    // k = |d| / sqrt(s · permittivity), skipped when d is 0 or s or the permittivity is not
    // positive; e.g. d = 4e-10, s = 1e-11 and permittivity 1e-8 give k ≈ 1.26 and a finding.
    void coupling(const char *keyword, const char *name, double d, double s, double permittivity) {
        if (d == 0 || !(s > 0) || !(permittivity > 0)) return;
        const double k = std::fabs(d) / std::sqrt(s * permittivity);
        if (k > 0 && k < 1) return;
        char text[160];
        std::snprintf(text, sizeof text, "coupling factor %s = %.4g is not between 0 and 1", name, k);
        add(keyword, text);
    }
};

}  // namespace

bool is_positive_definite(const double *matrix, int n) { return cholesky_solve(matrix, n, nullptr); }

// Speeds stay 0 when inputs are missing or out of range. E = 200e9, nu = 0.3 and rho = 7800 give
// about 5875 longitudinal and 3140 shear.
wave_speeds wave_speeds_of(const material &m) {
    wave_speeds w;
    const double rho = m.density;
    if (is_fluid_type(m.type)) {
        if (m.bulk_modulus > 0 && rho > 0) w.longitudinal = std::sqrt(m.bulk_modulus / rho);
    } else if (is_elastic_type(m.type)) {
        const double e = m.youngs_modulus, nu = m.poisson_ratio;
        if (e > 0 && rho > 0 && nu > -1 && nu < 0.5) {
            w.longitudinal = std::sqrt(e * (1 - nu) / rho / (1 + nu) / (1 - 2 * nu));
            w.shear = std::sqrt(0.5 * e / (1 + nu) / rho);
        }
    } else if (is_piezoelectric_type(m.type)) {
        // Piezoelectric speeds use s33 and s44 of the compliance at constant field.
        w.longitudinal = inverse_sqrt_speed(rho, m.s_e[2][2]);
        w.shear = inverse_sqrt_speed(rho, m.s_e[3][3]);
    } else if (is_magnetostrictive_type(m.type)) {
        w.longitudinal = inverse_sqrt_speed(rho, m.s33h);
        w.shear = inverse_sqrt_speed(rho, m.s44h);
    }
    return w;
}

// Shear counts when it is positive and either below the longitudinal speed or the only speed; a
// fluid, with shear 0, yields its longitudinal speed.
double slowest_speed(const wave_speeds &w) {
    if (w.shear > 0 && (w.longitudinal <= 0 || w.shear < w.longitudinal)) return w.shear;
    return w.longitudinal > 0 ? w.longitudinal : 0;
}

const char *material_type_name(int type) {
    switch (type) {
    case MATERIAL_DUMMY: return "dummy";
    case ELASTIC: return "elastic";
    case ELASTIC_LOSSES: return "elastic with losses";
    case ELASTIC_THERMAL: return "elastic thermal";
    case FLUID: case 8: return "fluid";
    case MAGNETIC: return "magnetic";
    case PIEZOELECTRIC: return "piezoelectric";
    case PIEZOELECTRIC_LOSSES: return "piezoelectric with losses";
    case MAGNETOSTRICTIVE: case 13: return "magnetostrictive";
    case THERMAL: return "thermal";
    default: return "undefined";
    }
}

bool is_acoustic_material(const material &m) {
    return is_elastic_type(m.type) || is_fluid_type(m.type) || is_piezoelectric_type(m.type) ||
           is_magnetostrictive_type(m.type);
}

std::vector<plausibility_finding> check_material_plausibility(const problem &p, std::size_t index,
                                                              const data_file_lines &lines) {
    findings f{p, lines, index, {}};
    // index must name an existing, non-null material: it is dereferenced without a check.
    const material &m = *p.materials[index];
    char text[160];
    if (is_elastic_type(m.type)) {
        f.positive("YOUNGS_MODULUS", "Young's modulus", m.youngs_modulus);
        if (!(m.poisson_ratio > -1 && m.poisson_ratio < 0.5)) {
            std::snprintf(text, sizeof text, "Poisson's ratio %g is not between -1 and 0.5", m.poisson_ratio);
            f.add("POISSON_RATIO", text);
        }
        f.positive("DENSITY", "density", m.density);
    } else if (is_fluid_type(m.type)) {
        f.positive("BULK_MODULUS", "bulk modulus", m.bulk_modulus);
        f.positive("DENSITY", "density", m.density);
    } else if (is_piezoelectric_type(m.type)) {
        f.positive("DENSITY", "density", m.density);
        // The matrices as the material file completes them from the class.
        material full = m;
        // Completes a copy, so the model's own material keeps its values.
        complete_matrices_by_crystal_class(full);
        // &s_e[0][0] walks the 6 x 6 array as one row-major block.
        if (!is_positive_definite(&full.s_e[0][0], 6)) f.add(nullptr, "compliance matrix sE is not positive definite");
        if (!is_positive_definite(&full.eps_t_rel[0][0], 3))
            f.add(nullptr, "permittivity matrix eT/e0 is not positive definite");
        // The clamped permittivity counts as given when either diagonal entry is nonzero; only
        // then must both be positive.
        const bool clamped_given = full.eps_s_rel[0][0] != 0 || full.eps_s_rel[2][2] != 0;
        if (clamped_given && !(full.eps_s_rel[0][0] > 0 && full.eps_s_rel[2][2] > 0))
            f.add(nullptr, "clamped permittivity eS/e0 is not positive definite");
        // k33 pairs d33 with s33 and eT33, k31 pairs d31 with s11 and eT33, and k15 pairs d15 with
        // s55 and eT11.
        f.coupling("D33", "k33", full.d[2][2], full.s_e[2][2], full.eps_t[2][2]);
        f.coupling("D31", "k31", full.d[2][0], full.s_e[0][0], full.eps_t[2][2]);
        f.coupling("D15", "k15", full.d[0][4], full.s_e[4][4], full.eps_t[0][0]);
    } else if (is_magnetostrictive_type(m.type)) {
        f.positive("DENSITY", "density", m.density);
        double s[36];
        magnetostrictive_compliance(m, s);
        const bool compliance_ok = is_positive_definite(s, 6);
        if (!compliance_ok) f.add(nullptr, "compliance matrix sH is not positive definite");
        if (!(m.mu11s_rel > 0 && m.mu33s_rel > 0))
            f.add(nullptr, "permeability matrix muS/mu0 is not positive definite");
        // Skipped when sH fails the Cholesky test, since the free permeability needs its inverse.
        if (compliance_ok) {
            // Free permeability from the clamped one the data file gives.
            double d[3][6] = {};
            // Fills d in Voigt form for transverse isotropy about axis 3: d15 equals d24, d31
            // equals d32, then d33.
            d[0][4] = d[1][3] = m.d[0][4];
            d[2][0] = d[2][1] = m.d[2][0];
            d[2][2] = m.d[2][2];
            // Free permeability is mu_T = mu_S + d s^-1 d^T, taken along axes 3 and 1.
            const double mu33t = m.mu33s + coupling_term(s, d, 2);
            const double mu11t = m.mu11s + coupling_term(s, d, 0);
            f.coupling("D33", "k33", m.d[2][2], m.s33h, mu33t);
            f.coupling("D31", "k31", m.d[2][0], m.s11h, mu33t);
            f.coupling("D15", "k15", m.d[0][4], m.s44h, mu11t);
        }
    }
    return f.list;
}
