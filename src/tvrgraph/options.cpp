#include "tvrgraph/options.h"

#include <cstdio>
#include <cstdlib>
#include <getopt.h>

#include "gnfo/fatal.h"

namespace {

const char *const usage =
    "tvrgraph --input,-i <problem_name> --theta,-t <angle>\n"
    "    --frequency,-f <frequency>\n"
    "    --list_frequencies,-l\n"
    "    [--output,-o <file_out>]\n"
    "    [--svg,-s]\n"
    "    [--path,-p <path>]\n\n"
    "where problem_name is the name of the .PAT file without the extension\n"
    "      frequency is the selected frequency to use for the computation\n"
    "      list_frequencies returns the frequencies to standard out\n"
    "        (all other output options are ignored)\n"
    "      angle is the theta angle to use for the computation\n"
    "      file_out is the output name without the .grf extension\n"
    "      path is the complete path to the .VOR file.\n\n";

const char *const version = "0.9.0";

// Options without a short form; their codes lie outside the characters.
enum { summary_option = 256, range_option };

const struct option long_options[] = {
    {"input", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"theta", required_argument, nullptr, 't'},
    {"frequency", required_argument, nullptr, 'f'},
    {"list_frequencies", no_argument, nullptr, 'l'},
    {"path", required_argument, nullptr, 'p'},
    {"svg", no_argument, nullptr, 's'},
    {"summary", no_argument, nullptr, summary_option},
    {"range", required_argument, nullptr, range_option},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {nullptr, 0, nullptr, 0},
};

// The toolchain's version goes to standard error: standard output carries
// the usage text, and -v its component version, exactly as they have
// always been.
void name_the_toolchain() {
    std::fprintf(stderr, "tvrgraph of the VORAN tools " VORAN_TOOLS_VERSION "\n");
}

// The dynamic range of the beam pictures: a number of dB above 0, small
// enough to keep the rings apart.
double parse_range(const char *text) {
    char *end = nullptr;
    double range = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(range > 0) || !(range <= 200))
        fatalf(1, "Error: --range needs a number of dB above 0 and at most 200, not \"%s\".\n",
               text);
    return range;
}

}  // namespace

const char *usage_text() { return usage; }

tvrgraph_options parse_options(int argc, char **argv) {
    tvrgraph_options options;
    // The run must be repeatable inside one process (tests, fuzzing): optind 0
    // makes both glibc's and MinGW's getopt start afresh, including the
    // position inside a group of short options.
    optind = 0;
    opterr = 1;
    for (;;) {
        int c = getopt_long(argc, argv, "f:i:lo:p:t:vhs", long_options, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'i':
            options.problem_name = optarg;
            break;
        case 'o':
            options.output_name = optarg;
            break;
        case 't':
            options.angle_degrees = std::atof(optarg);
            options.angle_radians = options.angle_degrees * 3.141592653589793 / 180;
            options.angle_given = true;
            break;
        case 'f':
            options.frequency = std::atof(optarg);
            options.frequency_given = true;
            break;
        case 'l':
            options.list = true;
            break;
        case 'p':
            options.path = optarg;
            break;
        case 's':
            options.svg = true;
            break;
        case summary_option:
            options.summary = true;
            break;
        case range_option:
            options.range = parse_range(optarg);
            break;
        case 'v':
            name_the_toolchain();
            fatal(std::string(version) + usage, 1);
        case 'h':
            name_the_toolchain();
            fatal(usage, 1);
        default:  // getopt_long has already printed its diagnostic
            fatal(usage, 1);
        }
    }
    return options;
}

void complete_path(std::string &path) {
    if (!path.empty() && path.back() != '/') path += '/';
}
