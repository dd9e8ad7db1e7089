// The beam over every frequency of the pattern file: on-axis level, -3 dB
// beamwidth and directivity index as a table and a plot, and a map of the
// beam pattern (angle against frequency, level as colour).
#pragma once

#include <string>

#include "tvrgraph/pat_file.h"

// Writes "<base>.summary.csv" and, with `svg`, "<base>.summary.svg" and
// "<base>.beammap.svg"; `range` is the dynamic range of the map in dB.
// Returns false when a file could not be written (message printed); the
// others are still written.
bool write_summary(const std::string &base, const pattern_table &table, bool svg, double range);
