// One way to end a program early: throw `fatal_error` where the run must
// stop, catch it once in main, print its text and exit with its status.
// Every step of a program stays callable (and testable) in-process, and
// files written before the error keep what they hold.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

struct fatal_error : std::runtime_error {
    int status;        // exit status of the program
    bool to_stderr;    // print on standard error instead of standard output
    fatal_error(std::string text, int exit_status = 1, bool on_stderr = false)
        : std::runtime_error(std::move(text)), status(exit_status), to_stderr(on_stderr) {}
};

// Throws fatal_error with the text printed exactly as given (no line end added).
[[noreturn]] inline void fatal(std::string text, int status = 1, bool to_stderr = false) {
    throw fatal_error(std::move(text), status, to_stderr);
}

// printf-style fatal message.
[[noreturn]] void fatalf(int status, const char *format, ...)
#if defined(__MINGW_PRINTF_FORMAT)
    // MinGW: check against the C99 printf the programs are built with, not msvcrt's.
    __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)))
#elif defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Prints a caught fatal_error as the program is specified to: its exact text
// on the chosen stream, flushed.  Returns the exit status.
int report_fatal(const fatal_error &error);

// A stdio stream that closes itself.
struct file_closer {
    void operator()(std::FILE *f) const noexcept {
        if (f) std::fclose(f);
    }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;
