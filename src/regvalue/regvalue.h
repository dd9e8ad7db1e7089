// regvalue ROOT KEY VALUE: prints the string value VALUE of the key KEY under
// the local-machine root (ROOT is not used), with no line end, for the
// problem type's scripts.  Returns 0 when the key was opened, 1 when the
// argument count is not three or the key cannot be opened.  A lone --help or
// --version prints the usage text or the toolchain version and returns 0.
#pragma once

int regvalue_main(int argc, char **argv);
