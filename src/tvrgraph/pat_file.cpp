#include "tvrgraph/pat_file.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "gnfo/fatal.h"

// Layout, as whitespace-separated items (line breaks do not matter):
//   group_count word word integer
//   per group: integer frequency coefficient_count word, then
//              coefficient_count pairs of reals.
// Every count is checked against the items the file still holds before
// anything is allocated for it, so a damaged count cannot exhaust memory.

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The offending item as it can be shown on one line of a message.
std::string printable(std::string_view token) {
    const std::size_t limit = 40;
    std::string shown;
    for (std::size_t i = 0; i < token.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (token.size() > limit) shown += "...";
    return shown;
}

// What an item is, for the message when it is missing or wrong.  Built into
// text only on failure: a file holds many thousands of coefficients.
struct item {
    const char *kind;
    int group = 0;        // 1-based; 0 for the header
    int coefficient = -1; // 0-based like the series index, -1 when not a coefficient
};

std::string describe(const item &what) {
    std::string text = what.kind;
    if (what.coefficient >= 0) text += " of coefficient " + std::to_string(what.coefficient);
    if (what.group > 0) text += " of group " + std::to_string(what.group);
    return text;
}

class pat_scanner {
public:
    pat_scanner(std::string_view text, const std::string &name) : text_(text), name_(name) {
        bool in_token = false;
        for (char c : text) {
            if (is_space(c)) {
                in_token = false;
            } else if (!in_token) {
                in_token = true;
                ++remaining_;
            }
        }
    }

    // Items not read yet.
    std::size_t remaining() const { return remaining_; }
    // Line of the item read last (1-based).
    int line() const { return line_; }

    std::string_view next(const item &what) {
        const int last_line = line_;
        while (pos_ < text_.size() && is_space(text_[pos_])) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ == text_.size()) {
            line_ = last_line;  // the line of the last item, not the one after it
            fatalf(2, "Error: %s, line %d: the file ends where %s is due.\n", name_.c_str(), line_,
                   describe(what).c_str());
        }
        std::size_t start = pos_;
        while (pos_ < text_.size() && !is_space(text_[pos_])) ++pos_;
        --remaining_;
        return text_.substr(start, pos_ - start);
    }

    int next_int(const item &what) {
        std::string_view token = next(what);
        std::string_view digits = unsigned_part(token);
        long long value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        bool whole = !digits.empty() && end == digits.data() + digits.size();
        if (whole && (ec == std::errc::result_out_of_range || value < INT_MIN || value > INT_MAX))
            fatalf(2, "Error: %s, line %d: %s is out of range: \"%s\".\n", name_.c_str(), line_,
                   describe(what).c_str(), printable(token).c_str());
        if (!whole || ec != std::errc())
            fatalf(2, "Error: %s, line %d: %s is not an integer: \"%s\".\n", name_.c_str(), line_,
                   describe(what).c_str(), printable(token).c_str());
        return static_cast<int>(value);
    }

    double next_real(const item &what) {
        std::string_view token = next(what);
        std::string_view number = unsigned_part(token);
        double value = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        bool whole = !number.empty() && end == number.data() + number.size();
        if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range))
            fatalf(2, "Error: %s, line %d: %s is not a number: \"%s\".\n", name_.c_str(), line_,
                   describe(what).c_str(), printable(token).c_str());
        // Underflow gives the nearest representable value, as the C library's
        // conversion does.  Overflow cannot come from the solver, which
        // writes doubles: it would only turn every level into infinity.
        if (ec == std::errc::result_out_of_range) {
            value = std::strtod(std::string(number).c_str(), nullptr);
            if (std::isinf(value))
                fatalf(2, "Error: %s, line %d: %s is out of range: \"%s\".\n", name_.c_str(), line_,
                       describe(what).c_str(), printable(token).c_str());
        }
        return value;
    }

private:
    // from_chars takes no leading "+"; the C library's conversions do.  A
    // token like "+-1" keeps its "+" and so stays invalid.
    static std::string_view unsigned_part(std::string_view token) {
        if (token.size() > 1 && token.front() == '+' && token[1] != '-') token.remove_prefix(1);
        return token;
    }

    std::string_view text_;
    const std::string &name_;
    std::size_t pos_ = 0;
    std::size_t remaining_ = 0;
    int line_ = 1;
};

}  // namespace

pattern_table parse_pat_text(std::string_view text, const std::string &name) {
    pat_scanner in(text, name);
    pattern_table table;

    int group_count = in.next_int({"the group count"});
    int count_line = in.line();
    in.next({"the first header word"});
    in.next({"the second header word"});
    in.next_int({"the header integer"});
    if (group_count < 0)
        fatalf(2, "Error: %s, line %d: the group count %d is negative.\n", name.c_str(), count_line,
               group_count);
    // A group takes at least four items before its coefficients.
    if (static_cast<std::size_t>(group_count) > in.remaining() / 4)
        fatalf(2,
               "Error: %s, line %d: the group count %d is larger than the file holds "
               "(%zu items follow, a group takes at least 4).\n",
               name.c_str(), count_line, group_count, in.remaining());
    table.groups.reserve(static_cast<std::size_t>(group_count));

    for (int g = 1; g <= group_count; ++g) {
        auto group = std::make_unique<pattern_group>();
        in.next_int({"the number", g});
        group->frequency = in.next_real({"the frequency", g});
        int n = in.next_int({"the coefficient count", g});
        count_line = in.line();
        if (n < 0)
            fatalf(2, "Error: %s, line %d: the coefficient count %d of group %d is negative.\n",
                   name.c_str(), count_line, n, g);
        in.next({"the word after the coefficient count", g});
        if (static_cast<std::size_t>(n) > in.remaining() / 2)
            fatalf(2,
                   "Error: %s, line %d: the coefficient count %d of group %d is larger than the "
                   "file holds (%zu items follow, %d pairs take %lld).\n",
                   name.c_str(), count_line, n, g, in.remaining(), n, 2LL * n);
        group->first.resize(static_cast<std::size_t>(n));
        group->second.resize(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            group->first[k] = in.next_real({"the first component", g, k});
            group->second[k] = in.next_real({"the second component", g, k});
        }
        table.groups.push_back(std::move(group));
    }
    return table;
}

pattern_table read_pat_file(std::FILE *file, const std::string &name) {
    std::string text;
    char buffer[65536];
    for (;;) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file)) fatalf(2, "Error: %s: the file could not be read.\n", name.c_str());
    return parse_pat_text(text, name);
}
