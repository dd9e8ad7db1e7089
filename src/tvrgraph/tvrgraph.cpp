#include "tvrgraph/tvrgraph.h"

#include <cstdio>
#include <new>
#include <string>

#include "gnfo/fatal.h"
#include "tvrgraph/grf_writer.h"
#include "tvrgraph/options.h"
#include "tvrgraph/pat_file.h"
#include "tvrgraph/pressure.h"
#include "tvrgraph/summary.h"
#include "tvrgraph/svg_writer.h"

namespace {

// Everything after the options; returns the exit status.
int run(const tvrgraph_options &given) {
    tvrgraph_options options = given;
    if (options.problem_name.empty()) fatal(usage_text(), 1);
    complete_path(options.path);

    // The solver leaves the pattern in a directory named after the problem.
    const std::string pat_name =
        options.path + options.problem_name + "/" + options.problem_name + ".pat";
    // Binary mode: every byte is data on every platform (a text-mode read on
    // Windows would end the file at a 0x1A byte and drop carriage returns).
    file_ptr pat(std::fopen(pat_name.c_str(), "rb"));
    if (!pat) fatalf(2, "Could not open %s for reading.\n", pat_name.c_str());
    if (options.output_name.empty()) options.output_name = options.problem_name;
    pattern_table table = read_pat_file(pat.get(), pat_name);
    pat.reset();

    if (options.list) {
        list_frequencies(table);
        return 0;
    }

    // A file that could not be written does not stop the other outputs, but
    // the run then ends with status 1.
    int status = 0;
    if (options.angle_given) {
        compute_tvr(table, options.angle_radians);
        if (!print_grf_file(options.angle_degrees, options.path, options.output_name, table))
            status = 1;
        if (options.svg &&
            !write_tvr_svg(options.path + options.output_name + ".tvr.svg", table,
                           options.angle_degrees))
            status = 1;
    }
    if (options.summary &&
        !write_summary(options.path + options.output_name, table, options.svg, options.range))
        status = 1;
    if (options.frequency_given) {
        int index = choose_frequency(table, options.frequency);
        if (index < 0) {
            std::printf("Frequency %g not found in %s\n", options.frequency, pat_name.c_str());
            std::printf("Available frequencies: ");
            list_frequencies(table);
            return 1;
        }
        if (!compute_pressure(index, options.path, options.output_name, table)) status = 1;
        if (options.svg &&
            !write_beam_svg(options.path + options.output_name + ".beam.svg",
                            *table.groups[static_cast<std::size_t>(index)], options.range))
            status = 1;
    }
    return status;
}

}  // namespace

int tvrgraph_main(int argc, char **argv) {
    int status;
    try {
        status = run(parse_options(argc, argv));
    } catch (const fatal_error &error) {
        std::fflush(stdout);
        status = report_fatal(error);
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        std::printf("Error: out of memory.\n");
        status = 2;
    }
    std::fflush(stdout);
    return status;
}
