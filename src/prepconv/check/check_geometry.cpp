/*
 * Supplies the geometry of the quadratic element kinds. Each kind maps to a reference shape (node
 * coordinates, edges, centre) shared by its family. values_at evaluates the shape functions in
 * closed form, and shape_functions adds their derivatives by central differences. From these,
 * tables of samples are built per kind, at Gauss points and at corners plus centre, on first use,
 * and reused for every element of that kind. Element-level functions take node coordinates from
 * element_coordinates and combine them with a table into tangents and positions. They return
 * Jacobian determinants, the integrated length, area or volume, or the longest edge.
 */
#include "prepconv/check/check_geometry.h"

#include <algorithm>
#include <cmath>

// Euclidean norm, the square root of a · a; used for edge lengths and for the Jacobian of lines
// and of faces measured in 3D.
double length(point3 a) { return std::sqrt(dot(a, a)); }

namespace {

// Reference coordinates in GiD's node order: corners first, then the node
// in the middle of each edge in the order of the edge lists below.
const point3 line3_reference[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
// Each entry is {corner a, corner b, middle node} as indices into the reference table above; the
// tetrahedron branch of values_at and longest_edge both read these positions.
const element_edge line3_edges[] = {{0, 1, 2}};

const point3 tria6_reference[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}};
const element_edge tria6_edges[] = {{0, 1, 3}, {1, 2, 4}, {2, 0, 5}};

const point3 quad8_reference[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0},
                                  {0, -1, 0},  {1, 0, 0},  {0, 1, 0}, {-1, 0, 0}};
const element_edge quad8_edges[] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {3, 0, 7}};

const point3 tetr10_reference[] = {{0, 0, 0},     {1, 0, 0},     {0, 1, 0},   {0, 0, 1},
                                   {0.5, 0, 0},   {0.5, 0.5, 0}, {0, 0.5, 0}, {0, 0, 0.5},
                                   {0.5, 0, 0.5}, {0, 0.5, 0.5}};
const element_edge tetr10_edges[] = {{0, 1, 4}, {1, 2, 5}, {2, 0, 6}, {0, 3, 7}, {1, 3, 8}, {2, 3, 9}};

// The prism's corners lie at z = -1 (nodes 0 to 2) and z = 1 (nodes 3 to 5) over the unit
// triangle; nodes 6 to 8 and 12 to 14 are middles of the triangular edges, and nodes 9 to 11 at z
// = 0 are middles of the vertical edges.
const point3 pris15_reference[] = {{0, 0, -1},  {1, 0, -1},   {0, 1, -1},   {0, 0, 1}, {1, 0, 1},
                                   {0, 1, 1},   {0.5, 0, -1}, {0.5, 0.5, -1}, {0, 0.5, -1},
                                   {0, 0, 0},   {1, 0, 0},    {0, 1, 0},    {0.5, 0, 1},
                                   {0.5, 0.5, 1}, {0, 0.5, 1}};
const element_edge pris15_edges[] = {{0, 1, 6},  {1, 2, 7},  {2, 0, 8},  {0, 3, 9},  {1, 4, 10},
                                     {2, 5, 11}, {3, 4, 12}, {4, 5, 13}, {5, 3, 14}};

const point3 hexa20_reference[] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
    {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {-1, -1, 0}, {1, -1, 0},
    {1, 1, 0},    {-1, 1, 0},  {0, -1, 1}, {1, 0, 1},   {0, 1, 1},   {-1, 0, 1}};
const element_edge hexa20_edges[] = {{0, 1, 8},   {1, 2, 9},   {2, 3, 10},  {3, 0, 11},
                                     {0, 4, 12},  {1, 5, 13},  {2, 6, 14},  {3, 7, 15},
                                     {4, 5, 16},  {5, 6, 17},  {6, 7, 18},  {7, 4, 19}};

// Fields in order: reference dimension, node count, corner count, node coordinates, edges, centre;
// the centre is the last point of check_points, e.g. (1/3, 1/3) for the unit triangle.
const element_shape line3_shape{1, 3, 2, line3_reference, line3_edges, {0, 0, 0}};
const element_shape tria6_shape{2, 6, 3, tria6_reference, tria6_edges, {1.0 / 3, 1.0 / 3, 0}};
const element_shape quad8_shape{2, 8, 4, quad8_reference, quad8_edges, {0, 0, 0}};
const element_shape tetr10_shape{3, 10, 4, tetr10_reference, tetr10_edges, {0.25, 0.25, 0.25}};
const element_shape pris15_shape{3, 15, 6, pris15_reference, pris15_edges, {1.0 / 3, 1.0 / 3, 0}};
const element_shape hexa20_shape{3, 20, 8, hexa20_reference, hexa20_edges, {0, 0, 0}};

// Groups the kinds by the shape-function formula they share; the SHEL kinds reuse the formulas of
// the matching line and faces.
enum family { LINE, TRIANGLE, QUADRILATERAL, TETRAHEDRON, PRISM, HEXAHEDRON, NONE };

family family_of(int kind) {
    switch (kind) {
    case LINE03: case SHEL03: return LINE;
    case TRIA06: case SHEL06: return TRIANGLE;
    case QUAD08: case SHEL08: return QUADRILATERAL;
    case TETR10: return TETRAHEDRON;
    case PRIS15: return PRISM;
    case HEXA20: return HEXAHEDRON;
    default: return NONE;
    }
}

// Quadratic triangle functions of the area coordinates (l0, l1, l2) for a
// node with reference coordinates r: corners l (2 l - 1), edge middles
// 4 la lb.
double triangle_function(const point3 &r, double l0, double l1, double l2, bool corner) {
    const double l[3] = {l0, l1, l2};
    // rl holds the node's own area coordinates; reference values are exact binary fractions, so
    // the == tests are exact. Corner 1 at (1, 0) gives rl = {0, 1, 0} and l1 (2 l1 - 1); edge node
    // 4 at (0.5, 0.5) gives rl = {0, 0.5, 0.5} and 4 l1 l2.
    const double rl[3] = {1 - r.x - r.y, r.x, r.y};
    if (corner) {
        for (int i = 0; i < 3; ++i)
            if (rl[i] == 1) return l[i] * (2 * l[i] - 1);
        return 0;
    }
    double product = 4;
    for (int i = 0; i < 3; ++i)
        if (rl[i] == 0.5) product *= l[i];
    return product;
}

// Writes one value per node of the kind into n in GiD node order; a kind without a shape writes
// nothing, and s is read only in branches that need the reference table or edges.
void values_at(int kind, point3 xi, double *n) {
    const element_shape *s = shape_of_kind(kind);
    switch (family_of(kind)) {
    case LINE:
        // At xi = -1 these give 1, 0, 0 and at xi = 0 they give 0, 0, 1, so each function is 1 at
        // its own node and 0 at the others.
        n[0] = 0.5 * xi.x * (xi.x - 1);
        n[1] = 0.5 * xi.x * (xi.x + 1);
        n[2] = 1 - xi.x * xi.x;
        return;
    case TRIANGLE:
        for (int k = 0; k < 6; ++k)
            n[k] = triangle_function(s->reference[k], 1 - xi.x - xi.y, xi.x, xi.y, k < 3);
        return;
    case QUADRILATERAL:
        // Corners have r = (±1, ±1); middles with r.x = 0 lie on the edges y = ±1 and the others
        // on x = ±1, which picks the coordinate that varies along the edge.
        for (int k = 0; k < 8; ++k) {
            const point3 r = s->reference[k];
            if (k < 4)
                n[k] = 0.25 * (1 + xi.x * r.x) * (1 + xi.y * r.y) * (xi.x * r.x + xi.y * r.y - 1);
            else if (r.x == 0)
                n[k] = 0.5 * (1 - xi.x * xi.x) * (1 + xi.y * r.y);
            else
                n[k] = 0.5 * (1 + xi.x * r.x) * (1 - xi.y * xi.y);
        }
        return;
    case TETRAHEDRON: {
        const double l[4] = {1 - xi.x - xi.y - xi.z, xi.x, xi.y, xi.z};
        for (int k = 0; k < 4; ++k) n[k] = l[k] * (2 * l[k] - 1);
        // Middle nodes get 4 la lb from the two corners of their edge, so the edge table decides
        // which node number each product lands on.
        for (const element_edge &e : s->edges) n[e.middle] = 4 * l[e.a] * l[e.b];
        return;
    }
    case PRISM: {
        const double l[3] = {1 - xi.x - xi.y, xi.x, xi.y};
        const double z = xi.z;
        for (int k = 0; k < 15; ++k) {
            const point3 r = s->reference[k];
            if (k < 6) {
                // Corners k and k + 3 share area coordinate k % 3 and differ only in r.z = -1 or
                // 1.
                const double li = l[k % 3];
                n[k] = 0.5 * li * ((2 * li - 1) * (1 + z * r.z) - (1 - z * z));
            } else if (r.z != 0) {
                n[k] = triangle_function(r, l[0], l[1], l[2], false) * 0.5 * (1 + z * r.z);
            } else {
                // Vertical edge middles 9, 10 and 11 stand over corners 0, 1 and 2, hence area
                // coordinate k - 9.
                n[k] = l[k - 9] * (1 - z * z);
            }
        }
        return;
    }
    case HEXAHEDRON:
        for (int k = 0; k < 20; ++k) {
            const point3 r = s->reference[k];
            const double a = 1 + xi.x * r.x, b = 1 + xi.y * r.y, c = 1 + xi.z * r.z;
            // a, b and c are 2 on the node's own face and 0 on the opposite one; middle nodes are
            // told apart by which reference coordinate is 0, the direction their edge runs in.
            if (k < 8)
                n[k] = 0.125 * a * b * c * (xi.x * r.x + xi.y * r.y + xi.z * r.z - 2);
            else if (r.x == 0)
                n[k] = 0.25 * (1 - xi.x * xi.x) * b * c;
            else if (r.y == 0)
                n[k] = 0.25 * a * (1 - xi.y * xi.y) * c;
            else
                n[k] = 0.25 * a * b * (1 - xi.z * xi.z);
        }
        return;
    case NONE:
        return;
    }
}

// Gauss-Legendre points and weights on [-1, 1]: four points integrate
// polynomials of degree 7 exactly, three of degree 5 (the full rule of the
// quadratic solids, used for them to keep large 3D models quick).
struct gauss_rule {
    int count;
    double points[4];
    double weights[4];
};
// Three points per direction give 27 samples per solid where four would give 64; the fourth
// entries of gauss_3 are zero and never read, because count bounds every loop.
const gauss_rule gauss_4 = {4,
                            {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526},
                            {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538}};
const gauss_rule gauss_3 = {3, {-0.7745966692414834, 0, 0.7745966692414834, 0},
                            {0.5555555555555556, 0.8888888888888888, 0.5555555555555556, 0}};

struct derivatives_at {
    point3 d[3];   // dx/dxi, dx/deta, dx/dzeta
};

// Shape function values and derivatives at one reference point, with the
// point's integration weight: computed once per element kind, used for
// every element of the kind.
struct sample {
    point3 xi;
    double weight = 0;
    int nodes = 0;
    // nodes bounds how many entries of n and d hold data; 20 leaves room for the largest kind, the
    // hexahedron.
    double n[20] = {};
    double d[3][20] = {};
};

sample make_sample(int kind, point3 xi, double weight) {
    sample s;
    s.xi = xi;
    s.weight = weight;
    s.nodes = shape_of_kind(kind)->nodes;
    // shape_functions takes an array of three row pointers, so the rows of s.d are passed that
    // way.
    double *d[3] = {s.d[0], s.d[1], s.d[2]};
    shape_functions(kind, xi, s.n, d);
    return s;
}

derivatives_at tangents(const sample &s, const std::vector<point3> &x) {
    derivatives_at t;
    // Sums only over nodes that both the kind and x have, so a short coordinate list gives a
    // partial sum instead of reading past x.
    const std::size_t count = std::min(static_cast<std::size_t>(s.nodes), x.size());
    for (std::size_t k = 0; k < count; ++k)
        for (int j = 0; j < 3; ++j) t.d[j] = t.d[j] + s.d[j][k] * x[k];
    return t;
}

point3 position(const sample &s, const std::vector<point3> &x) {
    point3 p;
    const std::size_t count = std::min(static_cast<std::size_t>(s.nodes), x.size());
    for (std::size_t k = 0; k < count; ++k) p = p + s.n[k] * x[k];
    return p;
}

// Plane elements use the 2D determinant of the x-y tangents and ignore z; solids use the triple
// product d0 · (d1 × d2). The sign flips when the node order is mirrored.
double determinant(int kind, const derivatives_at &t) {
    if (shape_of_kind(kind)->parametric == 2) return t.d[0].x * t.d[1].y - t.d[0].y * t.d[1].x;
    return dot(t.d[0], cross(t.d[1], t.d[2]));
}

// Integration points of a kind over its reference element, weights
// included.  Triangles, tetrahedra and prisms are integrated over the unit
// square or cube collapsed onto them (u, v, w in [0, 1]).
std::vector<sample> integration_points(int kind) {
    std::vector<sample> points;
    const element_shape *s = shape_of_kind(kind);
    const family f = family_of(kind);
    // Solids take three points per direction, lines and faces four.
    const gauss_rule &g = s->parametric == 3 ? gauss_3 : gauss_4;
    for (int i = 0; i < g.count; ++i) {
        const double gi = g.points[i], wi = g.weights[i];
        if (s->parametric == 1) {
            points.push_back(make_sample(kind, {gi, 0, 0}, wi));
            continue;
        }
        for (int j = 0; j < g.count; ++j) {
            const double gj = g.points[j], wj = g.weights[j];
            // u and v map the Gauss points from [-1, 1] to [0, 1], and (u, v (1 - u)) then covers
            // the unit triangle; 0.25 (1 - u) is the two halvings times the collapse's Jacobian.
            // For the integrand 1 the weights sum to 0.25 · 2 · 1 = 0.5, the triangle's area.
            const double u = 0.5 * (gi + 1), v = 0.5 * (gj + 1);
            if (s->parametric == 2) {
                if (f == QUADRILATERAL) points.push_back(make_sample(kind, {gi, gj, 0}, wi * wj));
                else points.push_back(make_sample(kind, {u, v * (1 - u), 0}, 0.25 * wi * wj * (1 - u)));
                continue;
            }
            for (int k = 0; k < g.count; ++k) {
                const double gk = g.points[k], w = wi * wj * g.weights[k];
                if (f == HEXAHEDRON) {
                    points.push_back(make_sample(kind, {gi, gj, gk}, w));
                } else if (f == PRISM) {
                    // Prisms collapse only x and y over the triangle; z stays a Gauss point on
                    // [-1, 1], so the weight has the same two halvings as the triangle.
                    points.push_back(make_sample(kind, {u, v * (1 - u), gk}, 0.25 * w * (1 - u)));
                } else {
                    const double t = 0.5 * (gk + 1);
                    // Collapses the cube twice: z = t (1 - u)(1 - v) fills the tetrahedron above
                    // the triangle point, and the weight carries 1/8 for three halvings times (1 -
                    // u)^2 (1 - v); the 27 weights sum to 1/6, the unit tetrahedron's volume.
                    points.push_back(make_sample(kind, {u, v * (1 - u), t * (1 - u) * (1 - v)},
                                                 0.125 * w * (1 - u) * (1 - u) * (1 - v)));
                }
            }
        }
    }
    return points;
}

// The corners, then the centre.
std::vector<sample> check_points(int kind) {
    std::vector<sample> points;
    const element_shape *s = shape_of_kind(kind);
    // Weight 0 marks these as evaluation points only; corner_and_centre_jacobians reads their
    // derivatives, never their weight.
    for (int k = 0; k < s->corners; ++k) points.push_back(make_sample(kind, s->reference[static_cast<std::size_t>(k)], 0));
    points.push_back(make_sample(kind, s->centre, 0));
    return points;
}

// Tables of a kind, made on first use.
const std::vector<sample> &table_of(int kind, bool integration) {
    // Indexed by [integration][kind]; kind must lie below NUMBER_OF_ELEMENT_KINDS and have a
    // shape, which both callers check first. A built table lives for the rest of the program, so
    // returned references stay valid.
    static std::vector<sample> tables[2][NUMBER_OF_ELEMENT_KINDS];
    static bool made[2][NUMBER_OF_ELEMENT_KINDS] = {};
    const int t = integration ? 1 : 0;
    if (!made[t][kind]) {
        tables[t][kind] = integration ? integration_points(kind) : check_points(kind);
        made[t][kind] = true;
    }
    return tables[t][kind];
}

// Integrand of the measure at an integration point: the Jacobian's size
// times 2 pi r for axisymmetric models.
double density_at(int kind, const std::vector<point3> &x, const sample &s, measure_mode mode) {
    const derivatives_at t = tangents(s, x);
    double j = 0;
    switch (shape_of_kind(kind)->parametric) {
    // Lines: solid mode measures the full 3D length, the other modes the length of the projection
    // onto the x-y plane.
    case 1: j = mode == MEASURE_SOLID ? length(t.d[0]) : std::hypot(t.d[0].x, t.d[0].y); break;
    case 2:
        // Shell faces and solid mode measure true 3D area through |d0 × d1|; other faces use the
        // x-y determinant, whose absolute value makes node order irrelevant.
        j = (kind == SHEL06 || kind == SHEL08 || mode == MEASURE_SOLID)
                ? length(cross(t.d[0], t.d[1]))
                : std::fabs(t.d[0].x * t.d[1].y - t.d[0].y * t.d[1].x);
        break;
    default: j = std::fabs(dot(t.d[0], cross(t.d[1], t.d[2]))); break;
    }
    // Each part of the section sweeps a circle of radius x, so e.g. a unit square centred at x = 2
    // gives 2 pi · 2 · 1 = 4 pi.
    if (mode == MEASURE_AXISYMMETRIC) j *= 2 * PI * position(s, x).x;
    return j;
}

}  // namespace

const element_shape *shape_of_kind(int kind) {
    switch (kind) {
    case LINE03: case SHEL03: return &line3_shape;
    case TRIA06: case SHEL06: return &tria6_shape;
    case QUAD08: case SHEL08: return &quad8_shape;
    case TETR10: return &tetr10_shape;
    case PRIS15: return &pris15_shape;
    case HEXA20: return &hexa20_shape;
    default: return nullptr;
    }
}

// Calls values_at once at xi and twice for each reference direction in use. Rows of derivatives
// beyond the kind's dimension are zeroed, so callers can sum all three rows.
void shape_functions(int kind, point3 xi, double *values, double *derivatives[3]) {
    const element_shape *s = shape_of_kind(kind);
    if (!s) return;
    values_at(kind, xi, values);
    // Every function is at most quadratic in each reference coordinate, so
    // a central difference is exact whatever its step; a wide step keeps
    // the rounding small.
    const double h = 0.5;
    double plus[20], minus[20];
    for (int j = 0; j < 3; ++j) {
        if (j >= s->parametric) {
            for (int k = 0; k < s->nodes; ++k) derivatives[j][k] = 0;
            continue;
        }
        point3 a = xi, b = xi;
        // References into a and b select coordinate j, so one path shifts x, y or z.
        double &ca = j == 0 ? a.x : j == 1 ? a.y : a.z;
        double &cb = j == 0 ? b.x : j == 1 ? b.y : b.z;
        ca += h;
        cb -= h;
        values_at(kind, a, plus);
        values_at(kind, b, minus);
        for (int k = 0; k < s->nodes; ++k) derivatives[j][k] = (plus[k] - minus[k]) / (2 * h);
    }
}

// Node numbers are 1-based; a number outside 1 to p.nodes.size(), or a null node, yields the
// origin, so the result keeps one entry per listed node.
std::vector<point3> element_coordinates(const problem &p, const element &e) {
    std::vector<point3> x;
    x.reserve(e.nodes.size());
    for (int number : e.nodes) {
        const node *n = (number >= 1 && static_cast<std::size_t>(number) <= p.nodes.size())
                            ? p.nodes[static_cast<std::size_t>(number - 1)].get()
                            : nullptr;
        x.push_back(n ? point3{n->x, n->y, n->z} : point3{});
    }
    return x;
}

double jacobian_determinant(int kind, const std::vector<point3> &x, point3 xi) {
    const element_shape *s = shape_of_kind(kind);
    // Lines and the shell faces SHEL06 and SHEL08 give 0. Unlike corner_and_centre_jacobians, the
    // size of x is not checked; tangents then sums only the coordinates present.
    if (!s || s->parametric < 2 || kind == SHEL06 || kind == SHEL08) return 0;
    return determinant(kind, tangents(make_sample(kind, xi, 0), x));
}

std::vector<double> corner_and_centre_jacobians(int kind, const std::vector<point3> &x) {
    std::vector<double> j;
    const element_shape *s = shape_of_kind(kind);
    // An element with fewer coordinates than nodes gets no values, rather than values from a
    // partial sum.
    if (!s || s->parametric < 2 || kind == SHEL06 || kind == SHEL08 || x.size() < static_cast<std::size_t>(s->nodes))
        return j;
    for (const sample &point : table_of(kind, false)) j.push_back(determinant(kind, tangents(point, x)));
    return j;
}

double element_measure(int kind, const std::vector<point3> &x, measure_mode mode) {
    const element_shape *s = shape_of_kind(kind);
    if (!s || x.size() < static_cast<std::size_t>(s->nodes)) return 0;
    double sum = 0;
    // E.g. a unit-square QUAD08 has Jacobian 1/4 at each of its 16 points, and its weights sum to
    // 4, giving area 1.
    for (const sample &point : table_of(kind, true)) sum += point.weight * density_at(kind, x, point, mode);
    return sum;
}

double longest_edge(int kind, const std::vector<point3> &x) {
    const element_shape *s = shape_of_kind(kind);
    if (!s || x.size() < static_cast<std::size_t>(s->nodes)) return 0;
    double longest = 0;
    for (const element_edge &e : s->edges) {
        // Straight distance between the two corners of each edge; the middle node is not used, so
        // a curved edge counts by its chord.
        const double l = length(x[static_cast<std::size_t>(e.b)] - x[static_cast<std::size_t>(e.a)]);
        if (l > longest) longest = l;
    }
    return longest;
}
