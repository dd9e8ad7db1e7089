// The solver expects its own node order for every element type (corner
// nodes in its orientation, then mid-edge nodes); GiD and QEL expect theirs.
// The position tables below map the stored GiD order to each of them.
#include "prepconv/writer/print_elements.h"

#include <algorithm>
#include <string>

#include "prepconv/mesh/element_groups.h"
#include "prepconv/writer/number_format.h"

namespace {

// Node number of stored position k (index + 1); a missing position prints 0.
int at(const std::vector<int> &nodes, int k) {
    return static_cast<std::size_t>(k) < nodes.size() ? nodes[static_cast<std::size_t>(k)] + 1 : 0;
}

// Writes " %6i" for each listed position.
void positions(std::FILE *f, const std::vector<int> &nodes, std::initializer_list<int> list) {
    for (int k : list) std::fprintf(f, " %6i", at(nodes, k));
}

// The same into a line being built (element lines of large meshes).
void positions(line_builder &line, const std::vector<int> &nodes, std::initializer_list<int> list) {
    for (int k : list) line.chr(' ').i(at(nodes, k), 6);
}

// Returns nullptr for an index outside the material table; both callers turn that into a fatal
// error.
const material *material_at(const problem &p, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= p.materials.size()) return nullptr;
    return p.materials[static_cast<std::size_t>(index)].get();
}

// Geometry number of a property, -1 when there is none.
int geometry_of(const problem &p, int property) {
    if (property < 0 || static_cast<std::size_t>(property) >= p.properties.size()) return -1;
    return p.properties[static_cast<std::size_t>(property)]->geometry_number;
}

// *counter runs across every group and table written with the same counter, so each element line
// carries the next number in one sequence.
void print_elements_of_group(std::FILE *f, int *counter, const group_of_elements &group) {
    for (const element *e : group.elements) {
        ++*counter;
        print_an_element_for_voran(f, *counter, *e);
    }
}

// Surface faces: three-node line, six-node triangle, eight-node quadrilateral.
void print_surface_line(std::FILE *f, int number, int type, const std::vector<int> &nodes) {
    // Types 0 and 1 keep the stored order. The quadrilateral puts stored corner 3 before corner 2
    // and writes its mid-edge nodes as 4, 7, 5, 6.
    std::fprintf(f, "* %6i *", number);
    switch (type) {
    case 0: positions(f, nodes, {0, 1, 2}); break;
    case 1: positions(f, nodes, {0, 1, 2, 3, 4, 5}); break;
    default: positions(f, nodes, {0, 1, 3, 2, 4, 7, 5, 6}); break;
    }
    std::fputc('\n', f);
}

const char *const pressure_headers[3] = {"LINE06I\n", "TRIA12I\n", "QUAD16I\n"};

template <class Record>
void print_pressure_table(std::FILE *f, int *counter, const table<Record> &elements) {
    for (int type = 0; type < 3; ++type) {
        bool wrote = false;
        for (const auto &e : elements) {
            if (!e || e->type != type) continue;
            // Pressure and interface records hold the nodes of both faces, so a record with fewer
            // than twice the face's node count is skipped without a line or a number.
            if (e->nodes.size() < static_cast<std::size_t>(2 * give_the_number_of_nodes_of_a_pressure_element(type)))
                continue;
            // Each type gets its header before its first written element and a blank line after
            // its last; a type with no written element produces nothing.
            if (!wrote) std::fputs(pressure_headers[type], f);
            wrote = true;
            ++*counter;
            print_an_interface_element_for_voran(f, counter, type, e->nodes.data());
        }
        if (wrote) std::fputc('\n', f);
    }
}

}  // namespace

void print_a_group_of_element_for_voran(std::FILE *f, int *counter, const problem &p,
                                        const group_of_elements &group) {
    const material *m = material_at(p, group.material);
    if (!m) fatal("Material not handled in print_a_group_of_element_for_voran");
    const char *name = give_the_name_of_element_for_voran(group.type);
    if (!name) name = "";
    const char *mat = m->voran_name.c_str();
    const bool has_property = group.property >= 0 && static_cast<std::size_t>(group.property) < p.properties.size();
    // geo is -1 when the property index is outside the table. E and CD headers then leave the
    // number out, while C, P and M headers write -1.
    const int geo = geometry_of(p, group.property);

    // Material types are matched by number, and each group of types selects a header suffix after
    // the element name; any other type goes to fatal.
    switch (m->type) {
    case 2: case 3: case 4:
        std::fprintf(f, "%sE %s", name, mat);
        if (has_property) std::fprintf(f, " %i", geo);
        std::fputc('\n', f);
        break;
    case 5: case 6: std::fprintf(f, "%sC %s %i\n", name, mat, geo); break;
    case 7: case 8: std::fprintf(f, "%sF %s\n", name, mat); break;
    case 9: std::fprintf(f, "%sG %s\n", name, mat); break;
    case 10: case 11: std::fprintf(f, "%sP %s %i\n", name, mat, geo); break;
    case 12: case 13: std::fprintf(f, "%sM %s %i\n", name, mat, geo); break;
    case 14:
        std::fprintf(f, "%sCD %s", name, mat);
        if (has_property) std::fprintf(f, " %i", geo);
        std::fputc('\n', f);
        break;
    default: fatal("Material not handled in print_a_group_of_element_for_voran");
    }

    print_elements_of_group(f, counter, group);

    // An elastic or fluid material with a permeability also conducts the
    // magnetic field: the solver wants the same elements once more as
    // magnetic elements of the material's " copy".
    const int t = m->type;
    // Only the types 2, 3, 4, 7 and 8 from the switch above get the second pass, and a
    // permeability of exactly 0 skips it.
    const bool elastic_or_fluid = t == 2 || t == 3 || t == 4 || t == 7 || t == 8;
    if (elastic_or_fluid && !(m->permeability == 0)) {
        const material *copy = material_at(p, m->copy_index);
        if (!copy)
            fatalf(1, "ERROR: Material %s (%s) has a permeability but no magnetic copy.\n", m->name.c_str(), mat);
        // A copy that is not magnetic only prints a warning to stdout; the elements are still
        // written under its name.
        if (copy->type != MAGNETIC)
            std::printf("Warning: Duplicate material, %s (%s), is not MATERIAL_MAGNETIC type.\n",
                        copy->name.c_str(), copy->voran_name.c_str());
        std::fputc('\n', f);
        std::fprintf(f, "* main material is: %d %s (%s)\n", group.material, m->name.c_str(), mat);
        std::fprintf(f, "* duplicate material is: %d %s (%s)\n", m->copy_index, copy->name.c_str(),
                     copy->voran_name.c_str());
        std::fprintf(f, "%sG %s\n", name, copy->voran_name.c_str());
        // The same elements are written again with fresh numbers from the counter, so each element
        // appears twice in the numbering.
        print_elements_of_group(f, counter, group);
    }
}

void print_an_element_for_voran(std::FILE *f, int number, const element &e) {
    const std::vector<int> &n = e.nodes;
    // The line goes out with a single fwrite. An element of unknown type writes "no good" instead,
    // and its number is still used up.
    line_builder line;
    line.text("* ").i(number, 6).text(" *");
    switch (e.type) {
    case SPRI02: positions(line, n, {0, 1}); break;
    case SHEL03: positions(line, n, {0, 2, 1}); break;
    case TRIA06: positions(line, n, {0, 1, 2, 3, 4, 5}); break;
    case QUAD08: positions(line, n, {0, 1, 3, 2, 4, 7, 5, 6}); break;
    case TETR10: positions(line, n, {0, 1, 2, 3, 4, 5, 6, 8, 9, 7}); break;
    // Prism and hexahedron lines are split in two, with "&" ending the first part.
    case PRIS15:
        positions(line, n, {2, 0, 1, 5, 3, 4, 8, 6, 7});
        line.text("&\n");
        positions(line, n, {11, 9, 10, 14, 12, 13});
        break;
    case HEXA20:
        positions(line, n, {0, 1, 3, 2, 4, 5, 7, 6, 8});
        line.text("&\n");
        positions(line, n, {11, 9, 10, 12, 13, 15, 14, 16, 19, 17, 18});
        break;
    default: std::fputs("no good\n", f); return;
    }
    line.chr('\n').write(f);
}

// Material numbers are written from 1, one above the material index.
void print_a_group_of_element_for_gid(std::FILE *f, int *counter, const problem &,
                                      const group_of_elements &group) {
    std::fputs("elements\n", f);
    for (const element *e : group.elements) {
        ++*counter;
        print_an_element_for_gid(f, *counter, group.material + 1, *e);
    }
    std::fputs("end elements\n", f);
}

void print_an_element_for_gid(std::FILE *f, int number, int material_number, const element &e) {
    int count;
    bool with_material = true;
    switch (e.type) {
    // Springs and shells carry no material column.
    case SPRI02: count = 2; with_material = false; break;
    case SHEL03: count = 3; with_material = false; break;
    case TRIA06: count = 6; break;
    case QUAD08: count = 8; break;
    case TETR10: count = 10; break;
    case PRIS15: count = 15; break;
    case HEXA20: count = 20; break;
    default:
        fatalf(1, "Element not handled in print_an_element_for_gid:\nNumber: %d Type: %d", number, e.type);
    }
    line_builder line;
    // The first node is set off by two blanks and each further node by one. The count comes from
    // the type, not from e.nodes, so missing positions print 0.
    line.chr(' ').i(number, 6).text("  ").i(at(e.nodes, 0), 6);
    for (int k = 1; k < count; ++k) line.chr(' ').i(at(e.nodes, k), 6);
    if (with_material) line.chr(' ').i(material_number, 6);
    line.chr('\n').write(f);
}

// Both overloads share print_pressure_table, which needs only type and nodes from each record.
void print_pressure_elements_for_voran(std::FILE *f, int *counter, const table<pressure_element> &elements) {
    print_pressure_table(f, counter, elements);
}

void print_pressure_elements_for_voran(std::FILE *f, int *counter, const table<interface_element> &elements) {
    print_pressure_table(f, counter, elements);
}

// n holds the nodes of both faces, and each case interleaves them in the solver's order; the
// larger faces continue on a second line. An unknown surface type writes nothing, although its
// number has already been counted.
void print_an_interface_element_for_voran(std::FILE *f, int *counter, int surface_type, const int *n) {
    auto v = [&](int k) { return n[k] + 1; };
    switch (surface_type) {
    case 0:
        std::fprintf(f, "* %6i * %6i %6i %6i %6i %6i %6i\n", *counter, v(3), v(4), v(0), v(1), v(5), v(2));
        break;
    case 1:
        std::fprintf(f, "* %6i * %6i %6i %6i %6i %6i %6i &\n", *counter, v(6), v(7), v(8), v(0), v(1), v(2));
        std::fprintf(f, "%6i %6i %6i %6i %6i %6i\n", v(9), v(10), v(11), v(3), v(4), v(5));
        break;
    case 2:
        std::fprintf(f, "* %6i * %6i %6i %6i %6i %6i %6i %6i &\n", *counter, v(8), v(9), v(11), v(10), v(0), v(1),
                     v(3));
        std::fprintf(f, " %6i %6i %6i %6i %6i %6i %6i %6i %6i\n", v(2), v(12), v(15), v(13), v(14), v(4), v(7), v(5),
                     v(6));
        break;
    default: break;
    }
}

// Only records with a valid material index and a type from 0 to 2 are written. Example: records
// (material 1, type 0), (0, 1), (1, 0) give a block for material 0 type 1, then one block for
// material 1 type 0 holding both of its records in table order.
void print_radiating_elements_for_voran(std::FILE *f, int *counter, const problem &p) {
    static const char *const headers[3] = {"LINE03R %s 1\n", "TRIA06R %s 1\n", "QUAD08R %s 1\n"};
    // Blocks by material, then by type, each in table order: one stable
    // ordering of the table instead of a walk per material and type.
    const long materials = static_cast<long>(p.materials.size());
    std::vector<const radiating_element *> order;
    for (const auto &r : p.radiating_elements)
        if (r && r->material >= 0 && r->material < materials && r->type >= 0 && r->type <= 2) order.push_back(r.get());
    std::stable_sort(order.begin(), order.end(), [](const radiating_element *a, const radiating_element *b) {
        return a->material != b->material ? a->material < b->material : a->type < b->type;
    });
    // i advances only in the inner loop, which consumes one block of equal material and type.
    for (std::size_t i = 0; i < order.size();) {
        const int m = order[i]->material, type = order[i]->type;
        std::fprintf(f, headers[type], p.materials[static_cast<std::size_t>(m)]->voran_name.c_str());
        for (; i < order.size() && order[i]->material == m && order[i]->type == type; ++i) {
            ++*counter;
            print_surface_line(f, *counter, type, order[i]->nodes);
        }
        std::fputc('\n', f);
    }
}

void print_impedance_elements_for_voran(std::FILE *f, int *counter, const problem &p) {
    static const char *const headers[3] = {"LINE03Z DUMMY %d\n", "TRIA06Z DUMMY %d\n", "QUAD08Z DUMMY %d\n"};
    for (int type = 0; type < 3; ++type) {
        bool wrote = false;
        for (const auto &e : p.impedance_elements) {
            if (!e || e->type != type) continue;
            // The geometry number in the header is taken from the first element of each type only.
            if (!wrote) std::fprintf(f, headers[type], geometry_of(p, e->property));
            wrote = true;
            ++*counter;
            print_surface_line(f, *counter, type, e->nodes);
        }
        if (wrote) std::fputc('\n', f);
    }
}

void print_bem_elements_for_voran(std::FILE *f, int *counter, const problem &p) {
    static const char *const headers[3] = {"LINE03Z\n", "TRIA06Z\n", "QUAD08Z\n"};
    for (int type = 0; type < 3; ++type) {
        bool wrote = false;
        for (const auto &e : p.bem_elements) {
            if (!e || e->type != type) continue;
            if (!wrote) std::fputs(headers[type], f);
            wrote = true;
            ++*counter;
            print_surface_line(f, *counter, type, e->nodes);
        }
        if (wrote) std::fputc('\n', f);
    }
}

void print_convection_elements_for_voran(std::FILE *f, int *counter, const problem &p) {
    static const char *const headers[3] = {"LINE03CV DUMMY %d\n", "TRIA06CV DUMMY %d\n", "QUAD08CV DUMMY %d\n"};
    for (int type = 0; type < 3; ++type) {
        bool wrote = false;
        int header_geometry = 0;
        for (const auto &e : p.convection_elements) {
            if (!e || e->type != type) continue;
            const int geometry = geometry_of(p, e->property);
            // A new header also starts whenever the geometry differs from that of the previous
            // element of this type, so elements of one property that are split by another property
            // get more than one block.
            if (!wrote || geometry != header_geometry) {
                // A new convection property opens a new block.
                if (wrote) std::fputc('\n', f);
                std::fprintf(f, headers[type], geometry);
                header_geometry = geometry;
            }
            wrote = true;
            ++*counter;
            std::fprintf(f, "* %6i *", *counter);
            // Written with the orientation the solver expects for a
            // convection face, opposite to the GiD one.
            switch (type) {
            case 0: positions(f, e->nodes, {1, 0, 2}); break;
            case 1: positions(f, e->nodes, {1, 0, 2, 3, 5, 4}); break;
            // Writes quadrilateral corners 0, 3, 1, 2 and mid-edge nodes 7, 4, 6, 5, where the
            // other surface tables use 0, 1, 3, 2 and 4, 7, 5, 6.
            default: positions(f, e->nodes, {0, 3, 1, 2, 7, 4, 6, 5}); break;
            }
            std::fputc('\n', f);
        }
        if (wrote) std::fputc('\n', f);
    }
}

// Nodes are written as their qel_numbers entry, looked up by stored node index, instead of index +
// 1; a position or index out of range prints -1.
void print_bem_elements_for_qel(std::FILE *f, int *counter, const problem &p, const std::vector<int> &qel_numbers) {
    static const char *const headers[3] = {"INTEG3\n", "INTEG6\n", "INTEG8\n"};
    auto number = [&](const std::vector<int> &nodes, int k) {
        if (static_cast<std::size_t>(k) >= nodes.size()) return -1;
        const int index = nodes[static_cast<std::size_t>(k)];
        if (index < 0 || static_cast<std::size_t>(index) >= qel_numbers.size()) return -1;
        return qel_numbers[static_cast<std::size_t>(index)];
    };
    for (int type = 0; type < 3; ++type) {
        bool wrote = false;
        for (const auto &e : p.bem_elements) {
            if (!e || e->type != type) continue;
            if (!wrote) std::fputs(headers[type], f);
            wrote = true;
            ++*counter;
            std::fprintf(f, "* %6i *", *counter);
            // The three-node line starts at stored node 1, then 2, then 0.
            static const int line[] = {1, 2, 0};
            static const int tria[] = {0, 1, 2, 3, 4, 5};
            static const int quad[] = {0, 1, 3, 2, 4, 7, 5, 6};
            const int *order = type == 0 ? line : type == 1 ? tria : quad;
            const int count = type == 0 ? 3 : type == 1 ? 6 : 8;
            for (int k = 0; k < count; ++k) std::fprintf(f, " %6i", number(e->nodes, order[k]));
            std::fputc('\n', f);
        }
        if (wrote) std::fputc('\n', f);
    }
}
