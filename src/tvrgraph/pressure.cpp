/*
 * Evaluates a group's angular series at one angle, converts the two components into a dB level,
 * and builds from that the TVR over all groups and the 0..90 degree beam pattern of one group.
 * compute_tvr writes each group's level field, which the TVR files read later.
 */
#include "tvrgraph/pressure.h"

#include <cmath>

#include "gnfo/portable_trig.h"

void pressure_components(const pattern_group &group, double x, double &p1, double &p2) {
    const std::size_t n = group.coefficient_count();
    p1 = 0;
    p2 = 0;
    // Even term cos(k x) and odd term sin((k+1) x) go in together; an odd
    // count leaves the last pair without its odd term.
    for (std::size_t k = 0; k < n; k += 2) {
        double c = portable_cos(static_cast<double>(k) * x);
        double s = k + 1 < n ? portable_sin(static_cast<double>(k + 1) * x) : 0.0;
        double a_odd = k + 1 < n ? group.first[k + 1] : 0.0;
        double b_odd = k + 1 < n ? group.second[k + 1] : 0.0;
        p1 += group.first[k] * c + a_odd * s;
        p2 += group.second[k] * c + b_odd * s;
    }
}

double pressure_level(const pattern_group &group, double x) {
    double p1, p2;
    pressure_components(group, x, p1, p2);
    // Equal to 20 log10(|P| / 1e-6): |P| = 1 gives 120 dB.
    return 20 * (std::log10(std::sqrt(p1 * p1 + p2 * p2)) + 6);
}

void compute_tvr(pattern_table &table, double x) {
    for (auto &group : table.groups) group->level = pressure_level(*group, x);
}

int choose_frequency(const pattern_table &table, double f) {
    for (std::size_t i = 0; i < table.groups.size(); ++i)
        if (std::fabs(table.groups[i]->frequency - f) < 1e-6) return static_cast<int>(i);
    return -1;
}

beam_pattern compute_beam(const pattern_group &group) {
    beam_pattern beam;
    for (int theta = 0; theta < beam_points; ++theta)
        beam.level[theta] = pressure_level(group, theta * tvr_pi / 180);
    // Seeding with level[0] avoids a start value that could exceed every level.
    beam.maximum = beam.level[0];
    for (int theta = 1; theta < beam_points; ++theta)
        if (beam.level[theta] > beam.maximum) beam.maximum = beam.level[theta];
    for (int theta = 0; theta < beam_points; ++theta) {
        double x = theta * tvr_pi / 180;
        // The radius of each polar point is the dB level itself.
        beam.x[theta] = portable_cos(x) * beam.level[theta];
        beam.y[theta] = portable_sin(x) * beam.level[theta];
    }
    return beam;
}
