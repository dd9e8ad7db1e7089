// meshback takes integer texts for coordinates as atof reads them; it now
// converts them itself when they fit an int.  The coordinates written must
// be those of atof on every integer form, "-0" and values beyond int
// included.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "meshback/meshback.h"

namespace {

TEST(MeshbackNumbers, IntegerCoordinatesAsAtofReadsThem) {
    const std::vector<std::string> texts = {"0", "-0", "+0", "7", "-7", "+3", "2147483647", "2147483648",
                                            "-2147483648", "-2147483649", "99999999999999999999",
                                            "123456789012345678", "-00012"};
    const auto dir = std::filesystem::temp_directory_path() / "perf_meshback_numbers";
    std::filesystem::create_directories(dir);
    {
        std::ofstream vor(dir / "m.vor");
        vor << "NODES\n";
        for (std::size_t i = 0; i < texts.size(); ++i)
            vor << "* " << i + 1 << " * " << texts[i] << " " << texts[i] << " " << texts[i] << "\n";
        vor << "\nELEMENTS\nTRIA06E M0001\n* 1 * 1 2 3 4 5 6\n\nEND\n";
    }
    const std::string path = dir.string() + "/";
    std::vector<std::string> args = {"meshback", "-i", "m", "-p", path};
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    meshback_main(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    std::ifstream msh(dir / "m.flavia.msh");
    std::stringstream content;
    content << msh.rdbuf();
    std::string expected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char line[200];
        const double v = std::atof(texts[i].c_str());
        std::snprintf(line, sizeof line, "%d %E %E %E\n", static_cast<int>(i + 1), v, v, v);
        expected += line;
    }
    EXPECT_NE(content.str().find(expected), std::string::npos) << content.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
