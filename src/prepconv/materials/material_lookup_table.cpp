/*
 * Writes the user's table of materials. Each material gets its two names, then the lines of its
 * type. Most properties go through fprintf_nz and are left out when their value, rounded to single
 * precision, is zero. Derived constants are also left out when that rounding makes them infinite
 * or NaN. The few inputs printed with plain fprintf (E, nu, rho, K, permeability) appear even when
 * zero. The helpers only read the record, so the table shows the matrices as they stand;
 * write_mater_std calls it after the block writers have completed them.
 */
#include "prepconv/materials/material_lookup_table.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace {

// Double to single precision as the hardware rounds it (to nearest), without
// relying on an out-of-range conversion.
float to_single(double v) {
    // NaN and in-range values convert directly; a NaN is passed on, so fprintf_property still
    // prints it.
    if (std::isnan(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    // Half a unit in the last place above FLT_MAX still rounds down to it.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    // FLT_MAX is (2 − 2^-23)·2^127, so its last place is worth 2^104 and half of it is 2^103.
    // Anything below FLT_MAX + 2^103 rounds to FLT_MAX; anything at or beyond it, the exact tie
    // included, becomes infinity, as round-to-nearest-even gives.
    const float magnitude = std::fabs(v) < limit ? FLT_MAX : INFINITY;
    // v is nonzero and not NaN here, so v > 0 decides the sign: -1e39 gives negative infinity.
    return std::copysign(magnitude, static_cast<float>(v > 0 ? 1 : -1));
}

// A derived engineering constant: left out, like a zero, when its quotient
// is infinite or undefined (for example a velocity of a zero density).
void fprintf_derived(std::FILE *f, const char *format, double value) {
    const float v = to_single(value);
    // Drops both a quotient that is already infinite or NaN and one that only overflows in the
    // rounding, such as 1e39; a zero is then dropped by fprintf_nz.
    if (!std::isfinite(v)) return;
    fprintf_nz(f, format, v);
}

void fprintf_property(std::FILE *f, const char *format, double value) {
    fprintf_nz(f, format, to_single(value));
}

// "=" stands in column 31 of every labelled matrix entry.
void fprintf_labelled(std::FILE *f, const std::string &label, const char *unit, double value) {
    // resize pads the label with spaces to 30 characters, or cuts a longer one, so " s11E" gains
    // 25 spaces; an empty unit leaves a trailing space before the newline.
    std::string format = label;
    format.resize(30, ' ');
    format += "= %15.6E ";
    format += unit;
    format += "\n";
    // The label becomes part of the format string, so a label must hold no '%'.
    fprintf_property(f, format.c_str(), value);
}

// indices(1, 2) is "12"; only single-digit indices occur here.
std::string indices(int i, int j) { return std::to_string(i) + std::to_string(j); }

const char density_line[] = " Density                      = %15.6E (kg/m^3)\n";
const char specific_heat_line[] = " Specific heat                = %15.6E (J/g x deg.C)\n";

// Zero tangents are left out, so a lossless material prints none of these lines.
void losses(std::FILE *f, const material &m) {
    fprintf_property(f, " Mechanical losses            = %15.6E \n", m.delta_m);
    fprintf_property(f, " Piezoelectric losses         = %15.6E \n", m.delta_p);
    fprintf_property(f, " Dielectric losses            = %15.6E \n", m.delta_d);
}

void thermal_conductivities(std::FILE *f, const material &m) {
    fprintf_property(f, " Thermal conductivity 1       = %15.6E (W/m x deg.C)\n",
                     m.thermal_conductivity[0]);
    fprintf_property(f, " Thermal conductivity 2       = %15.6E (W/m x deg.C)\n",
                     m.thermal_conductivity[1]);
    fprintf_property(f, " Thermal conductivity 3       = %15.6E (W/m x deg.C)\n",
                     m.thermal_conductivity[2]);
}

void elastic(std::FILE *f, const material &m) {
    const double e = m.youngs_modulus, nu = m.poisson_ratio, rho = m.density;
    // The three inputs are printed in full double precision and always appear, even when zero.
    std::fprintf(f, " Young's Modulus            E = %15.6E (N/m^2)         - E > 0\n", e);
    std::fprintf(f, " Poisson ratio             nu = %15.6E                 - -1 < nu < 1/2\n", nu);
    std::fprintf(f, " Density                  rho = %15.6E (kg/m^3)\n", rho);
    // Each derived constant is skipped where its denominator vanishes: nu = 1/2 for K and lambda,
    // nu = -1 for G and lambda. For E = 2e11 and nu = 0.3 this gives K = 1.6667e11, G = mu =
    // 7.6923e10 and lambda = 1.1538e11.
    if (nu != 0.5)
        fprintf_derived(f, " Bulk Modulus               K = %15.6E (N/m^2)         - K > 0\n",
                        e / 3 / (1 - 2 * nu));
    if (nu != -1) {
        fprintf_derived(f, " Shear Modulus              G = %15.6E (N/m^2)         - G > 0\n",
                        0.5 * e / (nu + 1));
        fprintf_derived(f, " 1st Lam\xE9" " constant         mu = %15.6E (N/m^2)         - mu = G\n",
                        0.5 * e / (nu + 1));
    }
    if (nu != 0.5 && nu != -1)
        fprintf_derived(f, " 2nd Lam\xE9" " constant     lambda = %15.6E (N/m^2)\n",
                        nu * e / (nu + 1) / (1 - 2 * nu));
    // Q is a ratio: no unit after it.
    if (m.e_dp != 0)
        fprintf_derived(f, " Quality factor             Q = %15.6E\n", e / m.e_dp);
    // With E = 2e11, nu = 0.3 and rho = 7800: q = 1.4e11 / 7800 / 1.3 / 0.4 = 3.4517e7, so cL ≈
    // 5875 m/s.
    if (nu != 0.5 && nu != 1 && nu != -1) {
        // The dilatational (P-wave) speed of the isotropic solid,
        // sqrt((lambda + 2 G) / rho), evaluated in this order.
        const double q = e * (1 - nu) / rho / (1 + nu) / (1 - 2 * nu);
        // A negative q would give a NaN root; the check leaves the line out instead. A zero q has
        // no line either.
        if (q > 0)
            fprintf_derived(f,
                            " Longitudinal velocity     cL = %15.6E m/s             - wavelength "
                            "< 1/5 specimen lateral direction\n",
                            std::sqrt(q));
    }
    if (rho != 0) {
        // This is G / rho; the same example gives q = 9.8619e6 and cS ≈ 3140 m/s.
        const double q = 0.5 * e / (nu + 1) / rho;
        if (q > 0) fprintf_derived(f, " Shear velocity            cS = %15.6E m/s\n", std::sqrt(q));
    }
    fprintf_property(f, " Loss Modulus              E\" = %15.6E (N/m^2)         - E\" > 0\n", m.e_dp);
    fprintf_property(f,
                     " Loss Poisson ratio       nu\" = %15.6E                 - "
                     "-E\"(1+nu)/E < nu\" < (1/2-nu)/E\n",
                     m.nu_dp);
    // Elastic and fluid materials print only the first thermal conductivity; piezoelectric and
    // thermal ones print all three.
    fprintf_property(f, specific_heat_line, m.specific_heat);
    fprintf_property(f, " Thermal conductivity         = %15.6E (W/m x deg.C)\n",
                     m.thermal_conductivity[0]);
}

void fluid(std::FILE *f, const material &m) {
    std::fprintf(f, " Bulk Modulus               K = %15.6E (N/m^2)         - K > 0\n",
                 m.bulk_modulus);
    std::fprintf(f, " Density                  rho = %15.6E (kg/m^3)\n", m.density);
    // This is K / rho. A zero density gives an infinite or NaN speed, and a negative quotient
    // gives NaN; fprintf_derived leaves all of these out.
    fprintf_derived(f, " Sound velocity            cL = %15.6E m/s\n",
                    std::sqrt(m.bulk_modulus / m.density));
    fprintf_property(f, " Loss Modulus              K\" = %15.6E (N/m^2)         - K\" > 0\n",
                     m.comp_dp);
    fprintf_property(f, specific_heat_line, m.specific_heat);
    fprintf_property(f, " Thermal conductivity         = %15.6E (W/m x deg.C)\n",
                     m.thermal_conductivity[0]);
}

void piezoelectric(std::FILE *f, const material &m) {
    fprintf_property(f, density_line, m.density);
    // Only the upper triangle of the compliance is printed, 21 entries. The full 3 × 6 coupling,
    // the relative free permittivity and the absolute clamped permittivity follow, and every zero
    // entry is left out.
    for (int i = 1; i <= 6; ++i)
        for (int j = i; j <= 6; ++j)
            fprintf_labelled(f, " s" + indices(i, j) + "E", "(m^2/N)", m.s_e[i - 1][j - 1]);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 6; ++j)
            fprintf_labelled(f, " d" + indices(i, j), "(C/N)", m.d[i - 1][j - 1]);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            fprintf_labelled(f, " E" + indices(i, j) + "T/E0", "", m.eps_t_rel[i - 1][j - 1]);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            fprintf_labelled(f, " E" + indices(i, j) + "S", "(F/m)", m.eps_s[i - 1][j - 1]);
    losses(f, m);
    fprintf_property(f, specific_heat_line, m.specific_heat);
    thermal_conductivities(f, m);
}

void magnetostrictive(std::FILE *f, const material &m) {
    fprintf_property(f, density_line, m.density);
    fprintf_labelled(f, " s11H", "(m^2/N)", m.s11h);
    fprintf_labelled(f, " s12H", "(m^2/N)", m.s12h);
    fprintf_labelled(f, " s13H", "(m^2/N)", m.s13h);
    fprintf_labelled(f, " s33H", "(m^2/N)", m.s33h);
    fprintf_labelled(f, " s44H", "(m^2/N)", m.s44h);
    // s66H is not read from the record but computed as 2 (s11H − s12H), the value the mater.std
    // block also writes.
    fprintf_labelled(f, " s66H", "(m^2/N)", 2 * (m.s11h - m.s12h));
    // The d indices are zero-based: d15 is row 0, column 4.
    fprintf_labelled(f, " d15", "(m/A)", m.d[0][4]);
    fprintf_labelled(f, " d24", "(m/A)", m.d[1][3]);
    fprintf_labelled(f, " d31", "(m/A)", m.d[2][0]);
    fprintf_labelled(f, " d32", "(m/A)", m.d[2][1]);
    fprintf_labelled(f, " d33", "(m/A)", m.d[2][2]);
    fprintf_labelled(f, " mu11S/mu0", "", m.mu11s_rel);
    fprintf_labelled(f, " mu33S/mu0", "", m.mu33s_rel);
    fprintf_labelled(f, " mu11S", "(N/A^2)", m.mu11s);
    fprintf_labelled(f, " mu33S", "(N/A^2)", m.mu33s);
    losses(f, m);
}

void thermal(std::FILE *f, const material &m) {
    fprintf_property(f, specific_heat_line, m.specific_heat);
    thermal_conductivities(f, m);
}

}  // namespace

void fprintf_nz(std::FILE *file, const char *format, float value) {
    // -0 compares equal to 0 and is dropped; NaN compares unequal and prints.
    if (value != 0) std::fprintf(file, format, static_cast<double>(value));
}

void write_material_lookup_table(std::FILE *f, const problem &p) {
    // Without a file the materials are still checked, so an undefined type ends the run even when
    // the table could not be opened.
    if (!f) {
        for (const auto &m : p.materials)
            if (m && m->type == MATERIAL_UNDEFINED) fatal("ERROR: Undefined material\n", 1);
        return;
    }
    std::fputs("Lookup table for Material Names and Properties\n", f);
    std::fputs(" (some properties are not printed when equal to zero)\n\n", f);
    // Null entries of p.materials have no table entry.
    for (const auto &mp : p.materials) {
        if (!mp) continue;
        const material &m = *mp;
        std::fprintf(f, "GiD Name   = %s\nVORAN Name = %s\n\n", m.name.c_str(),
                     m.voran_name.c_str());
        switch (m.type) {
        // Type 0 ends the run at the first such material; its names are already in the table by
        // then.
        case MATERIAL_UNDEFINED:
            fatal("ERROR: Undefined material\n", 1);
        case ELASTIC:
        case ELASTIC_LOSSES:
        case ELASTIC_THERMAL:
            elastic(f, m);
            break;
        case FLUID:
        // The numeric code 8 shares the fluid lines.
        case 8:
            fluid(f, m);
            break;
        case MAGNETIC:
            std::fprintf(f, " Permeability                mu = %15.6E (N/A^2)\n", m.permeability);
            break;
        case PIEZOELECTRIC:
        case PIEZOELECTRIC_LOSSES:
            piezoelectric(f, m);
            break;
        case MAGNETOSTRICTIVE:
        // The numeric code 13 shares the magnetostrictive lines.
        case 13:
            magnetostrictive(f, m);
            break;
        case THERMAL:
            thermal(f, m);
            break;
        case MATERIAL_DUMMY:
        // Codes 5 and 6, like MATERIAL_DUMMY, print only the names.
        case 5:
        case 6:
            break;
        default:
            // Unknown types get no lines at all.
            continue;
        }
        // This blank line closes each entry; an unknown type skips it through continue.
        std::fputs("\n", f);
    }
}
