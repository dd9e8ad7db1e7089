// prepconv harness: the input is a whole data file job.dat; the run is the
// whole conversion (reader, model completion, materials, mesh steps and
// writers) in a private directory that is emptied after every run.
#include <new>

#include "gnfo/fatal.h"
#include "prepconv/convert.h"
#include "sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::enter_sandbox();
    fuzz::write_file("job.dat", std::string_view(reinterpret_cast<const char *>(data), size));
    // Jobs with boundary elements copy the user's QEL template after the
    // generated part.
    fuzz::write_file("default.qel", "END\n");
    try {
        convert_job("job");
    } catch (const fatal_error &error) {
        report_fatal(error);
    } catch (const std::bad_alloc &) {
        // prepconv_main reports it as one line; what matters here is that
        // nothing crashed on the way.
    }
    fuzz::clear_sandbox();
    return 0;
}
