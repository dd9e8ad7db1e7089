// Sine and cosine of the series' angles, the same on every build.
//
// The MinGW runtime computes sin and cos with the x87 instructions, whose
// reduction by a 66-bit pi loses the digits of results near zero: cos of
// the double nearest pi/2 (the beam pattern at 90 degrees) comes out as
// 6.12303e-17 instead of 6.12323e-17, and the graph files would differ from
// those of other builds.  There the argument is first reduced to
// [-pi/4, pi/4] with pi/2 in parts (the classic Cody-Waite scheme), where
// the x87 instructions are accurate.  Elsewhere the C library's functions
// are used as they are.
#pragma once

double series_cos(double x);
double series_sin(double x);

// The reduced forms, on every build (so that they can be tested anywhere).
double reduced_cos(double x);
double reduced_sin(double x);
