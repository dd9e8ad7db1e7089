#include "prepconv/materials/write_mater_std.h"

#include <cstdio>
#include <new>

#include "gnfo/gnfo_string.h"
#include "prepconv/materials/mater_std_blocks.h"
#include "prepconv/materials/material_lookup_table.h"

namespace {

// The solver numbers materials and records in four columns.
constexpr std::size_t MAX_MATERIALS = 9999;
constexpr int MAX_RECORDS = 9999;

void name_the_materials(problem &p) {
    int number = 1;
    char name[16];
    for (auto &m : p.materials) {
        if (!m) continue;
        if (m->type == MATERIAL_DUMMY) {
            m->voran_name = "DUMMY";
        } else {
            std::snprintf(name, sizeof name, "M%04d", number++);
            m->voran_name = name;
        }
    }
}

// Closes a file that was written and says whether everything reached it.
bool close_written_file(file_ptr &f) {
    const bool failed = std::ferror(f.get()) != 0;
    return std::fclose(f.release()) == 0 && !failed;
}

}  // namespace

int write_mater_std(problem &p, const std::string &directory) {
    if (p.materials.size() > MAX_MATERIALS) {
        std::fputs("Error: more than 9,999 materials.  You must be joking.\n", stdout);
        return 1;
    }
    int status = 0;
    name_the_materials(p);

    gnfoString_ptr text = str_create(1024);
    if (!text) throw std::bad_alloc();
    int records = 0;
    for (auto &m : p.materials) {
        if (!m) continue;
        const mtf_writer writer = mtf_writer_for_type(m->type);
        // A failed conversion has printed its message; the material has no
        // block, yet the solver file will name it: the run must not pass
        // for a success.
        if (writer && writer(*m, text.get(), &records) != 0) status = 1;
    }

    const std::string table_name = directory + "material_lookup_table.txt";
    file_ptr table(std::fopen(table_name.c_str(), "w"));
    if (!table) {
        std::printf("Could not open the file : %s\n", table_name.c_str());
        status = 1;
    }
    write_material_lookup_table(table.get(), p);
    if (table && !close_written_file(table)) {
        std::printf("Could not write the file : %s\n", table_name.c_str());
        status = 1;
    }

    const int total = records + 1;
    if (total > MAX_RECORDS) {
        // The header's four columns cannot hold the count: a longer header
        // would shift every record the solver reads.
        std::fputs("Error: more than 9,999 records in mater.std.  The file is not written.\n",
                   stdout);
        return 1;
    }
    const std::string mater_name = directory + "mater.std";
    file_ptr mater(std::fopen(mater_name.c_str(), "w"));
    if (!mater) {
        std::printf("Could not open the file : %s\n", mater_name.c_str());
        return 1;
    }
    std::fprintf(mater.get(), "  8001/01/02%4d%68s", total, "");
    std::fwrite(text->text.data(), 1, static_cast<std::size_t>(text->length), mater.get());
    if (!close_written_file(mater)) {
        std::printf("Could not write the file : %s\n", mater_name.c_str());
        return 1;
    }
    return status;
}
