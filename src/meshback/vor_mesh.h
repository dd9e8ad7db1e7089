// What meshback keeps of a solver input file: the node coordinates and the
// element groups with their element lines, in file order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The solver allows at most this many integers on one element record.
constexpr int max_int_list = 32;

struct vor_node {
    double x = 0, y = 0, z = 0;  // z is 0 for a node line with two values
};

// One element line: `count` integers starting at `first` in its group's
// `values`.  The record number between the stars is not kept; elements are
// numbered by their position.
struct vor_element {
    std::uint32_t first = 0;
    int count = 0;
    int line = 0;  // line of the solver file that ends the record
};

struct vor_group {
    int keyword = -1;  // index into element_keywords, -1 for a header word that is none
    int material = 0;  // 1-based in order of first appearance, 0 without a name
    int line = 0;      // line of the group header
    std::vector<int> values;
    std::vector<vor_element> elements;
};

struct vor_mesh {
    std::vector<vor_node> nodes;
    std::vector<std::unique_ptr<vor_group>> groups;
    std::vector<std::string> materials;  // distinct material names, in order of first appearance
};
