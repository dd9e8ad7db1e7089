#include "platform/registry_file.h"

#include "gnfo/fatal.h"

#include <cstdlib>

namespace {

char fold_char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string fold_name(std::string_view name) {
    std::string folded(name);
    for (char &c : folded) c = fold_char(c);
    return folded;
}

} // namespace

std::string registry_file_location() {
    const char *location = std::getenv("VORAN_REGISTRY");
    return location ? std::string(location) : std::string("/etc/voran/registry");
}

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

registry_file parse_registry_text(std::string_view text) {
    registry_file registry;
    registry_file_key *current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.size() >= 2 && line.back() == ']') {
            std::string_view path = line.substr(1, line.size() - 2);
            std::optional<std::string> folded = fold_registry_path(path);
            // A header that names no key still ends the previous key.
            current = nullptr;
            if (folded) {
                registry.keys.push_back({std::string(path), *folded, {}});
                current = &registry.keys.back();
            }
            continue;
        }
        size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) continue;
        current->values.push_back(
            {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
    }
    return registry;
}

registry_file read_registry_file(const std::string &location) {
    file_ptr file(std::fopen(location.c_str(), "rb"));
    if (!file) return {};
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, n);
    return parse_registry_text(text);
}

bool registry_file_has_key(const registry_file &registry, const std::string &folded) {
    if (folded.empty()) return true; // the root itself
    for (const registry_file_key &key : registry.keys) {
        if (key.folded == folded) return true;
        if (key.folded.size() > folded.size() && key.folded.compare(0, folded.size(), folded) == 0 &&
            key.folded[folded.size()] == '\\')
            return true;
    }
    return false;
}

std::vector<registry_file_value> registry_file_values(const registry_file &registry,
                                                      const std::string &folded) {
    std::vector<registry_file_value> values;
    for (const registry_file_key &key : registry.keys) {
        if (key.folded != folded) continue;
        for (const registry_file_value &value : key.values) {
            std::string name = fold_name(value.name);
            bool replaced = false;
            for (registry_file_value &held : values) {
                if (fold_name(held.name) == name) {
                    held = value;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) values.push_back(value);
        }
    }
    return values;
}
