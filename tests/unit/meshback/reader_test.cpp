// The solver file reader: what the scanner drops, what the grammar accepts,
// how it recovers, and that no input breaks it.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "meshback/read_vor.h"
#include "meshback/type_table.h"

namespace {

struct parsed {
    vor_mesh mesh;
    int errors = 0;
    std::string out;  // what the reader printed
};

parsed parse(const std::string &text) {
    parsed p;
    std::FILE *f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    testing::internal::CaptureStdout();
    p.errors = read_vor_file(f, p.mesh);
    p.out = testing::internal::GetCapturedStdout();
    std::fclose(f);
    return p;
}

std::vector<int> element_values(const vor_mesh &m, std::size_t g, std::size_t e) {
    const vor_group &group = *m.groups.at(g);
    const vor_element &el = group.elements.at(e);
    return {group.values.begin() + el.first, group.values.begin() + el.first + el.count};
}

std::string repeat(const std::string &s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

const std::string nodes3 = "NODES\n* 1 * 0. 0. 0.\n* 2 * 1. 0. 0.\n* 3 * 0. 1. 0.\n\n";

TEST(ReadVor, RecordLayoutsGiveTheSameElement) {
    // One element record written in the ways the solver format allows.
    const std::vector<int> want{4, 5, 6, 7, 8, 9};
    const char *records[] = {
        "*      1 *      4      5      6      7      8      9\n",
        "* 1 * 4 5 6&\n 7 8 9\n",        // continuation right after a number
        "* 1 * 4 5 6 &\n7 8 9\n",         // after a blank
        "* 1 * 4 5 6 &\r\n7 8 9\r\n",     // CR LF line ends
        "* 1 * 4 5 6 & \n7 8 9\n",        // one stray character after the "&"
        "* 1 * 4 5 6 &x\n7 8 9\n",
        "*1* 4 5 = 6 7 _ 8 9 * note\n",   // lone characters and a trailing comment
        "4 5 6 7 8 9\n",                  // no record number at all
    };
    for (const char *record : records) {
        SCOPED_TRACE(record);
        parsed p = parse(nodes3 + "ELEMENTS\nTRIA06E M1\n" + record + "\nEND\n");
        EXPECT_EQ(p.errors, 0);
        EXPECT_EQ(p.out, "");
        ASSERT_EQ(p.mesh.groups.size(), 1u);
        ASSERT_EQ(p.mesh.groups[0]->elements.size(), 1u);
        EXPECT_EQ(element_values(p.mesh, 0, 0), want);
    }
}

TEST(ReadVor, NodeLines) {
    parsed p = parse("NODES\n* 1 * 1.5 -2 3e1\n* 2 * 4 5\n* 3 * + . -.\n* 4 * 1.E-3 -.5E+2\n"
                     "* 5 * 99999999999999999999 0\n* 6 * +2.5 1e999 -1e-999\n\nELEMENTS\nEND\n");
    EXPECT_EQ(p.errors, 0);
    ASSERT_EQ(p.mesh.nodes.size(), 6u);
    const double inf = std::numeric_limits<double>::infinity();
    const double want[6][3] = {{1.5, -2, 30}, {4, 5, 0}, {0, 0, 0}, {1e-3, -50, 0}, {1e20, 0, 0}, {2.5, inf, -0.0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(p.mesh.nodes[i].x, want[i][0]) << i;
        EXPECT_DOUBLE_EQ(p.mesh.nodes[i].y, want[i][1]) << i;
        EXPECT_DOUBLE_EQ(p.mesh.nodes[i].z, want[i][2]) << i;
    }
}

TEST(ReadVor, GroupHeadersAndMaterialNumbers) {
    parsed p = parse(nodes3 +
                     "ELEMENTS\n"
                     "TRIA06P M0001 2\n1 2 3 1 2 3\n\n"
                     "SHEL03E M0002 3\n1 2 3\n\n"
                     "TRIA06F M0001\n1 2 3 1 2 3\n\n"
                     "LINE03Z\n1 2 3\n\n"
                     "* main material is: 0 iron (M0003)\n* duplicate material is: 4 iron copy (M0004)\n"
                     "TRIA06G M0004\n1 2 3 1 2 3\n\n"
                     "TRIA06CD M0005 1\n1 2 3 1 2 3\n\n"
                     "SPRI02G M0004\n1 2\n\n"
                     "QUAD08CV DUMMY 4\n1 2 3 4 5 6 7 8\n\n"
                     "TRIA06PX\n1 2 3 4 5 6\n"
                     "\nEND\n");
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.out, "");
    struct want_group {
        const char *keyword;  // null: a header word that is no element keyword
        int material;
    };
    const want_group want[] = {{"TRIA06P", 1}, {"SHEL03E", 2}, {"TRIA06F", 1},
                               {"LINE03Z", 0}, {"TRIA06G", 3}, {nullptr, 4},
                               {nullptr, 3},   {nullptr, 5},   {nullptr, 0}};
    ASSERT_EQ(p.mesh.groups.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const vor_group &g = *p.mesh.groups[i];
        if (want[i].keyword)
            EXPECT_STREQ(element_keywords[g.keyword], want[i].keyword) << i;
        else
            EXPECT_EQ(g.keyword, -1) << i;
        EXPECT_EQ(g.material, want[i].material) << i;
        EXPECT_EQ(g.elements.size(), 1u) << i;
    }
    EXPECT_EQ(p.mesh.materials, (std::vector<std::string>{"M0001", "M0002", "M0004", "M0005", "DUMMY"}));
}

TEST(ReadVor, MaterialNumbersAreFirstAppearancesAsAPlainWalkFindsThem) {
    // Names drawn with repeats from a growing pool, as the headers of a
    // model with many parts give them; the table grows through several
    // sizes.  Each number must be the position a walk of the list finds.
    std::mt19937 random(77);
    vor_mesh mesh;
    vor_reader reader(mesh);
    std::vector<std::string> walked;
    for (int i = 0; i < 20000; ++i) {
        const std::string name = "M" + std::to_string(random() % (1 + i / 2));
        int want = 0;
        for (std::size_t k = 0; k < walked.size() && want == 0; ++k)
            if (walked[k] == name) want = static_cast<int>(k) + 1;
        if (want == 0) {
            walked.push_back(name);
            want = static_cast<int>(walked.size());
        }
        ASSERT_EQ(lookup_material(reader, name), want) << name;
    }
    EXPECT_EQ(mesh.materials, walked);
}

TEST(ReadVor, BlankAndCommentLinesAreNoElements) {
    parsed p = parse(nodes3 + "ELEMENTS\r\nQUAD08E M1\r\n\r\n1 2 3 4 5 6 7 8\r\n   \t \r\n"
                              "* a note on its own line\n2 3 4 5 6 7 8 9\n\nEND\r\n 0 3 0\r\n");
    EXPECT_EQ(p.errors, 0);
    ASSERT_EQ(p.mesh.groups.size(), 1u);
    EXPECT_EQ(p.mesh.groups[0]->elements.size(), 2u);
}

TEST(ReadVor, ErrorsNameTheLine) {
    struct error_case {
        const char *name;
        std::string text;
        std::string messages;
    };
    const error_case cases[] = {
        // The end of input is on the last line read: the one its last line
        // end closes, or the unfinished one after it.
        {"empty file", "", "parse error (line 1)\n"},
        {"no line end after NODES", "NODES 1\n", "parse error, expecting `yy_EOL' (line 1)\nparse error (line 1)\n"},
        {"four values on a node line", "NODES\n1 2 3 4\n",
         "parse error, expecting `yy_EOL' (line 2)\nparse error, expecting `yy_ELEMENTS' (line 2)\n"},
        {"one value on a node line", "NODES\n1\nELEMENTS\nEND\n",
         "parse error, expecting `yy_INTEGER' or `yy_FLOAT' (line 2)\n"},
        {"word in the node list", "NODES\n1 2\nword\n",
         // The node list may end here, so the parser reduces it first and
         // then misses ELEMENTS.
         "parse error, expecting `yy_ELEMENTS' (line 3)\nparse error, expecting `yy_ELEMENTS' (line 3)\n"},
        {"unfinished last line", "NODES\n1 2\n3", "parse error, expecting `yy_INTEGER' or `yy_FLOAT' (line 3)\n"},
        {"empty lines at the end", "NODES\n1 2\n\n\n", "parse error, expecting `yy_ELEMENTS' (line 4)\n"},
        {"no END", nodes3 + "ELEMENTS\nTRIA06E\n1 2 3 4 5 6\n", "parse error (line 8)\n"},
        {"header with a real", nodes3 + "ELEMENTS\nTRIA06E M1 2.5\nEND\n",
         "parse error, expecting `yy_INTEGER' or `yy_EOL' (line 7)\n"},
        {"33 integers", nodes3 + "ELEMENTS\nTRIA06E\n" + repeat(" 7", 33) + "\nEND\n",
         "MAX_INT_LIST reached!\nparse error, expecting `yy_INTEGER' or `yy_EOL' (line 8)\n"},
        {"node number beyond int", nodes3 + "ELEMENTS\nTRIA06E\n1 2 2147483648 4 5 6\n-2147483648 2 3 4 5 6\nEND\n",
         "Integer out of range!\nparse error, expecting `yy_INTEGER' or `yy_EOL' (line 8)\n"},
        // A line of blanks in the node list is no node line; an empty one,
        // also with a CR LF line end, is no line at all.
        {"line of blanks among the nodes", "NODES\n1 2\n \t\n\r\n\n3 4\nELEMENTS\nEND\n",
         "parse error, expecting `yy_ELEMENTS' (line 3)\n"},
        {"line of blanks after NODES", "NODES\n  \r\n1 2\nELEMENTS\nEND\n",
         "parse error, expecting `yy_ELEMENTS' (line 2)\n"},
    };
    for (const error_case &c : cases) {
        SCOPED_TRACE(c.name);
        parsed p = parse(c.text);
        EXPECT_EQ(p.out, c.messages);
        EXPECT_GT(p.errors, 0);
    }
}

// Nodes, then each group as its keyword ("-" for a group that is never
// written), its material and its number of elements.
std::string layout(const vor_mesh &m) {
    std::string r = std::to_string(m.nodes.size()) + " nodes;";
    for (const auto &g : m.groups)
        r += std::string(" ") + (g->keyword < 0 ? "-" : element_keywords[g->keyword]) + "/" +
             std::to_string(g->material) + "x" + std::to_string(g->elements.size());
    return r;
}

TEST(ReadVor, ReadingGoesOnAtTheNextLineOfTheSameSection) {
    struct recovery_case {
        const char *name;
        std::string text;
        std::string messages;
        std::string layout;
    };
    const recovery_case cases[] = {
        {"bad element line", nodes3 + "ELEMENTS\nTRIA06E M1\n1 2 3 1 2 3\n1 2 xx 1 2 3\n3 2 1 3 2 1\n\n"
                                      "QUAD08E M2\n1 2 3 1 2 3 1 2\nEND\n 1 1 0\n",
         "parse error, expecting `yy_INTEGER' or `yy_EOL' (line 9)\n", "3 nodes; TRIA06E/1x2 QUAD08E/2x1"},
        // The elements of a bad header must not join the group before it.
        {"bad group header", nodes3 + "ELEMENTS\nTRIA06E M1\n1 2 3 1 2 3\nQUAD08E M2 xx\n1 2 3 4 5 6 7 8\n"
                                      "2 3 4 5 6 7 8 9\nTRIA06F M3\n1 2 3 1 2 3\nEND\n",
         "parse error, expecting `yy_INTEGER' or `yy_EOL' (line 9)\n", "3 nodes; TRIA06E/1x1 -/0x2 TRIA06F/2x1"},
        {"element line before any header", nodes3 + "ELEMENTS\n1 2 3 1 2 3\n4 5 6 4 5 6\nTRIA06E\n1 2 3 1 2 3\nEND\n",
         "parse error (line 7)\n", "3 nodes; -/0x1 TRIA06E/0x1"},
        {"bad node lines", "NODES\n0 0\n1 x\n   \n1 0\n0 1 0\nELEMENTS\nTRIA06E\n1 2 3 1 2 3\nEND\n",
         "parse error, expecting `yy_INTEGER' or `yy_FLOAT' (line 3)\nparse error, expecting `yy_ELEMENTS' (line 4)\n",
         "3 nodes; TRIA06E/0x1"},
        {"keyword after END", nodes3 + "ELEMENTS\nTRIA06E\n1 2 3 1 2 3\nEND\n1 1 0\nTRIA06E x\n 2 3 0\n",
         // The condition lines may end here: the parser takes the file as
         // complete and then misses its end.
         "parse error, expecting `$' (line 11)\n", "3 nodes; TRIA06E/0x1"},
        // A record continued on the next line: the error is on that line,
        // and reading goes on after it.
        {"bad continued record", nodes3 + "ELEMENTS\nTRIA06E\n1 2 3 &\n xx 1 2 3\n3 2 1 3 2 1\nEND\n",
         "parse error, expecting `yy_INTEGER' or `yy_EOL' (line 9)\n", "3 nodes; TRIA06E/0x1"},
        // A section keyword opens a new section only at the start of a line.
        {"ELEMENTS again", nodes3 + "ELEMENTS\nTRIA06E\n1 2 3 1 2 3\nELEMENTS\nQUAD08E\n1 2 3 4 5 6 7 8\nEND\n",
         "parse error (line 9)\n", "3 nodes; QUAD08E/0x1"},
        {"NODES inside a line", nodes3 + "ELEMENTS\nTRIA06E\n1 2 NODES 3\n1 2 3 1 2 3\nEND\n",
         "parse error, expecting `yy_INTEGER' or `yy_EOL' (line 8)\n", "3 nodes; TRIA06E/0x1"},
        {"ELEMENTS before NODES", "ELEMENTS\nTRIA06E\n1 2 3 1 2 3\nEND\n",
         "parse error (line 1)\n", "0 nodes; TRIA06E/0x1"},
    };
    for (const recovery_case &c : cases) {
        SCOPED_TRACE(c.name);
        parsed p = parse(c.text);
        EXPECT_EQ(p.out, c.messages);
        EXPECT_EQ(layout(p.mesh), c.layout);
    }
}

TEST(ReadVor, SmallestIntIsRead) {
    parsed p = parse(nodes3 + "ELEMENTS\nTRIA06E\n-2147483648 2147483647 3 4 5 6\nEND\n");
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(element_values(p.mesh, 0, 0), (std::vector<int>{-2147483647 - 1, 2147483647, 3, 4, 5, 6}));
}

TEST(ReadVor, RecoveryStartsOverAndNewSectionsReplaceOldOnes) {
    // The word in the element line stops the first run and the rest of its
    // line is dropped; the NODES that begins the next line is out of place
    // in the group, and a new run starts there, reading a complete file that
    // replaces the node and group lists.
    parsed p = parse("NODES\n1 1\nELEMENTS\nTRIA06E\n1 2 3 4 5 6\n1 2 end 3\nNODES\n2 2\n3 3\nELEMENTS\n"
                     "QUAD08E\n1 2 3 4 5 6 7 8\nEND\n");
    EXPECT_EQ(p.out, "parse error, expecting `yy_INTEGER' or `yy_EOL' (line 6)\nparse error (line 7)\n");
    EXPECT_EQ(p.errors, 2);
    ASSERT_EQ(p.mesh.nodes.size(), 2u);
    EXPECT_EQ(p.mesh.nodes[0].x, 2);
    ASSERT_EQ(p.mesh.groups.size(), 1u);
    EXPECT_STREQ(element_keywords[p.mesh.groups[0]->keyword], "QUAD08E");
}

TEST(ReadVor, EachFileStartsFromACleanScanner) {
    // The first file stops in the middle of a record; the second must still
    // count its lines from 1.
    parse("NODES\n1 2 &");
    parsed p = parse("\nNODES\nxx\n");
    EXPECT_EQ(p.out, "parse error, expecting `yy_ELEMENTS' (line 3)\nparse error, expecting `yy_ELEMENTS' (line 3)\n");
}

TEST(ReadVor, AnyInputEnds) {
    // Random bytes, and random sequences of the file's own words, must end
    // without a crash, whatever they print.
    std::mt19937 random(12345);
    const char *words[] = {"NODES", "ELEMENTS", "END", "TRIA06E", "HEXA20P", "QUAD16I", "SHEL03E", "M0001",
                           "LINE03CV", "1", "-7", "2.5e3", "+", ".", "*", "* 3 *", "* note", "&", "&\n", "\n",
                           "\r\n", " ", "\0", "\xff", "99999999999999"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            if (round % 2)
                text += static_cast<char>(random() % 256);
            else
                text += words[random() % std::size(words)];
        }
        parsed p = parse(text);
        EXPECT_GE(p.errors, 0);
    }
    // One word of a megabyte, and one long line of numbers.
    parse(std::string(1 << 20, 'A'));
    parsed p = parse(nodes3 + "ELEMENTS\nTRIA06E\n" + repeat("12 ", 100000) + "\nEND\n");
    EXPECT_EQ(p.errors, 1);  // the 33rd integer; the rest of the line goes with it
}

}  // namespace
