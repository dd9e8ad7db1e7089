/*
 * Answers kind questions from one static table, builds each record with its node array already
 * sized from its kind, turns three angles into the Cartesian and cylindrical degrees of local
 * axes, and stores properties without duplicates. Deduplication has two paths that agree:
 * is_this_property_exist walks the table, while add_property_shared keeps
 * problem::property_lookup, a hash from each value's 23-word key to its first index, in step with
 * the properties table. Groups gather element pointers and distinct node pointers to records the
 * problem's tables own, so those tables must outlive the groups.
 */
#include "prepconv/model/model.h"

#include <cmath>
#include <cstring>

namespace {

struct kind_entry {
    const char *voran;
    int nodes;
    const char *gid;
};

// Indexed by element_kind, so the row order must follow that enum; a row's node count sizes new
// elements, and a null GiD name means the GiD name getter returns nullptr for that kind.
const kind_entry element_kinds[NUMBER_OF_ELEMENT_KINDS] = {
    {"SPRI02", 3, "Linear"},          // a model's own count: problem::spring_nodes
    {"LINE03", 3, "Linear"},
    {"SHEL03", 3, "Linear"},
    {"SHEL06", 6, "Triangle"},
    {"SHEL08", 8, "Quadrilateral"},
    {"LINE06", 6, nullptr},
    {"TRIA06", 6, "Triangle"},
    {"QUAD08", 8, "Quadrilateral"},
    {"TETR10", 10, "Tetrahedra"},
    {"PYRA13", 13, "Pyramidal"},
    {"PRIS15", 15, "Prism"},
    {"QUAD16", 16, nullptr},
    {"HEXA20", 20, "Hexahedra"},
};

bool known_kind(int kind) { return kind >= 0 && kind < NUMBER_OF_ELEMENT_KINDS; }

// Component counts of node data kinds 0..8; add_data_to_node copies this many floats per record.
const int data_components[9] = {6, 3, 1, 3, 3, 3, 1, 1, 9};

}  // namespace

int give_the_number_of_nodes_of_an_element(int kind) {
    return known_kind(kind) ? element_kinds[kind].nodes : 0;
}

int give_the_number_of_nodes_of_an_element(const problem &p, int kind) {
    // Only springs depend on the model: 3 nodes as read, 2 once the model's spring count is
    // lowered; every other kind comes from the static table.
    if (kind == SPRI02) return p.spring_nodes;
    return give_the_number_of_nodes_of_an_element(kind);
}

const char *give_the_name_of_element_for_voran(int kind) {
    return known_kind(kind) ? element_kinds[kind].voran : nullptr;
}

const char *give_the_name_of_element_for_gid(int kind) {
    return known_kind(kind) ? element_kinds[kind].gid : nullptr;
}

int give_the_type_of_an_element(const char *voran_name) {
    // Only the kinds a data file can name; the shell kinds with 6 and 8
    // nodes are made by the reader from other information.
    static const int recognised[] = {SPRI02, LINE03, SHEL03, LINE06, TRIA06, QUAD08,
                                     TETR10, PYRA13, PRIS15, QUAD16, HEXA20};
    // Null text gives 0, like unknown text; the match is exact and case-sensitive through strcmp.
    if (!voran_name) return 0;
    for (int kind : recognised)
        if (std::strcmp(voran_name, element_kinds[kind].voran) == 0) return kind;
    return 0;
}

int give_the_number_of_nodes_of_a_pressure_element(int surface_kind) {
    switch (surface_kind) {
    case SURFACE_3_NODES: return 3;
    case SURFACE_6_NODES: return 6;
    case SURFACE_8_NODES: return 8;
    default: return 0;
    }
}

// Any count other than 6 or 8, including 3, yields SURFACE_3_NODES, whose value is 0.
int give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(int count) {
    if (count == 6) return SURFACE_6_NODES;
    if (count == 8) return SURFACE_8_NODES;
    return SURFACE_3_NODES;
}

std::unique_ptr<problem> new_problem() {
    return std::make_unique<problem>();
}

void free_problem(std::unique_ptr<problem> &p) { p.reset(); }

std::unique_ptr<node> new_node(float x, float y, float z) {
    auto n = std::make_unique<node>();
    n->x = x;
    n->y = y;
    n->z = z;
    return n;
}

std::unique_ptr<node> new_node_with_data(float x, float y, float z) {
    auto n = new_node(x, y, z);
    n->data = new_node_data();
    return n;
}

std::unique_ptr<node_data> new_node_data() { return std::make_unique<node_data>(); }

void add_data_to_node(int kind, node &n, const float *value) {
    // Node data is created lazily per kind: the first call for a kind allocates its list, and each
    // call appends one record copied from `value`, e.g. 6 floats for kind 0 or 9 for kind 8, so
    // the caller must supply that many.
    if (kind < 0 || kind > 8 || !n.data || !value) return;
    auto &values = n.data->values[kind];
    if (!values) values = std::make_unique<std::vector<std::vector<float>>>();
    values->emplace_back(value, value + data_components[kind]);
}

std::unique_ptr<element> new_element(int kind) {
    auto e = std::make_unique<element>();
    e->type = kind;
    // Node numbers start at 0 and the length follows the static table, so a spring gets 3 slots
    // here even in a model with 2-node springs; an unknown kind gets none.
    e->nodes.assign(static_cast<std::size_t>(give_the_number_of_nodes_of_an_element(kind)), 0);
    return e;
}

namespace {

// A face record of a surface kind whose node array holds `sides` times the
// kind's node count (pressure and interface faces carry both sides).
template <class Face>
std::unique_ptr<Face> new_face(int surface_kind, std::size_t sides) {
    auto e = std::make_unique<Face>();
    e->type = surface_kind;
    // A 6-node surface kind gives 12 slots with sides 2 and 6 with sides 1; an unknown kind gives
    // an empty array.
    e->nodes.assign(
        sides * static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(surface_kind)), 0);
    return e;
}

}  // namespace

std::unique_ptr<pressure_element> new_pressure_element(int surface_kind) {
    return new_face<pressure_element>(surface_kind, 2);
}
std::unique_ptr<interface_element> new_interface_element(int surface_kind) {
    return new_face<interface_element>(surface_kind, 2);
}
std::unique_ptr<radiating_element> new_radiating_element(int surface_kind) {
    return new_face<radiating_element>(surface_kind, 1);
}
std::unique_ptr<bem_element> new_bem_element(int surface_kind) {
    return new_face<bem_element>(surface_kind, 1);
}
std::unique_ptr<impedance_element> new_impedance_element(int surface_kind) {
    return new_face<impedance_element>(surface_kind, 1);
}
std::unique_ptr<convection_element> new_convection_element(int surface_kind) {
    return new_face<convection_element>(surface_kind, 1);
}

std::unique_ptr<property> new_property() { return std::make_unique<property>(); }
std::unique_ptr<loading> new_loading() { return std::make_unique<loading>(); }
std::unique_ptr<condition> new_condition() { return std::make_unique<condition>(); }
std::unique_ptr<material> new_material() { return std::make_unique<material>(); }

std::unique_ptr<group_of_elements> new_group_of_elements(int kind) {
    auto g = std::make_unique<group_of_elements>();
    g->type = kind;
    return g;
}

float TransformAndClean(double radians) {
    // Converts to degrees in float, zeroes magnitudes below 0.01, then floors to hundredths: 1 rad
    // gives 57.29578 and then 57.29, while -1 rad gives -57.30, because flooring goes toward minus
    // infinity.
    float d = static_cast<float>(radians * 57.29577951308232);
    if (std::fabs(d) < 0.01) d = 0;
    return static_cast<float>(std::floor(d * 100.0) / 100.0);
}

std::unique_ptr<axes_def> new_axes_def(float t1, float t2, float t3, float x, float y, float z) {
    auto a = std::make_unique<axes_def>();
    const double pi = PI;
    const double tolerance = 1e-6;

    // The Cartesian angles come straight from the inputs; the fourth value stays 0 in both sets.
    double e[4] = {pi / 2 - t3, t2 - pi / 2, pi - t1, 0};

    const float s1 = std::sin(t1), k1 = std::cos(t1);
    const float s2 = std::sin(t2), k2 = std::cos(t2);
    const float s3 = std::sin(t3), k3 = std::cos(t3);
    double y4[4] = {0, 0, 0, 0};
    // When both sines are within tolerance of plus or minus 1 the general atan2 formulas are
    // replaced by fixed choices from the signs of s1 and s2, and the third cylindrical angle stays
    // 0.
    if (std::fabs(s2 * s2 - 1) < tolerance && std::fabs(s1 * s1 - 1) < tolerance) {
        const bool s1_plus = std::fabs(s1 - 1) < tolerance;
        const bool s2_plus = std::fabs(s2 - 1) < tolerance;
        y4[0] = s1_plus ? -t3 - pi / 2 : pi / 2 - t3;
        y4[1] = (s1_plus == s2_plus) ? -pi / 2 : pi / 2;
    } else {
        const double m = std::sqrt(1 - s1 * s1 * s2 * s2);
        const double o = s1 * s3 * k2;
        const double q = k3 * k1;
        const double g = s3 * k1 + s1 * k3 * k2;
        // When q and o nearly cancel, the first angle is set to minus or plus pi/2 from the sign
        // of g instead of coming from atan2. Example: t1 = t2 = t3 = 0 gives o = 0, q = 1, g = 0,
        // so each atan2 has a zero numerator and all three cylindrical angles come out 0.
        if (std::fabs(o - q) < tolerance)
            y4[0] = g > 0 ? -pi / 2 : pi / 2;
        else
            y4[0] = std::atan2(-g, q - o);
        y4[1] = std::atan2(-s1 * s2, m);
        y4[2] = std::atan2(-s2 * k1, k2);
    }
    for (int i = 0; i < 4; ++i) {
        a->cartesian[i] = TransformAndClean(e[i]);
        a->cylindrical[i] = TransformAndClean(y4[i]);
    }
    a->origin[0] = x;
    a->origin[1] = y;
    a->origin[2] = z;
    a->used = false;
    return a;
}

namespace {

// The key of a property's value, or false when a field is NaN (such a
// property equals none, itself included).
bool property_key(const property &c, property_index::key &k) {
    std::size_t at = 0;
    bool ok = true;
    auto integer = [&](int v) { k[at++] = static_cast<std::uint32_t>(v); };
    auto real = [&](float v) {
        if (std::isnan(v)) ok = false;
        if (v == 0) v = 0;   // -0 equals 0
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        k[at++] = bits;
    };
    // The calls fill all 23 words of the key, 11 scalars then the 12 impedance reals, in a fixed
    // order; a new property field needs a new word in property_index::key, a call here and a test
    // in same_property.
    integer(c.kind);
    integer(c.polarization);
    integer(c.axes);
    integer(c.geometry_number);
    real(c.thickness);
    real(c.stiffness);
    real(c.shell_radius);
    integer(c.impedance_n1);
    integer(c.impedance_n2);
    real(c.convection_h);
    real(c.convection_t);
    for (float r : c.impedance_r) real(r);
    return ok;
}

bool same_property(const property &p, const property &c) {
    // Exact field comparison, so a NaN field makes a property unequal to every property, itself
    // included, matching property_key's refusal to key it.
    bool same = p.kind == c.kind && p.polarization == c.polarization && p.axes == c.axes &&
                p.thickness == c.thickness && p.stiffness == c.stiffness && p.shell_radius == c.shell_radius &&
                p.impedance_n1 == c.impedance_n1 && p.impedance_n2 == c.impedance_n2 &&
                p.convection_h == c.convection_h && p.convection_t == c.convection_t &&
                p.geometry_number == c.geometry_number;
    for (int r = 0; same && r < 12; ++r) same = p.impedance_r[r] == c.impedance_r[r];
    return same;
}

}  // namespace

int is_this_property_exist(const table<property> &properties, const property &c) {
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const property *p = properties[i].get();
        if (p && same_property(*p, c)) return static_cast<int>(i);
    }
    return -1;
}


std::size_t property_index::key_hash::operator()(const key &k) const noexcept {
    // Mixes each key word into a 64-bit state by xor, a multiplication and an xor-shift, so the
    // order of the words changes the hash.
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t w : k) {
        h ^= w;
        h *= 0x100000001B3ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

int add_property_shared(problem &p, std::unique_ptr<property> candidate) {
    // The index answers as the walk of is_this_property_exist does: the
    // first stored property equal to the candidate.  Properties stored
    // without this function are indexed first.
    property_index &index = p.property_lookup;
    property_index::key k;
    // An indexed count above the table's size means properties were removed, so the index is
    // rebuilt from scratch.
    if (index.indexed > p.properties.size()) {
        index.first.clear();
        index.indexed = 0;
    }
    // emplace keeps an existing entry, so among equal stored properties the key keeps the lowest
    // index, as the linear walk would return.
    for (; index.indexed < p.properties.size(); ++index.indexed)
        if (const property *stored = p.properties[index.indexed].get(); stored && property_key(*stored, k))
            index.first.emplace(k, static_cast<int>(index.indexed));
    if (property_key(*candidate, k)) {
        const auto it = index.first.find(k);
        if (it != index.first.end()) {
            const property *stored = p.properties[static_cast<std::size_t>(it->second)].get();
            // The hashed entry is rechecked by value because a stored property can be edited after
            // indexing, e.g. shell_radius set by the shell reordering.
            if (stored && same_property(*stored, *candidate)) return it->second;
            // Changed since it was indexed: the plain walk decides.
            const int found = is_this_property_exist(p.properties, *candidate);
            if (found >= 0) return found;
        }
        // The key now points at the new slot; a candidate holding a NaN skips the index entirely
        // and is always appended, since it equals nothing.
        index.first.insert_or_assign(k, static_cast<int>(p.properties.size()));
    }
    p.properties.push_back(std::move(candidate));
    // Marks every stored property, the new one included, as indexed so the next call does not
    // rescan them.
    index.indexed = p.properties.size();
    return static_cast<int>(p.properties.size() - 1);
}

void add_element_to_group_of_elements(group_of_elements &group, element &e, problem &p) {
    group.elements.push_back(&e);
    const int count = give_the_number_of_nodes_of_an_element(e.type);
    // Uses the table's node count, not the model's, and skips indices outside the node table, so
    // the element must already hold 0-based indices; each node is added once, found by a linear
    // scan of the group's list, keeping first-use order.
    for (int i = 0; i < count && i < static_cast<int>(e.nodes.size()); ++i) {
        const int index = e.nodes[static_cast<std::size_t>(i)];
        if (index < 0 || static_cast<std::size_t>(index) >= p.nodes.size()) continue;
        node *n = p.nodes[static_cast<std::size_t>(index)].get();
        bool present = false;
        for (node *m : group.nodes)
            if (m == n) {
                present = true;
                break;
            }
        if (!present) group.nodes.push_back(n);
    }
}

file_ptr file_opening(const std::string &path, const char *mode) {
    file_ptr f(std::fopen(path.c_str(), mode));
    // A failed open reports the path through fatal rather than returning a null handle.
    if (!f) fatal("Could not open the file : " + path);
    return f;
}
