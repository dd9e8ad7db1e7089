// material_lookup_table.txt: for the user, each material's GiD name beside
// its solver name, with its properties, derived engineering constants and
// admissible ranges.  Nothing reads it back.
#pragma once

#include <cstdio>

#include "prepconv/model/model.h"

// Prints the value, rounded to single precision, with the format when that
// single-precision value is not zero.
void fprintf_nz(std::FILE *file, const char *format, float value);

// Writes the table of every material into `file`.  A null file writes
// nothing but still checks the materials: a material whose type is still 0
// ends the run with "ERROR: Undefined material" (a fatal error, status 1).
void write_material_lookup_table(std::FILE *file, const problem &p);
