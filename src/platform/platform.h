// What the launcher and the registry tool need from the operating system,
// behind one interface.  On Windows each operation is the native one; on
// POSIX systems the registry is a plain text file (registry_file.h) and short
// path names are the paths themselves.  Programs are started directly, never
// through a command interpreter: names from the user (a job, a directory)
// are data, whatever characters they hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The line end of the platform's text files: what a text-mode stream or the
// command interpreter's echo writes ("\r\n" on Windows, "\n" elsewhere).
extern const char platform_line_end[];

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> environment_variable(const char *name);

// Sets NAME=VALUE in this process's environment so that every child process
// started afterwards inherits it.  Throws fatal_error (standard error) when
// the environment cannot be changed.
void set_environment_variable_for_children(const std::string &name, const std::string &value);

// An open key of the local-machine registry, opened for querying values
// only and closed when the handle goes.
struct registry_key_state;
struct registry_key_closer {
    void operator()(registry_key_state *key) const noexcept;
};
using registry_key = std::unique_ptr<registry_key_state, registry_key_closer>;

// Opens PATH (backslash-separated, under the local-machine root); null when
// the key does not exist or cannot be opened.  On POSIX, throws fatal_error
// (standard error, status 1) when a line of the registry file does not fit
// in memory; so does read_registry_string.
registry_key open_local_machine_key(const std::string &path);

// The data of the string value NAME of an open key, up to its first NUL;
// nothing when the value is missing or does not hold a string.  Values of
// any length are read whole.
std::optional<std::string> read_registry_string(const registry_key &key, const std::string &name);

// The short (8.3) form of an existing path, or the path itself when it has
// none or cannot be converted.
std::string short_path_name(const std::string &path);

// The solver executable of the installation in DIRECTORY:
// DIRECTORY\bin.WIN32\vsolve.exe on Windows, DIRECTORY/bin.WIN32/vsolve on POSIX.
std::string solver_program(const std::string &directory);

// How a started program ended.
struct program_outcome {
    enum kind_t { exited, killed, not_started } kind = not_started;
    int code = 0;       // exit status (exited) or signal number (killed)
    std::string reason; // why it could not be started (not_started)
    bool succeeded() const { return kind == exited && code == 0; }
};

// Starts PROGRAM (a path, not searched for) with ARGUMENTS as its arguments
// after the program name, each reaching it as exactly one argument, waits for
// it and tells how it ended.  The child inherits the environment and the
// standard streams; these are flushed first so that output keeps its order.
program_outcome run_program(const std::string &program, const std::vector<std::string> &arguments);

// The Windows command line whose splitting by the C runtime gives back
// ARGUMENTS exactly (ARGUMENTS[0] being the program name), for CreateProcess.
// Built on every platform so that its rules are tested everywhere.
std::string windows_command_line(const std::vector<std::string> &arguments);
