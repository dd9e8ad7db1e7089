#include "runsolver/runsolver.h"

#include "gnfo/fatal.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#ifndef VORAN_TOOLS_VERSION
#define VORAN_TOOLS_VERSION "unknown"
#endif

namespace {

const char product_key[] = "SOFTWARE\\Talvern\\VORAN";

const char usage[] =
    "Usage: runsolver JOB\n"
    "Runs the solver vsolve on the job JOB and appends a line to JOB.err when it fails.\n"
    "The solver directory is VORAN_DIR, else the installed version's from the registry.\n"
    "       runsolver --help | --version\n";

const char not_set_message[] = "The environment variable VORAN_DIR is not set...\nJob canceled.\n";

// What the job's error file is to say about the solver when it cannot be written.
std::string solver_fate(const program_outcome *solver) {
    if (solver == nullptr) return "the solver was not run";
    switch (solver->kind) {
    case program_outcome::exited: return "the solver exited with status " + std::to_string(solver->code);
    case program_outcome::killed: return "the solver was ended by signal " + std::to_string(solver->code);
    case program_outcome::not_started: break;
    }
    return "the solver could not be started";
}

// GiD's problem type shows JOB.err to the user and takes a missing one for
// success.  TEXT is appended as it is, with the platform's line ends (the
// bytes a text-mode stream would write).  When the file cannot be written the
// failure would go unseen: it is told on standard error and the status is 1.
// Returns the exit status: 1 in both cases.
int record_failure(const std::string &job, const std::string &text, const program_outcome *solver) {
    std::string bytes;
    for (char c : text) {
        if (c == '\n') bytes += platform_line_end;
        else bytes += c;
    }
    const std::string file_name = job + ".err";
    bool written = false;
    if (file_ptr file{std::fopen(file_name.c_str(), "ab")}) {
        written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        // A full disk may show only when the buffer is written out.
        written = std::fclose(file.release()) == 0 && written;
    }
    if (!written)
        std::fprintf(stderr, "Could not append to the file : %s; %s.\n", file_name.c_str(),
                     solver_fate(solver).c_str());
    return 1;
}

// One line as the command interpreter's echo wrote it: the message between
// double quotes, then a line end.
std::string echoed_line(const char *message) {
    return std::string("\"") + message + "\"\n";
}

// The solver directory of the installed version, in its short form so that
// the solver's own paths hold no spaces; nothing when the registry does not
// name one (the failure is then recorded).
std::optional<std::string> solver_directory_from_registry(const std::string &job) {
    registry_key product = open_local_machine_key(product_key);
    if (!product) {
        std::fputs(not_set_message, stderr);
        record_failure(job, not_set_message, nullptr);
        return std::nullopt;
    }
    // Without a CurrentVersion the version key is the product key itself.
    std::string version = read_registry_string(product, "CurrentVersion").value_or("");
    product.reset();

    registry_key installed = open_local_machine_key(std::string(product_key) + "\\" + version);
    std::optional<std::string> directory;
    if (installed) directory = read_registry_string(installed, "VORAN_DIR");
    // An empty directory names no installation, just as an empty VORAN_DIR
    // in the environment names none.
    if (!directory || directory->empty()) {
        record_failure(job, echoed_line("The environment for VORAN is not set...Job canceled."), nullptr);
        return std::nullopt;
    }
    std::string short_directory = short_path_name(*directory);
    // The solver finds its own files through VORAN_DIR.
    set_environment_variable_for_children("VORAN_DIR", short_directory);
    return short_directory;
}

// Finds the solver, runs it on JOB and records a failure; returns the exit status.
int run_job(const std::string &job) {
    std::string directory;
    std::optional<std::string> from_environment = environment_variable("VORAN_DIR");
    if (from_environment && !from_environment->empty()) {
        directory = *from_environment;
    } else {
        std::optional<std::string> from_registry = solver_directory_from_registry(job);
        if (!from_registry) return 1;
        directory = *from_registry;
    }

    // The solver would otherwise wait for a key press before it ends.
    set_environment_variable_for_children("NO_EXIT_WAIT", "1");
    // Started directly, not through the command interpreter: the job name
    // and the directory reach the solver whole, whatever they hold.
    const std::string program = solver_program(directory);
    program_outcome solver = run_program(program, {job, "vor"});
    if (solver.succeeded()) return 0;
    if (solver.kind == program_outcome::not_started)
        std::fprintf(stderr, "Could not start the solver %s: %s\n", program.c_str(), solver.reason.c_str());

    return record_failure(job,
                          echoed_line("The Voran calculation could not be acheived please check in the lst "
                                      "file the error that has been found ...Job canceled."),
                          &solver);
}

} // namespace

int runsolver_main(int argc, char **argv) {
    if (argc < 2 || argv[1] == nullptr) {
        std::fputs(usage, stderr);
        return 1;
    }
    // Only these two exact words are options: any other first argument is a
    // job name, a leading "-" included.
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("runsolver " VORAN_TOOLS_VERSION "\n", stdout);
        return 0;
    }
    const std::string job = argv[1];
    try {
        return run_job(job);
    } catch (const fatal_error &error) {
        // The problem type would take a missing error file for success.
        int status = report_fatal(error);
        record_failure(job, error.what(), nullptr);
        return status;
    } catch (const std::bad_alloc &) {
        const char message[] = "Could not allocate memory for runsolver\n";
        std::fputs(message, stderr);
        return record_failure(job, message, nullptr);
    }
}
