// Mesh checks of the model check: element shapes, orientation, mid-side
// nodes, unused nodes and the distance of the radiating boundary from the
// structure.  Node references are the data file's 1-based numbers.
#pragma once

#include <string>
#include <vector>

#include "prepconv/check/check_geometry.h"
#include "prepconv/model/model.h"

// A mid-side node counts as far from its edge's middle when it stands more
// than this fraction of the edge's length away from it.
constexpr double MIDSIDE_TOLERANCE = 0.25;

struct mesh_findings {
    std::vector<std::size_t> clockwise;   // plane elements whose Jacobian is negative everywhere
    std::vector<std::size_t> inverted;    // Jacobian of mixed sign or zero: inverted or degenerate
    std::vector<std::size_t> midside;     // a mid-side node far from its edge's middle
    std::vector<std::size_t> unused_nodes;   // node indices (0-based) used by no element
    bool has_radiating = false;
    bool has_structure = false;
    double radiating_distance = 0;        // unscaled; least distance from a radiating node to the structure
};

// Runs every mesh check.  `plane` says the model is two-dimensional, where
// TRIA06 and QUAD08 must run counter-clockwise.
mesh_findings check_mesh(const problem &p, bool plane);

// How a message names an element of the table: "element N" with its number
// in the data file, or "shell element K" for the K-th shell statement.
std::string element_label(const problem &p, std::size_t index);

// The least distance from any of the points to the nearest of the others
// (a k-d tree keeps it near n log n in the number of points); 0 when
// either set is empty.
double least_distance(const std::vector<point3> &points, const std::vector<point3> &others);
