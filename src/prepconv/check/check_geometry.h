// Geometry of the quadratic elements for the model check: reference shapes in
// GiD's node order, shape functions, Jacobians, edges and the measure
// (length, area or volume) of an element.
#pragma once

#include <span>
#include <vector>

#include "prepconv/model/model.h"

struct point3 {
    double x = 0, y = 0, z = 0;
};

inline point3 operator+(point3 a, point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline point3 operator-(point3 a, point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline point3 operator*(double s, point3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(point3 a, point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline point3 cross(point3 a, point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(point3 a);

// An edge of an element: two corner positions and the position of the node
// between them (-1 for a straight two-node edge).
struct element_edge {
    int a, b, middle;
};

// The parent shape of an element kind.  `parametric` is the number of
// reference coordinates (1 for lines, 2 for faces, 3 for solids); the
// reference coordinates of node k are reference[k].
struct element_shape {
    int parametric;
    int nodes;
    int corners;
    std::span<const point3> reference;
    std::span<const element_edge> edges;
    point3 centre;
};

// Shape of an element kind, or nullptr for the kinds without one (springs,
// pyramids, six-node lines, sixteen-node quadrilaterals).  SHEL03 and LINE03
// are three-node lines, SHEL06 and SHEL08 the six- and eight-node faces of
// TRIA06 and QUAD08.
const element_shape *shape_of_kind(int kind);

// Shape function values and derivatives with respect to the reference
// coordinates at reference point xi; `values` and `derivatives[0..2]` have
// room for the kind's node count.
void shape_functions(int kind, point3 xi, double *values, double *derivatives[3]);

// Node coordinates of an element (1-based node numbers, as the data file
// gives them), unscaled.
std::vector<point3> element_coordinates(const problem &p, const element &e);

// Determinant of the Jacobian of a plane element (x, y) or a solid element
// at reference point xi; 0 for the other kinds.
double jacobian_determinant(int kind, const std::vector<point3> &x, point3 xi);

// The Jacobian's determinant at each corner, then at the centre, of a
// plane or solid element; empty for the other kinds.
std::vector<double> corner_and_centre_jacobians(int kind, const std::vector<point3> &x);

// How an element's measure is taken.
enum measure_mode {
    MEASURE_PLANE = 0,          // area in the x-y plane (lines: length)
    MEASURE_AXISYMMETRIC = 1,   // 2 pi times the integral of x dA (lines: of x ds)
    MEASURE_SOLID = 2,          // volume (faces: area)
};

// Length of a line, area of a face or plane element, volume of a solid,
// or the axisymmetric volume, integrated with Gauss points over the
// element's shape; unscaled model units.  0 for kinds without a shape.
double element_measure(int kind, const std::vector<point3> &x, measure_mode mode);

// Longest corner-to-corner edge of an element, unscaled; 0 without a shape.
double longest_edge(int kind, const std::vector<point3> &x);
