// The check reads and completes the model as a conversion does before its
// mesh steps, and writes nothing but its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "prepconv/check/model_check.h"

namespace {

// A steel square with a permeability (it gets a magnetic copy) and a spring
// whose middle node, 11, the completion removes.
const char data_text[] =
    "NDIME 2;\nANALYSIS STATIC;\nCLASS AXISYMMETRIC;\n"
    "NUMBER NODES 11;\n"
    "NODE 1 0.0 0.0;\nNODE 2 1.0 0.0;\nNODE 3 1.0 1.0;\nNODE 4 0.0 1.0;\n"
    "NODE 5 0.5 0.0;\nNODE 6 1.0 0.5;\nNODE 7 0.5 1.0;\nNODE 8 0.0 0.5;\n"
    "NODE 9 2.0 0.0;\nNODE 10 3.0 0.0;\nNODE 11 2.5 0.0;\n"
    "NUMBER ELEMENTS 2;\n"
    "ELEMENT 1 1 1 2 3 4 5 6 7 8;\n"
    "ELEMENT 2 1 9 10 11;\n"
    "MATERIAL 1;\nNAME Steel;\nTYPE ELASTIC;\nYOUNGS_MODULUS 2.1e11;\nPOISSON_RATIO 0.3;\n"
    "DENSITY 7800.0;\nPERMEABILITY 100.0;\n"
    "ELEM_LINE_SPRING 2 1.0e6;\n";

std::string job_in(const std::string &name) {
    const auto dir = std::filesystem::temp_directory_path() / ("check_test_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "job.dat") << data_text;
    return (dir / "job").string();
}

TEST(ModelCheck, CompletesTheModelAsAConversionDoes) {
    file_ptr data;
    auto p = read_and_complete_model(job_in("complete"), data);
    ASSERT_EQ(p->materials.size(), 2u);
    EXPECT_EQ(p->materials[1]->name, "STEEL copy");
    EXPECT_EQ(p->materials[1]->type, MAGNETIC);
    EXPECT_EQ(p->nodes.size(), 10u);
    EXPECT_EQ(p->elements[1]->type, SPRI02);
    EXPECT_EQ(give_the_number_of_nodes_of_an_element(*p, SPRI02), 2);
    EXPECT_EQ(p->elements[1]->nodes[0], 9);
    EXPECT_EQ(p->elements[1]->nodes[1], 10);
    EXPECT_TRUE(p->planar);
}

TEST(ModelCheck, ReportAndPictureOnlyNoSolverFiles) {
    const std::string job = job_in("files");
    testing::internal::CaptureStdout();
    EXPECT_EQ(check_job(job, true), 0);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("Model: 2D axisymmetric, static analysis\nNodes: 10\nElements: 2 (SPRI02 1, QUAD08 1)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  STEEL copy     magnetic"), std::string::npos) << report;
    // The square turned about the axis: pi (1^2 - 0) 1 m^3 of steel.
    EXPECT_NE(report.find("3.14159        24504.4\n"), std::string::npos) << report;
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(job).parent_path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"job.dat", "job.model.svg"}));
}

}  // namespace
