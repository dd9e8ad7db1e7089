// Element grouping and cleaning before the solver file is written.  Node
// references are 0-based indices into the problem's node table here.
#pragma once

#include "prepconv/model/model.h"

// Gathers the elements into groups of one type, material and property, in
// the order the solver file lists them; stops on a piezoelectric or
// magnetostrictive element without orientation.
void reorganize_elements_from_gid_into_group_of_elements(problem &p);
// Removes shell elements listed twice from their groups and from `elements`.
void remove_double_shell_elements(problem &p);
// Removes convection faces listed twice from `convection_elements`.
void remove_double_convection_elements(problem &p);
// Turns clockwise TRIA06 and QUAD08 elements of a planar model counter-clockwise.
void check_2D_element_orientation(problem &p);
