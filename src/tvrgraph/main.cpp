/*
 * Passes the command line to tvrgraph_main and returns its status.
 */
#include "tvrgraph/tvrgraph.h"

int main(int argc, char **argv) { return tvrgraph_main(argc, argv); }
