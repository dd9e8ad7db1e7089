// Removal of the middle nodes of spring elements.
#pragma once

#include "prepconv/model/model.h"

// Removes the middle node of every spring, renumbers every reference to the
// nodes after it and sets the spring node count to 2.  Conditions and loads
// on a removed node are dropped with one warning per node.
void remove_nodes(problem &p);

// Comparison of the removal list: orders unsigned node numbers from the
// highest to the lowest (1 when a < b, -1 when a > b, 0 when equal).
int fxnIntegerDescendingCompare(const void *a, const void *b);
