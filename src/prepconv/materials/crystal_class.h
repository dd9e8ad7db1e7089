// Completion of a piezoelectric material's matrices from its crystal class:
// the data file gives only the independent constants of the class; the
// solver needs the full compliance, coupling and permittivity matrices.
#pragma once

#include "prepconv/model/material.h"

// Completes s_e, d, eps_t_rel, eps_s_rel, eps_t and eps_s in place for the
// material's symmetry_class (a code outside 0..18 counts as code 0, class
// 1): keeps the class's independent entries, derives the dependent ones from
// the values as read, zeroes the rest and mirrors every lower triangle from
// the upper one.
void complete_matrices_by_crystal_class(material &m);
