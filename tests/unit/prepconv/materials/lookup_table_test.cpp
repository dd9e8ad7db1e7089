// material_lookup_table.txt.  Expected values were computed independently
// with a short Python script: "always" lines print the double, the others
// the value rounded to single precision and only when that is not zero.
//
//   import struct, math
//   def f32(x): return struct.unpack('f', struct.pack('f', x))[0]
//   def nz(fmt, v): v = f32(v); return fmt % v if v != 0 else ''
//   E, nu, rho = 2.1e11, 0.3, 7800.0
//   K = E / 3 / (1 - 2 nu) -> 1.750000E+11;  G = mu = 0.5 E / (nu + 1) -> 8.076923E+10
//   lambda = nu E / (nu + 1) / (1 - 2 nu) -> 1.211538E+11
//   cL = math.sqrt(E * (1 - nu) / rho / (1 + nu) / (1 - 2 * nu)) -> 6.020183E+03
//   cS = math.sqrt(0.5 * E / (nu + 1) / rho) -> 3.217923E+03
// and for the ceramic the completed matrices with eps_s from
// conversions_test.cpp (6.751834E-09, 5.872327E-09 in single precision).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "prepconv/materials/crystal_class.h"
#include "prepconv/materials/material_lookup_table.h"
#include "prepconv/materials/property_conversions.h"
#include "prepconv/materials/write_mater_std.h"
#include "test_materials.h"

namespace {

// Every table starts with this header; the tests prepend it to the expected text.
const std::string title =
    "Lookup table for Material Names and Properties\n"
    " (some properties are not printed when equal to zero)\n\n";

// Copies each material into a new problem and writes it into its own directory. The writer's
// console output is captured and dropped, and the text of the lookup table file is returned.
std::string table_of(std::initializer_list<material> materials, const char *name) {
    auto p = new_problem();
    for (const material &m : materials) p->materials.push_back(std::make_unique<material>(m));
    const std::string dir = fresh_directory(name);
    testing::internal::CaptureStdout();
    write_mater_std(*p, dir);
    testing::internal::GetCapturedStdout();
    return read_file(dir + "material_lookup_table.txt");
}

// Derived lines traced with E = 2.1e11 and nu = 0.3. K = E / (3 (1 - 2 nu)) = 2.1e11 / 1.2 =
// 1.75e11. G = E / (2 (1 + nu)) = 2.1e11 / 2.6 = 8.076923e10, repeated as mu. lambda = nu E / ((1
// + nu)(1 - 2 nu)) = 6.3e10 / 0.52 = 1.211538e11. The first material is named M0001.
TEST(LookupTable, SteelShowsItsEngineeringConstants) {
    EXPECT_EQ(table_of({steel()}, "lt_steel"),
              title +
                  "GiD Name   = STEEL\n"
                  "VORAN Name = M0001\n"
                  "\n"
                  " Young's Modulus            E =    2.100000E+11 (N/m^2)         - E > 0\n"
                  " Poisson ratio             nu =    3.000000E-01                 - -1 < nu < 1/2\n"
                  " Density                  rho =    7.800000E+03 (kg/m^3)\n"
                  " Bulk Modulus               K =    1.750000E+11 (N/m^2)         - K > 0\n"
                  " Shear Modulus              G =    8.076923E+10 (N/m^2)         - G > 0\n"
                  " 1st Lam\xE9 constant         mu =    8.076923E+10 (N/m^2)         - mu = G\n"
                  " 2nd Lam\xE9 constant     lambda =    1.211538E+11 (N/m^2)\n"
                  " Longitudinal velocity     cL =    6.020183E+03 m/s             - wavelength "
                  "< 1/5 specimen lateral direction\n"
                  " Shear velocity            cS =    3.217923E+03 m/s\n"
                  "\n");
}

// Q = E / E" is a ratio and its line carries no unit.
TEST(LookupTable, QualityFactorIsPrintedWithoutUnit) {
    material m = steel();
    // Q = E / E" = 2.1e11 / 2.1e9 = 100.
    m.e_dp = 2.1e9;
    const std::string table = table_of({m}, "lt_quality");
    EXPECT_NE(table.find("\n Quality factor             Q =    1.000000E+02\n"), std::string::npos)
        << table;
}

// Which optional lines an elastic material gets.
TEST(LookupTable, ElasticLinesAndTheirGuards) {
    // Each row varies nu, density, E", nu" and specific heat on steel. present names the optional
    // lines expected, using the initials from the lines table below.
    const struct {
        double nu, rho, e_dp, nu_dp, specific_heat;
        const char *present;  // initials of the optional lines, in order
    } cases[] = {
        {0.3, 7800, 0, 0, 0, "K G mu lambda cL cS"},
        {0.5, 7800, 0, 0, 0, "G mu cS"},              // no K, lambda, cL (1 - 2 nu = 0)
        {-1, 7800, 0, 0, 0, "K"},                     // no G, mu, lambda, cL (cS is infinite)
        {1, 7800, 0, 0, 0, "K G mu lambda cS"},       // no cL
        {0.6, 7800, 0, 0, 0, "K G mu lambda cS"},     // cL of a negative quantity under the root
        {1.5, 7800, 0, 0, 0, "K G mu lambda cL cS"},  // (1 - nu) and (1 - 2 nu) both negative
        {0.3, 0, 0, 0, 0, "K G mu lambda"},           // velocities of no density
        {0.3, 7800, 2.1e9, 1e-3, 0.46, "K G mu lambda Q cL cS E\" nu\" heat"},
        // 1e-50 is zero in single precision; Q = E / 1e-50 is infinite there.
        {0.3, 7800, 1e-50, 1e-50, 1e-50, "K G mu lambda cL cS"},
    };
    // The label prefix that marks each optional line. present is built in this list's order, not
    // in the order the lines appear in the table.
    const struct {
        const char *initial;
        const char *label;
    } lines[] = {
        {"K", " Bulk Modulus"}, {"G", " Shear Modulus"}, {"mu", " 1st Lam\xE9"},
        {"lambda", " 2nd Lam\xE9"}, {"Q", " Quality factor"}, {"cL", " Longitudinal velocity"},
        {"cS", " Shear velocity"}, {"E\"", " Loss Modulus"}, {"nu\"", " Loss Poisson"},
        {"heat", " Specific heat"},
    };
    for (const auto &c : cases) {
        material m = steel();
        m.poisson_ratio = c.nu;
        m.density = c.rho;
        m.e_dp = c.e_dp;
        m.nu_dp = c.nu_dp;
        m.specific_heat = c.specific_heat;
        const std::string table = table_of({m}, "lt_guards");
        std::string present;
        // Prefixing "\n" matches a label only at the start of a line.
        for (const auto &l : lines)
            if (table.find("\n" + std::string(l.label)) != std::string::npos)
                present += (present.empty() ? "" : " ") + std::string(l.initial);
        // The row's nu, rho and E" are printed on failure, since one loop covers every case.
        EXPECT_EQ(present, c.present) << "nu " << c.nu << " rho " << c.rho << " e_dp " << c.e_dp;
    }
}

// Expected values traced. Water's sound velocity is sqrt(K / rho) = sqrt(2.25e9 / 1000) = 1500.
// The MAGNETIC copy prints only its permeability. The thermal material prints only its nonzero
// conductivity component 3. The dummy is named DUMMY instead of M0004 and gets no lines, only the
// closing blank line.
TEST(LookupTable, FluidMagneticAndThermalMaterials) {
    material water;
    water.name = "WATER";
    water.type = FLUID;
    water.bulk_modulus = 2.25e9;
    water.density = 1000;
    water.permeability = MU_0;
    material copy = water;
    copy.name = "WATER copy";
    copy.type = MAGNETIC;
    material heat;
    heat.name = "HEAT";
    heat.type = THERMAL;
    heat.specific_heat = 1.5;
    heat.thermal_conductivity[2] = 0.4;
    material dummy;
    dummy.name = "DUMMY";
    dummy.type = MATERIAL_DUMMY;
    EXPECT_EQ(table_of({water, copy, heat, dummy}, "lt_fluid"),
              title +
                  "GiD Name   = WATER\nVORAN Name = M0001\n\n"
                  " Bulk Modulus               K =    2.250000E+09 (N/m^2)         - K > 0\n"
                  " Density                  rho =    1.000000E+03 (kg/m^3)\n"
                  " Sound velocity            cL =    1.500000E+03 m/s\n"
                  "\n"
                  "GiD Name   = WATER copy\nVORAN Name = M0002\n\n"
                  " Permeability                mu =    1.256637E-06 (N/A^2)\n"
                  "\n"
                  "GiD Name   = HEAT\nVORAN Name = M0003\n\n"
                  " Specific heat                =    1.500000E+00 (J/g x deg.C)\n"
                  " Thermal conductivity 3       =    4.000000E-01 (W/m x deg.C)\n"
                  "\n"
                  "GiD Name   = DUMMY\nVORAN Name = DUMMY\n\n"
                  "\n");
}

// Entries derived by completion: s66E = 2 (s11E - s12E) = 2 (12.3 + 4.05)e-12 = 3.27e-11. E11S and
// E33S are the clamped values from conversions_test.cpp rounded to single precision.
TEST(LookupTable, PiezoelectricValuesAfterCompletion) {
    // s22E, s23E, s55E, s66E, d24, d32 and E22T/E0 appear although the data
    // file gave none of them.
    EXPECT_EQ(table_of({class_6mm_ceramic(true)}, "lt_pzt"),
              title +
                  "GiD Name   = PZT4\n"
                  "VORAN Name = M0001\n"
                  "\n"
                  " Density                      =    7.500000E+03 (kg/m^3)\n"
                  " s11E                         =    1.230000E-11 (m^2/N)\n"
                  " s12E                         =   -4.050000E-12 (m^2/N)\n"
                  " s13E                         =   -5.310000E-12 (m^2/N)\n"
                  " s22E                         =    1.230000E-11 (m^2/N)\n"
                  " s23E                         =   -5.310000E-12 (m^2/N)\n"
                  " s33E                         =    1.550000E-11 (m^2/N)\n"
                  " s44E                         =    3.900000E-11 (m^2/N)\n"
                  " s55E                         =    3.900000E-11 (m^2/N)\n"
                  " s66E                         =    3.270000E-11 (m^2/N)\n"
                  " d15                          =    4.960000E-10 (C/N)\n"
                  " d24                          =    4.960000E-10 (C/N)\n"
                  " d31                          =   -1.230000E-10 (C/N)\n"
                  " d32                          =   -1.230000E-10 (C/N)\n"
                  " d33                          =    2.890000E-10 (C/N)\n"
                  " E11T/E0                      =    1.475000E+03 \n"
                  " E22T/E0                      =    1.475000E+03 \n"
                  " E33T/E0                      =    1.300000E+03 \n"
                  " E11S                         =    6.751834E-09 (F/m)\n"
                  " E22S                         =    6.751834E-09 (F/m)\n"
                  " E33S                         =    5.872327E-09 (F/m)\n"
                  " Mechanical losses            =    1.000000E-02 \n"
                  " Piezoelectric losses         =    2.000000E-03 \n"
                  " Dielectric losses            =    4.000000E-03 \n"
                  "\n");
}

// Because piezo's loss factors are zero, the single "Mechanical, Piezoelectric, Dielectric" run at
// the end of the expected list comes from the rod.
TEST(LookupTable, EveryLabelOfTheCoupledMaterials) {
    // All entries non-zero, so that every label line appears once; "=" in
    // column 31.
    material piezo;
    piezo.name = "FULL";
    piezo.type = PIEZOELECTRIC;
    piezo.density = 7500;
    for (auto &row : piezo.s_e)
        for (double &v : row) v = 1;
    for (auto &row : piezo.d)
        for (double &v : row) v = 1;
    for (auto *e : {&piezo.eps_t_rel, &piezo.eps_s, &piezo.eps_t})
        for (auto &row : *e)
            for (double &v : row) v = 1;
    piezo.delta_m = piezo.delta_p = piezo.delta_d = 0;
    piezo.specific_heat = 1;
    piezo.thermal_conductivity[0] = piezo.thermal_conductivity[1] = piezo.thermal_conductivity[2] = 1;
    material rod = magnetostrictive_rod();
    // These two coupling entries are set so that the rod's d24 and d32 lines appear as well.
    rod.d[1][3] = 1;
    rod.d[2][1] = 1;
    // Written straight to a temporary file through write_material_lookup_table, bypassing the
    // directory handling of table_of.
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    auto p = new_problem();
    p->materials.push_back(std::make_unique<material>(piezo));
    p->materials.push_back(std::make_unique<material>(rod));
    write_material_lookup_table(f, *p);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);

    std::string labels;
    std::size_t start = 0;
    // Splits the text at '\n'; a final piece without a newline is ignored.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        // Only property lines qualify: a leading space and '=' at index 30 (column 31). Header and
        // blank lines are skipped.
        if (line.size() > 31 && line[30] == '=' && line[0] == ' ')
            labels += line.substr(1, line.find(' ', 1) - 1) + (line.size() > 48 ? line.substr(48) : std::string()) + ",";
    }
    EXPECT_EQ(labels,
              "Density(kg/m^3),"
              "s11E(m^2/N),s12E(m^2/N),s13E(m^2/N),s14E(m^2/N),s15E(m^2/N),s16E(m^2/N),"
              "s22E(m^2/N),s23E(m^2/N),s24E(m^2/N),s25E(m^2/N),s26E(m^2/N),s33E(m^2/N),"
              "s34E(m^2/N),s35E(m^2/N),s36E(m^2/N),s44E(m^2/N),s45E(m^2/N),s46E(m^2/N),"
              "s55E(m^2/N),s56E(m^2/N),s66E(m^2/N),"
              "d11(C/N),d12(C/N),d13(C/N),d14(C/N),d15(C/N),d16(C/N),"
              "d21(C/N),d22(C/N),d23(C/N),d24(C/N),d25(C/N),d26(C/N),"
              "d31(C/N),d32(C/N),d33(C/N),d34(C/N),d35(C/N),d36(C/N),"
              "E11T/E0,E12T/E0,E13T/E0,E21T/E0,E22T/E0,E23T/E0,E31T/E0,E32T/E0,E33T/E0,"
              "E11S(F/m),E12S(F/m),E13S(F/m),E21S(F/m),E22S(F/m),E23S(F/m),E31S(F/m),"
              "E32S(F/m),E33S(F/m),"
              "Specific(J/g x deg.C),Thermal(W/m x deg.C),Thermal(W/m x deg.C),"
              "Thermal(W/m x deg.C),"
              "Density(kg/m^3),s11H(m^2/N),s12H(m^2/N),s13H(m^2/N),s33H(m^2/N),s44H(m^2/N),"
              "s66H(m^2/N),d15(m/A),d24(m/A),d31(m/A),d32(m/A),d33(m/A),"
              "mu11S/mu0,mu33S/mu0,mu11S(N/A^2),mu33S(N/A^2),"
              "Mechanical,Piezoelectric,Dielectric,");
    EXPECT_NE(text.find(" Thermal conductivity 2       =    1.000000E+00 (W/m x deg.C)\n"),
              std::string::npos);
    EXPECT_NE(text.find(" mu33S/mu0                    =    4.000000E+00 \n"), std::string::npos);
    // 3.3e-11 matches 2 (s11H - s12H) = 2 (12.5 + 4)e-12 with the rod's values.
    EXPECT_NE(text.find(" s66H                         =    3.300000E-11 (m^2/N)\n"),
              std::string::npos);
}

TEST(LookupTable, UnknownTypesGetNoLinesAndNoClosingBlankLine) {
    material odd;
    odd.name = "ODD";
    // No material type is named for the code 15, and the table prints no property lines for it.
    odd.type = 15;
    odd.density = 1;
    // 41 = 17 ("GiD Name   = ODD\n") + 19 ("VORAN Name = M0001\n") + 1 + 4 ("GiD "). The next
    // material's header follows the first header's blank line directly, with no property lines and
    // no closing blank line in between.
    EXPECT_EQ(table_of({odd, steel()}, "lt_odd").substr(0, title.size() + 41),
              title + "GiD Name   = ODD\nVORAN Name = M0001\n\nGiD ");
}

}  // namespace
