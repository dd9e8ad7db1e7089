// The blocks of the solver's material file mater.std: fixed 84-character
// records without line ends, each the material's solver name ("%-8s"), the
// block's record count ("%4i") and six values of 12 characters.
#pragma once

#include <string>

#include "gnfo/gnfo_string.h"
#include "prepconv/model/material.h"

constexpr int MATER_STD_RECORD_LENGTH = 84;

// One value as the solver reads it, always 12 characters: "% 10.5E" with a
// two-digit exponent (" 1.00000E+00", "-2.50000E-11", "-0.00000E+00").  A
// value whose exponent needs three digits gets four mantissa digits
// (" 1.0000E-100") and an infinity or NaN is right-justified, so that no
// record changes its length.
std::string format_string_for_mater_std(double value);

// Appends one record to the text.
void append_mater_std_record(gnfoString *text, const std::string &voran_name, int count,
                             const double (&values)[6]);

// The block writers: each appends the material's block to the text and adds
// its record count to *count; 0, or -1 when a conversion fails (its message
// is printed, nothing of the material is written and *count is unchanged).
int mtf_elastic(material &m, gnfoString *text, int *count);
int mtf_elastic_thermal(material &m, gnfoString *text, int *count);
int mtf_thermal(material &m, gnfoString *text, int *count);
int mtf_magnetic(material &m, gnfoString *text, int *count);
int mtf_fluid(material &m, gnfoString *text, int *count);
int mtf_dummy(material &m, gnfoString *text, int *count);
int mtf_piezoelectric(material &m, gnfoString *text, int *count);
int mtf_magnetostrictive(material &m, gnfoString *text, int *count);

using mtf_writer = int (*)(material &, gnfoString *, int *);
// The block writer of a material type, or null for a type that has no
// block (0, the reserved codes and anything unknown).
mtf_writer mtf_writer_for_type(int type);
