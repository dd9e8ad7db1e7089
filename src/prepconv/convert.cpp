#include "prepconv/convert.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "prepconv/materials/write_mater_std.h"
#include "prepconv/mesh/process_mesh.h"
#include "prepconv/mesh/remove_nodes.h"
#include "prepconv/reader/read_dat.h"
#include "prepconv/writer/write_voran_file.h"

#ifndef VORAN_TOOLS_VERSION
#define VORAN_TOOLS_VERSION "unknown"
#endif

std::string job_directory(const std::string &job) {
    const auto slash = job.rfind('/');
    return slash == std::string::npos ? std::string() : job.substr(0, slash + 1);
}

std::string read_qel_template(const std::string &path) {
    file_ptr f = file_opening(path, "rb");
    std::string bytes;
    std::vector<char> buffer(1 << 16);
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f.get())) > 0) bytes.append(buffer.data(), n);
    // A directory opens on some systems and only fails to read: either way
    // there is no template to copy.
    if (std::ferror(f.get())) fatal("Could not open the file : " + path);
    return bytes;
}

void set_planar_flag(problem &p) {
    p.planar = true;
    for (const auto &n : p.nodes) {
        // A NaN is not 0 either.
        if (n && !(n->z == 0)) {
            p.planar = false;
            return;
        }
    }
}

void add_magnetic_copies_of_materials(problem &p) {
    const std::size_t count = p.materials.size();
    for (std::size_t i = 0; i < count; ++i) {
        material &source = *p.materials[i];
        const int t = source.type;
        const bool elastic_or_fluid = t == ELASTIC || t == ELASTIC_LOSSES || t == ELASTIC_THERMAL ||
                                      t == FLUID || t == 8;
        if (!elastic_or_fluid || source.permeability == 0) continue;
        auto copy = std::make_unique<material>(source);
        if (copy->name.size() > 250) copy->name.resize(250);
        copy->name += " copy";
        copy->type = MAGNETIC;
        copy->copy_index = static_cast<int>(i);
        p.materials.push_back(std::move(copy));
        source.copy_index = static_cast<int>(p.materials.size() - 1);
    }
}

void add_dummy_material_if_needed(problem &p) {
    if (!p.has_impedance && !p.thermal) return;
    auto dummy = new_material();
    dummy->name = "DUMMY";
    dummy->type = MATERIAL_DUMMY;
    p.materials.push_back(std::move(dummy));
}

void set_harmonic_analysis_with_losses(problem &p) {
    if (p.losses && p.analysis == ANALYSIS_HARMONIC) p.analysis = ANALYSIS_HARMONIC_LOSSES;
}

bool close_written_file(file_ptr &file, const std::string &path) {
    if (!file) return true;
    std::FILE *stream = file.release();
    const bool failed = std::ferror(stream) != 0;
    const bool close_failed = std::fclose(stream) != 0;
    if (!failed && !close_failed) return true;
    std::printf("Could not write the file : %s\n", path.c_str());
    return false;
}

std::unique_ptr<problem> read_model(std::FILE *data, const std::string &data_path) {
    auto p = new_problem();
    const read_result read = read_dat(data, *p);
    if (!read.ok)
        fatalf(1, "ERROR: %s:%d: the data file could not be read; nothing was written.\n",
               data_path.c_str(), read.line);
    validate_problem(*p);
    return p;
}

void complete_model(problem &p) {
    set_planar_flag(p);
    add_magnetic_copies_of_materials(p);
    remove_nodes(p);
    add_dummy_material_if_needed(p);
    set_harmonic_analysis_with_losses(p);
}

int convert_job(const std::string &job) {
    // Read and validate.  Binary: every byte of the file is the scanner's to
    // judge, the same on every system (a text-mode read would end the file
    // at a 0x1A byte).
    const std::string data_path = job + ".dat";
    file_ptr data = file_opening(data_path, "rb");
    auto p = read_model(data.get(), data_path);

    // Open every output file before the model is touched: one that cannot
    // be opened stops the run before anything is written.  The node and
    // element lines of a large model go out in few large writes; the
    // buffers outlive the streams (declared before them).
    const std::string directory = job_directory(job);
    std::vector<char> vor_buffer(1 << 20), msh_buffer(1 << 20);
    file_ptr vor = file_opening(directory + "project.vor", "w");
    std::setvbuf(vor.get(), vor_buffer.data(), _IOFBF, vor_buffer.size());
    file_ptr qel;
    std::string qel_template;
    if (p->has_bem) {
        qel = file_opening(directory + "project.qel", "w");
        qel_template = read_qel_template(directory + "default.qel");
    }
    file_ptr msh = file_opening(job + ".flavia.msh", "w");
    std::setvbuf(msh.get(), msh_buffer.data(), _IOFBF, msh_buffer.size());

    complete_model(*p);

    // The materials: mater.std and the lookup table.  A material that could
    // not be converted is told and ends the run with status 1 once every
    // file is written.
    int status = write_mater_std(*p, directory);

    // The solver file names the analysis and the 2D class before anything
    // else: a model without them stops here, before its mesh is processed.
    stop_on_an_undefined_setting(vor.get(), *p);
    process_mesh(*p);

    write_voran_file(vor.get(), qel_template, qel.get(), msh.get(), *p);

    // Close in the order the solver and GiD expect to find complete files.
    // A file that could not be written in full (a full disk) must not pass
    // for a finished conversion: it is named, and the run ends with status 1.
    if (!close_written_file(qel, directory + "project.qel")) status = 1;
    free_problem(p);
    if (!close_written_file(msh, job + ".flavia.msh")) status = 1;
    if (!close_written_file(vor, directory + "project.vor")) status = 1;
    data.reset();
    return status;
}

namespace {

const char usage_text[] = "Usage: prepconv job\n";

}  // namespace

int prepconv_main(int argc, char **argv) {
    try {
        if (argc < 2) {
            // Without a job there is no data file to read: say so at once
            // instead of waiting on standard input.
            std::fputs(usage_text, stdout);
            std::fputs("Can't open the data file\n", stdout);
            return 1;
        }
        if (std::strcmp(argv[1], "--help") == 0) {
            std::fputs(usage_text, stdout);
            std::fputs("Converts the GiD problem data file job.dat into the solver input files\n"
                       "project.vor, mater.std, material_lookup_table.txt and job.flavia.msh.\n",
                       stdout);
            return 0;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::fputs("prepconv " VORAN_TOOLS_VERSION "\n", stdout);
            return 0;
        }
        const int status = convert_job(argv[1]);
        std::fflush(stdout);
        return status;
    } catch (const fatal_error &error) {
        return report_fatal(error);
    } catch (const std::bad_alloc &) {
        std::fputs("Could not allocate memory for prepconv", stdout);
        std::fflush(stdout);
        return 1;
    }
}
