// The fluid-structure boundary as the solver wants it: the two sides carry
// separate nodes joined by interface elements; pressure and boundary-element
// faces follow the node order of the volume face they lie on; radiating
// faces are the outer faces of the fluid elements.
//
// The face searches use indexes (surface elements by node, interface
// elements by their structure-side nodes, fluid edges by their nodes) that
// give the same "first match" as a walk through the tables in order.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "prepconv/mesh/face_tables.h"
#include "prepconv/mesh/fluid_structure.h"

namespace {

const char element_not_handled[] = "Element not handled in create_new_interface_element";

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Surface elements (pressure or boundary-element faces) indexed by the nodes
// of their current node count.  find() gives the first entry, in table
// order, whose pairs of equal nodes with the face number the face size.
//
// An entry whose nodes are distinct matches only when it holds every node
// of the face, so it is listed under each of them and the shortest list
// decides: a node that thousands of entries share (the centre of a fan)
// does not make every face through it scan them all.  An entry with a
// repeated node can match a face while missing one of its nodes (its pairs
// add up through the repeat); such entries, rare, are also kept in lists of
// their own that are searched under every node of the face.  Lists are only
// added to: an entry whose nodes change is listed under its new nodes and
// stays under its old ones, and every candidate is checked in full.
template <class T>
class surface_finder {
public:
    explicit surface_finder(table<T> &t) : entries_(t), indexed_(t.size()) {
        for (std::size_t i = 0; i < t.size(); ++i) add(static_cast<int>(i));
    }

    // False when no entry lists any of the face's nodes, so that find()
    // would give -1; most volume faces of a large mesh are told apart by
    // this test alone, without building their node list.
    bool may_match(const element &e, const face &f) const {
        for (int k = 0; k < f.size; ++k) {
            const int v = e.nodes[at(f.positions[k])];
            if (v >= 0 && at(v) < listed_.size() && listed_[at(v)]) return true;
        }
        return false;
    }

    int find(const std::vector<int> &face_nodes) const {
        const std::vector<int> *shortest = nullptr;
        bool some_node_unlisted = false;
        for (int v : face_nodes) {
            auto it = by_node_.find(v);
            if (it == by_node_.end()) {
                some_node_unlisted = true;
                continue;
            }
            if (!shortest || it->second.size() < shortest->size()) shortest = &it->second;
        }
        const int size = static_cast<int>(face_nodes.size());
        int best = -1;
        auto consider = [&](int i) {
            if (best >= 0 && i >= best) return;
            const T &s = *entries_[at(i)];
            const int count = give_the_number_of_nodes_of_a_pressure_element(s.type);
            if (count_matching_pairs(face_nodes.data(), size, s.nodes, count) == size) best = i;
        };
        // An entry of distinct nodes lacking one of the face's nodes cannot match.
        if (shortest && !some_node_unlisted)
            for (int i : *shortest) consider(i);
        if (!repeated_by_node_.empty())
            for (int v : face_nodes) {
                auto it = repeated_by_node_.find(v);
                if (it != repeated_by_node_.end())
                    for (int i : it->second) consider(i);
            }
        return best;
    }

    // Calls visit(i, f, face_nodes) for each face f of the element that
    // entry i lies on, in face order, and indexes entry i anew afterwards
    // (the visit may change its type or nodes).
    template <class Visit>
    void for_each_match(const element &e, std::span<const face> faces, Visit visit) {
        for (const face &f : faces) {
            if (!may_match(e, f)) continue;
            const std::vector<int> face_nodes = nodes_of_face(e, f);
            const int i = find(face_nodes);
            if (i < 0) continue;
            visit(i, f, face_nodes);
            add(i);
        }
    }

    // Call after entry i changed its type or nodes.
    void reindex(int i) { add(i); }

private:
    // Lists entry i under each of its current nodes it is not yet listed
    // under.
    void add(int i) {
        const T *s = entries_[at(i)].get();
        if (!s) return;
        int count = give_the_number_of_nodes_of_a_pressure_element(s->type);
        count = std::min(count, static_cast<int>(s->nodes.size()));
        bool repeated = false;
        for (int j = 0; j < count && !repeated; ++j)
            for (int k = 0; k < j; ++k)
                if (s->nodes[at(j)] == s->nodes[at(k)]) {
                    repeated = true;
                    break;
                }
        auto &mine = indexed_[at(i)];
        for (int j = 0; j < count; ++j) {
            const int v = s->nodes[at(j)];
            // Bit 1: listed under v; bit 2: listed as an entry with a repeated node.
            auto found = std::find_if(mine.begin(), mine.end(), [v](const std::pair<int, int> &m) { return m.first == v; });
            if (found == mine.end()) {
                mine.emplace_back(v, 0);
                found = mine.end() - 1;
            }
            if (!(found->second & 1)) {
                found->second |= 1;
                by_node_[v].push_back(i);
            }
            if (repeated && !(found->second & 2)) {
                found->second |= 2;
                repeated_by_node_[v].push_back(i);
            }
            if (v >= 0) {
                if (at(v) >= listed_.size()) listed_.resize(at(v) + 1, 0);
                listed_[at(v)] = 1;   // never cleared: a node once listed stays a candidate
            }
        }
    }

    table<T> &entries_;
    std::unordered_map<int, std::vector<int>> by_node_;            // every entry, under each of its nodes
    std::unordered_map<int, std::vector<int>> repeated_by_node_;   // entries with a repeated node
    std::vector<std::vector<std::pair<int, int>>> indexed_;        // per entry: node, lists it is in
    std::vector<char> listed_;                                     // nodes that by_node_ has entries for
};

// Working arrays, one integer per node present on entry.
struct marks {
    std::vector<int> fluid;       // material index + 1 of the last fluid group using the node
    std::vector<int> structure;   // the same for structure groups (not fluid, not magnetic)
    std::vector<int> interface;   // 0, -1 (both sides), -2 - k (fluid-side copy is node k)
    std::vector<int> radiating;   // -1 for every node of a radiating face
};

void stop_unless_faces(std::span<const face> faces, const char *message) {
    if (faces.empty()) fatal(message);
}

// Calls visit(f, face_nodes) for each face f of the element whose nodes all
// carry a mark, once enough of the element's nodes are marked for such a
// face to exist.  The marks are read as they stand at each face, so a visit
// may change them.
template <class Visit>
void for_each_marked_face(const problem &p, const element &e, std::span<const face> faces, const std::vector<int> &mark,
                          Visit visit) {
    const int n = give_the_number_of_nodes_of_an_element(p, e.type);
    int marked = 0;
    for (int j = 0; j < n; ++j)
        if (mark[at(e.nodes[at(j)])] != 0) ++marked;
    if (marked < face_node_threshold(e.type)) return;
    for (const face &f : faces) {
        const std::vector<int> face_nodes = nodes_of_face(e, f);
        bool all = true;
        for (int v : face_nodes) all = all && mark[at(v)] != 0;
        if (all) visit(f, face_nodes);
    }
}

// Step 1: nodes used by both a fluid group and a structure group.
int mark_interface_nodes(problem &p, marks &m) {
    const std::size_t count = m.fluid.size();
    for (const auto &g : p.groups_of_elements) {
        const int type = material_type_of_group(p, *g);
        const bool fluid = is_fluid_material_type(type);
        const bool structure = !fluid && type != MAGNETIC;
        for (const element *e : g->elements) {
            const int n = give_the_number_of_nodes_of_an_element(p, e->type);
            for (int j = 0; j < n; ++j) {
                const int v = e->nodes[at(j)];
                check_node_reference(v, count);
                if (fluid) m.fluid[at(v)] = g->material + 1;
                if (structure) m.structure[at(v)] = g->material + 1;
            }
        }
    }
    int interface_nodes = 0;
    for (std::size_t v = 0; v < count; ++v)
        if (m.fluid[v] != 0 && m.structure[v] != 0) {
            m.interface[v] = -1;
            ++interface_nodes;
        }
    return interface_nodes;
}

// Step 2: a pressure face takes the node order of the first volume face it
// lies on, its pressure nodes following their nodes.
void orient_pressure_elements(problem &p) {
    surface_finder<pressure_element> finder(p.pressure_elements);
    for (const auto &g : p.groups_of_elements) {
        if (give_the_number_of_nodes_of_an_element(p, g->type) <= 3) continue;
        for (const element *e : g->elements) {
            const auto faces = forward_faces(e->type);
            stop_unless_faces(faces, element_not_handled);
            finder.for_each_match(*e, faces, [&](int i, const face &f, const std::vector<int> &face_nodes) {
                pressure_element &pe = *p.pressure_elements[at(i)];
                // A face larger than the pressure element's node list (a
                // collapsed volume face with repeated nodes) has no pressure
                // node for each of its positions.
                if (pe.nodes.size() < at(2 * f.size))
                    fatalf(1,
                           "ERROR: pressure element %d lies on a %d-node face of an element "
                           "with repeated nodes.\n",
                           i + 1, f.size);
                pe.type = give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(f.size);
                for (int k = 0; k < f.size; ++k) swap_nodes(face_nodes[at(k)], f.size, k, pe.nodes.data());
            });
        }
    }
}

// Step 3: a boundary-element face takes the node order of the first
// structure face it lies on, seen from outside the structure.
void orient_bem_elements(problem &p) {
    surface_finder<bem_element> finder(p.bem_elements);
    for (const auto &g : p.groups_of_elements) {
        if (is_fluid_material_type(material_type_of_group(p, *g))) continue;
        if (give_the_number_of_nodes_of_an_element(p, g->type) <= 2) continue;
        for (const element *e : g->elements) {
            const auto faces = reversed_faces(e->type);
            stop_unless_faces(faces, element_not_handled);
            finder.for_each_match(*e, faces, [&](int i, const face &f, const std::vector<int> &face_nodes) {
                bem_element &b = *p.bem_elements[at(i)];
                b.type = give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(f.size);
                if (b.nodes.size() < at(f.size)) b.nodes.resize(at(f.size));
                std::copy(face_nodes.begin(), face_nodes.end(), b.nodes.begin());
            });
        }
    }
}

// Step 4: every radiating face lies on the fluid of one material; it takes
// that material.
void check_radiating_elements(problem &p, marks &m) {
    const std::size_t count = m.fluid.size();
    for (auto &record : p.radiating_elements) {
        if (!record) continue;
        radiating_element &r = *record;
        const int n = std::min(give_the_number_of_nodes_of_a_pressure_element(r.type),
                               static_cast<int>(r.nodes.size()));
        if (n == 0) continue;
        for (int j = 0; j < n; ++j) check_node_reference(r.nodes[at(j)], count);
        const int first = r.nodes[0];
        const int mark = m.fluid[at(first)];
        for (int j = 0; j < n; ++j) {
            const int v = r.nodes[at(j)];
            m.radiating[at(v)] = -1;
            if (m.fluid[at(v)] != mark)
                fatalf(1,
                       "Error: Radiating element is not on fluid boundary!\n"
                       "       Check element containing node number: %i\n",
                       v);
        }
        // A face on no fluid at all would be written with no material.
        if (mark == 0)
            fatalf(1,
                   "Error: Radiating element is not on fluid boundary!\n"
                   "       Check element containing node number: %i\n",
                   first);
        r.material = mark - 1;
    }
}

// Step 5: the radiating faces are rebuilt from the outward faces of the
// fluid elements whose nodes all lie on the radiating boundary.
void rebuild_radiating_elements(problem &p, const marks &m) {
    std::size_t position = 0;
    for (const auto &g : p.groups_of_elements) {
        if (!is_fluid_material_type(material_type_of_group(p, *g))) continue;
        if (give_the_number_of_nodes_of_an_element(p, g->type) <= 3) continue;
        for (const element *e : g->elements) {
            const auto faces = reversed_faces(e->type);
            stop_unless_faces(faces, element_not_handled);
            for_each_marked_face(p, *e, faces, m.radiating, [&](const face &f, const std::vector<int> &face_nodes) {
                if (position >= p.radiating_elements.size())
                    fatal("Error: found more radiating elements than were originally created!");
                auto &slot = p.radiating_elements[position];
                if (!slot) slot = new_radiating_element(0);
                radiating_element &r = *slot;
                r.type = give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(f.size);
                if (r.nodes.size() < at(f.size)) r.nodes.resize(at(f.size));
                std::copy(face_nodes.begin(), face_nodes.end(), r.nodes.begin());
                r.material = m.fluid[at(face_nodes.back())] - 1;
                ++position;
            });
        }
    }
}

// Step 6: one interface element per structure face whose nodes all touch the
// fluid, its second half on fluid-side copies of those nodes.  Returns
// whether a shell face became an interface element.
bool create_interface_elements(problem &p, marks &m) {
    bool shell_interface = false;
    for (const auto &g : p.groups_of_elements) {
        if (is_fluid_material_type(material_type_of_group(p, *g))) continue;
        if (give_the_number_of_nodes_of_an_element(p, g->type) <= 3 && g->type != SHEL03) continue;
        for (const element *e : g->elements) {
            const auto faces = forward_faces(e->type);
            stop_unless_faces(faces, element_not_handled);
            for_each_marked_face(p, *e, faces, m.interface, [&](const face &f, const std::vector<int> &face_nodes) {
                auto ie = new_interface_element(
                    give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(f.size));
                ie->nodes.resize(at(2 * f.size));
                for (int k = 0; k < f.size; ++k) {
                    const int v = face_nodes[at(k)];
                    ie->nodes[at(k)] = v;
                    if (m.interface[at(v)] == -1) {
                        const node &source = *p.nodes[at(v)];
                        const int copy = static_cast<int>(p.nodes.size());
                        p.nodes.push_back(new_node(source.x, source.y, source.z));
                        m.interface[at(v)] = -2 - copy;
                        m.fluid[at(v)] = copy;
                    }
                    ie->nodes[at(f.size + k)] = -2 - m.interface[at(v)];
                }
                p.interface_elements.push_back(std::move(ie));
                if (e->type == SHEL03) shell_interface = true;
            });
        }
    }
    return shell_interface;
}

// Step 7: the fluid elements move over to the fluid-side copies.
void reconnect_fluid_elements(problem &p, const marks &m) {
    for (const auto &g : p.groups_of_elements) {
        if (!is_fluid_material_type(material_type_of_group(p, *g))) continue;
        for (element *e : g->elements) {
            const int n = give_the_number_of_nodes_of_an_element(p, e->type);
            for (int j = 0; j < n; ++j) {
                int &v = e->nodes[at(j)];
                if (m.interface[at(v)] <= -2) v = -2 - m.interface[at(v)];
            }
        }
    }
}

// Step 8: a shell with fluid on both sides carries two interface elements
// over the same face, which step 6 connected to the same fluid-side copies.
// The fluid element whose edge runs along the second one, in each fluid
// group, is moved over to a second set of copies, so that each side of the
// shell has its own fluid nodes.
class two_sided_shells {
public:
    explicit two_sided_shells(problem &p) : p_(p), count_at_start_(p.nodes.size()),
                                            second_copy_(count_at_start_, -1) {
        for (const auto &g : p.groups_of_elements)
            if (is_fluid_material_type(material_type_of_group(p, *g))) fluid_groups_.push_back(g.get());
        for (std::size_t gi = 0; gi < fluid_groups_.size(); ++gi) {
            const group_of_elements &g = *fluid_groups_[gi];
            if (g.type != TRIA06 && g.type != QUAD08) continue;
            for (std::size_t ei = 0; ei < g.elements.size(); ++ei)
                index_edges(static_cast<int>(gi), static_cast<int>(ei));
        }
    }

    void run() {
        // Interface elements over the same face: same node count, same first
        // node and same node at position 1 (3-node sides) or 2 (6 and 8).
        std::map<std::array<int, 3>, std::vector<int>> same_face;
        auto key = [&](const interface_element &a) {
            const int size = give_the_number_of_nodes_of_a_pressure_element(a.type);
            const int m = size == 3 ? 2 : 3;
            return std::array<int, 3>{size, a.nodes[0], a.nodes[at(m - 1)]};
        };
        const auto &elements = p_.interface_elements;
        for (std::size_t i = 0; i < elements.size(); ++i)
            same_face[key(*elements[i])].push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const auto &list = same_face[key(*elements[i])];
            for (int j : list)
                if (at(j) > i) detach(*elements[at(j)]);
        }
    }

private:
    using edge_key = std::array<int, 3>;
    using place = std::pair<int, int>;   // fluid group ordinal, element position

    static std::span<const face> edges(int kind) {
        return kind == TRIA06 || kind == QUAD08 ? forward_faces(kind) : std::span<const face>();
    }

    element &element_at(place w) const {
        return *fluid_groups_[at(w.first)]->elements[at(w.second)];
    }

    void index_edges(int gi, int ei) {
        const element &e = element_at({gi, ei});
        for (const face &f : edges(e.type)) edges_[edge_of(e, f)].insert({gi, ei});
    }
    void unindex_edges(int gi, int ei) {
        const element &e = element_at({gi, ei});
        for (const face &f : edges(e.type)) {
            auto it = edges_.find(edge_of(e, f));
            if (it != edges_.end()) it->second.erase({gi, ei});
        }
    }
    static edge_key edge_of(const element &e, const face &f) {
        return {e.nodes[at(f.positions[0])], e.nodes[at(f.positions[1])], e.nodes[at(f.positions[2])]};
    }

    // In each fluid group, the first element with an edge equal to b's
    // fluid-side nodes (positions 3, 4, 5) takes second copies of the nodes
    // of that edge, and so does b.
    void detach(interface_element &b) {
        const edge_key wanted{b.nodes[3], b.nodes[4], b.nodes[5]};
        for (std::size_t gi = 0; gi < fluid_groups_.size(); ++gi) {
            const group_of_elements &g = *fluid_groups_[gi];
            if (g.elements.empty()) continue;
            if (g.type != TRIA06 && g.type != QUAD08)
                fatal("Element not handled in create_new_interface_element 3");
            auto it = edges_.find(wanted);
            if (it == edges_.end()) continue;
            auto first = it->second.lower_bound({static_cast<int>(gi), 0});
            if (first == it->second.end() || at(first->first) != gi) continue;
            const int ei = first->second;
            element &e = element_at({static_cast<int>(gi), ei});
            const face *edge = nullptr;
            for (const face &f : edges(e.type))
                if (edge_of(e, f) == wanted) {
                    edge = &f;
                    break;
                }
            unindex_edges(static_cast<int>(gi), ei);
            for (int t = 0; t < 3; ++t) {
                int &v = e.nodes[at(edge->positions[t])];
                if (at(v) >= count_at_start_) continue;   // already a second copy
                int &copy = second_copy_[at(v)];
                if (copy < 0) {
                    const node &source = *p_.nodes[at(v)];
                    copy = static_cast<int>(p_.nodes.size());
                    p_.nodes.push_back(new_node(source.x, source.y, source.z));
                }
                v = copy;
                b.nodes[at(3 + t)] = copy;
            }
            index_edges(static_cast<int>(gi), ei);
        }
    }

    problem &p_;
    std::size_t count_at_start_;
    std::vector<int> second_copy_;
    std::vector<group_of_elements *> fluid_groups_;
    std::map<edge_key, std::set<place>> edges_;
};

}  // namespace

void create_new_interface_elements(problem &p) {
    const std::size_t count = p.nodes.size();
    marks m{std::vector<int>(count, 0), std::vector<int>(count, 0), std::vector<int>(count, 0),
            std::vector<int>(count, 0)};

    const int interface_nodes = mark_interface_nodes(p, m);
    if (!p.pressure_elements.empty()) orient_pressure_elements(p);
    if (!p.bem_elements.empty()) orient_bem_elements(p);
    if (!p.radiating_elements.empty()) {
        check_radiating_elements(p, m);
        rebuild_radiating_elements(p, m);
    }
    if (interface_nodes == 0) return;

    // The fluid marks now map a node to its fluid-side copy.
    std::fill(m.fluid.begin(), m.fluid.end(), 0);
    const bool shell_interface = create_interface_elements(p, m);
    reconnect_fluid_elements(p, m);
    if (shell_interface) two_sided_shells(p).run();
}
