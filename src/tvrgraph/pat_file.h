// The far-field pattern file that the solver writes: per frequency, the
// coefficients of an angular series of the radiated pressure.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pattern_group {
    double frequency = 0;        // Hz
    double level = 0;            // TVR at the chosen angle, dB (0 until computed)
    std::vector<double> first;   // first component of each coefficient pair
    std::vector<double> second;  // second component of each coefficient pair

    std::size_t coefficient_count() const { return first.size(); }
};

struct pattern_table {
    std::vector<std::unique_ptr<pattern_group>> groups;
};

// Reads the whole pattern file.  A file that is malformed or truncated ends
// the run (fatal_error, status 2) with one line naming `name` and the fault.
pattern_table read_pat_file(std::FILE *file, const std::string &name);

// The same from text already in memory.
pattern_table parse_pat_text(std::string_view text, const std::string &name);
