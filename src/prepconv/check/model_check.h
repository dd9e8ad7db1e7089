// The model check: `prepconv --check job` reads job.dat as a conversion
// does, completes the model, writes no solver file and prints what an
// engineer looks at before a long solver run: sizes, volumes and masses,
// wave speeds against the mesh, implausible material constants and mesh
// faults.  With --svg it also draws the model into job.model.svg.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "prepconv/check/check_geometry.h"
#include "prepconv/model/model.h"

// Quadratic elements per shortest wavelength below which the check warns.
constexpr double ELEMENTS_PER_WAVELENGTH_MINIMUM = 3;
// Radiating boundary nearer to the structure than this fraction of the
// longest wavelength: warned.
constexpr double RADIATING_DISTANCE_MINIMUM = 0.25;

// How the model's elements are measured: axisymmetric (CLASS AXISYMMETRIC
// or FOURIER in 2D), plane (other 2D classes) or solid (3D).
measure_mode measure_mode_of(const problem &p);

// Per material, in SI units after SCALE: element count, volume (plane
// models: area, that is the volume per metre of thickness), mass and the
// longest element edge.  Shell elements count with their thickness.
struct material_summary {
    std::size_t elements = 0;
    double volume = 0;
    double mass = 0;
    double longest_edge = 0;
};
std::vector<material_summary> summarize_materials(const problem &p);

// Frequencies of a harmonic analysis as the solver file lists them: count,
// lowest and highest.
struct frequency_range {
    int count = 0;
    double lowest = 0;
    double highest = 0;
};
frequency_range frequencies_of(const problem &p);

// Writes the report of a completed model to `out`; `data_name` names the
// data file in warnings and `data` is that file (for material lines).
void print_model_report(std::FILE *out, const problem &p, const std::string &data_name, std::FILE *data);

// Reads job.dat as a conversion does and completes the model as a
// conversion does before its mesh steps; throws fatal_error where a
// conversion would stop.  The data stream stays open in `data`.
std::unique_ptr<problem> read_and_complete_model(const std::string &job, file_ptr &data);

// `prepconv --check job [--svg]`: the exit status (0 when the model could
// be read; fatal_error as in a conversion otherwise).
int check_job(const std::string &job, bool svg);

// main() of `prepconv --check job [--svg]` (argv[1] is "--check"): command
// line, the check, fatal errors and exit status.
int model_check_main(int argc, char **argv);
