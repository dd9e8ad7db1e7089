// Windows side of the platform layer: the native registry, short path names
// and the command interpreter of COMSPEC through the C runtime's system().
#include "platform/platform.h"

#include "gnfo/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

// The programs were 32-bit ones: read the registry view a 32-bit program sees
// (where a 32-bit installer of the solver writes), whatever this build's width.
static const REGSAM registry_view = KEY_WOW64_32KEY;

struct registry_key_state {
    HKEY handle;
};

void registry_key_closer::operator()(registry_key_state *key) const noexcept {
    if (key) RegCloseKey(key->handle);
    delete key;
}

std::optional<std::string> environment_variable(const char *name) {
    const char *value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void set_environment_variable_for_children(const std::string &name, const std::string &value) {
    // The C runtime's _putenv copies the assignment and also updates the
    // process environment that system() hands on to the interpreter.
    std::string assignment = name + "=" + value;
    if (_putenv(assignment.c_str()) != 0)
        fatal("Could not set " + name + " in the environment.\n", 1, true);
}

registry_key open_local_machine_key(const std::string &path) {
    HKEY handle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE | registry_view, &handle) !=
        ERROR_SUCCESS)
        return nullptr;
    registry_key key(new registry_key_state{handle});
    return key;
}

std::optional<std::string> read_registry_string(const registry_key &key, const std::string &name) {
    if (!key) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key->handle, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return std::nullopt;
    std::vector<char> data;
    for (int attempt = 0; attempt < 8; ++attempt) { // the value may grow between the calls
        data.assign(static_cast<size_t>(size) + 1, '\0');
        DWORD got = size;
        LONG result = RegQueryValueExA(key->handle, name.c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE *>(data.data()), &got);
        if (result == ERROR_SUCCESS) {
            std::string text(data.data(), got);
            return text.substr(0, text.find('\0'));
        }
        if (result != ERROR_MORE_DATA) return std::nullopt;
        size = got;
    }
    return std::nullopt;
}

std::string short_path_name(const std::string &path) {
    DWORD needed = GetShortPathNameA(path.c_str(), nullptr, 0);
    if (needed == 0) return path;
    std::vector<char> buffer(needed);
    DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), needed);
    if (length == 0 || length >= needed) return path;
    return std::string(buffer.data(), length);
}

int run_through_interpreter(const std::string &command_line) {
    std::fflush(nullptr);
    return std::system(command_line.c_str());
}

std::string solver_command_line(const std::string &directory, const std::string &job) {
    return directory + "\\bin.WIN32\\vsolve " + job + " vor";
}

std::string append_quoted_line_command(const std::string &line, const std::string &file) {
    return "echo \"" + line + "\">>" + file;
}
