// Driver of the solver file parser.
#include "meshback/read_vor.h"

#include "meshback/read_vor_scanner.h"
#include "read_vor.tab.h"

int lookup_material(vor_mesh &mesh, const std::string &name) {
    // A file has a handful of materials; a linear search over them is enough.
    for (std::size_t i = 0; i < mesh.materials.size(); ++i)
        if (mesh.materials[i] == name) return static_cast<int>(i) + 1;
    mesh.materials.push_back(name);
    return static_cast<int>(mesh.materials.size());
}

void print_parse_error(const char *const *expected, int count, int line, bool at_end_of_input) {
    std::fputs("parse error", stdout);
    for (int i = 0; i < count; ++i) std::printf("%s`%s'", i == 0 ? ", expecting " : " or ", expected[i]);
    if (at_end_of_input)
        std::fputs(" (at end of input)\n", stdout);
    else
        std::printf(" (line %d)\n", line);
}

namespace {

// Releases the scanner's buffers on every way out, so the next file starts
// from a clean state.
struct scanner_session {
    explicit scanner_session(std::FILE *in) { vor_scanner_begin(in); }
    ~scanner_session() { vor_scanner_end(); }
    scanner_session(const scanner_session &) = delete;
    scanner_session &operator=(const scanner_session &) = delete;
};

}  // namespace

int read_vor_file(std::FILE *in, vor_mesh &mesh) {
    vor_reader reader{mesh};
    scanner_session session(in);
    // Each run either accepts the file at its end or stops at an error; the
    // next run goes on from the token after the error.  Every run reads at
    // least one token, so the loop ends.
    do {
        vorparse(reader);
    } while (!vor_scanner_at_eof());
    return reader.errors;
}
