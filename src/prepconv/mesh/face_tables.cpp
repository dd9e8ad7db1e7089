/*
 * Holds fixed face tables for each element kind, plus small helpers over them. forward_faces and
 * reversed_faces hand out spans into the tables, and nodes_of_face maps a face's positions to an
 * element's node indices. count_matching_pairs then compares those indices with a surface
 * element's nodes. swap_nodes reorders a node list whose second half mirrors its first, while
 * material_type_of_group and check_node_reference guard index lookups.
 */
#include "prepconv/mesh/face_tables.h"

#include <cstdio>
#include <utility>

namespace {

// Each reversed face swaps the first two positions of its forward face and keeps the middle
// position: {0,1,3} becomes {1,0,3}, so the edge from corner 0 to corner 1 through middle node 3
// runs the other way.
const face tria06_forward[] = {{3, {0, 1, 3}}, {3, {1, 2, 4}}, {3, {2, 0, 5}}};
const face tria06_reversed[] = {{3, {1, 0, 3}}, {3, {2, 1, 4}}, {3, {0, 2, 5}}};

const face quad08_forward[] = {{3, {0, 1, 4}}, {3, {1, 2, 5}}, {3, {2, 3, 6}}, {3, {3, 0, 7}}};
const face quad08_reversed[] = {{3, {1, 0, 4}}, {3, {2, 1, 5}}, {3, {3, 2, 6}}, {3, {0, 3, 7}}};

const face tetr10_forward[] = {
    {6, {0, 3, 1, 7, 8, 4}},
    {6, {1, 3, 2, 8, 9, 5}},
    {6, {2, 3, 0, 9, 7, 6}},
    {6, {0, 1, 2, 4, 5, 6}},
};
// For six-node faces the corners after the first run backwards and the middle nodes follow them:
// forward {0,3,1,7,8,4} becomes {0,1,3,4,8,7}.
const face tetr10_reversed[] = {
    {6, {0, 1, 3, 4, 8, 7}},
    {6, {1, 2, 3, 5, 9, 8}},
    {6, {2, 0, 3, 6, 7, 9}},
    {6, {0, 2, 1, 6, 5, 4}},
};

const face pris15_forward[] = {
    {6, {0, 1, 2, 6, 7, 8}},
    {8, {1, 4, 5, 2, 10, 13, 11, 7}},
    {8, {2, 5, 3, 0, 11, 14, 9, 8}},
    {8, {0, 3, 4, 1, 9, 12, 10, 6}},
    {6, {3, 5, 4, 14, 13, 12}},
};
const face pris15_reversed[] = {
    {6, {0, 2, 1, 8, 7, 6}},
    {8, {1, 2, 5, 4, 7, 11, 13, 10}},
    {8, {2, 0, 3, 5, 8, 9, 14, 11}},
    {8, {0, 1, 4, 3, 6, 10, 12, 9}},
    {6, {3, 4, 5, 12, 13, 14}},
};

const face hexa20_forward[] = {
    {8, {0, 1, 2, 3, 8, 9, 10, 11}},
    {8, {1, 5, 6, 2, 13, 17, 14, 9}},
    {8, {2, 6, 7, 3, 14, 18, 15, 10}},
    {8, {3, 7, 4, 0, 15, 19, 12, 11}},
    {8, {0, 4, 5, 1, 12, 16, 13, 8}},
    {8, {4, 7, 6, 5, 19, 18, 17, 16}},
};
const face hexa20_reversed[] = {
    {8, {0, 3, 2, 1, 11, 10, 9, 8}},
    {8, {1, 2, 6, 5, 9, 14, 17, 13}},
    {8, {2, 3, 7, 6, 10, 15, 18, 14}},
    {8, {3, 0, 4, 7, 11, 12, 19, 15}},
    {8, {0, 1, 5, 4, 8, 13, 16, 12}},
    {8, {4, 5, 6, 7, 16, 17, 18, 19}},
};

const face shel03_forward[] = {{3, {1, 0, 2}}};
const face shel03_reversed[] = {{3, {0, 1, 2}}};

}  // namespace

// The spans point into the static tables above, so they stay valid for the whole run. An unknown
// kind gives an empty span, over which a loop does nothing.
std::span<const face> forward_faces(int kind) {
    switch (kind) {
    case SHEL03: return shel03_forward;
    case TRIA06: return tria06_forward;
    case QUAD08: return quad08_forward;
    case TETR10: return tetr10_forward;
    case PRIS15: return pris15_forward;
    case HEXA20: return hexa20_forward;
    default: return {};
    }
}

std::span<const face> reversed_faces(int kind) {
    switch (kind) {
    case SHEL03: return shel03_reversed;
    case TRIA06: return tria06_reversed;
    case QUAD08: return quad08_reversed;
    case TETR10: return tetr10_reversed;
    case PRIS15: return pris15_reversed;
    case HEXA20: return hexa20_reversed;
    default: return {};
    }
}

// The value is the size of the kind's smallest face. A PRIS15 has triangular faces of 6 positions
// and quadrilateral faces of 8, so it gets 6.
int face_node_threshold(int kind) {
    switch (kind) {
    case SHEL03:
    case TRIA06:
    case QUAD08: return 3;
    case TETR10:
    case PRIS15: return 6;
    case HEXA20: return 8;
    default: return 0;
    }
}

// The element must hold more nodes than the face's largest position, for example at least 10 for a
// TETR10 face that uses position 9.
std::vector<int> nodes_of_face(const element &e, const face &f) {
    std::vector<int> nodes(static_cast<std::size_t>(f.size));
    for (int k = 0; k < f.size; ++k)
        nodes[static_cast<std::size_t>(k)] = e.nodes[static_cast<std::size_t>(f.positions[k])];
    return nodes;
}

int count_matching_pairs(const int *face_nodes, int size, const std::vector<int> &nodes, int count) {
    // Clamping keeps a short node list from being read past its end. Each equal pair counts: with
    // face {4,7,9} and nodes {9,4,7,2}, count 3 gives 3, a match, while count 2 reads only {9,4}
    // and gives 2.
    if (count > static_cast<int>(nodes.size())) count = static_cast<int>(nodes.size());
    int pairs = 0;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < count; ++j)
            if (face_nodes[i] == nodes[static_cast<std::size_t>(j)]) ++pairs;
    return pairs;
}

void swap_nodes(int target, int size, int k, int *nodes) {
    // The caller passes 2*size entries. Example with size 3: nodes {5,8,2, 11,12,13}, target 2 and
    // k 0 swap positions 0 and 2 and positions 3 and 5, giving {2,8,5, 13,12,11}.
    if (nodes[k] == target) return;
    for (int j = k + 1; j < size; ++j) {
        if (nodes[j] != target) continue;
        std::swap(nodes[k], nodes[j]);
        std::swap(nodes[k + size], nodes[j + size]);
        return;
    }
    // The run goes on; the line end keeps the next message on its own line.
    std::fputs("swap_nodes did not find a node to swap!\n", stdout);
}

int material_type_of_group(const problem &p, const group_of_elements &g) {
    // An index outside the materials table and an empty slot both give type 0.
    if (g.material < 0 || static_cast<std::size_t>(g.material) >= p.materials.size()) return 0;
    const material *m = p.materials[static_cast<std::size_t>(g.material)].get();
    return m ? m->type : 0;
}

void check_node_reference(int node, std::size_t count) {
    // The message adds one back to show the 1-based node number of the data file.
    if (node < 0 || static_cast<std::size_t>(node) >= count)
        fatalf(1, "ERROR: node number %d lies outside the node table (%zu nodes).\n", node + 1,
               count);
}
