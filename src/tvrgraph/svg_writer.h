// The TVR and the beam pattern as SVG pictures that a web browser shows
// directly, for users who look at the results outside GiD.
#pragma once

#include <string>

#include "tvrgraph/pat_file.h"

// Level in dB against frequency, from the levels that compute_tvr stored.
// Returns false when the file could not be written (message printed).
bool write_tvr_svg(const std::string &name, const pattern_table &table, double angle_degrees);

// The beam pattern of `group` as a polar plot over 0..90 degrees, in dB
// normalised to its maximum.  Returns false when the file could not be written.
bool write_beam_svg(const std::string &name, const pattern_group &group);
