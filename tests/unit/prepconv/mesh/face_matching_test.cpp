// The indexed face searches of the pressure and boundary-element orientation
// against a straightforward walk through the tables, on small random meshes
// over few nodes, where faces share nodes, repeat nodes and match several
// surface elements: the first match in table order, the swaps and the node
// order must come out the same.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gnfo/fatal.h"
#include "prepconv/mesh/element_groups.h"
#include "prepconv/mesh/fluid_structure.h"

namespace {

struct face_list {
    int size;
    std::vector<int> positions;
};

// The faces, written out again here so that the reference does not share
// the converter's tables.
std::vector<face_list> faces_of(int kind, bool reversed) {
    switch (kind) {
    case SHEL03: return {reversed ? face_list{3, {0, 1, 2}} : face_list{3, {1, 0, 2}}};
    case TRIA06:
        if (reversed) return {{3, {1, 0, 3}}, {3, {2, 1, 4}}, {3, {0, 2, 5}}};
        return {{3, {0, 1, 3}}, {3, {1, 2, 4}}, {3, {2, 0, 5}}};
    case QUAD08:
        if (reversed) return {{3, {1, 0, 4}}, {3, {2, 1, 5}}, {3, {3, 2, 6}}, {3, {0, 3, 7}}};
        return {{3, {0, 1, 4}}, {3, {1, 2, 5}}, {3, {2, 3, 6}}, {3, {3, 0, 7}}};
    case TETR10:
        if (reversed)
            return {{6, {0, 1, 3, 4, 8, 7}}, {6, {1, 2, 3, 5, 9, 8}}, {6, {2, 0, 3, 6, 7, 9}}, {6, {0, 2, 1, 6, 5, 4}}};
        return {{6, {0, 3, 1, 7, 8, 4}}, {6, {1, 3, 2, 8, 9, 5}}, {6, {2, 3, 0, 9, 7, 6}}, {6, {0, 1, 2, 4, 5, 6}}};
    default: return {};
    }
}

int surface_nodes(int type) { return type == 0 ? 3 : type == 1 ? 6 : 8; }
int surface_type(int size) { return size == 3 ? 0 : size == 6 ? 1 : size == 8 ? 2 : 0; }

// First entry, in table order, whose pairs of equal nodes with the face
// (over its current node count) number the face size.
template <class Table>
int first_match(const Table &t, const std::vector<int> &face) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const int count = std::min<int>(surface_nodes(t[i].type), static_cast<int>(t[i].nodes.size()));
        int pairs = 0;
        for (int v : face)
            for (int j = 0; j < count; ++j) pairs += v == t[i].nodes[static_cast<std::size_t>(j)];
        if (pairs == static_cast<int>(face.size())) return static_cast<int>(i);
    }
    return -1;
}

struct surface {
    int type;
    std::vector<int> nodes;
    bool operator==(const surface &) const = default;
};

struct element_copy {
    int kind, material;
    std::vector<int> nodes;
};

struct outcome {
    bool stopped = false;
    std::vector<surface> pressure, bem;
    bool operator==(const outcome &) const = default;
};

// Orientation steps of the pressure and boundary-element faces, walked as
// the solver-file writer has always walked them.
outcome reference(const std::vector<element_copy> &elements, const std::vector<int> &material_types,
                  std::vector<surface> pressure, std::vector<surface> bem) {
    outcome o;
    for (const element_copy &e : elements) {
        if (give_the_number_of_nodes_of_an_element(e.kind) <= 3) continue;
        for (const face_list &f : faces_of(e.kind, false)) {
            std::vector<int> face;
            for (int k : f.positions) face.push_back(e.nodes[static_cast<std::size_t>(k)]);
            const int i = first_match(pressure, face);
            if (i < 0) continue;
            surface &s = pressure[static_cast<std::size_t>(i)];
            if (s.nodes.size() < static_cast<std::size_t>(2 * f.size)) {
                o.stopped = true;
                return o;
            }
            s.type = surface_type(f.size);
            for (int k = 0; k < f.size; ++k) {
                const int target = face[static_cast<std::size_t>(k)];
                if (s.nodes[static_cast<std::size_t>(k)] == target) continue;
                for (int j = k + 1; j < f.size; ++j)
                    if (s.nodes[static_cast<std::size_t>(j)] == target) {
                        std::swap(s.nodes[static_cast<std::size_t>(k)], s.nodes[static_cast<std::size_t>(j)]);
                        std::swap(s.nodes[static_cast<std::size_t>(k + f.size)], s.nodes[static_cast<std::size_t>(j + f.size)]);
                        break;
                    }
            }
        }
    }
    for (const element_copy &e : elements) {
        if (material_types[static_cast<std::size_t>(e.material)] == FLUID) continue;
        if (give_the_number_of_nodes_of_an_element(e.kind) <= 2) continue;
        for (const face_list &f : faces_of(e.kind, true)) {
            std::vector<int> face;
            for (int k : f.positions) face.push_back(e.nodes[static_cast<std::size_t>(k)]);
            const int i = first_match(bem, face);
            if (i < 0) continue;
            surface &s = bem[static_cast<std::size_t>(i)];
            s.type = surface_type(f.size);
            if (s.nodes.size() < face.size()) s.nodes.resize(face.size());
            std::copy(face.begin(), face.end(), s.nodes.begin());
        }
    }
    o.pressure = std::move(pressure);
    o.bem = std::move(bem);
    return o;
}

// Random rounds over `corner_nodes` nodes; with `fan`, node 0 stands at a
// random place of every element and face (the centre of a fan, listed
// under every entry), the others mostly distinct.  Returns the rounds that
// stopped on a fatal error.
int compare_with_the_walk(unsigned seed, int rounds, int corner_nodes, bool fan) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto put_centre = [&](auto &nodes, int count) {
        if (fan) nodes[static_cast<std::size_t>(pick(count))] = 0;
    };
    int stopped_rounds = 0;
    for (int round = 0; round < rounds; ++round) {
        auto p = new_problem();
        const bool three_d = round % 3 == 2;
        const int node_count = corner_nodes + 200;
        for (int i = 0; i < node_count; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
        std::vector<int> material_types = {ELASTIC, FLUID};
        for (int type : material_types) {
            auto m = new_material();
            m->type = type;
            p->materials.push_back(std::move(m));
        }
        // Elements in element-table order; the grouping step puts them in
        // groups, and the reference walks them in group order.
        std::vector<element_copy> elements;
        const int element_count = 1 + pick(4);
        const int kinds_2d[] = {TRIA06, QUAD08, SHEL03};
        for (int i = 0; i < element_count; ++i) {
            const int kind = three_d ? TETR10 : kinds_2d[pick(3)];
            // Some fluid elements (never fluid shells, which no model has).
            element_copy c{kind, kind != SHEL03 && pick(4) == 0 ? 1 : 0, {}};
            for (int k = 0; k < give_the_number_of_nodes_of_an_element(kind); ++k) c.nodes.push_back(pick(corner_nodes));
            put_centre(c.nodes, give_the_number_of_nodes_of_an_element(kind));
            auto e = new_element(kind);
            e->material = c.material;
            e->nodes = c.nodes;
            p->elements.push_back(std::move(e));
            elements.push_back(c);
        }
        std::vector<surface> pressure, bem;
        int spare = corner_nodes;   // distinct pressure nodes
        for (int i = 0, n = 1 + pick(5); i < n; ++i) {
            const int type = three_d ? pick(3) : pick(2);
            auto pe = new_pressure_element(type);
            for (int k = 0; k < surface_nodes(type); ++k) {
                pe->nodes[static_cast<std::size_t>(k)] = pick(corner_nodes);
                pe->nodes[static_cast<std::size_t>(k + surface_nodes(type))] = spare++;
            }
            put_centre(pe->nodes, surface_nodes(type));
            pressure.push_back({pe->type, pe->nodes});
            p->pressure_elements.push_back(std::move(pe));
        }
        for (int i = 0, n = pick(4); i < n; ++i) {
            const int type = three_d ? pick(3) : 0;
            auto b = new_bem_element(type);
            for (auto &v : b->nodes) v = pick(corner_nodes);
            put_centre(b->nodes, surface_nodes(type));
            bem.push_back({b->type, b->nodes});
            p->bem_elements.push_back(std::move(b));
        }

        reorganize_elements_from_gid_into_group_of_elements(*p);
        std::vector<element_copy> in_group_order;
        for (const auto &g : p->groups_of_elements)
            for (const element *e : g->elements) in_group_order.push_back({e->type, g->material, e->nodes});
        const outcome expected = reference(in_group_order, material_types, pressure, bem);

        outcome got;
        testing::internal::CaptureStdout();   // "swap_nodes did not find a node to swap!"
        try {
            create_new_interface_elements(*p);
        } catch (const fatal_error &error) {
            got.stopped = true;
            std::fputs(error.what(), stdout);
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        if (!got.stopped) {
            for (const auto &pe : p->pressure_elements) got.pressure.push_back({pe->type, pe->nodes});
            for (const auto &b : p->bem_elements) got.bem.push_back({b->type, b->nodes});
        }
        stopped_rounds += got.stopped;
        EXPECT_EQ(expected.stopped, got.stopped) << "round " << round << ": " << printed;
        EXPECT_TRUE(expected == got) << "round " << round;
        if (testing::Test::HasFailure()) break;
    }
    return stopped_rounds;
}

TEST(FaceMatching, SameFirstMatchesSwapsAndNodesAsAWalkThroughTheTables) {
    // Most rounds must get through to a comparison of the tables.
    EXPECT_LT(compare_with_the_walk(2024, 3000, 5, false), 1000);
}

// Many entries share one node, while their other nodes are mostly distinct:
// the search narrows by the face's least shared node, and entries with a
// repeated node (which can match without holding every node of the face)
// must still be found.
TEST(FaceMatching, EntriesSharingOneNodeGiveTheSameFirstMatches) {
    EXPECT_LT(compare_with_the_walk(77, 3000, 9, true), 1000);
    EXPECT_LT(compare_with_the_walk(78, 1000, 40, true), 500);
}

}  // namespace
