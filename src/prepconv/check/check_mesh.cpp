/*
 * Checks a model's mesh in one pass over the element table. The pass marks the nodes each element
 * references and the ones that belong to non-fluid elements, tests the sign of each element's
 * Jacobian at its corners and centre, and flags mid-side nodes far from their edge's middle.
 * Afterwards it lists the nodes no element references. When the model has both radiating faces and
 * structure nodes, it measures the least distance between the two node sets with a k-d tree built
 * over the structure nodes. element_label supplies the wording a finding uses to name an element.
 */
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
    // The threshold scales with the longest edge raised to the element's dimension. Example: in
    // 3D, an edge of 0.01 gives tiny = 1e-9 * 1e-6 = 1e-15.
    const double edge = longest_edge(kind, x);
    // Below this the element has collapsed to a lower dimension.
    const double tiny = 1e-9 * std::pow(edge, dimension);
    const std::vector<double> jacobians = corner_and_centre_jacobians(kind, x);
    std::size_t positive = 0, negative = 0;
    for (double j : jacobians) {
        if (j > tiny) ++positive;
        else if (j < -tiny) ++negative;
    }
    // Every value must clear the threshold on the same side, so one value within ±tiny makes the
    // result 0. An empty list counts as positive.
    if (positive == jacobians.size()) return 1;
    if (negative == jacobians.size()) return -1;
    return 0;
}

// A k-d tree over points for nearest-neighbour queries: the points are
// reordered so that each subtree is a contiguous range split at its median
// along the axis of the range's widest spread.
struct kd_tree {
    std::vector<point3> points;
    std::vector<char> axis;   // split axis of the range whose median is at that index

    static double coordinate(const point3 &p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

    // Splits [low, high) recursively; ranges of zero or one point need no split. Example: low 0,
    // high 5 gives middle 2, a left range [0, 2) and a right range [3, 5).
    void build(std::size_t low, std::size_t high) {
        if (high - low <= 1) return;
        point3 lo = points[low], hi = points[low];
        for (std::size_t i = low; i < high; ++i) {
            lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y), std::min(lo.z, points[i].z)};
            hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y), std::max(hi.z, points[i].z)};
        }
        const point3 spread = hi - lo;
        // Ties in spread prefer x, then y, then z.
        const int a = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
        const std::size_t middle = low + (high - low) / 2;
        // After this call, points before middle are not greater and points after it are not less
        // than the median along axis a.
        std::nth_element(points.begin() + static_cast<std::ptrdiff_t>(low),
                         points.begin() + static_cast<std::ptrdiff_t>(middle),
                         points.begin() + static_cast<std::ptrdiff_t>(high),
                         [a](const point3 &u, const point3 &v) { return coordinate(u, a) < coordinate(v, a); });
        // The axis is stored at the median's index, and nearest reads it back there. Both
        // functions must therefore compute middle with the same formula.
        axis[middle] = static_cast<char>(a);
        build(low, middle);
        build(middle + 1, high);
    }

    // Least distance from q to the points of [low, high), if below `best`.
    void nearest(const point3 &q, std::size_t low, std::size_t high, double &best) const {
        while (high > low) {
            const std::size_t middle = low + (high - low) / 2;
            best = std::min(best, length(points[middle] - q));
            // A one-point range has no split, so nothing is left to search.
            if (high - low == 1) return;
            const int a = axis[middle];
            const double gap = coordinate(q, a) - coordinate(points[middle], a);
            // The near side first; the far side only when the splitting
            // plane is nearer than the best so far.
            if (gap < 0) {
                nearest(q, low, middle, best);
                // -gap is the distance from q to the splitting plane. Example: q.x = 1 against a
                // median at x = 3 gives gap -2; with best already 1.5, no point on the right can
                // be nearer, so that side is skipped.
                if (-gap >= best) return;
                low = middle + 1;
            } else {
                nearest(q, middle + 1, high, best);
                if (gap >= best) return;
                high = middle;
            }
        }
    }
};

}  // namespace

// A null or out-of-range index falls back to "element index+1". A shell is numbered by its rank
// among the shells up to this index, so the third shell in the table is "shell element 3" wherever
// it stands. Each call scans the table up to index.
std::string element_label(const problem &p, std::size_t index) {
    if (index >= p.elements.size() || !p.elements[index]) return "element " + std::to_string(index + 1);
    if (!is_shell(p.elements[index]->type)) return "element " + std::to_string(index + 1);
    std::size_t rank = 0;
    for (std::size_t i = 0; i <= index; ++i)
        if (p.elements[i] && is_shell(p.elements[i]->type)) ++rank;
    return "shell element " + std::to_string(rank);
}

// The tree works on a copy of others, because build reorders its points. One `least` is shared by
// all queries, so each query is pruned by the best distance found so far, and the result is the
// minimum over all points.
double least_distance(const std::vector<point3> &points, const std::vector<point3> &others) {
    if (points.empty() || others.empty()) return 0;
    kd_tree tree;
    tree.points = others;
    tree.axis.assign(others.size(), 0);
    tree.build(0, others.size());
    double least = std::numeric_limits<double>::infinity();
    for (const point3 &q : points) tree.nearest(q, 0, others.size(), least);
    return least;
}

mesh_findings check_mesh(const problem &p, bool plane) {
    mesh_findings f;
    // Both flag vectors are indexed by node number minus one.
    std::vector<char> used(p.nodes.size(), 0);
    std::vector<char> structure(p.nodes.size(), 0);
    for (std::size_t i = 0; i < p.elements.size(); ++i) {
        if (!p.elements[i]) continue;
        const element &e = *p.elements[i];
        // Node references beyond the element kind's node count, or beyond the stored list, are
        // ignored.
        const int count = std::min(give_the_number_of_nodes_of_an_element(p, e.type), static_cast<int>(e.nodes.size()));
        // An element whose material index is invalid counts as structure.
        const bool fluid = e.material >= 0 && static_cast<std::size_t>(e.material) < p.materials.size() &&
                           is_fluid_material_type(p.materials[static_cast<std::size_t>(e.material)]->type);
        for (int k = 0; k < count; ++k) {
            const int number = e.nodes[static_cast<std::size_t>(k)];
            if (number < 1 || static_cast<std::size_t>(number) > used.size()) continue;
            used[static_cast<std::size_t>(number - 1)] = 1;
            if (!fluid) structure[static_cast<std::size_t>(number - 1)] = 1;
        }
        const element_shape *s = shape_of_kind(e.type);
        // Nodes were already marked used, so an element of unknown shape, or one that is short of
        // nodes, still keeps its nodes out of the unused list.
        if (!s || e.nodes.size() < static_cast<std::size_t>(s->nodes)) continue;
        const std::vector<point3> x = element_coordinates(p, e);

        const bool plane_element = e.type == TRIA06 || e.type == QUAD08;
        // Elements with three parametric dimensions are always checked. TRIA06 and QUAD08 are
        // checked only in a plane model, so a negative sign with two parametric dimensions means
        // the element runs clockwise.
        if (s->parametric == 3 || (plane_element && plane)) {
            const int sign = jacobian_sign(e.type, x, s->parametric);
            if (sign == 0) f.inverted.push_back(i);
            else if (sign < 0 && s->parametric == 2) f.clockwise.push_back(i);
            else if (sign < 0) f.inverted.push_back(i);
        }
        // Example: an edge of length 2 whose mid-side node is 0.6 from the true middle exceeds
        // 0.25 * 2 = 0.5 and is flagged. The break lists each element at most once.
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
    // Nodes shared by several radiating faces are collected only once.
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
    // When either set is empty, the distance stays 0 and the two flags show why.
    if (f.has_radiating && f.has_structure) f.radiating_distance = least_distance(radiating, solid);
    return f;
}
