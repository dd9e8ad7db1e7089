/*
 * Runs a small model through process_mesh and write_voran_file and checks the solver file, the GiD
 * mesh and the optional QEL file character by character. The solver file holds header keywords set
 * by the analysis and flags, excitation and load lists, the node and element blocks, END, one line
 * per constrained node, and a per-frequency block for Loaded groups. Further tests cover the stops
 * on undefined settings and the partial file they leave, geometry numbering, the sort order of
 * conditions, and how forced values are matched and scaled. write_all captures three streams at
 * once, so one call fills every output.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "capture.h"
#include "prepconv/mesh/process_mesh.h"
#include "prepconv/writer/write_voran_file.h"

namespace {

void add_material(problem &p, const char *name, const char *voran, int type) {
    auto m = new_material();
    m->name = name;
    m->voran_name = voran;
    m->type = type;
    p.materials.push_back(std::move(m));
}

// Returns a reference to the stored condition so a caller can fill fields the helper does not
// take, such as loaded. A group of -1 means no group, and kind and mode are passed as ints and
// cast.
condition &add_condition(problem &p, int node, int kind, int mode, float real = 0, float imag = 0, int group = -1) {
    auto c = new_condition();
    c->node = node;
    c->kind = static_cast<condition_kind>(kind);
    c->mode = static_cast<condition_mode>(mode);
    c->real = real;
    c->imag = imag;
    c->group = group;
    p.conditions.push_back(std::move(c));
    return *p.conditions.back();
}

// Ten nodes at x = 1..10 in one TETR10 element of elastic material, numbered
// in the order the element uses them (data-file numbers 1..10).
std::unique_ptr<problem> one_tetrahedron() {
    auto p = new_problem();
    // Node i sits at x = i, so each printed node number equals its x coordinate, e.g. "*      3 *
    // 3.000000e+00".
    for (int i = 1; i <= 10; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
    auto e = new_element(TETR10);
    // These 1-based numbers print back as 1..10, so the expected text also checks the number
    // mapping done before writing.
    for (int i = 0; i < 10; ++i) e->nodes[static_cast<std::size_t>(i)] = i + 1;
    e->material = 0;
    p->elements.push_back(std::move(e));
    add_material(*p, "STEEL", "M0001", ELASTIC);
    p->spring_nodes = 2;   // springs as remove_nodes leaves them
    return p;
}

// The solver-file node block uses lower-case exponents and ends with a blank line, unlike the
// upper-case exponents of the 3D QEL file.
const char nodes_block[] =
    "NODES\n"
    "*      1 * 1.000000e+00 0.000000e+00 0.000000e+00\n*      2 * 2.000000e+00 0.000000e+00 0.000000e+00\n"
    "*      3 * 3.000000e+00 0.000000e+00 0.000000e+00\n*      4 * 4.000000e+00 0.000000e+00 0.000000e+00\n"
    "*      5 * 5.000000e+00 0.000000e+00 0.000000e+00\n*      6 * 6.000000e+00 0.000000e+00 0.000000e+00\n"
    "*      7 * 7.000000e+00 0.000000e+00 0.000000e+00\n*      8 * 8.000000e+00 0.000000e+00 0.000000e+00\n"
    "*      9 * 9.000000e+00 0.000000e+00 0.000000e+00\n*     10 * 1.000000e+01 0.000000e+00 0.000000e+00\n"
    "\n";

// TETR10's solver order prints stored nodes 8, 9, 10 as 9 10 8.
const char tetrahedron_elements[] =
    "ELEMENTS\n"
    "TETR10E M0001\n"
    "*      1 *      1      2      3      4      5      6      7      9     10      8\n"
    "\n";

// The GiD mesh uses fixed-point coordinates and stored node order, and each element line ends with
// material number 1.
const char tetrahedron_mesh[] =
    "MESH dimension 3 ElemType Tetrahedra Nnode 10\n"
    "Coordinates\n"
    "      1   1.000000   0.000000   0.000000\n      2   2.000000   0.000000   0.000000\n"
    "      3   3.000000   0.000000   0.000000\n      4   4.000000   0.000000   0.000000\n"
    "      5   5.000000   0.000000   0.000000\n      6   6.000000   0.000000   0.000000\n"
    "      7   7.000000   0.000000   0.000000\n      8   8.000000   0.000000   0.000000\n"
    "      9   9.000000   0.000000   0.000000\n     10  10.000000   0.000000   0.000000\n"
    "end coordinates\n"
    "elements\n"
    "      1       1      2      3      4      5      6      7      8      9     10      1\n"
    "end elements\n";

// vor is the solver file, msh the GiD mesh and qel the boundary-element file, which stays empty
// when no template is given.
struct outputs {
    std::string vor, msh, qel;
};

// The mesh steps, then the writer, as a conversion runs them.
outputs write_all(problem &p, const char *qel_template = nullptr) {
    // The mesh steps run first, so the writer sees the model as a conversion would.
    process_mesh(p);
    outputs o;
    std::string msh, qel;
    file_ptr template_file;
    if (qel_template) {
        // The template goes to a temporary file and is rewound so the writer reads it from the
        // start; without a template, both it and the qel stream are null.
        template_file.reset(std::tmpfile());
        std::fputs(qel_template, template_file.get());
        std::rewind(template_file.get());
    }
    // Nested captures give the writer three open streams at once; msh and qel are set inside the
    // inner lambdas before the outer capture returns.
    o.vor = capture([&](std::FILE *vor) {
        msh = capture([&](std::FILE *m) {
            qel = capture([&](std::FILE *q) {
                write_voran_file(vor, template_file.get(), qel_template ? q : nullptr, m, p);
            });
        });
    });
    o.msh = msh;
    o.qel = qel;
    return o;
}

}  // namespace

// A harmonic model with runs of equal excitations, a clamped set, a floating
// group, a Loaded group, a point load and eleven frequencies (one repeated).
TEST(SolverFile, HarmonicModelWithConditionsAndFrequencies) {
    auto p = one_tetrahedron();
    p->analysis = ANALYSIS_HARMONIC;
    // 100 to 1100 in 11 steps gives 100, 200, ..., 1100; the single interval repeats 100, and the
    // FREQUENCY list shows that value once.
    auto linear = std::make_unique<interval>();
    linear->type = LINEAR_DISTRIBUTION;
    linear->min_frequency = 100;
    linear->max_frequency = 1100;
    linear->number_of_frequencies = 11;
    p->intervals.push_back(std::move(linear));
    auto single = std::make_unique<interval>();
    single->type = SINGLE_FREQUENCY;
    single->frequency = 100;
    p->intervals.push_back(std::move(single));

    // Given in a scrambled order: the writer sorts them.
    add_condition(*p, 9, ELECTRIC_POTENTIAL, MODE_FLOATING, 0, 0, 7);
    // Kinds, values and modes are mixed, so sorting must bring equal forced UZ values together:
    // value 1 on indices 3, 4, 5 and value 2 on 6, 7.
    add_condition(*p, 6, DISPLACEMENT_Z, MODE_FORCED, 2, 0);
    add_condition(*p, 1, ELECTRIC_POTENTIAL, MODE_LOADED, 0, 0, 3);
    add_condition(*p, 2, DISPLACEMENT_X, MODE_CLAMPED);
    add_condition(*p, 3, DISPLACEMENT_Z, MODE_FORCED, 1, 0);
    add_condition(*p, 0, DISPLACEMENT_X, MODE_CLAMPED);
    add_condition(*p, 5, DISPLACEMENT_Z, MODE_FORCED, 1, 0);
    add_condition(*p, 8, ELECTRIC_POTENTIAL, MODE_FLOATING, 0, 0, 7);
    add_condition(*p, 7, DISPLACEMENT_Z, MODE_FORCED, 2, 0);
    add_condition(*p, 4, DISPLACEMENT_Z, MODE_FORCED, 1, 0);
    add_condition(*p, 1, DISPLACEMENT_X, MODE_CLAMPED);
    // Sets the Loaded values on the one Loaded condition added so far, before a second one joins
    // group 3.
    for (const auto &c : p->conditions)
        if (c->mode == MODE_LOADED) c->loaded[0] = 50, c->loaded[1] = 1e-6f, c->loaded[2] = 0.001f;
    // Added last at index 0, it becomes node 1 of the Loaded group, and node 2 is tied to it after
    // END.
    condition &loaded_first = add_condition(*p, 0, ELECTRIC_POTENTIAL, MODE_LOADED, 0, 0, 3);
    loaded_first.loaded[0] = 50, loaded_first.loaded[1] = 1e-6f, loaded_first.loaded[2] = 0.001f;
    // Direction 1 prints as LOADX, and index 9 prints as node 10.
    auto load = new_loading();
    load->node = 9;
    load->direction = 1;
    load->real = 1.5f;
    load->imag = -0.5f;
    p->loadings.push_back(std::move(load));

    const outputs o = write_all(*p);
    // Only the first node of each equal run becomes an EXCITATIONS line. After END, each line
    // gives a node, a code and the node it is tied to, with 0 for a clamp. The block after the 1
    // lists each of the eleven frequencies with the Loaded value 50.
    const std::string expected = std::string(
        "LANGUAGE ENGLISH\n"
        "PRINTING = 0\n"
        "GENERATE PST\n"
        "PRECISION DOUBLE\n"
        "ANALYSIS HARMONIC\n"
        "IMPEDANCE\n"
        "FREQUENCY\n"
        " 1.000000E+02 2.000000E+02 3.000000E+02 4.000000E+02 5.000000E+02 &\n"
        " 6.000000E+02 7.000000E+02 8.000000E+02 9.000000E+02 1.000000E+03 &\n"
        " 1.100000E+03\n"
        "EXCITATIONS\n"
        "      4 UZ    1.000000e+00 0.000000e+00\n"
        "      7 UZ    2.000000e+00 0.000000e+00\n"
        "\n"
        "LOADS\n"
        "     10 LOADX      1.500000  -0.500000\n"
        "\n"
        "SCALE = 1.000000 1.000000 1.000000\n") +
        nodes_block + tetrahedron_elements +
        "\n"
        "END\n"
        // Clamped X on 1, 2, 3; UZ run 4-5-6 and 7-8; floating group 9-10; Loaded group 1-2.
        "     1      1      0\n"
        "     2      1      0\n"
        "     3      1      0\n"
        "     5      3      4\n"
        "     6      3      4\n"
        "     8      3      7\n"
        "    10      4      9\n"
        "     2      4      1\n"
        "\n1\n"
        " 1.000000E+02 1 5.000000E+01 -1.590921E+03\n"
        " 2.000000E+02 1 5.000000E+01 -7.945181E+02\n"
        " 3.000000E+02 1 5.000000E+01 -5.286315E+02\n"
        " 4.000000E+02 1 5.000000E+01 -3.953741E+02\n"
        " 5.000000E+02 1 5.000000E+01 -3.151683E+02\n"
        " 6.000000E+02 1 5.000000E+01 -2.614883E+02\n"
        " 7.000000E+02 1 5.000000E+01 -2.229660E+02\n"
        " 8.000000E+02 1 5.000000E+01 -1.939171E+02\n"
        " 9.000000E+02 1 5.000000E+01 -1.711840E+02\n"
        " 1.000000E+03 1 5.000000E+01 -1.528718E+02\n"
        " 1.100000E+03 1 5.000000E+01 -1.377748E+02\n"
        "\n"
        "     0      0      0\n";
    EXPECT_EQ(o.vor, expected);
    EXPECT_EQ(o.msh, tetrahedron_mesh);
}

// Modal analysis: no EXCITATIONS even with conditions; static: no closing
// zero line after the node lines; temperatures get their own closed list.
TEST(SolverFile, AnalysisHeadersAndClosingLines) {
    {
        // Precision 0 gives SINGLE and modal writes NLOAD with the mode count; the forced UY
        // condition yields neither EXCITATIONS nor a node line, only the closing zero line.
        auto p = one_tetrahedron();
        p->analysis = ANALYSIS_MODAL;
        p->number_of_modes = 12;
        p->precision = 0;
        add_condition(*p, 3, DISPLACEMENT_Y, MODE_FORCED, 1, 0);
        const std::string vor = write_all(*p).vor;
        EXPECT_EQ(vor.substr(0, vor.find("SCALE")),
                  "LANGUAGE ENGLISH\nPRINTING = 0\nGENERATE PST\nPRECISION SINGLE\nANALYSIS MODAL\nNLOAD\n12\n");
        EXPECT_EQ(vor.substr(vor.find("END\n")), "END\n     0      0      0\n");
    }
    {
        // Both temperatures are 20, so node 1 is the only excitation and node 2 is tied to it with
        // code 1, after the clamp line for node 3.
        auto p = one_tetrahedron();
        p->analysis = ANALYSIS_STATIC;
        p->thermal = true;
        p->losses = true;   // no LOSSES line for a static analysis
        p->stress = true;
        p->incident_pressure = INCIDENT_TOTAL;
        p->printing = 3;
        add_condition(*p, 0, TEMPERATURE, MODE_FORCED, 20, 0);
        add_condition(*p, 1, TEMPERATURE, MODE_FORCED, 20, 0);
        add_condition(*p, 2, DISPLACEMENT_X, MODE_CLAMPED);
        const std::string vor = write_all(*p).vor;
        EXPECT_EQ(vor.substr(0, vor.find("NODES")),
                  "LANGUAGE ENGLISH\nPRINTING = 3\nGENERATE PST\nPRECISION DOUBLE\nANALYSIS STATIC\nTHERMAL\n"
                  "EXCITATIONS\n      1 TEMPERATURE  2.000000e+01 0.000000e+00\n\n"
                  "STRESS\nPRESSURE TOTAL\nSCALE = 1.000000 1.000000 1.000000\n");
        EXPECT_EQ(vor.substr(vor.find("END\n")),
                  "END\n     3      1      0\n     2      1      1\n     0      0      0\n");
    }
    {
        // Transient writes NLOAD with the step count and then the method with its parameter line;
        // piezoelectric adds the LCPDDC line, and losses and inductors add LOSSES and INDUCERS
        // before a blank line.
        auto p = one_tetrahedron();
        p->analysis = ANALYSIS_TRANSIENT;
        p->number_of_time_steps = 400;
        p->transient_method = TRANSIENT_NEWMARK;
        p->transient_n1 = 1, p->transient_n2 = 10;
        p->transient_p1 = 1e-7f, p->transient_p2 = 0.25f, p->transient_p3 = 0.5f, p->transient_p4 = 0;
        p->losses = true;
        p->has_piezoelectric = true;
        p->has_inductors = true;
        const std::string vor = write_all(*p).vor;
        EXPECT_EQ(vor.substr(0, vor.find("SCALE")),
                  "LANGUAGE ENGLISH\nPRINTING = 0\nGENERATE PST\nPRECISION DOUBLE\n"
                  "ANALYSIS TRANSIENT\nNLOAD\n400\nTRANSIENT NEWMARK\n1 10 1.000000E-07 0.25 0.5 0\n"
                  "LCPDDC = 8 UX + P UY UZ ELECPOT MAGNPOT\nLOSSES\nINDUCERS\n\n");
    }
    {
        // A 2D model writes CLASS before ANALYSIS. HARMONIC_LOSSES still prints HARMONIC, thermal
        // appears as HEAT LOAD in this case, and the closing line uses narrow columns.
        auto p = one_tetrahedron();
        p->ndime = 2;
        p->class_2d = CLASS_PLSTRAIN;
        p->planar = true;
        p->has_piezoelectric = true;
        p->analysis = ANALYSIS_HARMONIC_LOSSES;
        p->thermal = true;
        p->losses = true;
        const std::string vor = write_all(*p).vor;
        EXPECT_EQ(vor.substr(0, vor.find("SCALE")),
                  "LANGUAGE ENGLISH\nPRINTING = 0\nGENERATE PST\nPRECISION DOUBLE\nCLASS PLSTRAIN\n"
                  "ANALYSIS HARMONIC\nHEAT LOAD\nLOSSES\n");
        EXPECT_EQ(vor.substr(vor.find("\nEND\n")), "\nEND\n 0 3 0\n");
    }
}

TEST(SolverFile, UndefinedSettingsStop) {
    // Each case starts from a valid static model, applies one change and returns the stop message,
    // or "<no error>" when the writer finishes.
    auto run = [](auto adjust) {
        auto p = one_tetrahedron();
        p->analysis = ANALYSIS_STATIC;
        adjust(*p);
        return fatal_text([&] { write_all(*p); });
    };
    EXPECT_EQ(run([](problem &p) { p.ndime = 2; }), "ERROR: Undefined CLASS_2D in write_voran.");
    EXPECT_EQ(run([](problem &p) { p.analysis = ANALYSIS_UNDEFINED; }), "ERROR: Undefined ANALYSIS in write_voran.");
    EXPECT_EQ(run([](problem &p) { p.analysis = ANALYSIS_TRANSIENT; }),
              "ERROR: Undefined TRANSIENT_METHOD in write_voran.");
    // A property of kind 0 cannot be written as geometry, so the writer stops.
    EXPECT_EQ(run([](problem &p) {
                  auto pr = new_property();
                  pr->kind = 0;
                  p.properties.push_back(std::move(pr));
              }),
              "ERROR: GEOMETRY Property not handled in write voran file");
    // A 3D model needs no class.
    EXPECT_EQ(run([](problem &) {}), "<no error>");
}

// The keyword of a setting goes out before its value is found undefined, so
// the partial solver file shows where the run stopped.
TEST(SolverFile, PartialFileEndsWithTheKeywordOfTheUndefinedSetting) {
    // All three optional streams are null; each case stops in the header before they are needed.
    // The result joins the message and the file text with a "|".
    auto partial = [](auto adjust) {
        auto p = one_tetrahedron();
        p->analysis = ANALYSIS_STATIC;
        adjust(*p);
        std::string message;
        const std::string vor = capture([&](std::FILE *f) {
            message = fatal_text([&] { write_voran_file(f, static_cast<std::FILE *>(nullptr), nullptr, nullptr, *p); });
        });
        return message + "|" + vor;
    };
    const std::string head = "LANGUAGE ENGLISH\nPRINTING = 0\nGENERATE PST\nPRECISION DOUBLE\n";
    // "CLASS " goes out before class_2d is found undefined, so the file ends mid-line with no
    // newline.
    EXPECT_EQ(partial([](problem &p) { p.ndime = 2; }), "ERROR: Undefined CLASS_2D in write_voran.|" + head + "CLASS ");
    EXPECT_EQ(partial([](problem &p) { p.analysis = ANALYSIS_UNDEFINED; }), "ERROR: Undefined ANALYSIS in write_voran.|" + head + "ANALYSIS ");
    EXPECT_EQ(partial([](problem &p) {
                  p.ndime = 2;
                  p.class_2d = CLASS_PLSTRAIN;
                  p.analysis = ANALYSIS_UNDEFINED;
              }),
              "ERROR: Undefined ANALYSIS in write_voran.|" + head + "CLASS PLSTRAIN\nANALYSIS ");

    // The driver asks before the mesh steps: the same partial header and
    // message, and nothing at all for a model whose settings are defined.
    auto asked = [](auto adjust) {
        auto p = one_tetrahedron();
        p->analysis = ANALYSIS_STATIC;
        adjust(*p);
        std::string message;
        const std::string vor = capture([&](std::FILE *f) {
            // stop_on_an_undefined_setting writes the same header lines to f and stops the same
            // way, but writes nothing when every setting is defined.
            message = fatal_text([&] { stop_on_an_undefined_setting(f, *p); });
        });
        return message + "|" + vor;
    };
    EXPECT_EQ(asked([](problem &p) { p.ndime = 2; }), "ERROR: Undefined CLASS_2D in write_voran.|" + head + "CLASS ");
    EXPECT_EQ(asked([](problem &p) { p.analysis = ANALYSIS_UNDEFINED; }), "ERROR: Undefined ANALYSIS in write_voran.|" + head + "ANALYSIS ");
    EXPECT_EQ(asked([](problem &p) {
                  p.analysis = ANALYSIS_TRANSIENT;
                  p.number_of_time_steps = 3;
              }),
              "ERROR: Undefined TRANSIENT_METHOD in write_voran.|" + head + "ANALYSIS TRANSIENT\nNLOAD\n3\n");
    // Axisymmetric 2D is defined, and so is transient with a method; in both cases nothing is
    // written.
    EXPECT_EQ(asked([](problem &p) {
                  p.ndime = 2;
                  p.class_2d = CLASS_AXISYMMETRIC;
              }),
              "<no error>|");
    EXPECT_EQ(asked([](problem &p) {
                  p.analysis = ANALYSIS_TRANSIENT;
                  p.transient_method = TRANSIENT_NEWMARK;
              }),
              "<no error>|");
}

TEST(SolverFile, BoundaryElementsGoToTheQelFile) {
    // With has_bem the header gains QEL, and the BEM element joins the solver element list as
    // LINE03Z, numbered 2 after the tetrahedron; PRECISION reads SINGLE with these settings.
    auto p = one_tetrahedron();
    p->analysis = ANALYSIS_STATIC;
    p->scale = 2;
    p->has_bem = true;
    auto bem = new_bem_element(0);
    bem->nodes = {3, 1, 2};   // data-file numbers
    p->bem_elements.push_back(std::move(bem));
    // The QEL file renumbers nodes by first use: data node 3 becomes 1 at x = 3 * 2 = 6, node 1
    // becomes 2 at x = 2, and node 2 becomes 3 at x = 4. The template lines end the file
    // unchanged.
    const outputs o = write_all(*p, "TEMPLATE LINE 1\nTEMPLATE LINE 2\n");
    EXPECT_EQ(o.vor.substr(0, o.vor.find("SCALE")),
              "LANGUAGE ENGLISH\nPRINTING = 0\nGENERATE PST\nPRECISION SINGLE\nANALYSIS STATIC\nQEL\n");
    EXPECT_EQ(o.vor.substr(o.vor.find("ELEMENTS")), std::string(tetrahedron_elements) +
                                                        "LINE03Z\n*      2 *      3      1      2\n\n"
                                                        "\nEND\n");
    // Nodes numbered in order of first use by the faces, scaled, 3D upper-case exponents.
    EXPECT_EQ(o.qel,
              "NODES\n"
              "*      1 * 6.000000E+00 0.000000E+00 0.000000E+00\n"
              "*      2 * 2.000000E+00 0.000000E+00 0.000000E+00\n"
              "*      3 * 4.000000E+00 0.000000E+00 0.000000E+00\n"
              "\nELEMENTS\n"
              "INTEG3\n*      1 *      2      3      1\n\n"
              "\n"
              "TEMPLATE LINE 1\nTEMPLATE LINE 2\n");
}

TEST(SolverFile, GeometryNumbering) {
    auto p = new_problem();
    p->scale = 2;
    // Radius 2.5 times scale 2 gives the 5.000000 written as geometry 1.
    p->radius = 2.5f;
    p->radiating_elements.push_back(new_radiating_element(0));
    auto impedance = new_property();
    impedance->kind = PROPERTY_IMPEDANCE;
    // Impedance becomes geometry 2 with its counts 2 and 3 and ten of its twelve values.
    impedance->impedance_n1 = 2;
    impedance->impedance_n2 = 3;
    for (int i = 0; i < 12; ++i) impedance->impedance_r[i] = static_cast<float>(i + 1);
    p->properties.push_back(std::move(impedance));
    // Polarization 2 with axes 0 becomes geometry 8 in the CYLINDRICAL block, and that axes_def's
    // points are doubled by the scale to 2, 4, 6.
    auto polarization = new_property();
    polarization->kind = PROPERTY_POLARIZATION;
    polarization->polarization = 2;
    polarization->axes = 0;
    p->properties.push_back(std::move(polarization));
    // Stiffness 10 is written as 4.000000E+01 under geometry 4.
    auto spring = new_property();
    spring->kind = PROPERTY_LINE_SPRING;
    spring->stiffness = 10;
    p->properties.push_back(std::move(spring));
    auto shell = new_property();
    shell->kind = PROPERTY_SHELL;
    // Thickness and radius are multiplied by the scale: 0.1 and 0.25 become 2.0E-01 and 5.0E-01.
    shell->thickness = 0.1f;
    shell->shell_radius = 0.25f;
    p->properties.push_back(std::move(shell));
    auto convection = new_property();
    convection->kind = PROPERTY_CONVECTION;
    // Convection values go out unscaled, under geometry 6.
    convection->convection_h = 5;
    convection->convection_t = 300;
    p->properties.push_back(std::move(convection));
    // Polarization 1 with axes 1, the all-zero second axes_def, becomes geometry 7 in the
    // CARTESIAN block.
    auto cartesian = new_property();
    cartesian->kind = PROPERTY_POLARIZATION;
    cartesian->polarization = 1;
    cartesian->axes = 1;
    p->properties.push_back(std::move(cartesian));
    auto unused = new_property();   // its axes are not used: not written
    unused->kind = PROPERTY_POLARIZATION;
    unused->polarization = 1;
    unused->axes = 2;
    p->properties.push_back(std::move(unused));
    auto axes = new_axes_def(0, 0, 0, 1, 2, 3);
    axes->used = true;
    p->axes_defs.push_back(std::move(axes));
    auto axes2 = new_axes_def(0, 0, 0, 0, 0, 0);
    axes2->used = true;
    p->axes_defs.push_back(std::move(axes2));
    // The third axes_def is never marked used.
    p->axes_defs.push_back(new_axes_def(0, 0, 0, 0, 0, 0));

    // Numbering must run first: it sets the numbers the writers print and store in each property.
    number_the_geometries(*p);
    const std::string text = capture([&](std::FILE *f) {
        write_geometry(f, *p);
        // Polarization kinds 1, 2 and 3 are written in turn; kind 3 has no property here and
        // writes nothing.
        for (int kind = 1; kind <= 3; ++kind) write_geometry_polarization(f, *p, kind);
    });
    EXPECT_EQ(text,
              "GEOMETRY\n"
              " 1\n 5.000000\n"
              " 2\n 2 3 &\n 1.000000E+00 2.000000E+00 3.000000E+00 4.000000E+00 &\n"
              " 7.000000E+00 8.000000E+00 9.000000E+00 1.000000E+01 1.100000E+01 1.200000E+01\n"
              " 4\n 4.000000E+01\n"
              " 5\n 2.000000E-01 5.000000E-01\n"
              " 6\n 5.000000E+00 3.000000E+02\n"
              "\n"
              "GEOMETRY POLARIZATION CARTESIAN\n"
              " 7\n 90.000000 -90.000000 180.000000\n"
              "\n"
              "GEOMETRY POLARIZATION CYLINDRICAL\n"
              " 8\n 0.000000 0.000000 0.000000 2.000000 4.000000 6.000000\n"
              "\n");
    // The plain geometries take numbers from 1 to 6, with 3 left unused here, and the
    // polarizations take 7 and 8; the unused polarization keeps -1.
    EXPECT_EQ(p->properties[5]->geometry_number, 7);
    EXPECT_EQ(p->properties[0]->geometry_number, 2);
    EXPECT_EQ(p->properties[1]->geometry_number, 8);
    EXPECT_EQ(p->properties[2]->geometry_number, 4);
    EXPECT_EQ(p->properties[6]->geometry_number, -1);
}

TEST(SolverFile, ConditionOrder) {
    auto make = [](int kind, float real, int mode, int group, int node) {
        condition c;
        c.kind = static_cast<condition_kind>(kind), c.real = real, c.mode = static_cast<condition_mode>(mode), c.group = group, c.node = node;
        return c;
    };
    // compare_cond_node_number takes pointers to condition pointers, so the lambda passes the
    // address of each condition's address.
    auto cmp = [](const condition &a, const condition &b) {
        const condition *pa = &a, *pb = &b;
        return compare_cond_node_number(&pa, &pb);
    };
    // Kind first, then value, then mode and group; the node decides last.
    EXPECT_LT(cmp(make(1, 5, 1, -1, 9), make(2, 0, 1, -1, 0)), 0);
    EXPECT_LT(cmp(make(1, 1, 4, 7, 9), make(1, 2, 1, -1, 0)), 0);
    EXPECT_LT(cmp(make(8, 0, 3, -1, 9), make(8, 0, 4, 7, 0)), 0);
    // A group of -1 compares as unsigned: after every real group.
    EXPECT_GT(cmp(make(8, 0, 4, -1, 0), make(8, 0, 4, 7, 5)), 0);
    EXPECT_LT(cmp(make(8, 0, 4, 7, 5), make(8, 0, 4, 7, 6)), 0);
    EXPECT_EQ(cmp(make(8, 0, 4, 7, 5), make(8, 0, 4, 7, 5)), 0);
    // Node indices compare signed.
    EXPECT_LT(cmp(make(10, 0, 9, -1, -1), make(10, 0, 9, -1, 0)), 0);
    // With every field above equal, inductor_direction and inductor_k still order the pair, and an
    // inductor_k of -1 sorts above a's value.
    condition a = make(10, 1, 9, -1, 0), b = a;
    b.inductor_direction[2] = 1;
    EXPECT_LT(cmp(a, b), 0);
    b = a;
    b.inductor_k = -1;
    EXPECT_LT(cmp(a, b), 0);

    // fxnDoubleCompare reads doubles through pointers and returns -1, 0 or 1.
    double x = 1, y = 2;
    EXPECT_EQ(fxnDoubleCompare(&x, &y), -1);
    EXPECT_EQ(fxnDoubleCompare(&y, &x), 1);
    EXPECT_EQ(fxnDoubleCompare(&x, &x), 0);
}

namespace {

// Returns the text from the EXCITATIONS keyword through the last line before the first blank line,
// newline included, or an empty string when there is no such keyword.
std::string excitations_of(const std::string &vor) {
    const auto from = vor.find("EXCITATIONS\n");
    if (from == std::string::npos) return {};
    return vor.substr(from, vor.find("\n\n", from) - from + 1);
}

}  // namespace

// One amplitude at +30 and at -30 degrees: equal real parts, opposite
// imaginary parts.  Two excitations, neither taken for a repeat of the other.
TEST(SolverFile, ForcedValuesDifferingOnlyInTheirImaginaryPart) {
    auto p = one_tetrahedron();
    p->analysis = ANALYSIS_HARMONIC;
    // The real parts are equal, so the imaginary part must separate the two; node 6, with -0.5, is
    // listed before node 4, ahead of node order.
    add_condition(*p, 3, DISPLACEMENT_Z, MODE_FORCED, 0.866f, 0.5f);
    add_condition(*p, 5, DISPLACEMENT_Z, MODE_FORCED, 0.866f, -0.5f);
    const outputs o = write_all(*p);
    EXPECT_EQ(excitations_of(o.vor),
              "EXCITATIONS\n"
              "      6 UZ    8.660000e-01 -5.000000e-01\n"
              "      4 UZ    8.660000e-01 5.000000e-01\n");
    const std::string after_end = o.vor.substr(o.vor.find("\nEND\n"));
    // After END, code 3 marks a node tied to an equal earlier excitation, as 5 and 6 were tied to
    // 4 in the harmonic test; none may appear here.
    EXPECT_EQ(after_end.find("      3      "), std::string::npos) << after_end;
}

// A displacement is scaled in single precision, as the solver reads it:
// 0.001f * 4.05f rounds to 4.050001e-03 in float, to 4.050000e-03 in double.
TEST(SolverFile, ScaledDisplacementIsASingleProduct) {
    auto p = one_tetrahedron();
    p->analysis = ANALYSIS_HARMONIC;
    p->scale = 0.001f;
    // Index 0 prints as node 1, and its X displacement is 4.05 times the scale.
    add_condition(*p, 0, DISPLACEMENT_X, MODE_FORCED, 4.05f, 0);
    add_condition(*p, 1, ELECTRIC_POTENTIAL, MODE_FORCED, 4.05f, 0);
    const outputs o = write_all(*p);
    // Potentials are not lengths: they go out unscaled.
    EXPECT_EQ(excitations_of(o.vor),
              "EXCITATIONS\n"
              "      1 UX    4.050001e-03 0.000000e+00\n"
              "      2 ELECPOT    4.050000e+00 0.000000e+00\n");
}
