/*
 * Checks the writers that turn tables of node conditions and loads into solver input sections.
 * These cover the EXCITATIONS and LOADS lists, the inductor records, the node lists after END with
 * the loaded-impedance table, and symmetry planes fitted through nodes. Helpers build tables whose
 * node indices start at 0, and the writers print node numbers one higher. Output is taken with
 * capture and fatal errors with fatal_text. The int flag first, shared by calls, makes a heading
 * appear once: a writer that prints a line clears it, and one that prints nothing leaves it at 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "capture.h"
#include "gnfo/gnfo_list.h"
#include "prepconv/writer/print_conditions.h"
#include "prepconv/writer/write_voran_file.h"

namespace {

// Ints are cast to the enums so tests can also pass kinds and modes outside them, such as 0, 7 and
// 13. The stored condition is returned so the caller can set further fields, such as the inductor
// data.
condition &add(table<condition> &t, int node, int kind, int mode, float real = 0, float imag = 0, int group = -1) {
    auto c = new_condition();
    c->node = node, c->kind = static_cast<condition_kind>(kind), c->mode = static_cast<condition_mode>(mode), c->real = real, c->imag = imag, c->group = group;
    t.push_back(std::move(c));
    return *t.back();
}

// Pointers follow the table's order and are usable only while the table lives.
std::vector<const condition *> list_of(const table<condition> &t) {
    std::vector<const condition *> v;
    for (const auto &c : t) v.push_back(c.get());
    return v;
}

// Each point becomes a node whose index is its position, so condition node i refers to the i-th
// point.
table<node> nodes_at(std::initializer_list<std::array<float, 3>> points) {
    table<node> t;
    for (const auto &q : points) t.push_back(new_node(q[0], q[1], q[2]));
    return t;
}

// The list is marked sorted, with fxnDoubleCompare as its order, before the values are added.
gnfoList_ptr frequencies(std::initializer_list<double> values) {
    gnfoList_ptr list = gnfoList_Create(8);
    list->bSorted = 1;
    list->fxnCompare = fxnDoubleCompare;
    for (double v : values) gnfoList_AddValue(list.get(), v);
    return list;
}

}  // namespace

// Three nodes with UX (1, 0) and two with UX (2, 0): the first node of each
// run stands in EXCITATIONS, the others refer to it after END.
TEST(Excitations, RunsOfEqualValues) {
    // With factor 2.0 the displacement values are doubled: 1 becomes 2.000000e+00 and 2 becomes
    // 4.000000e+00. The rotation and pressure values are printed as given.
    table<condition> t;
    for (int n : {0, 1, 2}) add(t, n, DISPLACEMENT_X, MODE_FORCED, 1, 0);
    for (int n : {3, 4}) add(t, n, DISPLACEMENT_X, MODE_FORCED, 2, 0);
    add(t, 5, ROTATION_X, MODE_FORCED, 2, 0);
    add(t, 6, PRESSURE, MODE_FORCED, 0.5f, -1);
    int first = 1;
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions_excitations(f, &first, t, 2.0f); }),
              "EXCITATIONS\n"
              "      1 UX    2.000000e+00 0.000000e+00\n"
              "      4 UX    4.000000e+00 0.000000e+00\n"
              "      6 THETAX    2.000000e+00 0.000000e+00\n"
              "      7 PRESSURE    5.000000e-01 -1.000000e+00\n");
    // The heading was written, so the flag is cleared for any later writer.
    EXPECT_EQ(first, 0);
    table<node> nodes;
    // After END, each further node of a run names the first one: nodes 1 and 2 refer to 1, and
    // node 4 refers to 4. Single-node runs such as the rotation and the pressure give no line. An
    // empty node table is enough for this output.
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions(f, list_of(t), nodes, false); }),
              "     2      1      1\n"
              "     3      1      1\n"
              "     5      1      4\n");
}

TEST(Excitations, ZeroValuesAndUndefinedKind) {
    table<condition> t;
    add(t, 0, DISPLACEMENT_Y, MODE_FORCED);   // forced zero: no EXCITATIONS line
    add(t, 1, DISPLACEMENT_Y, MODE_CLAMPED);
    int first = 1;
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions_excitations(f, &first, t, 1.0f); }), "");
    // Nothing was written, so the heading is still owed.
    EXPECT_EQ(first, 1);
    table<node> nodes;
    // The two zero formats: "0" after one blank for a zero value, right-aligned for a fixed one.
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions(f, list_of(t), nodes, false); }),
              "     1      2 0\n"
              "     2      2      0\n");
    // Kind 0 is not a condition kind this writer accepts, so it stops with a fatal error; only the
    // error text is kept.
    add(t, 2, 0, MODE_FORCED, 1, 0);
    EXPECT_EQ(fatal_text([&] { capture([&](std::FILE *f) { print_conditions_excitations(f, &first, t, 1.0f); }); }),
              "ERROR: Undefined condition.");
}

TEST(AfterEnd, FloatingGroupsAndErrors) {
    table<condition> t;
    // All six conditions share group 7, yet the electric and magnetic nodes form separate runs.
    // The electric nodes printed 5 to 7 refer to 4, and the magnetic node printed 10 refers to 9.
    for (int n : {3, 4, 5, 6}) add(t, n, ELECTRIC_POTENTIAL, MODE_FLOATING, 0, 0, 7);
    for (int n : {8, 9}) add(t, n, MAGNETIC_POTENTIAL, MODE_FLOATING, 0, 0, 7);
    table<node> nodes;
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions(f, list_of(t), nodes, false); }),
              "     5      4      4\n"
              "     6      4      4\n"
              "     7      4      4\n"
              "    10      4      9\n");

    table<condition> bad_mode;
    // Mode 7 and kind 13 both end print_conditions with a fatal error; the kind's message also
    // names the kind.
    add(bad_mode, 0, ELECTRIC_POTENTIAL, 7);
    EXPECT_EQ(fatal_text([&] { capture([&](std::FILE *f) { print_conditions(f, list_of(bad_mode), nodes, false); }); }),
              "ERROR: Unexpected type of excitation");
    table<condition> bad_kind;
    add(bad_kind, 0, 13, MODE_FORCED);
    EXPECT_EQ(fatal_text([&] { capture([&](std::FILE *f) { print_conditions(f, list_of(bad_kind), nodes, false); }); }),
              "ERROR: Unexpected type of condition.ERROR: Condition = 13.\n");
}

// The first inductor driven by current, the second by flux, the third a
// uniform field: CURRENT1, D_FLUX2, and records 1, 2, 3 in INDUCERS.
TEST(Inductors, NumberedAlikeInEverySection) {
    table<condition> t;
    // All three inductors sit on node 0. a is driven by current (3, 0.5), b by flux under
    // MODE_VOLTAGE (1e-3), and c is a uniform field.
    condition &a = add(t, 0, INDUCTOR, MODE_CURRENT, 3, 0.5f);
    a.inductor_shape = INDUCTOR_CYLINDRICAL;
    a.inductor_k = 40;
    a.inductor_direction[2] = 1;
    for (int i = 0; i < 6; ++i) a.inductor_a[i] = static_cast<float>(i + 1), a.inductor_b[i] = static_cast<float>(i + 11);
    condition &b = add(t, 0, INDUCTOR, MODE_VOLTAGE, 1e-3f, 0);
    b.inductor_shape = INDUCTOR_RECTANGULAR;
    b.inductor_k = 7;
    b.inductor_direction[0] = 1;
    for (int i = 0; i < 6; ++i) b.inductor_a[i] = static_cast<float>(i + 1), b.inductor_b[i] = static_cast<float>(i + 11);
    condition &c = add(t, 0, INDUCTOR, MODE_UNIFORM_FIELD, 2, 0);
    c.inductor_shape = INDUCTOR_UNIFORM_FIELD;
    c.inductor_direction[1] = 1;

    int first = 1;
    // Factor 2.0 leaves these values unscaled. The current and uniform-field inductors go to
    // EXCITATIONS under their place among all inductors (1 and 3), while b goes to LOADS as
    // D_FLUX2.
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions_excitations(f, &first, t, 2.0f); }),
              "EXCITATIONS\n1 CURRENT1 3.000000e+00 5.000000e-01\n1 CURRENT3 2.000000e+00 0.000000e+00\n");
    first = 1;
    table<loading> loads;
    // Both loading writers share first. With no loads the first writer prints nothing, so the
    // LOADS heading comes from print_conditions_loadings.
    EXPECT_EQ(capture([&](std::FILE *f) {
                  print_loadings_for_voran(f, &first, loads);
                  print_conditions_loadings(f, &first, t);
              }),
              "LOADS\n1 D_FLUX2 1.000000e-03 0.000000e+00\n");
    // Here a = 1..6, b = 11..16 and the factor is 2. The cylinder shows a[0..2] doubled (2, 4, 6),
    // its direction, then 24, 22, 26, which are b[1], b[0] and b[2] doubled. The rectangle adds
    // a[3..5] unscaled (4, 5, 6) and b[3..5] doubled (28, 30, 32) before 22 and 26. The uniform
    // field prints only its direction, and "&" carries a record onto the next line.
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions_inductors(f, t, 2.0f); }),
              " 1\n"
              " CYLINDER     40   2.000000   4.000000   6.000000 &\n"
              "   0.000000   0.000000   1.000000  24.000000  22.000000  26.000000\n"
              "\n"
              " 2\n"
              " RECTANGLE      7   2.000000   4.000000   6.000000 &\n"
              "   1.000000   0.000000   0.000000   4.000000   5.000000   6.000000 &\n"
              "  28.000000  30.000000  32.000000  22.000000  26.000000\n"
              "\n"
              " 3\n"
              " CONSTANT   0.000000   1.000000   0.000000\n"
              "\n");
    // Inductors have no node lines after END.
    table<node> nodes;
    EXPECT_EQ(capture([&](std::FILE *f) { print_conditions(f, list_of(t), nodes, false); }), "");
}

TEST(Loads, EveryDirection) {
    table<loading> loads;
    // Node d is printed as d + 1. Direction 9 gives FLUX1 and 17 gives FLUX9, and direction 18
    // writes no line at all.
    for (int d : {1, 4, 7, 8, 9, 17, 18}) {
        auto l = new_loading();
        l->node = d;
        l->direction = d;
        l->real = 1;
        loads.push_back(std::move(l));
    }
    int first = 1;
    EXPECT_EQ(capture([&](std::FILE *f) { print_loadings_for_voran(f, &first, loads); }),
              "LOADS\n"
              "      2 LOADX      1.000000   0.000000\n"
              "      5 MOMENTX      1.000000   0.000000\n"
              "      8 CHARGEELE     1.000000   0.000000\n"
              "      9 CHARGMAG      1.000000   0.000000\n"
              "     10 FLUX1     1.000000   0.000000\n"
              "     18 FLUX9     1.000000   0.000000\n");
    // first is already 0 here, so no heading precedes the error.
    loads.front()->direction = 0;
    EXPECT_EQ(fatal_text([&] { capture([&](std::FILE *f) { print_loadings_for_voran(f, &first, loads); }); }),
              "ERROR: Undefined loading !");
}

// Two Loaded potentials of one group and three frequencies: three lines.
TEST(AfterEnd, LoadedImpedanceTableAndClosingLines) {
    table<condition> t;
    for (int n : {4, 5}) {
        // loaded[0] is printed as given, as 10 and 1. In group 2, loaded[2] = 0.5 gives X =
        // 2π·1·0.5 = 3.141593 at 1 Hz. In group 3, loaded[1] = 2 gives X = -1/(2π·1·2) =
        // -0.0795775, printed as -7.957747E-02.
        condition &c = add(t, n, ELECTRIC_POTENTIAL, MODE_LOADED, 0, 0, 2);
        c.loaded[0] = 10, c.loaded[1] = 0, c.loaded[2] = 0.5f;
    }
    condition &other = add(t, 6, ELECTRIC_POTENTIAL, MODE_LOADED, 0, 0, 3);
    other.loaded[0] = 1, other.loaded[1] = 2, other.loaded[2] = 0;
    add(t, 7, TEMPERATURE, MODE_CLAMPED);
    auto freq = frequencies({1, 2, 3});
    table<node> nodes;
    // X = 2 pi f L for the first group (no capacitance), -1 / (2 pi f C) for the second.
    EXPECT_EQ(capture([&](std::FILE *f) {
                  // Node 5 (printed 6) refers to node 4 of its group, while node 6 is alone in
                  // group 3 and gets no line. The table lists each group's first node for every
                  // frequency, one group after the other. A "0 0 0" line closes the loaded list
                  // and another closes the final list, where the clamped temperature node 7
                  // appears as 8.
                  print_conditions_after_end(f, t, ANALYSIS_HARMONIC, nodes, false, problem{}, freq.get());
              }),
              "     6      4      5\n"
              "\n1\n"
              " 1.000000E+00 5 1.000000E+01 3.141593E+00\n"
              " 2.000000E+00 5 1.000000E+01 6.283185E+00\n"
              " 3.000000E+00 5 1.000000E+01 9.424778E+00\n"
              " 1.000000E+00 7 1.000000E+00 -7.957747E-02\n"
              " 2.000000E+00 7 1.000000E+00 -3.978874E-02\n"
              " 3.000000E+00 7 1.000000E+00 -2.652582E-02\n"
              "\n"
              "     0      0      0\n"
              "     8      1      0\n"
              "     0      0      0\n");
    // A static analysis has no impedance table and no closing line after the first list.
    EXPECT_EQ(capture([&](std::FILE *f) {
                  print_conditions_after_end(f, t, ANALYSIS_STATIC, nodes, false, problem{}, freq.get());
              }),
              "     6      4      5\n"
              "     8      1      0\n"
              "     0      0      0\n");
}

namespace {

// One SYMMETRY condition per node with mode 0, so every node takes part in the fit.
std::string symmetry(const table<node> &nodes, bool planar) {
    table<condition> t;
    for (std::size_t i = 0; i < nodes.size(); ++i) add(t, static_cast<int>(i), SYMMETRY, 0);
    return capture([&](std::FILE *f) { print_conditions(f, list_of(t), nodes, planar); });
}

}  // namespace

// The first record opens with minus the node count, then gives the tangent and the normal twice; a
// second record repeats the normal. For y = 0.5x + 1 the normal (0.447214, -0.894427) gives the
// tangent (-0.894427, -0.447214).
TEST(Symmetry, PlanarModelsFitALine) {
    // y = 0.5 x + 1 (flatter than 45 degrees): fitted as y, normal (0.5, -1)/|.|, tangent (ny, -nx).
    EXPECT_EQ(symmetry(nodes_at({{0, 1, 0}, {2, 2, 0}, {4, 3, 0}}), true),
              "-3  10  90001 S\n"
              "-8.944272e-01  -4.472136e-01  0.000000e+00 &\n"
              "4.472136e-01  -8.944272e-01  0.000000e+00\n"
              "4.472136e-01  -8.944272e-01  0.000000e+00\n"
              "-3  2  90001 S\n"
              "4.472136e-01  -8.944272e-01  0.000000e+00\n");
    // x = 0.5 y + 1 (steeper than 45 degrees): fitted as x, normal (-1, 0.5)/|.|.
    EXPECT_EQ(symmetry(nodes_at({{1, 0, 0}, {1.5f, 1, 0}, {2, 2, 0}, {3, 4, 0}}), true),
              "-4  10  90001 S\n"
              "4.472136e-01  8.944272e-01  0.000000e+00 &\n"
              "-8.944272e-01  4.472136e-01  0.000000e+00\n"
              "-8.944272e-01  4.472136e-01  0.000000e+00\n"
              "-4  2  90001 S\n"
              "-8.944272e-01  4.472136e-01  0.000000e+00\n");
    const std::string axis =
        "ERROR: Symmetry conditions if all nodes are located on the global axis please use clamped displacement "
        "conditions";
    // Nodes on a line parallel to a global axis are refused with a pointer to clamped
    // displacements: y = 1 here and x = 0 below.
    EXPECT_EQ(fatal_text([] { symmetry(nodes_at({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}), true); }), axis);
    EXPECT_EQ(fatal_text([] { symmetry(nodes_at({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}), true); }), axis);
    // Comparing rfind(prefix, 0) with 0 checks only that the message starts with the prefix. The
    // point (2, 2.5) lies off the line through the first two nodes.
    EXPECT_EQ(fatal_text([] { symmetry(nodes_at({{0, 0, 0}, {1, 1, 0}, {2, 2.5f, 0}}), true); })
                  .rfind("ERROR: Symmetry conditions, all nodes may not be located on the same line/plane ", 0),
              0u);
    // Two coincident nodes give no direction to fit.
    EXPECT_EQ(fatal_text([] { symmetry(nodes_at({{1, 1, 0}, {1, 1, 0}}), true); }),
              "ERROR: Symmetry conditions, the nodes do not determine a line/plane\n");
}

TEST(Symmetry, PlaneThroughThreeDimensionalNodes) {
    // On x + y + z = 1.
    const std::string text =
        symmetry(nodes_at({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, -1}, {0.5f, 0.25f, 0.25f}}), false);
    // t receives the tangent and n1, n2 and n3 the three copies of the normal. p1 and p2 receive
    // the counts written after the minus signs.
    double t[3], n1[3], n2[3], n3[3];
    int p1 = 0, p2 = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "-%d  10  90001 S\n%le  %le  %le &\n%le  %le  %le\n%le  %le  %le\n-%d  2  90001 S\n%le  %le  %le\n",
                          &p1, &t[0], &t[1], &t[2], &n1[0], &n1[1], &n1[2], &n2[0], &n2[1], &n2[2], &p2, &n3[0],
                          &n3[1], &n3[2]),
              14)
        << text;
    EXPECT_EQ(p1, 5);
    EXPECT_EQ(p2, 5);
    for (int i = 0; i < 3; ++i) {
        // The normal of x + y + z = 1 has components of magnitude 1/√3 ≈ 0.577350. Only magnitudes
        // are checked, so the sign is left open, but all three copies must match exactly.
        EXPECT_NEAR(std::fabs(n1[i]), 1 / std::sqrt(3.0), 1e-6);
        EXPECT_EQ(n1[i], n2[i]);
        EXPECT_EQ(n1[i], n3[i]);
    }
    // A unit tangent across the normal, never NaN.
    EXPECT_NEAR(t[0] * t[0] + t[1] * t[1] + t[2] * t[2], 1, 1e-5);
    EXPECT_NEAR(t[0] * n1[0] + t[1] * n1[1] + t[2] * n1[2], 0, 1e-5);

    // (1, 1, -0.99) has x + y + z = 1.01, so it lies off the plane of the first three nodes.
    EXPECT_EQ(fatal_text([] { symmetry(nodes_at({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, -0.99f}}), false); })
                  .rfind("ERROR: Symmetry conditions, all nodes may not be located on the same line/plane ", 0),
              0u);
    // Four nodes on z = 0 lie in a global coordinate plane and draw the same refusal as nodes
    // along an axis.
    EXPECT_EQ(fatal_text([] { symmetry(nodes_at({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), false); }),
              "ERROR: Symmetry conditions if all nodes are located on the global axis please use clamped displacement "
              "conditions");
}
