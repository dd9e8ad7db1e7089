/*
 * Tests for remove_nodes, which deletes the middle node of every SPRI02 spring, shifts all later
 * node references down in each element collection, drops the conditions and loads on a removed
 * node with one warning per node, and leaves springs with two nodes each. Element node lists hold
 * one-based node numbers, while conditions and loadings hold zero-based indices, so node 7 is
 * index 6. The comparator used to order the removed numbers is tested on its own, showing that it
 * sorts them as unsigned values, highest first.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "prepconv/mesh/remove_nodes.h"

namespace {

// The node list is replaced whole, so each test fixes both the length and the one-based numbers an
// element carries.
std::unique_ptr<element> make_element(int kind, std::vector<int> nodes) {
    auto e = new_element(kind);
    e->nodes = std::move(nodes);
    return e;
}

// The node given here is a zero-based index into the node table, not the one-based number elements
// use.
std::unique_ptr<condition> make_condition(int node, condition_kind kind) {
    auto c = new_condition();
    c->node = node;
    c->kind = kind;
    return c;
}

std::unique_ptr<loading> make_loading(int node, int direction) {
    auto l = new_loading();
    l->node = node;
    l->direction = direction;
    return l;
}

// Ten nodes at x = 1..10 so that the survivors can be recognised.
std::unique_ptr<problem> ten_nodes() {
    auto p = new_problem();
    for (int i = 1; i <= 10; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
    return p;
}

}  // namespace

// The comparator returns 1 when the first value is smaller, so sorting with it puts larger values
// first; 0x80000000 ranks above 3, so the values are read as unsigned, where a signed read would
// make it negative and sort it last.
TEST(RemoveNodes, DescendingComparisonIsUnsigned) {
    std::uint32_t a = 3, b = 5, big = 0x80000000u;
    EXPECT_EQ(fxnIntegerDescendingCompare(&a, &b), 1);
    EXPECT_EQ(fxnIntegerDescendingCompare(&b, &a), -1);
    EXPECT_EQ(fxnIntegerDescendingCompare(&a, &a), 0);
    EXPECT_EQ(fxnIntegerDescendingCompare(&big, &a), -1);   // not negative: above every small number
}

// Removed middles are 7 and 4, and 7 is removed only once although two springs name it. Node 5 has
// one removed number below it and becomes 4; node 8 has both below it and becomes 6; 9 and 10
// become 7 and 8; nodes 1 to 3 stay.
TEST(RemoveNodes, RenumbersEveryCollection) {
    auto p = ten_nodes();
    // Springs 1-7-2 and 3-4-8 (middles 7 and 4), and a second spring on middle 7.
    p->elements.push_back(make_element(SPRI02, {1, 2, 7}));
    p->elements.push_back(make_element(SPRI02, {3, 8, 4}));
    p->elements.push_back(make_element(SPRI02, {9, 10, 7}));
    p->elements.push_back(make_element(TRIA06, {5, 6, 8, 9, 10, 3}));
    auto face = new_radiating_element(0);
    face->nodes = {5, 9, 10};
    p->radiating_elements.push_back(std::move(face));
    auto pressure = new_pressure_element(0);
    // The pressure element's three slots are set one by one: 6, 8, 2 become 5, 6, 2.
    pressure->nodes[0] = 6, pressure->nodes[1] = 8, pressure->nodes[2] = 2;
    p->pressure_elements.push_back(std::move(pressure));
    auto bem = new_bem_element(0);
    bem->nodes = {10, 9, 8};
    p->bem_elements.push_back(std::move(bem));
    auto impedance = new_impedance_element(0);
    // All three nodes lie below both removed numbers, so the impedance element comes out
    // unchanged.
    impedance->nodes = {1, 2, 3};
    p->impedance_elements.push_back(std::move(impedance));
    auto convection = new_convection_element(0);
    convection->nodes = {5, 6, 8};
    p->convection_elements.push_back(std::move(convection));

    // The model has no conditions or loads, so the captured output is expected to be empty.
    testing::internal::CaptureStdout();
    remove_nodes(*p);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The eight survivors keep their relative order; only x = 4 and x = 7 are gone.
    ASSERT_EQ(p->nodes.size(), 8u);
    const float xs[] = {1, 2, 3, 5, 6, 8, 9, 10};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p->nodes[static_cast<std::size_t>(i)]->x, xs[i]);
    // 5, 6 -> 4, 5 and 8, 9, 10 -> 6, 7, 8; the springs keep their ends.
    EXPECT_EQ(p->elements[0]->nodes[0], 1);
    EXPECT_EQ(p->elements[0]->nodes[1], 2);
    EXPECT_EQ(p->elements[1]->nodes[0], 3);
    EXPECT_EQ(p->elements[1]->nodes[1], 6);
    EXPECT_EQ(p->elements[2]->nodes[0], 7);
    EXPECT_EQ(p->elements[2]->nodes[1], 8);
    EXPECT_EQ(p->elements[3]->nodes, (std::vector<int>{4, 5, 6, 7, 8, 3}));
    EXPECT_EQ(p->radiating_elements[0]->nodes, (std::vector<int>{4, 7, 8}));
    EXPECT_EQ(p->pressure_elements[0]->nodes[0], 5);
    EXPECT_EQ(p->pressure_elements[0]->nodes[1], 6);
    EXPECT_EQ(p->pressure_elements[0]->nodes[2], 2);
    EXPECT_EQ(p->bem_elements[0]->nodes, (std::vector<int>{8, 7, 6}));
    EXPECT_EQ(p->impedance_elements[0]->nodes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->convection_elements[0]->nodes, (std::vector<int>{4, 5, 6}));
    // After the removal the spring type reports two nodes per element.
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, SPRI02), 2);
}

TEST(RemoveNodes, DropsEveryConditionAndLoadOnARemovedNode) {
    auto p = ten_nodes();
    p->elements.push_back(make_element(SPRI02, {1, 2, 7}));
    p->elements.push_back(make_element(SPRI02, {3, 5, 4}));
    // Indices: 6 is node 7, 3 is node 4.
    p->conditions.push_back(make_condition(6, DISPLACEMENT_X));
    p->conditions.push_back(make_condition(7, DISPLACEMENT_Y));   // node 8 -> index 5 afterwards
    p->conditions.push_back(make_condition(6, DISPLACEMENT_Z));   // a second one on node 7
    p->conditions.push_back(make_condition(2, ROTATION_X));   // node 3, below both: unchanged
    p->conditions.push_back(make_condition(4, ROTATION_Y));   // node 5 -> index 3
    p->conditions.push_back(make_condition(0, INDUCTOR));
    p->loadings.push_back(make_loading(3, 1));       // node 4: dropped
    p->loadings.push_back(make_loading(9, 2));       // node 10 -> index 7
    p->loadings.push_back(make_loading(3, 3));       // node 4 again

    testing::internal::CaptureStdout();
    remove_nodes(*p);
    const std::string out = testing::internal::GetCapturedStdout();
    // Exactly one line is printed per removed node, highest first, even though node 7 carries two
    // conditions.
    EXPECT_EQ(out,
              "Warning: node 7 is the middle node of a spring and is removed; its conditions and loads are "
              "removed with it.\n"
              "Warning: node 4 is the middle node of a spring and is removed; its conditions and loads are "
              "removed with it.\n");

    // Two of the six conditions sit on index 6 and are dropped. Index 7 lies above both removed
    // indices 3 and 6 and becomes 5, index 4 becomes 3, and indices 2 and 0 lie below both and
    // stay. The kept records keep their order and kind.
    ASSERT_EQ(p->conditions.size(), 4u);
    EXPECT_EQ(p->conditions[0]->node, 5);
    EXPECT_EQ(p->conditions[0]->kind, 2);
    EXPECT_EQ(p->conditions[1]->node, 2);
    EXPECT_EQ(p->conditions[2]->node, 3);
    EXPECT_EQ(p->conditions[2]->kind, 5);
    EXPECT_EQ(p->conditions[3]->node, 0);   // inductors name node index 0
    // Both loadings on index 3 go; index 9 drops by two to 7.
    ASSERT_EQ(p->loadings.size(), 1u);
    EXPECT_EQ(p->loadings[0]->node, 7);
    EXPECT_EQ(p->loadings[0]->direction, 2);
}

// No SPRI02 element means nothing is removed and no index moves.
TEST(RemoveNodes, ModelWithoutSpringsIsUnchanged) {
    auto p = ten_nodes();
    p->elements.push_back(make_element(TRIA06, {1, 2, 3, 4, 5, 6}));
    p->conditions.push_back(make_condition(9, DISPLACEMENT_X));
    remove_nodes(*p);
    EXPECT_EQ(p->nodes.size(), 10u);
    EXPECT_EQ(p->elements[0]->nodes, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p->conditions[0]->node, 9);
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, SPRI02), 2);
}
