// Writing the exported element groups of a solver file as a GiD
// post-processing mesh.
#pragma once

#include <cstdio>

#include "meshback/type_table.h"
#include "meshback/vor_mesh.h"

// Writes one MESH block per exported group.  Returns the number of element
// lines that were left out because they hold too few node numbers for their
// type (each is reported on standard output).
int write_gid_mesh(std::FILE *out, const vor_mesh &mesh, const export_selection &selection);

// "coordinates" block: every node for the first written group, empty for the
// others (GiD takes the coordinates once per file).
void print_coordinates(std::FILE *out, const vor_mesh &mesh, bool with_nodes);

// Writes `value` as printf's "%E" would into [p, end), which must hold 32
// characters; returns the end of the text (no NUL is added).
char *format_E(char *p, char *end, double value);
