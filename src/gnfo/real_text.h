// The value of a real number's text, as atof gives it, for the scanners of
// the data file and the solver file (and the benchmark floors that must read
// numbers exactly as they do).
#pragma once

#include <cstddef>

// text[0 .. length) is a real text: optional sign, digits, optional point,
// digits, optional exponent.  Also a lone sign or point, or an exponent
// without mantissa, whose value is 0 (as for atof).
double real_text_value(const char *text, std::size_t length);
