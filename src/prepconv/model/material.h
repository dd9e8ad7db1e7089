// One material of a job, with every constant in SI units.  The reader fills
// the record, the driver adds the magnetic " copy" and "DUMMY" records, and
// the material-file writer names them and completes their matrices.
#pragma once

#include <string>

// Physical constants shared by the reader and the material conversions.
constexpr double EPSILON_0 = 8.854194128289e-12;   // F/m
constexpr double MU_0 = 1.25663706144e-6;          // N/A^2
constexpr double PI = 3.141592653589793;

// Material type codes (`type`).  5, 6, 8 and 13 are reserved: no keyword
// produces them, the writers treat 8 like FLUID and 13 like MAGNETOSTRICTIVE.
enum material_type {
    MATERIAL_UNDEFINED = 0,
    MATERIAL_DUMMY = 1,
    ELASTIC = 2,
    ELASTIC_LOSSES = 3,
    ELASTIC_THERMAL = 4,
    FLUID = 7,
    MAGNETIC = 9,
    PIEZOELECTRIC = 10,
    PIEZOELECTRIC_LOSSES = 11,
    MAGNETOSTRICTIVE = 12,
    THERMAL = 14,
};

// Crystal classes (`symmetry_class`) in the order of their keywords.
enum symmetry_class_code {
    CLASS_1 = 0, CLASS_2, CLASS_M, CLASS_222, CLASS_MM2, CLASS_4, CLASS_4O, CLASS_422,
    CLASS_4MM, CLASS_4O2M, CLASS_3, CLASS_32, CLASS_3M, CLASS_6, CLASS_6O, CLASS_622,
    CLASS_6MM, CLASS_6OM2, CLASSES_23_AND_4O3M,
};

// The longest material name kept (a C buffer of 256 bytes in the file formats).
constexpr std::size_t MATERIAL_NAME_MAX = 255;

struct material {
    std::string name;          // GiD name, upper case, at most MATERIAL_NAME_MAX characters
    std::string voran_name;    // "M%04d" or "DUMMY", at most 8 characters
    int type = 0;
    int copy_index = 0;
    double youngs_modulus = 0;
    double poisson_ratio = 0;
    double density = 0;
    double e_dp = 0;
    double nu_dp = 0;
    int symmetry_class = 0;
    double s_e[6][6] = {};
    double d[3][6] = {};
    double eps_t_rel[3][3] = {};
    double eps_s_rel[3][3] = {};
    double delta_m = 0;
    double delta_p = 0;
    double delta_d = 0;
    double s11h = 0, s12h = 0, s13h = 0, s33h = 0, s44h = 0;
    double mu11s_rel = 0, mu33s_rel = 0;
    double bulk_modulus = 0;
    double comp_dp = 0;
    double permeability = 0;
    double specific_heat = 0;
    double thermal_conductivity[3] = {};
    double eps_s_prime[3][3] = {};
    double eps_t[3][3] = {};
    double eps_s[3][3] = {};
    double mu_s_prime[3] = {};
    double mu11s = 0, mu33s = 0;
};
