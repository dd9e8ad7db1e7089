// What the reader prints and returns for files it cannot take, and that
// every parse starts from a clean state.
#include "reader_fixture.h"

namespace {

struct error_case {
    std::string text;
    const char *output;   // everything printed
    int line;             // line reported for the failed parse
};

TEST(Errors, SyntaxAndStatementErrors) {
    const std::string m = mesh_titles();   // two lines
    const char *name_error = "ERROR: the NAME of material 1 holds a line end or another control character\nparse error\n";
    std::string full_list = m + "CONDITION_DISPLACEMENT Clamped 0 0 0 None 0 0 0 None 0 0 0;\n";
    for (int i = 0; i < 2049; ++i) full_list += i == 2000 ? " \n1" : " 1";
    full_list += ";\n";
    const error_case cases[] = {
        // An empty file lacks the node title; many tokens would do.
        {"", "parse error\n", 1},
        // Integers where reals are required.
        {"NUMBER NODES 1;\nNODE 1 0 0 0;\n", "parse error, expecting `yy_FLOAT'\n", 2},
        // One operand too many.
        {"NDIME 3 4;\n" + m, "parse error, expecting `yy_EOL'\n", 1},
        {"NUMBER NODES 1;\nNODE 1 .0 .0 .0 .0;", "parse error, expecting `yy_EOL'\n", 2},
        {"NUMBER NODES 1;\nNODE 1 .0 .0", "parse error, expecting `yy_FLOAT' or `yy_EOL'\n", 2},
        {m + "ELEMENT 1 1 1 2 x;", "parse error, expecting `yy_INTEGER' or `yy_EOL'\n", 3},
        {"SCALE x;\n" + m, "parse error, expecting `yy_INTEGER' or `yy_FLOAT'\n", 1},
        {"PRECISION QUAD;\n" + m, "parse error, expecting `yy_SINGLE' or `yy_DOUBLE'\n", 1},
        {"TRANSIENT EULER 1 1 0 0 0 0;\n" + m,
         "parse error, expecting `yy_CENTRAL' or `yy_NEWMARK' or `yy_WILSON'\n", 1},
        {"NUMBER ELEMENTS 0;", "parse error, expecting `yy_NODES'\n", 1},
        {m + "MATERIAL 1;\nSYMMETRY_CLASS CLASS_622;\n", "parse error, expecting `yy_SYM_CLASS'\n", 4},
        {m + "MATERIAL 1;\nTYPE SINGLE_FREQUENCY;\n", "parse error, expecting `yy_MATERIAL_TYPE'\n", 4},
        // A statement out of its section, a keyword with no place in the
        // grammar, and a stray character: the parser only notices at the
        // end of the layout.
        {m + "CONDITION_SYMMETRY 1;\nNDIME 3;\n", "parse error, expecting `$'\n", 4},
        {m + "ELEM_PROPERTIES 1 .0 .0 .0;\nELEM_PROPERTIES 1 .0 .0 1;\n", "parse error, expecting `yy_FLOAT'\n", 4},
        {m + "LOADING_FORCE 1;\n", "parse error, expecting `$'\n", 3},
        {m + "#\n", "parse error, expecting `$'\n", 3},
        // Statement errors: their own message, then the report of the
        // parser's state at the statement's end.
        {m + "ELEMENT 1 1 1 2 3 4;", "Unknown ELEMENT type!\nparse error\n", 3},
        {"NUMBER NODES 0;\nNUMBER ELEMENTS 1;\nELEMENT 1 1;", "Unknown ELEMENT type!\nparse error\n", 3},
        {m + "ELEM_RADIATING 12 1 2 3 4;", "Unknown ELEM_RADIATING type!\nparse error\n", 3},
        {m + "ELEM_BEM 12 1 2;", "Unknown ELEM_BEM type!\nparse error\n", 3},
        {m + "ELEM_PRESSURE 3 Forced 1 0 1 1 2 3 4 5;", "Unknown ELEM_PRESSURE type!\nparse error\n", 3},
        {m + "ELEM_IMPEDANCE 1 1 2 3 4 5 6 7 8 9 10 11 12 13 0 1 2;",
         "Unknown ELEMENT_IMPEDANCE type!\nparse error\n", 3},
        {m + "ELEM_CONVECTION 1 2 3 1;", "Unknown ELEM_CONVECTION type!\nparse error\n", 3},
        {m + "ELEM_ELASTIC_SHELL 1 .1 1 .3 1 1 1 2 3 4;", "Unknown ELEMENT_SHELL type!\nparse error\n", 3},
        {m + "ELEM_POLARIZATION 7 1 Radial;", "Invalid polarization definition\nparse error\n", 3},
        {m + "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Pulse 1.0 0 0;",
         "Invalid definition of Pulse waveform for Transient excitation\nparse error\n", 3},
        {m + "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Sine 1.0 0 0;",
         "Invalid definition of Sine waveform for Transient excitation\nparse error\n", 3},
        {m + "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Raised_Cosine 0 1 0;",
         "Invalid definition of Raised Cosine waveform for Transient excitation\nparse error\n", 3},
        {m + "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Step -1 0 0;",
         "Invalid definition of Step waveform for Transient excitation\nparse error\n", 3},
        // A step of height 0 is no excitation either.
        {m + "CONDITION_POTENTIAL 5 Transient 0 0 0 0 0 0 Step 0 7 7;",
         "Invalid definition of Step waveform for Transient excitation\nparse error\n", 3},
        {m + "CONDITION_POTENTIAL 5 Open 0 0 0 0 0 0 None 0 0 0;",
         "Undefined Type in a Potential condition\nparse error\n", 3},
        {m + "INDUCTOR Cylindrical 0 0 0 1 2 3 4 5 6 9 7 8 9 10 11 12 Current 2 90;",
         "Invalid inductor direction definition\nparse error\n", 3},
        {m + "INDUCTOR Uniform_Field 0 0 1 1 2 3 4 5 6 9 7 8 9 10 11 12 None 2 90;",
         "Invalid inductor excitation definition. Must be None, Current, or Voltage.\nparse error\n", 3},
        {m + "INDUCTOR Toroidal 0 0 1 1 2 3 4 5 6 9 7 8 9 10 11 12 Voltage 2 90;",
         "Invalid inductor definition. Must be Uniform, Cylindrical, or Rectangular.\nparse error\n", 3},
        {full_list, "MAX_INT_LIST reached!\nparse error\n", 5},
        // Counts that cannot be real are refused before anything is allocated.
        {"NUMBER NODES -1;", "ERROR: NUMBER NODES -1 is negative\nparse error\n", 1},
        {"NUMBER NODES 99999999999;", "ERROR: NUMBER NODES 2147483647 is more than the data file can hold\nparse error\n",
         1},
        {"NUMBER NODES 0;\nNUMBER ELEMENTS 1000;", "ERROR: NUMBER ELEMENTS 1000 is more than the data file can hold\nparse error\n",
         2},
        // References the model cannot hold.
        {"NUMBER NODES 0;\nNUMBER ELEMENTS 1;\nELEMENT 1 1 1 2 3 4 5 6;\nELEM_POLARIZATION 1 2 Cartesian;",
         "ERROR: ELEM_POLARIZATION of element 1 uses local axes 2, but only 0 are defined\nparse error\n", 4},
        {"NUMBER NODES 0;\nNUMBER ELEMENTS 2;\nELEMENT 1 1 1 2 3 4 5 6;\nLOCALAXES 1 0 0 0 0 0 0;\n"
         "ELEM_POLARIZATION 2 1 Cartesian;",
         "ERROR: ELEM_POLARIZATION names element 2, which does not exist\nparse error\n", 5},
        {m + "ELEM_LINE_SPRING 1 5.0;", "ERROR: ELEM_LINE_SPRING names element 1, which does not exist\nparse error\n", 3},
        {"NUMBER NODES 0;\nNUMBER ELEMENTS 1;\nELEMENT 1 1 1 2 3 4 5 6;\nELEM_LINE_SPRING 1 5.0;",
         "ERROR: ELEM_LINE_SPRING names element 1, which is not a 3-node line\nparse error\n", 4},
        // A material name goes into the solver file: a line end or another
        // control character among its eight characters would break a line
        // there.  The name's line is its first one.
        {m + "MATERIAL 1;\nNAME PZT\n4;\n", name_error, 4},
        {m + "MATERIAL 1;\nMATERIAL 2;\nNAME PZT\r\n;\n",
         "ERROR: the NAME of material 2 holds a line end or another control character\nparse error\n", 5},
        {m + "MATERIAL 1;\nNAME P\x01ZT;\n", name_error, 4},
        {m + "MATERIAL 1;\nNAME PZT-4\x7f;\n", name_error, 4},
        {m + "MATERIAL 1;\nNAME Steel\f;\n", name_error, 4},
        {m + std::string("MATERIAL 1;\nNAME ST\0EEL;\n", 25), name_error, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 200));
        parsed r = parse(c.text);
        EXPECT_FALSE(r.result.ok);
        EXPECT_EQ(r.out, c.output);
        EXPECT_EQ(r.result.line, c.line);
    }
}

TEST(Errors, WarningsDoNotStopTheParse) {
    parsed r = parse("INCIDENT_PRESSURE None;\nNUMBER NODES 1;\nNODE 2 .0 .0;\nNUMBER ELEMENTS 0;\n"
                     "ELEM_POLARIZATION 1 -3 Spherical;\nNDIME 2;");
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.out, "undefined incident pressure type\nCan't add elem\n"
                     "Polarization uses an undefined Local Axes\nparse error, expecting `$'\n");
    EXPECT_EQ(r.result.line, 6);
}

// A second file read in the same process starts from scratch: scanner
// position, line numbers, node list, shell cache and current material.
TEST(Errors, EachReadStartsClean) {
    std::string half_list = mesh_titles() + "MATERIAL 1;\nELEM_ELASTIC_SHELL 1 0.01 2e11 0.3 7800 1 1 2 3;\n"
                                            "ELEM_IMPEDANCE 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 2 3 4 5 #";
    parsed bad = parse(half_list);
    EXPECT_FALSE(bad.result.ok);
    EXPECT_EQ(bad.result.line, 5);

    parsed good = parse(mesh_titles() + "NAME orphan;\nELEM_BEM 1 7 8 9;\n"
                                        "ELEM_ELASTIC_SHELL 1 0.01 2e11 0.3 7800 1 1 2 3;\nNDIME 2;");
    EXPECT_FALSE(good.result.ok);
    EXPECT_EQ(good.result.line, 6);
    EXPECT_TRUE(good.p->materials.size() == 1 && good.p->materials[0]->name == "SHELL0");
    ASSERT_EQ(good.p->bem_elements.size(), 1u);
    EXPECT_EQ(good.p->bem_elements[0]->nodes, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(good.p->elements[0]->material, 0);

    // And a clean file after all that is accepted.
    parsed ok = parse(mesh_titles(1));
    EXPECT_TRUE(ok.result.ok);
    EXPECT_EQ(ok.out, "");
}

}  // namespace

namespace {

// A read failure of the stream is the scanner's own fatal condition: its
// message on standard error and status 2.
TEST(Errors, UnreadableStreamIsFatal) {
    const std::string dir = ::testing::TempDir();
    std::FILE *f = std::fopen(dir.c_str(), "r");   // a directory opens but cannot be read
    if (!f) GTEST_SKIP() << "directories cannot be opened as files here";
    auto p = new_problem();
    try {
        read_dat(f, *p);
        ADD_FAILURE() << "no fatal error";
    } catch (const fatal_error &e) {
        EXPECT_STREQ(e.what(), "input in flex scanner failed\n");
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.to_stderr);
    }
    std::fclose(f);
    // The reader is usable again afterwards.
    parsed r = parse(mesh_titles(1));
    EXPECT_TRUE(r.result.ok) << r.out;
}

}  // namespace
