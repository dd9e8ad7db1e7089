// The solver file scanner's life cycle.  Its state is process-wide, so one
// file is read at a time; begin/end reset everything for the next file.
#pragma once

#include <cstdio>

void vor_scanner_begin(std::FILE *in);
void vor_scanner_end();
bool vor_scanner_at_eof();  // the scanner has returned the end of input
int vor_scanner_line();     // current line number, 1-based
int vor_scanner_token_line();  // line of the last token returned
