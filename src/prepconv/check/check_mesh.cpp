#include "prepconv/check/check_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "prepconv/mesh/face_tables.h"

namespace {

bool is_shell(int kind) { return kind == SHEL03 || kind == SHEL06 || kind == SHEL08; }

// Sign of the Jacobian at the corners and the centre: 1 positive
// everywhere, -1 negative everywhere, 0 mixed or (near) zero somewhere.
int jacobian_sign(int kind, const std::vector<point3> &x, int dimension) {
    const element_shape *s = shape_of_kind(kind);
    const double edge = longest_edge(kind, x);
    // Below this the element has collapsed to a lower dimension.
    const double tiny = 1e-9 * std::pow(edge, dimension);
    int positive = 0, negative = 0;
    for (int k = 0; k <= s->corners; ++k) {
        const point3 xi = k < s->corners ? s->reference[static_cast<std::size_t>(k)] : s->centre;
        const double j = jacobian_determinant(kind, x, xi);
        if (j > tiny) ++positive;
        else if (j < -tiny) ++negative;
    }
    const int points = s->corners + 1;
    if (positive == points) return 1;
    if (negative == points) return -1;
    return 0;
}

struct grid {
    point3 low;
    double cell = 1;
    int n[3] = {1, 1, 1};
    std::vector<std::vector<std::size_t>> buckets;

    int coordinate(double v, double origin, int count) const {
        const int c = static_cast<int>(std::floor((v - origin) / cell));
        return std::clamp(c, 0, count - 1);
    }
};

}  // namespace

std::string element_label(const problem &p, std::size_t index) {
    if (index >= p.elements.size() || !p.elements[index]) return "element " + std::to_string(index + 1);
    if (!is_shell(p.elements[index]->type)) return "element " + std::to_string(index + 1);
    std::size_t rank = 0;
    for (std::size_t i = 0; i <= index; ++i)
        if (p.elements[i] && is_shell(p.elements[i]->type)) ++rank;
    return "shell element " + std::to_string(rank);
}

double least_distance(const std::vector<point3> &points, const std::vector<point3> &others) {
    if (points.empty() || others.empty()) return 0;
    grid g;
    point3 high = others[0];
    g.low = others[0];
    for (const point3 &o : others) {
        g.low = {std::min(g.low.x, o.x), std::min(g.low.y, o.y), std::min(g.low.z, o.z)};
        high = {std::max(high.x, o.x), std::max(high.y, o.y), std::max(high.z, o.z)};
    }
    const point3 size = high - g.low;
    const double extent = std::max({size.x, size.y, size.z});
    // About one point per cell along the largest extent's share.
    const double cells = std::max(1.0, std::cbrt(static_cast<double>(others.size())));
    g.cell = extent > 0 ? extent / cells : 1;
    const double sizes[3] = {size.x, size.y, size.z};
    for (int a = 0; a < 3; ++a) g.n[a] = std::max(1, static_cast<int>(sizes[a] / g.cell) + 1);
    g.buckets.resize(static_cast<std::size_t>(g.n[0]) * static_cast<std::size_t>(g.n[1]) *
                     static_cast<std::size_t>(g.n[2]));
    const auto bucket_of = [&](int i, int j, int k) {
        return (static_cast<std::size_t>(k) * static_cast<std::size_t>(g.n[1]) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(g.n[0]) +
               static_cast<std::size_t>(i);
    };
    for (std::size_t i = 0; i < others.size(); ++i) {
        const point3 &o = others[i];
        g.buckets[bucket_of(g.coordinate(o.x, g.low.x, g.n[0]), g.coordinate(o.y, g.low.y, g.n[1]),
                            g.coordinate(o.z, g.low.z, g.n[2]))]
            .push_back(i);
    }
    const int widest = std::max({g.n[0], g.n[1], g.n[2]});
    double least = std::numeric_limits<double>::infinity();
    for (const point3 &q : points) {
        const int c[3] = {g.coordinate(q.x, g.low.x, g.n[0]), g.coordinate(q.y, g.low.y, g.n[1]),
                          g.coordinate(q.z, g.low.z, g.n[2])};
        // Distance from q to the grid's box: rings nearer than that are empty.
        const double outside = length(point3{std::max({g.low.x - q.x, 0.0, q.x - high.x}),
                                             std::max({g.low.y - q.y, 0.0, q.y - high.y}),
                                             std::max({g.low.z - q.z, 0.0, q.z - high.z})});
        double best = std::numeric_limits<double>::infinity();
        for (int ring = 0; ring <= widest; ++ring) {
            // Every point of this ring and beyond is at least this far.
            const double lower = std::max(outside, (ring - 1) * g.cell);
            if (lower > best || lower > least) break;
            for (int k = c[2] - ring; k <= c[2] + ring; ++k) {
                if (k < 0 || k >= g.n[2]) continue;
                for (int j = c[1] - ring; j <= c[1] + ring; ++j) {
                    if (j < 0 || j >= g.n[1]) continue;
                    for (int i = c[0] - ring; i <= c[0] + ring; ++i) {
                        if (i < 0 || i >= g.n[0]) continue;
                        const bool on_ring = std::abs(i - c[0]) == ring || std::abs(j - c[1]) == ring ||
                                             std::abs(k - c[2]) == ring;
                        if (!on_ring) continue;
                        for (std::size_t o : g.buckets[bucket_of(i, j, k)])
                            best = std::min(best, length(others[o] - q));
                    }
                }
            }
        }
        least = std::min(least, best);
    }
    return least;
}

mesh_findings check_mesh(const problem &p, bool plane) {
    mesh_findings f;
    std::vector<char> used(p.nodes.size(), 0);
    std::vector<char> structure(p.nodes.size(), 0);
    for (std::size_t i = 0; i < p.elements.size(); ++i) {
        if (!p.elements[i]) continue;
        const element &e = *p.elements[i];
        const int count = std::min(give_the_number_of_nodes_of_an_element(e.type), static_cast<int>(e.nodes.size()));
        const bool fluid = e.material >= 0 && static_cast<std::size_t>(e.material) < p.materials.size() &&
                           is_fluid_material_type(p.materials[static_cast<std::size_t>(e.material)]->type);
        for (int k = 0; k < count; ++k) {
            const int number = e.nodes[static_cast<std::size_t>(k)];
            if (number < 1 || static_cast<std::size_t>(number) > used.size()) continue;
            used[static_cast<std::size_t>(number - 1)] = 1;
            if (!fluid) structure[static_cast<std::size_t>(number - 1)] = 1;
        }
        const element_shape *s = shape_of_kind(e.type);
        if (!s || e.nodes.size() < static_cast<std::size_t>(s->nodes)) continue;
        const std::vector<point3> x = element_coordinates(p, e);

        const bool plane_element = e.type == TRIA06 || e.type == QUAD08;
        if (s->parametric == 3 || (plane_element && plane)) {
            const int sign = jacobian_sign(e.type, x, s->parametric);
            if (sign == 0) f.inverted.push_back(i);
            else if (sign < 0 && s->parametric == 2) f.clockwise.push_back(i);
            else if (sign < 0) f.inverted.push_back(i);
        }
        for (const element_edge &edge : s->edges) {
            const point3 a = x[static_cast<std::size_t>(edge.a)], b = x[static_cast<std::size_t>(edge.b)];
            const point3 middle = x[static_cast<std::size_t>(edge.middle)];
            const double offset = length(middle - 0.5 * (a + b));
            if (offset > MIDSIDE_TOLERANCE * length(b - a)) {
                f.midside.push_back(i);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < used.size(); ++i)
        if (!used[i]) f.unused_nodes.push_back(i);

    std::vector<point3> radiating, solid;
    std::vector<char> taken(p.nodes.size(), 0);
    for (const auto &r : p.radiating_elements) {
        const std::size_t count = std::min<std::size_t>(
            static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(r->type)), r->nodes.size());
        for (std::size_t k = 0; k < count; ++k) {
            const int number = r->nodes[k];
            if (number < 1 || static_cast<std::size_t>(number) > p.nodes.size() ||
                taken[static_cast<std::size_t>(number - 1)])
                continue;
            taken[static_cast<std::size_t>(number - 1)] = 1;
            const node &n = *p.nodes[static_cast<std::size_t>(number - 1)];
            radiating.push_back({n.x, n.y, n.z});
        }
    }
    for (std::size_t i = 0; i < structure.size(); ++i)
        if (structure[i]) solid.push_back({p.nodes[i]->x, p.nodes[i]->y, p.nodes[i]->z});
    f.has_radiating = !radiating.empty();
    f.has_structure = !solid.empty();
    if (f.has_radiating && f.has_structure) f.radiating_distance = least_distance(radiating, solid);
    return f;
}
