// POSIX side of the platform layer: the registry is a text file, a path is
// its own short form and the command interpreter is /bin/sh.
#include "platform/platform.h"

#include "gnfo/fatal.h"
#include "platform/registry_file.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

struct registry_key_state {
    std::vector<registry_file_value> values; // read when the key was opened
};

void registry_key_closer::operator()(registry_key_state *key) const noexcept {
    delete key;
}

namespace {

// Quotes one word for /bin/sh so that it reaches the command unchanged.
std::string shell_quoted(const std::string &word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    quoted += '\'';
    return quoted;
}

bool same_name(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> environment_variable(const char *name) {
    const char *value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void set_environment_variable_for_children(const std::string &name, const std::string &value) {
    if (setenv(name.c_str(), value.c_str(), 1) != 0)
        fatal("Could not set " + name + " in the environment.\n", 1, true);
}

registry_key open_local_machine_key(const std::string &path) {
    std::optional<std::string> folded = fold_registry_path(path);
    if (!folded) return nullptr;
    registry_file registry = read_registry_file(registry_file_location());
    if (!registry_file_has_key(registry, *folded)) return nullptr;
    registry_key key(new registry_key_state);
    key->values = registry_file_values(registry, *folded);
    return key;
}

std::optional<std::string> read_registry_string(const registry_key &key, const std::string &name) {
    if (!key) return std::nullopt;
    for (const registry_file_value &value : key->values) {
        if (same_name(value.name, name)) {
            // The Windows registry hands a string back up to its first NUL.
            return value.data.substr(0, value.data.find('\0'));
        }
    }
    return std::nullopt;
}

std::string short_path_name(const std::string &path) {
    return path;
}

int run_through_interpreter(const std::string &command_line) {
    std::fflush(nullptr);
    int status = std::system(command_line.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string solver_command_line(const std::string &directory, const std::string &job) {
    return shell_quoted(directory + "/bin.WIN32/vsolve") + " " + shell_quoted(job) + " vor";
}

std::string append_quoted_line_command(const std::string &line, const std::string &file) {
    return "echo " + shell_quoted("\"" + line + "\"") + " >>" + shell_quoted(file);
}
