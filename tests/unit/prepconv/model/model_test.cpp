/*
 * Checks the model's building blocks one test at a time: the defaults set by new_problem and the
 * new_* record constructors, the tables mapping element and surface kinds to names and node
 * counts, sharing of identical properties, collection of a group's nodes, filling tables by index,
 * node data, cleaning and orienting local axes, and the record pool. Each test builds its own
 * problem and records, so no state passes from one test to the next. The node count of spring
 * elements is the one value that depends on the model; the overload without a model always gives
 * the default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "prepconv/model/model.h"

TEST(Problem, FreshProblemHasTheDefaults) {
    auto p = new_problem();
    EXPECT_EQ(p->precision, 1);
    EXPECT_EQ(p->ndime, 3);
    EXPECT_EQ(p->scale, 1.0f);
    EXPECT_EQ(p->analysis, 0);
    EXPECT_FALSE(p->planar || p->losses || p->stress || p->has_piezoelectric ||
                 p->has_magnetostrictive || p->has_inductors || p->has_bem ||
                 p->has_impedance || p->thermal);
    EXPECT_TRUE(p->nodes.empty() && p->elements.empty() && p->materials.empty() &&
                p->conditions.empty() && p->intervals.empty());
}

// Kinds 1 to 12 each have a solver name and a node count; kinds 5 and 11 have no GiD name, so the
// lookup must return nullptr for them, not an empty string.
TEST(ElementKinds, NamesAndNodeCounts) {
    struct row { int kind; const char *voran; int nodes; const char *gid; };
    const row rows[] = {
        {1, "LINE03", 3, "Linear"},     {2, "SHEL03", 3, "Linear"},
        {3, "SHEL06", 6, "Triangle"},   {4, "SHEL08", 8, "Quadrilateral"},
        {5, "LINE06", 6, nullptr},      {6, "TRIA06", 6, "Triangle"},
        {7, "QUAD08", 8, "Quadrilateral"}, {8, "TETR10", 10, "Tetrahedra"},
        {9, "PYRA13", 13, "Pyramidal"}, {10, "PRIS15", 15, "Prism"},
        {11, "QUAD16", 16, nullptr},    {12, "HEXA20", 20, "Hexahedra"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_STREQ(give_the_name_of_element_for_voran(r.kind), r.voran);
        EXPECT_EQ(give_the_number_of_nodes_of_an_element(r.kind), r.nodes);
        if (r.gid)
            EXPECT_STREQ(give_the_name_of_element_for_gid(r.kind), r.gid);
        else
            EXPECT_EQ(give_the_name_of_element_for_gid(r.kind), nullptr);
    }
    // Kind 13 lies past the table: no nodes and no names.
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(13), 0);
    EXPECT_EQ(give_the_name_of_element_for_voran(13), nullptr);
    EXPECT_EQ(give_the_name_of_element_for_gid(-1), nullptr);
}

// The spring's node count is read from each problem's spring_nodes, starting at 3; the overload
// without a problem and new_element keep 3.
TEST(ElementKinds, SpringNodeCountBelongsToTheModel) {
    auto p = new_problem();
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(SPRI02), 3);
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, SPRI02), 3);
    EXPECT_EQ(new_element(SPRI02)->nodes.size(), 3u);
    // Only p changes: q, made afterwards, and the overload without a model still give 3, while
    // other kinds such as TRIA06 ignore the setting.
    p->spring_nodes = 2;
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, SPRI02), 2);
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, TRIA06), 6);
    // Another model, read beside it, has three-node springs of its own.
    auto q = new_problem();
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*q, SPRI02), 3);
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, SPRI02), 2);
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(SPRI02), 3);
}

// The lookup by solver name is exact and case-sensitive. SHEL06 and SHEL08 give 0 even though
// kinds 3 and 4 carry those names, and 0 also answers nullptr and an unknown name.
TEST(ElementKinds, TypeFromSolverName) {
    EXPECT_EQ(give_the_type_of_an_element("TRIA06"), 6);
    EXPECT_EQ(give_the_type_of_an_element("HEXA20"), 12);
    EXPECT_EQ(give_the_type_of_an_element("LINE06"), 5);
    EXPECT_EQ(give_the_type_of_an_element("SHEL06"), 0);
    EXPECT_EQ(give_the_type_of_an_element("SHEL08"), 0);
    EXPECT_EQ(give_the_type_of_an_element("tria06"), 0);
    EXPECT_EQ(give_the_type_of_an_element(nullptr), 0);
}

// Surface kinds 0, 1 and 2 have 3, 6 and 8 nodes. The reverse lookup maps 6 to 1 and 8 to 2, and
// any other count, 3 among them, to 0.
TEST(SurfaceKinds, NodeCounts) {
    EXPECT_EQ(give_the_number_of_nodes_of_a_pressure_element(0), 3);
    EXPECT_EQ(give_the_number_of_nodes_of_a_pressure_element(1), 6);
    EXPECT_EQ(give_the_number_of_nodes_of_a_pressure_element(2), 8);
    EXPECT_EQ(give_the_number_of_nodes_of_a_pressure_element(3), 0);
    EXPECT_EQ(give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(6), 1);
    EXPECT_EQ(give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(8), 2);
    EXPECT_EQ(give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(3), 0);
    EXPECT_EQ(give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(7), 0);
    // Pressure and interface faces have room for both sides.
    EXPECT_EQ(new_pressure_element(1)->nodes.size(), 12u);
    // A kind-2 interface face has 8 nodes per side, so 16 slots, while a radiating face keeps a
    // single side.
    EXPECT_EQ(new_interface_element(2)->nodes.size(), 16u);
    EXPECT_EQ(new_radiating_element(0)->nodes.size(), 3u);
}

TEST(Records, StartValues) {
    auto e = new_element(QUAD08);
    // Index fields start at -1 rather than 0, which would name the first entry of a table.
    EXPECT_EQ(e->material, -1);
    EXPECT_EQ(e->property, -1);
    auto c = new_condition();
    EXPECT_EQ(c->node, -1);
    EXPECT_EQ(c->group, -1);
    EXPECT_EQ(c->mode, 0);
    auto l = new_loading();
    EXPECT_EQ(l->node, -1);
    EXPECT_EQ(l->direction, 0);
    auto pr = new_property();
    EXPECT_EQ(pr->axes, -1);
    EXPECT_EQ(pr->geometry_number, -1);
    auto im = new_impedance_element(0);
    EXPECT_EQ(im->material, -1);
    EXPECT_EQ(im->property, -1);
}

// make builds impedance properties that differ only in impedance_r[0].
TEST(Properties, IdenticalDefinitionsAreSharedFirstMatchWins) {
    auto p = new_problem();
    auto make = [](float r0) {
        auto pr = new_property();
        pr->kind = PROPERTY_IMPEDANCE;
        pr->impedance_n1 = 1;
        pr->impedance_n2 = 2;
        for (int i = 0; i < 12; ++i) pr->impedance_r[i] = static_cast<float>(i) + 0.5f;
        pr->impedance_r[0] = r0;
        return pr;
    };
    EXPECT_EQ(add_property_shared(*p, make(1.0f)), 0);
    // A second identical definition returns the first one's index and stores nothing.
    EXPECT_EQ(add_property_shared(*p, make(1.0f)), 0);
    EXPECT_EQ(p->properties.size(), 1u);
    EXPECT_EQ(add_property_shared(*p, make(2.0f)), 1);
    EXPECT_EQ(p->properties.size(), 2u);
    EXPECT_EQ(is_this_property_exist(p->properties, *make(2.0f)), 1);
    auto other = make(1.0f);
    // Differing only in geometry_number is enough for no match.
    other->geometry_number = 4;
    EXPECT_EQ(is_this_property_exist(p->properties, *other), -1);
}

// The two elements share nodes 2 and 0, so the second adds only node 3; the group holds pointers
// into p->nodes, resolved from the elements' indices.
TEST(Groups, NodesAreAddedOnceInOrderOfFirstUse) {
    auto p = new_problem();
    for (int i = 0; i < 4; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
    auto a = new_element(LINE03);
    a->nodes = {0, 1, 2};
    auto b = new_element(LINE03);
    b->nodes = {2, 3, 0};
    auto g = new_group_of_elements(LINE03);
    add_element_to_group_of_elements(*g, *a, *p);
    add_element_to_group_of_elements(*g, *b, *p);
    ASSERT_EQ(g->elements.size(), 2u);
    ASSERT_EQ(g->nodes.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->nodes[static_cast<std::size_t>(i)], p->nodes[static_cast<std::size_t>(i)].get());
}

// Slot 1 lies inside the two-slot table and is filled; slots 2 and -1 each print the refusal once,
// and slot 0 stays empty.
TEST(Tables, FillByIndexRefusesSlotsOutsideTheTable) {
    table<node> nodes;
    nodes.resize(2);
    testing::internal::CaptureStdout();
    add_elem_to_array(nodes, new_node(1, 2, 3), 1);
    add_elem_to_array(nodes, new_node(1, 2, 3), 2);
    add_elem_to_array(nodes, new_node(1, 2, 3), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't add elem\nCan't add elem\n");
    EXPECT_EQ(nodes[0], nullptr);
    ASSERT_NE(nodes[1], nullptr);
    EXPECT_EQ(nodes[1]->z, 3.0f);
}

TEST(NodeData, KindsOutsideTheTableAreIgnored) {
    auto n = new_node_with_data(0, 0, 0);
    const float stress[6] = {1, 2, 3, 4, 5, 6};
    // Kind 0 is stored as one record of six values; kinds 9 and -1 lie outside the nine kinds and
    // leave every slot empty.
    add_data_to_node(0, *n, stress);
    add_data_to_node(9, *n, stress);
    add_data_to_node(-1, *n, stress);
    ASSERT_TRUE(n->data->values[0]);
    EXPECT_EQ(n->data->values[0]->at(0), std::vector<float>(stress, stress + 6));
    for (int k = 1; k < 9; ++k) EXPECT_FALSE(n->data->values[static_cast<std::size_t>(k)]);
}

// TransformAndClean takes radians and gives degrees cut down to hundredths: 12.347 becomes 12.34,
// and -12.341 goes down to -12.35.
TEST(LocalAxes, CleaningToHundredthsDownwards) {
    const double to_radians = 1 / 57.29577951308232;
    struct row { double degrees; float cleaned; };
    const row rows[] = {
        {12.347, 12.34f}, {-12.341, -12.35f}, {0.5, 0.5f}, {0.009, 0.0f},
        {-0.009, 0.0f},   {90.0, 90.0f},      {180.0, 180.0f},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.degrees);
        // The expected value is the float of the nearest hundredth, so the comparison allows for
        // the rounding of the float.
        EXPECT_EQ(TransformAndClean(r.degrees * to_radians),
                  static_cast<float>(std::floor(static_cast<double>(r.cleaned) * 100 + 0.5) / 100));
    }
    // An angle that cleans to zero is +0, never -0.
    EXPECT_FALSE(std::signbit(TransformAndClean(-0.005 * to_radians)));
}

// With all angles 0 the Cartesian angles are 90, -90, 180 and 0 and the cylindrical ones all 0;
// the last three arguments are the origin, and the axes start out unused.
TEST(LocalAxes, ZeroAnglesGiveTheReferenceOrientation) {
    auto a = new_axes_def(0, 0, 0, 1, 2, 3);
    const float cartesian[4] = {90, -90, 180, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a->cartesian[i], cartesian[i]) << i;
        EXPECT_EQ(a->cylindrical[i], 0.0f) << i;
    }
    EXPECT_EQ(a->origin[0], 1.0f);
    EXPECT_EQ(a->origin[2], 3.0f);
    EXPECT_FALSE(a->used);
}

TEST(LocalAxes, BothSinesAtOneUseTheTable) {
    const float half_pi = static_cast<float>(PI / 2);
    // s1 = +1, s2 = +1: y0 = -t3 - 90 degrees, y1 = -90.
    auto a = new_axes_def(half_pi, half_pi, 0, 0, 0, 0);
    // With t3 = 0, y0 = -0 - 90 = -90.
    EXPECT_EQ(a->cylindrical[0], -90.0f);
    EXPECT_EQ(a->cylindrical[1], -90.0f);
    EXPECT_EQ(a->cylindrical[2], 0.0f);
    // s1 = -1, s2 = +1: y0 = 90 - t3, y1 = +90.
    auto b = new_axes_def(-half_pi, half_pi, 0, 0, 0, 0);
    EXPECT_EQ(b->cylindrical[0], 90.0f);
    EXPECT_EQ(b->cylindrical[1], 90.0f);
}

// Records from the pool: distinct, aligned and zero-initialised storage
// across several of the pool's blocks, and a released record is reused with
// its fields set afresh.
TEST(RecordPool, NodesAndElementsAcrossBlocks) {
    std::vector<std::unique_ptr<node>> nodes;
    std::vector<std::unique_ptr<element>> elements;
    // 10000 of each, taken alternately, so the records come from several blocks.
    for (int i = 0; i < 10000; ++i) {
        nodes.push_back(new_node(static_cast<float>(i), 1, 2));
        elements.push_back(new_element(HEXA20));
        // Writing the last node slot of each element shows that no two elements share storage for
        // their node lists.
        elements.back()->nodes[19] = i;
    }
    // One address set for nodes and elements, so a record handed out twice, even as different
    // types, fails the insert.
    std::set<const void *> seen;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(nodes[i].get()) % alignof(node), 0u);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(elements[i].get()) % alignof(element), 0u);
        ASSERT_TRUE(seen.insert(nodes[i].get()).second);
        ASSERT_TRUE(seen.insert(elements[i].get()).second);
        ASSERT_EQ(nodes[i]->x, static_cast<float>(i));
        ASSERT_EQ(elements[i]->nodes[19], i);
        ASSERT_EQ(elements[i]->material, -1);
    }
    // The node is given node data, then released, and a new node is built in its place: it must
    // start with x at 0 and no data.
    nodes[5000]->data = new_node_data();
    nodes[5000].reset();
    nodes[5000] = std::make_unique<node>();
    EXPECT_EQ(nodes[5000]->x, 0.0f);
    EXPECT_EQ(nodes[5000]->data, nullptr);
    // After all elements are released a new TRIA06 element gets 6 node slots and property -1, so
    // nothing is left over from a HEXA20 record.
    elements.clear();
    auto again = new_element(TRIA06);
    EXPECT_EQ(again->nodes.size(), 6u);
    EXPECT_EQ(again->property, -1);
}
