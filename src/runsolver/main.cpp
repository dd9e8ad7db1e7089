/*
 * Runs runsolver_main; a fatal_error escaping it becomes report_fatal's status.
 */
#include "gnfo/fatal.h"
#include "runsolver/runsolver.h"

int main(int argc, char **argv) {
    try {
        return runsolver_main(argc, argv);
    } catch (const fatal_error &error) {
        return report_fatal(error);
    }
}
