// gnfoString: a growable, always NUL-terminated text buffer in which the
// converters assemble the lines of their output files, mostly by formatted
// appends.  The record owns its buffer; strings made by str_create, str_dup
// and str_dups come back in a gnfoString_ptr, which calls str_free.
#pragma once

#include <memory>
#include <vector>

#if defined(__MINGW32__)
#define GNFO_PRINTF_FORMAT(f, a) __attribute__((format(gnu_printf, f, a)))
#elif defined(__GNUC__)
#define GNFO_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define GNFO_PRINTF_FORMAT(f, a)
#endif

struct gnfoString {
    // capacity + 1 bytes; every byte from `length` on is 0, so text.data()
    // is always a valid C string.
    std::vector<char> text;
    int length = 0;     // characters in use
    int capacity = 0;   // characters the buffer holds without growing (NUL not counted)
};

void str_free(gnfoString *s);

struct gnfoString_deleter {
    void operator()(gnfoString *s) const noexcept { str_free(s); }
};
using gnfoString_ptr = std::unique_ptr<gnfoString, gnfoString_deleter>;

// New empty string of capacity max(n, 0); null when memory runs out.
gnfoString_ptr str_create(int n);

// Makes room for n characters: when n exceeds the capacity K, the capacity
// becomes n + K / 8.  0, or -1 when the buffer cannot grow (the string is
// then left as it was).
int str_cap(gnfoString *s, int n);

// Appends a C string / another string; the string, or null when an argument
// is null or the buffer cannot grow.
gnfoString *str_cats(gnfoString *s, const char *text);
gnfoString *str_cat(gnfoString *s, const gnfoString *other);

// Empties the string (the whole buffer is zeroed, the capacity kept).
gnfoString *str_clr(gnfoString *s);

// Replaces the content.  str_cpys returns s unchanged for a null text;
// str_cpy returns null when either argument is null.  Null when the buffer
// cannot grow.
gnfoString *str_cpys(gnfoString *s, const char *text);
gnfoString *str_cpy(gnfoString *s, const gnfoString *other);

// printf-style append of a result of any length; the string, or null when
// an argument is null, the format fails or the buffer cannot grow.
gnfoString *str_catsf(gnfoString *s, const char *format, ...) GNFO_PRINTF_FORMAT(2, 3);

// New strings holding a copy; null for a null argument or out of memory.
gnfoString_ptr str_dup(const gnfoString *other);
gnfoString_ptr str_dups(const char *text);

// Upper-cases every character in place (C locale toupper); null for null.
gnfoString *str_toupper(gnfoString *s);
