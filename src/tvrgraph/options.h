// Command line of tvrgraph: what to read, what to compute, where to write.
#pragma once

#include <string>

struct tvrgraph_options {
    std::string problem_name;   // base name of the pattern file and of its directory
    std::string output_name;    // base name of the graph and table files
    std::string path;           // directory prefix of every file
    double frequency = 0;       // frequency of the beam pattern, Hz
    double angle_degrees = 0;   // angle of the TVR
    double angle_radians = 0;
    bool list = false;          // only list the frequencies
    bool frequency_given = false;
    bool angle_given = false;
    bool svg = false;           // also draw the graphs as SVG pictures
    bool summary = false;       // beamwidth, directivity and beam map over every frequency
    double range = 40;          // dynamic range of the beam pictures, dB
};

// The usage text, printed on standard output after -h, -v or a bad option.
const char *usage_text();

// Parses the options in order (later occurrences win).  Help, version and
// bad options end the run through fatal_error with status 1 and the usage
// text as its message.
tvrgraph_options parse_options(int argc, char **argv);

// A non-empty path gets a trailing "/" so that file names can be appended.
void complete_path(std::string &path);
