// Materials in the model check: where each material stands in the data
// file, its wave speeds and the plausibility of its constants.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "prepconv/model/model.h"

// Lines of the data file that define materials: for each MATERIAL statement
// in order, its line and the line of each property keyword that follows
// it; and the line of every ELEM_ELASTIC_SHELL statement in order.
struct material_statement {
    int line = 0;
    std::map<std::string, int> properties;
};
struct data_file_lines {
    std::vector<material_statement> materials;
    std::vector<int> shells;
};

// Finds those lines in a data file the reader has accepted (a statement
// keyword is the first word after the start or after ';' or ':').
data_file_lines scan_data_file_lines(std::FILE *data);

// Line of the material's definition in the data file, or of its property
// `keyword` when the file names it; 0 when the material has no line of its
// own (magnetic copies, "DUMMY").  Materials of MATERIAL statements come
// first in the table, in file order; a shell material is defined by the
// shell statement of the first shell element that uses it.
int material_line(const problem &p, const data_file_lines &lines, std::size_t index,
                  const char *keyword = nullptr);

// Wave speeds of a material in m/s, 0 where the constants give none:
// fluids sqrt(K / rho); isotropic solids the dilatational and shear speeds;
// piezoelectric and magnetostrictive solids 1 / sqrt(rho s33) and
// 1 / sqrt(rho s44) from the compliance along the poling axis.
struct wave_speeds {
    double longitudinal = 0;
    double shear = 0;
};
wave_speeds wave_speeds_of(const material &m);
// The slower of the two non-zero speeds, or 0.
double slowest_speed(const wave_speeds &w);

// Name of a material type for people ("elastic", "piezoelectric", ...).
const char *material_type_name(int type);

// Is the material one of the structure's or the fluid's (not a magnetic
// copy, "DUMMY" or thermal-only)?
bool is_acoustic_material(const material &m);

// Plausibility of a material's constants: each finding is one line of text
// naming the quantity and its value, with the data-file line it comes from.
struct plausibility_finding {
    int line = 0;
    std::string text;
};
std::vector<plausibility_finding> check_material_plausibility(const problem &p, std::size_t index,
                                                              const data_file_lines &lines);

// Cholesky test of a symmetric n x n matrix (row-major): true when it is
// positive definite.
bool is_positive_definite(const double *matrix, int n);
