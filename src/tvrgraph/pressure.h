// The radiated pressure of a pattern group as a function of the angle, and
// the quantities derived from it: the TVR at one angle over all frequencies
// and the beam pattern over 0..90 degrees at one frequency.
#pragma once

#include <array>

#include "tvrgraph/pat_file.h"

constexpr double tvr_pi = 3.141592653589793;

// The two pressure components at angle x (radians): the coefficients weigh
// cos(k x) for even k and sin(k x) for odd k, summed pair by pair.
void pressure_components(const pattern_group &group, double x, double &p1, double &p2);

// Pressure level in dB relative to 1e-6 of the pattern's pressure unit;
// minus infinity when the pressure is zero.
double pressure_level(const pattern_group &group, double x);

// Stores the level at angle x (radians) in every group.
void compute_tvr(pattern_table &table, double x);

// Index of the first group whose frequency lies within 1e-6 of f, or -1.
int choose_frequency(const pattern_table &table, double f);

// The beam pattern of one group at every whole degree from 0 to 90.
constexpr int beam_points = 91;
struct beam_pattern {
    std::array<double, beam_points> level{};  // dB
    std::array<double, beam_points> x{};      // level drawn as a polar curve
    std::array<double, beam_points> y{};
    double maximum = 0;                        // largest level
};
beam_pattern compute_beam(const pattern_group &group);
