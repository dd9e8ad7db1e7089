// tvrgraph harness: the first line of the input is the command line (blank
// separated words after the program name), the rest is the pattern file
// job/job.pat.  An empty first line runs "-i job -t 30 -f 1000".
#include "sandbox.h"
#include "tvrgraph/tvrgraph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::enter_sandbox();
    std::string_view file;
    auto words = fuzz::split_arguments(std::string_view(reinterpret_cast<const char *>(data), size), file);
    if (words.empty()) words = {"-i", "job", "-t", "30", "-f", "1000"};
    fuzz::write_file("job/job.pat", file);
    fuzz::argv_builder args("tvrgraph", words);
    tvrgraph_main(args.argc(), args.argv());
    fuzz::clear_sandbox();
    return 0;
}
