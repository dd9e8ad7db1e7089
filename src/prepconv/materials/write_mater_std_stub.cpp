// Placeholder until the material file writer lands.
#include "prepconv/materials/write_mater_std.h"

int write_mater_std(problem &, const std::string &) { return 0; }
