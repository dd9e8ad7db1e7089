// The fast number writers against snprintf: same bytes for every value,
// including the edges of rounding, signed zeros, subnormals, huge values,
// infinities and NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "prepconv/writer/number_format.h"

namespace {

// Reference output from snprintf. 400 bytes hold even "%f" of the largest double: 309 integer
// digits plus ".000000", a sign and the terminator come to 318.
std::string printf_of(const char *format, double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Width 0 means no minimum width, as expect_same pairs it with plain "%e" and "%f"; upper selects
// the "%E" form.
std::string fast_e(double v, int width, bool upper) {
    char buf[number_format_room];
    return std::string(buf, put_e(buf, v, width, upper));
}

std::string fast_f(double v, int width) {
    char buf[number_format_room];
    return std::string(buf, put_f(buf, v, width));
}

// An ASSERT in this helper ends only the current value's checks at the first mismatch. The calling
// loop goes on, and the value is streamed into the failure report.
void expect_same(double v) {
    ASSERT_EQ(printf_of("%10e", v), fast_e(v, 10, false)) << v;
    ASSERT_EQ(printf_of("%E", v), fast_e(v, 0, true)) << v;
    ASSERT_EQ(printf_of("%e", v), fast_e(v, 0, false)) << v;
    ASSERT_EQ(printf_of("%10f", v), fast_f(v, 10)) << v;
    ASSERT_EQ(printf_of("%f", v), fast_f(v, 0)) << v;
}

std::vector<double> edge_values() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, 1e-7, 5e-7, 4.9999995e-7, 5.0000005e-7,
                             0.0000005, 0.0000015, 0.0000025, 0.1234565, 0.1234575, 9.9999995, 9.9999994,
                             99999.95, 999999.5, 1e15, 1e16, 1e22, 1e23, 1e300, -1e308,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                             static_cast<double>(std::numeric_limits<float>::max()),
                             static_cast<double>(std::numeric_limits<float>::denorm_min()),
                             inf, -inf, std::nan(""), -std::nan("")};
    // Exact ties at the 6th decimal: k + 0.5 ulps of the last printed digit.
    for (int k = 0; k < 200; ++k) {
        v.push_back((k + 0.5) / 1e6);
        v.push_back((k + 0.5) * 1e-6 * 1024);
        // (2k+1)·2^-21 is exact in binary, so its decimal expansion ends, and rounding rests on
        // exact digits. For example, k = 0 gives 4.76837158203125e-7.
        v.push_back(std::ldexp(static_cast<double>(2 * k + 1), -21));   // exact binary ties
    }
    return v;
}

TEST(NumberFormat, RealsMatchPrintfOnEdgeValues) {
    for (double v : edge_values()) expect_same(v);
}

TEST(NumberFormat, RealsMatchPrintfOnRandomBitsAndWidenedFloats) {
    // A fixed seed makes any failing value come back on every run.
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = rng();
        double d;
        // memcpy reinterprets the random word as a double. This way NaN payloads, subnormals and
        // infinities all appear among the inputs.
        std::memcpy(&d, &bits, sizeof d);
        expect_same(d);
        float f;
        // Bits 17 to 48 of the same word, read as a float, give values with only float precision
        // once widened.
        const std::uint32_t fbits = static_cast<std::uint32_t>(bits >> 17);
        std::memcpy(&f, &fbits, sizeof f);
        expect_same(static_cast<double>(f));
    }
    // Mesh-like coordinates: a few decimals, as GiD writes them.
    std::uniform_int_distribution<int> digits(-2000000, 2000000);
    for (int i = 0; i < 300000; ++i) {
        // Thousandths within ±2000 are rounded through float, like single-precision coordinates.
        // The next line adds millionths within ±2 kept in double.
        expect_same(static_cast<double>(static_cast<float>(digits(rng) / 1000.0)));
        expect_same(digits(rng) / 1e6);
    }
}

TEST(NumberFormat, IntegersMatchPrintf) {
    // INT_MIN is spelled -2147483647 - 1 because 2147483648 does not fit in an int. 1000000 and
    // both extremes are wider than 6 characters, so width 6 must widen the field rather than cut
    // it.
    const std::vector<int> values = {0, 1, -1, 9, 10, 99999, 100000, 999999, 1000000, -99999, -100000,
                                     2147483647, -2147483647 - 1};
    for (int v : values) {
        char fast[number_format_room];
        char slow[64];
        std::snprintf(slow, sizeof slow, "%6i", v);
        EXPECT_EQ(std::string(slow), std::string(fast, put_int(fast, v, 6)));
        std::snprintf(slow, sizeof slow, "%i", v);
        EXPECT_EQ(std::string(slow), std::string(fast, put_int(fast, v, 0)));
    }
}

TEST(NumberFormat, LineBuilderWritesWhatFprintfWrites) {
    std::FILE *fast = std::tmpfile();
    std::FILE *slow = std::tmpfile();
    ASSERT_TRUE(fast && slow);
    line_builder line;
    // Each builder call mirrors one fprintf conversion below: i matches "%6i", e matches "%10e", f
    // matches "%10f", and chr and text copy characters.
    line.text("* ").i(12, 6).text(" * ").e(1.5, 10).chr(' ').e(-0.25, 10).chr(' ').f(3.0, 10).chr('\n');
    line.write(fast);
    std::fprintf(slow, "* %6i * %10e %10e %10f\n", 12, 1.5, -0.25, 3.0);
    // Rewinds and reads the whole file, so both streams are compared byte for byte.
    auto content = [](std::FILE *f) {
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        return s;
    };
    EXPECT_EQ(content(slow), content(fast));
    std::fclose(fast);
    std::fclose(slow);
}

}  // namespace
