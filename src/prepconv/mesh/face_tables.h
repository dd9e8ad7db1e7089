// The faces (edges for plane elements) of the element kinds that touch a
// fluid-structure boundary, and the small helpers shared by the interface,
// pressure and renumbering steps.
//
// A face is a list of node positions of its element, corners first.  The
// forward faces are the element's faces as the solver orients them from the
// element's side; the reversed faces run the other way round, as seen from
// outside.  A face of 3, 6 or 8 positions becomes a surface element of type
// 0, 1 or 2.
#pragma once

#include <span>
#include <vector>

#include "prepconv/model/model.h"

struct face {
    int size;           // 3, 6 or 8 positions
    int positions[8];
};

// Forward and reversed faces of an element kind; empty for the kinds that
// have none (springs, lines, SHEL06, SHEL08, LINE06, PYRA13, QUAD16).  A
// SHEL03 has one forward face (1,0,2), used for interface elements, and one
// reversed face (0,1,2), used to orient boundary-element faces.
std::span<const face> forward_faces(int kind);
std::span<const face> reversed_faces(int kind);

// Least number of an element's node positions that must carry a mark before
// any of its faces can be wholly marked: 3 for SHEL03, TRIA06 and QUAD08, 6
// for TETR10 and PRIS15, 8 for HEXA20; 0 for the other kinds.
int face_node_threshold(int kind);

// The element's node indices at the face's positions.
std::vector<int> nodes_of_face(const element &e, const face &f);

// Number of pairs (face node, node of the surface element) with equal node
// indices, over the surface element's first `count` nodes.  A surface element
// matches a face when this equals the face size.
int count_matching_pairs(const int *face_nodes, int size, const std::vector<int> &nodes, int count);

// Makes position k of the 2*size node list hold `target`, exchanging it with
// the first later position j (k < j < size) that holds it and exchanging
// positions k + size and j + size alike, so that the second half follows the
// first.  Prints a warning and leaves the list unchanged when no later
// position holds the target.
void swap_nodes(int target, int size, int k, int *nodes);

// Material type of a group's material; 0 when the group names no material.
int material_type_of_group(const problem &p, const group_of_elements &g);
inline bool is_fluid_material_type(int type) { return type == FLUID || type == 8; }

// Stops the run when a node reference falls outside the first `count` nodes
// of the node table: the per-node working arrays of the mesh steps are
// indexed by it.
void check_node_reference(int node, std::size_t count);
