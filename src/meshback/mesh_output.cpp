#include "meshback/mesh_output.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

char *format_E(char *p, char *end, double value) {
    if (!std::isfinite(value)) {
        // "INF", "-NAN" and the like, spelled as the C library spells them.
        const int n = std::snprintf(p, static_cast<std::size_t>(end - p), "%E", value);
        return p + (n > 0 ? n : 0);
    }
    const auto result = std::to_chars(p, end, value, std::chars_format::scientific, 6);
    char *e = static_cast<char *>(std::memchr(p, 'e', static_cast<std::size_t>(result.ptr - p)));
    if (e) *e = 'E';
    return result.ptr;
}

namespace {

// Large meshes spend most of their writing time formatting numbers;
// std::to_chars produces the same digits as printf at a fraction of the cost.
void put_int(std::string &line, int value) {
    char digits[16];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void put_E(std::string &line, double value) {
    char digits[40];
    line.append(digits, format_E(digits, digits + sizeof digits, value));
}

}  // namespace

void print_coordinates(std::FILE *out, const vor_mesh &mesh, bool with_nodes) {
    std::fputs("coordinates\n", out);
    if (with_nodes) {
        // "%d %E %E %E\n"
        std::string line;
        int n = 0;
        for (const vor_node &node : mesh.nodes) {
            line.clear();
            put_int(line, ++n);
            line += ' ';
            put_E(line, node.x);
            line += ' ';
            put_E(line, node.y);
            line += ' ';
            put_E(line, node.z);
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), out);
        }
    }
    std::fputs("end coordinates\n", out);
}

int write_gid_mesh(std::FILE *out, const vor_mesh &mesh, const export_selection &selection) {
    int element_number = 0;  // counts the written elements only
    int left_out = 0;
    bool first_written = true;
    // An element line: "%d", " %d" per GiD node, " %d\n" with the material.
    std::string line;
    for (std::size_t i = 0; i < mesh.groups.size(); ++i) {
        const vor_group &group = *mesh.groups[i];
        // A skipped group still uses up its index in the MESH names.
        const element_type_entry *type = get_element_info(selection, group.keyword);
        if (!type) continue;
        std::fprintf(out, "\nMESH \"msh%d\" dimension %d Elemtype %s Nnode %d\n", static_cast<int>(i),
                     type->dimension, type->gid_type, type->nnode);
        print_coordinates(out, mesh, first_written);
        first_written = false;
        std::fputs("elements\n", out);
        for (const vor_element &e : group.elements) {
            if (e.count < type->positions_needed) {
                // Writing it would invent node numbers.
                std::printf("Element on line %d has %d node numbers, %s needs %d: not written.\n", e.line,
                            e.count, type->name, type->positions_needed);
                ++left_out;
                continue;
            }
            const int *values = group.values.data() + e.first;
            // A node number outside the node list (0, negative, beyond the
            // last node line) would give GiD a mesh it cannot show.
            int missing_node = 0;
            bool refers_to_missing = false;
            for (int k = 0; k < type->nnode && !refers_to_missing; ++k) {
                const int node = values[type->order[k] - 1];
                if (node < 1 || static_cast<std::size_t>(node) > mesh.nodes.size()) {
                    missing_node = node;
                    refers_to_missing = true;
                }
            }
            if (refers_to_missing) {
                std::printf("Element on line %d refers to node %d, which does not exist: not written.\n", e.line,
                            missing_node);
                ++left_out;
                continue;
            }
            line.clear();
            put_int(line, ++element_number);
            for (int k = 0; k < type->nnode; ++k) {
                line += ' ';
                put_int(line, values[type->order[k] - 1]);
            }
            line += ' ';
            put_int(line, group.material);
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), out);
        }
        std::fputs("end elements\n", out);
    }
    return left_out;
}
