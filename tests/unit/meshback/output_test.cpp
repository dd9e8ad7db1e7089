// The mesh writer formats coordinates itself; every byte must be printf's.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "meshback/mesh_output.h"

namespace {

// Reference output: six fraction digits and an exponent of at least two digits, as the C library
// writes %E.
std::string with_printf(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%E", v);
    return buffer;
}

std::string with_format_E(double v) {
    char buffer[64];
    // format_E fills [buffer, end) and returns where its text ends, so no terminator is needed to
    // build the string.
    return std::string(buffer, format_E(buffer, buffer + sizeof buffer, v));
}

TEST(MeshOutput, FormatEMatchesPrintf) {
    const double special[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              12345685.0,  // a tie at the seventh digit: rounds to even
                              12345675.0,
                              9.9999995,
                              9.99999951,
                              0.0025,
                              1e-300,
                              1e300,
                              DBL_MAX,
                              -DBL_MAX,
                              DBL_MIN,
                              std::numeric_limits<double>::denorm_min(),
                              1e100,
                              1e-100,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::quiet_NaN()};
    for (double v : special) EXPECT_EQ(with_format_E(v), with_printf(v)) << with_printf(v);

    // A fixed seed gives the same 200000 values on every run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        double v;
        // Odd steps take raw 64-bit patterns; even steps take an integer within about ±1000000
        // scaled by 2 to the power 0 down to -39, an exact binary fraction.
        if (i % 2) {
            // Any bit pattern, NaNs and infinities included.
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } else {
            // Coordinates as a model has them, also read back from 7 digits.
            v = std::ldexp(static_cast<double>(random() % 2000000) - 1000000.0, -static_cast<int>(random() % 40));
        }
        // ASSERT stops at the first mismatch rather than reporting thousands of them.
        ASSERT_EQ(with_format_E(v), with_printf(v));
    }
}

}  // namespace
