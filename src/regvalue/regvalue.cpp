#include "regvalue/regvalue.h"

#include "platform/platform.h"

#include <cstdio>

int regvalue_main(int argc, char **argv) {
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
