// Scanner of the problem data file, written by hand: the data file of a
// model of a million elements holds hundreds of millions of characters, and
// a direct loop over them is several times faster than a table-driven one.
//
// The rules, tried together at each position, the longest match winning and
// between matches of equal length the rule listed first:
//   1. the keywords below, each matching exactly its text;
//   2. yy_INTEGER  [+-]?[0-9]+
//   3. yy_FLOAT    [+-]?[0-9]*\.?[0-9]*([eE][+-]?[0-9]+)?   (not empty)
//   4. yy_ID       [A-Za-z0-9][^ \t:;]+   (runs over line ends)
//   5. blank, tab: skipped;  6. ':' ';': yy_EOL;  7. CR: skipped;
//   8. LF: skipped (a new line);  9. any other character: its own code.
// Every keyword starts with a letter and is made of characters an
// identifier may hold, so where a keyword matches, an identifier matches at
// least as far: the keyword wins exactly when the identifier is the keyword.
// Likewise an identifier reaches at least as far as a number starting at
// the same character.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gnfo/fatal.h"
#include "prepconv/reader/real_value.h"
#include "prepconv/reader/scanner.h"
#include "prepconv/reader/statements.h"
#include "read_dat.tab.h"

namespace {

struct keyword {
    const char *text;
    int token;
    int value;   // code of the value keywords (interval type, material type, class)
};

const keyword keywords[] = {
    {"NDIME", yy_NDIME, 0},
    {"ANALYSIS", yy_ANALYSIS, 0},
    {"STATIC", yy_STATIC, 0},
    {"MODAL", yy_MODAL, 0},
    {"MODAL_RESANTIRES", yy_MODAL_RESANTIRES, 0},
    {"HARMONIC", yy_HARMONIC, 0},
    {"TRANSIENT", yy_TRANSIENT, 0},
    {"PRINTING", yy_PRINTING, 0},
    {"PRECISION", yy_PRECISION, 0},
    {"SINGLE", yy_SINGLE, 0},
    {"DOUBLE", yy_DOUBLE, 0},
    {"CLASS", yy_CLASS, 0},
    {"AXISYMMETRIC", yy_AXISYMMETRIC, 0},
    {"PLSTRESS", yy_PLSTRESS, 0},
    {"PLSTRAIN", yy_PLSTRAIN, 0},
    {"FOURIER", yy_FOURIER, 0},
    {"PROPAGATION", yy_PROPAGATION, 0},
    {"LOSSES", yy_LOSSES, 0},
    {"STRESS", yy_STRESS, 0},
    {"INCIDENT_PRESSURE", yy_INCIDENT_PRESSURE, 0},
    {"SCALE", yy_SCALE, 0},
    {"NUMBER_OF_TIME_STEPS", yy_NUMBER_OF_TIME_STEPS, 0},
    {"CENTRAL", yy_CENTRAL, 0},
    {"NEWMARK", yy_NEWMARK, 0},
    {"WILSON", yy_WILSON, 0},
    {"INTERVAL", yy_INTERVAL, 0},
    {"TYPE", yy_TYPE, 0},
    {"FREQUENCY", yy_FREQUENCY, 0},
    {"MIN_FREQUENCY", yy_MIN_FREQUENCY, 0},
    {"MAX_FREQUENCY", yy_MAX_FREQUENCY, 0},
    {"NUMBER_OF_FREQUENCIES", yy_NUMBER_OF_FREQUENCIES, 0},
    {"WEIGHT", yy_WEIGHT, 0},
    {"NUMBER", yy_NUMBER, 0},
    {"NODES", yy_NODES, 0},
    {"ELEMENTS", yy_ELEMENTS, 0},
    {"NODE", yy_NODE, 0},
    {"ELEMENT", yy_ELEMENT, 0},
    {"LOCALAXES", yy_LOCALAXES, 0},
    {"MATERIAL", yy_MATERIAL, 0},
    {"NAME", yy_NAME, 0},
    {"YOUNGS_MODULUS", yy_YOUNGS_MODULUS, 0},
    {"POISSON_RATIO", yy_POISSON_RATIO, 0},
    {"DENSITY", yy_DENSITY, 0},
    {"E_DP", yy_E_DP, 0},
    {"NU_DP", yy_NU_DP, 0},
    {"SYMMETRY_CLASS", yy_SYMMETRY_CLASS, 0},
    {"S11E", yy_S11E, 0},
    {"S12E", yy_S12E, 0},
    {"S13E", yy_S13E, 0},
    {"S14E", yy_S14E, 0},
    {"S15E", yy_S15E, 0},
    {"S16E", yy_S16E, 0},
    {"S21E", yy_S21E, 0},
    {"S22E", yy_S22E, 0},
    {"S23E", yy_S23E, 0},
    {"S24E", yy_S24E, 0},
    {"S25E", yy_S25E, 0},
    {"S26E", yy_S26E, 0},
    {"S31E", yy_S31E, 0},
    {"S32E", yy_S32E, 0},
    {"S33E", yy_S33E, 0},
    {"S34E", yy_S34E, 0},
    {"S35E", yy_S35E, 0},
    {"S36E", yy_S36E, 0},
    {"S41E", yy_S41E, 0},
    {"S42E", yy_S42E, 0},
    {"S43E", yy_S43E, 0},
    {"S44E", yy_S44E, 0},
    {"S45E", yy_S45E, 0},
    {"S46E", yy_S46E, 0},
    {"S51E", yy_S51E, 0},
    {"S52E", yy_S52E, 0},
    {"S53E", yy_S53E, 0},
    {"S54E", yy_S54E, 0},
    {"S55E", yy_S55E, 0},
    {"S56E", yy_S56E, 0},
    {"S61E", yy_S61E, 0},
    {"S62E", yy_S62E, 0},
    {"S63E", yy_S63E, 0},
    {"S64E", yy_S64E, 0},
    {"S65E", yy_S65E, 0},
    {"S66E", yy_S66E, 0},
    {"D11", yy_D11, 0},
    {"D12", yy_D12, 0},
    {"D13", yy_D13, 0},
    {"D14", yy_D14, 0},
    {"D15", yy_D15, 0},
    {"D16", yy_D16, 0},
    {"D21", yy_D21, 0},
    {"D22", yy_D22, 0},
    {"D23", yy_D23, 0},
    {"D24", yy_D24, 0},
    {"D25", yy_D25, 0},
    {"D26", yy_D26, 0},
    {"D31", yy_D31, 0},
    {"D32", yy_D32, 0},
    {"D33", yy_D33, 0},
    {"D34", yy_D34, 0},
    {"D35", yy_D35, 0},
    {"D36", yy_D36, 0},
    {"E11T/E0", yy_E11T_E0, 0},
    {"E12T/E0", yy_E12T_E0, 0},
    {"E13T/E0", yy_E13T_E0, 0},
    {"E21T/E0", yy_E21T_E0, 0},
    {"E22T/E0", yy_E22T_E0, 0},
    {"E23T/E0", yy_E23T_E0, 0},
    {"E31T/E0", yy_E31T_E0, 0},
    {"E32T/E0", yy_E32T_E0, 0},
    {"E33T/E0", yy_E33T_E0, 0},
    {"E11S/E0", yy_E11S_E0, 0},
    {"E33S/E0", yy_E33S_E0, 0},
    {"DELTA_M", yy_DELTA_M, 0},
    {"DELTA_P", yy_DELTA_P, 0},
    {"DELTA_D", yy_DELTA_D, 0},
    {"S11H", yy_S11H, 0},
    {"S12H", yy_S12H, 0},
    {"S13H", yy_S13H, 0},
    {"S33H", yy_S33H, 0},
    {"S44H", yy_S44H, 0},
    {"MU11S/MU0", yy_MU11S_MU0, 0},
    {"MU33S/MU0", yy_MU33S_MU0, 0},
    {"BULK_MODULUS", yy_BULK_MODULUS, 0},
    {"COMP_DP", yy_COMP_DP, 0},
    {"PERMEABILITY", yy_PERMEABILITY, 0},
    {"SPECIFIC_HEAT", yy_SPECIFIC_HEAT, 0},
    {"THERMAL_CONDUCTIVITY", yy_THERMAL_CONDUCTIVITY, 0},
    {"CONDITION_DISPLACEMENT", yy_CONDITION_DISPLACEMENT, 0},
    {"CONDITION_ROTATION", yy_CONDITION_ROTATION, 0},
    {"LOADING_FORCE", yy_LOADING_FORCE, 0},
    {"POINT_FORCE", yy_POINT_FORCE, 0},
    {"CONDITION_POTENTIAL", yy_CONDITION_POTENTIAL, 0},
    {"ELEM_RADIATING", yy_ELEM_RADIATING, 0},
    {"ELEM_POLARIZATION", yy_ELEM_POLARIZATION, 0},
    {"ELEM_PRESSURE", yy_ELEM_PRESSURE, 0},
    {"CONDITION_MAGNETIC_POTENTIAL", yy_CONDITION_MAGNETIC_POTENTIAL, 0},
    {"INDUCTOR", yy_INDUCTOR, 0},
    {"ELEM_LINE_SPRING", yy_ELEM_LINE_SPRING, 0},
    {"ELEM_BEM", yy_ELEM_BEM, 0},
    {"ELEM_ELASTIC_SHELL", yy_ELEM_ELASTIC_SHELL, 0},
    {"ELEM_IMPEDANCE", yy_ELEM_IMPEDANCE, 0},
    {"ELEM_CONVECTION", yy_ELEM_CONVECTION, 0},
    {"CONDITION_TEMPERATURE", yy_CONDITION_TEMPERATURE, 0},
    {"ELEM_PROPERTIES", yy_ELEM_PROPERTIES, 0},
    {"CONDITION_SYMMETRY", yy_CONDITION_SYMMETRY, 0},
    {"SINGLE_FREQUENCY", yy_INTERVAL_TYPE, 1},
    {"LINEAR_DISTRIBUTION", yy_INTERVAL_TYPE, 2},
    {"LOGARITHMIC_DISTRIBUTION", yy_INTERVAL_TYPE, 3},
    {"ELASTIC", yy_MATERIAL_TYPE, 2},
    {"ELASTIC_LOSSES", yy_MATERIAL_TYPE, 3},
    {"ELASTIC_THERMAL", yy_MATERIAL_TYPE, 4},
    {"FLUID", yy_MATERIAL_TYPE, 7},
    {"MAGNETIC", yy_MATERIAL_TYPE, 9},
    {"PIEZOELECTRIC", yy_MATERIAL_TYPE, 10},
    {"PIEZOELECTRIC_LOSSES", yy_MATERIAL_TYPE, 11},
    {"MAGNETOSTRICTIVE", yy_MATERIAL_TYPE, 12},
    {"THERMAL", yy_MATERIAL_TYPE, 14},
    {"CLASS_1", yy_SYM_CLASS, 0},
    {"CLASS_2", yy_SYM_CLASS, 1},
    {"CLASS_M", yy_SYM_CLASS, 2},
    {"CLASS_222", yy_SYM_CLASS, 3},
    {"CLASS_MM2", yy_SYM_CLASS, 4},
    {"CLASS_4", yy_SYM_CLASS, 5},
    {"CLASS_4O", yy_SYM_CLASS, 6},
    {"CLASS_422", yy_SYM_CLASS, 7},
    {"CLASS_4MM", yy_SYM_CLASS, 8},
    {"CLASS_4O2M", yy_SYM_CLASS, 9},
    {"CLASS_3", yy_SYM_CLASS, 10},
    {"CLASS_32", yy_SYM_CLASS, 11},
    {"CLASS_3M", yy_SYM_CLASS, 12},
    {"CLASS_6", yy_SYM_CLASS, 13},
    {"CLASS_6O", yy_SYM_CLASS, 14},
    {"CLLASS_622", yy_SYM_CLASS, 15},
    {"CLASS_6MM", yy_SYM_CLASS, 16},
    {"CLASS_6OM2", yy_SYM_CLASS, 17},
    {"CLASSES_23_AND_4O3M", yy_SYM_CLASS, 18},
};

constexpr std::size_t longest_keyword = 28;

// Keywords by length and first letter (every keyword begins with a capital).
class keyword_index {
public:
    keyword_index() {
        for (const keyword &k : keywords) {
            const std::size_t n = std::strlen(k.text);
            lists_[n][static_cast<std::size_t>(k.text[0] - 'A')].push_back(&k);
        }
    }
    const keyword *find(const char *text, std::size_t n) const {
        if (n > longest_keyword || text[0] < 'A' || text[0] > 'Z') return nullptr;
        for (const keyword *k : lists_[n][static_cast<std::size_t>(text[0] - 'A')])
            if (std::memcmp(k->text, text, n) == 0) return k;
        return nullptr;
    }

private:
    std::vector<const keyword *> lists_[longest_keyword + 1][26];
};

const keyword_index &keywords_by_length() {
    static const keyword_index index;
    return index;
}

// The value of an integer text.  Beyond the 32-bit range the value saturates
// at the nearest limit, as the C library's atoi does where long has 32 bits.
int integer_value(const char *text, const char *end) {
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long v = 0;
    for (; text < end; ++text) {
        v = v * 10 + (*text - '0');
        if (v > 2147483648LL) {
            v = 2147483648LL;
            break;
        }
    }
    if (negative) return static_cast<int>(-v);
    return v > 2147483647LL ? 2147483647 : static_cast<int>(v);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ends_identifier(char c) { return c == ' ' || c == '\t' || c == ':' || c == ';'; }

// The input: a window on the stream that holds at least the token being
// read.  more() reads on, keeping everything from `keep` on.
struct input {
    std::FILE *stream = nullptr;
    std::vector<char> buffer;
    std::size_t start = 0;   // next unread character
    std::size_t end = 0;     // end of the characters read so far
    bool at_eof = false;
    int line = 1;

    // Reads more of the stream; returns false at its end.  Positions below
    // `keep` may be dropped; the others move down by the returned shift.
    bool more(std::size_t keep, std::size_t &shift) {
        shift = 0;
        if (at_eof || !stream) return false;
        if (keep > 0) {
            std::memmove(buffer.data(), buffer.data() + keep, end - keep);
            end -= keep;
            start -= keep;
            shift = keep;
        }
        if (buffer.size() - end < 65536) buffer.resize(std::max<std::size_t>(buffer.size() * 2, end + (1 << 20)));
        const std::size_t got = std::fread(buffer.data() + end, 1, buffer.size() - end, stream);
        if (got == 0) {
            if (std::ferror(stream)) throw fatal_error("input in flex scanner failed\n", 2, true);
            at_eof = true;
            return false;
        }
        end += got;
        return true;
    }
};

input in;

}  // namespace

// The current line, as the scanner generator's yylineno would count it.
int datlineno = 1;

void reader_scanner_start(std::FILE *stream) {
    in = input{};
    in.stream = stream ? stream : stdin;
    datlineno = 1;
}

void reader_scanner_release() { in = input{}; }

int datlex() {
    {
        // Skip blanks, tabs, carriage returns and line ends.  At the end of
        // the input the location stays that of the last character matched,
        // a skipped one included.
        int skipped = 0;   // 1 blank, tab or CR last skipped; 2 a line end
        for (;;) {
            if (in.start == in.end) {
                std::size_t shift;
                if (!in.more(in.start, shift)) {
                    if (skipped == 1) datlloc.first_line = datlloc.last_line = in.line;
                    if (skipped == 2) {
                        datlloc.first_line = in.line - 1;
                        datlloc.last_line = in.line;
                    }
                    datlineno = in.line;
                    return 0;
                }
            }
            const char c = in.buffer[in.start];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++in.start;
                skipped = 1;
            } else if (c == '\n') {
                ++in.start;
                ++in.line;
                skipped = 2;
            } else {
                break;
            }
        }
        const int first_line = in.line;
        std::size_t t = in.start;   // token start
        auto at = [&](std::size_t i, char &c) {
            // The character at i, reading on when needed; false past the end.
            while (i >= in.end) {
                std::size_t shift;
                const bool read = in.more(t, shift);
                i -= shift;
                t -= shift;   // callers index from t, which moves with the text
                if (!read) return false;
            }
            c = in.buffer[i];
            return true;
        };
        char c = in.buffer[t];
        if (c == ':' || c == ';') {
            in.start = t + 1;
            datlloc.first_line = datlloc.last_line = datlineno = in.line;
            return yy_EOL;
        }
        // Lengths of the number and identifier matches, as offsets from t.
        std::size_t int_len = 0, float_len = 0, id_len = 0;
        int newlines = 0;
        char d;
        // Almost every token ends well before the end of the characters read:
        // then plain pointers do, and the number's characters are not read
        // twice (the identifier goes on from where the number ends).  A token
        // that reaches the end of what has been read is read again below,
        // reading on as it goes.
        bool done = false;
        if (in.end - t > 1) {
            const char *const p = in.buffer.data() + t;
            const char *const e = in.buffer.data() + in.end;
            const char *q = p;
            if (*q == '+' || *q == '-') ++q;
            const char *const digits_from = q;
            while (q < e && is_digit(*q)) ++q;
            if (q > digits_from) int_len = static_cast<std::size_t>(q - p);
            if (q < e && *q == '.') {
                ++q;
                while (q < e && is_digit(*q)) ++q;
            }
            float_len = static_cast<std::size_t>(q - p);
            if (q < e && (*q == 'e' || *q == 'E')) {
                const char *x = q + 1;
                if (x < e && (*x == '+' || *x == '-')) ++x;
                const char *const exponent_digits = x;
                while (x < e && is_digit(*x)) ++x;
                if (x > exponent_digits) q = x;
                float_len = static_cast<std::size_t>(q - p);
                if (x == e) q = e;   // the exponent may go on: read on
            }
            if (q < e) {
                if (is_alnum(c)) {
                    // Number characters are identifier characters.
                    const char *r = q > p + 1 ? q : p + 1;
                    while (r < e && !ends_identifier(*r)) {
                        newlines += *r == '\n';
                        ++r;
                    }
                    if (r < e) {
                        if (r - p >= 2) id_len = static_cast<std::size_t>(r - p);
                        done = true;
                    }
                } else {
                    done = true;
                }
            }
            if (!done) {
                int_len = float_len = id_len = 0;
                newlines = 0;
            }
        }
        if (!done) {
            std::size_t i = 0;
            if (c == '+' || c == '-') i = 1;
            const std::size_t digits_from = i;
            while (at(t + i, d) && is_digit(d)) ++i;
            if (i > digits_from) int_len = i;
            if (at(t + i, d) && d == '.') {
                ++i;
                while (at(t + i, d) && is_digit(d)) ++i;
            }
            float_len = i;
            if (at(t + i, d) && (d == 'e' || d == 'E')) {
                std::size_t j = i + 1;
                if (at(t + j, d) && (d == '+' || d == '-')) ++j;
                const std::size_t exponent_digits = j;
                while (at(t + j, d) && is_digit(d)) ++j;
                if (j > exponent_digits) float_len = j;
            }
        }
        if (!done && is_alnum(c)) {
            std::size_t i = 1;
            while (at(t + i, d) && !ends_identifier(d)) {
                newlines += d == '\n';
                ++i;
            }
            if (i >= 2) id_len = i;
        }
        const char *text = in.buffer.data() + t;
        const std::size_t longest = std::max({int_len, float_len, id_len});
        if (longest == 0) {
            // Rule 9.  A NUL byte must not pass for the end of the input,
            // nor a byte above 127 for a negative code.
            in.start = t + 1;
            datlloc.first_line = datlloc.last_line = datlineno = in.line;
            const unsigned char u = static_cast<unsigned char>(c);
            return u == 0 ? static_cast<int>(DATUNDEF) : u;
        }
        in.start = t + longest;
        if (longest == id_len && id_len <= longest_keyword && newlines == 0 && !is_digit(c)) {
            if (const keyword *k = keywords_by_length().find(text, id_len)) {
                datlloc.first_line = datlloc.last_line = datlineno = in.line;
                datlval.ival = k->value;
                return k->token;
            }
        }
        if (longest == int_len) {
            datlloc.first_line = datlloc.last_line = datlineno = in.line;
            datlval.ival = integer_value(text, text + int_len);
            return yy_INTEGER;
        }
        if (longest == float_len) {
            datlloc.first_line = datlloc.last_line = datlineno = in.line;
            datlval.fval = dat_real_value(text, float_len);
            return yy_FLOAT;
        }
        in.line += newlines;
        datlineno = in.line;
        datlloc.first_line = first_line;
        datlloc.last_line = in.line;
        datlval.text = keep_word(text, id_len);
        return yy_ID;
    }
}
