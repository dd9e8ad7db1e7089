/*
 * Tests the driver steps that prepare a problem before and around conversion. The steps covered
 * are where the solver files go, when a model counts as planar, how magnetic copies of materials
 * are appended and cross-linked, when a dummy material is added, and when a harmonic analysis
 * becomes a lossy one. The last two tests check failures: an unreadable input throws a fatal_error
 * with status 1, and an unwritable output makes convert_job return 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "prepconv/convert.h"

// Everything up to and including the last '/' is kept; with no '/' the result is empty.
TEST(Driver, DirectoryPartOfTheJob) {
    EXPECT_EQ(job_directory("runs/model"), "runs/");
    EXPECT_EQ(job_directory("model"), "");
    EXPECT_EQ(job_directory("/a/b/c/model"), "/a/b/c/");
    // Backslashes are not separators: the solver files go to the current directory.
    EXPECT_EQ(job_directory("runs\\model"), "");
}

// Planar means every z compares equal to zero, which holds vacuously with no nodes. -0.0f equals
// 0. 1e-30f is a nonzero float, and NaN compares unequal to 0, so both make the model non-planar.
TEST(Driver, PlanarWhenEveryNodeHasZeroZ) {
    auto p = new_problem();
    set_planar_flag(*p);
    EXPECT_TRUE(p->planar);  // no nodes at all
    p->nodes.push_back(new_node(1, 2, 0));
    p->nodes.push_back(new_node(3, 4, -0.0f));
    set_planar_flag(*p);
    EXPECT_TRUE(p->planar);
    p->nodes.push_back(new_node(0, 0, 1e-30f));
    set_planar_flag(*p);
    EXPECT_FALSE(p->planar);
    p->nodes.back()->z = std::numeric_limits<float>::quiet_NaN();
    set_planar_flag(*p);
    EXPECT_FALSE(p->planar);
}

TEST(Driver, MagneticCopiesOfElasticAndFluidMaterials) {
    auto p = new_problem();
    auto add = [&](const char *name, int type, double permeability) {
        auto m = new_material();
        m->name = name;
        m->type = type;
        m->permeability = permeability;
        m->youngs_modulus = 2e11;
        p->materials.push_back(std::move(m));
    };
    add("STEEL", ELASTIC, 2 * MU_0);
    add("PZT4", PIEZOELECTRIC, 2 * MU_0);      // never copied
    add("WATER", FLUID, 0);                     // no permeability
    // The type is given as the bare code 8 rather than a named constant.
    add("OIL", 8, std::nan(""));                // NaN counts as not zero
    add(std::string(255, 'A').c_str(), ELASTIC_LOSSES, MU_0);
    add_magnetic_copies_of_materials(*p);
    // 5 originals + 3 copies (STEEL, OIL, the long name): PZT4 is excluded by its type and WATER
    // by zero permeability. Copies are appended in the order of their originals.
    ASSERT_EQ(p->materials.size(), 8u);

    const material &steel = *p->materials[0];
    const material &copy = *p->materials[5];
    EXPECT_EQ(copy.name, "STEEL copy");
    EXPECT_EQ(copy.type, MAGNETIC);
    EXPECT_EQ(copy.copy_index, 0);
    // copy_index links both ways: the original holds the copy's index (5) and the copy holds the
    // original's (0). A material that is not copied keeps 0.
    EXPECT_EQ(steel.copy_index, 5);
    EXPECT_EQ(copy.permeability, steel.permeability);
    EXPECT_EQ(copy.youngs_modulus, 2e11);
    EXPECT_EQ(p->materials[1]->copy_index, 0);

    EXPECT_EQ(p->materials[6]->name, "OIL copy");
    EXPECT_EQ(p->materials[3]->copy_index, 6);
    // A long name is cut to 250 characters before " copy" is appended.
    EXPECT_EQ(p->materials[7]->name, std::string(250, 'A') + " copy");
    EXPECT_EQ(p->materials[7]->copy_index, 4);
}

// With neither flag set nothing is added; either thermal or has_impedance alone adds one
// zero-density DUMMY material.
TEST(Driver, DummyMaterialForImpedanceOrThermalContent) {
    auto p = new_problem();
    add_dummy_material_if_needed(*p);
    EXPECT_TRUE(p->materials.empty());
    p->thermal = true;
    add_dummy_material_if_needed(*p);
    ASSERT_EQ(p->materials.size(), 1u);
    EXPECT_EQ(p->materials[0]->name, "DUMMY");
    EXPECT_EQ(p->materials[0]->type, MATERIAL_DUMMY);
    EXPECT_EQ(p->materials[0]->density, 0);
    auto q = new_problem();
    q->has_impedance = true;
    add_dummy_material_if_needed(*q);
    EXPECT_EQ(q->materials.size(), 1u);
}

TEST(Driver, HarmonicAnalysisWithLosses) {
    struct row { bool losses; int analysis; int expected; };
    // Only a harmonic analysis with losses changes; a static one stays static even with losses.
    const row rows[] = {
        {true, ANALYSIS_HARMONIC, ANALYSIS_HARMONIC_LOSSES},
        {true, ANALYSIS_STATIC, ANALYSIS_STATIC},
        {false, ANALYSIS_HARMONIC, ANALYSIS_HARMONIC},
    };
    for (const row &r : rows) {
        auto p = new_problem();
        p->losses = r.losses;
        p->analysis = static_cast<analysis_code>(r.analysis);
        set_harmonic_analysis_with_losses(*p);
        EXPECT_EQ(p->analysis, r.expected);
    }
}

TEST(Driver, MissingDataFileStopsWithTheFileName) {
    try {
        convert_job("no/such/dir/model");
        FAIL() << "expected a fatal error";
    } catch (const fatal_error &e) {
        // The message joins the job name with ".dat", which shows the input file is the job path
        // plus that suffix.
        EXPECT_STREQ(e.what(), "Could not open the file : no/such/dir/model.dat");
        EXPECT_EQ(e.status, 1);
    }
}

#if defined(__linux__)
#include <unistd.h>

#include <filesystem>
#include <fstream>

// A disk that fills up while the mesh is written must not give status 0.
TEST(Driver, AnOutputFileThatCannotBeWrittenFailsTheRun) {
    namespace fs = std::filesystem;
    // Opening /dev/full succeeds, but every write fails for lack of space, which mimics a disk
    // that fills up.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The process id keeps parallel runs apart, and remove_all clears leftovers from an earlier
    // run.
    const fs::path dir = fs::temp_directory_path() / ("prepconv_full_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "model.dat") << "NDIME 2;\nANALYSIS STATIC;\nCLASS AXISYMMETRIC;\n"
                                        "NUMBER NODES 6;\nNODE 1 0.0 0.0;\nNODE 2 1.0 0.0;\nNODE 3 0.0 1.0;\n"
                                        "NODE 4 0.5 0.0;\nNODE 5 0.5 0.5;\nNODE 6 0.0 0.5;\n"
                                        "NUMBER ELEMENTS 1;\nELEMENT 1 1 1 2 3 4 5 6;\n"
                                        "MATERIAL 1;\nNAME Steel;\nTYPE ELASTIC;\nYOUNGS_MODULUS 2.0e11;\n"
                                        "POISSON_RATIO 0.3;\nDENSITY 7800.0;\n";
    // The writer follows the symlink, so its mesh output lands on /dev/full.
    fs::create_symlink("/dev/full", dir / "model.flavia.msh");
    // The failure is reported on stdout and as the return value; no exception is thrown here.
    testing::internal::CaptureStdout();
    const int status = convert_job((dir / "model").string());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("Could not write the file : " + (dir / "model.flavia.msh").string() + "\n"),
              std::string::npos)
        << out;
    // A failed mesh write still leaves project.vor in the directory.
    EXPECT_TRUE(fs::exists(dir / "project.vor"));
    fs::remove_all(dir);
}
#endif
