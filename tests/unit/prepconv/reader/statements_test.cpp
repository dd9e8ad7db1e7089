// Every statement of every section and the model fields it sets.
#include <climits>
#include <cmath>
#include <functional>

#include "reader_fixture.h"

namespace {

using check = std::function<void(const problem &)>;

struct statement_case {
    const char *text;   // statements placed in their section of an otherwise minimal file
    check expect;
};

// Each case is wrapped by `file` into a whole data file and parsed on its own, so a check sees
// only what its fragment set. The parse must succeed and print exactly `expected_output`; the
// default empty string means any printed message fails the case. ASSERT_TRUE leaves run_cases on
// failure, so the cases after a failed parse are not run.
void run_cases(const std::vector<statement_case> &cases, const std::function<std::string(const char *)> &file,
               const char *expected_output = "") {
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        parsed r = parse(file(c.text));
        ASSERT_TRUE(r.result.ok) << r.out;
        EXPECT_EQ(r.out, expected_output);
        // The check runs only after the parse succeeded, so it may dereference `r.p`.
        c.expect(*r.p);
    }
}

// Settings statements come first, followed by the text of mesh_titles().
std::string settings_file(const char *s) { return std::string(s) + "\n" + mesh_titles(); }

TEST(Settings, EachStatementSetsItsField) {
    // The numbers checked are the codes stored for each keyword, e.g. ANALYSIS STATIC 1 up to
    // TRANSIENT 5. A repeated statement overwrites, so the last one wins. The bare keywords in
    // "STATIC 5; HARMONIC;" leave `analysis` at 0. A ':' ends a statement as ';' does. LOSSES and
    // STRESS are set by a word starting with the case-sensitive "Yes": "Yesterday" counts, but
    // "yes" and "Ye" do not.
    std::vector<statement_case> cases = {
        {"NDIME 2;", [](const problem &p) { EXPECT_EQ(p.ndime, 2); }},
        {"NDIME 2; NDIME 3;", [](const problem &p) { EXPECT_EQ(p.ndime, 3); }},
        {"ANALYSIS STATIC;", [](const problem &p) { EXPECT_EQ(p.analysis, 1); }},
        {"ANALYSIS MODAL;", [](const problem &p) { EXPECT_EQ(p.analysis, 2); }},
        {"ANALYSIS MODAL_RESANTIRES;", [](const problem &p) { EXPECT_EQ(p.analysis, 3); }},
        {"ANALYSIS HARMONIC;", [](const problem &p) { EXPECT_EQ(p.analysis, 4); }},
        {"ANALYSIS TRANSIENT;", [](const problem &p) { EXPECT_EQ(p.analysis, 5); }},
        {"PRINTING 4;", [](const problem &p) { EXPECT_EQ(p.printing, 4); }},
        {"PRECISION SINGLE;", [](const problem &p) { EXPECT_EQ(p.precision, 0); }},
        {"PRECISION SINGLE; PRECISION DOUBLE;", [](const problem &p) { EXPECT_EQ(p.precision, 1); }},
        {"STATIC 5; HARMONIC;", [](const problem &p) { EXPECT_EQ(p.analysis, 0); }},
        {"CLASS AXISYMMETRIC;", [](const problem &p) { EXPECT_EQ(p.class_2d, 1); }},
        {"CLASS PLSTRESS;", [](const problem &p) { EXPECT_EQ(p.class_2d, 2); }},
        {"CLASS PLSTRAIN;", [](const problem &p) { EXPECT_EQ(p.class_2d, 3); }},
        {"CLASS PROPAGATION;", [](const problem &p) { EXPECT_EQ(p.class_2d, 4); }},
        {"CLASS FOURIER;", [](const problem &p) { EXPECT_EQ(p.class_2d, 5); }},
        {"MODAL 12;", [](const problem &p) { EXPECT_EQ(p.number_of_modes, 12); }},
        {"MODAL_RESANTIRES 7:", [](const problem &p) { EXPECT_EQ(p.number_of_modes, 7); }},
        {"TRANSIENT CENTRAL 1 2 3 0.5 1e-3 -2;",
         [](const problem &p) {
             // CENTRAL gives method 1, NEWMARK 2 and WILSON 3. The next two numbers are kept as
             // integers and the last four as floats, so the integer 3 becomes 3.0f.
             EXPECT_EQ(p.transient_method, 1);
             EXPECT_EQ(p.transient_n1, 1);
             EXPECT_EQ(p.transient_n2, 2);
             EXPECT_EQ(p.transient_p1, 3.0f);
             EXPECT_EQ(p.transient_p2, 0.5f);
             EXPECT_EQ(p.transient_p3, 1e-3f);
             EXPECT_EQ(p.transient_p4, -2.0f);
         }},
        {"TRANSIENT NEWMARK 0 0 0 0 0 0;", [](const problem &p) { EXPECT_EQ(p.transient_method, 2); }},
        {"TRANSIENT WILSON 0 0 0 0 0 0;", [](const problem &p) { EXPECT_EQ(p.transient_method, 3); }},
        {"NUMBER_OF_TIME_STEPS 300;", [](const problem &p) { EXPECT_EQ(p.number_of_time_steps, 300); }},
        {"LOSSES Yes;", [](const problem &p) { EXPECT_TRUE(p.losses); }},
        {"LOSSES Yesterday;", [](const problem &p) { EXPECT_TRUE(p.losses); }},
        {"LOSSES Yes; LOSSES No;", [](const problem &p) { EXPECT_FALSE(p.losses); }},
        {"LOSSES yes;", [](const problem &p) { EXPECT_FALSE(p.losses); }},
        {"STRESS Yes;", [](const problem &p) { EXPECT_TRUE(p.stress); }},
        {"STRESS Ye;", [](const problem &p) { EXPECT_FALSE(p.stress); }},
        {"INCIDENT_PRESSURE Scattered;", [](const problem &p) { EXPECT_EQ(p.incident_pressure, 1); }},
        {"INCIDENT_PRESSURE Total_field;", [](const problem &p) { EXPECT_EQ(p.incident_pressure, 2); }},
        {"SCALE 2;", [](const problem &p) { EXPECT_EQ(p.scale, 2.0f); }},
        {"SCALE 2.0;", [](const problem &p) { EXPECT_EQ(p.scale, 2.0f); }},
        {"SCALE 1e-3;", [](const problem &p) { EXPECT_EQ(p.scale, 1e-3f); }},
    };
    run_cases(cases, settings_file);
    // An unknown incident pressure word does not fail the parse. It prints a message and leaves
    // the field at 0.
    parsed r = parse(settings_file("INCIDENT_PRESSURE Diffracted;"));
    EXPECT_TRUE(r.result.ok);
    EXPECT_EQ(r.out, "undefined incident pressure type\n");
    EXPECT_EQ(r.p->incident_pressure, 0);
}

TEST(Intervals, PropertiesFillTheCurrentInterval) {
    // The numbers after INTERVAL do not index the list: INTERVAL 7, 1 and 2 make three intervals
    // in the order written. A FREQUENCY given before any INTERVAL is dropped.
    parsed r = parse("FREQUENCY 5; INTERVAL 7; TYPE LINEAR_DISTRIBUTION; MIN_FREQUENCY 1000;\n"
                     "MAX_FREQUENCY 2.5e4; NUMBER_OF_FREQUENCIES 10.9; WEIGHT 2;\n"
                     "INTERVAL 1; TYPE SINGLE_FREQUENCY; FREQUENCY 440.5;\n"
                     "INTERVAL 2; NUMBER_OF_FREQUENCIES 1e300;\n" + mesh_titles());
    ASSERT_TRUE(r.result.ok) << r.out;
    ASSERT_EQ(r.p->intervals.size(), 3u);
    const interval &a = *r.p->intervals[0];
    EXPECT_EQ(a.type, 2);
    EXPECT_EQ(a.frequency, 0);   // the FREQUENCY before any INTERVAL went nowhere
    EXPECT_EQ(a.min_frequency, 1000);
    EXPECT_EQ(a.max_frequency, 25000);
    // NUMBER_OF_FREQUENCIES 10.9 is truncated to 10.
    EXPECT_EQ(a.number_of_frequencies, 10);
    EXPECT_EQ(a.weight, 2);
    EXPECT_EQ(r.p->intervals[1]->type, 1);
    EXPECT_EQ(r.p->intervals[1]->frequency, 440.5);
    // 1e300 does not fit an int and saturates to INT_MAX.
    EXPECT_EQ(r.p->intervals[2]->number_of_frequencies, INT_MAX);
}

TEST(Mesh, NodesElementsAndLocalAxes) {
    // NUMBER NODES 3 and NUMBER ELEMENTS 7 size the lists. A node or element is stored at its
    // number minus one, so NODE 4 and ELEMENT 0 fall outside and are rejected. NODE 2 gives only x
    // and y, so its z stays 0. Each ELEMENT line is number, material and then nodes; the node
    // count (3, 6, 8, 10, 15 or 20) picks the kind.
    parsed r = parse("NUMBER NODES 3;\nNODE 1 0.0 0.0 0.0;\nNODE 2 1.0 0.5;\nNODE 3 -.5 2.5e1 1E-1;\n"
                     "NODE 4 0.0 0.0;\n"
                     "NUMBER ELEMENTS 7;\n"
                     "ELEMENT 1 1 1 2 3;\n"
                     "ELEMENT 2 2 1 2 3 1 2 3;\n"
                     "ELEMENT 3 1 1 2 3 1 2 3 1 2;\n"
                     "ELEMENT 4 1 1 2 3 1 2 3 1 2 3 1;\n"
                     "ELEMENT 5 1 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3;\n"
                     "ELEMENT 6 1 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2;\n"
                     "ELEMENT 0 1 1 2 3;\n"
                     "LOCALAXES 5 0 0 0 1 2 3;\nLOCALAXES 9 0.5 0.5 0.5 0 0 0;\n");
    ASSERT_TRUE(r.result.ok) << r.out;
    EXPECT_EQ(r.out, "Can't add elem\nCan't add elem\n");   // node 4 and element 0
    const problem &p = *r.p;
    // Only the three nodes that fit are kept; NODE 2 lands at index 1.
    ASSERT_EQ(p.nodes.size(), 3u);
    EXPECT_EQ(p.nodes[1]->x, 1.0f);
    EXPECT_EQ(p.nodes[1]->y, 0.5f);
    EXPECT_EQ(p.nodes[1]->z, 0.0f);
    EXPECT_EQ(p.nodes[2]->x, -0.5f);
    EXPECT_EQ(p.nodes[2]->y, 25.0f);
    EXPECT_EQ(p.nodes[2]->z, 0.1f);
    ASSERT_EQ(p.elements.size(), 7u);
    // Each kind is matched with its node count: LINE03 3, TRIA06 6, QUAD08 8, TETR10 10, PRIS15 15
    // and HEXA20 20.
    const int kinds[6] = {LINE03, TRIA06, QUAD08, TETR10, PRIS15, HEXA20};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(p.elements[i]);
        EXPECT_EQ(p.elements[i]->type, kinds[i]);
        EXPECT_EQ(p.elements[i]->nodes.size(),
                  static_cast<std::size_t>(give_the_number_of_nodes_of_an_element(kinds[i])));
    }
    // Slot 6 stays empty because no ELEMENT 7 is given.
    EXPECT_FALSE(p.elements[6]);
    // Materials are stored one less than written: ELEMENT 2 names material 2 and keeps 1.
    EXPECT_EQ(p.elements[1]->material, 1);
    EXPECT_EQ(p.elements[0]->material, 0);
    EXPECT_EQ(p.elements[1]->nodes, (std::vector<int>{1, 2, 3, 1, 2, 3}));   // 1-based, as written
    // The two LOCALAXES records are appended in order; their numbers 5 and 9 neither size nor
    // index the list. `used` starts false until a polarization refers to the axes.
    ASSERT_EQ(p.axes_defs.size(), 2u);
    const axes_def &a = *p.axes_defs[0];
    EXPECT_EQ(a.cartesian[0], 90.0f);
    EXPECT_EQ(a.cartesian[1], -90.0f);
    EXPECT_EQ(a.cartesian[2], 180.0f);
    EXPECT_EQ(a.origin[2], 3.0f);
    EXPECT_FALSE(a.used);
}

// Property statements follow MATERIAL 1, so they fill `materials[0]`.
std::string material_file(const char *s) { return mesh_titles() + "MATERIAL 1;\n" + s + "\n"; }

TEST(Materials, EachPropertyFillsItsField) {
    // Relative permittivities are multiplied by eps0 and relative permeabilities by mu0. For
    // example, E33T/E0 1000 gives 1000 × 8.854194128289e-12 = 8.854194128289e-9.
    const double eps0 = 8.854194128289e-12, mu0 = 1.25663706144e-6;
    std::vector<statement_case> cases = {
        {"NAME pzt4;", [](const problem &p) { EXPECT_EQ(p.materials[0]->name, "PZT4"); }},
        {"NAME aluminium_alloy;", [](const problem &p) { EXPECT_EQ(p.materials[0]->name, "ALUMINIU"); }},
        // Only the eight characters kept are judged; bytes above 127 are letters of some code page.
        {"NAME ALUMINIUM\n;", [](const problem &p) { EXPECT_EQ(p.materials[0]->name, "ALUMINIU"); }},
        {"NAME bronze\xc3\xa9;", [](const problem &p) { EXPECT_EQ(p.materials[0]->name, "BRONZE\xc3\xa9"); }},
        {"TYPE PIEZOELECTRIC;",
         [](const problem &p) {
             // PIEZOELECTRIC stores type 10 and MAGNETIC type 9. Piezoelectric and
             // magnetostrictive types also raise their own flag on the problem.
             EXPECT_EQ(p.materials[0]->type, 10);
             EXPECT_TRUE(p.has_piezoelectric);
         }},
        {"TYPE PIEZOELECTRIC_LOSSES;", [](const problem &p) { EXPECT_TRUE(p.has_piezoelectric); }},
        {"TYPE MAGNETOSTRICTIVE;",
         [](const problem &p) {
             EXPECT_TRUE(p.has_magnetostrictive);
             EXPECT_FALSE(p.has_piezoelectric);
         }},
        {"TYPE MAGNETIC;",
         [](const problem &p) {
             EXPECT_EQ(p.materials[0]->type, 9);
             EXPECT_FALSE(p.has_magnetostrictive || p.has_piezoelectric);
         }},
        {"YOUNGS_MODULUS 2.1e11; POISSON_RATIO 0.3; DENSITY 7800; E_DP 5; NU_DP 0.01;",
         [](const problem &p) {
             // Repeated properties overwrite: the DENSITY 1; DENSITY 2 case below ends at 2.
             const material &m = *p.materials[0];
             EXPECT_EQ(m.youngs_modulus, 2.1e11);
             EXPECT_EQ(m.poisson_ratio, 0.3);
             EXPECT_EQ(m.density, 7800);
             EXPECT_EQ(m.e_dp, 5);
             EXPECT_EQ(m.nu_dp, 0.01);
         }},
        {"SYMMETRY_CLASS CLLASS_622;", [](const problem &p) { EXPECT_EQ(p.materials[0]->symmetry_class, 15); }},
        {"S11E 1; S46E 2.5; S66E 3;",
         [](const problem &p) {
             // S<i><j>E fills s_e[i-1][j-1], so S46E goes to s_e[3][5]. D<i><j> likewise fills
             // d[i-1][j-1], so D36 goes to d[2][5].
             EXPECT_EQ(p.materials[0]->s_e[0][0], 1);
             EXPECT_EQ(p.materials[0]->s_e[3][5], 2.5);
             EXPECT_EQ(p.materials[0]->s_e[5][5], 3);
         }},
        {"D15 1e-10; D36 -2;",
         [](const problem &p) {
             EXPECT_EQ(p.materials[0]->d[0][4], 1e-10);
             EXPECT_EQ(p.materials[0]->d[2][5], -2);
         }},
        {"E33T/E0 1000; E12T/E0 3;",
         [eps0](const problem &p) {
             // Both the written relative value and its product with eps0 are stored.
             EXPECT_EQ(p.materials[0]->eps_t_rel[2][2], 1000);
             // DOUBLE_EQ is used here because the literal is compared with a computed product. The
             // other lines compare the same expression the code computes.
             EXPECT_DOUBLE_EQ(p.materials[0]->eps_t[2][2], 8.854194128289e-9);
             EXPECT_EQ(p.materials[0]->eps_t_rel[0][1], 3);
             EXPECT_EQ(p.materials[0]->eps_t[0][1], 3 * eps0);
         }},
        {"E11S/E0 700; E33S/E0 600;",
         [eps0](const problem &p) {
             EXPECT_EQ(p.materials[0]->eps_s_rel[0][0], 700);
             EXPECT_EQ(p.materials[0]->eps_s[0][0], 700 * eps0);
             EXPECT_EQ(p.materials[0]->eps_s_rel[2][2], 600);
             EXPECT_EQ(p.materials[0]->eps_s[2][2], 600 * eps0);
         }},
        {"DELTA_M 0.1; DELTA_P 0.2; DELTA_D 0.3;",
         [](const problem &p) {
             EXPECT_EQ(p.materials[0]->delta_m, 0.1);
             EXPECT_EQ(p.materials[0]->delta_p, 0.2);
             EXPECT_EQ(p.materials[0]->delta_d, 0.3);
         }},
        {"S11H 1; S12H 2; S13H 3; S33H 4; S44H 5;",
         [](const problem &p) {
             const material &m = *p.materials[0];
             // With the values 1 to 5, the sum 1 + 20 + 300 + 4000 + 50000 = 54321 holds only if
             // each value reached its own field.
             EXPECT_EQ(m.s11h + 10 * m.s12h + 100 * m.s13h + 1000 * m.s33h + 10000 * m.s44h, 54321);
         }},
        {"MU11S/MU0 4; MU33S/MU0 5;",
         [mu0](const problem &p) {
             EXPECT_EQ(p.materials[0]->mu11s_rel, 4);
             EXPECT_EQ(p.materials[0]->mu11s, 4 * mu0);
             EXPECT_EQ(p.materials[0]->mu33s, 5 * mu0);
         }},
        {"BULK_MODULUS 2.25e9; COMP_DP 1e7;",
         [](const problem &p) {
             EXPECT_EQ(p.materials[0]->bulk_modulus, 2.25e9);
             EXPECT_EQ(p.materials[0]->comp_dp, 1e7);
         }},
        {"PERMEABILITY 1;", [](const problem &p) { EXPECT_EQ(p.materials[0]->permeability, 1.25663706144e-6); }},
        {"SPECIFIC_HEAT 0;", [](const problem &p) { EXPECT_FALSE(p.thermal); }},
        {"SPECIFIC_HEAT 380;",
         [](const problem &p) {
             // A nonzero SPECIFIC_HEAT, or any nonzero THERMAL_CONDUCTIVITY component, raises the
             // thermal flag. All zeros leave it down.
             EXPECT_TRUE(p.thermal);
             EXPECT_EQ(p.materials[0]->specific_heat, 380);
         }},
        {"THERMAL_CONDUCTIVITY 0 0 5;",
         [](const problem &p) {
             EXPECT_TRUE(p.thermal);
             EXPECT_EQ(p.materials[0]->thermal_conductivity[2], 5);
         }},
        {"THERMAL_CONDUCTIVITY 0 0 0;", [](const problem &p) { EXPECT_FALSE(p.thermal); }},
        {"DENSITY 1; DENSITY 2;", [](const problem &p) { EXPECT_EQ(p.materials[0]->density, 2); }},
    };
    run_cases(cases, material_file);

    // Properties before the first MATERIAL change no material, but the
    // thermal flag is raised all the same; MATERIAL numbers are not stored.
    parsed r = parse(mesh_titles() + "NAME x1; TYPE PIEZOELECTRIC; SPECIFIC_HEAT 5;\n"
                                     "MATERIAL 9; NAME first; MATERIAL 3; NAME second;");
    ASSERT_TRUE(r.result.ok) << r.out;
    EXPECT_TRUE(r.p->thermal);
    EXPECT_FALSE(r.p->has_piezoelectric);
    ASSERT_EQ(r.p->materials.size(), 2u);
    EXPECT_EQ(r.p->materials[0]->name, "FIRST");
    EXPECT_EQ(r.p->materials[0]->type, 0);
    EXPECT_EQ(r.p->materials[1]->name, "SECOND");
}

// Condition statements follow the mesh titles. Their node list comes after the first ';'.
std::string conditions_file(const char *s) { return mesh_titles() + s + "\n"; }

TEST(Conditions, EachStatementMakesItsRecords) {
    std::vector<statement_case> cases = {
        {"CONDITION_DISPLACEMENT Clamped 0 0 0 None 0 0 0 Forced 1.0 90.0 0; 4 5;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 4u);
             const condition &a = *p.conditions[0], &b = *p.conditions[1];
             EXPECT_EQ(a.node, 3);
             // `kind` is the direction's position (1, 2 or 3). Clamped gives mode 2, Forced 1 and
             // Floating 4.
             EXPECT_EQ(a.kind, 1);
             EXPECT_EQ(a.mode, 2);
             EXPECT_EQ(b.node, 3);
             EXPECT_EQ(b.kind, 3);
             EXPECT_EQ(b.mode, 1);
             // Forced 1.0 at 90° becomes real 1·cos 90° ≈ 0 and imag 1·sin 90° = 1. The cosine is
             // not exactly zero, hence NEAR.
             EXPECT_NEAR(b.real, 0, 1e-7);
             EXPECT_EQ(b.imag, 1.0f);
             EXPECT_EQ(p.conditions[2]->node, 4);
             EXPECT_EQ(p.conditions[3]->kind, 3);
         }},
        {"CONDITION_ROTATION Forced 2.0 0.0 0 None 0 0 0 Floating 0 0 7; 1 2 3;\n"
         "CONDITION_DISPLACEMENT Floating 0 0 3 None 0 0 0 None 0 0 0; ;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 6u);
             EXPECT_EQ(p.conditions[0]->kind, 4);
             EXPECT_EQ(p.conditions[0]->mode, 1);
             EXPECT_EQ(p.conditions[0]->real, 2.0f);
             EXPECT_EQ(p.conditions[1]->kind, 6);
             EXPECT_EQ(p.conditions[1]->mode, 4);
             EXPECT_EQ(p.conditions[1]->group, 7);
             EXPECT_EQ(p.conditions[4]->node, 2);
         }},
        {"POINT_FORCE Forced 1.0 0.0 Forced 2.0 180.0 None 0 0; 7;",
         [](const problem &p) {
             ASSERT_EQ(p.loadings.size(), 2u);
             EXPECT_EQ(p.loadings[0]->node, 6);
             EXPECT_EQ(p.loadings[0]->direction, 1);
             EXPECT_EQ(p.loadings[0]->real, 1.0f);
             EXPECT_EQ(p.loadings[1]->direction, 2);
             EXPECT_EQ(p.loadings[1]->real, -2.0f);
             EXPECT_NEAR(p.loadings[1]->imag, 0, 1e-6);
         }},
        {"POINT_FORCE Forced 0.0 30.0 None 0 0 None 0 0; 7;",
         [](const problem &p) { EXPECT_TRUE(p.loadings.empty()); }},
        {"CONDITION_DISPLACEMENT None 0 0 0 None 0 0 0 None 0 0 0; 1;\n"
         "POINT_FORCE None 1 0 None 0 0 Forced 3 0; 2 3;",
         [](const problem &p) {
             EXPECT_TRUE(p.conditions.empty());
             ASSERT_EQ(p.loadings.size(), 2u);
             EXPECT_EQ(p.loadings[1]->direction, 3);
             EXPECT_EQ(p.loadings[1]->node, 2);
         }},
        {"CONDITION_POTENTIAL 5 Forced 0 0 0 0 0 0 None 0 0 0;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 1u);
             EXPECT_EQ(p.conditions[0]->kind, 8);
             EXPECT_EQ(p.conditions[0]->node, 4);
             EXPECT_EQ(p.conditions[0]->mode, 3);
         }},
        {"CONDITION_POTENTIAL 5 Forced 10 0 0 0 0 0 None 0 0 0;",
         [](const problem &p) {
             EXPECT_EQ(p.conditions[0]->mode, 1);
             EXPECT_EQ(p.conditions[0]->real, 10.0f);
         }},
        {"CONDITION_POTENTIAL 1 Ground 1 0 0 0 0 0 None 0 0 0;\n"
         "CONDITION_POTENTIAL 1 Clamped 1 0 0 0 0 0 None 0 0 0;",
         [](const problem &p) {
             EXPECT_EQ(p.conditions[0]->mode, 3);
             EXPECT_EQ(p.conditions[1]->mode, 3);
         }},
        {"CONDITION_POTENTIAL 2 Floating 1 0 6 0 0 0 None 0 0 0;",
         [](const problem &p) {
             EXPECT_EQ(p.conditions[0]->mode, 4);
             EXPECT_EQ(p.conditions[0]->group, 6);
         }},
        {"CONDITION_POTENTIAL 2 Loaded 1 0 6 1.5 2 3 None 0 0 0;",
         [](const problem &p) {
             EXPECT_EQ(p.conditions[0]->mode, 5);
             EXPECT_EQ(p.conditions[0]->group, 6);
             EXPECT_EQ(p.conditions[0]->loaded[0], 1.5f);
             EXPECT_EQ(p.conditions[0]->loaded[2], 3.0f);
         }},
        {"CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Raised_Cosine 2.0 1000.0 0;\n"
         "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Sine 1 2 0;\n"
         "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Step 4 0 0;\n"
         "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Pulse 1 0 3;\n"
         "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 External 1 2 3;\n"
         "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Square 1 2 3;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 6u);
             const int waveforms[6] = {2, 1, 3, 4, 5, 0};
             // These follow the inputs as traced. Raised_Cosine 2 1000 gives −2 and 1000, Sine 1 2
             // gives 1 and 2, Step 4 gives 4 and 0, Pulse 1 0 3 gives 1 and −3, and External and
             // Square give 0 and 0.
             const float reals[6] = {-2, 1, 4, 1, 0, 0}, imags[6] = {1000, 2, 0, -3, 0, 0};
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(p.conditions[i]->mode, 6);
                 EXPECT_EQ(p.conditions[i]->waveform, waveforms[i]);
                 EXPECT_EQ(p.conditions[i]->real, reals[i]);
                 EXPECT_EQ(p.conditions[i]->imag, imags[i]);
             }
         }},
        {"CONDITION_MAGNETIC_POTENTIAL 2 Floating 1.0 0.0 7;\n"
         "CONDITION_MAGNETIC_POTENTIAL 2 Floating 0 0 7;\n"
         "CONDITION_MAGNETIC_POTENTIAL 3 Whatever 1 90 7;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 3u);
             EXPECT_EQ(p.conditions[0]->kind, 9);
             EXPECT_EQ(p.conditions[0]->mode, 4);
             EXPECT_EQ(p.conditions[0]->group, 7);
             EXPECT_EQ(p.conditions[0]->real, 1.0f);
             EXPECT_EQ(p.conditions[1]->mode, 2);
             EXPECT_EQ(p.conditions[2]->mode, 1);
             EXPECT_EQ(p.conditions[2]->imag, 1.0f);
             EXPECT_EQ(p.conditions[2]->node, 2);
         }},
        {"INDUCTOR Cylindrical 0 0 2 1 2 3 4 5 6 9 7 8 9 10 11 12 Current 2 90;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 1u);
             const condition &c = *p.conditions[0];
             EXPECT_TRUE(p.has_inductors);
             EXPECT_EQ(c.node, 0);
             EXPECT_EQ(c.kind, 10);
             EXPECT_EQ(c.mode, 9);
             EXPECT_EQ(c.inductor_shape, 2);
             EXPECT_EQ(c.inductor_direction[2], 1.0f);
             EXPECT_EQ(c.inductor_a[0], 1.0f);
             EXPECT_EQ(c.inductor_a[5], 6.0f);
             EXPECT_EQ(c.inductor_k, 9);
             EXPECT_EQ(c.inductor_b[0], 7.0f);
             EXPECT_EQ(c.inductor_b[5], 12.0f);
             EXPECT_NEAR(c.real, 0, 1e-6);
             EXPECT_EQ(c.imag, 2.0f);
         }},
        {"INDUCTOR Uniform_Field 3 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 Voltage 1 0;\n"
         "INDUCTOR Rectangular 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 Voltage 1 0;",
         [](const problem &p) {
             const condition &c = *p.conditions[0];
             EXPECT_EQ(c.mode, 8);
             EXPECT_EQ(c.inductor_shape, 1);
             EXPECT_EQ(c.inductor_direction[0], 0.6f);
             EXPECT_EQ(c.inductor_direction[1], 0.8f);
             EXPECT_EQ(p.conditions[1]->mode, 10);
             EXPECT_EQ(p.conditions[1]->inductor_shape, 3);
         }},
        {"CONDITION_TEMPERATURE 3 Forced 25.5 0;\nCONDITION_TEMPERATURE 3 Forced 0 0;\n"
         "CONDITION_TEMPERATURE 4 Floating 9 2;\nCONDITION_TEMPERATURE 4 Fixed 9 2;",
         [](const problem &p) {
             ASSERT_EQ(p.conditions.size(), 4u);
             EXPECT_TRUE(p.thermal);
             EXPECT_EQ(p.conditions[0]->kind, 11);
             EXPECT_EQ(p.conditions[0]->mode, 1);
             EXPECT_EQ(p.conditions[0]->real, 25.5f);
             EXPECT_EQ(p.conditions[1]->mode, 2);
             EXPECT_EQ(p.conditions[2]->mode, 4);
             EXPECT_EQ(p.conditions[2]->group, 2);
             EXPECT_EQ(p.conditions[3]->mode, 0);
         }},
        {"CONDITION_SYMMETRY 8;",
         [](const problem &p) {
             // Symmetry uses kind 12; node 8 is stored as 7.
             ASSERT_EQ(p.conditions.size(), 1u);
             EXPECT_EQ(p.conditions[0]->kind, 12);
             EXPECT_EQ(p.conditions[0]->node, 7);
         }},
    };
    run_cases(cases, conditions_file);
}

std::string special_file(const char *s) {
    // Four element slots hold a 3-node element on nodes 1 2 3, a 3-node element on nodes 4 5 6,
    // and a 6-node element; slot 3 stays empty. Two zero LOCALAXES records follow.
    return "NUMBER NODES 0;\nNUMBER ELEMENTS 4;\nELEMENT 1 1 1 2 3;\nELEMENT 2 1 4 5 6;\n"
           "ELEMENT 3 1 1 2 3 4 5 6;\nLOCALAXES 1 0 0 0 0 0 0;\nLOCALAXES 2 0 0 0 0 0 0;\n" +
           std::string(s) + "\n";
}

TEST(SpecialElements, FacesPropertiesAndShells) {
    std::vector<statement_case> cases = {
        {"ELEM_RADIATING 12 4 5 6; ELEM_RADIATING 13 1 2 3 4 5 6 7 8;",
         [](const problem &p) {
             ASSERT_EQ(p.radiating_elements.size(), 2u);
             EXPECT_EQ(p.radiating_elements[0]->type, 0);
             EXPECT_EQ(p.radiating_elements[0]->nodes, (std::vector<int>{4, 5, 6}));
             EXPECT_EQ(p.radiating_elements[1]->type, 2);
         }},
        {"ELEM_BEM 1 1 2 3 4 5 6;",
         [](const problem &p) {
             // A six-node BEM face gets type 1 and raises `has_bem`.
             ASSERT_EQ(p.bem_elements.size(), 1u);
             EXPECT_EQ(p.bem_elements[0]->type, 1);
             EXPECT_TRUE(p.has_bem);
         }},
        {"ELEM_PRESSURE 3 Forced 0 0 1 1 2 3;\nELEM_PRESSURE 3 Floating 1.0 0.0 4 1 2 3;\n"
         "ELEM_PRESSURE 3 Forced 2 90 5 7 8 9 10 11 12;",
         [](const problem &p) {
             ASSERT_EQ(p.pressure_elements.size(), 3u);
             const pressure_element &a = *p.pressure_elements[0], &b = *p.pressure_elements[1];
             EXPECT_EQ(a.mode, 2);
             EXPECT_EQ(a.real, 0.0f);
             EXPECT_EQ(a.group, 1);
             EXPECT_EQ(a.nodes.size(), 6u);
             EXPECT_EQ(a.nodes[2], 3);
             EXPECT_EQ(b.mode, 4);
             EXPECT_EQ(b.real, 1.0f);
             EXPECT_EQ(b.group, 4);
             EXPECT_EQ(p.pressure_elements[2]->type, 1);
             EXPECT_EQ(p.pressure_elements[2]->mode, 1);
             EXPECT_EQ(p.pressure_elements[2]->imag, 2.0f);
         }},
        {"ELEM_IMPEDANCE 1 1 2 3 4 5 6 7 8 9 10 11 12 13 0 1 2 3;\n"
         "ELEM_IMPEDANCE 2 1 2 3 4 5 6 7 8 9 10 11 12 13 5 3 4 5;\n"
         "ELEM_IMPEDANCE 1 1 2 3 4 5 6 7 8 9 10 11 12 13 99 1 2 3;",
         [](const problem &p) {
             ASSERT_EQ(p.impedance_elements.size(), 3u);
             EXPECT_TRUE(p.has_impedance);
             EXPECT_EQ(p.properties.size(), 2u);
             EXPECT_EQ(p.impedance_elements[0]->property, 0);
             EXPECT_EQ(p.impedance_elements[1]->property, 1);
             EXPECT_EQ(p.impedance_elements[2]->property, 0);
             const property &q = *p.properties[0];
             EXPECT_EQ(q.kind, 4);
             EXPECT_EQ(q.impedance_n1, 1);
             EXPECT_EQ(q.impedance_n2, 7);
             EXPECT_EQ(q.impedance_r[0], 1.0f);
             EXPECT_EQ(q.impedance_r[5], 6.0f);
             EXPECT_EQ(q.impedance_r[6], 8.0f);
             EXPECT_EQ(q.impedance_r[11], 13.0f);
             EXPECT_EQ(p.impedance_elements[0]->nodes, (std::vector<int>{1, 2, 3}));
         }},
        {"ELEM_CONVECTION 10 20.5 1 1 2 3; ELEM_CONVECTION 10 20.5 2 4 5 6;",
         [](const problem &p) {
             ASSERT_EQ(p.convection_elements.size(), 2u);
             EXPECT_TRUE(p.thermal);
             ASSERT_EQ(p.properties.size(), 1u);
             EXPECT_EQ(p.properties[0]->kind, 5);
             EXPECT_EQ(p.properties[0]->convection_t, 20.5f);
             EXPECT_EQ(p.convection_elements[1]->property, 0);
         }},
        {"ELEM_POLARIZATION 3 2 Cylindrical; ELEM_POLARIZATION 1 2 Cylindrical;",
         [](const problem &p) {
             ASSERT_EQ(p.properties.size(), 1u);
             EXPECT_EQ(p.properties[0]->kind, 1);
             EXPECT_EQ(p.properties[0]->polarization, 2);
             EXPECT_EQ(p.properties[0]->axes, 1);
             EXPECT_EQ(p.elements[2]->property, 0);
             EXPECT_EQ(p.elements[0]->property, 0);
             EXPECT_TRUE(p.axes_defs[1]->used);
             EXPECT_FALSE(p.axes_defs[0]->used);
         }},
        {"ELEM_LINE_SPRING 2 1e6; ELEM_LINE_SPRING 1 1e6;",
         [](const problem &p) {
             ASSERT_EQ(p.properties.size(), 1u);
             EXPECT_EQ(p.properties[0]->kind, 2);
             EXPECT_EQ(p.properties[0]->stiffness, 1e6f);
             EXPECT_EQ(p.elements[1]->type, 0);
             EXPECT_EQ(p.elements[1]->property, 0);
             EXPECT_EQ(p.elements[1]->nodes, (std::vector<int>{4, 5, 6}));
             EXPECT_EQ(p.elements[0]->type, 0);
         }},
        {"ELEM_PROPERTIES 1 0.0 0.0 0.0;", [](const problem &p) { EXPECT_TRUE(p.properties.empty()); }},
    };
    run_cases(cases, special_file);

    // Referring to local axes that are not defined prints a message but does not fail the parse.
    // No property is made, and the element keeps −1, meaning it has no property.
    parsed r = parse(special_file("ELEM_POLARIZATION 1 0 Cartesian;"));
    ASSERT_TRUE(r.result.ok);
    EXPECT_EQ(r.out, "Polarization uses an undefined Local Axes\n");
    EXPECT_EQ(r.p->elements[0]->property, -1);
    EXPECT_TRUE(r.p->properties.empty());
}

// Consecutive identical shells share one property and one material; every
// new shell material gets its own number.
TEST(SpecialElements, ShellCache) {
    // Each shell line holds number, thickness, three material values, an identifier and then the
    // nodes. A shell reuses a material only when it matches the shell just before it, so the
    // return to 0.01 with identifier 2 gets a new material 4. Thickness properties are matched
    // against all earlier ones.
    parsed r = parse(mesh_titles() + "MATERIAL 1; NAME steel;\n"
                                     "ELEM_ELASTIC_SHELL 1 0.01 2e11 0.3 7800 1 1 2 3;\n"
                                     "ELEM_ELASTIC_SHELL 2 0.01 2e11 0.3 7800 1 1 2 3 4 5 6;\n"
                                     "ELEM_ELASTIC_SHELL 3 0.01 2e11 0.3 7800 2 1 2 3 4 5 6 7 8;\n"
                                     "ELEM_ELASTIC_SHELL 4 0.02 2e11 0.3 7800 2 1 2 3;\n"
                                     "ELEM_ELASTIC_SHELL 5 0.01 2e11 0.3 7800 2 1 2 3;\n");
    ASSERT_TRUE(r.result.ok) << r.out;
    const problem &p = *r.p;
    ASSERT_EQ(p.elements.size(), 5u);
    EXPECT_EQ(p.elements[0]->type, SHEL03);
    EXPECT_EQ(p.elements[1]->type, SHEL06);
    EXPECT_EQ(p.elements[2]->type, SHEL08);
    // Steel plus four shell materials. Names count SHELL0, SHELL1 and so on by shell material, so
    // the fourth is SHELL3.
    ASSERT_EQ(p.materials.size(), 5u);   // steel, then a material for each change
    EXPECT_EQ(p.materials[1]->name, "SHELL0");
    EXPECT_EQ(p.materials[2]->name, "SHELL1");
    EXPECT_EQ(p.materials[4]->name, "SHELL3");
    EXPECT_EQ(p.materials[1]->type, ELASTIC);
    EXPECT_EQ(p.materials[1]->youngs_modulus, 2e11);
    EXPECT_EQ(p.materials[1]->poisson_ratio, 0.3);
    EXPECT_EQ(p.materials[1]->density, 7800);
    EXPECT_EQ(p.elements[0]->material, 1);
    EXPECT_EQ(p.elements[1]->material, 1);   // same as the shell before
    EXPECT_EQ(p.elements[2]->material, 2);   // the identifier changed
    EXPECT_EQ(p.elements[3]->material, 3);
    EXPECT_EQ(p.elements[4]->material, 4);
    // Thickness properties are shared by value.
    ASSERT_EQ(p.properties.size(), 2u);
    EXPECT_EQ(p.elements[0]->property, 0);
    EXPECT_EQ(p.elements[2]->property, 0);
    EXPECT_EQ(p.elements[3]->property, 1);
    EXPECT_EQ(p.elements[4]->property, 0);
    EXPECT_EQ(p.properties[1]->thickness, 0.02f);
    EXPECT_EQ(p.elements[2]->nodes.size(), 8u);

    // A first shell whose values equal the cache's start values still gets
    // its own property and material.
    r = parse(mesh_titles() + "ELEM_ELASTIC_SHELL 1 -1 -1 -1 -1 0 1 2 3;");
    ASSERT_TRUE(r.result.ok) << r.out;
    EXPECT_EQ(r.p->elements[0]->material, 0);
    EXPECT_EQ(r.p->elements[0]->property, 0);
}

TEST(NodeLists, HoldUpTo2048Entries) {
    std::string list;
    // 2048 repetitions of node 1, one active triplet each; duplicates are kept, giving 2048
    // conditions.
    for (int i = 0; i < 2048; ++i) list += " 1";
    parsed r = parse(mesh_titles() + "CONDITION_DISPLACEMENT Clamped 0 0 0 None 0 0 0 None 0 0 0;\n" +
                     list + ";\n");
    ASSERT_TRUE(r.result.ok) << r.out;
    EXPECT_EQ(r.p->conditions.size(), 2048u);
    // The count starts again for each statement.
    r = parse(mesh_titles() + "POINT_FORCE Forced 1 0 None 0 0 None 0 0;\n" + list + ";\n" +
              "POINT_FORCE Forced 1 0 None 0 0 None 0 0;\n" + list + ";\n");
    ASSERT_TRUE(r.result.ok) << r.out;
    EXPECT_EQ(r.p->loadings.size(), 4096u);
}

}  // namespace
