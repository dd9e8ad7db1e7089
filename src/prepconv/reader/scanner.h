// The scanner of the problem data file (read_dat.l): cuts the stream into
// the tokens of the grammar in read_dat.y.
#pragma once

#include <cstdio>

struct reader_state;
union DATSTYPE;
struct DATLTYPE;

// A scanner over one data stream, from line 1.  It keeps its place in the
// reader state it is given (which must outlive it) and shares nothing with
// any other scanner.
class data_scanner {
public:
    data_scanner(std::FILE *in, reader_state &state);
    ~data_scanner();
    data_scanner(const data_scanner &) = delete;
    data_scanner &operator=(const data_scanner &) = delete;

    // The handle the parser passes back to datlex.
    void *handle() const { return scanner_; }

private:
    void *scanner_ = nullptr;
};

// The next token code of the scanner (0 at the end of the input); its value
// goes to *value and its lines to *location.
int datlex(DATSTYPE *value, DATLTYPE *location, void *scanner);
