// meshback: writes the elements of a solver input file as a GiD mesh.
#pragma once

#include <cstdio>

// The whole program.  Returns the exit status: 0 after a clean run, 1 after
// the usage text, an unopenable file, or an input with errors (the mesh is
// then written from what could be read).  Callable any number of times in
// one process.
int meshback_main(int argc, char **argv);

// The usage text, with the list of the element types.
void usage(std::FILE *out);
