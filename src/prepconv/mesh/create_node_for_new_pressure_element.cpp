// Pressure loads on structure faces: the solver couples a pressure degree of
// freedom to each loaded face node through a pressure element, so every node
// of a loaded face gets its own pressure node (a copy at the same place)
// carrying the load as a pressure condition.
#include <vector>

#include "prepconv/mesh/face_tables.h"
#include "prepconv/mesh/fluid_structure.h"

void create_nodes_for_new_pressure_element(problem &p) {
    // Pressure node of each node on entry; -1 while it has none.  A node
    // shared by several loaded faces gets one pressure node, carrying the
    // load of the first face (in table order) that uses it.
    const std::size_t count_on_entry = p.nodes.size();
    std::vector<int> pressure_node(count_on_entry, -1);
    for (auto &record : p.pressure_elements) {
        if (!record) continue;
        pressure_element &pe = *record;
        const int n = give_the_number_of_nodes_of_a_pressure_element(pe.type);
        if (pe.nodes.size() < static_cast<std::size_t>(2 * n))
            pe.nodes.resize(static_cast<std::size_t>(2 * n), -1);
        for (int j = 0; j < n; ++j) {
            const int v = pe.nodes[static_cast<std::size_t>(j)];
            check_node_reference(v, count_on_entry);
            int &copy = pressure_node[static_cast<std::size_t>(v)];
            if (copy < 0) {
                const node &source = *p.nodes[static_cast<std::size_t>(v)];
                copy = static_cast<int>(p.nodes.size());
                p.nodes.push_back(new_node(source.x, source.y, source.z));
                auto c = new_condition();
                c->kind = PRESSURE;
                c->node = copy;
                c->real = pe.real;
                c->imag = pe.imag;
                c->mode = pe.mode;
                c->group = pe.group;
                p.conditions.push_back(std::move(c));
            }
            pe.nodes[static_cast<std::size_t>(n + j)] = copy;
        }
    }
}
