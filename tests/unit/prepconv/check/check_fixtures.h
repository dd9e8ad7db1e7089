// Small models built in memory for the model-check tests: node coordinates
// and elements with the data file's 1-based node numbers.
#pragma once

#include <cmath>
#include <vector>

#include "prepconv/check/check_geometry.h"
#include "prepconv/model/model.h"

// Coordinates of the nodes of a quadratic element whose corners are given:
// every edge middle halfway between its corners (straight edges).
inline std::vector<point3> straight_element(int kind, const std::vector<point3> &corners) {
    const element_shape *s = shape_of_kind(kind);
    std::vector<point3> x(static_cast<std::size_t>(s->nodes));
    for (int k = 0; k < s->corners; ++k) x[static_cast<std::size_t>(k)] = corners[static_cast<std::size_t>(k)];
    for (const element_edge &e : s->edges)
        x[static_cast<std::size_t>(e.middle)] =
            0.5 * (x[static_cast<std::size_t>(e.a)] + x[static_cast<std::size_t>(e.b)]);
    return x;
}

// Box corners in GiD's HEXA20 order.
inline std::vector<point3> box_corners(double a, double b, double c) {
    return {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0}, {0, 0, c}, {a, 0, c}, {a, b, c}, {0, b, c}};
}

// Appends an element with its own new nodes at the given coordinates.
inline element &add_element(problem &p, int kind, int material, const std::vector<point3> &x) {
    auto e = new_element(kind);
    e->material = material;
    for (std::size_t k = 0; k < x.size(); ++k) {
        p.nodes.push_back(new_node(static_cast<float>(x[k].x), static_cast<float>(x[k].y),
                                   static_cast<float>(x[k].z)));
        e->nodes[k] = static_cast<int>(p.nodes.size());
    }
    p.elements.push_back(std::move(e));
    return *p.elements.back();
}

inline material &add_material(problem &p, const char *name, int type, double density) {
    auto m = new_material();
    m->name = name;
    m->type = type;
    m->density = density;
    p.materials.push_back(std::move(m));
    return *p.materials.back();
}
