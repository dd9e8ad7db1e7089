// The data-file scanner against the scanner's rules applied
// literally (every rule tried at each position, the longest match winning,
// the first listed rule between equals) on random texts made of keywords,
// number fragments, identifiers and separators.  Also the real-value reader
// against strtod on every form the real pattern admits.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "gnfo/real_text.h"
#include "prepconv/reader/scanner.h"
#include "prepconv/reader/statements.h"
#include "read_dat.tab.h"

namespace {

// Equality compares fval by value, so 0.0 equals -0.0, and two NaNs count as equal because NaN
// never equals itself.
struct token {
    int code;
    long long ival = 0;
    double fval = 0;
    std::string text;
    int first_line = 0, last_line = 0;
    bool operator==(const token &o) const {
        return code == o.code && ival == o.ival && text == o.text && first_line == o.first_line &&
               last_line == o.last_line && (fval == o.fval || (fval != fval && o.fval != o.fval));
    }
};

// Prints a token for the failure messages of ASSERT_EQ.
std::ostream &operator<<(std::ostream &os, const token &t) {
    return os << "{" << t.code << " i" << t.ival << " f" << t.fval << " '" << t.text << "' L" << t.first_line << "-"
              << t.last_line << "}";
}

// value is what a value keyword yields in ival (a material type, a symmetry class or an interval
// type); plain keywords have 0.
struct keyword_entry {
    const char *text;
    int code;
    int value;
};

// A sample of the keywords, value keywords among them.
const keyword_entry sample_keywords[] = {
    {"NODE", yy_NODE, 0},           {"NODES", yy_NODES, 0},          {"ELEMENT", yy_ELEMENT, 0},
    {"ELEMENTS", yy_ELEMENTS, 0},   {"NUMBER", yy_NUMBER, 0},        {"E11T/E0", yy_E11T_E0, 0},
    {"S46E", yy_S46E, 0},           {"D11", yy_D11, 0},              {"FLUID", yy_MATERIAL_TYPE, 7},
    {"CLLASS_622", yy_SYM_CLASS, 15}, {"CLASS_4O", yy_SYM_CLASS, 6}, {"CLASS_4", yy_SYM_CLASS, 5},
    {"SINGLE_FREQUENCY", yy_INTERVAL_TYPE, 1}, {"MU11S/MU0", yy_MU11S_MU0, 0}, {"E_DP", yy_E_DP, 0},
};

// strtoll already stops at the range of long long; the result is then clamped to int, e.g.
// "99999999999" gives INT_MAX.
int saturated(const std::string &s) {
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The rules, applied as written.  Only the sample keywords occur in the
// random texts; every other word of capitals is an identifier for both.
std::vector<token> by_the_rules(const std::string &s) {
    // The identifier pattern needs at least two characters, so a lone "A" or "e" is not an
    // identifier and falls to the single-character rule. It also admits a line end, so
    // "Steel\nNODE" is one identifier over two lines. The real pattern can match the empty string,
    // which never wins because a match must be longer than best, which starts at 0.
    static const std::regex integer("[+-]?[0-9]+"), real("[+-]?[0-9]*\\.?[0-9]*([eE][+-]?[0-9]+)?"),
        identifier("[A-Za-z0-9][^ \\t:;]+");
    std::vector<token> out;
    int line = 1;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::string rest = s.substr(i);
        std::size_t best = 0;
        int rule = 0;   // 1 keyword, 2 integer, 3 real, 4 identifier, 5.. single characters
        const keyword_entry *kw = nullptr;
        // The longest keyword prefix is taken, e.g. "NODES" over "NODE"; no word boundary is
        // needed, so "NODE1" starts with NODE and is decided by the identifier rule below.
        for (const keyword_entry &k : sample_keywords)
            if (rest.compare(0, std::strlen(k.text), k.text) == 0 && std::strlen(k.text) > best) {
                best = std::strlen(k.text);
                rule = 1;
                kw = &k;
            }
        std::smatch m;
        auto consider = [&](const std::regex &r, int n) {
            if (std::regex_search(rest, m, r, std::regex_constants::match_continuous) &&
                static_cast<std::size_t>(m.length(0)) > best) {
                best = static_cast<std::size_t>(m.length(0));
                rule = n;
            }
        };
        consider(integer, 2);
        consider(real, 3);
        consider(identifier, 4);
        if (best == 0) {
            best = 1;
            rule = 5;
        }
        const std::string text = s.substr(i, best);
        // Lines are counted inside the token, so a token that spans line ends records a first and
        // a last line.
        int newlines = 0;
        for (char c : text) newlines += c == '\n';
        token t;
        t.code = 0;
        t.first_line = line;
        t.last_line = line + newlines;
        line += newlines;
        i += best;
        switch (rule) {
        case 1: t.code = kw->code; t.ival = kw->value; break;
        case 2: t.code = yy_INTEGER; t.ival = saturated(text); break;
        case 3: t.code = yy_FLOAT; t.fval = std::strtod(text.c_str(), nullptr); break;
        case 4: t.code = yy_ID; t.text = text; break;
        default: {
            const char c = text[0];
            // Blanks and line ends make no token; the line count was already advanced above.
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            // ':' and ';' both end a statement. Any other character is its own code as an unsigned
            // byte, so each byte of "é" is a token of its own.
            t.code = c == ':' || c == ';' ? static_cast<int>(yy_EOL) : static_cast<unsigned char>(c);
        }
        }
        out.push_back(t);
    }
    return out;
}

std::vector<token> scanned(std::string s) {
    std::vector<token> out;
    // A fresh reader_state and scanner for each text, so nothing carries over between rounds.
    std::FILE *f = fmemopen(s.data(), s.size(), "r");
    reader_state state;
    data_scanner scanner(f, state);
    DATSTYPE value;
    DATLTYPE location{};
    for (int code; (code = datlex(&value, &location, scanner.handle())) != 0;) {
        token t;
        t.code = code;
        // Only the value field that belongs to the token's code is copied; the others stay 0 as in
        // by_the_rules.
        if (code == yy_INTEGER || code == yy_INTERVAL_TYPE || code == yy_MATERIAL_TYPE || code == yy_SYM_CLASS)
            t.ival = value.ival;
        else if (code == yy_FLOAT)
            t.fval = value.fval;
        else if (code == yy_ID)
            t.text = value.text;
        else
            t.ival = 0;
        // These keywords carry no value, so whatever ival the scanner leaves for them is cleared
        // before the comparison.
        if (code == yy_NODE || code == yy_NODES || code == yy_ELEMENT || code == yy_ELEMENTS || code == yy_NUMBER ||
            code == yy_E11T_E0 || code == yy_S46E || code == yy_D11 || code == yy_MU11S_MU0 || code == yy_E_DP)
            t.ival = 0;
        t.first_line = location.first_line;
        t.last_line = location.last_line;
        out.push_back(t);
    }
    std::fclose(f);
    return out;
}

TEST(ScannerRules, FollowsTheRulesOnRandomTexts) {
    const std::vector<std::string> atoms = {
        "NODE", "NODES", "NODE1", "ELEMENT", "ELEMENTS", "NUMBER", "E11T/E0", "S46E", "D11", "FLUID",
        "CLLASS_622", "CLASS_622", "CLASS_4O", "CLASS_4", "SINGLE_FREQUENCY", "MU11S/MU0", "E_DP",
        "e", "E", "e5", "E1", "1e", "1.5.3", "-.5e-2", "+", "-", ".", "+.", "1.", ".5", "12", "-7", "+3",
        "99999999999", "-99999999999", "1e999", "1e-400", "0.010000", "Yes", "A", "_", "#", "\"", "/",
        "e+5", "E-", "1e+", "x", "Steel", "0", "00", "-0.0", "7e-1x", "é", "-1e", ".5E+", "+.e-", "-12E", "?",
        "1e5e"};
    // The empty separator appears twice, so atoms often run together, e.g. "1." followed by ".5"
    // or "E" followed by "1e".
    const std::vector<std::string> separators = {"", "", " ", " ", "\t", "\n", "\r\n", ";", ":", " \n\n\t ", "\r"};
    std::mt19937 random(4242);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int n = 1 + static_cast<int>(random() % 12);
        for (int k = 0; k < n; ++k) {
            text += atoms[random() % atoms.size()];
            text += separators[random() % separators.size()];
        }
        const auto expected = by_the_rules(text);
        const auto got = scanned(text);
        // The counts are checked first so the element-wise loop stays in range.
        ASSERT_EQ(expected.size(), got.size()) << "text: [" << text << "]";
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(expected[k], got[k]) << "text: [" << text << "]";
    }
}

// A token cut by the end of the scanner's read block is read whole.
TEST(ScannerRules, LongTokensAndLongFiles) {
    std::string text;
    // 300000 lines of five tokens each, then a 3,000,000-character identifier and an integer past
    // the range of int.
    for (int i = 0; i < 300000; ++i) text += "NODE " + std::to_string(i + 1) + " 0.5 -1.25e+3;\n";
    text += std::string(3000000, 'X') + " 123456789012;";
    const auto got = scanned(text);
    // The final three are the identifier, the integer and the ';'.
    ASSERT_EQ(got.size(), 300000u * 5 + 3);   // NODE, integer, two reals, end of statement
    // On the last NODE line, offset +0 is NODE, +1 the integer, +2 and +3 the reals.
    EXPECT_EQ(got[5 * 299999 + 3].fval, -1250.0);
    EXPECT_EQ(got[5 * 300000].text.size(), 3000000u);
    // 123456789012 is clamped to INT_MAX.
    EXPECT_EQ(got[5 * 300000 + 1].ival, INT_MAX);
    EXPECT_EQ(got.back().first_line, 300001);
}

TEST(RealValue, SameAsStrtodOnEveryFormOfThePattern) {
    // Forms without digits, huge and tiny exponents, the ends of the double range, subnormals and
    // very long digit strings.
    const std::vector<std::string> forms = {
        "+", "-", ".", "+.", "-.", "e5", "E5", "+e5", "-E-5", ".e5", "-.e+5", "1.", "-1.", "+1.", ".5", "+.5",
        "-.5e-2", "1e5", "1E+05", "00012.5000", "-0.0", "+0.0", "1e999", "-1e999", "1e-400", "2.5e-310",
        "4.9406564584124654e-324", "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308",
        "0.1000000000000000055511151231257827", "123456789012345678901234567890", "9007199254740993",
        "0.000000", "3.4028235e38"};
    for (const std::string &f : forms) {
        const double fast = real_text_value(f.data(), f.size());
        const double slow = std::strtod(f.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << f;
    }
    std::mt19937_64 random(99);
    char buffer[64];
    // Random bit patterns are read as doubles, NaNs skipped, and printed alternately with 17
    // significant digits and in six-digit exponent form.
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (d != d) continue;
        std::snprintf(buffer, sizeof buffer, i % 2 ? "%.17g" : "%.6e", d);
        const double fast = real_text_value(buffer, std::strlen(buffer));
        const double slow = std::strtod(buffer, nullptr);
        // Compared bit for bit, so the sign of zero and the last bit both count.
        ASSERT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << buffer;
    }
}

}  // namespace
