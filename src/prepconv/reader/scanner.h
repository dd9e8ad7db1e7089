// The scanner of the problem data file (read_dat.l): cuts the stream into
// the tokens of the grammar in read_dat.y.
#pragma once

#include <cstdio>

// Makes `in` the scanner's input and starts at line 1, forgetting whatever a
// previous data file left in the scanner.
void reader_scanner_start(std::FILE *in);
// Releases the scanner's buffers.
void reader_scanner_release();
// The next token code (0 at the end of the input); its value is in datlval,
// its line in datlloc.
int datlex();
