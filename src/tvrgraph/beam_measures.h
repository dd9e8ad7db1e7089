// What a transducer engineer reads off a beam pattern: the on-axis level,
// the -3 dB beamwidth and the directivity index, all taken from the angular
// series, which is defined at every angle.
#pragma once

#include <vector>

#include "tvrgraph/pat_file.h"

// The series is sampled every 0.1 degree from 0 to 180 degrees: fine enough
// for the beamwidth to be interpolated between neighbouring samples and for
// Simpson's rule to integrate the directivity.
constexpr int beam_sample_steps = 1800;
constexpr double beam_sample_degrees = 180.0 / beam_sample_steps;

// Pressure magnitude |P| at theta = i * 0.1 degrees, i = 0 .. 1800.
std::vector<double> sample_magnitudes(const pattern_group &group);

struct beam_measures {
    double on_axis_level;      // dB at 0 degrees, as the TVR at 0 degrees gives it
    double beamwidth;          // degrees; NaN when not defined
    double directivity_index;  // dB; NaN when not defined
};

// Beamwidth: twice the first angle from 0 degrees at which the level falls
// 3 dB below the level at 0 degrees, interpolated linearly in pressure
// magnitude between the two samples around it.  Not defined when the
// pressure on the axis is zero or the level stays within 3 dB up to 180
// degrees.
//
// Directivity index, for a pattern symmetric about the axis:
//   DI = 10 log10(2 / integral over 0..pi of b(theta)^2 sin(theta) dtheta)
// with b the pressure magnitude relative to that at 0 degrees (Simpson's
// rule over the samples).  Not defined when the pressure on the axis is zero.
beam_measures measure_beam(const pattern_group &group, const std::vector<double> &magnitudes);
beam_measures measure_beam(const pattern_group &group);
