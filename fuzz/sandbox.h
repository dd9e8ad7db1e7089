// What every harness needs around one in-process run of a program: a private
// working directory, files written into it from the fuzz input, and a clean
// slate afterwards, so that no run leaves anything behind or sees what an
// earlier run wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Creates (once) a fresh directory under $TMPDIR (or /tmp), makes it the
// working directory, sends standard output to /dev/null (unless
// FUZZ_VERBOSE is set) and removes the directory when the process ends.
void enter_sandbox();

// Removes everything inside the sandbox directory.
void clear_sandbox();

// Writes bytes to a file relative to the sandbox, creating its directory.
void write_file(const std::string &relative, std::string_view bytes);

// Splits the first line of the input into argument words (blank separated)
// and returns the rest as the file.  Words that could name a place outside
// the sandbox (an absolute path, "..", a backslash) are dropped, so the
// program never writes or reads outside it.
std::vector<std::string> split_arguments(std::string_view input, std::string_view &rest);

// argv for a program: program name first, then the words, then a null.
class argv_builder {
public:
    argv_builder(const char *program, const std::vector<std::string> &words);
    int argc() const { return static_cast<int>(pointers_.size()) - 1; }
    char **argv() { return pointers_.data(); }

private:
    std::vector<std::string> storage_;
    std::vector<char *> pointers_;
};

}  // namespace fuzz

// The harness entry point, shared by libFuzzer and the replay program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
