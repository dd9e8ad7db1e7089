// Axisymmetric shells: the solver takes the radius of curvature of each
// shell group from its property and expects the end nodes of every shell
// element in ascending x.
#include <utility>
#include <vector>

#include "prepconv/mesh/face_tables.h"
#include "prepconv/mesh/fluid_structure.h"

void reorder_node_for_elastic_shell_element(problem &p) {
    for (const auto &g : p.groups_of_elements) {
        if (g->type != SHEL03) continue;
        float center[3];
        const float radius = radius_of_nodes(2, center, g->nodes);
        if (g->property >= 0 && static_cast<std::size_t>(g->property) < p.properties.size() &&
            p.properties[static_cast<std::size_t>(g->property)])
            p.properties[static_cast<std::size_t>(g->property)]->shell_radius = radius;
        if (radius == 0) fatal("Error: Invalid SHEL03 element topology.\n");
        for (element *e : g->elements) {
            check_node_reference(e->nodes[0], p.nodes.size());
            check_node_reference(e->nodes[1], p.nodes.size());
            const node &first = *p.nodes[static_cast<std::size_t>(e->nodes[0])];
            const node &second = *p.nodes[static_cast<std::size_t>(e->nodes[1])];
            if (first.x > second.x) std::swap(e->nodes[0], e->nodes[1]);
        }
    }
}
