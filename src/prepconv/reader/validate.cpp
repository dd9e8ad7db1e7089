// Checks that a model read from a data file is complete and that every
// reference points into its table.  The mesh processing and the writers
// index the tables with these numbers without further checks, so a model
// that fails here is refused before any output file is opened.
#include <cmath>
#include <cstddef>
#include <vector>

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

// GiD meshes a spring as a 3-node line whose middle node the solver's
// 2-node spring does not have: the middle nodes are taken out of the mesh
// before writing.  A middle node that anything else uses as well would
// leave that element or face on whichever node takes its number, so such a
// model is refused.  Springs may share a middle node with each other.
class spring_middle_nodes {
public:
    explicit spring_middle_nodes(const problem &p) : p_(p) {
        for (const auto &e : p.elements) {
            if (!e || e->type != SPRI02 || e->nodes.size() < 3 || !is_node_number(p, e->nodes[2])) continue;
            if (middle_.empty()) middle_.assign(p.nodes.size() + 1, 0);
            middle_[static_cast<std::size_t>(e->nodes[2])] = 1;
        }
    }

    // The element or face numbered `user` in the data file uses node
    // number n (which exists).
    void check(int n, int user) const {
        if (!middle_.empty() && middle_[static_cast<std::size_t>(n)]) report(n, user);
    }

private:
    [[noreturn]] void report(int n, int user) const {
        int spring = 0;
        for (const auto &e : p_.elements)
            if (e->type == SPRI02 && e->nodes.size() >= 3 && e->nodes[2] == n) {
                spring = e->number;
                break;
            }
        fatalf(1, "ERROR: node %d, the middle node of the spring element %d, is also used by element %d.\n", n,
               spring, user);
    }

    const problem &p_;
    std::vector<char> middle_;   // by node number; empty without springs
};

template <class Face>
void check_faces(const problem &p, const table<Face> &faces, const char *keyword, const spring_middle_nodes &springs) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Face &f = *faces[i];
        const std::size_t count = static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(f.type));
        for (std::size_t k = 0; k < count && k < f.nodes.size(); ++k) {
            if (!is_node_number(p, f.nodes[k]))
                fatalf(1, "ERROR: %s face %llu refers to node %d, which does not exist\n", keyword,
                       static_cast<unsigned long long>(i + 1),
                       f.nodes[k]);
            springs.check(f.nodes[k], f.number);
        }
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

    const spring_middle_nodes springs(p);
    std::size_t shells = 0;
    for (std::size_t i = 0; i < p.elements.size(); ++i) {
        const element &e = *p.elements[i];
        // Shell elements come after the numbered elements and carry no
        // number of their own; they are named by their rank.
        const bool shell = e.type == SHEL03 || e.type == SHEL06 || e.type == SHEL08;
        if (shell) ++shells;
        const char *what = shell ? "shell element" : "element";
        const std::size_t number = shell ? shells : i + 1;
        // A spring's own end nodes are checked too: a spring whose end is
        // its middle node would lose that end.
        const std::size_t checked = e.type == SPRI02 ? 2 : e.nodes.size();
        for (std::size_t k = 0; k < e.nodes.size(); ++k) {
            const int n = e.nodes[k];
            if (!is_node_number(p, n))
                fatalf(1, "ERROR: %s %llu refers to node %d, which does not exist\n", what,
                       static_cast<unsigned long long>(number), n);
            if (k < checked) springs.check(n, e.number);
        }
        if (e.material < 0 || static_cast<std::size_t>(e.material) >= p.materials.size())
            fatalf(1, "ERROR: %s %llu refers to material %lld, but %llu materials are defined\n", what,
                   static_cast<unsigned long long>(number), static_cast<long long>(e.material) + 1,
                   static_cast<unsigned long long>(p.materials.size()));
    }

    check_faces(p, p.radiating_elements, "ELEM_RADIATING", springs);
    check_faces(p, p.pressure_elements, "ELEM_PRESSURE", springs);
    check_faces(p, p.bem_elements, "ELEM_BEM", springs);
    check_faces(p, p.impedance_elements, "ELEM_IMPEDANCE", springs);
    check_faces(p, p.convection_elements, "ELEM_CONVECTION", springs);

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

    // The frequencies of a harmonic analysis go to the solver, which cannot
    // read an infinity or a NaN.
    if (p.analysis == ANALYSIS_HARMONIC || p.analysis == ANALYSIS_HARMONIC_LOSSES)
        for (const auto &in : p.intervals)
            if (!interval_values_are_finite(in.get()))
                fatalf(1, "ERROR: INTERVAL %d gives a frequency that is not finite; check its bounds and weight\n",
                       in->number);
}
