/*
 * Turns ints and doubles into the exact text of printf's %i, %e and %f conversions using
 * std::to_chars, then right-aligns that text in place with pad. Non-finite doubles go through
 * snprintf with a * width instead. Each writer takes the end of the text so far and returns the
 * new end, so line_builder can chain several writers into one line.
 */
#include "prepconv/writer/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Right-aligns the len bytes at p in a field of width blanks.
char *pad(char *p, std::size_t len, int width) {
    if (width > 0 && len < static_cast<std::size_t>(width)) {
        const std::size_t shift = static_cast<std::size_t>(width) - len;
        // memmove is needed because the text slides right over itself: "123" at width 6 moves to
        // offset 3, then three blanks fill offsets 0 to 2.
        std::memmove(p + shift, p, len);
        std::memset(p, ' ', shift);
        len += shift;
    }
    return p + len;
}

char *by_printf(char *p, const char *format, int width, double value) {
    const int n = std::snprintf(p, number_format_room, format, width, value);
    // A negative snprintf result adds nothing to the line.
    return p + (n > 0 ? n : 0);
}

}  // namespace

char *put_int(char *p, int value, int width) {
    const auto result = std::to_chars(p, p + 16, value);
    return pad(p, static_cast<std::size_t>(result.ptr - p), width);
}

char *put_e(char *p, double value, int width, bool upper) {
    if (!std::isfinite(value)) return by_printf(p, upper ? "%*E" : "%*e", width, value);
    const auto result = std::to_chars(p, p + number_format_room, value, std::chars_format::scientific, 6);
    const std::size_t len = static_cast<std::size_t>(result.ptr - p);
    if (upper) {
        // "d.dddddde+XX": the exponent mark is the 9th character, or 10th after a sign.
        char *mark = static_cast<char *>(std::memchr(p, 'e', len));
        if (mark) *mark = 'E';
    }
    return pad(p, len, width);
}

char *put_f(char *p, double value, int width) {
    if (!std::isfinite(value)) return by_printf(p, "%*f", width, value);
    const auto result = std::to_chars(p, p + number_format_room, value, std::chars_format::fixed, 6);
    return pad(p, static_cast<std::size_t>(result.ptr - p), width);
}

line_builder &line_builder::text(const char *s, std::size_t n) {
    std::memcpy(p_, s, n);
    p_ += n;
    return *this;
}
