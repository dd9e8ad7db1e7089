/*
 * Opens and closes tvrgraph's output files, printing one message when opening or writing fails.
 */
#include "tvrgraph/output.h"

#include <cstdio>

file_ptr open_output(const std::string &name) {
    file_ptr file(std::fopen(name.c_str(), "w"));
    if (!file) std::printf("Could not open %s for writing.\n", name.c_str());
    return file;
}

bool finish_output(file_ptr &file, const std::string &name) {
    bool ok = std::ferror(file.get()) == 0;
    // fclose flushes buffered data, so a full disk may show only here.
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok) std::printf("Error: could not write %s.\n", name.c_str());
    return ok;
}
