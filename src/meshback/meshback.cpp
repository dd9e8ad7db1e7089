#include "meshback/meshback.h"

#include <getopt.h>

#include <new>
#include <string>

#include "gnfo/fatal.h"
#include "meshback/mesh_output.h"
#include "meshback/read_vor.h"
#include "meshback/type_table.h"

void usage(std::FILE *out) {
    std::fputs("meshback --input,-i <problem_name> \n", out);
    std::fputs("    [--output,-o <file_out>]\n", out);
    std::fputs("    [--path,-p <path>]\n", out);
    std::fputs("    [--limit,-l <element_type>]\n\n", out);
    std::fputs("where problem_name is the name of the .VOR file without the extension\n", out);
    std::fputs("      file_out is the output name without the .flavia.msh extension\n", out);
    std::fputs("      path is the complete path to the .VOR file\n", out);
    std::fputs("      element_type is one of:", out);
    for (int i = 0; i < element_type_count; ++i) {
        const int position = i + 1;
        const char *format = position == 1                                   ? "\n        %s"
                             : (position % 7 == 1 && position < element_type_count) ? ",\n        %s"
                                                                             : ", %s";
        std::fprintf(out, format, element_types[i].name);
    }
    std::fputs("\n\n", out);
}

namespace {

const char version_text[] = "1.3.1";

#ifndef VORAN_TOOLS_VERSION
#define VORAN_TOOLS_VERSION "unknown"
#endif

// The usage text and "1.3.1" are what scripts read on standard output; the
// release of the tools that this meshback belongs to goes to standard error,
// for the user who asked for help or the version.
void print_tools_version() {
    std::fflush(stdout);
    std::fputs("VORAN tools " VORAN_TOOLS_VERSION "\n", stderr);
}

struct options {
    std::string input, output, path;
    bool have_input = false, have_output = false;
    export_selection selection;
};

// Reads the command line; false when the usage text has been printed.
bool read_options(int argc, char **argv, options &o) {
    static const struct option long_options[] = {
        {"input", required_argument, nullptr, 'i'},  {"output", required_argument, nullptr, 'o'},
        {"path", required_argument, nullptr, 'p'},   {"limit", required_argument, nullptr, 'l'},
        {"version", no_argument, nullptr, 'v'},      {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0}};
    optind = 0;  // start afresh: the program may run more than once in a process
    for (;;) {
        const int c = getopt_long(argc, argv, "i:o:p:l:vh", long_options, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'i': o.input = optarg; o.have_input = true; break;
        case 'o': o.output = optarg; o.have_output = true; break;
        case 'p': o.path = optarg; break;
        case 'l':
            if (!add_limit(o.selection, optarg)) {
                usage(stdout);
                return false;
            }
            break;
        case 'v':
            std::printf("%s", version_text);
            usage(stdout);
            print_tools_version();
            return false;
        case 'h':
            usage(stdout);
            print_tools_version();
            return false;
        default:  // every unknown option or missing argument
            usage(stdout);
            return false;
        }
    }
    // Words that are no options are a mistake on the command line.
    if (optind < argc || !o.have_input) {
        usage(stdout);
        return false;
    }
    return true;
}

int run(int argc, char **argv) {
    options o;
    if (!read_options(argc, argv, o)) return 1;

    // The directory is a prefix of both names; an empty one means the
    // current directory.
    std::string prefix = o.path;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';

    const std::string input_name = prefix + o.input + ".vor";
    file_ptr in(std::fopen(input_name.c_str(), "rb"));
    if (!in) fatalf(1, "Could not open %s for reading.\n", input_name.c_str());

    const std::string output_name = prefix + (o.have_output ? o.output : o.input) + ".flavia.msh";
    file_ptr out(std::fopen(output_name.c_str(), "w"));
    if (!out) fatal("Could not open output file: " + output_name + "\n", 1, true);

    vor_mesh mesh;
    int problems = read_vor_file(in.get(), mesh);
    problems += write_gid_mesh(out.get(), mesh, o.selection);
    const bool write_failed = std::ferror(out.get()) != 0;
    if (std::fclose(out.release()) != 0 || write_failed)
        fatal("Could not write output file: " + output_name + "\n", 1, true);
    return problems == 0 ? 0 : 1;
}

}  // namespace

int meshback_main(int argc, char **argv) {
    try {
        return run(argc, argv);
    } catch (const fatal_error &e) {
        return report_fatal(e);
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        std::fputs("Could not allocate memory for the mesh\n", stdout);
        std::fflush(stdout);
        return 1;
    }
}
