// The Windows command line must give back, split by the C runtime, exactly
// the arguments it was made from.  The splitter below follows the runtime's
// documented rules ("Parsing C command-line arguments"), written apart from
// the code under test.
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> split_as_the_c_runtime_does(const std::string &line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    // The program name: quotes group and are dropped; no escapes.
    std::string name;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
        if (line[i] == '"') quoted = !quoted;
        else name += line[i];
        ++i;
    }
    arguments.push_back(name);
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        std::string argument;
        quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"'; // "" inside quotes: a literal quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) argument += line[i++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

TEST(WindowsCommandLine, PlainWordsStayPlainOthersAreQuoted) {
    EXPECT_EQ(windows_command_line({"C:\\Solver\\bin.WIN32\\vsolve.exe", "C:\\jobs\\beam", "vor"}),
              "\"C:\\Solver\\bin.WIN32\\vsolve.exe\" C:\\jobs\\beam vor");
    EXPECT_EQ(windows_command_line({"v", "my job", "R&D", "a%OS%b"}), "\"v\" \"my job\" R&D a%OS%b");
    // Backslashes are doubled only before a quote, the closing one included.
    EXPECT_EQ(windows_command_line({"v", "a\\\"b", "c:\\my dir\\", "c:\\x\\", "\\\\srv\\s"}),
              "\"v\" \"a\\\\\\\"b\" \"c:\\my dir\\\\\" c:\\x\\ \\\\srv\\s");
    EXPECT_EQ(windows_command_line({"v", ""}), "\"v\" \"\"");
}

TEST(WindowsCommandLine, EveryArgumentComesBackWhole) {
    const std::vector<std::string> hostile = {
        "my job", "R&D", "a%OS%b", "^|<>&;", "-x", "", " ", "\t", "\"", "\"\"", "a\"b\"c",
        "\\", "\\\\", "a\\", "a\\\\", "\\\"", "\\\\\"", "say \"hi\" \\\\srv\\ c:\\x\\", "line\nend",
        "$(id) `id`", "tail\\\\\\", "\"quoted at both ends\"", "\v"};
    for (const std::string &argument : hostile) {
        std::vector<std::string> arguments = {"C:\\Program Files\\Voran 7.2\\bin.WIN32\\vsolve.exe", argument, "vor"};
        EXPECT_EQ(split_as_the_c_runtime_does(windows_command_line(arguments)), arguments)
            << windows_command_line(arguments);
    }
    std::vector<std::string> all = {"vsolve.exe"};
    all.insert(all.end(), hostile.begin(), hostile.end());
    EXPECT_EQ(split_as_the_c_runtime_does(windows_command_line(all)), all);
}

// No path holds a double quote on Windows and the runtime keeps none in the
// program name: quotes there are left out, so that they cannot end the name
// early and shift the arguments.
TEST(WindowsCommandLine, QuoteInTheProgramPathCannotShiftTheArguments) {
    std::vector<std::string> split =
        split_as_the_c_runtime_does(windows_command_line({"a\"b c\\..\\solver\\vsolve.exe", "beam", "vor"}));
    EXPECT_EQ(split, (std::vector<std::string>{"ab c\\..\\solver\\vsolve.exe", "beam", "vor"}));
}

} // namespace
