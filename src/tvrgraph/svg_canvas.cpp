/*
 * Writes the pieces of an SVG picture to an open file: begin_svg must come first and end_svg last,
 * with everything else between them. nice_axis picks a round tick step and stretches the ends
 * outward to round values, and inner_axis keeps the requested ends but reuses that step. place
 * maps a value to pixels on either kind of axis, and draw_frame and draw_curve use it for the grid
 * lines, tick labels and points. level_colour interpolates a ten-stop scale.
 */
#include "tvrgraph/svg_canvas.h"

#include <algorithm>
#include <cmath>

void begin_svg(std::FILE *f, int width, int height) {
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(f,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"13\">\n",
                 width, height, width, height);
    std::fprintf(f, "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width,
                 height);
}

void end_svg(std::FILE *f) { std::fprintf(f, "</svg>\n"); }

double unsigned_zero(double v) { return v == 0 ? 0.0 : v; }

std::string fixed_text(double v, int decimals) {
    char text[400];  // room for the largest double in full
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    // Only the sign is dropped, and only when every other character is a 0 or the point: -0.00001
    // with 4 decimals prints "-0.0000" and becomes "0.0000", while "-0.0001" keeps its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

namespace {

// A round step (1, 2 or 5 times a power of ten) of about an eighth of the span.
double round_step(double span) {
    // Worked example: a span of 37 gives raw 4.625, magnitude 1 and fraction 4.625, so the step is
    // 5. A span of 0.3 gives raw 0.0375, magnitude 0.01 and fraction 3.75, so the step is 0.05.
    double raw = span / 8;
    double magnitude = std::pow(10, std::floor(std::log10(raw)));
    double fraction = raw / magnitude;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * magnitude;
}

}  // namespace

axis nice_axis(double lo, double hi) {
    axis a;
    // This also catches NaN ends. Equal ends of 200 become 190 and 210, and a single 0 becomes -1
    // and 1.
    if (!(hi > lo)) {  // one value: give it some room
        double pad = lo == 0 ? 1 : std::fabs(lo) * 0.05;
        lo -= pad;
        hi += pad;
    }
    a.lo = lo;
    a.hi = hi;
    double span = hi - lo;
    // The axis keeps step 0 here, so draw_frame draws no ticks for it.
    if (!std::isfinite(span) || !(span > 0)) return a;
    double step = round_step(span);
    // For lo 3 and hi 40, the step is 5, the ends become 0 and 40, and count is 8, which gives
    // nine ticks.
    double nice_lo = std::floor(lo / step) * step;
    double nice_hi = std::ceil(hi / step) * step;
    double count = std::round((nice_hi - nice_lo) / step);
    // If any of these checks fail, the padded ends are kept and there are no ticks.
    if (!std::isfinite(nice_lo) || !std::isfinite(nice_hi) || !(nice_hi > nice_lo) ||
        !(count >= 1 && count <= 100))
        return a;
    a.lo = nice_lo;
    a.hi = nice_hi;
    a.step = step;
    a.first = nice_lo;
    a.ticks = static_cast<int>(count);
    return a;
}

axis inner_axis(double lo, double hi) {
    axis a = nice_axis(lo, hi);
    if (!(a.step > 0) || !(hi > lo)) return a;
    // Ticks within [lo, hi], allowing for rounding at both ends.
    const double slack = a.step * 1e-9;
    // For lo 0.95 and hi 20.3, the step is 5, first is 5 and count is 3, so the ticks are 5, 10,
    // 15 and 20. The slack keeps an end that lies a rounding error off a tick.
    double first = std::ceil((lo - slack) / a.step) * a.step;
    double count = std::floor((hi + slack - first) / a.step);
    a.lo = lo;
    a.hi = hi;
    a.first = first;
    // A count of -1 makes every tick loop in draw_frame run zero times.
    a.ticks = count >= 0 && count <= 100 ? static_cast<int>(count) : -1;
    return a;
}

double place(const axis &a, double v, double p0, double p1) {
    double t = (v - a.lo) / (a.hi - a.lo);
    // When hi - lo overflows to infinity, t comes out as NaN or 0. Halving each term first keeps
    // the difference finite.
    if (!std::isfinite(t)) t = (v / 2 - a.lo / 2) / (a.hi / 2 - a.lo / 2);  // huge spans
    return p0 + t * (p1 - p0);
}

frequency_unit choose_frequency_unit(double highest_hz) {
    // Exactly 1000 Hz already counts as kHz.
    if (highest_hz >= 1000) return {1e-3, "kHz"};
    return {1, "Hz"};
}

std::string level_colour(double level, double bottom) {
    // Stops of a perceptually ordered scale from dark blue through green to
    // yellow; readable in grey and by most colour-blind readers.
    static const unsigned char stops[][3] = {
        {68, 1, 84},    {72, 40, 120},  {62, 74, 137},  {49, 104, 142}, {38, 130, 142},
        {31, 158, 137}, {53, 183, 121}, {109, 205, 89}, {180, 222, 44}, {253, 231, 37}};
    const int last = static_cast<int>(sizeof stops / sizeof stops[0]) - 1;
    // With bottom -40 and level -10, t is 0.75, which scales to 6.75. That gives i = 6 and u =
    // 0.75, three quarters of the way from stop 6 to stop 7. A NaN level takes the bottom colour.
    double t = std::isnan(level) ? 0 : 1 - level / bottom;  // 0 at the bottom, 1 at 0 dB
    t = std::clamp(t, 0.0, 1.0) * last;
    // Capping i at last - 1 lets t = 9 use i = 8 with u = 1, which is exactly the top stop.
    int i = std::min(static_cast<int>(t), last - 1);
    double u = t - i;
    // Eight bytes hold "#rrggbb" and its terminator. Interpolating between byte values keeps each
    // channel within 0 to 255.
    char text[8];
    int rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = static_cast<int>(std::lround(stops[i][c] + u * (stops[i + 1][c] - stops[i][c])));
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

void draw_frame(std::FILE *f, const plot_frame &p, const std::string &x_label,
                const std::string &y_label) {
    std::fprintf(f, "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n");
    // Ticks are inclusive, so there are ticks + 1 grid lines. The y loop passes bottom as p0, so
    // larger values sit higher.
    for (int i = 0; i <= p.x.ticks && p.x.step > 0; ++i) {
        double x = place(p.x, p.x.first + i * p.x.step, p.left, p.right);
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", x, p.top, x,
                     p.bottom);
    }
    for (int i = 0; i <= p.y.ticks && p.y.step > 0; ++i) {
        double y = place(p.y, p.y.first + i * p.y.step, p.bottom, p.top);
        std::fprintf(f, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", p.left, y,
                     p.right, y);
    }
    std::fprintf(f, "</g>\n");
    std::fprintf(f, "<g fill=\"black\">\n");
    for (int i = 0; i <= p.x.ticks && p.x.step > 0; ++i)
        std::fprintf(f, "<text class=\"xtick\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%g</text>\n",
                     place(p.x, p.x.first + i * p.x.step, p.left, p.right), p.bottom + 18, p.x.tick(i));
    for (int i = 0; i <= p.y.ticks && p.y.step > 0; ++i)
        std::fprintf(f, "<text class=\"ytick\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">%g</text>\n",
                     p.left - 6, place(p.y, p.y.first + i * p.y.step, p.bottom, p.top) + 4, p.y.tick(i));
    std::fprintf(f, "</g>\n");
    std::fprintf(f,
                 "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" "
                 "stroke=\"black\"/>\n",
                 p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (!x_label.empty())
        std::fprintf(f, "<text class=\"xlabel\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%s</text>\n",
                 (p.left + p.right) / 2, p.bottom + 40, x_label.c_str());
    // The y label rotates about its own anchor, 58 pixels left of the frame.
    const double lx = p.left - 58, ly = (p.top + p.bottom) / 2;
    std::fprintf(f,
                 "<text class=\"ylabel\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" "
                 "transform=\"rotate(-90 %.2f %.2f)\">%s</text>\n",
                 lx, ly, lx, ly, y_label.c_str());
}

void draw_curve(std::FILE *f, const std::vector<std::pair<double, double>> &points) {
    bool open = false;
    for (const auto &[x, y] : points) {
        // A point that is not finite ends the open polyline, and the next finite point starts a
        // new one. A lone point is visible only through its mark.
        if (!std::isfinite(x) || !std::isfinite(y)) {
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
    // Marks are written after every line, so they are drawn on top.
    std::fprintf(f, "<g fill=\"#1f5fbf\">\n");
    for (const auto &[x, y] : points)
        if (std::isfinite(x) && std::isfinite(y))
            std::fprintf(f, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\"/>\n", x, y);
    std::fprintf(f, "</g>\n");
}
