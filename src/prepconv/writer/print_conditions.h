// Boundary conditions, excitations, point loads and inductors in the solver
// file.  Every routine expects the conditions sorted by
// compare_cond_node_number: conditions of one kind with identical values
// stand together, in ascending node order.
#pragma once

#include <cstdio>
#include <vector>

#include "prepconv/model/model.h"

struct gnfoList;

// EXCITATIONS lines (first node of each run of equal values) and the
// CURRENT lines of current-driven inductors.  `first` is 1 until the section
// keyword is written.
void print_conditions_excitations(std::FILE *f, int *first, const table<condition> &conditions, float scale);
// Point loads of the LOADS section.
void print_loadings_for_voran(std::FILE *f, int *first, const table<loading> &loadings);
// D_FLUX lines of flux-driven inductors in the LOADS section.
void print_conditions_loadings(std::FILE *f, int *first, const table<condition> &conditions);
// INDUCERS records.
void print_conditions_inductors(std::FILE *f, const table<condition> &conditions, float scale);
// The node lines after END, the Loaded-potential impedance table, the
// temperature list, each closed as the solver expects.
void print_conditions_after_end(std::FILE *f, const table<condition> &conditions, int analysis,
                                const table<node> &nodes, bool planar, const problem &p,
                                const gnfoList *frequencies);
// Node lines of one list of conditions, then its symmetry block.
void print_conditions(std::FILE *f, const std::vector<const condition *> &list, const table<node> &nodes,
                      bool planar);
void print_impedances_after_end(std::FILE *f, const table<condition> &conditions, const gnfoList *frequencies);
void print_conditions_symmetry(std::FILE *f, const std::vector<const condition *> &list,
                               const table<node> &nodes, bool planar);
