// The solver's material file mater.std and the material lookup table.
#pragma once

#include <string>

#include "prepconv/model/model.h"

// Names every material ("M%04d", or "DUMMY" without a number), completes
// and converts its constants, writes the lookup table and mater.std into
// `directory` (empty: the current directory).  Returns 0, or 1 when the
// material files do not describe every material: more than 9,999 materials
// (nothing written), a failed conversion (that material has no block), a
// file that cannot be created or written, or more records than the header
// can count (no mater.std).  The run goes on and the converter then ends
// with status 1, so that no script hands the solver an inconsistent pair of
// files.  A material whose type is still undefined stops the run (fatal
// error "ERROR: Undefined material") while the lookup table is written.
int write_mater_std(problem &p, const std::string &directory);
