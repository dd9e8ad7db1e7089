// Fast writers of the printf conversions that the solver file and the GiD
// mesh use for their node and element lines.  Each produces exactly the
// bytes of its printf conversion (std::to_chars rounds like printf in the C
// locale); infinities and NaNs, which to_chars spells its own way, go through
// snprintf itself.
//
// Each writer appends at p and returns the new end; the caller provides room
// for number_format_room bytes per conversion (the longest "%f" of a double
// has 317 characters).
#pragma once

#include <cstddef>
#include <cstdio>

constexpr std::size_t number_format_room = 330;

// "%<width>i"
char *put_int(char *p, int value, int width);
// "%<width>e" (upper: "%<width>E"), precision 6
char *put_e(char *p, double value, int width, bool upper = false);
// "%<width>f", precision 6
char *put_f(char *p, double value, int width);

// A line being built: conversions are appended, then the line is written
// with one fwrite.  Callers append at most 24 conversions and a little text
// per line (an element line of 20 nodes has 22 conversions).
class line_builder {
public:
    line_builder &text(const char *s, std::size_t n);
    template <std::size_t N>
    line_builder &text(const char (&s)[N]) { return text(s, N - 1); }
    line_builder &chr(char c) { *p_++ = c; return *this; }
    line_builder &i(int v, int width) { p_ = put_int(p_, v, width); return *this; }
    line_builder &e(double v, int width, bool upper = false) { p_ = put_e(p_, v, width, upper); return *this; }
    line_builder &f(double v, int width) { p_ = put_f(p_, v, width); return *this; }
    void write(std::FILE *out) {
        std::fwrite(buf_, 1, static_cast<std::size_t>(p_ - buf_), out);
        p_ = buf_;
    }

private:
    char buf_[24 * number_format_room + 512];
    char *p_ = buf_;
};
