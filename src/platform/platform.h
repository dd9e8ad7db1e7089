// What the launcher and the registry tool need from the operating system,
// behind one interface.  On Windows each operation is the native one; on
// POSIX systems the registry is a plain text file (registry_file.h), short
// path names are the paths themselves and the command interpreter is /bin/sh.
#pragma once

#include <memory>
#include <optional>
#include <string>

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
// the key does not exist or cannot be opened.
registry_key open_local_machine_key(const std::string &path);

// The data of the string value NAME of an open key, up to its first NUL;
// nothing when the value is missing or does not hold a string.  Values of
// any length are read whole.
std::optional<std::string> read_registry_string(const registry_key &key, const std::string &name);

// The short (8.3) form of an existing path, or the path itself when it has
// none or cannot be converted.
std::string short_path_name(const std::string &path);

// Runs COMMAND_LINE through the command interpreter, waits for it and
// returns its exit status; -1 when it could not be run or did not end
// normally.  Standard streams are flushed first so that output keeps its order.
int run_through_interpreter(const std::string &command_line);

// The command line that starts the solver vsolve of the installation in
// DIRECTORY on JOB: DIRECTORY\bin.WIN32\vsolve JOB vor on Windows; on POSIX
// the same layout with "/" separators, each word quoted for /bin/sh.
std::string solver_command_line(const std::string &directory, const std::string &job);

// The interpreter command whose echo appends one line to FILE (creating it
// when needed): the text LINE between double quotes, quotes included.
std::string append_quoted_line_command(const std::string &line, const std::string &file);
