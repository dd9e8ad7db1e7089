#include "gnfo/portable_trig.h"

#include <cmath>

namespace {

// pi/2 = pio2_1 + pio2_1t = pio2_1 + pio2_2 + pio2_2t = pio2_1 + pio2_2 +
// pio2_3 + pio2_3t; pio2_1, pio2_2 and pio2_3 have 33 significant bits, so
// that n times each is exact for |n| < 2^20.
constexpr double invpio2 = 6.36619772367581382433e-01;
constexpr double pio2_1 = 1.57079632673412561417e+00;
constexpr double pio2_1t = 6.07710050650619224932e-11;
constexpr double pio2_2 = 6.07710050630396597660e-11;
constexpr double pio2_2t = 2.02226624879595063154e-21;
constexpr double pio2_3 = 2.02226624871116645580e-21;
constexpr double pio2_3t = 8.47842766036889956997e-32;

// x = r + tail + n pi/2 with |r| <= about pi/4; quadrant = n mod 4.  More parts of
// pi/2 are taken only when the first ones cancel most of x.  False when x is
// too large (or not finite) for this reduction.
bool reduce(double x, double &r, double &tail, int &quadrant) {
    if (!(std::fabs(x) < 1.0e6)) return false;
    const double fn = std::nearbyint(x * invpio2);
    double t = x - fn * pio2_1;  // exact
    double w = fn * pio2_1t;
    double y = t - w;
    if (y != 0 && std::ilogb(x) - std::ilogb(y) > 16) {
        double u = t;
        w = fn * pio2_2;
        t = u - w;
        w = fn * pio2_2t - ((u - t) - w);
        y = t - w;
        if (y != 0 && std::ilogb(x) - std::ilogb(y) > 49) {
            u = t;
            w = fn * pio2_3;
            t = u - w;
            w = fn * pio2_3t - ((u - t) - w);
            y = t - w;
        }
    }
    r = y;
    tail = (t - y) - w;  // what r misses of the exact remainder
    quadrant = static_cast<int>(static_cast<long long>(fn) & 3);
    return true;
}

// cos and sin of r + tail, where tail is below half an ulp of r.
double cos_of(double r, double tail) { return std::cos(r) - std::sin(r) * tail; }
double sin_of(double r, double tail) { return std::sin(r) + std::cos(r) * tail; }

}  // namespace

double reduced_cos(double x) {
    double r, tail;
    int q;
    if (!reduce(x, r, tail, q)) return std::cos(x);
    switch (q) {
    case 0: return cos_of(r, tail);
    case 1: return -sin_of(r, tail);
    case 2: return -cos_of(r, tail);
    default: return sin_of(r, tail);
    }
}

double reduced_sin(double x) {
    double r, tail;
    int q;
    if (!reduce(x, r, tail, q)) return std::sin(x);
    switch (q) {
    case 0: return sin_of(r, tail);
    case 1: return cos_of(r, tail);
    case 2: return -sin_of(r, tail);
    default: return -cos_of(r, tail);
    }
}

#if defined(_WIN32)
double portable_cos(double x) { return reduced_cos(x); }
double portable_sin(double x) { return reduced_sin(x); }
#else
double portable_cos(double x) { return std::cos(x); }
double portable_sin(double x) { return std::sin(x); }
#endif
