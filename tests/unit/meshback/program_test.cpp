// The command line, the type selection and whole runs of meshback in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "meshback/meshback.h"
#include "meshback/type_table.h"

namespace {

std::vector<std::string> exported_names(const export_selection &s) {
    std::vector<std::string> names;
    for (int i = 0; i < element_type_count; ++i)
        if (s.exported[i]) names.push_back(element_types[i].name);
    return names;
}

TEST(TypeTable, DefaultExportIsTheVolumeAndDomainGroups) {
    // Radiating, impedance/BEM and interface groups are left out by default.
    const auto names = exported_names(export_selection{});
    EXPECT_EQ(names.size(), 27u);
    for (const char *left_out : {"LINE03R", "LINE03Z", "LINE06I", "TRIA06R", "TRIA06Z", "QUAD08R",
                                 "QUAD08Z", "QUAD16I", "QUAD16M", "TRIA12I"})
        EXPECT_EQ(std::count(names.begin(), names.end(), left_out), 0) << left_out;
}

TEST(TypeTable, LimitsReplaceTheDefaultOnFirstUse) {
    export_selection s;
    EXPECT_FALSE(add_limit(s, "TRIA06"));  // no such type: nothing changes
    EXPECT_FALSE(add_limit(s, "SHEL03E"));  // a keyword, but never exported
    EXPECT_EQ(exported_names(s).size(), 27u);
    EXPECT_TRUE(add_limit(s, "tria06r"));
    EXPECT_EQ(exported_names(s), std::vector<std::string>{"TRIA06R"});
    EXPECT_TRUE(add_limit(s, "Hexa20P"));
    EXPECT_TRUE(add_limit(s, "TRIA06R"));
    EXPECT_EQ(exported_names(s), (std::vector<std::string>{"TRIA06R", "HEXA20P"}));
}

TEST(TypeTable, LookupsOfAKeyword) {
    const int prism = keyword_index("PRIS15M", 7);
    EXPECT_EQ(get_GiD_dimension(prism), 3);
    EXPECT_STREQ(get_GiD_elemtype(prism), "prism");
    EXPECT_EQ(get_GiD_nnode(prism), 15);
    const int shell = keyword_index("SHEL03E", 7);
    ASSERT_GE(shell, element_type_count);
    EXPECT_EQ(get_element_info(export_selection{}, shell), nullptr);
    EXPECT_EQ(get_element_info(export_selection{}, -1), nullptr);
    EXPECT_EQ(keyword_index("TRIA06", 6), -1);
}

// Runs meshback in-process and returns its status; stdout is captured, and
// stderr when asked for.
int run(std::vector<std::string> args, std::string &out, std::string *err = nullptr) {
    args.insert(args.begin(), "meshback");
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = meshback_main(static_cast<int>(args.size()), argv.data());
    out = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    if (err) *err = errors;
    return status;
}

std::string usage_text() {
    testing::internal::CaptureStdout();
    usage(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(CommandLine, UsageCases) {
    const std::vector<std::vector<std::string>> cases = {
        {},                              // no input
        {"-o", "out", "-p", "dir"},      // still no input
        {"-i"},                          // option without its argument
        {"--input"},
        {"-i", "job", "--limit", "TRIA6P"},  // unknown type name
        {"-l", "nonsense", "-i", "job"},
        {"-i", "job", "--unknown"},
        {"-i", "job", "-q"},
        {"-i", "job", "stray"},          // a word that is no option
        {"-h", "-i", "job"},
        {"-i", "job", "--help"},
    };
    const std::string usage = usage_text();
    for (const auto &args : cases) {
        std::string out;
        std::string shown;
        for (const auto &a : args) shown += a + " ";
        EXPECT_EQ(run(args, out), 1) << shown;
        EXPECT_EQ(out, usage) << shown;
    }
}

TEST(CommandLine, HelpAndVersionNameTheToolsOnStandardErrorOnly) {
    // Standard output keeps the usage text (after "1.3.1" for the version)
    // byte for byte; the release of the tools follows on standard error.
    const std::string usage = usage_text();
    const std::string tools = "VORAN tools " VORAN_TOOLS_VERSION "\n";
    struct asked {
        std::vector<std::string> args;
        std::string out, err;
    };
    const asked cases[] = {{{"-h"}, usage, tools},
                           {{"--help"}, usage, tools},
                           {{"-v"}, "1.3.1" + usage, tools},
                           {{"--version", "-i", "job"}, "1.3.1" + usage, tools},
                           {{"-o", "out"}, usage, ""}};
    for (const asked &a : cases) {
        std::string out, err;
        EXPECT_EQ(run(a.args, out, &err), 1);
        EXPECT_EQ(out, a.out);
        EXPECT_EQ(err, a.err);
    }
}

class WholeRun : public testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("meshback_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string &name, const std::string &text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string &name) {
        std::ifstream f(dir / name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

const char model[] =
    "NODES\n* 1 * 0. 0. 0.\n* 2 * 1. 0. 0.\n* 3 * 0. 1. 0.\n\nELEMENTS\n"
    "TRIA06E M1\n* 1 * 1 2 3 1 2 3\n\nLINE03R M1 1\n* 2 * 1 2 3\n\nEND\n";

TEST_F(WholeRun, RepeatedRunsStartAfresh) {
    // A limited run must not leave its selection, its options or its parser
    // state to the next run in the same process.
    write("job.vor", model);
    std::string out;
    EXPECT_EQ(run({"-p", dir.string(), "-i", "job", "-l", "LINE03R", "-o", "radiating"}, out), 0);
    EXPECT_EQ(out, "");
    EXPECT_NE(read("radiating.flavia.msh").find("MESH \"msh1\" dimension 2 Elemtype Linear"), std::string::npos);
    write("broken.vor", "NODES\n1 2 3 4\n");
    EXPECT_EQ(run({"--path", dir.string() + "/", "--input", "broken"}, out), 1);
    EXPECT_EQ(out, "parse error, expecting `yy_EOL' (line 2)\nparse error, expecting `yy_ELEMENTS' (line 2)\n");
    EXPECT_EQ(run({"-i", "job", "-p", dir.string()}, out), 0);
    const std::string mesh = read("job.flavia.msh");
    EXPECT_NE(mesh.find("MESH \"msh0\" dimension 2 Elemtype Triangle"), std::string::npos);
    EXPECT_EQ(mesh.find("msh1"), std::string::npos);
}

TEST_F(WholeRun, ShortElementLinesAreReportedNotInvented) {
    // Three node numbers cannot make a six-node triangle; the other elements
    // are written and numbered without a gap, and the run reports failure.
    write("job.vor", "NODES\n0 0\n1 0\n0 1\nELEMENTS\nTRIA06E M1\n1 2 3 1 2 3\n1 2 3\n3 2 1 3 2 1\nEND\n");
    std::string out;
    EXPECT_EQ(run({"-i", "job", "-p", dir.string()}, out), 1);
    EXPECT_EQ(out, "Element on line 8 has 3 node numbers, TRIA06E needs 6: not written.\n");
    const std::string mesh = read("job.flavia.msh");
    EXPECT_NE(mesh.find("elements\n1 1 2 3 1 2 3 1\n2 3 2 1 3 2 1 1\nend elements\n"), std::string::npos);
}

}  // namespace
