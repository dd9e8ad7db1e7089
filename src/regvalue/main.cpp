/*
 * Runs regvalue_main and turns a fatal_error into report_fatal's status, and running out of memory
 * into a message and status 1.
 */
#include "gnfo/fatal.h"
#include "regvalue/regvalue.h"

#include <cstdio>
#include <new>

int main(int argc, char **argv) {
    try {
        return regvalue_main(argc, argv);
    } catch (const fatal_error &error) {
        return report_fatal(error);
    } catch (const std::bad_alloc &) {
        std::fputs("Could not allocate memory for regvalue\n", stderr);
        return 1;
    }
}
