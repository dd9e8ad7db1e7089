// Element grouping, which now places the elements by counting instead of
// walking the element table once per material and property, against that
// walk done literally, on random models: the groups, their order, their
// elements and the order of their nodes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "prepconv/mesh/element_groups.h"

namespace {

// Plain copy of one group; the defaulted comparison makes the group order, element order and node
// order all count.
struct group_copy {
    int type, material, property;
    std::vector<int> elements;   // positions in the element table
    std::vector<int> nodes;      // node indices in order of first use
    bool operator==(const group_copy &) const = default;
};

// Walks the element table once per material and, inside it, once per property. For example,
// material 0 holding (TRIA06, 1), (QUAD08, -1), (TRIA06, -1) in that order gives three groups. The
// j = 0 pass makes QUAD08/-1, then TRIA06/-1 on the type change. The j = 1 pass makes TRIA06/1 on
// the property change.
std::vector<group_copy> reference(const std::vector<int> &types, const std::vector<int> &materials,
                                  std::vector<int> properties, const std::vector<std::vector<int>> &nodes,
                                  int material_count, int property_count) {
    std::vector<group_copy> groups;
    // Not reset per material; resetting last_type to -1 is enough to open a new group at each
    // material's first element.
    int last_property = -1;
    for (int m = 0; m < material_count; ++m) {
        int last_type = -1;
        // At least one pass, so models without properties still place their elements with property
        // 0 or -1.
        for (int j = 0; j < std::max(1, property_count); ++j)
            for (std::size_t e = 0; e < types.size(); ++e) {
                // Elements whose material is -1 or material_count, or whose property is
                // property_count, pass no check and end up in no group.
                if (materials[e] != m || (properties[e] != j && properties[e] != -1)) continue;
                if (last_type == -1 || types[e] != last_type || properties[e] != last_property) {
                    groups.push_back({types[e], m, properties[e], {}, {}});
                    last_type = types[e];
                    last_property = properties[e];
                }
                // Marked only after the group check. The group keeps -1, so the next -1 element
                // compares equal to last_property and joins it. Marked elements fail every later
                // pass.
                if (properties[e] == -1) properties[e] = -2;
                group_copy &g = groups.back();
                g.elements.push_back(static_cast<int>(e));
                // The linear search keeps the nodes in order of first use across the group's
                // elements.
                for (int v : nodes[e])
                    if (std::find(g.nodes.begin(), g.nodes.end(), v) == g.nodes.end()) g.nodes.push_back(v);
            }
    }
    return groups;
}

TEST(GroupingReference, CountedPlacementGivesTheWalkedGroups) {
    std::mt19937 random(555);
    for (int round = 0; round < 1000; ++round) {
        auto p = new_problem();
        const int node_count = 12;
        for (int i = 0; i < node_count; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
        const int material_count = 1 + static_cast<int>(random() % 3);
        for (int m = 0; m < material_count; ++m) {
            auto mat = new_material();
            mat->type = ELASTIC;
            p->materials.push_back(std::move(mat));
        }
        // Every tenth model has more properties than the counting placement
        // takes buckets for, and goes through the sort.
        const int property_count = round % 10 == 0 ? 1100 + static_cast<int>(random() % 200)
                                                   : static_cast<int>(random() % 4);
        for (int k = 0; k < property_count; ++k) p->properties.push_back(new_property());
        std::vector<int> types, materials, properties;
        std::vector<std::vector<int>> nodes;
        const int element_count = static_cast<int>(random() % 15);
        for (int e = 0; e < element_count; ++e) {
            const int type = random() % 2 ? TRIA06 : QUAD08;
            auto el = new_element(type);
            // Material runs from -1 to material_count, so some elements fall outside every
            // material.
            el->material = static_cast<int>(random() % static_cast<unsigned>(material_count + 1)) - (random() % 8 == 0);
            // In the many-property rounds, half the elements take -1, 0 or 1, so unset and shared
            // properties still occur beside the large property numbers.
            el->property = round % 10 == 0 && random() % 2
                               ? static_cast<int>(random() % 3) - 1
                               : static_cast<int>(random() % static_cast<unsigned>(property_count + 2)) - 1;
            for (auto &v : el->nodes) v = static_cast<int>(random() % node_count);
            types.push_back(el->type);
            materials.push_back(el->material);
            properties.push_back(el->property);
            nodes.push_back(el->nodes);
            p->elements.push_back(std::move(el));
        }
        const auto expected = reference(types, materials, properties, nodes, material_count, property_count);
        reorganize_elements_from_gid_into_group_of_elements(*p);
        std::vector<group_copy> got;
        // Element and node pointers are mapped back to table positions by a linear search, so both
        // sides compare as indices.
        for (const auto &g : p->groups_of_elements) {
            group_copy c{g->type, g->material, g->property, {}, {}};
            for (const element *e : g->elements)
                for (std::size_t k = 0; k < p->elements.size(); ++k)
                    if (p->elements[k].get() == e) c.elements.push_back(static_cast<int>(k));
            for (const node *n : g->nodes)
                for (std::size_t k = 0; k < p->nodes.size(); ++k)
                    if (p->nodes[k].get() == n) c.nodes.push_back(static_cast<int>(k));
            got.push_back(c);
        }
        // ASSERT ends the test at the first round that differs.
        ASSERT_TRUE(expected == got) << "round " << round;
    }
}

}  // namespace
