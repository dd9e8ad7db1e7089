// The final node numbering of the solver file: structure nodes first, then
// fluid and magnetic nodes, with the nodes of the radiating boundary at the
// very end in ascending x, where the solver's far-field computation expects
// them.  Every node reference of the model is rewritten.
#include <algorithm>
#include <cmath>
#include <vector>

#include "prepconv/mesh/face_tables.h"
#include "prepconv/mesh/fluid_structure.h"

int compare_X_coordinate(const node *a, const node *b) {
    if (a->x < b->x) return -1;
    if (a->x > b->x) return 1;
    return 0;
}

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

class renumbering {
public:
    explicit renumbering(problem &p) : p_(p), count_(p.nodes.size()), new_number_(count_, -1) {}

    // Gives the node the next number unless it has one, then makes the
    // reference hold the node's new number.
    void number(int &reference) {
        check_node_reference(reference, count_);
        int &n = new_number_[at(reference)];
        if (n < 0) n = counter_++;
        reference = n;
    }

    void number_groups(bool second_class) {
        for (const auto &g : p_.groups_of_elements) {
            const int type = material_type_of_group(p_, *g);
            const bool fluid_or_magnetic = is_fluid_material_type(type) || type == MAGNETIC;
            if (fluid_or_magnetic != second_class) continue;
            for (element *e : g->elements) {
                const int n = give_the_number_of_nodes_of_an_element(p_, e->type);
                for (int j = 0; j < n; ++j) number(e->nodes[at(j)]);
            }
        }
    }

    // The pressure elements' own nodes (first half) or their pressure nodes.
    void number_pressure_elements(bool pressure_nodes) {
        for (auto &pe : p_.pressure_elements) {
            if (!pe) continue;
            const int n = give_the_number_of_nodes_of_a_pressure_element(pe->type);
            const int first = pressure_nodes ? n : 0;
            for (int j = first; j < first + n && at(j) < pe->nodes.size(); ++j) number(pe->nodes[at(j)]);
        }
    }

    // Reserves the last places for the radiating boundary in ascending x and
    // gives them to the radiating faces' references.
    void reserve_radiating_boundary() {
        std::vector<char> seen(count_, 0);
        for (auto &r : p_.radiating_elements) {
            if (!r) continue;
            const int n = give_the_number_of_nodes_of_a_pressure_element(r->type);
            for (int j = 0; j < n && at(j) < r->nodes.size(); ++j) {
                const int v = r->nodes[at(j)];
                check_node_reference(v, count_);
                if (seen[at(v)]) continue;
                seen[at(v)] = 1;
                // Numbered already: it would get two numbers.
                if (new_number_[at(v)] >= 0)
                    fatalf(1, "ERROR: radiating boundary node %d is also used by the structure.", v + 1);
                radiating_.push_back(v);
            }
        }
        // Ascending x; equal x keep the order of first use; NaN last.
        std::stable_sort(radiating_.begin(), radiating_.end(), [this](int a, int b) {
            const node *na = p_.nodes[at(a)].get();
            const node *nb = p_.nodes[at(b)].get();
            const bool nan_a = std::isnan(na->x), nan_b = std::isnan(nb->x);
            if (nan_a || nan_b) return !nan_a && nan_b;
            return compare_X_coordinate(na, nb) < 0;
        });
        const std::size_t first_place = count_ - radiating_.size();
        std::vector<int> place(count_, -1);
        for (std::size_t k = 0; k < radiating_.size(); ++k)
            place[at(radiating_[k])] = static_cast<int>(first_place + k);
        for (auto &r : p_.radiating_elements) {
            if (!r) continue;
            const int n = give_the_number_of_nodes_of_a_pressure_element(r->type);
            for (int j = 0; j < n && at(j) < r->nodes.size(); ++j) {
                int &reference = r->nodes[at(j)];
                int &nn = new_number_[at(reference)];
                if (nn < 0) nn = place[at(reference)];
                reference = nn;
            }
        }
    }

    // Nodes that nothing above numbered (used by no element, or by
    // conditions only) follow in their old order, before the radiating
    // boundary, so that the numbering stays a permutation.
    void number_the_rest() {
        for (std::size_t v = 0; v < count_; ++v)
            if (new_number_[v] < 0) new_number_[v] = counter_++;
    }

    void reorder_nodes() {
        table<node> reordered(count_);
        for (std::size_t v = 0; v < count_; ++v) reordered[at(new_number_[v])] = std::move(p_.nodes[v]);
        p_.nodes = std::move(reordered);
    }

    int renumbered(int reference) const {
        check_node_reference(reference, count_);
        return new_number_[at(reference)];
    }

    template <class T>
    void rewrite_surfaces(table<T> &t, int halves) {
        for (auto &s : t) {
            if (!s) continue;
            const int n = halves * give_the_number_of_nodes_of_a_pressure_element(s->type);
            for (int j = 0; j < n && at(j) < s->nodes.size(); ++j)
                s->nodes[at(j)] = renumbered(s->nodes[at(j)]);
        }
    }

    void rewrite_remaining_references() {
        for (auto &c : p_.conditions) {
            if (!c) continue;
            c->node = c->node >= 0 ? renumbered(c->node) : -c->node - 1;
        }
        for (auto &l : p_.loadings)
            if (l) l->node = renumbered(l->node);
        rewrite_surfaces(p_.interface_elements, 2);
        rewrite_surfaces(p_.impedance_elements, 1);
        rewrite_surfaces(p_.bem_elements, 1);
        rewrite_surfaces(p_.convection_elements, 1);
    }

    std::vector<node *> radiating_nodes_in_x_order() const {
        std::vector<node *> nodes;
        const std::size_t first_place = count_ - radiating_.size();
        for (std::size_t k = 0; k < radiating_.size(); ++k) nodes.push_back(p_.nodes[first_place + k].get());
        return nodes;
    }

private:
    problem &p_;
    std::size_t count_;
    std::vector<int> new_number_;   // -1 while the node has none
    int counter_ = 0;
    std::vector<int> radiating_;    // distinct radiating nodes (old indices), then sorted by x
};

}  // namespace

void reorder_node_for_radiating_element(problem &p) {
    renumbering r(p);
    r.number_groups(false);
    r.number_pressure_elements(false);
    if (!p.radiating_elements.empty()) r.reserve_radiating_boundary();
    r.number_groups(true);
    r.number_pressure_elements(true);
    r.number_the_rest();
    r.reorder_nodes();
    r.rewrite_remaining_references();
    if (!p.radiating_elements.empty())
        p.radius = radius_of_nodes(p.ndime, p.center, r.radiating_nodes_in_x_order());
}
