// The solver file scanner against its rules applied literally: every rule
// tried at each position, the longest match winning and the rule listed first
// between equals, the rules anchored at the start of a line tried only after
// a line end or at the start of the text, and the blank line rule not for a
// line of blanks between NODES and ELEMENTS.  Random texts made of keywords,
// numbers of every form, record numbers, comments, continuations, blank lines
// and stray characters must give the same tokens, values and lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "meshback/read_vor_scanner.h"
#include "read_vor.tab.h"

namespace {

struct token {
    int code = 0;
    int line = 0;
    double real = 0;
    int value = 0;
    bool fits = false;
    std::string text;
    bool operator==(const token &o) const {
        // The real field is compared byte for byte, so the -0.0 that "-0" gives and the 0.0 that
        // "0" gives count as different, which makes the sign of a zero part of the check.
        return code == o.code && line == o.line && std::memcmp(&real, &o.real, sizeof real) == 0 &&
               value == o.value && fits == o.fits && text == o.text;
    }
};

// Lets gtest print a differing token in full when an ASSERT_EQ on two tokens fails.
std::ostream &operator<<(std::ostream &os, const token &t) {
    return os << "{" << t.code << " L" << t.line << " r" << t.real << " v" << t.value << " f" << t.fits << " '"
              << t.text << "'}";
}

// The element keywords in the order of their tokens.
const char *const keywords[] = {
    "LINE03R", "LINE03Z", "LINE06I", "TRIA06E", "TRIA06F", "TRIA06G", "TRIA06M", "TRIA06P", "TRIA06R", "TRIA06Z",
    "QUAD08C", "QUAD08E", "QUAD08F", "QUAD08G", "QUAD08M", "QUAD08P", "QUAD08R", "QUAD08Z", "TETR10E", "TETR10F",
    "TETR10G", "TETR10M", "TETR10P", "PRIS15E", "PRIS15F", "PRIS15G", "PRIS15M", "PRIS15P", "HEXA20C", "HEXA20E",
    "HEXA20F", "HEXA20G", "HEXA20M", "HEXA20P", "QUAD16I", "QUAD16M", "TRIA12I", "FACE08E", "PLAT06E", "PLAT08E",
    "PYRA13E", "PYRA13F", "PYRA13G", "PYRA13M", "PYRA13P", "SHEL03E", "SHEL06C", "SHEL08C", "SPRI02E", "TRIL06P",
    "TRIL08P"};

// What one scan yields; the reference in by_the_rules and the real scanner in scanned each fill
// one, and expect_same compares them field by field.
struct outcome {
    std::vector<token> tokens;  // the end of input included
    int final_line = 0;
    bool at_eof = false;
};

// What one rule does with its match.
enum class act { nodes, elements, end, keyword, integer, real, word, blank_line, eol, continuation, skip };

// A rule with at_line_start set is tried only at offset 0 or just after a '\n'; elsewhere it is
// passed over as if absent.
struct rule {
    std::regex pattern;
    bool at_line_start;
    act action;
};

// The rules as written, in their order.  POSIX extended syntax, whose
// matching is the longest one, as the scanner's is.
const std::vector<rule> &rules() {
    // Built once on the first call; the regexes are costly to compile and are reused for every
    // position of every text.
    static const std::vector<rule> list = [] {
        std::string keyword_alternatives;
        for (const char *k : keywords) keyword_alternatives += (keyword_alternatives.empty() ? "" : "|") + std::string(k);
        const std::string exponent = "[eE][-+]?[0-9]+";
        const auto e = std::regex::extended;
        std::vector<rule> r;
        r.push_back({std::regex("NODES", e), false, act::nodes});
        r.push_back({std::regex("ELEMENTS", e), false, act::elements});
        r.push_back({std::regex("END", e), false, act::end});
        // The keyword rule comes before the word rule, which matches the same seven characters of
        // "HEXA20E"; since only a strictly longer match replaces one already found, the keyword
        // wins that tie, while "HEXA20EE" is one character longer as a word and becomes an ID.
        r.push_back({std::regex("(" + keyword_alternatives + ")", e), false, act::keyword});
        r.push_back({std::regex("[-+]?[0-9]+", e), false, act::integer});
        // The trailing "|[-+]" makes a lone sign a real, and "[.][0-9]*" lets "." alone match;
        // atof then gives 0 for both. "1e" is no real (the exponent needs digits), so the integer
        // rule takes "1" unless a longer rule matches.
        r.push_back({std::regex("[-+]?(([0-9]+[.][0-9]*|[.][0-9]*)(" + exponent + ")?|[0-9]+" + exponent + ")|[-+]", e),
                     false, act::real});
        // At least two characters, the first possibly a digit, so this rule can outrun the number
        // rules: "1e" (2 > 1) and "1e5x" (4 > 3) both become IDs, while a single letter such as
        // "x" falls through to the last rule and is skipped.
        r.push_back({std::regex("[A-Za-z0-9][A-Za-z0-9_]+", e), false, act::word});
        // At a line start, an empty line or a line of blanks is swallowed with its newline; it
        // ties with the eol rule on "\n" and, being listed first, wins, so an empty line gives no
        // EOL token.
        r.push_back({std::regex("[ \t\r]*\n", e), true, act::blank_line});
        r.push_back({std::regex("\n", e), false, act::eol});
        // '&', at most one more character, then the newline: "&x\n" and "& \n" join two lines,
        // while "&  \n" does not match and its '&' is skipped by the last rule, leaving the
        // newline to give EOL.
        r.push_back({std::regex("&[^\n]?\n", e), false, act::continuation});
        // A record number such as "* 12 *" or "*\t3\t*" yields no token at all.
        r.push_back({std::regex("[*][ \t]*[0-9]+[ \t]*[*]", e), false, act::skip});
        // A comment line at a line start is taken with its newline as a blank line; "*  \n" does
        // not match, since a letter must follow the blanks.
        r.push_back({std::regex("[*][ \t]+[A-Za-z][^\n]*\n", e), true, act::blank_line});
        // The same comment elsewhere, or on the last line with no newline, is skipped but leaves
        // its newline to the eol rule.
        r.push_back({std::regex("[*][ \t]+[A-Za-z][^\n]*", e), false, act::skip});
        r.push_back({std::regex("[ \t\r]+", e), false, act::skip});
        // With the "\n" rule, this guarantees that some rule matches at every position, so chosen
        // is never null and each step advances by at least one byte.
        r.push_back({std::regex("[^\n]", e), false, act::skip});
        return r;
    }();
    return list;
}

// Both kinds take their real from atof; an integer also gets value and fits. Leading zeros are
// passed over, keeping the last digit, so "007" counts one digit and "-0" keeps its "0". More than
// ten digits left means fits is false without strtoll being called; with ten or fewer,
// "2147483648" gives fits false and value 0, while "-2147483648" fits.
token number_token(const std::string &text, bool integer) {
    token t;
    t.code = integer ? yy_INTEGER : yy_FLOAT;
    t.real = std::atof(text.c_str());
    t.fits = true;
    if (integer) {
        std::size_t i = text[0] == '-' || text[0] == '+';
        while (i + 1 < text.size() && text[i] == '0') ++i;
        if (text.size() - i > 10) {
            t.fits = false;
        } else {
            const long long v = std::strtoll(text.c_str(), nullptr, 10);
            t.fits = v >= -2147483648LL && v <= 2147483647LL;
            t.value = t.fits ? static_cast<int>(v) : 0;
        }
    }
    return t;
}

// A line of blanks: not empty, and not a CR LF line end alone.
bool blanks_only(const std::string &line) {
    // Meant for text a blank_line rule matched; true only for blanks before the newline, so
    // comment lines and empty lines are never counted as blanks.
    return line != "\n" && line != "\r\n" && line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The reference scanner: every rule is tried at each offset, the longest match wins, the earlier
// rule wins a tie, and the line counter moves on each EOL, blank line and continuation.
outcome by_the_rules(const std::string &s) {
    outcome out;
    int line = 1;
    bool in_nodes = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const bool line_start = i == 0 || s[i - 1] == '\n';
        std::size_t best = 0;
        const rule *chosen = nullptr;
        for (const rule &r : rules()) {
            if (r.at_line_start && !line_start) continue;
            std::smatch m;
            if (std::regex_search(s.cbegin() + static_cast<std::ptrdiff_t>(i), s.cend(), m, r.pattern,
                                  std::regex_constants::match_continuous) &&
                static_cast<std::size_t>(m.length(0)) > best) {
                // Within NODES, a line of blanks may not be taken as a blank line; the blank skip
                // rule and then the eol rule take it instead, so "NODES\n  \n" yields an EOL for
                // the second line.
                if (in_nodes && r.action == act::blank_line && blanks_only(m.str(0))) continue;
                best = static_cast<std::size_t>(m.length(0));
                chosen = &r;
            }
        }
        const std::string text = s.substr(i, best);
        i += best;
        token t;
        t.line = line;
        switch (chosen->action) {
        // NODES sets in_nodes and ELEMENTS clears it, wherever they appear on a line; END leaves
        // it unchanged.
        case act::nodes: t.code = yy_NODES; in_nodes = true; break;
        case act::elements: t.code = yy_ELEMENTS; in_nodes = false; break;
        case act::end: t.code = yy_END; break;
        case act::keyword:
            // Token codes are taken as consecutive from yy_LINE03R in the order of keywords, so
            // the k-th keyword is yy_LINE03R + k and its value is k.
            for (std::size_t k = 0; k < std::size(keywords); ++k)
                if (text == keywords[k]) t.code = yy_LINE03R + static_cast<int>(k);
            t.value = t.code - yy_LINE03R;
            break;
        // number_token builds a new token, so the line must be set again afterwards.
        case act::integer: t = number_token(text, true); t.line = line; break;
        case act::real: t = number_token(text, false); t.line = line; break;
        case act::word: t.code = yy_ID; t.text = text; break;
        // EOL carries the line it ends; the count moves on after it.
        case act::eol: t.code = yy_EOL; ++line; break;
        case act::blank_line:
        // Blank lines and continuations only count a line; continue skips the push below.
        case act::continuation: ++line; continue;
        case act::skip: continue;
        }
        out.tokens.push_back(t);
    }
    // The end of input is on the last line read.
    token end;
    end.line = !s.empty() && s.back() == '\n' ? line - 1 : line;
    out.tokens.push_back(end);
    out.final_line = line;
    out.at_eof = true;
    return out;
}

// Runs the real scanner over a temporary file and copies each semantic value into a token, up to
// and including the end-of-input token, code 0.
outcome scanned(const std::string &s) {
    outcome out;
    // A real file: the scanner reads the descriptor behind the stream.
    std::FILE *f = std::tmpfile();
    std::fwrite(s.data(), 1, s.size(), f);
    std::rewind(f);
    {
        vor_scanner scanner(f);
        VORSTYPE vorlval;
        for (;;) {
            token t;
            t.code = vorlex(&vorlval, scanner);
            t.line = scanner.token_line();
            if (t.code == yy_INTEGER || t.code == yy_FLOAT) {
                t.real = vorlval.number.real;
                t.value = vorlval.number.value;
                t.fits = vorlval.number.fits;
            } else if (t.code == yy_ID) {
                // The ID text is heap-allocated per token and is deleted here once it has been
                // copied.
                t.text = *vorlval.word.text;
                delete vorlval.word.text;
                EXPECT_EQ(vorlval.word.line, t.line);
            } else if (t.code >= yy_LINE03R && t.code <= yy_TRIL08P) {
                t.value = vorlval.keyword.index;
                EXPECT_EQ(vorlval.keyword.line, t.line);
            } else if (t.code == yy_EOL) {
                EXPECT_EQ(vorlval.line, t.line);
            }
            out.tokens.push_back(t);
            if (t.code == 0) break;
        }
        out.final_line = scanner.line();
        out.at_eof = scanner.at_eof();
    }
    std::fclose(f);
    return out;
}

// Spells out newline, CR, tab and NUL so failure messages show the text on one line.
std::string shown(const std::string &s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') r += "\\n";
        else if (c == '\r') r += "\\r";
        else if (c == '\t') r += "\\t";
        else if (c == '\0') r += "\\0";
        else r += c;
    }
    return r;
}

// ASSERTs stop at the first token that differs, so one failure names one token and its text.
void expect_same(const std::string &text) {
    const outcome want = by_the_rules(text);
    const outcome got = scanned(text);
    ASSERT_EQ(want.tokens.size(), got.tokens.size()) << "text: [" << shown(text) << "]";
    for (std::size_t k = 0; k < got.tokens.size(); ++k)
        ASSERT_EQ(want.tokens[k], got.tokens[k]) << "token " << k << " of [" << shown(text) << "]";
    ASSERT_EQ(want.final_line, got.final_line) << "text: [" << shown(text) << "]";
    ASSERT_EQ(want.at_eof, got.at_eof);
}

// Texts on which a longest match and a shorter one part ways.
TEST(VorScannerRules, FollowsTheRulesOnChosenTexts) {
    const char *texts[] = {
        "", "\n", "\n\n", "  \n", "* c\n", "* c", "*", "* ", "*  \n", "* 12 *", "* 12", "*12", "*12 x", "  * 1 *\n",
        "1e", "1e+", "1e+x", "-1e", "-1e-", "-1e5", "1.5e", ".e", "-.E+", "12ex", "12e+5x", "+", "-x", ".",
        "&", "&x", "&x\n", "&\n\n* c\n  * 3 * 4\n", "&&\n", "a\n\n  \n*\tNote\n* 7 * 1 2\n", "NODES\n* 1 * 0. 0.\n",
        "HEXA20E M1 2\n* 1 * 1 2&\n 3 4\nEND\n", "NODESX END ENDS HEXA20EE TRIA06", "\r\n\r\n x\r\n",
        "* 1 *   \n* 2 * & \n*3", "\n* 12 \n", "\n*", "\n* ", "\n*\t1\t*\t2", "\n  *  abc\n* abc\n",
        // Lines of blanks in the nodes section, after line ends, comment
        // lines, continuations and before record numbers.
        "NODES\n  \n1 2\n", "NODES\r\n\r\n \r\n\t\n* c\n  \n1 2 &\n  \n\nELEMENTS\n  \n1\n",
        "NODES\n\n* 1 *\n   \n* 2 * 1\n", "NODES\n1 2\n\n   \n  * 3 * 4", "x NODES y\n\r\r\n \n",
        "NODES ELEMENTS\n \nNODES\n\t\n\n* 4 \n", "NODES\n   ", "NODES\n1\n \n",
        "NODES\n1 2\n \n\n  \r\n\r\n* c\n\t\n* 3 * 1 2\n \n*\n \n* 4\n \n& \n \n*x\n  x\n \n\r\r\n  *  c",
        "NODES\n1 2 &\n \n \n\n* c\n  * 5 *  \n \n* 6 \n \nELEMENTS\n \n \n"};
    for (const char *t : texts) {
        SCOPED_TRACE(shown(t));
        expect_same(t);
    }
}

TEST(VorScannerRules, FollowsTheRulesOnRandomTexts) {
    const std::vector<std::string> fragments = {
        "NODES", "ELEMENTS", "END", "ENDX", "NODES1", "HEXA20E", "TRIA06M", "TRIL08P", "HEXA20EE", "TRIA06",
        "M0001", "Steel", "x", "e", "E", "_a", "a_", "0", "12", "-7", "+3", "007", "-0", "+0", "2147483647",
        "2147483648", "-2147483648", "-2147483649", "99999999999999999999", "1.5", "-1.5e+03", ".5", ".", "-.",
        "+.", "+", "-", "1.", "1e5", "1E-5", "1e", "1e+", "-1e", "-1e-", "+1E", "1.5e", "-.e+", ".E", "12e+",
        "12ex", "1e5x", "1_2", "9&", "* 12 *", "*12*", "*\t3\t*", "* 12", "*12", "* 12 x", "*", "* ", "*\t",
        "* comment here", "*\tX 1.5", "*  &", "&", "&x", "&\r", "&&", "=", "#", "_", "\x01", "\xc3\xa9",
        std::string(1, '\0')};
    const std::vector<std::string> separators = {"", "", " ", " ", "  ", "\t", "\n", "\n", "\r\n", " \n", "\n\n",
                                                 "  \n", "\r", "&\n", "&x\n", " & \n", "\n* a comment\n",
                                                 "\n   \n", "\n*  \n", "\n* 4 *", "\n  * 5 * "};
    // A fixed seed makes every run try the same 6000 texts.
    std::mt19937 random(20261212);
    for (int round = 0; round < 6000; ++round) {
        std::string text;
        // Up to 13 pairs; the empty separator, listed twice, often glues fragments together, as in
        // "1e" followed by "5" or "12" followed by "ex".
        const int n = static_cast<int>(random() % 14);
        for (int k = 0; k < n; ++k) {
            text += separators[random() % separators.size()];
            text += fragments[random() % fragments.size()];
        }
        if (random() % 2) text += separators[random() % separators.size()];
        expect_same(text);
        // Stops at the first failing text rather than reporting the same fault thousands of times.
        if (HasFatalFailure()) return;
    }
}

// Matches that reach past the scanner's read block, and a long file.
TEST(VorScannerRules, LongMatchesAndLongFiles) {
    std::string text = "\n" + std::string(40000, ' ') + "\n* " + std::string(50000, 'c') + "\n";
    for (int i = 0; i < 20000; ++i) text += "* " + std::to_string(i + 1) + " * 1.5 -2 3e1 &\n 4\n";
    // Adds three tokens: a 30000-digit INTEGER that does not fit, its EOL (the lone "x" and the
    // tabs are skipped), and the end after the trailing "*".
    text += std::string(30000, '7') + " x" + std::string(20000, '\t') + "\n*";
    const outcome got = scanned(text);
    // Three lines that are no record, then two lines per record.
    EXPECT_EQ(got.final_line, 4 + 2 * 20000 + 1);
    ASSERT_EQ(got.tokens.size(), 20000u * 5 + 3);
    EXPECT_EQ(got.tokens[0].code, yy_FLOAT);
    EXPECT_EQ(got.tokens[0].line, 4);
    // The EOL of the last record, on that record's second line, 40003.
    EXPECT_EQ(got.tokens[5 * 19999 + 4].code, yy_EOL);
    EXPECT_EQ(got.tokens[5 * 19999 + 4].line, 4 + 2 * 19999 + 1);
    EXPECT_EQ(got.tokens[5 * 20000].code, yy_INTEGER);
    EXPECT_FALSE(got.tokens[5 * 20000].fits);
}

}  // namespace

// Two files read side by side, a token of each in turn: each scanner keeps
// its own lines and section.
TEST(ScannerRules, TwoScannersShareNothing) {
    std::FILE *a = std::tmpfile(), *b = std::tmpfile();
    std::fputs("NODES\n* 1 * 1.0 2.0 3.0\n", a);
    std::fputs("\n\n\nELEMENTS\nEND\n", b);
    std::rewind(a);
    std::rewind(b);
    {
        vor_scanner first(a), second(b);
        VORSTYPE v1, v2;
        EXPECT_EQ(vorlex(&v1, first), yy_NODES);
        EXPECT_EQ(vorlex(&v2, second), yy_ELEMENTS);
        EXPECT_EQ(second.token_line(), 4);
        EXPECT_EQ(first.token_line(), 1);
        EXPECT_EQ(vorlex(&v1, first), yy_EOL);
        EXPECT_EQ(vorlex(&v1, first), yy_FLOAT);
        EXPECT_EQ(v1.number.real, 1.0);
        EXPECT_EQ(first.token_line(), 2);
        EXPECT_EQ(vorlex(&v2, second), yy_EOL);
        EXPECT_EQ(vorlex(&v2, second), yy_END);
        EXPECT_EQ(second.token_line(), 5);
        EXPECT_EQ(vorlex(&v1, first), yy_FLOAT);
        EXPECT_EQ(v1.number.real, 2.0);
        // 3.0 remains unread in the first file.
        EXPECT_FALSE(first.at_eof());
    }
    std::fclose(a);
    std::fclose(b);
}
