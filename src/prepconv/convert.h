// The converter's run: data file in, solver files out.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "prepconv/model/model.h"

// Directory part of a job path: everything up to and including the last '/',
// or nothing.
std::string job_directory(const std::string &job);

// Closes an output file; false, after naming the file on standard output,
// when it could not be written in full.
bool close_written_file(file_ptr &file, const std::string &path);

// The bytes of the QEL template, read whole and in binary mode; a template
// that cannot be opened or read stops the run with "Could not open the file".
std::string read_qel_template(const std::string &path);

// The whole conversion of one job, as GiD runs it: read, validate, complete,
// write the materials, process the mesh, write the solver files.  Throws
// fatal_error where the run must stop; returns the exit status otherwise.
int convert_job(const std::string &job);

// The model of a data file, read and validated: a data file that cannot be
// read, or a model with a reference into nothing, stops the run
// (fatal_error) with the message naming `data_path`.  Shared by the
// conversion and the model check, so that both stop on the same files.
std::unique_ptr<problem> read_model(std::FILE *data, const std::string &data_path);

// Completion of the model once it is read and validated, before anything is
// written: planar flag, magnetic copies of materials, spring middle nodes,
// the "DUMMY" material and harmonic analysis with losses, in this order.
void complete_model(problem &p);

// The steps of complete_model.
void set_planar_flag(problem &p);
void add_magnetic_copies_of_materials(problem &p);
void add_dummy_material_if_needed(problem &p);
void set_harmonic_analysis_with_losses(problem &p);

// main() of prepconv: command line, the run, fatal errors and exit status.
int prepconv_main(int argc, char **argv);
