// The solver's material file mater.std and the material lookup table.
#pragma once

#include <string>

#include "prepconv/model/model.h"

// Names every material, completes and converts its constants, writes the
// lookup table and mater.std into `directory` (empty: the current
// directory).  Returns 0, or 1 when a material file could not be written
// completely (the run goes on, and the converter then ends with status 1).
int write_mater_std(problem &p, const std::string &directory);
