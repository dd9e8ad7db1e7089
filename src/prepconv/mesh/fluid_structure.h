// Mesh processing between element grouping and printing: shell geometry,
// pressure-load nodes, fluid-structure interface elements and the final
// node numbering with the radiating boundary last.  Node references are
// 0-based indices into the problem's node table throughout.
#pragma once

#include <vector>

#include "prepconv/model/model.h"

// Gives every SHEL03 group the radius of the circle through its nodes and
// orders the end nodes of each shell element by x.
void reorder_node_for_elastic_shell_element(problem &p);
// Gives every pressure load its own pressure nodes.
void create_nodes_for_new_pressure_element(problem &p);
// Orients pressure and boundary-element faces after their volumes, checks
// and rebuilds the radiating faces and creates the interface elements.
void create_new_interface_elements(problem &p);
// Renumbers every node: structure first, fluid next, the radiating boundary
// last in ascending x; fits the radiating circle or sphere.
void reorder_node_for_radiating_element(problem &p);
// Orders two nodes by x for the radiating boundary: -1, 0 or 1.
int compare_X_coordinate(const node *a, const node *b);
// Least-squares circle (dimension 2) or sphere (3) through the nodes:
// returns the radius and writes the centre.
float radius_of_nodes(int dimension, float center[3], const std::vector<node *> &nodes);
