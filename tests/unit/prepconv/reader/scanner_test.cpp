// Token sequences of the data-file scanner: longest match, rule order,
// values and line numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "prepconv/reader/scanner.h"
#include "prepconv/reader/statements.h"
#include "read_dat.tab.h"

namespace {

struct token {
    int code;
    double value = 0;      // integer or float value, or value-keyword code
    std::string text;      // identifier text
    int line = 0;
};

std::vector<token> scan(std::string text) {
    std::vector<token> tokens;
    std::FILE *f = fmemopen(text.data(), text.size(), "r");
    {
        reader_state state;
        data_scanner scanner(f, state);
        DATSTYPE value;
        DATLTYPE location{};
        for (int code; (code = datlex(&value, &location, scanner.handle())) != 0;) {
            token t{code, 0, "", 0};
            if (code == yy_INTEGER || code == yy_INTERVAL_TYPE || code == yy_MATERIAL_TYPE || code == yy_SYM_CLASS)
                t.value = value.ival;
            else if (code == yy_FLOAT)
                t.value = value.fval;
            else if (code == yy_ID)
                t.text = value.text;
            t.line = location.first_line;
            tokens.push_back(t);
        }
    }
    std::fclose(f);
    return tokens;
}

std::vector<int> codes(const std::string &text) {
    std::vector<int> c;
    for (const token &t : scan(text)) c.push_back(t.code);
    return c;
}

TEST(Scanner, StatementsOfTheDataFile) {
    EXPECT_EQ(codes("NDIME 3;"), (std::vector<int>{yy_NDIME, yy_INTEGER, yy_EOL}));
    auto t = scan("NODE 1 0.5 -1.25e+3 7;");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].code, yy_NODE);
    EXPECT_EQ(t[1].code, yy_INTEGER);
    EXPECT_EQ(t[1].value, 1);
    EXPECT_EQ(t[2].code, yy_FLOAT);
    EXPECT_EQ(t[2].value, 0.5);
    EXPECT_EQ(t[3].code, yy_FLOAT);
    EXPECT_EQ(t[3].value, -1250.0);
    EXPECT_EQ(t[4].code, yy_INTEGER);
    EXPECT_EQ(t[5].code, yy_EOL);
    EXPECT_EQ(codes("HARMONIC:\r\n"), (std::vector<int>{yy_HARMONIC, yy_EOL}));
}

// Longest match first, then the rule listed first.
TEST(Scanner, LongestMatchAndRuleOrder) {
    struct { const char *text; int code; double value; const char *id; } cases[] = {
        {"NODES", yy_NODES, 0, nullptr},
        {"NODE1", yy_ID, 0, "NODE1"},
        {"NODESX", yy_ID, 0, "NODESX"},
        {"12", yy_INTEGER, 12, nullptr},
        {"+12", yy_INTEGER, 12, nullptr},
        {"1.5", yy_FLOAT, 1.5, nullptr},
        {"1e5", yy_FLOAT, 1e5, nullptr},
        {"-.5e-2", yy_FLOAT, -0.005, nullptr},
        {"1e", yy_ID, 0, "1e"},
        {"1.5.3", yy_ID, 0, "1.5.3"},
        {"E1", yy_FLOAT, 0, nullptr},       // an exponent without mantissa
        {"e5", yy_FLOAT, 0, nullptr},
        {"-", yy_FLOAT, 0, nullptr},        // a lone sign
        {"+", yy_FLOAT, 0, nullptr},
        {".", yy_FLOAT, 0, nullptr},        // a lone point
        {"AB", yy_ID, 0, "AB"},
        {"A", 'A', 0, nullptr},             // one letter is no identifier
        {"_", '_', 0, nullptr},
        {"#", '#', 0, nullptr},
        {"\"", '"', 0, nullptr},
        {"S46E", yy_S46E, 0, nullptr},
        {"S56E", yy_S56E, 0, nullptr},
        {"D36", yy_D36, 0, nullptr},
        {"E11T/E0", yy_E11T_E0, 0, nullptr},
        {"E33S/E0", yy_E33S_E0, 0, nullptr},
        {"MU33S/MU0", yy_MU33S_MU0, 0, nullptr},
        {"E11T/E0X", yy_ID, 0, "E11T/E0X"},
        {"CLASS_622", yy_ID, 0, "CLASS_622"},
        {"CLLASS_622", yy_SYM_CLASS, 15, nullptr},
        {"CLASS_1", yy_SYM_CLASS, 0, nullptr},
        {"CLASSES_23_AND_4O3M", yy_SYM_CLASS, 18, nullptr},
        {"CLASS", yy_CLASS, 0, nullptr},
        {"SINGLE_FREQUENCY", yy_INTERVAL_TYPE, 1, nullptr},
        {"LOGARITHMIC_DISTRIBUTION", yy_INTERVAL_TYPE, 3, nullptr},
        {"SINGLE", yy_SINGLE, 0, nullptr},
        {"ELASTIC", yy_MATERIAL_TYPE, 2, nullptr},
        {"PIEZOELECTRIC_LOSSES", yy_MATERIAL_TYPE, 11, nullptr},
        {"THERMAL", yy_MATERIAL_TYPE, 14, nullptr},
        {"LOADING_FORCE", yy_LOADING_FORCE, 0, nullptr},
        {"ndime", yy_ID, 0, "ndime"},       // keywords are case-sensitive
        {"Yes", yy_ID, 0, "Yes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        auto t = scan(c.text);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].code, c.code);
        EXPECT_EQ(t[0].value, c.value);
        if (c.id) {
            EXPECT_EQ(t[0].text, c.id);
        }
    }
}

// Every keyword of the data file is a keyword and not an identifier.
TEST(Scanner, AllKeywordsAreRecognised) {
    std::vector<std::string> keywords = {
        "NDIME", "ANALYSIS", "STATIC", "MODAL", "MODAL_RESANTIRES", "HARMONIC", "TRANSIENT", "PRINTING",
        "PRECISION", "SINGLE", "DOUBLE", "CLASS", "AXISYMMETRIC", "PLSTRESS", "PLSTRAIN", "FOURIER",
        "PROPAGATION", "LOSSES", "STRESS", "INCIDENT_PRESSURE", "SCALE", "NUMBER_OF_TIME_STEPS", "CENTRAL",
        "NEWMARK", "WILSON", "INTERVAL", "TYPE", "FREQUENCY", "MIN_FREQUENCY", "MAX_FREQUENCY",
        "NUMBER_OF_FREQUENCIES", "WEIGHT", "SINGLE_FREQUENCY", "LINEAR_DISTRIBUTION",
        "LOGARITHMIC_DISTRIBUTION", "NUMBER", "NODES", "ELEMENTS", "NODE", "ELEMENT", "LOCALAXES",
        "MATERIAL", "NAME", "ELASTIC", "ELASTIC_LOSSES", "ELASTIC_THERMAL", "FLUID", "MAGNETIC",
        "PIEZOELECTRIC", "PIEZOELECTRIC_LOSSES", "MAGNETOSTRICTIVE", "THERMAL", "YOUNGS_MODULUS",
        "POISSON_RATIO", "DENSITY", "E_DP", "NU_DP", "SYMMETRY_CLASS", "CLASS_1", "CLASS_2", "CLASS_M",
        "CLASS_222", "CLASS_MM2", "CLASS_4", "CLASS_4O", "CLASS_422", "CLASS_4MM", "CLASS_4O2M",
        "CLASS_3", "CLASS_32", "CLASS_3M", "CLASS_6", "CLASS_6O", "CLLASS_622", "CLASS_6MM",
        "CLASS_6OM2", "CLASSES_23_AND_4O3M", "E11T/E0", "E12T/E0", "E13T/E0", "E21T/E0", "E22T/E0",
        "E23T/E0", "E31T/E0", "E32T/E0", "E33T/E0", "E11S/E0", "E33S/E0", "DELTA_M", "DELTA_P",
        "DELTA_D", "S11H", "S12H", "S13H", "S33H", "S44H", "MU11S/MU0", "MU33S/MU0", "BULK_MODULUS",
        "COMP_DP", "PERMEABILITY", "SPECIFIC_HEAT", "THERMAL_CONDUCTIVITY", "CONDITION_DISPLACEMENT",
        "CONDITION_ROTATION", "LOADING_FORCE", "POINT_FORCE", "CONDITION_POTENTIAL", "ELEM_RADIATING",
        "ELEM_POLARIZATION", "ELEM_PRESSURE", "CONDITION_MAGNETIC_POTENTIAL", "INDUCTOR",
        "ELEM_LINE_SPRING", "ELEM_BEM", "ELEM_ELASTIC_SHELL", "ELEM_IMPEDANCE", "ELEM_CONVECTION",
        "CONDITION_TEMPERATURE", "ELEM_PROPERTIES", "CONDITION_SYMMETRY"};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) keywords.push_back("S" + std::to_string(i * 10 + j) + "E");
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 6; ++j) keywords.push_back("D" + std::to_string(i * 10 + j));
    EXPECT_EQ(keywords.size(), 175u);
    std::vector<int> seen;
    for (const std::string &k : keywords) {
        SCOPED_TRACE(k);
        auto t = scan(k + ";");
        ASSERT_EQ(t.size(), 2u);
        EXPECT_NE(t[0].code, yy_ID);
        EXPECT_NE(t[0].code, yy_FLOAT);
        EXPECT_EQ(t[1].code, yy_EOL);
    }
}

TEST(Scanner, IdentifiersRunOverLineEnds) {
    auto t = scan("NAME Steel\nDENSITY 7800;\nNDIME 2;");
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[1].code, yy_ID);
    EXPECT_EQ(t[1].text, "Steel\nDENSITY");
    EXPECT_EQ(t[1].line, 1);            // a token's line is where it begins
    EXPECT_EQ(t[2].code, yy_INTEGER);
    EXPECT_EQ(t[2].line, 2);
    EXPECT_EQ(t[4].code, yy_NDIME);
    EXPECT_EQ(t[4].line, 3);
    // Punctuation belongs to an identifier after its first character.
    t = scan("Raised_Cosine,x:");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "Raised_Cosine,x");
}

TEST(Scanner, HostileInput) {
    // Integers beyond 32 bits saturate.
    auto t = scan("99999999999 -99999999999 2147483647 -2147483648");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].value, INT_MAX);
    EXPECT_EQ(t[1].value, INT_MIN);
    EXPECT_EQ(t[2].value, INT_MAX);
    EXPECT_EQ(t[3].value, INT_MIN);
    EXPECT_EQ(scan(std::string(5000, '7'))[0].value, INT_MAX);
    // Inside an identifier a NUL byte is just a character.
    EXPECT_EQ(codes(std::string("1\0" "2", 3)), (std::vector<int>{yy_ID}));
    // A NUL byte does not end the input and a byte above 127 is no negative code.
    EXPECT_EQ(codes(std::string("1 \0 2", 5)), (std::vector<int>{yy_INTEGER, DATUNDEF, yy_INTEGER}));
    EXPECT_EQ(codes("\xe9;"), (std::vector<int>{0xe9, yy_EOL}));
    // A very long identifier is one token.
    std::string longword = "W" + std::string(100000, 'x');
    t = scan("NAME " + longword + ";");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].text, longword);
    // A huge exponent gives infinity, not an error.
    EXPECT_EQ(scan("1e999")[0].code, yy_FLOAT);
}

// Two data files read side by side, a token of each in turn: each scanner
// keeps its own place, lines and identifiers.
TEST(Scanner, TwoScannersShareNothing) {
    std::string one = "NAME a\nb;\n\nNDIME 2;", two = "\n\n\nNAME xy zz;";
    std::FILE *f1 = fmemopen(one.data(), one.size(), "r");
    std::FILE *f2 = fmemopen(two.data(), two.size(), "r");
    {
        reader_state s1, s2;
        data_scanner a(f1, s1), b(f2, s2);
        DATSTYPE v1, v2;
        DATLTYPE l1{}, l2{};
        EXPECT_EQ(datlex(&v1, &l1, a.handle()), yy_NAME);
        EXPECT_EQ(datlex(&v2, &l2, b.handle()), yy_NAME);
        EXPECT_EQ(l2.first_line, 4);
        EXPECT_EQ(datlex(&v1, &l1, a.handle()), yy_ID);
        EXPECT_EQ(std::string(v1.text), "a\nb");
        EXPECT_EQ(l1.last_line, 2);
        EXPECT_EQ(datlex(&v2, &l2, b.handle()), yy_ID);
        EXPECT_EQ(std::string(v2.text), "xy");
        EXPECT_EQ(std::string(v1.text), "a\nb");
        EXPECT_EQ(datlex(&v1, &l1, a.handle()), yy_EOL);
        EXPECT_EQ(datlex(&v1, &l1, a.handle()), yy_NDIME);
        EXPECT_EQ(l1.first_line, 4);
        EXPECT_EQ(datlex(&v2, &l2, b.handle()), yy_ID);
        EXPECT_EQ(l2.first_line, 4);
    }
    std::fclose(f1);
    std::fclose(f2);
}

TEST(Scanner, RestartsCleanlyOnANewStream) {
    // The first stream is left in the middle of a line.
    std::string first = "NAME a\nb\nc d e f";
    std::FILE *f = fmemopen(first.data(), first.size(), "r");
    {
        reader_state state;
        data_scanner scanner(f, state);
        DATSTYPE value;
        DATLTYPE location{};
        datlex(&value, &location, scanner.handle());
        datlex(&value, &location, scanner.handle());
    }
    std::fclose(f);
    auto t = scan("\n\nNDIME 2;");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].code, yy_NDIME);
    EXPECT_EQ(t[0].line, 3);
}

}  // namespace

namespace {

// Tokens much longer than the scanner's buffer (which holds 16 KiB at first
// and grows by doubling): a run of line ends, a run of blanks, a word and a
// number of hundreds of kilobytes come out whole, with their lines.
TEST(Scanner, TokensLongerThanTheBuffer) {
    const std::size_t long_run = 300000;
    const std::string word(long_run, 'w');
    const std::vector<token> t =
        scan("NDIME " + std::string(long_run, '\n') + "3" + std::string(long_run, ' ') + ";\nLOSSES " + word +
             "\nx;\nSCALE 1." + std::string(long_run, '0') + "1e3;" + std::string(long_run, '\n'));
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t[0].code, yy_NDIME);
    EXPECT_EQ(t[0].line, 1);
    EXPECT_EQ(t[1].code, yy_INTEGER);
    EXPECT_EQ(t[1].value, 3);
    EXPECT_EQ(t[1].line, 300001);
    EXPECT_EQ(t[2].code, yy_EOL);
    EXPECT_EQ(t[2].line, 300001);
    EXPECT_EQ(t[3].code, yy_LOSSES);
    EXPECT_EQ(t[3].line, 300002);
    // An identifier runs over line ends up to the next blank or ';'.
    EXPECT_EQ(t[4].code, yy_ID);
    EXPECT_EQ(t[4].text, word + "\nx");
    EXPECT_EQ(t[4].line, 300002);
    EXPECT_EQ(t[5].code, yy_EOL);
    EXPECT_EQ(t[5].line, 300003);
    EXPECT_EQ(t[6].code, yy_SCALE);
    EXPECT_EQ(t[6].line, 300004);
    EXPECT_EQ(t[7].code, yy_FLOAT);
    EXPECT_EQ(t[7].value, 1000.0);
    EXPECT_EQ(t[8].code, yy_EOL);
}

}  // namespace
