#include "gnfo/real_text.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

double real_text_value(const char *text, std::size_t length) {
    // from_chars reads the coordinates of a large mesh several times faster
    // than strtod and rounds the same way (both give the nearest double);
    // it only refuses a leading '+', which is skipped here.  What it does not
    // take whole (a lone sign or point, "e5", values out of range) is left
    // to strtod.
    if (length == 0) return 0.0;
    const char *end = text + length;
    const char *first = *text == '+' ? text + 1 : text;
    double value = 0;
    const auto result = std::from_chars(first, end, value);
    if (result.ec == std::errc() && result.ptr == end) return value;
    return std::strtod(std::string(text, length).c_str(), nullptr);
}
