#include "tvrgraph/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tvrgraph/beam_measures.h"
#include "tvrgraph/output.h"
#include "tvrgraph/pressure.h"
#include "tvrgraph/svg_canvas.h"

namespace {

struct row {
    double frequency;
    beam_measures measures;
    const pattern_group *group;
};

// A beamwidth or directivity index of the table to 1e-4, or an empty field
// where it is not defined.
std::string field(double v) { return std::isnan(v) ? "" : fixed_text(v, 4); }

bool write_csv(const std::string &name, const std::vector<row> &rows) {
    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    std::fprintf(f, "Frequency (Hz), On-axis level (dB), -3 dB beamwidth (degrees), "
                    "Directivity index (dB)\n");
    for (const row &r : rows)
        std::fprintf(f, "%g, %g, %s, %s\n", r.frequency, r.measures.on_axis_level,
                     field(r.measures.beamwidth).c_str(), field(r.measures.directivity_index).c_str());
    return finish_output(file, name);
}

// Rows with a finite frequency, in order of frequency.
std::vector<const row *> by_frequency(const std::vector<row> &rows) {
    std::vector<const row *> sorted;
    for (const row &r : rows)
        if (std::isfinite(r.frequency)) sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const row *a, const row *b) { return a->frequency < b->frequency; });
    return sorted;
}

// One quantity against frequency in a panel of the summary plot.
void draw_panel(std::FILE *f, const std::vector<const row *> &rows, double top, double bottom,
                double beam_measures::*quantity, const std::string &y_label, bool last,
                const frequency_unit &unit, const axis &x_axis) {
    plot_frame frame{100, 770, top, bottom, x_axis, {}};
    double lo = 0, hi = 0;
    int drawn = 0;
    for (const row *r : rows) {
        double v = r->measures.*quantity;
        if (!std::isfinite(v)) continue;
        lo = drawn ? std::min(lo, v) : v;
        hi = drawn ? std::max(hi, v) : v;
        ++drawn;
    }
    // At least 1 dB or 1 degree: a directivity index of 0 dB comes out of the
    // integration as a few 1e-13, and its noise must not fill the panel.
    if (hi - lo < 1) {
        const double middle = lo / 2 + hi / 2;
        lo = middle - 0.5;
        hi = middle + 0.5;
    }
    if (drawn > 0) frame.y = nice_axis(lo, hi);
    draw_frame(f, frame, last ? std::string("Frequency (") + unit.name + ")" : "", y_label);
    // A value that is not defined cannot be placed: the curve has a gap there.
    std::vector<std::pair<double, double>> xy;
    xy.reserve(rows.size());
    for (const row *r : rows)
        xy.emplace_back(place(frame.x, r->frequency * unit.per_hz, frame.left, frame.right),
                        place(frame.y, r->measures.*quantity, frame.bottom, frame.top));
    draw_curve(f, xy);
    if (drawn == 0)
        std::fprintf(f, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">Not defined at any "
                        "frequency</text>\n",
                     (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

// The frequency axis shared by the plots: over the finite frequencies.
void frequency_extent(const std::vector<const row *> &rows, double &lo, double &hi) {
    lo = rows.empty() ? 0 : rows.front()->frequency;
    hi = rows.empty() ? 0 : rows.back()->frequency;
}

bool write_summary_svg(const std::string &name, const std::vector<row> &rows) {
    const std::vector<const row *> sorted = by_frequency(rows);
    double lo, hi;
    frequency_extent(sorted, lo, hi);
    const frequency_unit unit = choose_frequency_unit(hi);
    const axis x_axis = nice_axis(lo * unit.per_hz, hi * unit.per_hz);

    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    begin_svg(f, 800, 880);
    std::fprintf(f,
                 "<text class=\"title\" x=\"435\" y=\"32\" text-anchor=\"middle\" "
                 "font-size=\"18\">On-axis level, " SVG_MINUS "3 dB beamwidth and directivity "
                 "index</text>\n");
    draw_panel(f, sorted, 60, 280, &beam_measures::on_axis_level, "On-axis level (dB)", false,
                unit, x_axis);
    draw_panel(f, sorted, 330, 550, &beam_measures::beamwidth,
               SVG_MINUS "3 dB beamwidth (" SVG_DEGREE ")", false, unit, x_axis);
    draw_panel(f, sorted, 600, 820, &beam_measures::directivity_index,
               "Directivity index (dB)", true, unit, x_axis);
    end_svg(f);
    return finish_output(file, name);
}

bool write_beam_map_svg(const std::string &name, const std::vector<row> &rows, double range) {
    const std::vector<const row *> sorted = by_frequency(rows);
    double lo, hi;
    frequency_extent(sorted, lo, hi);
    const frequency_unit unit = choose_frequency_unit(hi);

    // Each frequency fills a column reaching half way to its neighbours; the
    // first and last reach as far out as in.
    const std::size_t n = sorted.size();
    std::vector<double> edge(n + 1);
    for (std::size_t i = 1; i < n; ++i)
        edge[i] = (sorted[i - 1]->frequency + sorted[i]->frequency) / 2 * unit.per_hz;
    if (n > 1) {
        edge[0] = 2 * sorted[0]->frequency * unit.per_hz - edge[1];
        edge[n] = 2 * sorted[n - 1]->frequency * unit.per_hz - edge[n - 1];
    } else if (n == 1) {
        double f0 = sorted[0]->frequency * unit.per_hz;
        double pad = f0 == 0 ? 1 : std::fabs(f0) * 0.05;
        edge[0] = f0 - pad;
        edge[1] = f0 + pad;
    }

    plot_frame frame{90, 650, 60, 510, {}, {}};
    if (n > 0) frame.x = inner_axis(edge[0], edge[n]);
    frame.y.lo = 0;
    frame.y.hi = 180;
    frame.y.first = 0;
    frame.y.step = 30;
    frame.y.ticks = 6;

    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    begin_svg(f, 800, 600);
    std::fprintf(f,
                 "<text class=\"title\" x=\"%.2f\" y=\"32\" text-anchor=\"middle\" "
                 "font-size=\"18\">Beam pattern against frequency</text>\n",
                 (frame.left + frame.right) / 2);

    // The cells: one degree high, merged down a column where the colour repeats.
    int without_level = 0;
    std::fprintf(f, "<g shape-rendering=\"crispEdges\">\n");
    // A column narrower than a pixel is left to the next one, which then
    // starts where the last drawn column ended: a file of thousands of
    // frequencies gives at most one column per pixel, and no gaps.
    double x0 = n > 0 ? place(frame.x, edge[0], frame.left, frame.right) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        double x1 = place(frame.x, edge[i + 1], frame.left, frame.right);
        if (!std::isfinite(x0) || !std::isfinite(x1) || !(x1 > x0)) continue;
        if (x1 - x0 < 1 && i + 1 < n) continue;
        const double left = x0;
        x0 = x1;
        // Magnitudes every degree, taken one column at a time: a file of many
        // frequencies must not hold all of them at once.
        std::vector<double> m(181);
        double peak = 0;
        for (int degree = 0; degree <= 180; ++degree) {
            double p1, p2;
            pressure_components(*sorted[i]->group, degree * tvr_pi / 180, p1, p2);
            m[static_cast<std::size_t>(degree)] = std::sqrt(p1 * p1 + p2 * p2);
            if (m[static_cast<std::size_t>(degree)] > peak) peak = m[static_cast<std::size_t>(degree)];
        }
        if (!(peak > 0) || !std::isfinite(peak)) ++without_level;
        std::string colour, run_colour;
        double run_start = 0;
        for (int degree = 0; degree <= 181; ++degree) {
            // Cell of `degree` spans degree - 0.5 .. degree + 0.5, cut at 0 and 180.
            if (degree <= 180) {
                double v = m[static_cast<std::size_t>(degree)];
                if (!(peak > 0) || !std::isfinite(peak) || std::isnan(v))
                    colour = "#b0b0b0";
                else
                    colour = level_colour(20 * std::log10(v / peak), -range);
            }
            if (degree > 0 && (degree == 181 || colour != run_colour)) {
                double a0 = std::max(run_start - 0.5, 0.0);
                double a1 = std::min(degree - 0.5, 180.0);
                double y0 = place(frame.y, a1, frame.bottom, frame.top);
                double y1 = place(frame.y, a0, frame.bottom, frame.top);
                std::fprintf(f,
                             "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                             "fill=\"%s\"/>\n",
                             left, y0, x1 - left, y1 - y0, run_colour.c_str());
            }
            if (degree == 0 || colour != run_colour) {
                run_colour = colour;
                run_start = degree;
            }
        }
    }
    std::fprintf(f, "</g>\n");
    draw_frame(f, frame, std::string("Frequency (") + unit.name + ")",
               "Angle from the axis (" SVG_DEGREE ")");

    // The colour bar: the same scale as a gradient, 0 dB at the top.
    const double bar_left = 690, bar_right = 712;
    std::fprintf(f, "<defs><linearGradient id=\"levels\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n");
    for (int s = 0; s <= 9; ++s)
        std::fprintf(f, "<stop offset=\"%.4f\" stop-color=\"%s\"/>\n", s / 9.0,
                     level_colour(-range * (1 - s / 9.0), -range).c_str());
    std::fprintf(f, "</linearGradient></defs>\n");
    std::fprintf(f,
                 "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"url(#levels)\" "
                 "stroke=\"black\"/>\n",
                 bar_left, frame.top, bar_right - bar_left, frame.bottom - frame.top);
    std::fprintf(f, "<g fill=\"black\">\n");
    for (int k = 0; 10.0 * k <= range; ++k) {
        double y = frame.top + 10.0 * k / range * (frame.bottom - frame.top);
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"black\"/>\n",
                     bar_right, y, bar_right + 4, y);
        std::fprintf(f, "<text class=\"bartick\" x=\"%.2f\" y=\"%.2f\">%d</text>\n", bar_right + 7,
                     y + 4, -10 * k);
    }
    std::fprintf(f, "</g>\n");
    const double lx = 770, ly = (frame.top + frame.bottom) / 2;
    std::fprintf(f,
                 "<text class=\"barlabel\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" "
                 "transform=\"rotate(-90 %.2f %.2f)\">Level relative to the maximum at each "
                 "frequency (dB)</text>\n",
                 lx, ly, lx, ly);
    if (n == 0)
        std::fprintf(f, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">No frequencies to "
                        "draw</text>\n",
                     (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    if (without_level > 0)
        std::fprintf(f,
                     "<text x=\"%.2f\" y=\"%.2f\" fill=\"#a00000\">%d %s without a finite "
                     "level (grey)</text>\n",
                     frame.left, frame.top - 8, without_level,
                     without_level == 1 ? "frequency" : "frequencies");
    end_svg(f);
    return finish_output(file, name);
}

}  // namespace

bool write_summary(const std::string &base, const pattern_table &table, bool svg, double range) {
    std::vector<row> rows;
    rows.reserve(table.groups.size());
    for (const auto &group : table.groups) {
        rows.push_back({group->frequency, measure_beam(*group), group.get()});
    }
    bool ok = write_csv(base + ".summary.csv", rows);
    if (svg) {
        ok = write_summary_svg(base + ".summary.svg", rows) && ok;
        ok = write_beam_map_svg(base + ".beammap.svg", rows, range) && ok;
    }
    return ok;
}
