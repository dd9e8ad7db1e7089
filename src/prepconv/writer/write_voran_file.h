// The solver input file project.vor, the GiD mesh and the QEL file.
#pragma once

#include <cstdio>
#include <string>

#include "prepconv/model/model.h"

// Writes the solver input file and the GiD mesh; with boundary elements also
// writes the QEL file and copies the QEL template into it (both streams may
// be null otherwise).  The model must have been through process_mesh: node
// references are 0-based, elements grouped, geometries numbered and
// conditions sorted.  Returns 0.
int write_voran_file(std::FILE *vor, std::FILE *default_qel, std::FILE *qel, std::FILE *msh, const problem &p);
// The same with the template's bytes already read (the driver reads the
// template before anything is written, so that an unreadable one stops the
// run early).
int write_voran_file(std::FILE *vor, const std::string &qel_template, std::FILE *qel, std::FILE *msh,
                     const problem &p);

// A model whose 2D class, analysis or transient method is undefined has no
// solver file: its header is written up to the keyword of the undefined
// setting, so that the partial file shows where the run stopped, and the
// run stops (fatal_error).  Writes nothing for any other model.
void stop_on_an_undefined_setting(std::FILE *vor, const problem &p);

// GEOMETRY block: the radiating radius (geometry 1) first when there are
// radiating elements, then every property that is not a polarization, with
// the numbers number_the_geometries gave them.
void write_geometry(std::FILE *f, const problem &p);

// GEOMETRY POLARIZATION block of one kind (1 Cartesian, 2 cylindrical,
// 3 spherical).
void write_geometry_polarization(std::FILE *f, const problem &p, int kind);

// Ascending doubles for the frequency list; unordered values compare equal.
int fxnDoubleCompare(const void *a, const void *b);
