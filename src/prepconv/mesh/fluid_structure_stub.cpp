// Placeholder until the fluid-structure processing lands: leaves the mesh as it is.
#include "prepconv/mesh/fluid_structure.h"

void reorder_node_for_elastic_shell_element(problem &) {}
void create_nodes_for_new_pressure_element(problem &) {}
void create_new_interface_elements(problem &) {}
void reorder_node_for_radiating_element(problem &) {}
float radius_of_nodes(int, float center[3], const std::vector<node *> &) {
    center[0] = center[1] = center[2] = 0;
    return 0;
}
