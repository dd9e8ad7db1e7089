#include "gnfo/fatal.h"
#include "regvalue/regvalue.h"

int main(int argc, char **argv) {
    try {
        return regvalue_main(argc, argv);
    } catch (const fatal_error &error) {
        return report_fatal(error);
    }
}
