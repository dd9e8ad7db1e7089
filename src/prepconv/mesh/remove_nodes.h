// Removal of the middle nodes of spring elements.
#pragma once

#include "prepconv/model/model.h"

// Removes the middle node of every spring, renumbers every reference to the
// nodes after it and sets the spring node count to 2.
void remove_nodes(problem &p);
