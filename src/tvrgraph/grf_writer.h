// The GiD graph files (".grf") and CSV tables of the TVR and of the beam
// pattern, and the frequency list.
#pragma once

#include <string>

#include "gnfo/fatal.h"
#include "tvrgraph/pat_file.h"

// Prints every group's frequency as "%g " and ends the line.
void list_frequencies(const pattern_table &table);

// Opens a GiD graph file and writes its six header lines.  Returns 0, or -1
// after printing "Could not open <name> for writing.".
int start_grf(file_ptr &file, const std::string &name, const char *x_label, const char *y_label,
              const char *title);

// Writes "<path><output>.tvr.grf" and ".tvr.csv" from the levels that
// compute_tvr stored.  Returns false when a file could not be written.
bool print_grf_file(double angle_degrees, const std::string &path, const std::string &output,
                    const pattern_table &table);

// Computes the beam pattern of group `index` and writes
// "<path><output>.beam.grf" and ".beam.csv".  Returns false when a file
// could not be written.
bool compute_pressure(int index, const std::string &path, const std::string &output,
                      const pattern_table &table);
