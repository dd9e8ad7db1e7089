// Reading a solver input file into a vor_mesh.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "meshback/vor_mesh.h"

// The part of the file that the parser is in: what an error interrupts, and
// where reading goes on after it.
enum class vor_section { preamble, nodes, elements, trailer };

// Where the token that stopped a run of the parser stands.
enum class vor_stop {
    in_line,      // inside a line: the rest of the line goes with it
    line_ended,   // a line end (or the end of input): the line is over
    at_nodes,     // NODES at the start of a line: a new nodes section begins there
    at_elements,  // ELEMENTS at the start of a line: a new element section begins there
};

// `line_count` between element lines.
constexpr int no_element_line = -1;

// Working state of the parser for one file.
struct vor_reader {
    explicit vor_reader(vor_mesh &m) : mesh(m) {}
    vor_mesh &mesh;
    int errors = 0;                             // messages printed so far
    std::array<int, max_int_list> line_values{};  // integers of the element line being read
    int line_count = no_element_line;           // how many, or no_element_line
    vor_section section = vor_section::preamble;
    vor_stop stop = vor_stop::in_line;
    bool in_header = false;  // the error was in an element group header
    int resume = 0;  // token that starts the next run (0: the file's own start)
    // Index of mesh.materials: open addressing, each slot 0 or a material
    // number; at most half of the slots are in use.
    std::vector<std::uint32_t> material_slots;
};

// Parses the whole stream into `mesh`.  A syntax error prints its message on
// standard output; reading goes on at the next line, in the section where
// the error was: a bad node line is left out, a bad element line too (the
// next lines still belong to its group), and the element lines after a bad
// group header belong to a group that is never written.  A NODES or ELEMENTS
// keyword that begins a line where it is not expected starts a new section
// there, which replaces the nodes or groups read before.  Returns the number
// of errors reported (0 for a clean file).
int read_vor_file(std::FILE *in, vor_mesh &mesh);

// Material number of a header's material name: its 1-based position in the
// mesh's list, a new name being appended.
int lookup_material(vor_reader &reader, const std::string &name);

// Appends an element group to the mesh.
void add_group(vor_reader &reader, int keyword, int material, int line);

// "parse error", ", expecting `A'" and " or `B'" for each expected token
// name (none when there are too many to list), then the line, on standard
// output.
void print_parse_error(const char *const *expected, int count, int line);
