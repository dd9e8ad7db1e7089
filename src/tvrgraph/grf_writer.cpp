/*
 * Writes the TVR over all groups and one group's beam pattern, each as a GiD graph with the
 * start_grf header and as a CSV table. Both writers open through open_output and close through
 * finish_output. The TVR writer only prints the stored levels, so compute_tvr must run first; the
 * beam writer computes its own pattern.
 */
#include "tvrgraph/grf_writer.h"

#include <cstdio>

#include "tvrgraph/output.h"
#include "tvrgraph/pressure.h"

void list_frequencies(const pattern_table &table) {
    // Each frequency is followed by a space, including the last.
    for (const auto &group : table.groups) std::printf("%g ", group->frequency);
    std::printf("\n");
}

int start_grf(file_ptr &file, const std::string &name, const char *x_label, const char *y_label,
              const char *title) {
    file = open_output(name);
    if (!file) return -1;
    std::FILE *f = file.get();
    std::fprintf(f, "#\n");
    std::fprintf(f, "# Graf: \"%s\"\n", title);
    std::fprintf(f, "#\n");
    std::fprintf(f, "# X: \"%s\"\n", x_label);
    std::fprintf(f, "# Y: \"%s\"\n", y_label);
    std::fprintf(f, "#\n");
    return 0;
}

bool print_grf_file(double angle_degrees, const std::string &path, const std::string &output,
                    const pattern_table &table) {
    // Example: path "run/" and output "out" give "run/out.tvr.grf".
    const std::string grf_name = path + output + ".tvr.grf";
    const std::string csv_name = path + output + ".tvr.csv";
    file_ptr grf;
    if (start_grf(grf, grf_name, "Frequency", "dB", "TVR") != 0) return false;
    file_ptr csv = open_output(csv_name);
    if (!csv) {
        // GiD gets the graph header alone.
        finish_output(grf, grf_name);
        // The header-only graph file stays on disk.
        return false;
    }
    std::fprintf(csv.get(), "Title, TVR\n");
    std::fprintf(csv.get(), "Theta (degrees), %g\n", angle_degrees);
    std::fprintf(csv.get(), "Frequency (Hz), Pressure (dB)\n");
    for (const auto &group : table.groups) {
        std::fprintf(grf.get(), "%g %g\n", group->frequency, group->level);
        std::fprintf(csv.get(), "%g, %g\n", group->frequency, group->level);
    }
    bool ok = finish_output(grf, grf_name);
    // The CSV file is closed first, so it is closed even when the graph failed.
    return finish_output(csv, csv_name) && ok;
}

bool compute_pressure(int index, const std::string &path, const std::string &output,
                      const pattern_table &table) {
    // An index outside the table, including -1 cast to size_t, makes at() throw std::out_of_range.
    const pattern_group &group = *table.groups.at(static_cast<std::size_t>(index));
    const beam_pattern beam = compute_beam(group);
    const std::string grf_name = path + output + ".beam.grf";
    const std::string csv_name = path + output + ".beam.csv";
    file_ptr grf;
    // Both axes carry the level, because the graph is the polar curve from compute_beam.
    if (start_grf(grf, grf_name, "Pressure (dB)", "Pressure (dB)", "Beam Pattern") != 0)
        return false;
    file_ptr csv = open_output(csv_name);
    if (!csv) {
        finish_output(grf, grf_name);
        return false;
    }
    std::fprintf(csv.get(), "Title, Beam Pattern\n");
    std::fprintf(csv.get(), "Frequency, %g\n", group.frequency);
    std::fprintf(csv.get(), "Theta (degrees), Pressure (dB), Pressure (normalized)\n");
    for (int theta = 0; theta < beam_points; ++theta) {
        std::fprintf(grf.get(), "%g %g\n", beam.x[theta], beam.y[theta]);
        // The last column is the level relative to the peak: level 150 with maximum 160 gives -10.
        std::fprintf(csv.get(), "%g, %g, %g\n", static_cast<double>(theta), beam.level[theta],
                     beam.level[theta] - beam.maximum);
    }
    bool ok = finish_output(grf, grf_name);
    return finish_output(csv, csv_name) && ok;
}
