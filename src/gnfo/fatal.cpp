/*
 * Builds a fatal_error's text from a printf format and throws it, and prints a caught one on its
 * chosen stream.
 */
#include "fatal.h"

#include <cstdarg>
#include <vector>

void fatalf(int status, const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call consumes its va_list, so a copy feeds the second formatting call.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    // A negative length (an encoding error) or zero leaves the text empty.
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(again);
    throw fatal_error(std::move(text), status);
}

int report_fatal(const fatal_error &error) {
    std::FILE *stream = error.to_stderr ? stderr : stdout;
    std::fputs(error.what(), stream);
    std::fflush(stream);
    return error.status;
}
