// Whole runs in-process: repeated calls (getopt is reset), the SVG
// pictures, including levels of minus infinity, and failed writes.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tvrgraph/output.h"
#include "tvrgraph/tvrgraph.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Run : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tvrgraph_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "job");
        // 1000 Hz: a1 = 1, the level is minus infinity at 0 degrees.
        // 2000 Hz: a0 = 1e-3 and b1 = 1e-3.
        std::ofstream(dir_ / "job" / "job.pat") << "2 W1 W2 0\n"
                                                   "1 1000 2 C\n0 0\n1 0\n"
                                                   "2 2000 2 C\n1e-3 0\n0 1e-3\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(std::vector<std::string> a) {
        a.insert(a.begin(), "tvrgraph");
        std::vector<char *> argv;
        for (auto &s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        int status = tvrgraph_main(static_cast<int>(a.size()), argv.data());
        out_ = testing::internal::GetCapturedStdout();
        return status;
    }

    fs::path dir_;
    std::string out_;
};

TEST_F(Run, RepeatedCallsStartTheOptionsAfresh) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"-hl"}), 1);  // leaves getopt inside "-hl"
    EXPECT_EQ(run({"-p", dir_.string(), "-i", "job", "-l"}), 0);
    EXPECT_EQ(out_, "1000 2000 \n");
    EXPECT_EQ(run({"-lx"}), 1);
    EXPECT_EQ(run({"-p", dir_.string(), "-i", "job", "-l"}), 0);
    EXPECT_EQ(out_, "1000 2000 \n");
    testing::internal::GetCapturedStderr();
}

// Every coordinate and length in the picture is a finite number.
void expect_drawable(const std::string &svg) {
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    EXPECT_FALSE(std::regex_search(svg, std::regex("=\"[^\"]*(nan|inf)", std::regex::icase)));
    EXPECT_EQ(svg.find("<polyline"), svg.rfind("<polyline")) << "curve broken";
}

TEST_F(Run, SvgPicturesSurviveMinusInfinity) {
    const std::string p = dir_.string();
    // TVR at 0 degrees: 1000 Hz has no finite level; beam of 1000 Hz starts at minus infinity.
    EXPECT_EQ(run({"-p", p, "-i", "job", "-t", "0", "-f", "1000", "-s"}), 0);
    EXPECT_EQ(out_, "");
    const std::string tvr = read_file(dir_ / "job.tvr.svg");
    expect_drawable(tvr);
    EXPECT_NE(tvr.find("1 frequency without a finite level"), std::string::npos);
    const std::string beam = read_file(dir_ / "job.beam.svg");
    expect_drawable(beam);
    EXPECT_NE(beam.find("Maximum: 120.0 dB"), std::string::npos);
    // |sin| of the half-degree samples at 0, 0.5, 179.5, 180, 180.5 and 359.5
    // degrees lies below 0.01 (-40 dB); sin 1 degree is -35.2 dB.
    EXPECT_NE(beam.find("6 angles below -40 dB (centre)"), std::string::npos);
    EXPECT_NE(beam.find("On axis (0\xc2\xb0): no pressure"), std::string::npos);
    EXPECT_NE(beam.find("beamwidth: not defined"), std::string::npos);
    // The graph files are written as without the option.
    EXPECT_TRUE(fs::exists(dir_ / "job.tvr.grf"));
    EXPECT_TRUE(fs::exists(dir_ / "job.beam.csv"));
}

TEST_F(Run, SvgOfAFlatPatternAndOfZeroPressure) {
    // One group of zero pressure everywhere, one flat group.
    std::ofstream(dir_ / "job" / "job.pat") << "2 W1 W2 0 1 5 0 C 2 7 1 C 1 0";
    EXPECT_EQ(run({"-p", dir_.string(), "-i", "job", "-t", "45", "-f", "5", "--svg"}), 0);
    const std::string beam0 = read_file(dir_ / "job.beam.svg");
    EXPECT_FALSE(std::regex_search(beam0, std::regex("=\"[^\"]*(nan|inf)", std::regex::icase)));
    EXPECT_NE(beam0.find("No finite levels to plot"), std::string::npos);
    EXPECT_EQ(run({"-p", dir_.string(), "-i", "job", "-f", "7", "-s"}), 0);
    expect_drawable(read_file(dir_ / "job.beam.svg"));
    expect_drawable(read_file(dir_ / "job.tvr.svg"));  // a single finite point
}

TEST_F(Run, TvrCurveHasAGapAtZeroPressure) {
    // 200 Hz is sin(x) alone: zero pressure at 0 degrees, between two finite levels.
    std::ofstream(dir_ / "job" / "job.pat") << "3 W1 W2 0 1 300 1 C 1 0 2 200 2 C 0 0 1 0 3 100 1 C 1 0";
    EXPECT_EQ(run({"-p", dir_.string(), "-i", "job", "-t", "0", "-s"}), 0);
    const std::string svg = read_file(dir_ / "job.tvr.svg");
    EXPECT_FALSE(std::regex_search(svg, std::regex("=\"[^\"]*(nan|inf)", std::regex::icase)));
    auto first = svg.find("<polyline"), second = svg.find("<polyline", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(svg.find("<polyline", second + 1), std::string::npos);
}

TEST_F(Run, SvgThatCannotBeCreatedMakesStatus1) {
    fs::create_directories(dir_ / "job.tvr.svg");
    EXPECT_EQ(run({"-p", dir_.string(), "-i", "job", "-t", "90", "-s"}), 1);
    EXPECT_EQ(out_, "Could not open " + (dir_ / "job.tvr.svg").string() + " for writing.\n");
    EXPECT_TRUE(fs::exists(dir_ / "job.tvr.csv"));
}

#ifdef __linux__
TEST(Output, FailedWriteIsReported) {
    file_ptr f = open_output("/dev/full");
    ASSERT_TRUE(f);
    for (int i = 0; i < 10000; ++i) std::fputs("0123456789", f.get());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(finish_output(f, "/dev/full"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: could not write /dev/full.\n");
}
#endif

}  // namespace
