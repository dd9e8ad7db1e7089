// Wave speeds and plausibility warnings of the model check, each warning
// with a small material and the data-file line it must name.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "../materials/test_materials.h"
#include "check_fixtures.h"
#include "prepconv/check/check_materials.h"

namespace {

// One material statement with every property keyword the checks name, a
// keyword per line (line numbers in the comments).
const char data_text[] =
    "NUMBER ELEMENTS 0;\n"     // 1
    "MATERIAL 1;\n"            // 2
    "NAME Test;\n"             // 3
    "TYPE ELASTIC;\n"          // 4
    "YOUNGS_MODULUS 2.1e11;\n" // 5
    "POISSON_RATIO 0.3;\n"     // 6
    "DENSITY 7800.0;\n"        // 7
    "BULK_MODULUS 2.25e9;\n"   // 8
    "D33 1.0;\n"               // 9
    "D31\n"                    // 10: a keyword's line is the one it begins on
    "1.0; D15 1.0;\n"          // 11: a statement after another on the same line
    "CONDITION_DISPLACEMENT Clamped 0.0 0.0 0 None 0.0 0.0 0 None 0.0 0.0 0;\n"
    "1 2 3;\n"
    "ELEM_ELASTIC_SHELL 1 0.001 2.1e11 0.3 7800 1 1 2 3;\n";   // 14

// Writes data_text to a temporary file, scans it for statement and keyword lines, then closes the
// file.
data_file_lines lines_of_text() {
    std::FILE *f = std::tmpfile();
    std::fputs(data_text, f);
    data_file_lines lines = scan_data_file_lines(f);
    std::fclose(f);
    return lines;
}

// A magnetostrictive material that passes every check. The absolute permeabilities are the
// relative ones times MU_0, so a case can break exactly one constant.
material terfenol() {
    material m;
    m.name = "TERFENOL";
    m.type = MAGNETOSTRICTIVE;
    m.density = 9250;
    m.s11h = 17.9e-12;
    m.s12h = -5.9e-12;
    m.s13h = -5.3e-12;
    m.s33h = 18.0e-12;
    m.s44h = 38.0e-12;
    m.d[0][4] = 28e-9;
    m.d[2][0] = -5.3e-9;
    m.d[2][2] = 11e-9;
    m.mu11s_rel = 5;
    m.mu33s_rel = 5;
    m.mu11s = 5 * MU_0;
    m.mu33s = 5 * MU_0;
    return m;
}

// Makes m the only material of a fresh problem and checks it as material 0. Every finding then
// names a line of the single MATERIAL statement in data_text.
std::vector<plausibility_finding> findings_of(const material &m) {
    auto p = new_problem();
    p->materials.push_back(std::make_unique<material>(m));
    return check_material_plausibility(*p, 0, lines_of_text());
}

TEST(CheckMaterials, DataFileLinesOfMaterialsAndShells) {
    const data_file_lines lines = lines_of_text();
    ASSERT_EQ(lines.materials.size(), 1u);
    EXPECT_EQ(lines.materials[0].line, 2);
    EXPECT_EQ(lines.materials[0].properties.at("POISSON_RATIO"), 6);
    EXPECT_EQ(lines.materials[0].properties.at("D33"), 9);
    EXPECT_EQ(lines.materials[0].properties.at("D31"), 10);
    EXPECT_EQ(lines.materials[0].properties.at("D15"), 11);
    EXPECT_EQ(lines.materials[0].properties.count("CONDITION_DISPLACEMENT"), 0u);
    ASSERT_EQ(lines.shells.size(), 1u);
    EXPECT_EQ(lines.shells[0], 14);
}

// Materials of MATERIAL statements come first, in file order; a shell
// material is named by the shell statement of its first element; magnetic
// copies and "DUMMY" have no line.
TEST(CheckMaterials, LineOfEachKindOfMaterial) {
    // Material 0 is used by the HEXA20 and material 1 by the SHEL03; material 2 is used by no
    // element.
    auto p = new_problem();
    p->materials.push_back(std::make_unique<material>(steel()));
    p->materials.push_back(std::make_unique<material>(steel()));   // SHELL0
    p->materials.push_back(std::make_unique<material>(steel()));   // a copy
    p->elements.push_back(new_element(HEXA20));
    p->elements.back()->material = 0;
    p->elements.push_back(new_element(SHEL03));
    p->elements.back()->material = 1;
    const data_file_lines lines = lines_of_text();
    EXPECT_EQ(material_line(*p, lines, 0), 2);
    EXPECT_EQ(material_line(*p, lines, 0, "DENSITY"), 7);
    EXPECT_EQ(material_line(*p, lines, 0, "S33E"), 2);
    EXPECT_EQ(material_line(*p, lines, 1, "DENSITY"), 14);
    EXPECT_EQ(material_line(*p, lines, 2), 0);
}

TEST(CheckMaterials, EachImplausibleConstantIsNamedWithItsLine) {
    const struct {
        const char *what;
        std::function<material()> make;
        const char *text;   // the finding's text begins with this
        int line;
    } cases[] = {
        {"nu 0.5", [] { material m = steel(); m.poisson_ratio = 0.5; return m; },
         "Poisson's ratio 0.5 is not between -1 and 0.5", 6},
        {"nu -1", [] { material m = steel(); m.poisson_ratio = -1; return m; },
         "Poisson's ratio -1 is not between -1 and 0.5", 6},
        {"negative E", [] { material m = steel(); m.youngs_modulus = -2.1e11; return m; },
         "Young's modulus -2.1e+11 is not positive", 5},
        {"no density", [] { material m = steel(); m.density = 0; return m; }, "density 0 is not positive", 7},
        {"fluid without K", [] { material m; m.name = "W"; m.type = FLUID; m.density = 1000; return m; },
         "bulk modulus 0 is not positive", 8},
        {"s12 > s11", [] { material m = class_6mm_ceramic(false); m.s_e[0][1] = 13e-12; return m; },
         "compliance matrix sE is not positive definite", 2},
        {"negative permittivity", [] { material m = class_6mm_ceramic(false); m.eps_t_rel[2][2] = -5; m.eps_t[2][2] = -5 * EPSILON_0; return m; },
         "permittivity matrix eT/e0 is not positive definite", 2},
        {"k33", [] { material m = class_6mm_ceramic(false); m.d[2][2] = 600e-12; return m; }, "coupling factor k33 = 1.42 ", 9},
        {"k31", [] { material m = class_6mm_ceramic(false); m.d[2][0] = -400e-12; return m; }, "coupling factor k31 = 1.063 ", 10},
        {"k15", [] { material m = class_6mm_ceramic(false); m.d[0][4] = 800e-12; return m; }, "coupling factor k15 = 1.121 ", 11},
        {"sH", [] { material m = terfenol(); m.s13h = -15e-12; return m; },
         "compliance matrix sH is not positive definite", 2},
        {"muS", [] { material m = terfenol(); m.mu33s_rel = 0; return m; },
         "permeability matrix muS/mu0 is not positive definite", 2},
    };
    for (const auto &c : cases) {
        const auto found = findings_of(c.make());
        ASSERT_EQ(found.size(), 1u) << c.what;
        // rfind with position 0 succeeds only when the text begins with the expected prefix.
        EXPECT_EQ(found[0].text.rfind(c.text, 0), 0u) << c.what << ": " << found[0].text;
        EXPECT_EQ(found[0].line, c.line) << c.what;
    }
}

// Without these empty results, a finding in the cases above could come from the base material
// rather than from the change.
TEST(CheckMaterials, PlausibleMaterialsGiveNoFinding) {
    EXPECT_TRUE(findings_of(steel()).empty());
    EXPECT_TRUE(findings_of(class_6mm_ceramic(false)).empty());
    EXPECT_TRUE(findings_of(terfenol()).empty());
}

TEST(CheckMaterials, WaveSpeeds) {
    // The expected speeds match E 2.1e11, nu 0.3 and rho 7800. For example, 2.1e11 × 0.7 / (7800 ×
    // 1.3 × 0.4) ≈ 3.624e7, whose square root is 6020.18.
    const wave_speeds s = wave_speeds_of(steel());
    // sqrt(E (1 - nu) / (rho (1 + nu) (1 - 2 nu))) and sqrt(E / (2 rho (1 + nu))).
    EXPECT_NEAR(s.longitudinal, 6020.183, 1e-3);
    EXPECT_NEAR(s.shear, 3217.923, 1e-3);
    // In a solid the shear wave is slower, so it sets the slowest speed.
    EXPECT_EQ(slowest_speed(s), s.shear);
    material water;
    water.type = FLUID;
    water.bulk_modulus = 2.25e9;
    water.density = 1000;
    // The speed of sound is sqrt(K / rho) = sqrt(2.25e9 / 1000) = 1500. A fluid has no shear wave,
    // so slowest_speed passes over the zero shear speed and returns the longitudinal one.
    EXPECT_DOUBLE_EQ(wave_speeds_of(water).longitudinal, 1500);
    EXPECT_EQ(wave_speeds_of(water).shear, 0);
    EXPECT_DOUBLE_EQ(slowest_speed(wave_speeds_of(water)), 1500);
    // 1 / sqrt(rho s33E) = 1 / sqrt(7500 x 15.5e-12).
    EXPECT_NEAR(wave_speeds_of(class_6mm_ceramic(false)).longitudinal, 2932.942, 1e-3);
    // The magnetostrictive shear speed comes from rho and s44H: 1 / sqrt(9250 × 38e-12).
    EXPECT_NEAR(wave_speeds_of(terfenol()).shear, 1 / std::sqrt(9250 * 38e-12), 1e-9);
    material odd = steel();
    odd.poisson_ratio = 0.5;
    // With nu = 0.5, the factor 1 - 2 nu is zero, and the speed is reported as 0 instead of
    // dividing by zero.
    EXPECT_EQ(wave_speeds_of(odd).longitudinal, 0);
}

TEST(CheckMaterials, PositiveDefiniteMatrices) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // This matrix has eigenvalues 3, -1 and 1, so it is symmetric but not positive definite.
    const double indefinite[9] = {1, 2, 0, 2, 1, 0, 0, 0, 1};
    // The determinant is zero, so the matrix is only semi-definite and is rejected.
    const double singular[4] = {1, 1, 1, 1};
    EXPECT_TRUE(is_positive_definite(identity, 3));
    EXPECT_FALSE(is_positive_definite(indefinite, 3));
    EXPECT_FALSE(is_positive_definite(singular, 2));
}

}  // namespace
