/*
 * Checks how elements are split into groups, how duplicate shell and convection faces are removed,
 * and how clockwise plane elements are reordered. Elements are grouped in runs sharing type,
 * material and property, and each group gets its distinct nodes in order of first use. Duplicate
 * removal is checked against a pairwise reference over random faces on three nodes, which forces
 * many collisions. Small builders create nodes along the x axis and elements that refer to nodes,
 * materials and properties by index in the problem.
 */
#include <gtest/gtest.h>

#include <random>

#include "prepconv/mesh/element_groups.h"

namespace {

// Node i sits at (i, 0, 0) and is stored at index i, so the node numbers in an element index
// p->nodes directly.
std::unique_ptr<problem> grid_of_nodes(int count) {
    auto p = new_problem();
    for (int i = 0; i < count; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
    return p;
}

// Materials are referred to by their position, so the order of these calls gives each one its
// index.
void add_material(problem &p, const char *name, int type) {
    auto m = new_material();
    m->name = name;
    m->type = type;
    p.materials.push_back(std::move(m));
}

// The element is held through a pointer, so the returned reference stays valid after later
// push_backs. The tests compare group members against these addresses.
element &add_element(problem &p, int kind, int material, int property, std::vector<int> nodes) {
    auto e = new_element(kind);
    e->material = material;
    e->property = property;
    e->nodes = std::move(nodes);
    p.elements.push_back(std::move(e));
    return *p.elements.back();
}

// For example, seq(5, 3) gives {5, 6, 7}.
std::vector<int> seq(int first, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i);
    return v;
}

// The pairwise duplicate test as the solver-file writer has always done it,
// kept here as the reference for the hashed search.
bool same_face(int shape, const std::vector<int> &a, const std::vector<int> &b) {
    // Shape 0 is a three-node face and compares only the third node. So {0, 1, 13} and {1, 0, 13}
    // match, but {1, 0, 14} does not.
    switch (shape) {
    case 0: return a[2] == b[2];
    // For six-node faces, a's node 0 must sit at corner k of b and a's node 4 at the paired
    // position 4, 5 or 3. For a = {0,1,2,3,4,5} and b = {1,2,0,4,5,3}: k = 2 gives b[2] = 0 and
    // b[3] = 4.
    case 1: {
        static const int opposite[3] = {4, 5, 3};
        for (int k = 0; k < 3; ++k)
            if (a[0] == b[static_cast<std::size_t>(k)] && a[4] == b[static_cast<std::size_t>(opposite[k])]) return true;
        return false;
    }
    // For eight-node faces, the diagonal corners a[0] and a[2] must sit at b[k] and b[(k+2)%4].
    // For b = {2,3,0,1,...}, k = 2 gives b[2] = 0 and b[0] = 2.
    default:
        for (int k = 0; k < 4; ++k)
            if (a[0] == b[static_cast<std::size_t>(k)] && a[2] == b[static_cast<std::size_t>((k + 2) % 4)]) return true;
        return false;
    }
}

// Each face is compared with every later one of the same shape. Later matches are erased, so the
// first of each duplicate set survives.
std::vector<std::vector<int>> reference_removal(std::vector<std::pair<int, std::vector<int>>> faces) {
    for (std::size_t i = 0; i + 1 < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size();) {
            // j is not advanced after an erase, because the next face has moved into slot j.
            if (faces[j].first == faces[i].first && same_face(faces[i].first, faces[i].second, faces[j].second))
                faces.erase(faces.begin() + static_cast<long>(j));
            else
                ++j;
        }
    std::vector<std::vector<int>> kept;
    for (auto &f : faces) kept.push_back(f.second);
    return kept;
}

}  // namespace

// Under STEEL a new group starts at each change of type or property, following element order. The
// UNUSED material yields no group, and WATER's f1 comes last.
TEST(Grouping, RunsOfOneTypeMaterialAndProperty) {
    auto p = grid_of_nodes(30);
    add_material(*p, "STEEL", ELASTIC);
    add_material(*p, "UNUSED", ELASTIC);
    add_material(*p, "WATER", FLUID);
    p->properties.push_back(new_property());
    p->properties.push_back(new_property());
    element &h1 = add_element(*p, HEXA20, 0, -1, seq(0, 20));
    element &f1 = add_element(*p, TRIA06, 2, -1, {0, 1, 2, 3, 4, 5});
    element &t1 = add_element(*p, TETR10, 0, -1, seq(5, 10));
    element &h2 = add_element(*p, HEXA20, 0, -1, seq(10, 20));
    element &p1 = add_element(*p, HEXA20, 0, 1, seq(0, 20));
    element &h3 = add_element(*p, HEXA20, 0, 0, seq(1, 20));
    reorganize_elements_from_gid_into_group_of_elements(*p);

    // STEEL, pass 0: h1 (-1), t1 (-1), h2 (-1), h3 (0); pass 1: p1.  WATER: f1.
    ASSERT_EQ(p->groups_of_elements.size(), 6u);
    const struct {
        int type, material, property;
        std::vector<element *> elements;
    } expected[] = {
        {HEXA20, 0, -1, {&h1}}, {TETR10, 0, -1, {&t1}}, {HEXA20, 0, -1, {&h2}},
        {HEXA20, 0, 0, {&h3}},  {HEXA20, 0, 1, {&p1}},  {TRIA06, 2, -1, {&f1}},
    };
    for (std::size_t g = 0; g < 6; ++g) {
        SCOPED_TRACE(g);
        const auto &group = *p->groups_of_elements[g];
        EXPECT_EQ(group.type, expected[g].type);
        EXPECT_EQ(group.material, expected[g].material);
        EXPECT_EQ(group.property, expected[g].property);
        EXPECT_EQ(group.elements, expected[g].elements);
    }
    // Placed elements without property are marked so that no pass takes them twice.
    EXPECT_EQ(h1.property, -2);
    // An element that has a property keeps it.
    EXPECT_EQ(h3.property, 0);
    // Distinct nodes in order of first use: h2 uses nodes 10..29.
    const auto &nodes = p->groups_of_elements[2]->nodes;
    ASSERT_EQ(nodes.size(), 20u);
    EXPECT_EQ(nodes.front(), p->nodes[10].get());
    EXPECT_EQ(nodes.back(), p->nodes[29].get());
}

// The second triangle adds only nodes 6 and 7. Its nodes 2, 5, 4 and 1 are already listed.
TEST(Grouping, GroupNodesAreDistinctInOrderOfFirstUse) {
    auto p = grid_of_nodes(8);
    add_material(*p, "STEEL", ELASTIC);
    add_element(*p, TRIA06, 0, -1, {5, 1, 2, 3, 4, 0});
    add_element(*p, TRIA06, 0, -1, {2, 6, 5, 7, 4, 1});
    reorganize_elements_from_gid_into_group_of_elements(*p);
    ASSERT_EQ(p->groups_of_elements.size(), 1u);
    std::vector<node *> expected;
    for (int i : {5, 1, 2, 3, 4, 0, 6, 7}) expected.push_back(p->nodes[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(p->groups_of_elements[0]->nodes, expected);
}

TEST(Grouping, UnorientedPiezoelectricAndMagnetostrictiveElementsStop) {
    const struct {
        int type;
        const char *message;
    } cases[] = {
        {PIEZOELECTRIC, "Elements with piezoelectric material PZT4 do not have any defined orientation\n"},
        {PIEZOELECTRIC_LOSSES, "Elements with piezoelectric material PZT4 do not have any defined orientation\n"},
        {MAGNETOSTRICTIVE, "Elements with magnetostrictive material PZT4 do not have any defined orientation\n"},
    };
    // Each case builds its own problem. ADD_FAILURE is used rather than FAIL so the remaining
    // cases still run when one does not throw.
    for (const auto &c : cases) {
        auto p = grid_of_nodes(10);
        add_material(*p, "PZT4", c.type);
        add_element(*p, TETR10, 0, -1, seq(0, 10));
        try {
            reorganize_elements_from_gid_into_group_of_elements(*p);
            ADD_FAILURE() << "no error for type " << c.type;
        } catch (const fatal_error &e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.status, 1);
        }
    }
    // An elastic material without orientation is fine.
    auto p = grid_of_nodes(10);
    add_material(*p, "STEEL", ELASTIC);
    add_element(*p, TETR10, 0, -1, seq(0, 10));
    EXPECT_NO_THROW(reorganize_elements_from_gid_into_group_of_elements(*p));
}

// The runs form three groups: SHEL08, SHEL06 and SHEL03. Removal keeps the first SHEL08 and the
// {0,1,8,...} quad, one SHEL06, and the {0,1,13} and {1,0,14} triangles, which leaves 2, 1, 2
// elements and 5 in all.
TEST(DuplicateShells, RecognisedFromAnyStartingCorner) {
    auto p = grid_of_nodes(20);
    add_material(*p, "SHELL0", ELASTIC);
    add_element(*p, SHEL08, 0, -1, {0, 1, 2, 3, 4, 5, 6, 7});
    add_element(*p, SHEL08, 0, -1, {0, 1, 2, 3, 4, 5, 6, 7});
    add_element(*p, SHEL08, 0, -1, {2, 3, 0, 1, 6, 7, 4, 5});   // same quad from corner 2
    add_element(*p, SHEL08, 0, -1, {0, 1, 8, 9, 4, 10, 11, 12});
    add_element(*p, SHEL06, 0, -1, {0, 1, 2, 3, 4, 5});
    add_element(*p, SHEL06, 0, -1, {1, 2, 0, 4, 5, 3});         // same triangle from corner 1
    add_element(*p, SHEL03, 0, -1, {0, 1, 13});
    add_element(*p, SHEL03, 0, -1, {1, 0, 13});
    add_element(*p, SHEL03, 0, -1, {1, 0, 14});
    reorganize_elements_from_gid_into_group_of_elements(*p);
    remove_double_shell_elements(*p);
    ASSERT_EQ(p->groups_of_elements.size(), 3u);
    EXPECT_EQ(p->groups_of_elements[0]->elements.size(), 2u);
    EXPECT_EQ(p->groups_of_elements[1]->elements.size(), 1u);
    EXPECT_EQ(p->groups_of_elements[2]->elements.size(), 2u);
    ASSERT_EQ(p->elements.size(), 5u);
    EXPECT_EQ(p->elements[1]->nodes, (std::vector<int>{0, 1, 8, 9, 4, 10, 11, 12}));
    EXPECT_EQ(p->elements[4]->nodes, (std::vector<int>{1, 0, 14}));
    // The groups hold exactly the remaining elements.
    EXPECT_EQ(p->groups_of_elements[0]->elements[1], p->elements[1].get());
}

// Random faces over few nodes give many partial matches; the hashed search
// must keep exactly what the pairwise comparison keeps.
TEST(DuplicateShells, SameResultAsPairwiseComparison) {
    // A fixed seed makes every round reproducible.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        auto p = grid_of_nodes(6);
        add_material(*p, "SHELL0", ELASTIC);
        // The shape codes 0, 1 and 2 passed to the reference follow same_face's cases for SHEL03,
        // SHEL06 and SHEL08.
        const int kind = (round % 3 == 0) ? SHEL03 : (round % 3 == 1) ? SHEL06 : SHEL08;
        const int count = give_the_number_of_nodes_of_an_element(kind);
        std::vector<std::pair<int, std::vector<int>>> faces;
        const int elements = 2 + static_cast<int>(random() % 12);
        for (int e = 0; e < elements; ++e) {
            std::vector<int> nodes;
            // Nodes drawn from only 0 to 2 make repeated and partly matching faces likely.
            for (int k = 0; k < count; ++k) nodes.push_back(static_cast<int>(random() % 3));
            faces.push_back({kind == SHEL03 ? 0 : kind == SHEL06 ? 1 : 2, nodes});
            add_element(*p, kind, 0, -1, nodes);
        }
        // The reference is computed from the faces as they were before
        // remove_double_shell_elements changes the problem.
        const auto expected = reference_removal(faces);
        reorganize_elements_from_gid_into_group_of_elements(*p);
        remove_double_shell_elements(*p);
        std::vector<std::vector<int>> kept;
        for (const auto &e : p->elements) kept.push_back(e->nodes);
        ASSERT_EQ(kept, expected) << "round " << round;
        // The single group must shrink to exactly the kept count.
        ASSERT_EQ(p->groups_of_elements[0]->elements.size(), expected.size());
    }
}

TEST(DuplicateConvection, SameResultAsPairwiseComparison) {
    std::mt19937 random(777);
    for (int round = 0; round < 200; ++round) {
        auto p = grid_of_nodes(6);
        std::vector<std::pair<int, std::vector<int>>> faces;
        // Counts from 1 to 14 include rounds with a single element, where nothing can be removed.
        const int count = 1 + static_cast<int>(random() % 14);
        for (int e = 0; e < count; ++e) {
            const int type = static_cast<int>(random() % 3);
            // The node count comes from the convection element built for the type, and the same
            // type code serves as the shape for the reference.
            auto c = new_convection_element(type);
            for (auto &n : c->nodes) n = static_cast<int>(random() % 3);
            faces.push_back({type, c->nodes});
            p->convection_elements.push_back(std::move(c));
        }
        const auto expected = reference_removal(faces);
        remove_double_convection_elements(*p);
        std::vector<std::vector<int>> kept;
        for (const auto &c : p->convection_elements) kept.push_back(c->nodes);
        ASSERT_EQ(kept, expected) << "round " << round;
    }
}

// Nodes 4 to 11 all sit at the centre and only fill the midside slots. The area check uses the
// corners.
TEST(Orientation, ClockwisePlaneElementsAreReversed) {
    auto p = new_problem();
    // Unit square corners, counter-clockwise: 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1).
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        p->nodes.push_back(new_node(static_cast<float>(x), static_cast<float>(y), 0));
    for (int i = 0; i < 8; ++i) p->nodes.push_back(new_node(0.5f, 0.5f, 0));
    add_element(*p, QUAD08, 0, -1, {0, 3, 2, 1, 4, 5, 6, 7});   // clockwise
    add_element(*p, QUAD08, 0, -1, {0, 1, 2, 3, 4, 5, 6, 7});   // counter-clockwise
    add_element(*p, QUAD08, 0, -1, {0, 0, 2, 3, 4, 5, 6, 7});   // zero area at the corners checked
    add_element(*p, TRIA06, 0, -1, {0, 2, 1, 4, 5, 6});         // clockwise
    add_element(*p, TETR10, 0, -1, seq(0, 10));
    check_2D_element_orientation(*p);
    // Reversal keeps the first corner, reverses the remaining corners and reverses all midside
    // nodes. So {0,3,2,1,4,5,6,7} becomes {0,1,2,3,7,6,5,4}, and the triangle {0,2,1,4,5,6}
    // becomes {0,1,2,6,5,4}.
    EXPECT_EQ(p->elements[0]->nodes, (std::vector<int>{0, 1, 2, 3, 7, 6, 5, 4}));
    EXPECT_EQ(p->elements[1]->nodes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p->elements[2]->nodes, (std::vector<int>{0, 0, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p->elements[3]->nodes, (std::vector<int>{0, 1, 2, 6, 5, 4}));
    // The tetrahedron is not a plane element and keeps its node order.
    EXPECT_EQ(p->elements[4]->nodes, seq(0, 10));
}
