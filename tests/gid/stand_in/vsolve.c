/* Stands in for the solver in the calculation-script tests of the Windows
   build: records its command line in vsolve.log and exits with
   VSOLVE_STATUS (0 when unset). */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    FILE *f = fopen("vsolve.log", "w");
    if (!f) return 99;
    for (int i = 1; i < argc; ++i) fprintf(f, i > 1 ? " %s" : "%s", argv[i]);
    fputc('\n', f);
    fclose(f);
    const char *status = getenv("VSOLVE_STATUS");
    return status ? atoi(status) : 0;
}
