// The solver input file project.vor, the GiD mesh and the QEL file.
#pragma once

#include <cstdio>
#include <string>

#include "prepconv/model/model.h"

// Writes the solver input file and the GiD mesh; with boundary elements also
// writes the QEL file and copies the QEL template into it (both streams may
// be null otherwise).  Runs the mesh processing in its fixed order on the
// way, so it changes the model and is called once per model.  Returns 0.
int write_voran_file(std::FILE *vor, std::FILE *default_qel, std::FILE *qel, std::FILE *msh, problem &p);
// The same with the template's bytes already read (the driver reads the
// template before anything is written, so that an unreadable one stops the
// run early).
int write_voran_file(std::FILE *vor, const std::string &qel_template, std::FILE *qel, std::FILE *msh,
                     problem &p);

// GEOMETRY block: the radiating radius first when there are radiating
// elements, then every property that is not a polarization, numbered with
// the shared geometry counter.
void write_geometry(std::FILE *f, problem &p, int *geometry);

// GEOMETRY POLARIZATION block of one kind (1 Cartesian, 2 cylindrical,
// 3 spherical), numbering its entries with the shared geometry counter.
void write_geometry_polarization(std::FILE *f, problem &p, int *geometry, int kind);

// Order of the conditions table: by kind, values, mode, group, Loaded
// values, waveform, inductor words and, last, node index; integer fields
// other than the node compare as unsigned.  Negative / 0 / positive.
int compare_cond_node_number(const void *a, const void *b);
// Ascending doubles for the frequency list; unordered values compare equal.
int fxnDoubleCompare(const void *a, const void *b);
