// Command-line parsing: later occurrences win, the path rule, and the
// endings through the usage text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gnfo/fatal.h"
#include "tvrgraph/options.h"

namespace {

// getopt may permute argv, so every call gets fresh writable copies.
struct args {
    // argv points into the buffers of text, so text must not be resized after the constructor.
    std::vector<std::string> text;
    std::vector<char *> argv;
    // The program name goes first, as on a real command line. A final null pointer ends argv, as
    // the C convention for argv[argc] requires.
    explicit args(std::vector<std::string> a) : text(std::move(a)) {
        text.insert(text.begin(), "tvrgraph");
        for (auto &s : text) argv.push_back(s.data());
        argv.push_back(nullptr);
    }
    // The trailing null is not counted, so {"-i", "job"} gives 3.
    int argc() const { return static_cast<int>(argv.size()) - 1; }
};

// x stays alive until parse_options returns, so every pointer it hands over stays valid during the
// parse.
tvrgraph_options parse(std::vector<std::string> a) {
    args x(std::move(a));
    return parse_options(x.argc(), x.argv.data());
}

TEST(Options, LaterOccurrencesWin) {
    // Options appear in both short and long form, with arguments joined by "=" or given
    // separately, and the last occurrence must be the one kept. --range given twice shows the same
    // for an option whose later value follows other flags.
    tvrgraph_options o = parse({"-i", "first", "--input=job", "-o", "a", "--output", "b", "-t", "10",
                                "--theta", "90", "-f", "1", "--frequency=2000.5", "-p", "x",
                                "--path", "data", "-l", "--svg", "--range", "20", "--summary",
                                "--range=35.5"});
    EXPECT_EQ(o.problem_name, "job");
    EXPECT_EQ(o.output_name, "b");
    EXPECT_EQ(o.path, "data");
    EXPECT_EQ(o.angle_degrees, 90);
    // The radians are compared exactly with degrees times pi over 180, so they must be computed
    // that way.
    EXPECT_EQ(o.angle_radians, 90 * 3.141592653589793 / 180);
    EXPECT_TRUE(o.angle_given);
    EXPECT_EQ(o.frequency, 2000.5);
    EXPECT_TRUE(o.frequency_given);
    EXPECT_TRUE(o.list);
    EXPECT_TRUE(o.svg);
    EXPECT_TRUE(o.summary);
    EXPECT_EQ(o.range, 35.5);
}

TEST(Options, DefaultsAndNumbersThatAreNoNumbers) {
    // A short option's argument may be joined to its letter. -tabc still marks the angle as given,
    // even though its text reads as 0. The options not named keep their defaults, and the range
    // defaults to 40.
    tvrgraph_options o = parse({"-ijob", "-tabc"});
    EXPECT_EQ(o.problem_name, "job");
    EXPECT_TRUE(o.output_name.empty());
    EXPECT_TRUE(o.angle_given);
    EXPECT_EQ(o.angle_degrees, 0);  // atof of text that is no number
    EXPECT_FALSE(o.frequency_given);
    EXPECT_FALSE(o.list);
    EXPECT_FALSE(o.svg);
    EXPECT_FALSE(o.summary);
    EXPECT_EQ(o.range, 40);
}

TEST(Options, RangeMustBeAPositiveNumberOfDecibels) {
    // Each bad value must end the run with status 1 and a message that quotes the text exactly as
    // given. The cases cover zero, a negative number, words, a value with trailing units, 201 and
    // the non-finite words.
    for (const char *bad : {"0", "-10", "abc", "", "40dB", "201", "nan", "inf"}) {
        try {
            parse({"-i", "job", "--range", bad});
            // This line is reached only if parse returned, which no bad value may do.
            ADD_FAILURE() << bad;
        } catch (const fatal_error &e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(std::string(e.what()), std::string("Error: --range needs a number of dB above 0 "
                                                         "and at most 200, not \"") +
                                                 bad + "\".\n");
        }
    }
    // The range is open at 0 and closed at 200, and fractions are accepted.
    EXPECT_EQ(parse({"-i", "job", "--range", "200"}).range, 200);
    EXPECT_EQ(parse({"-i", "job", "--range", "0.5"}).range, 0.5);
}

TEST(Options, HelpAndVersionNameTheToolchainOnStandardError) {
    // Standard output keeps the usage text (after "0.9.0" for -v) alone.
    for (const char *option : {"-h", "--help", "-v", "--version"}) {
        // The tool's name and version line goes to standard error for all four options, so it is
        // captured and compared whole.
        testing::internal::CaptureStderr();
        EXPECT_THROW(parse({option}), fatal_error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tvrgraph of the VORAN tools " VORAN_TOOLS_VERSION "\n")
            << option;
    }
}

TEST(Options, PathGetsOneSlash) {
    // A slash is appended only to a non-empty path that does not already end in one.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""}, {"data", "data/"}, {"data/", "data/"}, {"/", "/"}, {"a/b", "a/b/"}};
    for (const auto &[given, completed] : cases) {
        std::string path = given;
        complete_path(path);
        EXPECT_EQ(path, completed) << given;
    }
}

struct ending {
    std::vector<std::string> argv;
    std::string text;
};

TEST(Options, HelpVersionAndBadOptionsEndWithTheUsage) {
    const std::string usage = usage_text();
    // Each ending is thrown with status 1, not meant for standard error, and carries the usage
    // text, preceded by the version for -v. Parsing stops at the first ending, so "--help -i job"
    // gives the plain usage, and "-v -x" gives the version text rather than the bad-option ending.
    const ending cases[] = {
        {{"-h"}, usage},
        {{"--help", "-i", "job"}, usage},
        {{"-v"}, "0.9.0" + usage},
        {{"--version"}, "0.9.0" + usage},
        {{"-i", "job", "-x"}, usage},
        {{"--nonsense"}, usage},
        {{"-i"}, usage},           // option without its argument
        {{"-v", "-x"}, "0.9.0" + usage},  // ends at the first of them
    };
    for (const auto &c : cases) {
        // Standard error is captured and discarded, so diagnostics and the name line stay out of
        // the test output.
        testing::internal::CaptureStderr();
        try {
            parse(c.argv);
            ADD_FAILURE() << "no ending for " << c.argv[0];
        } catch (const fatal_error &e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_FALSE(e.to_stderr);
            EXPECT_EQ(std::string(e.what()), c.text) << c.argv[0];
        }
        testing::internal::GetCapturedStderr();
    }
}

TEST(Options, BadOptionGetsTheParsersDiagnostic) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(parse({"-x"}), fatal_error);
    std::string err = testing::internal::GetCapturedStderr();
    // The parser's own diagnostic for an unknown letter is passed through to standard error and
    // quotes the letter in this form.
    EXPECT_NE(err.find("-- 'x'"), std::string::npos) << err;
}

TEST(Options, UsageTextHasTheSvgLine) {
    const std::string usage = usage_text();
    // rfind starting at position 0 matches only at the start, so the usage must begin with this
    // line.
    EXPECT_EQ(usage.rfind("tvrgraph --input,-i <problem_name> --theta,-t <angle>\n", 0), 0u);
    EXPECT_NE(usage.find("    [--output,-o <file_out>]\n    [--svg,-s]\n    [--path,-p <path>]\n\n"),
              std::string::npos);
}

}  // namespace
