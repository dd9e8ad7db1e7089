// The POSIX side of the platform layer, against real files and /bin/sh.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct PlatformPosix : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("platform_posix_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        unsetenv("VORAN_REGISTRY");
        fs::remove_all(dir);
    }
    void use_registry(const std::string &text) {
        std::ofstream(dir / "registry", std::ios::binary) << text;
        setenv("VORAN_REGISTRY", (dir / "registry").c_str(), 1);
    }
    std::string contents(const fs::path &file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlatformPosix, RegistryFileNamedByTheEnvironment) {
    use_registry("[SOFTWARE\\Talvern\\VORAN]\nCurrentVersion=7.2\n");
    registry_key key = open_local_machine_key("software\\TALVERN\\voran");
    ASSERT_TRUE(key);
    EXPECT_EQ(read_registry_string(key, "currentversion"), "7.2");
    EXPECT_EQ(read_registry_string(key, "VORAN_DIR"), std::nullopt);
    EXPECT_FALSE(open_local_machine_key("SOFTWARE\\Talvern\\VORAN\\7.2"));
    EXPECT_FALSE(open_local_machine_key("\\SOFTWARE\\Talvern\\VORAN"));
}

TEST_F(PlatformPosix, MissingRegistryFileHoldsNoKeys) {
    setenv("VORAN_REGISTRY", (dir / "absent").c_str(), 1);
    EXPECT_FALSE(open_local_machine_key("SOFTWARE\\Talvern\\VORAN"));
}

TEST_F(PlatformPosix, ChildrenInheritTheEnvironmentWeSet) {
    set_environment_variable_for_children("PLATFORM_TEST_VALUE", "a b=c");
    EXPECT_EQ(environment_variable("PLATFORM_TEST_VALUE"), "a b=c");
    fs::path out = dir / "seen";
    EXPECT_EQ(run_through_interpreter("printf %s \"$PLATFORM_TEST_VALUE\" > '" + out.string() + "'"), 0);
    EXPECT_EQ(contents(out), "a b=c");
    unsetenv("PLATFORM_TEST_VALUE");
    EXPECT_EQ(environment_variable("PLATFORM_TEST_VALUE"), std::nullopt);
}

TEST_F(PlatformPosix, InterpreterExitStatuses) {
    EXPECT_EQ(run_through_interpreter("exit 0"), 0);
    EXPECT_EQ(run_through_interpreter("exit 3"), 3);
    EXPECT_EQ(run_through_interpreter("exit 255"), 255);
    EXPECT_EQ(run_through_interpreter("kill -9 $$"), -1); // killed: not a success
}

TEST_F(PlatformPosix, ShortFormIsThePathItself) {
    EXPECT_EQ(short_path_name("/opt/Voran 7.2/"), "/opt/Voran 7.2/");
}

// Names from the user (job, directory) are data for the shell, never code.
TEST_F(PlatformPosix, AppendedLineGoesToTheNamedFileWhateverItsName) {
    const std::string file = (dir / "it's $(touch pwned) `x`; a.err").string();
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(run_through_interpreter(append_quoted_line_command("Job canceled.", file)), 0);
    EXPECT_EQ(contents(file), "\"Job canceled.\"\n\"Job canceled.\"\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(PlatformPosix, SolverCommandKeepsDirectoryAndJobWhole) {
    fs::path solver = dir / "Voran $HOME" / "bin.WIN32";
    fs::create_directories(solver);
    std::ofstream(solver / "vsolve") << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.args\"\n";
    fs::permissions(solver / "vsolve", fs::perms::owner_all);
    EXPECT_EQ(run_through_interpreter(solver_command_line((dir / "Voran $HOME").string(), "my 'job'")), 0);
    EXPECT_EQ(contents(solver / "vsolve.args"), "[my 'job'][vor]");
}

} // namespace
