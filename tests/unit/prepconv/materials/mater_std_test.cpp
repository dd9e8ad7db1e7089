// The material file mater.std: value format, naming, block layouts, the
// coupled materials against independently computed values, and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "prepconv/materials/mater_std_blocks.h"
#include "prepconv/materials/write_mater_std.h"
#include "test_materials.h"

namespace {

// Sixty-eight spaces pad a header to 84 characters, the width of every record: 12 characters of
// name and count plus six values of 12 characters each.
const std::string header_tail(68, ' ');

// The header's count covers every record in the file, the header included, so an empty table gives
// header(1) and a single steel block gives a count of 2.
std::string header(int count) {
    char text[32];
    // The twelve leading characters are fixed text and %4d right-aligns the count in four columns,
    // e.g. 14 becomes "  14", for 16 characters ahead of the padding.
    std::snprintf(text, sizeof text, "  8001/01/02%4d", count);
    return text + header_tail;
}

// Materials are copied in list order, and that order decides the M numbers write_mater_std
// assigns.
std::unique_ptr<problem> problem_of(std::initializer_list<material> materials) {
    auto p = new_problem();
    for (const material &m : materials) p->materials.push_back(std::make_unique<material>(m));
    return p;
}

// Only the type and name are set; every other field keeps the default of a freshly built material.
material of_type(int type, const char *name) {
    material m;
    m.type = type;
    m.name = name;
    return m;
}

// Runs write_mater_std and returns what it printed.
std::string run(problem &p, const std::string &dir, int expected_status = 0) {
    // Capture starts before the call so that every message write_mater_std prints to stdout is
    // collected and can be compared as one string.
    testing::internal::CaptureStdout();
    const int status = write_mater_std(p, dir);
    // Flushing pushes any C stdio output still buffered into the capture before it is read back.
    std::fflush(stdout);
    // EXPECT rather than ASSERT, so a wrong status does not return early and leave stdout
    // captured.
    EXPECT_EQ(status, expected_status);
    return testing::internal::GetCapturedStdout();
}

// Each value fills twelve characters: a sign or a space, a mantissa, E, the exponent sign and the
// exponent digits. A two-digit exponent leaves room for five decimals, as in 1 + 7 + 1 + 1 + 2; a
// three-digit exponent takes one decimal away, as in 1 + 6 + 1 + 1 + 3.
TEST(MaterStdFormat, EveryValueTakesTwelveCharacters) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1.0, " 1.00000E+00"},
        {-2.5e-11, "-2.50000E-11"},
        {0.0, " 0.00000E+00"},
        {-0.0, "-0.00000E+00"},
        {1e-99, " 1.00000E-99"},
        {9.99999e99, " 9.99999E+99"},
        // Three-digit exponents keep four mantissa digits.
        {1e-100, " 1.0000E-100"},
        {-1e100, "-1.0000E+100"},
        {9.999996e99, " 1.0000E+100"},  // rounds up into a three-digit exponent
        {1.7976931348623157e308, " 1.7977E+308"},
        {5e-324, " 4.9407E-324"},
        {inf, "         INF"},
        {-inf, "        -INF"},
    };
    // Streaming the value into the failure message names the case that failed.
    for (const auto &c : cases) EXPECT_EQ(format_string_for_mater_std(c.value), c.text) << c.value;
    // Only the width of NaN is fixed; its text is left open.
    EXPECT_EQ(format_string_for_mater_std(std::nan("")).size(), 12u);
}

// Steel writes one record of type count 1 holding E, Poisson's ratio and density followed by three
// zeros. The file is 2 x 84 = 168 characters, and the material's voran_name becomes M0001.
TEST(MaterStd, SteelGivesTheWorkedExample) {
    const std::string dir = fresh_directory("steel");
    auto p = problem_of({steel()});
    EXPECT_EQ(run(*p, dir), "");
    const std::string file = read_file(dir + "mater.std");
    EXPECT_EQ(file, "  8001/01/02   2" + header_tail +
                        "M0001      1 2.10000E+11 3.00000E-01 7.80000E+03 0.00000E+00 0.00000E+00 "
                        "0.00000E+00");
    EXPECT_EQ(file.size(), 168u);
    EXPECT_EQ(p->materials[0]->voran_name, "M0001");
}

// With no materials the file holds the header alone, and the lookup table holds only its title
// lines.
TEST(MaterStd, AnEmptyTableGivesTheHeaderAlone) {
    const std::string dir = fresh_directory("empty");
    auto p = new_problem();
    run(*p, dir);
    EXPECT_EQ(read_file(dir + "mater.std"), header(1));
    EXPECT_EQ(read_file(dir + "material_lookup_table.txt"),
              "Lookup table for Material Names and Properties\n"
              " (some properties are not printed when equal to zero)\n\n");
}

// The two-record blocks put the mechanical values first, as E, nu, density, 0, nu_dp, e_dp, and
// the thermal values second, as specific heat, three conductivities, 0, 0. A pure thermal block
// writes zeros in its first record. The fluid record is bulk modulus, 0, density, 0, 0, comp_dp.
TEST(MaterStd, BlocksOfTheSimpleMaterialsAndTheirNames) {
    material thermal_al = of_type(ELASTIC_THERMAL, "ALU");
    thermal_al.youngs_modulus = 7e10;
    thermal_al.poisson_ratio = 0.33;
    thermal_al.density = 2700;
    thermal_al.nu_dp = 0.001;
    thermal_al.e_dp = 1e8;
    thermal_al.specific_heat = 0.9;
    thermal_al.thermal_conductivity[0] = thermal_al.thermal_conductivity[1] =
        thermal_al.thermal_conductivity[2] = 237;
    material thermal = of_type(THERMAL, "HEAT");
    thermal.specific_heat = 1.5;
    thermal.thermal_conductivity[0] = 0.2;
    thermal.thermal_conductivity[1] = 0.3;
    thermal.thermal_conductivity[2] = 0.4;
    thermal.density = 999;  // not part of a thermal block
    material magnetic = of_type(MAGNETIC, "ALU copy");
    magnetic.permeability = 2 * MU_0;
    material water = of_type(FLUID, "WATER");
    water.bulk_modulus = 2.25e9;
    water.density = 1000;
    water.comp_dp = 1e7;
    // Type 5 takes the name M0005 but writes no block, so the records are 2 + 2 + 1 + 1 + 1 = 7
    // and the header count is 8.
    material reserved = of_type(5, "ODD");
    reserved.youngs_modulus = 1;

    // The dummy takes no number: the material after it is M0004.
    auto p = problem_of({thermal_al, thermal, of_type(MATERIAL_DUMMY, "DUMMY"), magnetic, water,
                         reserved});
    const std::string dir = fresh_directory("simple");
    run(*p, dir);
    // The dummy keeps its own name as voran_name, and the numbering of the others skips it.
    const char *names[] = {"M0001", "M0002", "DUMMY", "M0003", "M0004", "M0005"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(p->materials[i]->voran_name, names[i]);

    // The second field of each record repeats the record count of its block: 2 for the thermal
    // pairs and 1 for the single-record blocks.
    const std::string expected =
        header(8) +
        "M0001      2 7.00000E+10 3.30000E-01 2.70000E+03 0.00000E+00 1.00000E-03 1.00000E+08"
        "M0001      2 9.00000E-01 2.37000E+02 2.37000E+02 2.37000E+02 0.00000E+00 0.00000E+00"
        "M0002      2 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00"
        "M0002      2 1.50000E+00 2.00000E-01 3.00000E-01 4.00000E-01 0.00000E+00 0.00000E+00"
        "DUMMY      1 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00"
        "M0003      1 2.51327E-06 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00"
        "M0004      1 2.25000E+09 0.00000E+00 1.00000E+03 0.00000E+00 0.00000E+00 1.00000E+07";
    EXPECT_EQ(read_file(dir + "mater.std"), expected);
}

// Blocks computed by an independent script (Python, exact fractions for
// eps_s and eps_s''; see conversions_test.cpp for the formulas and values):
//
//   def fmt(x): return '% .5E' % float(x)
//   def rec(count, vals): return 'M0001   %4d' % count + ''.join(fmt(v) for v in vals)
//   block = [rec(c, [0, 0, 7500.0, 0, 0, 0])] + [rec(c, row) for row in S]
//         + [rec(c, row) for row in D] + [rec(c, [ES[i][0..2], 0, 0, 0]) ...]
//   with losses: [rec(c, [(-x) * tm for x in row]) for row in S]
//         + [rec(c, [(-x) * tp for x in row]) for row in D]
//         + [rec(c, [ESP[i][j] if i == j else -0.0 ...] + [0, 0, 0])]
// The loss rows negate every entry, zeros included, so they print "-0"; the
// off-diagonal entries of eps_s'' are (-td) x (+0) - (+0) x (tm - 2 tp) = -0.
const char *const ceramic_lossless_rows[] = {
    " 0.00000E+00 0.00000E+00 7.50000E+03 0.00000E+00 0.00000E+00 0.00000E+00",
    " 1.23000E-11-4.05000E-12-5.31000E-12 0.00000E+00 0.00000E+00 0.00000E+00",
    "-4.05000E-12 1.23000E-11-5.31000E-12 0.00000E+00 0.00000E+00 0.00000E+00",
    "-5.31000E-12-5.31000E-12 1.55000E-11 0.00000E+00 0.00000E+00 0.00000E+00",
    " 0.00000E+00 0.00000E+00 0.00000E+00 3.90000E-11 0.00000E+00 0.00000E+00",
    " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 3.90000E-11 0.00000E+00",
    " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 3.27000E-11",
    " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 4.96000E-10 0.00000E+00",
    " 0.00000E+00 0.00000E+00 0.00000E+00 4.96000E-10 0.00000E+00 0.00000E+00",
    "-1.23000E-10-1.23000E-10 2.89000E-10 0.00000E+00 0.00000E+00 0.00000E+00",
    " 6.75183E-09 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
    " 0.00000E+00 6.75183E-09 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
    " 0.00000E+00 0.00000E+00 5.87233E-09 0.00000E+00 0.00000E+00 0.00000E+00",
};
// Each loss row is a lossless row scaled by a tangent and negated. For the S rows the tangent is
// delta_m, e.g. 12.3e-12 x 0.01 = 1.23e-13, printed as -1.23000E-13. For the d rows it is delta_p,
// e.g. 496e-12 x 0.002 = 9.92e-13. The s66 entry of the lossless rows is 2(s11 - s12) = 2(12.3 +
// 4.05)e-12 = 3.27e-11.
const char *const ceramic_loss_rows[] = {
    "-1.23000E-13 4.05000E-14 5.31000E-14-0.00000E+00-0.00000E+00-0.00000E+00",
    " 4.05000E-14-1.23000E-13 5.31000E-14-0.00000E+00-0.00000E+00-0.00000E+00",
    " 5.31000E-14 5.31000E-14-1.55000E-13-0.00000E+00-0.00000E+00-0.00000E+00",
    "-0.00000E+00-0.00000E+00-0.00000E+00-3.90000E-13-0.00000E+00-0.00000E+00",
    "-0.00000E+00-0.00000E+00-0.00000E+00-0.00000E+00-3.90000E-13-0.00000E+00",
    "-0.00000E+00-0.00000E+00-0.00000E+00-0.00000E+00-0.00000E+00-3.27000E-13",
    "-0.00000E+00-0.00000E+00-0.00000E+00-0.00000E+00-9.92000E-13-0.00000E+00",
    "-0.00000E+00-0.00000E+00-0.00000E+00-9.92000E-13-0.00000E+00-0.00000E+00",
    " 2.46000E-13 2.46000E-13-5.78000E-13-0.00000E+00-0.00000E+00-0.00000E+00",
    "-9.00884E-11-0.00000E+00-0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
    "-0.00000E+00-9.00884E-11-0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
    "-0.00000E+00-0.00000E+00-7.98706E-11 0.00000E+00 0.00000E+00 0.00000E+00",
};

TEST(MaterStd, Class6mmCeramicWithAndWithoutLosses) {
    // One fresh directory per case keeps the lossless file from being read back in the lossy run.
    for (bool losses : {false, true}) {
        SCOPED_TRACE(losses ? "with losses" : "without losses");
        const std::string dir = fresh_directory(losses ? "pzt_losses" : "pzt");
        auto p = problem_of({class_6mm_ceramic(losses)});
        EXPECT_EQ(run(*p, dir), "");
        // Lossless blocks have 1 density row, 6 S rows, 3 d rows and 3 eps rows, which is 13
        // records. Losses add 6 + 3 + 3 = 12 more, which is 25.
        const std::string prefix = losses ? "M0001     25" : "M0001     13";
        std::string expected = header(losses ? 26 : 14);
        for (const char *row : ceramic_lossless_rows) expected += prefix + row;
        if (losses)
            for (const char *row : ceramic_loss_rows) expected += prefix + row;
        EXPECT_EQ(read_file(dir + "mater.std"), expected);
        // The completed matrices stay in the record for the later writers.
        EXPECT_EQ(p->materials[0]->s_e[1][1], 12.3e-12);
        EXPECT_EQ(p->materials[0]->d[2][1], -123e-12);
    }
}

// The type here is the lossless PIEZOELECTRIC. A delta_d of 1e-300 alone is enough to switch to
// the 25-record layout.
TEST(MaterStd, AnyLossTangentMakesTwentyFiveRecords) {
    material m = class_6mm_ceramic(false);
    m.delta_d = 1e-300;
    auto p = problem_of({m});
    const std::string dir = fresh_directory("one_tangent");
    run(*p, dir);
    const std::string file = read_file(dir + "mater.std");
    // That is one header and 25 records of 84 characters each.
    ASSERT_EQ(file.size(), 26u * 84);
    // Every record after the header carries the name and the count 25.
    for (std::size_t r = 1; r < 26; ++r) EXPECT_EQ(file.substr(r * 84, 12), "M0001     25");
}

// Script (Python, exact fractions), transversely isotropic S and D' from
// the H fields, K' = D' S^-1 D'^T, R = -td (muS + K') - (tm - 2 tp) K':
//   rows = [[0,0,rho,0,0,0], [s11,s12,s13,0,0,0], ..., [0,0,0,0,0,2(s11-s12)],
//           [0,0,0,0,d15,0], [0,0,0,d15,0,0], [d31,d31,d33,0,0,0],
//           [mu11,0..], [0,mu11,0..], [0,0,mu33,0..],
//           loss rows with (-x) * tm or (-x) * tp for the entries taken from the
//           record and +0 for the constant zeros, then R1, R1, R3]
TEST(MaterStd, MagnetostrictiveWithLosses) {
    // Unlike the ceramic, the loss rows here print +0 where the script puts constant zeros. Worked
    // numbers: s66 = 2(12.5 + 4.0)e-12 = 3.3e-11, the S loss entry 12.5e-12 x 0.02 = 2.5e-13, and
    // the d loss entry 28e-9 x 0.005 = 1.4e-10.
    const char *const rows[] = {
        " 0.00000E+00 0.00000E+00 7.25000E+03 0.00000E+00 0.00000E+00 0.00000E+00",
        " 1.25000E-11-4.00000E-12-6.00000E-12 0.00000E+00 0.00000E+00 0.00000E+00",
        "-4.00000E-12 1.25000E-11-6.00000E-12 0.00000E+00 0.00000E+00 0.00000E+00",
        "-6.00000E-12-6.00000E-12 2.50000E-11 0.00000E+00 0.00000E+00 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00 4.00000E-11 0.00000E+00 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 4.00000E-11 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 3.30000E-11",
        " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 2.80000E-08 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00 2.80000E-08 0.00000E+00 0.00000E+00",
        "-5.30000E-09-5.30000E-09 1.10000E-08 0.00000E+00 0.00000E+00 0.00000E+00",
        " 6.28319E-06 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
        " 0.00000E+00 6.28319E-06 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
        " 0.00000E+00 0.00000E+00 5.02655E-06 0.00000E+00 0.00000E+00 0.00000E+00",
        "-2.50000E-13 8.00000E-14 1.20000E-13 0.00000E+00 0.00000E+00 0.00000E+00",
        " 8.00000E-14-2.50000E-13 1.20000E-13 0.00000E+00 0.00000E+00 0.00000E+00",
        " 1.20000E-13 1.20000E-13-5.00000E-13 0.00000E+00 0.00000E+00 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00-8.00000E-13 0.00000E+00 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00-8.00000E-13 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00-6.60000E-13",
        " 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00-1.40000E-10 0.00000E+00",
        " 0.00000E+00 0.00000E+00 0.00000E+00-1.40000E-10 0.00000E+00 0.00000E+00",
        " 2.65000E-11 2.65000E-11-5.50000E-11 0.00000E+00 0.00000E+00 0.00000E+00",
        "-9.72496E-07 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
        " 0.00000E+00-9.72496E-07 0.00000E+00 0.00000E+00 0.00000E+00 0.00000E+00",
        " 0.00000E+00 0.00000E+00-4.45117E-07 0.00000E+00 0.00000E+00 0.00000E+00",
    };
    auto p = problem_of({magnetostrictive_rod()});
    const std::string dir = fresh_directory("rod");
    EXPECT_EQ(run(*p, dir), "");
    std::string expected = header(26);
    // Every one of the 25 records carries the same 12-character prefix.
    for (const char *row : rows) expected += std::string("M0001     25") + row;
    EXPECT_EQ(read_file(dir + "mater.std"), expected);
}

// A zeroed s_e makes the first conversion fail. CLAMPED is copied after the memset, so it keeps
// the zeroed s_e as well. The rod fails once s44h is 0.
TEST(MaterStd, AFailedConversionWritesNoBlockAndFailsTheRun) {
    material singular = class_6mm_ceramic(false);
    singular.name = "BAD";
    std::memset(singular.s_e, 0, sizeof singular.s_e);
    material clamped = singular;
    clamped.name = "CLAMPED";
    clamped.eps_s[0][0] = 1e-9;
    material rod = magnetostrictive_rod();
    rod.s44h = 0;
    // The messages come out in material order, and the run returns status 1 while still writing
    // the two steel blocks.
    auto p = problem_of({steel(), singular, clamped, rod, steel()});
    const std::string dir = fresh_directory("failed");
    EXPECT_EQ(run(*p, dir, 1),
              "Error: Could not find epsilon S for material BAD\n"
              "Error: Could not find epsilon S prime for material CLAMPED\n"
              "Error: Could not find mu S prime for material TERFENOL\n");
    // The failed materials keep their names; the header counts the written records.
    EXPECT_EQ(p->materials[4]->voran_name, "M0005");
    // Three failed materials still use up M0002 to M0004, so the last steel is M0005. The header
    // counts 3: itself and two records.
    EXPECT_EQ(read_file(dir + "mater.std"),
              header(3) +
                  "M0001      1 2.10000E+11 3.00000E-01 7.80000E+03 0.00000E+00 0.00000E+00 0.00000E+00"
                  "M0005      1 2.10000E+11 3.00000E-01 7.80000E+03 0.00000E+00 0.00000E+00 0.00000E+00");
    // The class completion stays even when the conversion fails.
    EXPECT_EQ(p->materials[1]->d[1][3], 496e-12);
}

// Ten thousand materials are rejected before anything is named or opened, so neither file exists
// and voran_name stays empty.
TEST(MaterStd, TooManyMaterialsWriteNothing) {
    auto p = new_problem();
    for (int i = 0; i < 10000; ++i) p->materials.push_back(std::make_unique<material>(steel()));
    const std::string dir = fresh_directory("too_many");
    EXPECT_EQ(run(*p, dir, 1), "Error: more than 9,999 materials.  You must be joking.\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "mater.std"));
    EXPECT_FALSE(std::filesystem::exists(dir + "material_lookup_table.txt"));
    EXPECT_EQ(p->materials[0]->voran_name, "");
}

// 9,998 steels give 9,998 records plus the header, which is 9,999. That is the largest count four
// columns hold.
TEST(MaterStd, TheHeaderCountNeverOutgrowsItsFourColumns) {
    // 9,998 one-record materials fill the file to 9,999 records.
    auto p = new_problem();
    for (int i = 0; i < 9998; ++i) p->materials.push_back(std::make_unique<material>(steel()));
    const std::string dir = fresh_directory("full");
    run(*p, dir);
    const std::string file = read_file(dir + "mater.std");
    EXPECT_EQ(file.size(), 9999u * 84);
    EXPECT_EQ(file.substr(0, 84), header(9999));
    // The last record starts at offset 9998 x 84.
    EXPECT_EQ(file.substr(9998 * 84, 12), "M9998      1");

    // 9,999 materials are named, but 10,000 records do not fit the header.
    p->materials.push_back(std::make_unique<material>(steel()));
    const std::string over = fresh_directory("over");
    EXPECT_EQ(run(*p, over, 1),
              "Error: more than 9,999 records in mater.std.  The file is not written.\n");
    // Naming reaches M9999, and the lookup table is still written, before the record count stops
    // mater.std.
    EXPECT_EQ(p->materials[9998]->voran_name, "M9999");
    EXPECT_FALSE(std::filesystem::exists(over + "mater.std"));
    EXPECT_TRUE(std::filesystem::exists(over + "material_lookup_table.txt"));
}

// Neither file can be opened. Both messages are printed, the lookup table first, and the run
// returns 1 without throwing.
TEST(MaterStd, FilesThatCannotBeCreatedFailTheRun) {
    auto p = problem_of({steel()});
    const std::string dir = fresh_directory("missing") + "no/such/dir/";
    EXPECT_EQ(run(*p, dir, 1), "Could not open the file : " + dir + "material_lookup_table.txt\n" +
                                   "Could not open the file : " + dir + "mater.std\n");
}

// try/catch is used instead of EXPECT_THROW so that the message and status of the fatal_error can
// be checked.
TEST(MaterStd, AnUndefinedMaterialStopsTheRunWhileTheTableIsWritten) {
    auto p = problem_of({steel(), of_type(MATERIAL_UNDEFINED, "NOTYPE"), steel()});
    const std::string dir = fresh_directory("undefined");
    try {
        write_mater_std(*p, dir);
        FAIL() << "no fatal error";
    } catch (const fatal_error &e) {
        EXPECT_STREQ(e.what(), "ERROR: Undefined material\n");
        EXPECT_EQ(e.status, 1);
    }
    // The throw leaves no mater.std. The lookup table is already written through the undefined
    // material, which ends it as M0002.
    EXPECT_FALSE(std::filesystem::exists(dir + "mater.std"));
    const std::string table = read_file(dir + "material_lookup_table.txt");
    EXPECT_NE(table.find("VORAN Name = M0001\n"), std::string::npos);
    const std::string tail = "GiD Name   = NOTYPE\nVORAN Name = M0002\n\n";
    // The size guard keeps substr from throwing on a table shorter than the expected tail.
    ASSERT_GE(table.size(), tail.size());
    EXPECT_EQ(table.substr(table.size() - tail.size()), tail);
}

}  // namespace
