// Placeholder until the data-file grammar lands: reads nothing.
#include "prepconv/reader/read_dat.h"

read_result read_dat(std::FILE *, problem &) { return {}; }
void validate_problem(const problem &) {}
