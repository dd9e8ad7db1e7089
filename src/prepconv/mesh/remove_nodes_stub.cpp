// Placeholder until spring-node removal lands.
#include "prepconv/mesh/remove_nodes.h"

void remove_nodes(problem &) { set_spring_element_number_of_nodes(2); }
