// The value of a real text of the data file, as atof gives it.
#pragma once

#include <cstddef>

// text[0 .. length) is a text of the scanner's real pattern: optional sign,
// digits, optional point, digits, optional exponent.  Also a lone sign or
// point, or an exponent without mantissa, whose value is 0 (as for atof).
double dat_real_value(const char *text, std::size_t length);
