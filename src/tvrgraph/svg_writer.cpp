#include "tvrgraph/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tvrgraph/output.h"
#include "tvrgraph/pressure.h"

// Levels of minus infinity (zero pressure) and not-a-number never reach a
// coordinate: such points are left out (the TVR line is broken there) or,
// in the beam pattern, drawn at the centre, and a note says so.

namespace {

constexpr int width = 800;
constexpr int height = 600;

void begin_svg(std::FILE *f) {
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(f,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"13\">\n",
                 width, height, width, height);
    std::fprintf(f, "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width,
                 height);
}

void end_svg(std::FILE *f) { std::fprintf(f, "</svg>\n"); }

// Drops the sign of a zero so that tick labels never read "-0".
double unsigned_zero(double v) { return v == 0 ? 0.0 : v; }

// An axis with round tick values (1, 2 or 5 times a power of ten) that
// covers [lo, hi].
struct axis {
    double lo = 0, hi = 1, step = 0;
    int ticks = 0;  // tick marks at lo + i step, i = 0 .. ticks
};

axis nice_axis(double lo, double hi) {
    axis a;
    if (!(hi > lo)) {  // one value: give it some room
        double pad = lo == 0 ? 1 : std::fabs(lo) * 0.05;
        lo -= pad;
        hi += pad;
    }
    a.lo = lo;
    a.hi = hi;
    double span = hi - lo;
    if (!std::isfinite(span) || !(span > 0)) return a;
    double raw = span / 8;
    double magnitude = std::pow(10, std::floor(std::log10(raw)));
    double fraction = raw / magnitude;
    double step = (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * magnitude;
    double nice_lo = std::floor(lo / step) * step;
    double nice_hi = std::ceil(hi / step) * step;
    double count = std::round((nice_hi - nice_lo) / step);
    if (!std::isfinite(nice_lo) || !std::isfinite(nice_hi) || !(nice_hi > nice_lo) ||
        !(count >= 1 && count <= 100))
        return a;
    a.lo = nice_lo;
    a.hi = nice_hi;
    a.step = step;
    a.ticks = static_cast<int>(count);
    return a;
}

// Position of v on an axis drawn from pixel p0 (at lo) to p1 (at hi); NaN
// when it cannot be placed.
double place(const axis &a, double v, double p0, double p1) {
    double t = (v - a.lo) / (a.hi - a.lo);
    if (!std::isfinite(t)) t = (v / 2 - a.lo / 2) / (a.hi / 2 - a.lo / 2);  // huge spans
    return p0 + t * (p1 - p0);
}

bool finite_point(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

bool write_tvr_svg(const std::string &name, const pattern_table &table, double angle_degrees) {
    // Plot area in pixels.
    const double left = 90, right = 770, top = 60, bottom = 520;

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

    axis ax, ay;
    double f_lo = 0, f_hi = 0, l_lo = 0, l_hi = 0;
    for (const point &p : points) {
        if (!std::isfinite(p.level)) continue;
        f_lo = drawn ? std::min(f_lo, p.frequency) : p.frequency;
        f_hi = drawn ? std::max(f_hi, p.frequency) : p.frequency;
        l_lo = drawn ? std::min(l_lo, p.level) : p.level;
        l_hi = drawn ? std::max(l_hi, p.level) : p.level;
        ++drawn;
    }
    if (drawn > 0) {
        ax = nice_axis(f_lo, f_hi);
        ay = nice_axis(l_lo, l_hi);
    }

    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    begin_svg(f);
    std::fprintf(f,
                 "<text x=\"%.2f\" y=\"32\" text-anchor=\"middle\" font-size=\"18\">"
                 "TVR at theta = %g degrees</text>\n",
                 (left + right) / 2, angle_degrees);

    // Grid and tick labels.
    std::fprintf(f, "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n");
    for (int i = 0; i <= ax.ticks && ax.step > 0; ++i) {
        double x = place(ax, ax.lo + i * ax.step, left, right);
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", x, top, x, bottom);
    }
    for (int i = 0; i <= ay.ticks && ay.step > 0; ++i) {
        double y = place(ay, ay.lo + i * ay.step, bottom, top);
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", left, y, right, y);
    }
    std::fprintf(f, "</g>\n");
    std::fprintf(f, "<g fill=\"black\">\n");
    for (int i = 0; i <= ax.ticks && ax.step > 0; ++i) {
        double v = ax.lo + i * ax.step;
        std::fprintf(f, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%g</text>\n",
                     place(ax, v, left, right), bottom + 18, unsigned_zero(v));
    }
    for (int i = 0; i <= ay.ticks && ay.step > 0; ++i) {
        double v = ay.lo + i * ay.step;
        std::fprintf(f, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">%g</text>\n", left - 6,
                     place(ay, v, bottom, top) + 4, unsigned_zero(v));
    }
    std::fprintf(f, "</g>\n");
    std::fprintf(f,
                 "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" "
                 "stroke=\"black\"/>\n",
                 left, top, right - left, bottom - top);
    std::fprintf(f,
                 "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">Frequency (Hz)</text>\n",
                 (left + right) / 2, bottom + 42);
    std::fprintf(f,
                 "<text x=\"22\" y=\"%.2f\" text-anchor=\"middle\" "
                 "transform=\"rotate(-90 22 %.2f)\">Level (dB)</text>\n",
                 (top + bottom) / 2, (top + bottom) / 2);

    // The curve, broken where a point cannot be placed, and a mark per point.
    bool open = false;
    for (const point &p : points) {
        double x = place(ax, p.frequency, left, right), y = place(ay, p.level, bottom, top);
        if (!finite_point(x, y)) {
            if (open) std::fprintf(f, "\"/>\n");
            open = false;
            continue;
        }
        if (!open)
            std::fprintf(f, "<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" points=\"");
        std::fprintf(f, "%s%.2f,%.2f", open ? " " : "", x, y);
        open = true;
    }
    if (open) std::fprintf(f, "\"/>\n");
    std::fprintf(f, "<g fill=\"#1f5fbf\">\n");
    for (const point &p : points) {
        double x = place(ax, p.frequency, left, right), y = place(ay, p.level, bottom, top);
        if (finite_point(x, y)) std::fprintf(f, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\"/>\n", x, y);
    }
    std::fprintf(f, "</g>\n");

    if (drawn == 0)
        std::fprintf(f,
                     "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">No finite levels to "
                     "plot</text>\n",
                     (left + right) / 2, (top + bottom) / 2);
    if (not_drawn > 0)
        std::fprintf(f,
                     "<text x=\"%.2f\" y=\"%.2f\" fill=\"#a00000\">%d %s without a finite "
                     "level (zero pressure) not drawn</text>\n",
                     left, top - 8, not_drawn, not_drawn == 1 ? "frequency" : "frequencies");
    end_svg(f);
    return finish_output(file, name);
}

bool write_beam_svg(const std::string &name, const pattern_group &group) {
    const beam_pattern beam = compute_beam(group);
    const double cx = 110, cy = 540, radius = 440;

    // Levels relative to the maximum; the range shown reaches down to the
    // lowest finite one, in steps of 10 dB, between 10 and 60 dB.
    std::array<double, beam_points> relative{};
    double lowest = 0;
    bool any = false;
    for (int t = 0; t < beam_points; ++t) {
        relative[t] = beam.level[t] - beam.maximum;
        if (std::isfinite(relative[t])) {
            lowest = any ? std::min(lowest, relative[t]) : relative[t];
            any = true;
        }
    }
    double range = std::ceil(-lowest / 10) * 10;
    range = std::clamp(range, 10.0, 60.0);
    const double ring_step = range <= 20 ? 5 : 10;

    file_ptr file = open_output(name);
    if (!file) return false;
    std::FILE *f = file.get();
    begin_svg(f);
    std::fprintf(f,
                 "<text x=\"400\" y=\"32\" text-anchor=\"middle\" font-size=\"18\">Beam pattern "
                 "at %g Hz</text>\n",
                 group.frequency);

    // Rings of equal level and rays every 15 degrees.
    std::fprintf(f, "<g fill=\"none\" stroke=\"#d0d0d0\" stroke-width=\"1\">\n");
    for (double level = 0; level >= -range; level -= ring_step) {
        double r = radius * (level + range) / range;
        if (r <= 0) continue;
        std::fprintf(f, "<path d=\"M %.2f %.2f A %.2f %.2f 0 0 0 %.2f %.2f\"/>\n", cx + r, cy, r, r,
                     cx, cy - r);
    }
    for (int deg = 15; deg < 90; deg += 15) {
        double x = deg * tvr_pi / 180;
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", cx, cy,
                     cx + radius * std::cos(x), cy - radius * std::sin(x));
    }
    std::fprintf(f, "</g>\n");
    std::fprintf(f,
                 "<path d=\"M %.2f %.2f L %.2f %.2f L %.2f %.2f A %.2f %.2f 0 0 0 %.2f %.2f Z\" fill=\"none\" "
                 "stroke=\"black\"/>\n",
                 cx, cy - radius, cx, cy, cx + radius, cy, radius, radius, cx, cy - radius);
    std::fprintf(f, "<g fill=\"black\">\n");
    for (double level = 0; level >= -range; level -= ring_step) {
        double r = radius * (level + range) / range;
        std::fprintf(f, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%g</text>\n", cx + r,
                     cy + 18, unsigned_zero(level));
    }
    for (int deg = 0; deg <= 90; deg += 15) {
        double x = deg * tvr_pi / 180;
        std::fprintf(f,
                     "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%d&#176;</text>\n",
                     cx + (radius + 20) * std::cos(x), cy - (radius + 20) * std::sin(x) + 4, deg);
    }
    std::fprintf(f, "</g>\n");
    std::fprintf(f,
                 "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">Level relative to the "
                 "maximum (dB)</text>\n",
                 cx + radius / 2, cy + 40);

    // The pattern.  A level of minus infinity lies below any range and is
    // drawn at the centre; a level that is no number breaks the curve.
    int below = 0;
    bool open = false;
    for (int t = 0; t < beam_points; ++t) {
        double rel = relative[t];
        if (std::isnan(rel)) {
            if (open) std::fprintf(f, "\"/>\n");
            open = false;
            continue;
        }
        double r = radius * (rel + range) / range;
        if (!(r > 0)) {
            r = 0;
            ++below;
        }
        if (r > radius) r = radius;
        double x = t * tvr_pi / 180;
        if (!open)
            std::fprintf(f, "<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" points=\"");
        std::fprintf(f, "%s%.2f,%.2f", open ? " " : "", cx + r * std::cos(x), cy - r * std::sin(x));
        open = true;
    }
    if (open) std::fprintf(f, "\"/>\n");

    double ty = 90;
    if (std::isfinite(beam.maximum))
        std::fprintf(f, "<text x=\"560\" y=\"%.0f\">Maximum: %g dB</text>\n", ty, beam.maximum);
    else
        std::fprintf(f, "<text x=\"560\" y=\"%.0f\">No finite maximum level</text>\n", ty);
    ty += 20;
    std::fprintf(f, "<text x=\"560\" y=\"%.0f\">0&#176; along the horizontal axis</text>\n", ty);
    if (below > 0) {
        ty += 20;
        std::fprintf(f,
                     "<text x=\"560\" y=\"%.0f\" fill=\"#a00000\">%d %s below -%g dB at the "
                     "centre</text>\n",
                     ty, below, below == 1 ? "angle" : "angles", range);
    }
    if (!any) {
        ty += 20;
        std::fprintf(f, "<text x=\"560\" y=\"%.0f\" fill=\"#a00000\">No finite levels to "
                        "plot</text>\n", ty);
    }
    end_svg(f);
    return finish_output(file, name);
}
