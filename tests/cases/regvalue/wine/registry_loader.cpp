// Test helper of the Windows build, run under Wine before the registry cases:
//
//   registry_loader FILE ROOT...   deletes each key ROOT (with everything below
//                                  it) and creates the keys and string values
//                                  of the registry text FILE (a missing FILE
//                                  creates nothing)
//   registry_loader --short PATH   prints the short form of PATH
//
// Keys go where the programs read them: the local-machine root as a 32-bit
// program sees it.
#include "gnfo/fatal.h"
#include "platform/platform.h"
#include "platform/registry_file.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

const REGSAM view = KEY_WOW64_32KEY;

bool delete_tree(const std::string &root) {
    size_t cut = root.rfind('\\');
    std::string parent = cut == std::string::npos ? std::string() : root.substr(0, cut);
    std::string leaf = cut == std::string::npos ? root : root.substr(cut + 1);
    HKEY handle;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, parent.c_str(), 0, KEY_ALL_ACCESS | view, &handle);
    if (result == ERROR_FILE_NOT_FOUND) return true;
    if (result != ERROR_SUCCESS) return false;
    result = RegDeleteTreeA(handle, leaf.c_str());
    RegCloseKey(handle);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

bool create_key(const registry_file_key &key) {
    HKEY handle;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view,
                        nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    bool ok = true;
    for (const registry_file_value &value : key.values) {
        ok = ok && RegSetValueExA(handle, value.name.c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE *>(value.data.c_str()),
                                  static_cast<DWORD>(value.data.size() + 1)) == ERROR_SUCCESS;
    }
    RegCloseKey(handle);
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::string(argv[1]) == "--short") {
        std::printf("%s", short_path_name(argv[2]).c_str());
        return 0;
    }
    if (argc < 2) {
        std::fputs("Usage: registry_loader FILE ROOT... | registry_loader --short PATH\n", stderr);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        if (!delete_tree(argv[i])) {
            std::fprintf(stderr, "registry_loader: cannot delete %s\n", argv[i]);
            return 1;
        }
    }
    registry_file registry = read_registry_file(argv[1]);
    for (const registry_file_key &key : registry.keys) {
        if (!create_key(key)) {
            std::fprintf(stderr, "registry_loader: cannot create %s\n", key.path.c_str());
            return 1;
        }
    }
    return 0;
}
