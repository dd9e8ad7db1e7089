// meshback harness: the first line of the input is the command line (blank
// separated words after the program name), the rest is the solver file
// job.vor.  An empty first line runs "-i job".
#include "meshback/meshback.h"
#include "sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::enter_sandbox();
    std::string_view file;
    auto words = fuzz::split_arguments(std::string_view(reinterpret_cast<const char *>(data), size), file);
    if (words.empty()) words = {"-i", "job"};
    fuzz::write_file("job.vor", file);
    fuzz::argv_builder args("meshback", words);
    meshback_main(args.argc(), args.argv());
    fuzz::clear_sandbox();
    return 0;
}
