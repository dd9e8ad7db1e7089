// The command line of a Windows process is one string; the program's C
// runtime splits it back into arguments.  These are the runtime's rules:
//  - the program name ends at the first blank or tab outside double quotes;
//    its quotes only group, and backslashes are ordinary characters;
//  - every later argument ends at a blank or tab outside double quotes;
//    2N backslashes before a double quote give N backslashes and the quote
//    opens or closes a quoted part, 2N+1 give N backslashes and a literal
//    double quote; backslashes anywhere else are ordinary characters.
#include "platform/platform.h"

namespace {

// A path on Windows never holds a double quote (the system refuses one in a
// file name), and the runtime copies none into the program name: the name is
// written between quotes without any, so that blanks in it stay inside.
void append_program_name(std::string &line, const std::string &name) {
    line += '"';
    for (char c : name)
        if (c != '"') line += c;
    line += '"';
}

void append_argument(std::string &line, const std::string &argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += argument;
        return;
    }
    line += '"';
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < argument.size() && argument[i] == '\\') {
            ++backslashes;
            ++i;
        }
        if (i == argument.size()) {
            // Before the closing quote every backslash is doubled.
            line.append(backslashes * 2, '\\');
            break;
        }
        if (argument[i] == '"') {
            line.append(backslashes * 2 + 1, '\\');
            line += '"';
        } else {
            line.append(backslashes, '\\');
            line += argument[i];
        }
    }
    line += '"';
}

} // namespace

std::string windows_command_line(const std::vector<std::string> &arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i == 0) {
            append_program_name(line, arguments[0]);
        } else {
            line += ' ';
            append_argument(line, arguments[i]);
        }
    }
    return line;
}
