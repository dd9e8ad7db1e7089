// Block writers of the coupled materials, piezoelectric and magnetostrictive:
// 13 records (density, compliance, coupling, permittivity or permeability),
// 25 when the material has losses (the imaginary parts follow).
#include <cstdio>

#include "prepconv/materials/crystal_class.h"
#include "prepconv/materials/mater_std_blocks.h"
#include "prepconv/materials/property_conversions.h"

namespace {

bool has_losses(const material &m) {
    return m.delta_m != 0 || m.delta_p != 0 || m.delta_d != 0;
}

int fail(const char *what, const material &m) {
    std::printf("Error: Could not find %s for material %s\n", what, m.name.c_str());
    return -1;
}

}  // namespace

int mtf_piezoelectric(material &m, gnfoString *text, int *count) {
    complete_matrices_by_crystal_class(m);
    const int records = has_losses(m) ? 25 : 13;

    if (m.eps_s[0][0] != 0) {
        // The clamped permittivity was given.
        if (calc_eps_s_prime_from_eps_s(m) != 0) return fail("epsilon S prime", m);
    } else {
        if (calc_eps_s(m) != 0) return fail("epsilon S", m);
        if (records == 25 && calc_eps_s_prime_from_eps_t(m) != 0)
            return fail("epsilon S prime", m);
    }

    auto record = [&](const double (&values)[6]) {
        append_mater_std_record(text, m.voran_name, records, values);
    };
    record({0, m.specific_heat, m.density, m.thermal_conductivity[0], m.thermal_conductivity[1],
            m.thermal_conductivity[2]});
    for (const auto &row : m.s_e) record(row);
    for (const auto &row : m.d) record(row);
    for (const auto &row : m.eps_s) record({row[0], row[1], row[2], 0, 0, 0});
    if (records == 25) {
        // Imaginary parts: the negated value times its loss tangent, so a
        // zero entry prints as -0 when the tangent is positive.
        for (const auto &row : m.s_e) {
            double values[6];
            for (int j = 0; j < 6; ++j) values[j] = (-row[j]) * m.delta_m;
            record(values);
        }
        for (const auto &row : m.d) {
            double values[6];
            for (int j = 0; j < 6; ++j) values[j] = (-row[j]) * m.delta_p;
            record(values);
        }
        for (const auto &row : m.eps_s_prime) record({row[0], row[1], row[2], 0, 0, 0});
    }
    *count += records;
    return 0;
}

int mtf_magnetostrictive(material &m, gnfoString *text, int *count) {
    const int records = has_losses(m) ? 25 : 13;
    if (calc_mu_s_prime_from_mu_s(m) != 0) return fail("mu S prime", m);

    auto record = [&](const double (&values)[6]) {
        append_mater_std_record(text, m.voran_name, records, values);
    };
    const double s66h = 2 * (m.s11h - m.s12h);
    const double d15 = m.d[0][4], d31 = m.d[2][0], d33 = m.d[2][2];
    record({0, 0, m.density, 0, 0, 0});
    record({m.s11h, m.s12h, m.s13h, 0, 0, 0});
    record({m.s12h, m.s11h, m.s13h, 0, 0, 0});
    record({m.s13h, m.s13h, m.s33h, 0, 0, 0});
    record({0, 0, 0, m.s44h, 0, 0});
    record({0, 0, 0, 0, m.s44h, 0});
    record({0, 0, 0, 0, 0, s66h});
    record({0, 0, 0, 0, d15, 0});
    record({0, 0, 0, d15, 0, 0});
    record({d31, d31, d33, 0, 0, 0});
    record({m.mu11s, 0, 0, 0, 0, 0});
    record({0, m.mu11s, 0, 0, 0, 0});
    record({0, 0, m.mu33s, 0, 0, 0});
    if (records == 25) {
        // Loss parts of the entries that come from the record; the constant
        // zeros of the transversely isotropic form stay +0.
        const double tm = m.delta_m, tp = m.delta_p;
        auto lm = [tm](double x) { return (-x) * tm; };
        auto lp = [tp](double x) { return (-x) * tp; };
        record({lm(m.s11h), lm(m.s12h), lm(m.s13h), 0, 0, 0});
        record({lm(m.s12h), lm(m.s11h), lm(m.s13h), 0, 0, 0});
        record({lm(m.s13h), lm(m.s13h), lm(m.s33h), 0, 0, 0});
        record({0, 0, 0, lm(m.s44h), 0, 0});
        record({0, 0, 0, 0, lm(m.s44h), 0});
        record({0, 0, 0, 0, 0, lm(s66h)});
        record({0, 0, 0, 0, lp(d15), 0});
        record({0, 0, 0, lp(d15), 0, 0});
        record({lp(d31), lp(d31), lp(d33), 0, 0, 0});
        // The permeability is isotropic in the plane: entry 1 serves both.
        record({m.mu_s_prime[0], 0, 0, 0, 0, 0});
        record({0, m.mu_s_prime[0], 0, 0, 0, 0});
        record({0, 0, m.mu_s_prime[2], 0, 0, 0});
    }
    *count += records;
    return 0;
}
