// Opening and closing the files that tvrgraph writes, with the messages the
// user sees when that fails.
#pragma once

#include <string>

#include "gnfo/fatal.h"

// Opens `name` for writing in text mode.  On failure prints
// "Could not open <name> for writing." and returns null.
file_ptr open_output(const std::string &name);

// Closes a file opened by open_output.  A write that failed (a full disk)
// is reported on one line; returns false then.
bool finish_output(file_ptr &file, const std::string &name);
