// The solver input file: a line-oriented keyword file read by the solver
// (and, for its NODES and ELEMENTS part, by the mesh export tool).  The
// section order below is the one the solver reads.
#include "prepconv/writer/write_voran_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gnfo/gnfo_interval.h"
#include "gnfo/gnfo_list.h"
#include "prepconv/writer/number_format.h"
#include "prepconv/writer/print_conditions.h"
#include "prepconv/writer/print_elements.h"

namespace {

// Each undefined setting (2D class, analysis, transient method) stops the run through fatal just
// after its keyword, and stop_on_an_undefined_setting relies on that order.
void write_header(std::FILE *f, const problem &p) {
    std::fputs("LANGUAGE ENGLISH\n", f);
    std::fprintf(f, "PRINTING = %d\n", p.printing);
    std::fputs("GENERATE PST\n", f);
    // QEL works in single precision: a model with boundary elements is
    // solved in single precision throughout.
    std::fputs(p.precision != 0 && p.bem_elements.empty() ? "PRECISION DOUBLE\n" : "PRECISION SINGLE\n", f);

    // The table is indexed by class_2d itself, so its entries must stay in the order of the class
    // codes from CLASS_AXISYMMETRIC to CLASS_FOURIER; slot 0 is never reached.
    if (p.ndime == 2) {
        // By class_2d_code.
        static const char *const classes[] = {nullptr, "AXISYMMETRIC\n", "PLSTRESS\n", "PLSTRAIN\n",
                                              "PROPAGATION\n", "FOURIER\n"};
        // The keyword goes out before its value is judged: the partial file
        // shows where the run stopped.
        std::fputs("CLASS ", f);
        if (p.class_2d == CLASS_UNDEFINED) fatal("ERROR: Undefined CLASS_2D in write_voran.");
        if (p.class_2d >= CLASS_AXISYMMETRIC && p.class_2d <= CLASS_FOURIER) std::fputs(classes[p.class_2d], f);
    }

    std::fputs("ANALYSIS ", f);
    if (p.analysis == ANALYSIS_UNDEFINED) fatal("ERROR: Undefined ANALYSIS in write_voran.");
    switch (p.analysis) {
    case ANALYSIS_STATIC: std::fputs("STATIC\n", f); break;
    // Modal analyses give the number of modes as the NLOAD count; the transient analysis gives the
    // number of time steps.
    case ANALYSIS_MODAL: std::fprintf(f, "MODAL\nNLOAD\n%i\n", p.number_of_modes); break;
    case ANALYSIS_MODAL_RESANTIRES: std::fprintf(f, "MODAL RESANTIRES\nNLOAD\n%i\n", p.number_of_modes); break;
    case ANALYSIS_HARMONIC: case ANALYSIS_HARMONIC_LOSSES: std::fputs("HARMONIC\n", f); break;
    case ANALYSIS_TRANSIENT:
        std::fprintf(f, "TRANSIENT\nNLOAD\n%d\n", p.number_of_time_steps);
        switch (p.transient_method) {
        case TRANSIENT_UNDEFINED: fatal("ERROR: Undefined TRANSIENT_METHOD in write_voran.");
        case TRANSIENT_CENTRAL: std::fputs("TRANSIENT CENTRAL", f); break;
        case TRANSIENT_NEWMARK: std::fputs("TRANSIENT NEWMARK", f); break;
        case TRANSIENT_WILSON: std::fputs("TRANSIENT WILSON", f); break;
        default: break;
        }
        // The method keyword above has no line end of its own; this format opens with one, so the
        // two integers and four reals form the next line, p1 in %E and p2 to p4 in %g.
        std::fprintf(f, "\n%d %d %E %g %g %g\n", p.transient_n1, p.transient_n2,
                     static_cast<double>(p.transient_p1), static_cast<double>(p.transient_p2),
                     static_cast<double>(p.transient_p3), static_cast<double>(p.transient_p4));
        break;
    default: break;
    }

    // The extra degree-of-freedom line is needed only when a piezoelectric material meets
    // magnetostrictive materials or inductors.
    if (p.has_piezoelectric && (p.has_magnetostrictive || p.has_inductors))
        std::fputs("LCPDDC = 8 UX + P UY UZ ELECPOT MAGNPOT\n", f);
    if (!p.bem_elements.empty()) std::fputs("QEL\n", f);
    // The thermal keyword depends on the analysis: HEAT LOAD for harmonic losses, THERMAL for
    // static, and nothing for any other analysis.
    if (p.thermal) {
        if (p.analysis == ANALYSIS_HARMONIC_LOSSES) std::fputs("HEAT LOAD\n", f);
        else if (p.analysis == ANALYSIS_STATIC) std::fputs("THERMAL\n", f);
    }
}

// Writes the frequency list only for the two harmonic analyses. IMPEDANCE goes out once when at
// least one condition is in loaded mode. Each interval then adds its frequencies to the caller's
// list, which is sorted with fxnDoubleCompare; a return of -3 from interval_add_to_list is taken
// as a failed allocation. The same list is later handed to print_conditions_after_end.
void write_frequencies(std::FILE *f, const problem &p, gnfoList *frequencies) {
    if (p.analysis != ANALYSIS_HARMONIC && p.analysis != ANALYSIS_HARMONIC_LOSSES) return;
    for (const auto &c : p.conditions)
        if (c->mode == MODE_LOADED) {
            std::fputs("IMPEDANCE\n", f);
            break;
        }
    for (const auto &in : p.intervals)
        if (interval_add_to_list(in.get(), frequencies) == -3)
            fatal("Could not allocate memory for write_voran_file");
    if (frequencies->nCount == 0) return;
    std::fputs("FREQUENCY\n", f);
    for (int i = 0; i < frequencies->nCount; ++i) {
        // Five values per line, each full line continued with " &": with 12 frequencies, i = 5 and
        // i = 10 break the line, giving lines of 5, 5 and 2 values.
        if (i > 0 && i % 5 == 0) std::fputs(" &\n", f);
        std::fprintf(f, " %E", gnfoList_Value<double>(frequencies, i));
    }
    std::fputc('\n', f);
}

}  // namespace

// The three tests are exactly the three fatal checks of write_header, so the header is written
// only for a model that stops there.
void stop_on_an_undefined_setting(std::FILE *vor, const problem &p) {
    const bool undefined = (p.ndime == 2 && p.class_2d == CLASS_UNDEFINED) || p.analysis == ANALYSIS_UNDEFINED ||
                           (p.analysis == ANALYSIS_TRANSIENT && p.transient_method == TRANSIENT_UNDEFINED);
    // The header stops at the keyword of the undefined setting.
    if (undefined) write_header(vor, p);
}

// The GEOMETRY keyword goes out with the first entry. A model with no radiating elements and only
// polarization properties therefore writes nothing here, not even the closing blank line.
void write_geometry(std::FILE *f, const problem &p) {
    bool header = false;
    auto entry = [&](int number) {
        if (!header) std::fputs("GEOMETRY\n", f);
        header = true;
        std::fprintf(f, " %i\n", number);
    };
    const float scale = p.scale;
    if (!p.radiating_elements.empty()) {
        // The radiating radius is always geometry 1.
        entry(1);
        // Lengths take the model scale: the radius, the shell thickness and radius once, the
        // spring stiffness twice (scale squared). Impedance and convection values are written
        // unscaled.
        std::fprintf(f, " %f\n", static_cast<double>(scale * p.radius));
    }
    for (const auto &pr : p.properties) {
        if (pr->polarization != 0) continue;
        entry(pr->geometry_number);
        // An unhandled kind stops the run after its geometry number has already been written.
        if (pr->kind < PROPERTY_LINE_SPRING || pr->kind > PROPERTY_CONVECTION)
            fatal("ERROR: GEOMETRY Property not handled in write voran file");
        auto w = [](float v) { return static_cast<double>(v); };
        switch (pr->kind) {
        case PROPERTY_LINE_SPRING: std::fprintf(f, " %E\n", w(pr->stiffness * scale * scale)); break;
        case PROPERTY_SHELL:
            std::fprintf(f, " %E %E\n", w(scale * pr->thickness), w(scale * pr->shell_radius));
            break;
        // Two counts, then twelve reals. r[0..5] hold up to three pairs chosen by impedance_n1 and
        // r[6..11] up to three chosen by impedance_n2, and the first pair of each is always
        // written. With n1 = 2 and n2 = 1, the lines are r0 r1 r2 r3, then r6 r7.
        case PROPERTY_IMPEDANCE: {
            const float *r = pr->impedance_r;
            std::fprintf(f, " %d %d &\n", pr->impedance_n1, pr->impedance_n2);
            std::fprintf(f, " %E %E", w(r[0]), w(r[1]));
            if (pr->impedance_n1 >= 2) std::fprintf(f, " %E %E", w(r[2]), w(r[3]));
            if (pr->impedance_n1 >= 3) std::fprintf(f, " %E %E", w(r[4]), w(r[5]));
            std::fputs(" &\n", f);
            std::fprintf(f, " %E %E", w(r[6]), w(r[7]));
            if (pr->impedance_n2 >= 2) std::fprintf(f, " %E %E", w(r[8]), w(r[9]));
            if (pr->impedance_n2 >= 3) std::fprintf(f, " %E %E", w(r[10]), w(r[11]));
            std::fputc('\n', f);
            break;
        }
        case PROPERTY_CONVECTION:
            std::fprintf(f, " %E %E\n", w(pr->convection_h), w(pr->convection_t));
            break;
        default: break;
        }
    }
    if (header) std::fputc('\n', f);
}

namespace {

// Nodes are numbered from 1 in the order of p.nodes, which is the index + 1 that every element
// line uses. Coordinates are written unscaled; the SCALE line carries the factor.
void write_nodes(std::FILE *f, const problem &p) {
    std::fputs("NODES\n", f);
    int number = 0;
    line_builder line;
    for (const auto &n : p.nodes) {
        // "* %6i * %10e %10e %10e\n"
        line.text("* ").i(++number, 6).text(" * ").e(n->x, 10).chr(' ').e(n->y, 10).chr(' ').e(n->z, 10);
        line.chr('\n').write(f);
    }
    std::fputc('\n', f);
}

// The QEL file lists only the nodes of boundary elements, numbered from 1 in the order they are
// first met. map sends a model index to its QEL number, with -1 for unused. Elements (4, 7, 2)
// then (7, 9, 4) give map[4]=1, map[7]=2, map[2]=3, map[9]=4. Out-of-range and already numbered
// indices are skipped. The node count is clamped to the size of the element's node list.
void write_qel(std::FILE *qel, const std::string &qel_template, const problem &p) {
    std::vector<int> map(p.nodes.size(), -1);
    std::fputs("NODES\n", qel);
    const float s = p.scale;
    int next = 0;
    for (const auto &e : p.bem_elements) {
        const std::size_t count = std::min<std::size_t>(
            static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(e->type)), e->nodes.size());
        for (std::size_t k = 0; k < count; ++k) {
            const int index = e->nodes[k];
            if (index < 0 || static_cast<std::size_t>(index) >= map.size() || map[static_cast<std::size_t>(index)] != -1)
                continue;
            map[static_cast<std::size_t>(index)] = ++next;
            const node &n = *p.nodes[static_cast<std::size_t>(index)];
            // QEL takes a two-dimensional model in (r, z) = (y, x) order.
            if (p.ndime == 2)
                std::fprintf(qel, "* %6i * %10e %10e\n", next, static_cast<double>(s * n.y), static_cast<double>(s * n.x));
            else
                std::fprintf(qel, "* %6i * %10E %10E %10E\n", next, static_cast<double>(s * n.x),
                             static_cast<double>(s * n.y), static_cast<double>(s * n.z));
        }
    }
    std::fputs("\nELEMENTS\n", qel);
    int counter = 0;
    print_bem_elements_for_qel(qel, &counter, p, map);
    std::fputc('\n', qel);
    // The user's QEL settings follow the mesh unchanged.  The template is
    // read in binary mode; where the QEL file is a text stream that writes
    // each line end as CR LF (Windows), a CR LF of the template goes to it as
    // a line end, so that it is not doubled into CR CR LF.
#if defined(_WIN32)
    std::size_t from = 0;
    // A CR followed by LF is dropped: the bytes before the CR are written and from moves onto the
    // LF, which goes out with the next chunk. For "a\r\nb", "a" is written, then "\nb".
    for (std::size_t i = 0; i + 1 < qel_template.size(); ++i) {
        if (qel_template[i] != '\r' || qel_template[i + 1] != '\n') continue;
        std::fwrite(qel_template.data() + from, 1, i - from, qel);
        from = i + 1;
    }
    std::fwrite(qel_template.data() + from, 1, qel_template.size() - from, qel);
#else
    std::fwrite(qel_template.data(), 1, qel_template.size(), qel);
#endif
}

// Writes the solver elements and the GiD mesh side by side. One counter numbers every solver
// element across all groups and then the pressure, interface, radiating, impedance, BEM and
// convection blocks, so each number occurs once in the file; GiD has its own counter. Each group
// opens its own MESH block in the GiD file.
void write_elements(std::FILE *vor, std::FILE *msh, const problem &p) {
    std::fputs("ELEMENTS\n", vor);
    int counter = 0, gid_counter = 0;
    bool first_group = true;
    for (const auto &group : p.groups_of_elements) {
        const char *gid_name = give_the_name_of_element_for_gid(group->type);
        // Kinds without a GiD element stop the run in the element printer
        // right after this header; the header names them "Unknown".
        std::fprintf(msh, "MESH dimension %i ElemType %s Nnode %i\n", p.ndime, gid_name ? gid_name : "Unknown",
                     give_the_number_of_nodes_of_an_element(p, group->type));
        std::fputs("Coordinates\n", msh);
        // Only the first MESH block carries the node coordinates; every later block has an empty
        // Coordinates section.
        if (first_group) {
            int number = 0;
            line_builder line;
            for (const auto &n : p.nodes) {
                // " %6i %10f %10f %10f\n"
                line.chr(' ').i(++number, 6).chr(' ').f(n->x, 10).chr(' ').f(n->y, 10).chr(' ').f(n->z, 10);
                line.chr('\n').write(msh);
            }
        }
        first_group = false;
        std::fputs("end coordinates\n", msh);
        print_a_group_of_element_for_voran(vor, &counter, p, *group);
        print_a_group_of_element_for_gid(msh, &gid_counter, p, *group);
        std::fputc('\n', vor);
    }
    if (!p.pressure_elements.empty()) print_pressure_elements_for_voran(vor, &counter, p.pressure_elements);
    if (!p.interface_elements.empty()) print_pressure_elements_for_voran(vor, &counter, p.interface_elements);
    if (!p.radiating_elements.empty()) print_radiating_elements_for_voran(vor, &counter, p);
    if (!p.impedance_elements.empty()) print_impedance_elements_for_voran(vor, &counter, p);
    if (!p.bem_elements.empty()) print_bem_elements_for_voran(vor, &counter, p);
    if (!p.convection_elements.empty()) print_convection_elements_for_voran(vor, &counter, p);
}

}  // namespace

// memcpy reads each double through the list's untyped pointers without relying on their alignment.
int fxnDoubleCompare(const void *a, const void *b) {
    double x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x < y ? -1 : x > y ? 1 : 0;
}

// A property counts only when its polarization equals kind and its axes index names a used axes
// definition; any other property is skipped without a message. The Cartesian kind writes three
// values. The other two kinds write the cylindrical values and the origin, and only the origin is
// scaled.
void write_geometry_polarization(std::FILE *f, const problem &p, int kind) {
    static const char *const headers[] = {nullptr, "GEOMETRY POLARIZATION CARTESIAN\n",
                                          "GEOMETRY POLARIZATION CYLINDRICAL\n", "GEOMETRY POLARIZATION SPHERICAL\n"};
    if (kind < 1 || kind > 3) return;
    bool header = false;
    const float s = p.scale;
    for (const auto &pr : p.properties) {
        if (pr->polarization != kind) continue;
        if (pr->axes < 0 || static_cast<std::size_t>(pr->axes) >= p.axes_defs.size()) continue;
        const axes_def &axes = *p.axes_defs[static_cast<std::size_t>(pr->axes)];
        if (!axes.used) continue;
        if (!header) std::fputs(headers[kind], f);
        header = true;
        std::fprintf(f, " %i\n", pr->geometry_number);
        auto w = [](float v) { return static_cast<double>(v); };
        if (kind == 1)
            std::fprintf(f, " %f %f %f\n", w(axes.cartesian[0]), w(axes.cartesian[1]), w(axes.cartesian[2]));
        else
            std::fprintf(f, " %f %f %f %f %f %f\n", w(axes.cylindrical[0]), w(axes.cylindrical[1]),
                         w(axes.cylindrical[2]), w(s * axes.origin[0]), w(s * axes.origin[1]), w(s * axes.origin[2]));
    }
    if (header) std::fputc('\n', f);
}

// The template is read only when there are boundary elements and both streams exist; otherwise it
// stays empty. Chunks of 64 KiB are read until fread returns 0, and ferror then tells a read error
// from the end of the file.
int write_voran_file(std::FILE *vor, std::FILE *default_qel, std::FILE *qel, std::FILE *msh, const problem &p) {
    std::string qel_template;
    if (default_qel && qel && !p.bem_elements.empty()) {
        std::vector<char> buffer(1 << 16);
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), default_qel)) > 0)
            qel_template.append(buffer.data(), n);
        if (std::ferror(default_qel)) fatal("Could not open the file : default.qel");
    }
    return write_voran_file(vor, qel_template, qel, msh, p);
}

// The section order follows the one the solver reads: header, frequencies, radiation, geometries,
// conditions, nodes, elements, END. The frequency list is owned here and lives until
// print_conditions_after_end has used it.
int write_voran_file(std::FILE *vor, const std::string &qel_template, std::FILE *qel, std::FILE *msh,
                     const problem &p) {
    gnfoList_ptr frequencies = gnfoList_Create(8);
    if (!frequencies) fatal("Could not allocate memory for write_voran_file");
    frequencies->bSorted = 1;
    frequencies->nDuplicates = 0;
    frequencies->fxnCompare = fxnDoubleCompare;

    write_header(vor, p);
    write_frequencies(vor, p, frequencies.get());

    if (!p.radiating_elements.empty()) std::fputs(p.planar ? "RADIATION DIPOLAR\n" : "RADIATION MONOPOLAR\n", vor);
    write_geometry(vor, p);
    for (int kind = 1; kind <= 3; ++kind) write_geometry_polarization(vor, p, kind);

    // Excitations are skipped for the modal analysis. first starts at 1 and the printers are
    // passed its address, so a closing blank line is written only when they left it at 0.
    if (!p.conditions.empty() && p.analysis != ANALYSIS_MODAL) {
        int first = 1;
        print_conditions_excitations(vor, &first, p.conditions, p.scale);
        if (!first) std::fputc('\n', vor);
    }
    // Loadings and condition loadings share one first flag, so they form one block with a single
    // closing blank line.
    if (!p.loadings.empty() || !p.conditions.empty()) {
        int first = 1;
        print_loadings_for_voran(vor, &first, p.loadings);
        print_conditions_loadings(vor, &first, p.conditions);
        if (!first) std::fputc('\n', vor);
    }
    if (p.losses && (p.analysis == ANALYSIS_HARMONIC || p.analysis == ANALYSIS_TRANSIENT ||
                     p.analysis == ANALYSIS_HARMONIC_LOSSES))
        std::fputs("LOSSES\n", vor);
    if (p.stress) std::fputs("STRESS\n", vor);
    if (p.has_inductors) {
        std::fputs("INDUCERS\n", vor);
        print_conditions_inductors(vor, p.conditions, p.scale);
        std::fputc('\n', vor);
    }
    if (p.incident_pressure == INCIDENT_SCATTERED) std::fputs("PRESSURE SCATTERED\n", vor);
    else if (p.incident_pressure == INCIDENT_TOTAL) std::fputs("PRESSURE TOTAL\n", vor);
    const double scale = p.scale;
    // One factor for all three axes; it applies to the node coordinates, which are written
    // unscaled.
    std::fprintf(vor, "SCALE = %f %f %f\n", scale, scale, scale);

    write_nodes(vor, p);
    // The QEL file is written between the solver's nodes and elements, but it depends only on the
    // model and the template.
    if (!p.bem_elements.empty() && qel) write_qel(qel, qel_template, p);
    write_elements(vor, msh, p);

    std::fputs("\nEND\n", vor);
    // After END come this extra line for a plane-strain piezoelectric planar model, then the
    // conditions' closing part, which uses the frequency list.
    if (p.class_2d == CLASS_PLSTRAIN && p.has_piezoelectric && p.planar) std::fputs(" 0 3 0\n", vor);
    if (!p.conditions.empty())
        print_conditions_after_end(vor, p.conditions, p.analysis, p.nodes, p.planar, p, frequencies.get());
    return 0;
}
