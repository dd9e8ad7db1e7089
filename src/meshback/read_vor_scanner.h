// The solver file scanner.  Each scanner has its own buffers and place in
// its file, so files can be read side by side; a scanner reads one file.
#pragma once

#include <cstdio>

union VORSTYPE;

// The scanner's place in its file and the section it reads.
struct vor_scan_state {
    int line_number = 1;              // line of the next character
    int token_line = 0;               // line of the last token returned (0: none yet)
    bool end_reached = false;         // the end of input was returned
    bool ends_with_line_end = false;  // the last byte read was a line end
    bool in_nodes = false;            // between NODES and ELEMENTS
    bool section_opens_line = false;  // the last NODES or ELEMENTS began its line
};

class vor_scanner {
public:
    explicit vor_scanner(std::FILE *in);
    ~vor_scanner();
    vor_scanner(const vor_scanner &) = delete;
    vor_scanner &operator=(const vor_scanner &) = delete;

    void *handle() const { return scanner_; }

    bool at_eof() const { return state_.end_reached; }  // the scanner has returned the end of input
    int line() const { return state_.line_number; }    // current line number, 1-based
    // Line of the last token returned (for the end of input, the last line read).
    int token_line() const { return state_.token_line; }

    // Whether the scanner reads the nodes section, where a line of blanks is
    // a record.  The scanner follows the NODES and ELEMENTS keywords itself;
    // after an error the reader sets the section it goes on in.
    void set_nodes_section(bool nodes) { state_.in_nodes = nodes; }

    // Whether the last NODES or ELEMENTS keyword was the first token of its line.
    bool section_opens_line() const { return state_.section_opens_line; }

private:
    vor_scan_state state_;
    void *scanner_ = nullptr;
};

// The next token of the scanner (0 at the end of input), its value in *value.
int vorlex(VORSTYPE *value, void *scanner);
inline int vorlex(VORSTYPE *value, vor_scanner &scanner) { return vorlex(value, scanner.handle()); }
