// POSIX side of the platform layer: the registry is a text file, a path is
// its own short form and programs are started with posix_spawn.
#include "platform/platform.h"

#include "gnfo/fatal.h"
#include "platform/registry_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <string_view>
#include <utility>

extern char **environ;

const char platform_line_end[] = "\n";

// The registry file is read afresh, line by line, for each question: memory
// holds one line at a time however many values the file has.
struct registry_key_state {
    std::string location; // the registry file
    std::string folded;   // the key's normalised path
};

void registry_key_closer::operator()(registry_key_state *key) const noexcept {
    delete key;
}

namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// While the solver runs, an interrupt from the terminal (Ctrl-C) is for the
// solver alone, as with the C library's system(): the launcher lives on to
// record the failure.  The previous handlers come back when the guard goes.
class interrupts_left_to_the_child {
  public:
    interrupts_left_to_the_child() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &saved_interrupt_);
        sigaction(SIGQUIT, &ignore, &saved_quit_);
    }
    ~interrupts_left_to_the_child() {
        sigaction(SIGINT, &saved_interrupt_, nullptr);
        sigaction(SIGQUIT, &saved_quit_, nullptr);
    }
    interrupts_left_to_the_child(const interrupts_left_to_the_child &) = delete;
    interrupts_left_to_the_child &operator=(const interrupts_left_to_the_child &) = delete;

  private:
    struct sigaction saved_interrupt_ {};
    struct sigaction saved_quit_ {};
};

// Spawn attributes that give the child the default action for the signals
// the launcher ignores meanwhile.
class default_interrupts_attributes {
  public:
    default_interrupts_attributes() {
        ok_ = posix_spawnattr_init(&attributes_) == 0;
        if (!ok_) return;
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~default_interrupts_attributes() {
        if (ok_) posix_spawnattr_destroy(&attributes_);
    }
    default_interrupts_attributes(const default_interrupts_attributes &) = delete;
    default_interrupts_attributes &operator=(const default_interrupts_attributes &) = delete;
    const posix_spawnattr_t *get() const { return ok_ ? &attributes_ : nullptr; }

  private:
    posix_spawnattr_t attributes_;
    bool ok_ = false;
};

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
    // The root always exists; any other key when a header names it or a key below it.
    bool exists = folded->empty();
    const std::string location = registry_file_location();
    for_each_registry_file_line(location, [&](std::string_view line) {
        if (exists) return;
        registry_line classified = classify_registry_line(line);
        if (classified.kind == registry_line::header && classified.folded)
            exists = registry_header_makes_key_exist(*classified.folded, *folded);
    });
    if (!exists) return nullptr;
    return registry_key(new registry_key_state{location, std::move(*folded)});
}

std::optional<std::string> read_registry_string(const registry_key &key, const std::string &name) {
    if (!key) return std::nullopt;
    // One walk over the file: the last definition of the name in the key holds.
    std::optional<std::string> found;
    bool in_key = false;
    for_each_registry_file_line(key->location, [&](std::string_view line) {
        registry_line classified = classify_registry_line(line);
        if (classified.kind == registry_line::header)
            in_key = classified.folded && *classified.folded == key->folded;
        else if (classified.kind == registry_line::value && in_key && same_name(classified.name, name))
            found.emplace(classified.data);
    });
    return found;
}

std::string short_path_name(const std::string &path) {
    return path;
}

std::string solver_program(const std::string &directory) {
    return directory + "/bin.WIN32/vsolve";
}

program_outcome run_program(const std::string &program, const std::vector<std::string> &arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    program_outcome outcome;
    default_interrupts_attributes attributes;
    interrupts_left_to_the_child interrupts;
    pid_t child;
    // The path is taken as given (relative to the working directory), never
    // searched for in PATH.
    int error = posix_spawn(&child, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    if (error != 0) {
        outcome.kind = program_outcome::not_started;
        outcome.reason = std::strerror(error);
        return outcome;
    }
    int status;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) {
            outcome.kind = program_outcome::not_started;
            outcome.reason = std::strerror(errno);
            return outcome;
        }
    }
    if (WIFEXITED(status)) {
        outcome.kind = program_outcome::exited;
        outcome.code = WEXITSTATUS(status);
    } else {
        outcome.kind = program_outcome::killed;
        outcome.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return outcome;
}
