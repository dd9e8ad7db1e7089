// Runs a writer on a temporary stream and returns what it wrote.
#pragma once

#include <cstdio>
#include <string>

#include "gnfo/fatal.h"

template <class Writer>
std::string capture(Writer write) {
    file_ptr f(std::tmpfile());
    if (!f) return "<no temporary file>";
    write(f.get());
    std::fflush(f.get());
    std::rewind(f.get());
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) text.append(buffer, n);
    return text;
}

// The text of the fatal error a call raises, or "<no error>".
template <class Call>
std::string fatal_text(Call call) {
    try {
        call();
    } catch (const fatal_error &e) {
        return e.what();
    }
    return "<no error>";
}
