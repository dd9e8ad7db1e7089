#include "regvalue/regvalue.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>

#ifndef VORAN_TOOLS_VERSION
#define VORAN_TOOLS_VERSION "unknown"
#endif

namespace {

const char usage[] =
    "Usage: regvalue ROOT KEY VALUE\n"
    "Prints the string value VALUE of the key KEY under HKEY_LOCAL_MACHINE (ROOT is not used),\n"
    "without a line end; the status is 1 when the key does not exist.\n"
    "       regvalue --help | --version\n";

} // namespace

int regvalue_main(int argc, char **argv) {
    // A lone --help or --version is the only call with other than three arguments.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("regvalue " VORAN_TOOLS_VERSION "\n", stdout);
        return 0;
    }
    if (argc != 4) return 1;
    registry_key key = open_local_machine_key(argv[2]);
    if (!key) return 1;
    // A missing or non-string value prints nothing; the key was found, so the
    // scripts still get status 0.
    if (std::optional<std::string> value = read_registry_string(key, argv[3]))
        std::printf("%s", value->c_str());
    std::fflush(stdout);
    return 0;
}
