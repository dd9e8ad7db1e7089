/*
 * Builds the text report of `prepconv --check` and drives that command from its arguments to its
 * exit status. model_check_main reads the arguments and check_job loads the model through
 * read_and_complete_model, the same read_model and complete_model calls a conversion makes, and
 * keeps the data stream open. print_model_report then computes the frequency range and the
 * per-material summaries once and passes them to four sections printed in a fixed order: model,
 * materials, wave speeds and mesh checks. The summary vector runs parallel to p.materials, and
 * every section indexes it that way. Fatal errors and allocation failures are caught at the top
 * and turned into an exit status.
 */
#include "prepconv/check/model_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "gnfo/gnfo_list.h"
#include "prepconv/check/check_materials.h"
#include "prepconv/check/check_mesh.h"
#include "prepconv/check/check_svg.h"
#include "prepconv/convert.h"
#include "prepconv/mesh/face_tables.h"
#include "prepconv/reader/read_dat.h"

namespace {

// Shell kinds are the only elements that get a thickness factor in the volume sum, and the only
// line elements that count toward volume at all.
bool is_shell(int kind) { return kind == SHEL03 || kind == SHEL06 || kind == SHEL08; }

// Any value not listed, including an unset analysis, prints as "no analysis given" instead of
// failing.
const char *analysis_name(int analysis) {
    switch (analysis) {
    case ANALYSIS_STATIC: return "static analysis";
    case ANALYSIS_MODAL: return "modal analysis";
    case ANALYSIS_MODAL_RESANTIRES: return "modal analysis (resonances and antiresonances)";
    case ANALYSIS_HARMONIC: return "harmonic analysis";
    case ANALYSIS_TRANSIENT: return "transient analysis";
    case ANALYSIS_HARMONIC_LOSSES: return "harmonic analysis with losses";
    default: return "no analysis given";
    }
}

const char *class_name(class_2d_code class_2d) {
    switch (class_2d) {
    case CLASS_AXISYMMETRIC: return "axisymmetric";
    case CLASS_PLSTRESS: return "plane stress";
    case CLASS_PLSTRAIN: return "plane strain";
    case CLASS_PROPAGATION: return "propagation";
    case CLASS_FOURIER: return "Fourier";
    default: return "no class given";
    }
}

// Returns 0 when the property index is out of range or the property is not a shell property, so
// such a shell element adds no volume and no mass.
float shell_thickness(const problem &p, const element &e) {
    if (e.property < 0 || static_cast<std::size_t>(e.property) >= p.properties.size()) return 0;
    const property &pr = *p.properties[static_cast<std::size_t>(e.property)];
    return pr.kind == PROPERTY_SHELL ? pr.thickness : 0;
}

// Up to ten names of a list, then "...".
template <class Name>
std::string first_names(const std::vector<std::size_t> &items, Name name) {
    // With 12 items this gives the first ten names joined by ", " and then ", ...". With an empty
    // list it gives an empty string.
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < 10; ++i) {
        if (i) text += ", ";
        text += name(items[i]);
    }
    if (items.size() > 10) text += ", ...";
    return text;
}

const char *plural(std::size_t n, const char *one, const char *many) { return n == 1 ? one : many; }

void print_model_section(std::FILE *out, const problem &p, const frequency_range &f) {
    if (p.ndime == 2)
        std::fprintf(out, "Model: 2D %s, %s\n", class_name(p.class_2d), analysis_name(p.analysis));
    else
        std::fprintf(out, "Model: %dD, %s\n", p.ndime, analysis_name(p.analysis));
    std::fprintf(out, "Nodes: %zu\n", p.nodes.size());
    // An element that is null or has a type outside the table still counts in the total but is
    // left out of the per-kind breakdown.
    std::size_t by_kind[NUMBER_OF_ELEMENT_KINDS] = {};
    for (const auto &e : p.elements)
        if (e && e->type >= 0 && e->type < NUMBER_OF_ELEMENT_KINDS) ++by_kind[e->type];
    std::string kinds;
    for (int k = 0; k < NUMBER_OF_ELEMENT_KINDS; ++k)
        if (by_kind[k]) {
            if (!kinds.empty()) kinds += ", ";
            kinds += give_the_name_of_element_for_voran(k);
            kinds += ' ';
            kinds += std::to_string(by_kind[k]);
        }
    // The parentheses appear only when at least one kind was counted, as in "Elements: 40 (name
    // 40)".
    std::fprintf(out, "Elements: %zu%s%s%s\n", p.elements.size(), kinds.empty() ? "" : " (", kinds.c_str(),
                 kinds.empty() ? "" : ")");
    const struct {
        const char *name;
        std::size_t count;
    } faces[] = {{"radiating", p.radiating_elements.size()}, {"pressure", p.pressure_elements.size()},
                 {"boundary-element", p.bem_elements.size()}, {"impedance", p.impedance_elements.size()},
                 {"convection", p.convection_elements.size()}};
    std::string face_text;
    // Only face sets with a nonzero count are listed. When every count is zero, the "Faces:" line
    // is left out.
    for (const auto &face : faces)
        if (face.count) face_text += (face_text.empty() ? "" : ", ") + std::string(face.name) + " " + std::to_string(face.count);
    if (!face_text.empty()) std::fprintf(out, "Faces: %s\n", face_text.c_str());

    // With no nodes there is no bounding box, so both box lines are skipped.
    if (!p.nodes.empty()) {
        double low[3], high[3];
        for (int a = 0; a < 3; ++a) {
            // Starting at +infinity and -infinity lets the first node set both bounds on every
            // axis.
            low[a] = std::numeric_limits<double>::infinity();
            high[a] = -low[a];
        }
        for (const auto &n : p.nodes) {
            const double c[3] = {n->x, n->y, n->z};
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], c[a]);
                high[a] = std::max(high[a], c[a]);
            }
        }
        std::fprintf(out, "Bounding box in model units: x %g to %g, y %g to %g, z %g to %g\n", low[0], high[0],
                     low[1], high[1], low[2], high[2]);
        // SCALE multiplies each bound, so the second line gives the same box in metres.
        const double s = p.scale;
        std::fprintf(out, "Bounding box after SCALE %g (m): x %g to %g, y %g to %g, z %g to %g\n", s, s * low[0],
                     s * high[0], s * low[1], s * high[1], s * low[2], s * high[2]);
    }
    if (f.count > 0)
        std::fprintf(out, "Frequencies: %d, from %g to %g Hz\n", f.count, f.lowest, f.highest);
    else
        std::fputs("Frequencies: none\n", out);
}

void print_material_section(std::FILE *out, const problem &p, const std::vector<material_summary> &summary,
                            const data_file_lines &lines, const std::string &data_name) {
    // Plane models have no thickness, so their volumes and masses are per metre of thickness.
    const bool plane = measure_mode_of(p) == MEASURE_PLANE;
    std::fprintf(out, "\nMaterials (%s):\n",
                 plane ? "plane model: volume in m^3 and mass in kg per metre of thickness"
                       : "volume in m^3, mass in kg");
    std::fprintf(out, "  %-14s %-26s %8s %14s %14s\n", "name", "type", "elements", "volume", "mass");
    double total = 0;
    // summary[i] belongs to p.materials[i], as summarize_materials builds it.
    for (std::size_t i = 0; i < p.materials.size(); ++i) {
        const material &m = *p.materials[i];
        std::fprintf(out, "  %-14s %-26s %8zu %14.6g %14.6g\n", m.name.c_str(), material_type_name(m.type),
                     summary[i].elements, summary[i].volume, summary[i].mass);
        total += summary[i].mass;
    }
    std::fprintf(out, "Total mass: %.6g kg%s\n", total, plane ? " per metre of thickness" : "");
    // Plausibility findings follow the table. A finding with a line number above 0 names that line
    // of the data file.
    for (std::size_t i = 0; i < p.materials.size(); ++i)
        for (const plausibility_finding &finding : check_material_plausibility(p, i, lines)) {
            const std::string at =
                finding.line > 0 ? " (" + data_name + " line " + std::to_string(finding.line) + ")" : std::string();
            std::fprintf(out, "Warning: material %s%s: %s\n", p.materials[i]->name.c_str(), at.c_str(),
                         finding.text.c_str());
        }
}

// Only acoustic materials that have at least one element get a row.
void print_wave_section(std::FILE *out, const problem &p, const std::vector<material_summary> &summary,
                        const frequency_range &f) {
    if (f.count > 0)
        std::fprintf(out, "\nWave speeds and mesh at the highest frequency, %g Hz (m/s, m):\n", f.highest);
    else
        std::fputs("\nWave speeds (m/s):\n", out);
    std::fprintf(out, "  %-14s %12s %12s", "name", "longitudinal", "shear");
    if (f.count > 0) std::fprintf(out, " %12s %12s %12s", "wavelength", "largest edge", "per wavelength");
    std::fputc('\n', out);
    // Warnings are held back and printed after the table so that they do not split its rows.
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < p.materials.size(); ++i) {
        const material &m = *p.materials[i];
        if (!is_acoustic_material(m) || summary[i].elements == 0) continue;
        const wave_speeds w = wave_speeds_of(m);
        // A speed that is not positive shows as "-".
        char shear[32] = "-", longitudinal[32] = "-";
        if (w.longitudinal > 0) std::snprintf(longitudinal, sizeof longitudinal, "%.6g", w.longitudinal);
        if (w.shear > 0) std::snprintf(shear, sizeof shear, "%.6g", w.shear);
        std::fprintf(out, "  %-14s %12s %12s", m.name.c_str(), longitudinal, shear);
        const double slowest = slowest_speed(w);
        if (f.count > 0 && slowest > 0 && f.highest > 0) {
            // For example, a slowest speed of 1500 m/s at a highest frequency of 15000 Hz gives a
            // 0.1 m wavelength. A longest edge of 0.05 m then gives 2 elements per wavelength,
            // which is fewer than 3, so a warning is recorded.
            const double wavelength = slowest / f.highest;
            std::fprintf(out, " %12.6g %12.6g", wavelength, summary[i].longest_edge);
            // A zero longest edge would divide by zero, so the ratio column is left empty instead.
            if (summary[i].longest_edge > 0) {
                const double per = wavelength / summary[i].longest_edge;
                std::fprintf(out, " %12.3g", per);
                if (per < ELEMENTS_PER_WAVELENGTH_MINIMUM) {
                    char text[256];
                    std::snprintf(text, sizeof text,
                                  "Warning: material %s: %.3g quadratic elements per wavelength at %g Hz, "
                                  "fewer than %g: refine its mesh\n",
                                  m.name.c_str(), per, f.highest, ELEMENTS_PER_WAVELENGTH_MINIMUM);
                    warnings.push_back(text);
                }
            }
        }
        std::fputc('\n', out);
    }
    for (const std::string &w : warnings) std::fputs(w.c_str(), out);
}

void print_mesh_section(std::FILE *out, const problem &p, const frequency_range &f) {
    const bool plane = p.ndime == 2;
    const mesh_findings m = check_mesh(p, plane);
    std::fputs("\nMesh checks:\n", out);
    // Each warning clears this flag. "No mesh fault found." is printed only when no warning was
    // printed.
    bool clean = true;
    // Element labels come from element_label. The unused-node list below builds its own 1-based
    // node labels.
    const auto label = [&](std::size_t i) { return element_label(p, i); };
    if (!m.inverted.empty()) {
        clean = false;
        std::fprintf(out, "Warning: %zu %s inverted or degenerate (Jacobian of mixed sign or zero): %s\n",
                     m.inverted.size(), plural(m.inverted.size(), "element is", "elements are"),
                     first_names(m.inverted, label).c_str());
    }
    if (!m.clockwise.empty()) {
        clean = false;
        std::fprintf(out, "Warning: %zu plane %s clockwise (the conversion reverses them): %s\n",
                     m.clockwise.size(), plural(m.clockwise.size(), "element runs", "elements run"),
                     first_names(m.clockwise, label).c_str());
    }
    if (!m.midside.empty()) {
        clean = false;
        std::fprintf(out,
                     "Warning: %zu %s a mid-side node more than %g of its edge away from the edge's middle: %s\n",
                     m.midside.size(), plural(m.midside.size(), "element has", "elements have"),
                     MIDSIDE_TOLERANCE, first_names(m.midside, label).c_str());
    }
    if (!m.unused_nodes.empty()) {
        clean = false;
        std::fprintf(out, "Warning: %zu %s used by no element: %s\n", m.unused_nodes.size(),
                     plural(m.unused_nodes.size(), "node is", "nodes are"),
                     first_names(m.unused_nodes, [](std::size_t i) { return "node " + std::to_string(i + 1); }).c_str());
    }
    // The distance means something only when both a radiating boundary and a structure exist.
    // Otherwise the whole block is skipped.
    if (m.has_radiating && m.has_structure) {
        // check_mesh reports the distance in model units, so it is multiplied by SCALE to get
        // metres.
        const double distance = m.radiating_distance * p.scale;
        std::fprintf(out, "Radiating boundary: %.6g m from the structure", distance);
        // The longest wavelength: the fastest fluid at the lowest frequency.
        double fastest = 0;
        const material *fluid = nullptr;
        for (const auto &mat : p.materials)
            if (is_fluid_material_type(mat->type)) {
                const double c = wave_speeds_of(*mat).longitudinal;
                if (c > fastest) {
                    fastest = c;
                    fluid = mat.get();
                }
            }
        // Without a fluid, or without a positive lowest frequency, there is no longest wavelength.
        // The line then ends with just the distance.
        if (fluid && f.count > 0 && f.lowest > 0) {
            // For example, 1500 m/s at 100 Hz gives 15 m. A boundary 3 m away is 0.2 of that
            // wavelength, below 0.25, so a warning follows.
            const double longest = fastest / f.lowest;
            std::fprintf(out, ", %.3g of the longest wavelength (%.6g m in %s at %g Hz)\n", distance / longest,
                         longest, fluid->name.c_str(), f.lowest);
            if (distance < RADIATING_DISTANCE_MINIMUM * longest) {
                clean = false;
                std::fprintf(out,
                             "Warning: the radiating boundary is nearer to the structure than %g of the longest "
                             "wavelength: move it outwards\n",
                             RADIATING_DISTANCE_MINIMUM);
            }
        } else {
            std::fputc('\n', out);
        }
    }
    if (clean) std::fputs("No mesh fault found.\n", out);
}

}  // namespace

// Any dimension other than 2 is measured as a solid. Among 2D classes, only the axisymmetric and
// Fourier classes are measured as axisymmetric.
measure_mode measure_mode_of(const problem &p) {
    if (p.ndime != 2) return MEASURE_SOLID;
    return p.class_2d == CLASS_AXISYMMETRIC || p.class_2d == CLASS_FOURIER ? MEASURE_AXISYMMETRIC : MEASURE_PLANE;
}

std::vector<material_summary> summarize_materials(const problem &p) {
    std::vector<material_summary> summary(p.materials.size());
    const measure_mode mode = measure_mode_of(p);
    const double scale = p.scale;
    for (const auto &ep : p.elements) {
        // An element that is null or has a material index out of range is left out of every
        // summary.
        if (!ep || ep->material < 0 || static_cast<std::size_t>(ep->material) >= summary.size()) continue;
        const element &e = *ep;
        material_summary &s = summary[static_cast<std::size_t>(e.material)];
        // The element is counted before its shape is looked up, so an element kind with no known
        // shape still appears in the element count.
        ++s.elements;
        const element_shape *shape = shape_of_kind(e.type);
        if (!shape) continue;
        const std::vector<point3> x = element_coordinates(p, e);
        // The longest edge is scaled to metres here, so it can be compared directly with
        // wavelengths in metres.
        s.longest_edge = std::max(s.longest_edge, scale * longest_edge(e.type, x));
        // Lines without a thickness carry no volume.
        if (shape->parametric == 1 && !is_shell(e.type)) continue;
        // Each model dimension of the measure gets one factor of SCALE. An axisymmetric measure
        // adds the revolution direction as one more. For example, a quadrilateral in an
        // axisymmetric model with SCALE 0.001 is multiplied by 0.001^3 = 1e-9.
        const int dimensions = shape->parametric + (mode == MEASURE_AXISYMMETRIC ? 1 : 0);
        double volume = element_measure(e.type, x, mode) * std::pow(scale, dimensions);
        // A shell's measure is an area, or a length in the axisymmetric case. Multiplying by the
        // scaled thickness adds the missing dimension. A shell with no shell property has
        // thickness 0 and adds no volume.
        if (is_shell(e.type)) volume *= scale * shell_thickness(p, e);
        s.volume += volume;
    }
    // Mass is taken from the summed volume once all elements are counted, so a material with no
    // elements has mass 0.
    for (std::size_t i = 0; i < summary.size(); ++i) summary[i].mass = summary[i].volume * p.materials[i]->density;
    return summary;
}

frequency_range frequencies_of(const problem &p) {
    frequency_range f;
    // Only harmonic analyses have frequencies. Every other analysis returns count 0, which the
    // sections read as "no frequencies".
    if (p.analysis != ANALYSIS_HARMONIC && p.analysis != ANALYSIS_HARMONIC_LOSSES) return f;
    gnfoList_ptr list = gnfoList_Create(sizeof(double));
    for (const auto &in : p.intervals)
        if (interval_add_to_list(in.get(), list.get()) == -3) fatal("Could not allocate memory for check");
    f.count = list->nCount;
    // The list is not assumed to be sorted. The first value seeds both bounds, and the loop keeps
    // the smallest and largest.
    for (int i = 0; i < list->nCount; ++i) {
        const double v = gnfoList_Value<double>(list.get(), i);
        if (i == 0 || v < f.lowest) f.lowest = v;
        if (i == 0 || v > f.highest) f.highest = v;
    }
    return f;
}

void print_model_report(std::FILE *out, const problem &p, const std::string &data_name, std::FILE *data) {
    // The data-file lines are scanned before any section, so material warnings can name the line
    // they came from.
    const data_file_lines lines = scan_data_file_lines(data);
    const frequency_range f = frequencies_of(p);
    const std::vector<material_summary> summary = summarize_materials(p);
    std::fprintf(out, "Model check of %s\n\n", data_name.c_str());
    print_model_section(out, p, f);
    print_material_section(out, p, summary, lines, data_name);
    print_wave_section(out, p, summary, f);
    print_mesh_section(out, p, f);
}

// The stream is handed back through `data` so that it stays open for print_model_report's scan of
// material lines.
std::unique_ptr<problem> read_and_complete_model(const std::string &job, file_ptr &data) {
    const std::string data_path = job + ".dat";
    // Binary, as a conversion reads it: a 0x1A byte is an ordinary byte on
    // every platform, so the check reads exactly what a conversion would.
    data = file_opening(data_path, "rb");
    // Read, validated and completed as a conversion does it, before its
    // mesh steps.
    auto p = read_model(data.get(), data_path);
    complete_model(*p);
    return p;
}

int check_job(const std::string &job, bool svg) {
    file_ptr data;
    auto p = read_and_complete_model(job, data);
    // Only the last path component names the file in the report. For example, "runs/tank" becomes
    // "tank.dat".
    const std::string slash = job.substr(job.rfind('/') == std::string::npos ? 0 : job.rfind('/') + 1);
    print_model_report(stdout, *p, slash + ".dat", data.get());
    int status = 0;
    // The picture is written only on request. Only a picture that cannot be written in full turns
    // the exit status to 1.
    if (svg) {
        const std::string path = job + ".model.svg";
        file_ptr picture = file_opening(path, "w");
        write_model_svg(picture.get(), *p);
        if (!close_written_file(picture, path)) status = 1;
    }
    // Flushing stdout here makes the report complete before the exit status is returned.
    std::fflush(stdout);
    return status;
}

int model_check_main(int argc, char **argv) {
    try {
        std::string job;
        bool svg = false;
        // argv[1] is "--check", so scanning starts at index 2. "--svg" may appear anywhere, the
        // first other argument is the job, and later arguments are ignored.
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "--svg") == 0) svg = true;
            else if (job.empty()) job = argv[i];
        }
        if (job.empty()) {
            std::fputs("Usage: prepconv --check job [--svg]\n", stdout);
            std::fputs("Can't open the data file\n", stdout);
            return 1;
        }
        return check_job(job, svg);
    } catch (const fatal_error &error) {
        // Flushing first keeps the report printed so far ahead of the fatal message.
        std::fflush(stdout);
        return report_fatal(error);
    } catch (const std::bad_alloc &) {
        std::fputs("Could not allocate memory for prepconv", stdout);
        std::fflush(stdout);
        return 1;
    }
}
