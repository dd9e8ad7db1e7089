// The POSIX side of the platform layer, against real files and /bin/sh.
#include "platform/platform.h"
#include "platform/registry_file.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own directory, named by seed and test name and emptied before use; TearDown
// unsets VORAN_REGISTRY so no later test reads a removed file.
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
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before setenv points to it.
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

// Key paths and value names are matched without regard to case; a deeper path than the one in the
// file, or one with a leading backslash, opens nothing.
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

TEST_F(PlatformPosix, RegistryThatIsNoRegularFileIsEmpty) {
    // A FIFO would keep a plain open waiting for a writer, /dev/zero would
    // never end: neither is read.
    fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The directory itself is also tried as a registry location.
    for (const std::string &location : {fifo.string(), std::string("/dev/zero"), dir.string()}) {
        setenv("VORAN_REGISTRY", location.c_str(), 1);
        EXPECT_FALSE(open_local_machine_key("SOFTWARE")) << location;
        EXPECT_TRUE(read_registry_file(location).keys.empty()) << location;
    }
}

// The file is read in pieces: lines that straddle them, are longer than one,
// or end the file without a line end read as the whole text does.
TEST_F(PlatformPosix, RegistryFileReadInPiecesAsAWhole) {
    std::string text = "[SOFTWARE\\Talvern\\VORAN\\7.2]\r\n";
    // Lengths around 65536 and one far beyond it, CRLF and LF mixed. Each value goes under the key
    // opened just before it, so V65536 belongs to [K65500], V200000 to [K10] and Last to [K65535].
    for (size_t length : {65500u, 65536u, 10u, 200000u, 0u, 65535u}) {
        text += "V" + std::to_string(length) + "=" + std::string(length, 'x') + "\r\n";
        text += "[K" + std::to_string(length) + "]\n";
    }
    text += "Last=no line end";
    use_registry(text);
    // The whole text parsed in memory is the expected result; the file read must match it key for
    // key and value for value.
    registry_file whole = parse_registry_text(text);
    registry_file pieces = read_registry_file((dir / "registry").string());
    ASSERT_EQ(pieces.keys.size(), whole.keys.size());
    for (size_t k = 0; k < whole.keys.size(); ++k) {
        EXPECT_EQ(pieces.keys[k].folded, whole.keys[k].folded);
        ASSERT_EQ(pieces.keys[k].values.size(), whole.keys[k].values.size());
        for (size_t v = 0; v < whole.keys[k].values.size(); ++v) {
            EXPECT_EQ(pieces.keys[k].values[v].name, whole.keys[k].values[v].name);
            EXPECT_EQ(pieces.keys[k].values[v].data, whole.keys[k].values[v].data);
        }
    }
    registry_key key = open_local_machine_key("SOFTWARE\\Talvern\\VORAN\\7.2");
    ASSERT_TRUE(key);
    EXPECT_EQ(read_registry_string(key, "v65500"), std::string(65500, 'x'));
    EXPECT_EQ(read_registry_string(key, "V0"), std::nullopt); // under [K200000], not this key
    EXPECT_EQ(read_registry_string(open_local_machine_key("K10"), "v200000"), std::string(200000, 'x'));
    EXPECT_EQ(read_registry_string(open_local_machine_key("K65535"), "Last"), "no line end");
}

TEST_F(PlatformPosix, ChildrenInheritTheEnvironmentWeSet) {
    // A value holding a space and '=' must reach both this process and a child unchanged.
    set_environment_variable_for_children("PLATFORM_TEST_VALUE", "a b=c");
    EXPECT_EQ(environment_variable("PLATFORM_TEST_VALUE"), "a b=c");
    fs::path out = dir / "seen";
    // After "-c script" the next argument is the shell's $0, here the output path.
    EXPECT_TRUE(run_program("/bin/sh", {"-c", "printf %s \"$PLATFORM_TEST_VALUE\" > \"$0\"", out.string()})
                    .succeeded());
    EXPECT_EQ(contents(out), "a b=c");
    unsetenv("PLATFORM_TEST_VALUE");
    EXPECT_EQ(environment_variable("PLATFORM_TEST_VALUE"), std::nullopt);
}

TEST_F(PlatformPosix, HowTheProgramEnded) {
    // Killed programs report the signal number as code; not_started covers a missing file, a bare
    // name that is never looked up in PATH, and a directory, and only these carry a reason.
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        program_outcome::kind_t kind;
        int code;
    } table[] = {
        {"/bin/sh", {"-c", "exit 0"}, program_outcome::exited, 0},
        {"/bin/sh", {"-c", "exit 3"}, program_outcome::exited, 3},
        {"/bin/sh", {"-c", "exit 255"}, program_outcome::exited, 255},
        {"/bin/sh", {"-c", "kill -9 $$"}, program_outcome::killed, 9},
        {(dir / "missing").string(), {}, program_outcome::not_started, 0},
        {"sh", {"-c", "exit 0"}, program_outcome::not_started, 0}, // never searched for in PATH
        {dir.string(), {}, program_outcome::not_started, 0},
    };
    for (const auto &row : table) {
        program_outcome outcome = run_program(row.program, row.arguments);
        EXPECT_EQ(outcome.kind, row.kind) << row.program;
        EXPECT_EQ(outcome.code, row.code) << row.program;
        EXPECT_EQ(outcome.succeeded(), row.kind == program_outcome::exited && row.code == 0);
        EXPECT_EQ(outcome.reason.empty(), row.kind != program_outcome::not_started) << row.program;
    }
}

// Names from the user (job, directory) are data, never code: each reaches the
// program as one argument, byte for byte.
TEST_F(PlatformPosix, ArgumentsReachTheProgramWhole) {
    // Every shell metacharacter and a newline sit in the directory name; if any of them reached a
    // shell, `touch pwned` would leave a file in the working directory or in dir.
    fs::path directory = dir / "Voran R&D \"q\" 'x' $(touch pwned) `touch pwned`; |<>\n%OS%";
    fs::create_directories(directory / "bin.WIN32");
    fs::path program = solver_program(directory.string());
    EXPECT_EQ(program, directory / "bin.WIN32" / "vsolve");
    // The script writes each argument it received in brackets to a file beside itself, so an empty
    // argument shows as "[]" and an extra or split one as additional brackets.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.args\"\n";
    // Sets the mode to owner read, write and execute only.
    fs::permissions(program, fs::perms::owner_all);
    const std::vector<std::string> arguments = {
        "my job", "R&D", "a%OS%b", "-n", "", "line\nend", "\"q\" \\\" ^|<>;", "$(touch pwned) `touch pwned`", "vor"};
    ASSERT_TRUE(run_program(program.string(), arguments).succeeded());
    std::string expected;
    for (const std::string &argument : arguments) expected += "[" + argument + "]";
    EXPECT_EQ(contents(program.string() + ".args"), expected);
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

// Ctrl-C at the terminal reaches the launcher and the solver alike: it is for
// the solver, and the launcher lives on to record the failure.
TEST_F(PlatformPosix, InterruptWhileTheProgramRunsIsLeftToIt) {
    // The shell sends SIGINT first to its parent, the test process waiting in run_program, and
    // then to itself; the test only gets this far if the launcher survives while the child dies of
    // the signal.
    program_outcome outcome = run_program("/bin/sh", {"-c", "kill -INT $PPID; kill -INT $$; exit 0"});
    EXPECT_EQ(outcome.kind, program_outcome::killed);
    EXPECT_EQ(outcome.code, SIGINT);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL); // given back once the program ended
}

TEST_F(PlatformPosix, ShortFormIsThePathItself) {
    // On POSIX the path comes back as given, trailing slash and space included.
    EXPECT_EQ(short_path_name("/opt/Voran 7.2/"), "/opt/Voran 7.2/");
}

} // namespace
