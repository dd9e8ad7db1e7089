// The text file that stands for the local-machine registry where there is no
// Windows registry.  Its format (documented in docs/platform.md):
//
//   ; comment            (also "#"; blank lines are ignored)
//   [SOFTWARE\Talvern\VORAN]
//   CurrentVersion=7.2
//
// A line "[PATH]" starts a key; each "NAME=DATA" line below it sets a string
// value: NAME is everything before the first "=", DATA everything after it,
// both taken exactly (no trimming), so data may hold "=" and spaces.  A
// carriage return before the line end is dropped.  Key paths and value names
// match without regard to ASCII case, as in the Windows registry; empty path
// components (a trailing or doubled backslash) are ignored, a leading
// backslash names no key.  A key exists when a header names it or a key below
// it.  When a value is given more than once, the last one holds.  A NUL byte
// ends a value's data, as the registry's strings end at their first NUL; a
// header or a value name holding one names nothing and is ignored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct registry_file_value {
    std::string name;
    std::string data;
};

struct registry_file_key {
    std::string path;   // as written in the header
    std::string folded; // normalised path used for matching
    std::vector<registry_file_value> values;
};

struct registry_file {
    std::vector<registry_file_key> keys; // in file order
};

// Where the registry file is: $VORAN_REGISTRY when set, else /etc/voran/registry.
std::string registry_file_location();

// One line of the registry text (without its line end), classified.
struct registry_line {
    enum kind_t { other, header, value } kind = other; // other: ignored
    std::string_view path;             // header: the path as written
    std::optional<std::string> folded; // header: its normalised form; nothing when it names no key
    std::string_view name;             // value
    std::string_view data;             // value, up to its first NUL
};
registry_line classify_registry_line(std::string_view line);

registry_file parse_registry_text(std::string_view text);

// Calls ON_LINE with each line of the file LOCATION, read in binary and in
// pieces: memory holds no more than the longest line, whatever the file's
// size.  A missing or unreadable file, or one that is not a regular file (a
// FIFO, a device, a directory), has no lines: it is never waited on or read
// without end.  Throws fatal_error (standard error, status 1) when a line
// does not fit in memory.
void for_each_registry_file_line(const std::string &location,
                                 const std::function<void(std::string_view)> &on_line);

// Reads and parses the file (see for_each_registry_file_line); a file with no
// lines is an empty registry.
registry_file read_registry_file(const std::string &location);

// The normalised form of a key path (lower case, empty components dropped),
// or nothing when the path starts with a backslash.
std::optional<std::string> fold_registry_path(std::string_view path);

// Whether a header naming the key NAMED (normalised) makes the key FOLDED
// exist: NAMED is FOLDED itself or a key below it.
bool registry_header_makes_key_exist(const std::string &named, const std::string &folded);

// Whether the key FOLDED (a normalised path) exists in the registry.
bool registry_file_has_key(const registry_file &registry, const std::string &folded);

// The string values of the key FOLDED, later definitions replacing earlier
// ones (in the place of the first); time linear in the number of values.
std::vector<registry_file_value> registry_file_values(const registry_file &registry,
                                                      const std::string &folded);
