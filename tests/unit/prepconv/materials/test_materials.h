// Materials shared by the tests of the material file, the conversions and
// the lookup table, built as the data-file reader stores them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "prepconv/model/material.h"

// A PZT-like ceramic of class 6mm: S11E, S12E, S13E, S33E, S44E, D15, D31,
// D33, E11T/E0, E33T/E0 and DENSITY, as a data file gives them.
inline material class_6mm_ceramic(bool with_losses) {
    material m;
    m.name = "PZT4";
    m.type = with_losses ? PIEZOELECTRIC_LOSSES : PIEZOELECTRIC;
    m.symmetry_class = CLASS_6MM;
    m.density = 7500;
    m.s_e[0][0] = 12.3e-12;
    m.s_e[0][1] = -4.05e-12;
    m.s_e[0][2] = -5.31e-12;
    m.s_e[2][2] = 15.5e-12;
    m.s_e[3][3] = 39.0e-12;
    m.d[0][4] = 496e-12;
    m.d[2][0] = -123e-12;
    m.d[2][2] = 289e-12;
    m.eps_t_rel[0][0] = 1475;
    m.eps_t[0][0] = 1475 * EPSILON_0;
    m.eps_t_rel[2][2] = 1300;
    m.eps_t[2][2] = 1300 * EPSILON_0;
    if (with_losses) {
        m.delta_m = 0.01;
        m.delta_p = 0.002;
        m.delta_d = 0.004;
    }
    return m;
}

// A Terfenol-like magnetostrictive material with losses.
inline material magnetostrictive_rod() {
    material m;
    m.name = "TERFENOL";
    m.type = MAGNETOSTRICTIVE;
    m.density = 7250;
    m.s11h = 12.5e-12;
    m.s12h = -4.0e-12;
    m.s13h = -6.0e-12;
    m.s33h = 25.0e-12;
    m.s44h = 40.0e-12;
    m.d[0][4] = 28e-9;
    m.d[2][0] = -5.3e-9;
    m.d[2][2] = 11e-9;
    m.mu11s_rel = 5;
    m.mu11s = 5 * MU_0;
    m.mu33s_rel = 4;
    m.mu33s = 4 * MU_0;
    m.delta_m = 0.02;
    m.delta_p = 0.005;
    m.delta_d = 0.03;
    return m;
}

inline material steel() {
    material m;
    m.name = "STEEL";
    m.type = ELASTIC;
    m.youngs_modulus = 2.1e11;
    m.poisson_ratio = 0.3;
    m.density = 7800;
    return m;
}

// A fresh, empty directory for one test, ending in '/'.
inline std::string fresh_directory(const std::string &name) {
    const auto dir = std::filesystem::temp_directory_path() / ("materials_test_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
