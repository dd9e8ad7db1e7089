// The solver file lists elements group by group, each group of one element
// type, one material and one property.  GiD sometimes writes a shell or a
// convection face twice (once per adjacent volume), and may write plane
// elements clockwise; both are cleaned here.
#include "prepconv/mesh/element_groups.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace {

bool is_piezoelectric(int type) { return type == PIEZOELECTRIC || type == PIEZOELECTRIC_LOSSES; }
bool is_magnetostrictive(int type) { return type == MAGNETOSTRICTIVE || type == 13; }

// Appends an element to the group being built and each of its nodes not yet
// in the group.  Groups are built one after the other, so a per-node stamp
// of the group last given the node replaces the search of the group's list.
struct group_builder {
    problem &p;
    std::vector<std::size_t> stamp;   // serial + 1 of the last group holding the node
    std::size_t serial = 0;

    explicit group_builder(problem &pr) : p(pr), stamp(pr.nodes.size(), 0) {}

    void open() { ++serial; }

    void add(group_of_elements &group, element &e) {
        group.elements.push_back(&e);
        const int count = give_the_number_of_nodes_of_an_element(p, e.type);
        for (int i = 0; i < count && i < static_cast<int>(e.nodes.size()); ++i) {
            const int index = e.nodes[static_cast<std::size_t>(i)];
            if (index < 0 || static_cast<std::size_t>(index) >= p.nodes.size()) continue;
            if (stamp[static_cast<std::size_t>(index)] == serial) continue;
            stamp[static_cast<std::size_t>(index)] = serial;
            group.nodes.push_back(p.nodes[static_cast<std::size_t>(index)].get());
        }
    }
};

// Duplicate detection with the "first one stays" rule: an entry is a
// duplicate when it is the same face as an earlier entry that stayed.
// Shapes: 0 three-node line (middle node decides), 1 six-node triangle
// (a corner and its opposite mid-edge node, from any starting corner),
// 2 eight-node quadrilateral (a diagonal, from any starting corner).
struct duplicate_finder {
    struct key_hash {
        std::size_t operator()(const std::pair<int, std::uint64_t> &k) const noexcept {
            return std::hash<std::uint64_t>()(k.second * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(k.first));
        }
    };
    std::unordered_set<std::pair<int, std::uint64_t>, key_hash> kept;

    static std::uint64_t key(int a, int b) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
    }

    // True when the face duplicates one kept before; otherwise keeps it.
    // `type` separates element types, `shape` selects the comparison.
    bool seen(int type, int shape, const std::vector<int> &n) {
        switch (shape) {
        case 0:
            if (n.size() < 3) return false;
            if (kept.count({type, key(n[2], 0)})) return true;
            kept.insert({type, key(n[2], 0)});
            return false;
        case 1:
            if (n.size() < 6) return false;
            if (kept.count({type, key(n[0], n[4])}) || kept.count({type, key(n[1], n[5])}) ||
                kept.count({type, key(n[2], n[3])}))
                return true;
            kept.insert({type, key(n[0], n[4])});
            return false;
        case 2:
            if (n.size() < 8) return false;
            for (int k = 0; k < 4; ++k)
                if (kept.count({type, key(n[static_cast<std::size_t>(k)], n[static_cast<std::size_t>((k + 2) % 4)])}))
                    return true;
            kept.insert({type, key(n[0], n[2])});
            return false;
        default:
            return false;
        }
    }
};

int shell_shape(int type) {
    switch (type) {
    case SHEL03: return 0;
    case SHEL06: return 1;
    case SHEL08: return 2;
    default: return -1;
    }
}

}  // namespace

void reorganize_elements_from_gid_into_group_of_elements(problem &p) {
    // Elements are taken material by material; within a material, first the
    // elements of property 0 and those without property, then those of
    // property 1, 2, ... (one pass per property), each pass in element order.
    const long material_count = static_cast<long>(p.materials.size());
    const long passes = std::max<long>(1, static_cast<long>(p.properties.size()));
    struct entry {
        long material, pass;
        std::size_t index;
    };
    std::vector<entry> order;
    order.reserve(p.elements.size());
    for (std::size_t i = 0; i < p.elements.size(); ++i) {
        const element *e = p.elements[i].get();
        if (!e || e->material < 0 || e->material >= material_count) continue;
        if (e->property < -1 || e->property >= passes) continue;
        order.push_back({e->material, e->property == -1 ? 0 : e->property, i});
    }
    // Stable order by (material, pass): counted into buckets when there are
    // not many more buckets than elements, else sorted.
    const auto buckets = static_cast<std::size_t>(material_count) * static_cast<std::size_t>(passes);
    if (buckets <= 4 * order.size() + 1024) {
        std::vector<std::size_t> start(buckets + 1, 0);
        auto key = [&](const entry &en) {
            return static_cast<std::size_t>(en.material) * static_cast<std::size_t>(passes) +
                   static_cast<std::size_t>(en.pass);
        };
        for (const entry &en : order) ++start[key(en) + 1];
        for (std::size_t k = 1; k <= buckets; ++k) start[k] += start[k - 1];
        std::vector<entry> sorted(order.size());
        for (const entry &en : order) sorted[start[key(en)]++] = en;
        order = std::move(sorted);
    } else {
        std::stable_sort(order.begin(), order.end(), [](const entry &a, const entry &b) {
            return a.material != b.material ? a.material < b.material : a.pass < b.pass;
        });
    }

    group_builder builder(p);
    group_of_elements *current = nullptr;
    int last_property = -1;
    int last_type = -1;
    long last_material = -1;
    for (const entry &en : order) {
        element &e = *p.elements[en.index];
        if (en.material != last_material) {
            last_material = en.material;
            last_type = -1;   // no group yet for this material
        }
        if (last_type == -1 || e.type != last_type || e.property != last_property) {
            const material &m = *p.materials[static_cast<std::size_t>(en.material)];
            if (e.property == -1 && is_piezoelectric(m.type))
                fatalf(1, "Elements with piezoelectric material %s do not have any defined orientation\n",
                       m.name.c_str());
            if (e.property == -1 && is_magnetostrictive(m.type))
                fatalf(1, "Elements with magnetostrictive material %s do not have any defined orientation\n",
                       m.name.c_str());
            auto group = new_group_of_elements(e.type);
            group->material = static_cast<int>(en.material);
            group->property = e.property;
            current = group.get();
            p.groups_of_elements.push_back(std::move(group));
            builder.open();
            last_type = e.type;
            last_property = e.property;
        }
        // The element is placed: a later pass must not take it again.
        if (e.property == -1) e.property = -2;
        builder.add(*current, e);
    }
}

void remove_double_shell_elements(problem &p) {
    std::unordered_set<const element *> removed;
    for (auto &group : p.groups_of_elements) {
        if (!group || group->elements.size() < 2) continue;
        duplicate_finder finder;
        std::size_t kept = 0;
        for (element *e : group->elements) {
            const int shape = shell_shape(e->type);
            if (shape >= 0 && finder.seen(e->type, shape, e->nodes)) {
                removed.insert(e);
                continue;
            }
            group->elements[kept++] = e;
        }
        group->elements.resize(kept);
    }
    if (removed.empty()) return;
    // One compaction of the element table instead of one search per duplicate.
    std::erase_if(p.elements, [&](const std::unique_ptr<element> &e) { return removed.count(e.get()) != 0; });
}

void remove_double_convection_elements(problem &p) {
    if (p.convection_elements.size() < 2) return;
    duplicate_finder finder;
    std::erase_if(p.convection_elements, [&](const std::unique_ptr<convection_element> &c) {
        return c && c->type >= 0 && c->type <= 2 && finder.seen(c->type, c->type, c->nodes);
    });
}

void check_2D_element_orientation(problem &p) {
    const std::size_t node_count = p.nodes.size();
    auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < node_count; };
    for (auto &e : p.elements) {
        if (!e || (e->type != TRIA06 && e->type != QUAD08)) continue;
        std::vector<int> &n = e->nodes;
        if (n.size() < static_cast<std::size_t>(give_the_number_of_nodes_of_an_element(p, e->type))) continue;
        if (!valid(n[0]) || !valid(n[1]) || !valid(n[2])) continue;
        const node &a = *p.nodes[static_cast<std::size_t>(n[0])];
        const node &b = *p.nodes[static_cast<std::size_t>(n[1])];
        const node &c = *p.nodes[static_cast<std::size_t>(n[2])];
        const double area = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                            (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
        if (!(area < 0)) continue;
        if (e->type == TRIA06) {
            const std::vector<int> old = n;
            static const int order[6] = {0, 2, 1, 5, 4, 3};
            for (int k = 0; k < 6; ++k) n[static_cast<std::size_t>(k)] = old[static_cast<std::size_t>(order[k])];
        } else {
            const std::vector<int> old = n;
            static const int order[8] = {0, 3, 2, 1, 7, 6, 5, 4};
            for (int k = 0; k < 8; ++k) n[static_cast<std::size_t>(k)] = old[static_cast<std::size_t>(order[k])];
        }
    }
}
