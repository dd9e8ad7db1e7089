// runsolver JOB: finds the solver installation (VORAN_DIR, else the
// registry), runs vsolve on JOB through the command interpreter and records a
// failure in JOB.err.  Returns the exit status: 0 when the solver returned 0,
// otherwise 1.
#pragma once

int runsolver_main(int argc, char **argv);
