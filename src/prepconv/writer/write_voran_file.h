// The solver input file project.vor, the GiD mesh and the QEL file.
#pragma once

#include <cstdio>

#include "prepconv/model/model.h"

// Writes the solver input file and the GiD mesh; with boundary elements also
// copies the QEL template into the QEL file (both streams null otherwise).
// Runs the mesh processing in its fixed order on the way.
void write_voran_file(std::FILE *vor, std::FILE *default_qel, std::FILE *qel, std::FILE *msh,
                      problem &p);
