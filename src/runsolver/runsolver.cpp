#include "runsolver/runsolver.h"

#include "platform/platform.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

const char product_key[] = "SOFTWARE\\Talvern\\VORAN";

const char usage[] =
    "Usage: runsolver JOB\n"
    "Runs the solver vsolve on the job JOB and appends a line to JOB.err when it fails.\n"
    "The solver directory is VORAN_DIR, else the installed version's from the registry.\n";

// GiD's problem type shows JOB.err to the user: each failure appends one line.
void append_to_error_file(const std::string &job, const char *message) {
    run_through_interpreter(append_quoted_line_command(message, job + ".err"));
}

// The solver directory of the installed version, in its short form so that the
// command line and the solver's own paths hold no spaces; nothing when the
// registry does not name one.  Reports the missing product key itself.
std::optional<std::string> solver_directory_from_registry(const std::string &job, bool &reported) {
    reported = false;
    registry_key product = open_local_machine_key(product_key);
    if (!product) {
        std::fputs("The environment variable VORAN_DIR is not set...\nJob canceled.\n", stderr);
        reported = true;
        return std::nullopt;
    }
    // Without a CurrentVersion the version key is the product key itself.
    std::string version = read_registry_string(product, "CurrentVersion").value_or("");
    product.reset();

    registry_key installed = open_local_machine_key(std::string(product_key) + "\\" + version);
    std::optional<std::string> directory;
    if (installed) directory = read_registry_string(installed, "VORAN_DIR");
    if (!directory || directory->empty()) {
        append_to_error_file(job, "The environment for VORAN is not set...Job canceled.");
        reported = true;
        return std::nullopt;
    }
    std::string short_directory = short_path_name(*directory);
    // The solver finds its own files through VORAN_DIR.
    set_environment_variable_for_children("VORAN_DIR", short_directory);
    return short_directory;
}

} // namespace

int runsolver_main(int argc, char **argv) {
    if (argc < 2 || argv[1] == nullptr) {
        std::fputs(usage, stderr);
        return 1;
    }
    const std::string job = argv[1];

    std::string directory;
    std::optional<std::string> from_environment = environment_variable("VORAN_DIR");
    if (from_environment && !from_environment->empty()) {
        directory = *from_environment;
    } else {
        bool reported;
        std::optional<std::string> from_registry = solver_directory_from_registry(job, reported);
        if (!from_registry) return 1;
        directory = *from_registry;
    }

    // The solver would otherwise wait for a key press before it ends.
    set_environment_variable_for_children("NO_EXIT_WAIT", "1");
    if (run_through_interpreter(solver_command_line(directory, job)) == 0) return 0;

    append_to_error_file(job, "The Voran calculation could not be acheived please check in the lst "
                              "file the error that has been found ...Job canceled.");
    return 1;
}
