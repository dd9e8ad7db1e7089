// Level of the pressure series: pairing of even cosine and odd sine terms,
// the dB reference, zero pressure, and the choice of a frequency group.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tvrgraph/pressure.h"

namespace {

pattern_group group_of(std::vector<double> first, std::vector<double> second, double f = 0) {
    pattern_group g;
    g.frequency = f;
    g.first = std::move(first);
    g.second = std::move(second);
    return g;
}

const double deg = tvr_pi / 180;
const double minus_inf = -std::numeric_limits<double>::infinity();

struct level_case {
    const char *what;
    std::vector<double> a, b;
    double x;
    double level;
};

TEST(PressureLevel, ExamplesAndPairing) {
    const level_case cases[] = {
        {"1e-6 is the 0 dB reference", {1e-6}, {0}, 0, 0},
        {"1e-6 at any angle", {1e-6}, {0}, 37 * deg, 0},
        {"unit pressure is 120 dB", {1}, {0}, 0, 120},
        {"unit pressure at 90 degrees", {1}, {0}, 90 * deg, 120},
        {"second component counts like the first", {0}, {1}, 45 * deg, 120},
        {"odd term is sin: zero at 0 degrees", {0, 1}, {0, 0}, 0, minus_inf},
        {"odd term is sin: full at 90 degrees", {0, 1}, {0, 0}, 90 * deg, 120},
        // a0 + a1 sin(x) at 90 degrees: 2 units.
        {"pair adds even and odd", {1, 1}, {0, 0}, 90 * deg, 20 * (std::log10(2.0) + 6)},
        // k = 2 is even: cos(2x), which is -1 at 90 degrees; magnitude 1.
        {"k = 2 weighs cos(2x)", {0, 0, 1}, {0, 0, 0}, 90 * deg, 120},
        // k = 3 is odd: sin(3x), -1 at 90 degrees; with a0 = 0.5 the sum is -0.5.
        {"k = 3 weighs sin(3x)", {0.5, 0, 0, 1}, {0, 0, 0, 0}, 90 * deg, 20 * (std::log10(0.5) + 6)},
        // P1 = 1, P2 = 1: magnitude sqrt(2).
        {"both components", {1}, {1}, 0, 20 * (std::log10(std::sqrt(2.0)) + 6)},
        {"no coefficients is zero pressure", {}, {}, 0, minus_inf},
    };
    for (const auto &c : cases) {
        pattern_group g = group_of(c.a, c.b);
        double got = pressure_level(g, c.x);
        if (std::isinf(c.level))
            EXPECT_EQ(got, c.level) << c.what;
        else
            EXPECT_NEAR(got, c.level, 1e-9) << c.what;
    }
}

TEST(PressureLevel, ComputeTvrStoresTheLevelOfEveryGroup) {
    pattern_table table;
    table.groups.push_back(std::make_unique<pattern_group>(group_of({0, 1}, {0, 0}, 100)));
    table.groups.push_back(std::make_unique<pattern_group>(group_of({1e-6}, {0}, 200)));
    compute_tvr(table, 90 * deg);
    EXPECT_NEAR(table.groups[0]->level, 120, 1e-9);
    EXPECT_NEAR(table.groups[1]->level, 0, 1e-9);
}

TEST(PressureLevel, BeamMaximumAndPolarCurve) {
    // a1 = 1: the level is 20 log10(sin x) + 120, largest at 90 degrees.
    pattern_group g = group_of({0, 1}, {0, 0});
    beam_pattern beam = compute_beam(g);
    EXPECT_EQ(beam.level[0], minus_inf);
    EXPECT_NEAR(beam.maximum, 120, 1e-9);
    EXPECT_NEAR(beam.level[30], 20 * std::log10(0.5) + 120, 1e-9);
    EXPECT_NEAR(beam.x[30], std::cos(30 * deg) * beam.level[30], 1e-9);
    EXPECT_NEAR(beam.y[30], 0.5 * beam.level[30], 1e-9);
}

TEST(ChooseFrequency, FirstGroupWithinOneMicrohertz) {
    pattern_table table;
    for (double f : {1000.0, 2000.0, 2000.0000005, 3000.0})
        table.groups.push_back(std::make_unique<pattern_group>(group_of({}, {}, f)));
    EXPECT_EQ(choose_frequency(table, 1000), 0);
    EXPECT_EQ(choose_frequency(table, 2000.0000004), 1);  // first of two close groups
    EXPECT_EQ(choose_frequency(table, 3000.000002), -1);  // more than 1e-6 away
    EXPECT_EQ(choose_frequency(table, 1500), -1);
    EXPECT_EQ(choose_frequency(table, std::nan("")), -1);
    EXPECT_EQ(choose_frequency(pattern_table{}, 1000), -1);
}

}  // namespace
