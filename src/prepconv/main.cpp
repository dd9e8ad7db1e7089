#include "prepconv/data_reading.h"

int main(int argc, char **argv) { return prepconv_main(argc, argv); }
