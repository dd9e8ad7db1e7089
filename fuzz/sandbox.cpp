/*
 * Creates one temporary working directory per process, writes harness input files into it, empties
 * it between runs and removes it at exit. enter_sandbox must run first, because clear_sandbox and
 * write_file build on the sandbox_path it sets. Each run then writes its files, calls the program
 * and clears the directory.
 */
#include "sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// Stays empty until enter_sandbox has made the directory, and the empty value means that no
// sandbox exists yet.
fs::path sandbox_path;

void remove_sandbox() {
    if (sandbox_path.empty()) return;
    std::error_code ignored;
    // Leaves the directory first, because it is the working directory being removed; errors are
    // ignored because the process is ending.
    fs::current_path(sandbox_path.parent_path(), ignored);
    fs::remove_all(sandbox_path, ignored);
}

bool unsafe_word(const std::string &word) {
    return word.find('/') != std::string::npos || word.find('\\') != std::string::npos ||
           word.find("..") != std::string::npos || word.find(':') != std::string::npos;
}

}  // namespace

void enter_sandbox() {
    // Later calls return at once, so every run of one process shares a single directory.
    if (!sandbox_path.empty()) return;
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/voran-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    sandbox_path = pattern;
    fs::current_path(sandbox_path);
    std::atexit(remove_sandbox);
    // Standard output is flushed before descriptor 1 is replaced, so text already buffered goes to
    // the old target and not to /dev/null.
    if (!std::getenv("FUZZ_VERBOSE")) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
}

void clear_sandbox() {
    std::fflush(stdout);
    std::error_code ignored;
    for (const auto &entry : fs::directory_iterator(sandbox_path, ignored))
        fs::remove_all(entry.path(), ignored);
}

void write_file(const std::string &relative, std::string_view bytes) {
    const fs::path path = sandbox_path / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> split_arguments(std::string_view input, std::string_view &rest) {
    // Input without a newline is all command line and leaves the file empty.
    const auto end = input.find('\n');
    std::string_view line = input.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty() && !unsafe_word(word)) words.push_back(word);
        word.clear();
    };
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\0')
            flush();
        else
            word += c;
    }
    flush();
    return words;
}

argv_builder::argv_builder(const char *program, const std::vector<std::string> &words) {
    storage_.reserve(words.size() + 1);
    storage_.emplace_back(program);
    storage_.insert(storage_.end(), words.begin(), words.end());
    // The pointers are taken only once storage_ is complete, so no later growth moves the strings
    // they point into.
    for (auto &s : storage_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

}  // namespace fuzz
