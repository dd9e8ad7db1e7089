/*
 * Reads the text file that the POSIX platform layer uses as its registry: lines of [path] headers,
 * NAME=data values, and comments that start with ';' or '#'. classify_registry_line sorts out one
 * line, and for_each_registry_file_line streams a file's lines to a callback. registry_builder
 * collects those lines into a registry_file, which registry_file_has_key and registry_file_values
 * then query. Key paths are compared in folded form, ASCII lower case with empty components
 * dropped, so lookups ignore case and doubled backslashes.
 */
#include "platform/registry_file.h"

#include "gnfo/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <sys/stat.h>
#include <unordered_map>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Only A to Z are folded; every other byte, non-ASCII ones included, is compared as it is.
char fold_char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string fold_name(std::string_view name) {
    std::string folded(name);
    for (char &c : folded) c = fold_char(c);
    return folded;
}

// Opens LOCATION for reading when it is a regular file: a FIFO, a device or
// a directory is no registry (reading one would wait or never end).
file_ptr open_regular_file(const std::string &location) {
#ifdef _WIN32
    file_ptr file(std::fopen(location.c_str(), "rb"));
    struct _stat64 status;
    if (!file || _fstat64(_fileno(file.get()), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return nullptr;
    return file;
#else
    // Opening a FIFO waits for a writer unless it is opened without waiting.
    int descriptor = ::open(location.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    // fdopen takes over the descriptor only when it succeeds, so the descriptor is closed here
    // when it fails.
    file_ptr file(::fdopen(descriptor, "rb"));
    if (!file) ::close(descriptor);
    return file;
#endif
}

} // namespace

std::string registry_file_location() {
    const char *location = std::getenv("VORAN_REGISTRY");
    return location ? std::string(location) : std::string("/etc/voran/registry");
}

// A leading backslash is refused, the root is the empty string, and empty components vanish, so
// "A\\B\" folds to "a\b". The loop runs until start passes the size so that the last component,
// which has no backslash after it, is still taken.
std::optional<std::string> fold_registry_path(std::string_view path) {
    if (!path.empty() && path.front() == '\\') return std::nullopt;
    std::string folded;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (!folded.empty()) folded += '\\';
            folded += fold_name(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return folded;
}

registry_line classify_registry_line(std::string_view line) {
    registry_line classified;
    // The CR of a CRLF line end is dropped, so files written with Windows line ends are classified
    // the same way.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') return classified;
    // A header needs brackets at both ends. "[]" names the root, because its empty path folds to
    // the empty string.
    if (line.front() == '[' && line.size() >= 2 && line.back() == ']') {
        classified.kind = registry_line::header;
        classified.path = line.substr(1, line.size() - 2);
        // A name holding a NUL can neither be asked for nor made in the registry.
        if (classified.path.find('\0') == std::string_view::npos)
            classified.folded = fold_registry_path(classified.path);
        return classified;
    }
    // The name ends at the first '=', so the data may hold '=' but the name cannot: "a=b=c" gives
    // name "a" and data "b=c". Blanks are kept, so "a = b" has the name "a ". A line with no '='
    // is ignored.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return classified;
    std::string_view name = line.substr(0, equals);
    if (name.find('\0') != std::string_view::npos) return classified;
    classified.kind = registry_line::value;
    classified.name = name;
    // The registry's strings end at their first NUL.
    std::string_view data = line.substr(equals + 1);
    classified.data = data.substr(0, data.find('\0'));
    return classified;
}

namespace {

// Builds the registry line by line.
class registry_builder {
  public:
    // Values that come before the first header, or after a header whose path could not be folded,
    // are dropped because current_ is null then.
    void add_line(std::string_view line) {
        registry_line classified = classify_registry_line(line);
        if (classified.kind == registry_line::header) {
            // A header that names no key still ends the previous key.
            current_ = nullptr;
            if (classified.folded) {
                registry_.keys.push_back({std::string(classified.path), std::move(*classified.folded), {}});
                current_ = &registry_.keys.back();
            }
        } else if (classified.kind == registry_line::value && current_ != nullptr) {
            current_->values.push_back({std::string(classified.name), std::string(classified.data)});
        }
    }
    registry_file take() { return std::move(registry_); }

  private:
    registry_file registry_;
    registry_file_key *current_ = nullptr; // the key whose values follow; re-taken after each push_back
};

} // namespace

// The text is split on LF only. A final LF yields no empty trailing line, and empty lines in
// between are handed on for classify_registry_line to skip.
registry_file parse_registry_text(std::string_view text) {
    registry_builder builder;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        builder.add_line(text.substr(start, end - start));
        start = end + 1;
    }
    return builder.take();
}

void for_each_registry_file_line(const std::string &location,
                                 const std::function<void(std::string_view)> &on_line) {
    // Binary: every byte is taken as it is, on every platform (0x1A ends nothing).
    file_ptr file = open_regular_file(location);
    if (!file) return;
    try {
        std::string pending; // the start of a line that goes on in the next piece
        std::vector<char> piece(65536);
        size_t n;
        // A line that lies wholly inside one piece goes to on_line as a view with no copy. Only a
        // line split across pieces is gathered in pending, so memory grows with the longest line,
        // not with the file. A read error ends the loop just as the end of the file does.
        while ((n = std::fread(piece.data(), 1, piece.size(), file.get())) > 0) {
            std::string_view text(piece.data(), n);
            size_t start = 0;
            for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
                if (pending.empty()) {
                    on_line(text.substr(start, end - start));
                } else {
                    pending.append(text.substr(start, end - start));
                    on_line(pending);
                    pending.clear();
                }
            }
            pending.append(text.substr(start));
        }
        // This delivers the last line when the file does not end with LF.
        if (!pending.empty()) on_line(pending);
    } catch (const std::bad_alloc &) {
        fatal("Could not allocate memory for the registry file " + location + "\n", 1, true);
    }
}

// A missing or non-regular file gives an empty registry.
registry_file read_registry_file(const std::string &location) {
    registry_builder builder;
    for_each_registry_file_line(location, [&builder](std::string_view line) { builder.add_line(line); });
    return builder.take();
}

// A header also makes every ancestor key exist: "a\b\c" makes "a\b" exist, but "a\bc" does not,
// because the next character must be a backslash.
bool registry_header_makes_key_exist(const std::string &named, const std::string &folded) {
    return named == folded || (named.size() > folded.size() && named.compare(0, folded.size(), folded) == 0 &&
                               named[folded.size()] == '\\');
}

bool registry_file_has_key(const registry_file &registry, const std::string &folded) {
    if (folded.empty()) return true; // the root itself
    for (const registry_file_key &key : registry.keys)
        if (registry_header_makes_key_exist(key.folded, folded)) return true;
    return false;
}

// Every section whose header folds to this path contributes its values, in file order. Names are
// matched in folded form, so a later "X" replaces an earlier "x" at the place where the name first
// appeared, bringing the later spelling and data.
std::vector<registry_file_value> registry_file_values(const registry_file &registry,
                                                      const std::string &folded) {
    std::vector<registry_file_value> values;
    std::unordered_map<std::string, size_t> index_of_name; // folded value name -> its place in values
    for (const registry_file_key &key : registry.keys) {
        if (key.folded != folded) continue;
        for (const registry_file_value &value : key.values) {
            auto [held, added] = index_of_name.try_emplace(fold_name(value.name), values.size());
            if (added) values.push_back(value);
            else values[held->second] = value;
        }
    }
    return values;
}
