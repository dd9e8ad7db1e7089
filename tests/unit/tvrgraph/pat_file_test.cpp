// Reading the pattern file: its layout, and the refusal of damaged files
// with one line that names the file and the fault.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "gnfo/fatal.h"
#include "tvrgraph/pat_file.h"

namespace {

TEST(PatFile, ReadsGroupsWhateverTheLineBreaks) {
    // Header words may be anything; items may be split over lines freely.
    const char *text =
        "2 FAR_FIELD PRESSURE 7\n"
        "1 1000.5 3 COEF 1e-6 0\n -2.5E+1 +4\n0.125\n-0\n"
        "\t2\r\n2000 0 NONE\n";
    // The layout is traced from this text. The header has a group count of 2, two words and an
    // integer. Each group then gives its number, frequency, coefficient count and one word,
    // followed by that many pairs of first and second components. Group 1 holds (1e-6, 0), (-25,
    // 4) and (0.125, -0). Tabs, CR LF and explicit signs are all accepted.
    pattern_table t = parse_pat_text(text, "job/job.pat");
    ASSERT_EQ(t.groups.size(), 2u);
    const pattern_group &g = *t.groups[0];
    EXPECT_EQ(g.frequency, 1000.5);
    // The file holds no level, so the group's level keeps its initial 0.
    EXPECT_EQ(g.level, 0);
    ASSERT_EQ(g.coefficient_count(), 3u);
    EXPECT_EQ(g.first[0], 1e-6);
    EXPECT_EQ(g.second[0], 0);
    EXPECT_EQ(g.first[1], -25);
    EXPECT_EQ(g.second[1], 4);
    EXPECT_EQ(g.first[2], 0.125);
    EXPECT_EQ(t.groups[1]->frequency, 2000);
    EXPECT_EQ(t.groups[1]->coefficient_count(), 0u);
}

TEST(PatFile, TrailingItemsAndEmptyTable) {
    // Items after the last group are ignored, and a group count of 0 gives an empty table.
    pattern_table t = parse_pat_text("0 a b 0 whatever follows", "p.pat");
    EXPECT_TRUE(t.groups.empty());
}

TEST(PatFile, UnderflowingRealKeepsTheLibraryValue) {
    // 1e-999 underflows to zero and is kept as the conversion returns it. An overflowing 1e999, by
    // contrast, is refused in the damaged-file cases.
    pattern_table t = parse_pat_text("1 a b 0 1 1e-999 1 w -1e-999 1e-999", "p.pat");
    EXPECT_EQ(t.groups[0]->frequency, 0);
    EXPECT_EQ(t.groups[0]->first[0], 0);
    EXPECT_EQ(t.groups[0]->second[0], 0);
}

struct bad_case {
    const char *text;
    const char *message;  // the whole line after "Error: p.pat"
};

TEST(PatFile, DamagedFilesEndTheRunWithStatus2) {
    // A count is checked against the items that remain before any group or pair is read. A group
    // needs at least four items: number, frequency, count and word. n pairs need 2n items, so 2
    // pairs after 3 items fail with "2 pairs take 4". 2000000000 pairs are reported as taking
    // 4000000000, a number beyond the int range. A group count beyond int, such as 99999999999, is
    // reported as out of range. Coefficients are numbered from 0 and groups from 1.
    const bad_case cases[] = {
        {"", ", line 1: the file ends where the group count is due.\n"},
        {"1 a b", ", line 1: the file ends where the header integer is due.\n"},
        {"x a b 0", ", line 1: the group count is not an integer: \"x\".\n"},
        {"1.0 a b 0", ", line 1: the group count is not an integer: \"1.0\".\n"},
        {"+-1 a b 0", ", line 1: the group count is not an integer: \"+-1\".\n"},
        {"99999999999 a b 0", ", line 1: the group count is out of range: \"99999999999\".\n"},
        {"-1 a b 0\n", ", line 1: the group count -1 is negative.\n"},
        {"2 a b 0\n1 100 0 w\n",
         ", line 1: the group count 2 is larger than the file holds "
         "(4 items follow, a group takes at least 4).\n"},
        {"2147483647 a b 0\n1 100 0 w\n",
         ", line 1: the group count 2147483647 is larger than the file holds "
         "(4 items follow, a group takes at least 4).\n"},
        {"1 a b 0\n1 100\n-3 w\n", ", line 3: the coefficient count -3 of group 1 is negative.\n"},
        {"1 a b 0\n1 100\n2 w\n1 2 3\n",
         ", line 3: the coefficient count 2 of group 1 is larger than the file holds "
         "(3 items follow, 2 pairs take 4).\n"},
        {"1 a b 0\n1 100\n2000000000 w\n1 2\n",
         ", line 3: the coefficient count 2000000000 of group 1 is larger than the file holds "
         "(2 items follow, 2000000000 pairs take 4000000000).\n"},
        {"1 a b 0\n1 1kHz 0 w\n", ", line 2: the frequency of group 1 is not a number: \"1kHz\".\n"},
        {"1 a b 0\n1 1e999 0 w\n", ", line 2: the frequency of group 1 is out of range: \"1e999\".\n"},
        {"1 a b 0\n1 100 1 w\n0 -1e400\n",
         ", line 3: the second component of coefficient 0 of group 1 is out of range: \"-1e400\".\n"},
        {"2 a b 0\n1 100 0 w\n2 200 1 w\n1 2,5\n",
         ", line 4: the second component of coefficient 0 of group 2 is not a number: \"2,5\".\n"},
        {"1 a b 0\n1 100 1 w\n0x10 0\n",
         ", line 3: the first component of coefficient 0 of group 1 is not a number: \"0x10\".\n"},
        {"1 a b 0\n1.5 100 0 w\n", ", line 2: the number of group 1 is not an integer: \"1.5\".\n"},
        {"2 a b 0\n1 100 1 w 5 5\n2 200 0\n",
         ", line 3: the file ends where the word after the coefficient count of group 2 is due.\n"},
        // Control bytes are shown as "?", long items are cut short.
        {"1 a b 0\n1 \x01\x7f 0 w\n", ", line 2: the frequency of group 1 is not a number: \"??\".\n"},
        {"1 a b 0\n1 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 0 w\n",
         ", line 2: the frequency of group 1 is not a number: "
         "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\".\n"},
    };
    // Each message is compared whole after the file-name prefix. ADD_FAILURE flags any file that
    // was accepted.
    for (const auto &c : cases) {
        try {
            parse_pat_text(c.text, "p.pat");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const fatal_error &e) {
            EXPECT_EQ(e.status, 2) << c.text;
            EXPECT_FALSE(e.to_stderr) << c.text;
            EXPECT_EQ(std::string(e.what()), std::string("Error: p.pat") + c.message) << c.text;
        }
    }
}

TEST(PatFile, ReadsFromAStream) {
    // A temporary file exercises the stream reader. Its 20000 pairs on one line make an input of
    // 100000 bytes.
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::string big = "1 a b 0 1 50 20000 w";
    for (int k = 0; k < 20000; ++k) big += " 1 -1";
    std::fputs(big.c_str(), f);
    // Rewinding is needed so the reader starts at the text just written, not at its end.
    std::rewind(f);
    pattern_table t = read_pat_file(f, "p.pat");
    // The table is complete when read_pat_file returns, so the file can be closed before the
    // checks.
    std::fclose(f);
    ASSERT_EQ(t.groups.size(), 1u);
    ASSERT_EQ(t.groups[0]->coefficient_count(), 20000u);
    // The last pair's second component confirms that nothing was lost at the end of the input.
    EXPECT_EQ(t.groups[0]->second[19999], -1);
}

}  // namespace
