// Driver of the solver file parser.
#include "meshback/read_vor.h"

#include <functional>
#include <string_view>

#include "meshback/read_vor_scanner.h"
#include "read_vor.tab.h"

namespace {

std::size_t name_hash(const std::string &name) { return std::hash<std::string_view>{}(name); }

// The slot of `name` in a table of a power-of-two size: the slot holding its
// number, or the empty slot where it belongs.
std::size_t material_slot(const std::vector<std::uint32_t> &slots, const std::vector<std::string> &materials,
                          const std::string &name, std::size_t hash) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        if (slots[at] == 0 || materials[slots[at] - 1] == name) return at;
}

}  // namespace

int lookup_material(vor_reader &reader, const std::string &name) {
    // Material numbers are positions in order of first appearance.  A file
    // may give every group a material of its own (a model of many parts):
    // the names are found through a hash table of their numbers, which keeps
    // the names themselves in the list, in order.
    std::vector<std::string> &materials = reader.mesh.materials;
    std::vector<std::uint32_t> &slots = reader.material_slots;
    if (2 * (materials.size() + 1) > slots.size()) {
        std::vector<std::uint32_t> larger(slots.empty() ? 16 : 2 * slots.size(), 0);
        for (std::size_t i = 0; i < materials.size(); ++i)
            larger[material_slot(larger, materials, materials[i], name_hash(materials[i]))] =
                static_cast<std::uint32_t>(i + 1);
        slots.swap(larger);
    }
    const std::size_t at = material_slot(slots, materials, name, name_hash(name));
    if (slots[at] == 0) {
        materials.push_back(name);
        slots[at] = static_cast<std::uint32_t>(materials.size());
    }
    return static_cast<int>(slots[at]);
}

void add_group(vor_reader &reader, int keyword, int material, int line) {
    auto group = std::make_unique<vor_group>();
    group->keyword = keyword;
    group->material = material;
    group->line = line;
    reader.mesh.groups.push_back(std::move(group));
}

void print_parse_error(const char *const *expected, int count, int line) {
    std::fputs("parse error", stdout);
    for (int i = 0; i < count; ++i) std::printf("%s`%s'", i == 0 ? ", expecting " : " or ", expected[i]);
    std::printf(" (line %d)\n", line);
}

namespace {

// Reads the tokens up to the end of the line that an error interrupted.
void skip_rest_of_line(vor_scanner &scanner, bool nodes_section) {
    for (;;) {
        // A NODES or ELEMENTS inside the line sets the scanner's section;
        // the line end and the lines it takes along belong to the section
        // that reading goes on in.
        scanner.set_nodes_section(nodes_section);
        VORSTYPE value;
        const int token = vorlex(&value, scanner);
        if (token == yy_ID) delete value.word.text;
        if (token == yy_EOL || token == 0) return;
    }
}

// After a run that stopped at an error: chooses the token that starts the
// next run and reads what is left of the bad line.  Out of line: it runs
// only after errors.
__attribute__((cold, noinline)) void prepare_next_run(vor_reader &reader, vor_scanner &scanner) {
    switch (reader.stop) {
    case vor_stop::at_nodes:
        // The keyword was read by the run that stopped; the next run takes
        // it as its first token, as at the start of a file.
        reader.section = vor_section::preamble;
        reader.resume = yy_NODES;
        return;
    case vor_stop::at_elements:
        reader.section = vor_section::preamble;
        reader.resume = yy_RESUME_AT_ELEMENTS;
        return;
    case vor_stop::in_line:
    case vor_stop::line_ended:
        break;
    }
    switch (reader.section) {
    case vor_section::preamble: reader.resume = 0; break;
    case vor_section::nodes: reader.resume = yy_RESUME_NODES; break;
    case vor_section::elements:
        // The element lines after a bad group header (or before any header)
        // must not join the group before it: they go to a group that is
        // never written.
        if (reader.in_header || reader.mesh.groups.empty())
            add_group(reader, -1, 0, scanner.token_line());
        reader.resume = yy_RESUME_ELEMENTS;
        break;
    case vor_section::trailer: reader.resume = yy_RESUME_TRAILER; break;
    }
    const bool nodes_section = reader.section == vor_section::nodes;
    if (reader.stop == vor_stop::in_line) skip_rest_of_line(scanner, nodes_section);
    scanner.set_nodes_section(nodes_section);
}

}  // namespace

int read_vor_file(std::FILE *in, vor_mesh &mesh) {
    // The reader and its scanner are this read's own: nothing is shared
    // with another read.
    vor_reader reader{mesh};
    vor_scanner scanner(in);
    // Each run either accepts the file at its end or stops at an error, and
    // every run reads at least one token of the input, so the loop ends.
    for (;;) {
        reader.line_count = no_element_line;
        reader.in_header = false;
        reader.stop = vor_stop::in_line;
        if (vorparse(reader, scanner) == 0 || scanner.at_eof()) break;
        prepare_next_run(reader, scanner);
        if (scanner.at_eof()) break;
    }
    return reader.errors;
}
