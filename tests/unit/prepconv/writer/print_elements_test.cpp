/*
 * Checks the text the element writers produce for the solver and GiD files by comparing each
 * capture with an exact string. A group printer writes a header chosen by material type, then one
 * numbered line per element, taking numbers from a counter the caller owns. The single-element
 * printers show each kind's node order. The surface printers gather pressure, interface,
 * radiating, impedance, BEM and convection elements into blocks, each followed by a blank line.
 * Nodes hold consecutive 0-based indices, so the printed 1-based numbers show every reordering
 * directly, and fatal_text returns the message a printer stops with.
 */
#include <gtest/gtest.h>

#include "capture.h"
#include "prepconv/mesh/element_groups.h"
#include "prepconv/writer/print_elements.h"

namespace {

// Slot i gets first_index + i, so a printer's 1-based output reads first_index + i + 1; with
// first_index 4 a spring stores 4, 5, 6 and its solver line shows 5 6.
std::unique_ptr<element> numbered_element(int kind, int first_index = 0) {
    auto e = new_element(kind);
    for (std::size_t i = 0; i < e->nodes.size(); ++i) e->nodes[i] = first_index + static_cast<int>(i);
    return e;
}

// Builds one material at index 0 and one property with geometry number 4, plus a group that names
// both by index and holds raw pointers into p->elements, so the group is usable only while p
// lives. Element k's nodes start at k, so consecutive elements print shifted by one.
struct fixture {
    std::unique_ptr<problem> p = new_problem();
    group_of_elements group;

    fixture(int material_type, int element_kind, int elements, bool with_property) {
        auto m = new_material();
        m->name = "STEEL";
        m->voran_name = "M0001";
        m->type = material_type;
        p->materials.push_back(std::move(m));
        auto pr = new_property();
        pr->geometry_number = 4;
        p->properties.push_back(std::move(pr));
        group.type = element_kind;
        group.material = 0;
        // -1 marks a group without a property; the expected headers then end after the material
        // name.
        group.property = with_property ? 0 : -1;
        for (int i = 0; i < elements; ++i) {
            p->elements.push_back(numbered_element(element_kind, i));
            group.elements.push_back(p->elements.back().get());
        }
    }
};

}  // namespace

// The suffix after the element name follows the material type, and geometry number 4 is appended
// only when the group has a property, except that FLUID and type 8 leave it out even then. The raw
// values 5, 6, 8 and 13 pin the suffix for types that have no name here.
TEST(GroupPrinter, HeaderByMaterialType) {
    const struct {
        int type;
        bool property;
        const char *header;
    } cases[] = {
        {ELASTIC, true, "TRIA06E M0001 4\n"},   {ELASTIC_LOSSES, false, "TRIA06E M0001\n"},
        {ELASTIC_THERMAL, true, "TRIA06E M0001 4\n"}, {5, true, "TRIA06C M0001 4\n"},
        {6, true, "TRIA06C M0001 4\n"},         {FLUID, false, "TRIA06F M0001\n"},
        {8, true, "TRIA06F M0001\n"},           {MAGNETIC, false, "TRIA06G M0001\n"},
        {PIEZOELECTRIC, true, "TRIA06P M0001 4\n"}, {PIEZOELECTRIC_LOSSES, true, "TRIA06P M0001 4\n"},
        {MAGNETOSTRICTIVE, true, "TRIA06M M0001 4\n"}, {13, true, "TRIA06M M0001 4\n"},
        {THERMAL, true, "TRIA06CD M0001 4\n"},  {THERMAL, false, "TRIA06CD M0001\n"},
    };
    for (const auto &c : cases) {
        fixture fx(c.type, TRIA06, 1, c.property);
        // The counter is advanced before each line, so starting from 0 the single element is
        // numbered 1.
        int counter = 0;
        EXPECT_EQ(capture([&](std::FILE *f) { print_a_group_of_element_for_voran(f, &counter, *fx.p, fx.group); }),
                  std::string(c.header) + "*      1 *      1      2      3      4      5      6\n")
            << "material type " << c.type;
    }
    // MATERIAL_DUMMY has no header, so the printer stops instead of writing the group.
    fixture fx(MATERIAL_DUMMY, TRIA06, 1, false);
    int counter = 0;
    EXPECT_EQ(fatal_text([&] { capture([&](std::FILE *f) { print_a_group_of_element_for_voran(f, &counter, *fx.p, fx.group); }); }),
              "Material not handled in print_a_group_of_element_for_voran");
}

// A material with a permeability and a copy_index has its group written twice. It goes out once
// under itself, then, after comment lines naming both materials, again under the copy with the G
// suffix, each element taking a new number. From a counter of 5 the two QUAD08 elements are
// numbered 6 and 7, then 8 and 9.
TEST(GroupPrinter, MagneticDuplicateOfAPermeableMaterial) {
    fixture fx(ELASTIC, QUAD08, 2, false);
    fx.p->materials[0]->permeability = 2;
    fx.p->materials[0]->copy_index = 1;
    auto copy = new_material();
    copy->name = "STEEL copy";
    copy->voran_name = "M0002";
    copy->type = MAGNETIC;
    fx.p->materials.push_back(std::move(copy));
    int counter = 5;
    // QUAD08 stored nodes 0..7 print as 1 2 4 3 5 8 6 7; the second element starts at 1, so each
    // of its numbers is one higher.
    const std::string lines_a = "*      6 *      1      2      4      3      5      8      6      7\n"
                                "*      7 *      2      3      5      4      6      9      7      8\n";
    const std::string lines_b = "*      8 *      1      2      4      3      5      8      6      7\n"
                                "*      9 *      2      3      5      4      6      9      7      8\n";
    // Stdout is captured to show that a copy of MAGNETIC type gives no warning.
    testing::internal::CaptureStdout();
    EXPECT_EQ(capture([&](std::FILE *f) { print_a_group_of_element_for_voran(f, &counter, *fx.p, fx.group); }),
              "QUAD08E M0001\n" + lines_a +
                  "\n* main material is: 0 STEEL (M0001)\n* duplicate material is: 1 STEEL copy (M0002)\n"
                  "QUAD08G M0002\n" + lines_b);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(counter, 9);

    // A copy of another type is written all the same, with a warning.
    fx.p->materials[1]->type = ELASTIC;
    // Only the warning is checked here; the file text is discarded.
    testing::internal::CaptureStdout();
    capture([&](std::FILE *f) { print_a_group_of_element_for_voran(f, &counter, *fx.p, fx.group); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: Duplicate material, STEEL copy (M0002), is not MATERIAL_MAGNETIC type.\n");

    // The GiD mesh lists the elements once, with the 1-based material number.
    int gid = 0;
    // The GiD printer uses its own counter, makes no duplicate pass, keeps stored node order and
    // ends each line with material index 0 plus 1.
    EXPECT_EQ(capture([&](std::FILE *f) { print_a_group_of_element_for_gid(f, &gid, *fx.p, fx.group); }),
              "elements\n"
              "      1       1      2      3      4      5      6      7      8      1\n"
              "      2       2      3      4      5      6      7      8      9      1\n"
              "end elements\n");
}

// Each element is printed as number 3. The solver layout reorders nodes per kind and breaks long
// lines with an ampersand, while the GiD layout keeps stored order and appends the material number
// it is given. SHEL03 swaps its last two nodes, TETR10 moves node 8 after 9 and 10, and PRIS15 and
// HEXA20 continue on a second line after nine nodes.
TEST(ElementLines, SolverAndGidLayouts) {
    auto spring = numbered_element(SPRI02, 4);   // three stored nodes, two printed
    const struct {
        std::unique_ptr<element> e;
        const char *voran, *gid;
    } cases[] = {
        {std::move(spring), "*      3 *      5      6\n", "      3       5      6\n"},
        {numbered_element(SHEL03), "*      3 *      1      3      2\n", "      3       1      2      3\n"},
        {numbered_element(PRIS15),
         "*      3 *      3      1      2      6      4      5      9      7      8&\n"
         "     12     10     11     15     13     14\n",
         "      3       1      2      3      4      5      6      7      8      9     10     11     12     13     14"
         "     15      7\n"},
        {numbered_element(HEXA20),
         "*      3 *      1      2      4      3      5      6      8      7      9&\n"
         "     12     10     11     13     14     16     15     17     20     18     19\n",
         "      3       1      2      3      4      5      6      7      8      9     10     11     12     13     14"
         "     15     16     17     18     19     20      7\n"},
        {numbered_element(TETR10), "*      3 *      1      2      3      4      5      6      7      9     10      8\n",
         "      3       1      2      3      4      5      6      7      8      9     10      7\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(capture([&](std::FILE *f) { print_an_element_for_voran(f, 3, *c.e); }), c.voran);
        EXPECT_EQ(capture([&](std::FILE *f) { print_an_element_for_gid(f, 3, 7, *c.e); }), c.gid);
    }
    // No layout: a placeholder line in the solver file, a stop in the GiD mesh.
    auto line = numbered_element(LINE03);
    // LINE03 has no solver layout, so a fixed line goes out and the run goes on; the GiD printer
    // instead stops with the element's number and type.
    EXPECT_EQ(capture([&](std::FILE *f) { print_an_element_for_voran(f, 3, *line); }), "no good\n");
    EXPECT_EQ(fatal_text([&] { capture([&](std::FILE *f) { print_an_element_for_gid(f, 3, 1, *line); }); }),
              "Element not handled in print_an_element_for_gid:\nNumber: 3 Type: 1");
}

// A pressure element prints its twelve nodes as two halves, 7 8 9 1 2 3 and then 10 11 12 4 5 6,
// with the line continued by an ampersand; the counter goes from 10 to 11.
TEST(SurfacePrinters, PressureAndInterfaceBlocks) {
    table<pressure_element> pressure;
    pressure.push_back(new_pressure_element(1));
    for (int i = 0; i < 12; ++i) pressure[0]->nodes[static_cast<std::size_t>(i)] = i;
    int counter = 10;
    EXPECT_EQ(capture([&](std::FILE *f) { print_pressure_elements_for_voran(f, &counter, pressure); }),
              "TRIA12I\n*     11 *      7      8      9      1      2      3 &\n"
              "    10     11     12      4      5      6\n\n");

    // The type 2 element is added first, yet the two type 0 elements form the first block, so
    // blocks follow type, not insertion order. Numbering continues 12, 13, 14 from the pressure
    // call.
    table<interface_element> interfaces;
    interfaces.push_back(new_interface_element(2));
    interfaces.push_back(new_interface_element(0));
    interfaces.push_back(new_interface_element(0));
    for (auto &e : interfaces)
        for (std::size_t i = 0; i < e->nodes.size(); ++i) e->nodes[i] = static_cast<int>(i);
    EXPECT_EQ(capture([&](std::FILE *f) { print_pressure_elements_for_voran(f, &counter, interfaces); }),
              "LINE06I\n"
              "*     12 *      4      5      1      2      6      3\n"
              "*     13 *      4      5      1      2      6      3\n\n"
              "QUAD16I\n"
              "*     14 *      9     10     12     11      1      2      4 &\n"
              "      3     13     16     14     15      5      8      6      7\n\n");
}

// Radiating elements are blocked by material and then by type within it, keeping insertion order
// inside a block: material 0 yields LINE03R and then QUAD08R, and material 1 gets the first and
// third elements together.
TEST(SurfacePrinters, RadiatingImpedanceBemAndConvection) {
    auto p = new_problem();
    for (const char *name : {"M0001", "M0002"}) {
        auto m = new_material();
        m->voran_name = name;
        p->materials.push_back(std::move(m));
    }
    auto radiating = [&](int material, int type, int first) {
        auto r = new_radiating_element(type);
        r->material = material;
        for (std::size_t i = 0; i < r->nodes.size(); ++i) r->nodes[i] = first + static_cast<int>(i);
        p->radiating_elements.push_back(std::move(r));
    };
    radiating(1, 0, 0);
    radiating(0, 2, 10);
    radiating(1, 0, 20);
    radiating(0, 0, 30);
    int counter = 0;
    EXPECT_EQ(capture([&](std::FILE *f) { print_radiating_elements_for_voran(f, &counter, *p); }),
              "LINE03R M0001 1\n*      1 *     31     32     33\n\n"
              "QUAD08R M0001 1\n*      2 *     11     12     14     13     15     18     16     17\n\n"
              "LINE03R M0002 1\n*      3 *      1      2      3\n*      4 *     21     22     23\n\n");

    for (int g : {7, 9}) {
        auto pr = new_property();
        pr->geometry_number = g;
        p->properties.push_back(std::move(pr));
    }
    for (int k = 0; k < 2; ++k) {
        auto z = new_impedance_element(1);
        // The second element's property carries geometry 9, which appears nowhere in the impedance
        // output.
        z->property = k;
        for (std::size_t i = 0; i < z->nodes.size(); ++i) z->nodes[i] = static_cast<int>(i);
        p->impedance_elements.push_back(std::move(z));
    }
    // One header per type, with the first element's geometry number.
    EXPECT_EQ(capture([&](std::FILE *f) { print_impedance_elements_for_voran(f, &counter, *p); }),
              "TRIA06Z DUMMY 7\n*      5 *      1      2      3      4      5      6\n"
              "*      6 *      1      2      3      4      5      6\n\n");

    auto bem = new_bem_element(2);
    for (std::size_t i = 0; i < bem->nodes.size(); ++i) bem->nodes[i] = static_cast<int>(i);
    p->bem_elements.push_back(std::move(bem));
    // A BEM block carries no material or geometry, only the kind with suffix Z; the counter
    // continues at 7.
    EXPECT_EQ(capture([&](std::FILE *f) { print_bem_elements_for_voran(f, &counter, *p); }),
              "QUAD08Z\n*      7 *      1      2      4      3      5      8      6      7\n\n");

    auto convection = [&](int type, int property, std::vector<int> nodes) {
        auto c = new_convection_element(type);
        c->property = property;
        c->nodes = std::move(nodes);
        p->convection_elements.push_back(std::move(c));
    };
    convection(0, 0, {0, 1, 2});
    convection(0, 0, {1, 0, 2});   // the same line: removed by the mesh steps
    convection(0, 1, {3, 4, 5});
    convection(2, 1, {0, 1, 2, 3, 4, 5, 6, 7});
    // Removal has to run before printing; it leaves three elements.
    remove_double_convection_elements(*p);
    // Unlike impedance, convection starts a new header, preceded by a blank line, when the
    // property changes within a type: two LINE03CV blocks for geometries 7 and 9, then QUAD08CV.
    EXPECT_EQ(capture([&](std::FILE *f) { print_convection_elements_for_voran(f, &counter, *p); }),
              "LINE03CV DUMMY 7\n*      8 *      2      1      3\n"
              "\nLINE03CV DUMMY 9\n*      9 *      5      4      6\n\n"
              "QUAD08CV DUMMY 9\n*     10 *      1      4      2      3      8      5      7      6\n\n");
    EXPECT_EQ(p->convection_elements.size(), 3u);
}
