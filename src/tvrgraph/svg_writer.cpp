#include "tvrgraph/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gnfo/portable_trig.h"
#include "tvrgraph/beam_measures.h"
#include "tvrgraph/output.h"
#include "tvrgraph/pressure.h"
#include "tvrgraph/svg_canvas.h"

// Levels of minus infinity (zero pressure) and not-a-number never reach a
// coordinate: such points are left out (the TVR line is broken there) or,
// in the beam pattern, drawn at the centre, and a note says so.  Every
// coordinate goes through the portable sine and cosine so that a picture is
// the same byte for byte on every build.

bool write_tvr_svg(const std::string &name, const pattern_table &table, double angle_degrees) {
    struct point {
        double frequency, level;
    };
    // In order of frequency; a group without a finite level stays in the
    // list so that the curve shows a gap there.
    std::vector<point> points;
    int not_drawn = 0, drawn = 0;
    for (const auto &group : table.groups) {
        if (!std::isfinite(group->frequency) || !std::isfinite(group->level)) ++not_drawn;
        if (std::isfinite(group->frequency)) points.push_back({group->frequency, group->level});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const point &a, const point &b) { return a.frequency < b.frequency; });

    double f_lo = 0, f_hi = 0, l_lo = 0, l_hi = 0;
    for (const point &p : points) {
        if (!std::isfinite(p.level)) continue;
        f_lo = drawn ? std::min(f_lo, p.frequency) : p.frequency;
        f_hi = drawn ? std::max(f_hi, p.frequency) : p.frequency;
        l_lo = drawn ? std::min(l_lo, p.level) : p.level;
        l_hi = drawn ? std::max(l_hi, p.level) : p.level;
        ++drawn;
    }
    const frequency_unit unit = choose_frequency_unit(f_hi);
    plot_frame frame{100, 770, 60, 510, {}, {}};
    if (drawn > 0) {
        frame.x = nice_axis(f_lo * unit.per_hz, f_hi * unit.per_hz);
        frame.y = nice_axis(l_lo, l_hi);
    }

    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    begin_svg(f, 800, 600);
    std::fprintf(f,
                 "<text class=\"title\" x=\"%.2f\" y=\"32\" text-anchor=\"middle\" "
                 "font-size=\"18\">Transmitting voltage response at " SVG_THETA " = %g" SVG_DEGREE
                 "</text>\n",
                 (frame.left + frame.right) / 2, angle_degrees);
    draw_frame(f, frame, std::string("Frequency (") + unit.name + ")",
               "TVR (dB re 1 " SVG_MICRO "Pa/V at 1 m)");

    // The curve, broken where a point cannot be placed, and a mark per point.
    std::vector<std::pair<double, double>> xy;
    xy.reserve(points.size());
    for (const point &p : points)
        xy.emplace_back(place(frame.x, p.frequency * unit.per_hz, frame.left, frame.right),
                        place(frame.y, p.level, frame.bottom, frame.top));
    draw_curve(f, xy);

    if (drawn == 0)
        std::fprintf(f,
                     "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">No finite levels to "
                     "plot</text>\n",
                     (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    if (not_drawn > 0)
        std::fprintf(f,
                     "<text x=\"%.2f\" y=\"%.2f\" fill=\"#a00000\">%d %s without a finite "
                     "level (zero pressure) not drawn</text>\n",
                     frame.left, frame.top - 8, not_drawn,
                     not_drawn == 1 ? "frequency" : "frequencies");
    end_svg(f);
    return finish_output(file, name);
}

namespace {

// Angle labels of the polar plot: 0 to 180 on the right, -30 to -150 on the left.
int signed_angle(int degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

bool write_beam_svg(const std::string &name, const pattern_group &group, double range) {
    const double cx = 350, cy = 370, radius = 270;
    // The whole circle every half degree; the series is defined at every angle.
    constexpr int points = 720;
    std::vector<double> level(points);
    double maximum = 0;
    bool any = false;
    for (int j = 0; j < points; ++j) {
        level[j] = pressure_level(group, j * tvr_pi / 360);
        if (std::isfinite(level[j])) {
            maximum = any ? std::max(maximum, level[j]) : level[j];
            any = true;
        }
    }
    const beam_measures measures = measure_beam(group);
    const frequency_unit unit = choose_frequency_unit(group.frequency);

    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    begin_svg(f, 960, 700);
    std::fprintf(f,
                 "<text class=\"title\" x=\"%.2f\" y=\"36\" text-anchor=\"middle\" "
                 "font-size=\"18\">Beam pattern at %g %s</text>\n",
                 cx, group.frequency * unit.per_hz, unit.name);

    // Rings every 10 dB from 0 dB (the outer circle) down to the centre at
    // -range; a ring that would fall on the centre is not drawn.
    std::fprintf(f, "<g fill=\"none\" stroke=\"#c8c8c8\" stroke-width=\"1\">\n");
    for (int k = 1; 10.0 * k < range; ++k)
        std::fprintf(f, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"/>\n", cx, cy,
                     radius * (range - 10.0 * k) / range);
    for (int deg = 0; deg < 360; deg += 30) {
        double x = deg * tvr_pi / 180;
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", cx, cy,
                     cx + radius * portable_sin(x), cy - radius * portable_cos(x));
    }
    std::fprintf(f, "</g>\n");
    std::fprintf(f,
                 "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"none\" stroke=\"black\"/>\n",
                 cx, cy, radius);
    std::fprintf(f, "<g fill=\"#505050\" font-size=\"11\">\n");
    for (int k = 0; 10.0 * k < range; ++k)
        std::fprintf(f, "<text class=\"ring\" x=\"%.2f\" y=\"%.2f\">%d</text>\n", cx + 3,
                     cy - radius * (range - 10.0 * k) / range + 12, -10 * k);
    std::fprintf(f, "</g>\n");
    std::fprintf(f, "<g fill=\"black\" text-anchor=\"middle\">\n");
    for (int deg = 0; deg < 360; deg += 30) {
        double x = deg * tvr_pi / 180;
        std::fprintf(f, "<text class=\"angle\" x=\"%.2f\" y=\"%.2f\">%d" SVG_DEGREE "</text>\n",
                     cx + (radius + 20) * portable_sin(x),
                     cy - (radius + 20) * portable_cos(x) + 5, signed_angle(deg));
    }
    std::fprintf(f, "</g>\n");

    // The -3 dB beamwidth: two rays at plus and minus half of it.
    if (std::isfinite(measures.beamwidth)) {
        std::fprintf(f, "<g stroke=\"#c00000\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\">\n");
        for (int side = -1; side <= 1; side += 2) {
            double x = side * measures.beamwidth / 2 * tvr_pi / 180;
            std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", cx, cy,
                         cx + radius * portable_sin(x), cy - radius * portable_cos(x));
        }
        std::fprintf(f, "</g>\n");
    }

    // The pattern.  A level below the range, minus infinity included, is
    // drawn at the centre; a level that is no number breaks the curve.
    int below = 0;
    bool open = false;
    for (int i = 0; i <= points; ++i) {
        const int j = i % points;  // back to 0 degrees: the curve is closed
        double rel = level[j] - maximum;
        if (std::isnan(rel)) {
            if (open) std::fprintf(f, "\"/>\n");
            open = false;
            continue;
        }
        double r = radius * (rel + range) / range;
        if (!(r > 0)) {
            r = 0;
            if (i < points) ++below;
        }
        if (r > radius) r = radius;
        double x = j * tvr_pi / 360;
        if (!open)
            std::fprintf(f, "<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" points=\"");
        std::fprintf(f, "%s%.2f,%.2f", open ? " " : "", cx + r * portable_sin(x),
                     cy - r * portable_cos(x));
        open = true;
    }
    if (open) std::fprintf(f, "\"/>\n");

    // What the picture says in numbers.
    double ty = 90;
    const double tx = 690;
    auto line = [&](const char *cls, const std::string &text, const char *colour = nullptr) {
        std::fprintf(f, "<text class=\"%s\" x=\"%.0f\" y=\"%.0f\"%s%s%s>%s</text>\n", cls, tx, ty,
                     colour ? " fill=\"" : "", colour ? colour : "", colour ? "\"" : "",
                     text.c_str());
        ty += 22;
    };
    char buffer[160];
    if (any) {
        line("maximum", "Maximum: " + fixed_text(maximum, 1) + " dB");
    } else {
        line("maximum", "No finite levels to plot", "#a00000");
    }
    line("on-axis", "On axis (0" SVG_DEGREE "): " +
                        (std::isfinite(measures.on_axis_level)
                             ? fixed_text(measures.on_axis_level, 1) + " dB"
                             : std::string("no pressure")));
    line("beamwidth", SVG_MINUS "3 dB beamwidth: " +
                          (std::isfinite(measures.beamwidth)
                               ? fixed_text(measures.beamwidth, 1) + SVG_DEGREE
                               : std::string("not defined")),
         "#c00000");
    line("directivity", "Directivity index: " + (std::isfinite(measures.directivity_index)
                                                     ? fixed_text(measures.directivity_index, 1) + " dB"
                                                     : std::string("not defined")));
    ty += 10;
    line("note", "Level relative to the maximum");
    std::snprintf(buffer, sizeof buffer, "Rings every 10 dB, centre at %g dB", -range);
    line("range", buffer);
    if (below > 0) {
        std::snprintf(buffer, sizeof buffer, "%d %s below %g dB (centre)", below,
                      below == 1 ? "angle" : "angles", -range);
        line("below", buffer, "#a00000");
    }
    end_svg(f);
    return finish_output(file, name);
}
