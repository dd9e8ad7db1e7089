// Element records of the solver file, the GiD mesh and the QEL file.  Node
// references are 0-based indices; every number written is index + 1 (in the
// QEL file, the node's QEL number).  Each routine takes a running element
// counter, increments it before each element line and prints its value.
#pragma once

#include <cstdio>
#include <vector>

#include "prepconv/model/model.h"

// Group header (by material type) and element lines; a group of an elastic
// or fluid material with a permeability is written a second time as
// magnetic elements of its " copy" material.
void print_a_group_of_element_for_voran(std::FILE *f, int *counter, const problem &p,
                                        const group_of_elements &group);
void print_an_element_for_voran(std::FILE *f, int number, const element &e);

// "elements" ... "end elements" block of the GiD mesh.
void print_a_group_of_element_for_gid(std::FILE *f, int *counter, const problem &p,
                                      const group_of_elements &group);
void print_an_element_for_gid(std::FILE *f, int number, int material_number, const element &e);

// LINE06I / TRIA12I / QUAD16I blocks of pressure or interface elements.
void print_pressure_elements_for_voran(std::FILE *f, int *counter, const table<pressure_element> &elements);
void print_pressure_elements_for_voran(std::FILE *f, int *counter, const table<interface_element> &elements);
void print_an_interface_element_for_voran(std::FILE *f, int *counter, int surface_type, const int *nodes);

void print_radiating_elements_for_voran(std::FILE *f, int *counter, const problem &p);
void print_impedance_elements_for_voran(std::FILE *f, int *counter, const problem &p);
void print_bem_elements_for_voran(std::FILE *f, int *counter, const problem &p);
// Each face once: the mesh steps removed the faces listed twice.
void print_convection_elements_for_voran(std::FILE *f, int *counter, const problem &p);
// INTEG3 / INTEG6 / INTEG8 blocks of the QEL file, with the QEL node numbers.
void print_bem_elements_for_qel(std::FILE *f, int *counter, const problem &p, const std::vector<int> &qel_numbers);
