// The reduced sine and cosine that the Windows build uses: they must agree
// with a correctly working C library, above all where the result is
// near zero (cos of the double nearest pi/2 appears in every beam graph).
#include <cmath>

#include <gtest/gtest.h>

#include "gnfo/portable_trig.h"

namespace {

const double pi = 3.141592653589793;

TEST(Trig, ExactWhereTheResultIsNearZero) {
    for (int m = -40; m <= 40; ++m) {
        double x = m * (pi / 2);
        EXPECT_EQ(reduced_cos(x), std::cos(x)) << m;
        EXPECT_EQ(reduced_sin(x), std::sin(x)) << m;
    }
    EXPECT_EQ(reduced_cos(90 * pi / 180), 6.123233995736766e-17);
}

TEST(Trig, AgreesWithTheLibraryOverTheSeriesAngles) {
    // k x for the beam angles and series orders up to 200, and some large angles.
    for (int theta = 0; theta <= 90; ++theta)
        for (int k = 0; k <= 200; ++k) {
            double x = k * (theta * pi / 180);
            for (double v : {x, -x, x * 1000.37}) {
                double c = std::cos(v), s = std::sin(v);
                EXPECT_NEAR(reduced_cos(v), c, 4e-16 * std::fabs(c) + 1e-300) << v;
                EXPECT_NEAR(reduced_sin(v), s, 4e-16 * std::fabs(s) + 1e-300) << v;
            }
        }
    EXPECT_EQ(reduced_cos(1e300), std::cos(1e300));
    EXPECT_TRUE(std::isnan(reduced_sin(INFINITY)));
}

}  // namespace
