// runsolver JOB: finds the solver installation (VORAN_DIR, else the
// registry), starts vsolve on JOB (without a command interpreter) and
// records a failure in JOB.err.  Returns the exit status: 0 when the solver
// returned 0, otherwise 1.  runsolver --help and --version print the usage
// text and the toolchain version and return 0.
#pragma once

int runsolver_main(int argc, char **argv);
