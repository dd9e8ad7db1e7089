// The mesh steps of a conversion, between the completed model and the
// writers: everything the solver file and the GiD mesh need done to the
// model before they are printed.  The writers then only read the model.
#pragma once

#include "prepconv/model/model.h"

// Data-file node numbers (1-based) of elements and faces become 0-based
// indices into the node table; impedance and convection faces are given the
// "DUMMY" material, which the completion appended last.
void convert_node_references(problem &p);

// Numbers the GEOMETRY entries in the order the solver file lists them: the
// radiating radius first when there are radiating elements, then every
// property that is not a polarization, then the polarizations used, by
// kind (Cartesian, cylindrical, spherical).
void number_the_geometries(problem &p);

// Order of the conditions table: by kind, values, mode, group, Loaded
// values, waveform, inductor words and, last, node index; integer fields
// other than the node compare as unsigned.  Negative / 0 / positive.
int compare_cond_node_number(const void *a, const void *b);

// Orders the conditions by compare_cond_node_number, equal ones keeping
// their order: conditions of one kind with equal values stand together, in
// ascending node order, as the condition printers expect.
void sort_conditions(problem &p);

// Every mesh step in its fixed order: node references, element groups,
// duplicate shells, 2D orientation, shell geometry, pressure nodes,
// interface elements, the node numbering with the radiating boundary last,
// geometry numbers, condition order and duplicate convection faces.  A step
// that finds the model unusable stops the run (fatal_error) before any of
// the solver files is written.
void process_mesh(problem &p);
