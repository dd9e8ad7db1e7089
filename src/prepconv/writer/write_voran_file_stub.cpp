// Placeholder until the solver-file writer lands.
#include "prepconv/writer/write_voran_file.h"

void write_voran_file(std::FILE *, std::FILE *, std::FILE *, std::FILE *, problem &) {}
