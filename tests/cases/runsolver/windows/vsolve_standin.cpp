// Stands in for the solver in the Windows build, as the script
// solver/bin.WIN32/vsolve of each case does on POSIX: records each argument
// between brackets (to show how the C runtime split the command line) and
// the environment the launcher gave it, then exits with VSOLVE_STATUS (0 when
// unset).
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    std::FILE *log = std::fopen("vsolve.log", "w");
    if (log == nullptr) return 125;
    for (int i = 1; i < argc; ++i) std::fprintf(log, "[%s]", argv[i]);
    const char *directory = std::getenv("VORAN_DIR");
    const char *no_exit_wait = std::getenv("NO_EXIT_WAIT");
    std::fprintf(log, "\nVORAN_DIR=%s\nNO_EXIT_WAIT=%s\n", directory ? directory : "",
                 no_exit_wait ? no_exit_wait : "");
    std::fclose(log);
    const char *status = std::getenv("VSOLVE_STATUS");
    return status ? std::atoi(status) : 0;
}
