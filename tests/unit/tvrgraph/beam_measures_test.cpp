// Beamwidth and directivity index of patterns whose values are known in
// closed form.  The series weighs cos(k x) for even k and sin(k x) for odd
// k, so cos^2 = (1 + cos 2x) / 2 and cos^4 = (3 + 4 cos 2x + cos 4x) / 8
// are short series.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tvrgraph/beam_measures.h"

namespace {

pattern_group group_of(std::vector<double> first, std::vector<double> second) {
    pattern_group g;
    g.frequency = 1000;
    g.first = std::move(first);
    g.second = std::move(second);
    return g;
}

const double pi = std::acos(-1.0);
double degrees(double radians) { return radians * 180 / pi; }

struct closed_form {
    const char *name;
    std::vector<double> first, second;
    double beamwidth;  // NaN: not defined
    double directivity_index;
};

TEST(BeamMeasures, ClosedForms) {
    const double nan = std::nan("");
    // b = cos^m: falls 3 dB where cos^m = 10^(-3/20); the integral of
    // cos^(2m) sin over 0..pi is 2 / (2m + 1), so DI = 10 log10(2m + 1).
    const closed_form cases[] = {
        {"omnidirectional", {1}, {0}, nan, 0},
        {"cos^2", {0.5, 0, 0.5}, {0, 0, 0}, 2 * degrees(std::acos(std::pow(10, -3.0 / 40))),
         10 * std::log10(5.0)},
        {"cos^4", {0.375, 0, 0.5, 0, 0.125}, {0, 0, 0, 0, 0},
         2 * degrees(std::acos(std::pow(10, -3.0 / 80))), 10 * std::log10(9.0)},
        // P = (0.5, 0.5 cos 2x): b^2 = (1 + cos^2 2x) / 2, falls 3 dB where
        // cos^2 2x = 2 10^(-0.3) - 1; the integral of cos^2 2x sin x is 14/15,
        // so the whole is (2 + 14/15) / 2 = 22/15 and DI = 10 log10(15/11).
        {"second component", {0.5, 0, 0}, {0, 0, 0.5},
         degrees(std::acos(std::sqrt(2 * std::pow(10, -0.3) - 1))), 10 * std::log10(15.0 / 11)},
        // Scaling the pressure changes neither.
        {"cos^2 times 1e-3", {0.5e-3, 0, 0.5e-3}, {0, 0, 0},
         2 * degrees(std::acos(std::pow(10, -3.0 / 40))), 10 * std::log10(5.0)},
    };
    for (const closed_form &c : cases) {
        const pattern_group g = group_of(c.first, c.second);
        const beam_measures m = measure_beam(g);
        if (std::isnan(c.beamwidth))
            EXPECT_TRUE(std::isnan(m.beamwidth)) << c.name << ": " << m.beamwidth;
        else
            EXPECT_NEAR(m.beamwidth, c.beamwidth, 1e-3) << c.name;
        EXPECT_NEAR(m.directivity_index, c.directivity_index, 1e-6) << c.name;
    }
}

TEST(BeamMeasures, OnAxisLevelIsTheTvrAtZero) {
    const pattern_group g = group_of({0.5, 0, 0.5}, {0, 0, 0});
    EXPECT_DOUBLE_EQ(measure_beam(g).on_axis_level, 120.0);
}

TEST(BeamMeasures, NotDefinedWithoutPressureOnTheAxis) {
    // sin x: zero at 0 degrees.
    const beam_measures m = measure_beam(group_of({0, 1}, {0, 0}));
    EXPECT_TRUE(std::isinf(m.on_axis_level) && m.on_axis_level < 0);
    EXPECT_TRUE(std::isnan(m.beamwidth));
    EXPECT_TRUE(std::isnan(m.directivity_index));
}

TEST(BeamMeasures, BeamwidthIsInterpolatedBetweenSamples) {
    // 1 - c (1 - cos 2x) / 2 = 1 - c sin^2 x: a level 3 dB down at an angle
    // that falls between samples for most c.
    for (double c : {0.3, 0.31, 0.5, 0.77}) {
        const pattern_group g = group_of({1 - c / 2, 0, c / 2}, {0, 0, 0});
        const double expected = 2 * degrees(std::asin(std::sqrt((1 - std::pow(10, -3.0 / 20)) / c)));
        EXPECT_NEAR(measure_beam(g).beamwidth, expected, 1e-3) << c;
    }
    // c = 0.29 stays above -3 dB (1 - 0.29 = 0.71 > 0.708) up to 180 degrees.
    EXPECT_TRUE(std::isnan(measure_beam(group_of({1 - 0.145, 0, 0.145}, {0, 0, 0})).beamwidth));
}

TEST(BeamMeasures, FirstFallCountsNotTheDeepest) {
    // cos^2 2x = (1 + cos 4x) / 2 falls first near 16.4 degrees (half of
    // the cos^2 beamwidth angle), although it rises again to 0 dB at 90.
    const pattern_group g = group_of({0.5, 0, 0, 0, 0.5}, {0, 0, 0, 0, 0});
    EXPECT_NEAR(measure_beam(g).beamwidth, degrees(std::acos(std::pow(10, -3.0 / 40))), 1e-3);
}

}  // namespace
