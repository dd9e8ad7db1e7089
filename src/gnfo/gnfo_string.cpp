#include "gnfo/gnfo_string.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>

namespace {

// The growth rule: a required length L above the capacity K makes the
// capacity L + K / 8; the new bytes are zero.  On failure nothing changes.
bool make_room(gnfoString *s, long long needed) {
    if (needed <= s->capacity) return true;
    if (needed >= INT_MAX) return false;
    long long capacity = needed + s->capacity / 8;
    if (capacity >= INT_MAX) capacity = INT_MAX - 1;
    try {
        s->text.resize(static_cast<size_t>(capacity) + 1, '\0');
    } catch (const std::exception &) {
        return false;
    }
    s->capacity = static_cast<int>(capacity);
    return true;
}

// True when p points into the string's own buffer: such a text must be
// copied before the buffer grows or is cleared.
bool inside(const gnfoString *s, const char *p) {
    if (s->text.empty()) return false;
    std::less_equal<const char *> le;
    return le(s->text.data(), p) && le(p, s->text.data() + s->text.size() - 1);
}

gnfoString *append(gnfoString *s, const char *text, size_t n) {
    if (!make_room(s, static_cast<long long>(s->length) + static_cast<long long>(n)))
        return nullptr;
    std::memmove(s->text.data() + s->length, text, n);
    s->length += static_cast<int>(n);
    return s;
}

gnfoString *assign(gnfoString *s, const char *text, size_t n) {
    if (n >= INT_MAX || !make_room(s, static_cast<long long>(n))) return nullptr;
    std::fill(s->text.begin(), s->text.end(), '\0');
    std::memcpy(s->text.data(), text, n);
    s->length = static_cast<int>(n);
    return s;
}

}  // namespace

gnfoString_ptr str_create(int n) {
    if (n < 0) n = 0;
    try {
        gnfoString_ptr s(new gnfoString);
        s->text.assign(static_cast<size_t>(n) + 1, '\0');
        s->capacity = n;
        return s;
    } catch (const std::exception &) {
        return nullptr;
    }
}

void str_free(gnfoString *s) {
    delete s;
}

int str_cap(gnfoString *s, int n) {
    if (!s) return -1;
    return make_room(s, n) ? 0 : -1;
}

gnfoString *str_cats(gnfoString *s, const char *text) {
    if (!s || !text) return nullptr;
    if (inside(s, text)) {
        std::string copy(text);
        return append(s, copy.data(), copy.size());
    }
    return append(s, text, std::strlen(text));
}

gnfoString *str_cat(gnfoString *s, const gnfoString *other) {
    if (!s || !other) return nullptr;
    if (s == other) {
        std::string copy(other->text.data(), static_cast<size_t>(other->length));
        return append(s, copy.data(), copy.size());
    }
    return append(s, other->text.data(), static_cast<size_t>(other->length));
}

gnfoString *str_clr(gnfoString *s) {
    if (!s) return nullptr;
    if (s->capacity > 0) {
        std::fill(s->text.begin(), s->text.end(), '\0');
        s->length = 0;
    }
    return s;
}

gnfoString *str_cpys(gnfoString *s, const char *text) {
    if (!s || !text) return s;
    std::string copy(text);   // the text may live in s's own buffer
    return assign(s, copy.data(), copy.size());
}

gnfoString *str_cpy(gnfoString *s, const gnfoString *other) {
    if (!s || !other) return nullptr;
    if (s == other) return s;
    return assign(s, other->text.data(), static_cast<size_t>(other->length));
}

gnfoString *str_catsf(gnfoString *s, const char *format, ...) {
    if (!s || !format) return nullptr;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // Most results are short lines: format into a small buffer first and
    // only for a longer result a second time into one of the needed size.
    // A NUL produced by the format ends the appended text, as with str_cats.
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    gnfoString *result = nullptr;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        result = append(s, small, std::strlen(small));
    } else if (n >= 0) {
        try {
            std::vector<char> large(static_cast<size_t>(n) + 1);
            std::vsnprintf(large.data(), large.size(), format, again);
            result = append(s, large.data(), std::strlen(large.data()));
        } catch (const std::exception &) {
            result = nullptr;
        }
    }
    va_end(again);
    return result;
}

gnfoString_ptr str_dup(const gnfoString *other) {
    if (!other) return nullptr;
    gnfoString_ptr s = str_create(other->length);
    if (!s || !str_cpy(s.get(), other)) return nullptr;
    return s;
}

gnfoString_ptr str_dups(const char *text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text);
    if (n >= INT_MAX) return nullptr;
    gnfoString_ptr s = str_create(static_cast<int>(n));
    if (!s || !assign(s.get(), text, n)) return nullptr;
    return s;
}

gnfoString *str_toupper(gnfoString *s) {
    if (!s) return nullptr;
    for (int i = 0; i < s->length; ++i)
        s->text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s->text[i])));
    return s;
}
