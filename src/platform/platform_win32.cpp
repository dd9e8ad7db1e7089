// Windows side of the platform layer: the native registry, short path names
// and programs started with CreateProcess.
#include "platform/platform.h"

#include "gnfo/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

const char platform_line_end[] = "\r\n";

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
    // CreateProcess hands on the process environment; the C runtime keeps a
    // copy of its own that getenv reads: both are set.
    std::string assignment = name + "=" + value;
    if (!SetEnvironmentVariableA(name.c_str(), value.c_str()) || _putenv(assignment.c_str()) != 0)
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

std::string solver_program(const std::string &directory) {
    return directory + "\\bin.WIN32\\vsolve.exe";
}

namespace {

std::string system_message(DWORD error) {
    char *text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : "error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

} // namespace

program_outcome run_program(const std::string &program, const std::vector<std::string> &arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // CreateProcess may write into the command line it is given.
    std::string line = windows_command_line(words);
    std::vector<char> command(line.begin(), line.end());
    command.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};

    std::fflush(nullptr);
    program_outcome outcome;
    // The program is named apart from the command line, so its path is taken
    // as given (relative to the working directory) and never searched for.
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        outcome.kind = program_outcome::not_started;
        outcome.reason = system_message(GetLastError());
        return outcome;
    }
    CloseHandle(process.hThread);
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &code)) {
        outcome.kind = program_outcome::not_started;
        outcome.reason = system_message(GetLastError());
    } else {
        outcome.kind = program_outcome::exited;
        outcome.code = static_cast<int>(code);
    }
    CloseHandle(process.hProcess);
    return outcome;
}
