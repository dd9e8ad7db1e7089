/*
 * Hands the command line to meshback_main and returns its status as the process exit status.
 */
#include "meshback/meshback.h"

int main(int argc, char **argv) { return meshback_main(argc, argv); }
