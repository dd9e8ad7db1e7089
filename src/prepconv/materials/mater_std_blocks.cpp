/*
 * Builds the fixed records of mater.std. Each value is formatted to exactly 12 characters, and a
 * 12-character head of solver name and block record count comes before six such values. The simple
 * block writers append one or two records for a material and add that count to the caller's total.
 * mtf_writer_for_type picks the writer for a material type, including the coupled writers declared
 * beside these. A failed append becomes std::bad_alloc, so every writer in this file returns 0.
 */
#include "prepconv/materials/mater_std_blocks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

std::string format_string_for_mater_std(double value) {
    char buffer[48];
    // An infinity or NaN has no exponent to trim; width 12 right-justifies its short text so the
    // record keeps its length.
    if (!std::isfinite(value)) {
        std::snprintf(buffer, sizeof buffer, "% 12.5E", value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "% 10.5E", value);
    std::size_t length = std::strlen(buffer);
    // Runtimes that always write three exponent digits: drop the leading
    // zero of the exponent.
    if (length == 13 && buffer[10] == '0') {
        // Moves the last two exponent digits and the terminating null one place left: "
        // 1.00000E+005" becomes " 1.00000E+05".
        std::memmove(buffer + 10, buffer + 11, length - 10);
        --length;
    }
    // Reached for 1e100 on any runtime: " 1.00000E+100" has 13 characters, while " 1.0000E+100"
    // has 12.
    if (length > 12) {
        // The exponent really needs three digits: give up one mantissa digit
        // so that the record keeps its 84 characters.
        std::snprintf(buffer, sizeof buffer, "% .4E", value);
    }
    return buffer;
}

namespace {

// A false result from str_cats becomes std::bad_alloc, so no block writer reports a failed append
// through its return value.
void append(gnfoString *text, const char *part) {
    if (!str_cats(text, part)) throw std::bad_alloc();
}

}  // namespace

void append_mater_std_record(gnfoString *text, const std::string &voran_name, int count,
                             const double (&values)[6]) {
    char head[64];
    // The name is padded to 8 and the count is right-aligned in 4, making 12 characters; with 6 ×
    // 12 value characters that gives the 84 of MATER_STD_RECORD_LENGTH.
    std::snprintf(head, sizeof head, "%-8s%4i", voran_name.c_str(), count);
    append(text, head);
    for (double v : values) append(text, format_string_for_mater_std(v).c_str());
}

namespace {

void record(gnfoString *text, const material &m, int count, const double (&values)[6]) {
    append_mater_std_record(text, m.voran_name, count, values);
}

}  // namespace

int mtf_elastic(material &m, gnfoString *text, int *count) {
    // Every record of a block carries the block's total record count, not its position; here it is
    // 1.
    record(text, m, 1, {m.youngs_modulus, m.poisson_ratio, m.density, 0, m.nu_dp, m.e_dp});
    *count += 1;
    return 0;
}

int mtf_elastic_thermal(material &m, gnfoString *text, int *count) {
    // ELASTIC_LOSSES and ELASTIC_THERMAL both come here: the elastic record comes first, then the
    // thermal one, each marked 2.
    record(text, m, 2, {m.youngs_modulus, m.poisson_ratio, m.density, 0, m.nu_dp, m.e_dp});
    record(text, m, 2,
           {m.specific_heat, m.thermal_conductivity[0], m.thermal_conductivity[1],
            m.thermal_conductivity[2], 0, 0});
    *count += 2;
    return 0;
}

int mtf_thermal(material &m, gnfoString *text, int *count) {
    // The all-zero mechanical record keeps the layout of mtf_elastic_thermal, so the thermal
    // values are always the second record.
    record(text, m, 2, {0, 0, 0, 0, 0, 0});
    record(text, m, 2,
           {m.specific_heat, m.thermal_conductivity[0], m.thermal_conductivity[1],
            m.thermal_conductivity[2], 0, 0});
    *count += 2;
    return 0;
}

int mtf_magnetic(material &m, gnfoString *text, int *count) {
    record(text, m, 1, {m.permeability, 0, 0, 0, 0, 0});
    *count += 1;
    return 0;
}

int mtf_fluid(material &m, gnfoString *text, int *count) {
    // The bulk modulus and comp_dp take the places that Young's modulus and e_dp hold in the
    // elastic record.
    record(text, m, 1, {m.bulk_modulus, 0, m.density, 0, 0, m.comp_dp});
    *count += 1;
    return 0;
}

int mtf_dummy(material &m, gnfoString *text, int *count) {
    record(text, m, 1, {0, 0, 0, 0, 0, 0});
    *count += 1;
    return 0;
}

// Each piezoelectric type shares one writer, which chooses 13 or 25 records itself; any code not
// listed gets a null pointer.
mtf_writer mtf_writer_for_type(int type) {
    switch (type) {
    case ELASTIC: return mtf_elastic;
    case ELASTIC_LOSSES: return mtf_elastic_thermal;
    case ELASTIC_THERMAL: return mtf_elastic_thermal;
    case PIEZOELECTRIC: return mtf_piezoelectric;
    case PIEZOELECTRIC_LOSSES: return mtf_piezoelectric;
    case MAGNETOSTRICTIVE: return mtf_magnetostrictive;
    case MAGNETIC: return mtf_magnetic;
    case FLUID: return mtf_fluid;
    case THERMAL: return mtf_thermal;
    case MATERIAL_DUMMY: return mtf_dummy;
    default: return nullptr;
    }
}
