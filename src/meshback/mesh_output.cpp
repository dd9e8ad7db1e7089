#include "meshback/mesh_output.h"

void print_coordinates(std::FILE *out, const vor_mesh &mesh, bool with_nodes) {
    std::fputs("coordinates\n", out);
    if (with_nodes) {
        int n = 0;
        for (const vor_node &node : mesh.nodes) std::fprintf(out, "%d %E %E %E\n", ++n, node.x, node.y, node.z);
    }
    std::fputs("end coordinates\n", out);
}

int write_gid_mesh(std::FILE *out, const vor_mesh &mesh, const export_selection &selection) {
    int element_number = 0;  // counts the written elements only
    int left_out = 0;
    bool first_written = true;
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
            std::fprintf(out, "%d", ++element_number);
            for (int k = 0; k < type->nnode; ++k) std::fprintf(out, " %d", values[type->order[k] - 1]);
            std::fprintf(out, " %d\n", group.material);
        }
        std::fputs("end elements\n", out);
    }
    return left_out;
}
