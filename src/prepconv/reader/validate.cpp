// Checks that a model read from a data file is complete and that every
// reference points into its table.  The mesh processing and the writers
// index the tables with these numbers without further checks, so a model
// that fails here is refused before any output file is opened.
#include <cmath>
#include <cstddef>

#include "prepconv/reader/read_dat.h"

namespace {

const char *condition_keyword(int kind) {
    switch (kind) {
    case DISPLACEMENT_X: case DISPLACEMENT_Y: case DISPLACEMENT_Z: return "CONDITION_DISPLACEMENT";
    case ROTATION_X: case ROTATION_Y: case ROTATION_Z: return "CONDITION_ROTATION";
    case ELECTRIC_POTENTIAL: return "CONDITION_POTENTIAL";
    case MAGNETIC_POTENTIAL: return "CONDITION_MAGNETIC_POTENTIAL";
    case TEMPERATURE: return "CONDITION_TEMPERATURE";
    case SYMMETRY: return "CONDITION_SYMMETRY";
    default: return "condition";
    }
}

// Node numbers in elements and faces are 1-based.
bool is_node_number(const problem &p, int number) {
    return number >= 1 && static_cast<std::size_t>(number) <= p.nodes.size();
}

// Node references in conditions and loads are 0-based indices.
bool is_node_index(const problem &p, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < p.nodes.size();
}

template <class Face>
void check_faces(const problem &p, const table<Face> &faces, const char *keyword) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Face &f = *faces[i];
        const std::size_t count = static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(f.type));
        for (std::size_t k = 0; k < count && k < f.nodes.size(); ++k)
            if (!is_node_number(p, f.nodes[k]))
                fatalf(1, "ERROR: %s face %llu refers to node %d, which does not exist\n", keyword,
                       static_cast<unsigned long long>(i + 1),
                       f.nodes[k]);
    }
}

}  // namespace

void validate_problem(const problem &p) {
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        if (!p.nodes[i])
            fatalf(1, "ERROR: node %llu is missing from the node section\n", static_cast<unsigned long long>(i + 1));
        // A coordinate beyond the range of a float reads as infinity, which
        // the solver cannot read back.
        const node &n = *p.nodes[i];
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z))
            fatalf(1, "ERROR: node %llu has a coordinate out of range\n", static_cast<unsigned long long>(i + 1));
    }
    for (std::size_t i = 0; i < p.elements.size(); ++i)
        if (!p.elements[i])
            fatalf(1, "ERROR: element %llu is missing from the element section\n",
                   static_cast<unsigned long long>(i + 1));

    std::size_t shells = 0;
    for (std::size_t i = 0; i < p.elements.size(); ++i) {
        const element &e = *p.elements[i];
        // Shell elements come after the numbered elements and carry no
        // number of their own; they are named by their rank.
        const bool shell = e.type == SHEL03 || e.type == SHEL06 || e.type == SHEL08;
        if (shell) ++shells;
        const char *what = shell ? "shell element" : "element";
        const std::size_t number = shell ? shells : i + 1;
        for (int n : e.nodes)
            if (!is_node_number(p, n))
                fatalf(1, "ERROR: %s %llu refers to node %d, which does not exist\n", what,
                       static_cast<unsigned long long>(number), n);
        if (e.material < 0 || static_cast<std::size_t>(e.material) >= p.materials.size())
            fatalf(1, "ERROR: %s %llu refers to material %lld, but %llu materials are defined\n", what,
                   static_cast<unsigned long long>(number), static_cast<long long>(e.material) + 1,
                   static_cast<unsigned long long>(p.materials.size()));
    }

    check_faces(p, p.radiating_elements, "ELEM_RADIATING");
    check_faces(p, p.pressure_elements, "ELEM_PRESSURE");
    check_faces(p, p.bem_elements, "ELEM_BEM");
    check_faces(p, p.impedance_elements, "ELEM_IMPEDANCE");
    check_faces(p, p.convection_elements, "ELEM_CONVECTION");

    for (const auto &c : p.conditions) {
        // An inductor is not tied to a node.
        if (c->kind == INDUCTOR) continue;
        if (!is_node_index(p, c->node))
            fatalf(1, "ERROR: a %s refers to node %lld, which does not exist\n", condition_keyword(c->kind),
                   static_cast<long long>(c->node) + 1);
    }
    for (const auto &l : p.loadings)
        if (!is_node_index(p, l->node))
            fatalf(1, "ERROR: a POINT_FORCE refers to node %lld, which does not exist\n",
                   static_cast<long long>(l->node) + 1);
}
