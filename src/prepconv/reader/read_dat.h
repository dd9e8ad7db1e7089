// Reader of the problem data file that GiD writes for a job.
#pragma once

#include <cstdio>
#include <string>

#include "prepconv/model/model.h"

struct read_result {
    bool ok = true;   // false after a syntax or statement error
    int line = 0;     // 1-based line of the offending token when !ok
};

// Parses the whole data stream into the problem.  The parser prints its own
// messages; the caller decides what a failed parse means for the run.
read_result read_dat(std::FILE *stream, problem &p);

// Checks, after parsing and before anything is written, that the model is
// complete and every reference points into its table; a failure stops the
// run with a message naming the item (fatal_error, status 1).
void validate_problem(const problem &p);
