// The checks run on a model after reading and before anything is written.
#include "reader_fixture.h"

namespace {

// A complete two-node, one-element model with one material.
std::string valid_mesh() {
    // Three nodes on the x axis, one element with material 1 and nodes 1, 2 and 3, and one
    // MATERIAL statement. The tables append statements to it, so only the appended part can break
    // a reference.
    return "NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 2 1. .0;\nNODE 3 2. .0;\n"
           "NUMBER ELEMENTS 1;\nELEMENT 1 1 1 2 3;\nMATERIAL 1;\n";
}

// Parses the text and requires parsing to succeed, showing the reader's output if it fails. It
// then runs validate_problem and returns the text of the fatal error thrown. Each refusal must
// carry exit status 1 and must not be flagged for stderr.
std::string validation_message(const std::string &text) {
    parsed r = parse(text);
    EXPECT_TRUE(r.result.ok) << r.out;
    try {
        validate_problem(*r.p);
    } catch (const fatal_error &e) {
        EXPECT_EQ(e.status, 1);
        EXPECT_FALSE(e.to_stderr);
        return e.what();
    }
    // Reached only when validation throws nothing, so an expected message of "" means the model is
    // accepted.
    return "";
}

// Each faulty case breaks one reference and expects the message naming it. Gaps in numbering are
// found from the declared counts: NUMBER NODES 3 with only nodes 1 and 3 gives node 2, and NUMBER
// ELEMENTS 3 with one element gives element 2. A material number must lie between 1 and the count
// of MATERIAL statements, so material 2 with one statement fails, and so does material 0 with
// none.
TEST(Validate, NamesTheFirstBrokenReference) {
    // Shells and faces are named by their place among statements of their kind, not by their first
    // field. The second ELEM_ELASTIC_SHELL, whose first field is 9, is reported as shell element
    // 2. Conditions and point forces are reported without a number. For -2147483648, the smallest
    // int, the expected message shows -2147483647, one above the input.
    const struct {
        std::string text;
        const char *message;
    } cases[] = {
        {valid_mesh(), ""},
        {valid_mesh() + "ELEM_RADIATING 1 1 2 3;\nINDUCTOR Cylindrical 0 0 1 0 0 0 0 0 0 0 "
                        "0 0 0 0 0 0 Current 1 0;\nCONDITION_SYMMETRY 3;",
         ""},
        {"NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 3 .0 .0;\nNUMBER ELEMENTS 0;\n",
         "ERROR: node 2 is missing from the node section\n"},
        {"NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 2 .0 .0;\nNODE 3 .0 .0;\nNUMBER ELEMENTS 3;\nELEMENT 1 1 1 2 3;\n",
         "ERROR: element 2 is missing from the element section\n"},
        {"NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 2 .0 .0;\nNODE 3 .0 .0;\nNUMBER ELEMENTS 1;\nELEMENT 1 1 1 4 3;\n"
         "MATERIAL 1;\n",
         "ERROR: element 1 refers to node 4, which does not exist\n"},
        {"NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 2 .0 .0;\nNODE 3 .0 .0;\nNUMBER ELEMENTS 1;\nELEMENT 1 2 1 2 3;\n"
         "MATERIAL 1;\n",
         "ERROR: element 1 refers to material 2, but 1 materials are defined\n"},
        {"NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 2 .0 .0;\nNODE 3 .0 .0;\nNUMBER ELEMENTS 1;\nELEMENT 1 0 1 2 3;\n",
         "ERROR: element 1 refers to material 0, but 0 materials are defined\n"},
        {valid_mesh() + "ELEM_ELASTIC_SHELL 1 .1 1 .3 1 1 1 2 3;\nELEM_ELASTIC_SHELL 9 .1 1 .3 1 1 1 2 0;",
         "ERROR: shell element 2 refers to node 0, which does not exist\n"},
        {valid_mesh() + "ELEM_RADIATING 1 1 2 3;\nELEM_RADIATING 1 1 2 -3;",
         "ERROR: ELEM_RADIATING face 2 refers to node -3, which does not exist\n"},
        {valid_mesh() + "ELEM_PRESSURE 1 Forced 1 0 0 1 2 9;", "ERROR: ELEM_PRESSURE face 1 refers to node 9, which does not exist\n"},
        {valid_mesh() + "ELEM_BEM 1 1 2 9;", "ERROR: ELEM_BEM face 1 refers to node 9, which does not exist\n"},
        {valid_mesh() + "ELEM_IMPEDANCE 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 2 9;",
         "ERROR: ELEM_IMPEDANCE face 1 refers to node 9, which does not exist\n"},
        {valid_mesh() + "ELEM_CONVECTION 1 1 1 1 2 9;", "ERROR: ELEM_CONVECTION face 1 refers to node 9, which does not exist\n"},
        {valid_mesh() + "CONDITION_DISPLACEMENT Clamped 0 0 0 None 0 0 0 None 0 0 0; 1 2 3 4;",
         "ERROR: a CONDITION_DISPLACEMENT refers to node 4, which does not exist\n"},
        {valid_mesh() + "CONDITION_POTENTIAL 0 Ground 0 0 0 0 0 0 None 0 0 0;",
         "ERROR: a CONDITION_POTENTIAL refers to node 0, which does not exist\n"},
        {valid_mesh() + "CONDITION_SYMMETRY -2147483648;",  // saturated: index_of keeps INT_MIN
         "ERROR: a CONDITION_SYMMETRY refers to node -2147483647, which does not exist\n"},
        {valid_mesh() + "POINT_FORCE Forced 1 0 None 0 0 None 0 0; 3 5;",
         "ERROR: a POINT_FORCE refers to node 5, which does not exist\n"},
    };
    // EXPECT rather than ASSERT lets every case run, and the trace prints the input of the case
    // that failed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validation_message(c.text), c.message);
    }
}

// Seven nodes; element 1 is a 3-node line (middle node 3) and element 2 a
// second line, both in the element section.
std::string two_lines(const char *second) {
    // The fixed text gives element 2 the number 2 and material 1. The caller's string supplies
    // element 2's three nodes, and the MATERIAL statement closes the model.
    return std::string("NUMBER NODES 7;\nNODE 1 .0 .0;\nNODE 2 1. .0;\nNODE 3 .5 .0;\nNODE 4 2. .0;\n"
                       "NODE 5 3. .0;\nNODE 6 4. .0;\nNODE 7 5. .0;\n"
                       "NUMBER ELEMENTS 2;\nELEMENT 1 1 1 2 3;\nELEMENT 2 1 ") +
           second + ";\nMATERIAL 1;\n";
}

// ELEM_LINE_SPRING n marks element n as a spring. Its middle node, the third node listed, may be
// shared only as the middle node of other springs. Any other use is refused, including use as an
// end node of another spring. With "4 5 3" both springs have middle node 3 and pass; with "4 3 5"
// node 3 is an end of spring 2 and fails. The order of the ELEM_LINE_SPRING statements does not
// matter.
TEST(Validate, RefusesASpringMiddleNodeThatAnythingElseUses) {
    const std::string spring = "ELEM_LINE_SPRING 1 1e6;\n";
    // Shared by the two cases where element 2 uses node 3 other than as a spring's middle node.
    const char *used_by_2 = "ERROR: node 3, the middle node of the spring element 1, is also used by element 2.\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // Springs may share a middle node; a line that is no spring keeps its nodes.
        {two_lines("4 5 3") + spring + "ELEM_LINE_SPRING 2 1e6;", ""},
        {two_lines("3 4 5"), ""},
        {two_lines("4 5 6") + spring, ""},
        {two_lines("3 4 5") + spring, used_by_2},
        {two_lines("4 3 5") + spring + "ELEM_LINE_SPRING 2 1e6;", used_by_2},
        {two_lines("4 5 6") + "ELEM_LINE_SPRING 2 1e6;\nELEM_LINE_SPRING 1 1e6;", ""},
        // A spring whose own end is its middle node.
        {two_lines("4 5 6").replace(two_lines("4 5 6").find("1 2 3"), 5, "1 3 3") + spring,
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 1.\n"},
        // Faces and shells are named by the number of their statement.
        {two_lines("4 5 6") + "ELEM_RADIATING 31 5 3 6;\n" + spring,
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 31.\n"},
        {two_lines("4 5 6") + "ELEM_PRESSURE 32 Forced 1 0 0 3 5 6;\n" + spring,
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 32.\n"},
        {two_lines("4 5 6") + spring + "ELEM_BEM 33 4 6 3;",
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 33.\n"},
        {two_lines("4 5 6") + spring + "ELEM_ELASTIC_SHELL 34 .1 1 .3 1 1 4 3 6;",
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 34.\n"},
        {two_lines("4 5 6") + spring + "ELEM_IMPEDANCE 1 1 1 1 1 1 1 1 1 1 1 1 1 1 35 6 7 3;",
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 35.\n"},
        {two_lines("4 5 6") + spring + "ELEM_CONVECTION 1 1 36 3 6 7;",
         "ERROR: node 3, the middle node of the spring element 1, is also used by element 36.\n"},
    };
    // The message names the user of the node. When a spring's end repeats its own middle node, the
    // user is the spring itself. For faces and shells it is the number field of the statement,
    // which for ELEM_IMPEDANCE and ELEM_CONVECTION comes after their leading parameters.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validation_message(c.text), c.message);
    }
}

// The frequencies of a harmonic analysis must all be numbers the solver can
// read; an unused interval (another analysis) is not judged.
TEST(Validate, RefusesAnIntervalGivingAFrequencyThatIsNotFinite) {
    // Interval 1 is valid, so each case's verdict rests only on the interval it adds.
    const std::string harmonic = "ANALYSIS HARMONIC;\nINTERVAL 1;\nTYPE SINGLE_FREQUENCY;\nFREQUENCY 100;\n";
    // FREQUENCY 1e999 lies beyond the double range, and the expected message shows it is treated
    // as not finite. With 40 frequencies and weight 10 the powers stay near 10^40, far below the
    // double limit of about 1.8e308, so that case passes. Under ANALYSIS STATIC the interval is
    // not checked at all.
    const struct {
        std::string text;
        const char *message;
    } cases[] = {
        {harmonic + "INTERVAL 7;\nTYPE SINGLE_FREQUENCY;\nFREQUENCY 1e999;\n",
         "ERROR: INTERVAL 7 gives a frequency that is not finite; check its bounds and weight\n"},
        // Bounds whose difference overflows: 0 x INF is NaN for the first value.
        {harmonic + "INTERVAL 2;\nTYPE LINEAR_DISTRIBUTION;\nMIN_FREQUENCY -1e308;\nMAX_FREQUENCY 1e308;\n"
                    "NUMBER_OF_FREQUENCIES 3;\n",
         "ERROR: INTERVAL 2 gives a frequency that is not finite; check its bounds and weight\n"},
        // A weight whose powers overflow: 10^400 is INF, and the steps 0 x INF.
        {harmonic + "INTERVAL 3;\nTYPE LOGARITHMIC_DISTRIBUTION;\nMIN_FREQUENCY 1;\nMAX_FREQUENCY 2;\n"
                    "NUMBER_OF_FREQUENCIES 400;\nWEIGHT 10;\n",
         "ERROR: INTERVAL 3 gives a frequency that is not finite; check its bounds and weight\n"},
        // The same weight with few frequencies, and a weight a linear
        // distribution does not use, are fine.
        {harmonic + "INTERVAL 3;\nTYPE LOGARITHMIC_DISTRIBUTION;\nMIN_FREQUENCY 1;\nMAX_FREQUENCY 2;\n"
                    "NUMBER_OF_FREQUENCIES 40;\nWEIGHT 10;\n",
         ""},
        {harmonic + "INTERVAL 4;\nTYPE LINEAR_DISTRIBUTION;\nMIN_FREQUENCY 1;\nMAX_FREQUENCY 2;\n"
                    "NUMBER_OF_FREQUENCIES 4;\nWEIGHT 1e999;\n",
         ""},
        {"ANALYSIS STATIC;\nINTERVAL 1;\nTYPE SINGLE_FREQUENCY;\nFREQUENCY 1e999;\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The valid mesh is appended after the analysis statements, so the mesh never fails and
        // only the frequencies are judged.
        EXPECT_EQ(validation_message(c.text + valid_mesh()), c.message);
    }
}

}  // namespace
