// Sine and cosine that give the same doubles on every build.
//
// The MinGW runtime computes sin and cos with the x87 instructions, whose
// reduction by a 66-bit pi loses the digits of results near zero: cos of
// the double nearest pi/2 (a phase or beam angle of 90 degrees) comes out as
// 6.12303e-17 instead of 6.12323e-17, and the output files would differ from
// those of other builds.  There the argument is first reduced to
// [-pi/4, pi/4] with pi/2 in parts (the classic Cody-Waite scheme), where
// the x87 instructions are accurate.  Elsewhere the C library's functions
// are used as they are.
#pragma once

double portable_cos(double x);
double portable_sin(double x);

// The reduced forms, on every build (so that they can be tested anywhere).
double reduced_cos(double x);
double reduced_sin(double x);
