// Runs the data-file reader on a text held in memory and keeps what it
// printed, for the reader's unit tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "prepconv/model/model.h"
#include "prepconv/reader/read_dat.h"

struct parsed {
    std::unique_ptr<problem> p;
    read_result result;
    std::string out;   // what the reader printed on standard output
};

inline parsed parse(const std::string &text) {
    parsed r;
    r.p = new_problem();
    // fmemopen refuses a zero-sized buffer; an empty file is one blank short.
    std::string buffer = text.empty() ? std::string(" ") : text;
    std::FILE *f = fmemopen(buffer.data(), buffer.size(), "r");
    testing::internal::CaptureStdout();
    r.result = read_dat(f, *r.p);
    std::fflush(stdout);
    r.out = testing::internal::GetCapturedStdout();
    std::fclose(f);
    return r;
}

// The smallest file the grammar accepts around the statements of the later
// sections: the node and element titles with `nodes` nodes and no element.
inline std::string mesh_titles(int nodes = 0) {
    std::string s = "NUMBER NODES " + std::to_string(nodes) + ";\n";
    for (int i = 1; i <= nodes; ++i) s += "NODE " + std::to_string(i) + " 0.0 0.0 0.0;\n";
    return s + "NUMBER ELEMENTS 0;\n";
}
