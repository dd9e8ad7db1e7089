// The solver file scanner's life cycle.  Its state is process-wide, so one
// file is read at a time; begin/end reset everything for the next file.
#pragma once

#include <cstdio>

void vor_scanner_begin(std::FILE *in);
void vor_scanner_end();
bool vor_scanner_at_eof();  // the scanner has returned the end of input
int vor_scanner_line();     // current line number, 1-based
int vor_scanner_token_line();  // line of the last token returned (for the end of input, the last line read)

// Whether the scanner reads the nodes section, where a line of blanks is a
// record.  The scanner follows the NODES and ELEMENTS keywords itself; after
// an error the reader sets the section it goes on in.
void vor_scanner_set_nodes_section(bool nodes);

// Whether the last NODES or ELEMENTS keyword was the first token of its line.
bool vor_scanner_section_opens_line();
