// Mesh checks of the model check, each fault with a small model.
#include <gtest/gtest.h>

#include <random>

#include "check_fixtures.h"
#include "prepconv/check/check_mesh.h"

namespace {

// Returns a counter-clockwise unit QUAD08 with straight edges, moved x0 along x so that elements
// do not share nodes.
std::vector<point3> unit_square(double x0 = 0) {
    return straight_element(QUAD08, {{x0, 0, 0}, {x0 + 1, 0, 0}, {x0 + 1, 1, 0}, {x0, 1, 0}});
}

// Finding lists hold 0-based element indices, while element_label prints the 1-based number of the
// data file.
TEST(CheckMesh, ElementFaultsAreFoundAndNamed) {
    auto p = new_problem();
    p->ndime = 2;
    add_material(*p, "STEEL", ELASTIC, 7800);
    add_element(*p, QUAD08, 0, unit_square());                                   // element 1: sound
    auto clockwise = straight_element(QUAD08, {{2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 0, 0}});
    add_element(*p, QUAD08, 0, clockwise);                                       // 2: clockwise
    // Corners 1 and 2 coincide, so the Jacobian vanishes at that corner; the element is reported
    // as inverted, not clockwise.
    auto collapsed = straight_element(QUAD08, {{4, 0, 0}, {5, 0, 0}, {5, 0, 0}, {4, 1, 0}});
    add_element(*p, QUAD08, 0, collapsed);                                       // 3: degenerate corner
    // The crossed corners make the Jacobian change sign inside the element, so it is inverted
    // without being wholly clockwise.
    auto bowtie = straight_element(QUAD08, {{6, 0, 0}, {7, 1, 0}, {7, 0, 0}, {6, 1, 0}});
    add_element(*p, QUAD08, 0, bowtie);                                          // 4: inverted half
    auto pulled = unit_square(8);
    // This shift is flagged and the 0.2 shift below is not, so for an edge of length 1 the limit
    // lies between 0.2 and 0.3.
    pulled[4].y -= 0.3;                                                          // 5: middle 0.3 off its edge
    add_element(*p, QUAD08, 0, pulled);
    auto nudged = unit_square(10);
    nudged[4].y -= 0.2;                                                          // 6: 0.2 off, accepted
    add_element(*p, QUAD08, 0, nudged);
    p->nodes.push_back(new_node(20, 20, 0));                                     // a node of no element

    const mesh_findings f = check_mesh(*p, true);
    EXPECT_EQ(f.clockwise, (std::vector<std::size_t>{1}));
    EXPECT_EQ(f.inverted, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(f.midside, (std::vector<std::size_t>{4}));
    // Node indices are 0-based as well: the extra node is the last one pushed.
    EXPECT_EQ(f.unused_nodes, (std::vector<std::size_t>{p->nodes.size() - 1}));
    EXPECT_EQ(element_label(*p, 1), "element 2");
}

TEST(CheckMesh, SolidsTurnedInsideOutAreInverted) {
    auto p = new_problem();
    add_material(*p, "STEEL", ELASTIC, 7800);
    const auto box = box_corners(1, 1, 1);
    add_element(*p, HEXA20, 0, straight_element(HEXA20, box));
    // Top and bottom exchanged: negative everywhere, which a solid never is.
    std::vector<point3> flipped(box.begin() + 4, box.end());
    flipped.insert(flipped.end(), box.begin(), box.begin() + 4);
    add_element(*p, HEXA20, 0, straight_element(HEXA20, flipped));
    // Corners 1 and 2 are swapped, which mirrors the tetrahedron and makes its Jacobian negative.
    add_element(*p, TETR10, 0, straight_element(TETR10, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}));
    const mesh_findings f = check_mesh(*p, false);
    EXPECT_EQ(f.inverted, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(f.clockwise.empty());
}

TEST(CheckMesh, RadiatingBoundaryDistanceFromTheStructure) {
    auto p = new_problem();
    p->ndime = 2;
    add_material(*p, "STEEL", ELASTIC, 7800);
    add_material(*p, "WATER", FLUID, 1000);
    add_element(*p, QUAD08, 0, unit_square());
    add_element(*p, QUAD08, 1, unit_square(1));
    add_element(*p, QUAD08, 1, unit_square(2));
    // The fluid's right edge (x = 3) radiates: 2 from the structure.
    auto face = new_radiating_element(SURFACE_3_NODES);
    const element &last = *p->elements.back();
    // Corners 1 and 2 of the last quad lie at x = 3, and node 5 is the middle of the edge between
    // them.
    face->nodes = {last.nodes[1], last.nodes[2], last.nodes[5]};
    p->radiating_elements.push_back(std::move(face));
    const mesh_findings f = check_mesh(*p, true);
    EXPECT_TRUE(f.has_radiating);
    EXPECT_TRUE(f.has_structure);
    EXPECT_DOUBLE_EQ(f.radiating_distance, 2);
}

// The bucket search finds what comparing every pair finds, also for points
// outside the other set's box and for sets in a plane.
TEST(CheckMesh, LeastDistanceAgreesWithEveryPair) {
    // The fixed seed makes every round repeatable.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int round = 0; round < 20; ++round) {
        std::vector<point3> a, b;
        const bool flat = round % 2 == 0;
        // The first set spreads over [-3, 3], so most of its points lie outside the second set's
        // box of [-1, 1] × [-0.1, 0.1] × [-1, 1].
        for (int i = 0; i < 40; ++i) a.push_back({3 * u(random), 3 * u(random), flat ? 0 : 3 * u(random)});
        for (int i = 0; i < 300; ++i) b.push_back({u(random), 0.1 * u(random), flat ? 0 : u(random)});
        double expected = 1e300;
        for (const point3 &x : a)
            for (const point3 &y : b) expected = std::min(expected, length(x - y));
        // The bucket search must find the same nearest pair as the full comparison, so the
        // distances are compared for equality.
        EXPECT_DOUBLE_EQ(least_distance(a, b), expected) << "round " << round;
    }
    // An empty first set gives a distance of 0.
    EXPECT_EQ(least_distance({}, {{1, 2, 3}}), 0);
}

}  // namespace
