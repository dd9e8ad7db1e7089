// Pieces shared by tvrgraph's SVG pictures: the document frame, axes with
// round tick values, the frequency unit and the colour scale of the maps.
//
// Text is real SVG text (selectable, searchable); non-ASCII characters are
// written as UTF-8, which the XML declaration announces.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// UTF-8 for the signs the pictures use.
#define SVG_DEGREE "\xc2\xb0"
#define SVG_MICRO "\xc2\xb5"
#define SVG_MINUS "\xe2\x88\x92"
#define SVG_THETA "\xce\xb8"

// The XML declaration, the <svg> element of width x height pixels and a
// white background.
void begin_svg(std::FILE *f, int width, int height);
void end_svg(std::FILE *f);

// Drops the sign of a zero so that tick labels never read "-0".
double unsigned_zero(double v);

// v with `decimals` digits after the point; a value that rounds to zero
// never reads "-0.0" (a directivity index of 0 comes out of the integration
// as a tiny number of either sign).
std::string fixed_text(double v, int decimals);

// An axis with round tick values (1, 2 or 5 times a power of ten) that
// covers [lo, hi].
struct axis {
    double lo = 0, hi = 1, step = 0;
    double first = 0;  // the first tick mark
    int ticks = 0;     // tick marks at first + i step, i = 0 .. ticks
    double tick(int i) const { return unsigned_zero(first + i * step); }
};
// The axis reaches out to round values beyond lo and hi.
axis nice_axis(double lo, double hi);
// The axis ends at lo and hi; the ticks are the round values between them.
axis inner_axis(double lo, double hi);

// Position of v on an axis drawn from pixel p0 (at lo) to p1 (at hi).
double place(const axis &a, double v, double p0, double p1);

// Frequencies are shown in kHz, or in Hz when the highest one is below 1 kHz.
struct frequency_unit {
    double per_hz;     // multiply a frequency in Hz by this
    const char *name;  // "kHz" or "Hz"
};
frequency_unit choose_frequency_unit(double highest_hz);

// Colour of a level on a scale from `bottom` (dark blue) to 0 dB (yellow),
// as "#rrggbb"; levels outside are given the colour of the nearer end.
std::string level_colour(double level, double bottom);

// A rectangular plot frame with grid lines and tick labels on both axes.
struct plot_frame {
    double left, right, top, bottom;  // pixels
    axis x, y;
};
void draw_frame(std::FILE *f, const plot_frame &p, const std::string &x_label,
                const std::string &y_label);

// A curve through points in pixels, in their order, broken where a point
// cannot be placed (a coordinate that is not finite), then a mark on every
// point that was placed.
void draw_curve(std::FILE *f, const std::vector<std::pair<double, double>> &points);
