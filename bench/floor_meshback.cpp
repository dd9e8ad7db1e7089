// The I/O floor of meshback: reads the tokens of a solver file's NODES and
// ELEMENTS sections (numbers parsed as meshback parses them) and writes the
// GiD mesh lines meshback writes for them: every node as "%d %E %E %E\n" and
// every element of the default element types as "%d" + " %d" per GiD node +
// " %d\n" with the material number.  Nothing else is checked or kept.
//
//   floor_meshback <name>      reads <name>.vor, writes <name>.flavia.msh
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gnfo/real_text.h"
#include "prepconv/writer/number_format.h"

namespace {

// One exported GiD element type. A keyword matches when it is the six-character prefix plus one
// trailing letter from suffixes. order lists, counting from 1, which values of a record become the
// GiD nodes, and its size is also the Nnode written.
struct gid_type {
    const char *prefix;
    const char *suffixes;
    int dimension;
    const char *name;
    std::vector<int> order;
};

// Example: a QUAD08C record with nodes 11 12 13 14 15 16 17 18 is written with nodes 11 12 14 13
// 15 17 18 16.
const gid_type types[] = {
    {"TRIA06", "EFGMP", 2, "Triangle", {1, 2, 3, 4, 5, 6}},
    {"QUAD08", "CEFGMP", 2, "Quadrilateral", {1, 2, 4, 3, 5, 7, 8, 6}},
    {"TETR10", "EFGMP", 3, "Tetrahedra", {1, 2, 3, 4, 5, 6, 7, 10, 8, 9}},
    {"PRIS15", "EFGMP", 3, "prism", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"HEXA20", "CEFGMP", 3, "Hexahedra", {1, 2, 4, 3, 5, 6, 8, 7, 9, 12, 10, 11, 13, 14, 16, 15, 17, 20, 18, 19}},
};

const gid_type *exported(const std::string &keyword) {
    // Only seven-character keywords can match: "HEXA20C" gives Hexahedra, while "TRIA06C" gives
    // null because C is not among the triangle's suffixes.
    if (keyword.size() != 7) return nullptr;
    for (const gid_type &t : types)
        if (keyword.compare(0, 6, t.prefix) == 0 && std::strchr(t.suffixes, keyword[6])) return &t;
    return nullptr;
}

// The numbers of a record line after its "* n *" prefix.
template <class F>
void numbers_after_stars(const char *p, const char *end, F &&each) {
    // Skips up to and past the second '*', so the record number between the stars is never
    // reported; a line with fewer than two stars reports nothing.
    int stars = 0;
    while (p < end && stars < 2) stars += *p++ == '*';
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
        const char *start = p;
        while (p < end && *p != ' ' && *p != '\t' && *p != '\r') ++p;
        // Tokens starting with '&' are continuation marks, not numbers, and are skipped.
        if (p > start && *start != '&') each(start, static_cast<std::size_t>(p - start));
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor_meshback <name>\n");
        return 2;
    }
    const std::string name = argv[1];
    std::FILE *in = std::fopen((name + ".vor").c_str(), "rb");
    std::FILE *out = std::fopen((name + ".flavia.msh").c_str(), "w");
    if (!in || !out) {
        std::fprintf(stderr, "floor_meshback: cannot open the files of %s\n", name.c_str());
        return 2;
    }
    std::string text;
    {
        std::vector<char> buffer(1 << 20);
        std::size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) text.append(buffer.data(), got);
    }
    // Lines drive a state machine. Nothing counts before an exact NODES line. Node records count
    // until an ELEMENTS line, then group headers and element records until an END line, and
    // nothing after that.
    enum { before, in_nodes, in_elements, after } section = before;
    // Material names in the order first met; a group's material number is its position here,
    // counting from 1.
    std::vector<std::string> materials;
    const gid_type *group = nullptr;
    // group_index counts every group header, exported or not, so MESH names can skip numbers.
    // element_number and node_number are running counts from 1, not the numbers in the file.
    int material = 0, group_index = -1, element_number = 0, node_number = 0;
    bool first_group = true;
    std::vector<double> coordinates;   // x, y, z of every node
    std::vector<int> values;
    line_builder line;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!eol) eol = end;
        const char *line_end = eol;
        // A CRLF line end is trimmed so the exact keyword comparisons also match such lines.
        if (line_end > p && line_end[-1] == '\r') --line_end;
        const std::size_t length = static_cast<std::size_t>(line_end - p);
        if (section == before) {
            if (length == 5 && std::memcmp(p, "NODES", 5) == 0) section = in_nodes;
        } else if (section == in_nodes) {
            if (length == 8 && std::memcmp(p, "ELEMENTS", 8) == 0) {
                section = in_elements;
            } else if (length > 0 && *p == '*') {
                // Coordinates missing from the line stay 0, and those after the third are ignored.
                double xyz[3] = {0, 0, 0};
                int k = 0;
                numbers_after_stars(p, line_end, [&](const char *t, std::size_t n) {
                    if (k < 3) xyz[k++] = real_text_value(t, n);
                });
                coordinates.insert(coordinates.end(), xyz, xyz + 3);
            }
        } else if (section == in_elements) {
            if (length == 3 && std::memcmp(p, "END", 3) == 0) {
                section = after;
            } else if (length > 0 && *p == '*') {
                values.clear();
                // A record continues over lines that end with '&'.
                for (;;) {
                    numbers_after_stars(p, line_end, [&](const char *t, std::size_t n) {
                        int v = 0;
                        // On a token from_chars cannot read, v keeps 0 and 0 is still pushed, so
                        // later values keep their positions.
                        std::from_chars(t, t + n, v);
                        values.push_back(v);
                    });
                    // A record goes on when its line ends in '&', possibly followed by one more
                    // character such as a blank.
                    const bool more = line_end > p && (line_end[-1] == '&' || (line_end - p > 1 && line_end[-2] == '&'));
                    // At the end of the text the record ends with what has been read.
                    if (!more || eol >= end) break;
                    p = eol + 1;
                    eol = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                    if (!eol) eol = end;
                    line_end = eol;
                    if (line_end > p && line_end[-1] == '\r') --line_end;
                    // the continuation line has no stars: pretend two were read
                    values.reserve(values.size() + 16);
                    const char *q = p;
                    while (q < line_end) {
                        while (q < line_end && (*q == ' ' || *q == '\t')) ++q;
                        const char *s = q;
                        while (q < line_end && *q != ' ' && *q != '\t' && *q != '&') ++q;
                        if (q > s) {
                            int v = 0;
                            std::from_chars(s, q, v);
                            values.push_back(v);
                        }
                        while (q < line_end && *q == '&') ++q;
                    }
                    // Only a continuation line whose very last character is '&' carries the record
                    // on to a further line.
                    const bool again = line_end > p && line_end[-1] == '&';
                    if (!again) break;
                }
                // Records of types that are not exported are dropped, as are records with fewer
                // values than the type's GiD nodes; extra values are ignored.
                if (group && values.size() >= group->order.size()) {
                    line.i(++element_number, 0);
                    for (int k : group->order) line.chr(' ').i(values[static_cast<std::size_t>(k - 1)], 0);
                    line.chr(' ').i(material, 0).chr('\n').write(out);
                }
            } else if (length > 0 && *p >= 'A' && *p <= 'Z') {
                // Each header first closes the previous exported group's elements block.
                if (group) std::fputs("end elements\n", out);
                ++group_index;
                const char *space = static_cast<const char *>(std::memchr(p, ' ', length));
                const std::string keyword(p, space ? space : line_end);
                // A header without a second word keeps material 0.
                material = 0;
                if (space) {
                    const char *m = space + 1;
                    const char *m_end = static_cast<const char *>(std::memchr(m, ' ', static_cast<std::size_t>(line_end - m)));
                    const std::string mat(m, m_end ? m_end : line_end);
                    std::size_t k = 0;
                    while (k < materials.size() && materials[k] != mat) ++k;
                    if (k == materials.size()) materials.push_back(mat);
                    material = static_cast<int>(k) + 1;
                }
                // Example: a first group whose keyword is not in types, followed by a TRIA06E
                // group, gives a single MESH named "msh1".
                group = exported(keyword);
                if (group) {
                    std::fprintf(out, "\nMESH \"msh%d\" dimension %d Elemtype %s Nnode %d\n", group_index,
                                 group->dimension, group->name, static_cast<int>(group->order.size()));
                    std::fputs("coordinates\n", out);
                    // Only the first exported mesh holds the coordinate lines, numbered 1 up in
                    // file order; later meshes print an empty coordinates block and use the same
                    // node numbers.
                    if (first_group)
                        for (std::size_t k = 0; k < coordinates.size(); k += 3) {
                            line.i(++node_number, 0);
                            for (std::size_t c = 0; c < 3; ++c) line.chr(' ').e(coordinates[k + c], 0, true);
                            line.chr('\n').write(out);
                        }
                    first_group = false;
                    std::fputs("end coordinates\nelements\n", out);
                }
            }
        }
        p = eol + 1;
    }
    // Closes the last exported group; nothing is written here when no group was exported.
    if (group) std::fputs("end elements\n", out);
    std::fclose(in);
    std::fclose(out);
    return 0;
}
