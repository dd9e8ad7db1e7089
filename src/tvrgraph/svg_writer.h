// The TVR and the beam pattern as SVG pictures in the conventions of
// underwater acoustics, for users who look at the results outside GiD.
#pragma once

#include <string>

#include "tvrgraph/pat_file.h"

// Dynamic range of the beam pictures unless --range says otherwise, dB.
constexpr double default_beam_range = 40;

// TVR against frequency (kHz, or Hz when every frequency is below 1 kHz),
// from the levels that compute_tvr stored.  Returns false when the file
// could not be written (message printed).
bool write_tvr_svg(const std::string &name, const pattern_table &table, double angle_degrees);

// The beam pattern of `group` as a polar plot over the whole circle, 0
// degrees up, in dB relative to its maximum down to -range, with rings
// every 10 dB, the -3 dB beamwidth drawn and the beamwidth and directivity
// index printed.  Returns false when the file could not be written.
bool write_beam_svg(const std::string &name, const pattern_group &group, double range);
