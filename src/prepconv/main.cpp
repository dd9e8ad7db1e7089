#include <cstring>

#include "prepconv/check/model_check.h"
#include "prepconv/convert.h"

int main(int argc, char **argv) {
    // `prepconv --check job [--svg]` looks at the model and writes no solver file.
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) return model_check_main(argc, argv);
    return prepconv_main(argc, argv);
}
