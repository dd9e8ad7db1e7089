// Reading a solver input file into a vor_mesh.
#pragma once

#include <array>
#include <cstdio>

#include "meshback/vor_mesh.h"

// Working state of the parser for one file.
struct vor_reader {
    vor_mesh &mesh;
    int errors = 0;                             // messages printed so far
    std::array<int, max_int_list> line_values{};  // integers of the element line being read
    int line_count = 0;
};

// Parses the whole stream into `mesh`.  A syntax error prints its message on
// standard output and parsing starts again on the rest of the input, where a
// new NODES or ELEMENTS section replaces what was read before.  Returns the
// number of errors reported (0 for a clean file).
int read_vor_file(std::FILE *in, vor_mesh &mesh);

// "parse error", ", expecting `A'" and " or `B'" for each expected token
// name (none when there are too many to list), then the line (or the end of
// input), on standard output.
void print_parse_error(const char *const *expected, int count, int line, bool at_end_of_input);
