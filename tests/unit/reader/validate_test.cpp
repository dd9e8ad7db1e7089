// The checks run on a model after reading and before anything is written.
#include "reader_fixture.h"

namespace {

// A complete two-node, one-element model with one material.
std::string valid_mesh() {
    // The element line gives its number, its material and then its three nodes, as the failing
    // cases below show. Later cases append further sections to this text.
    return "NUMBER NODES 3;\nNODE 1 .0 .0;\nNODE 2 1. .0;\nNODE 3 2. .0;\n"
           "NUMBER ELEMENTS 1;\nELEMENT 1 1 1 2 3;\nMATERIAL 1;\n";
}

// Returns the validator's message, or an empty string when the model passes, so each case can
// compare a single string. Parsing must succeed first. Any fatal_error must carry status 1 and
// must not be meant for standard error.
std::string validation_message(const std::string &text) {
    parsed r = parse(text);
    // The reader's output is streamed into the failure, so a text that does not parse shows why.
    EXPECT_TRUE(r.result.ok) << r.out;
    try {
        // validate_problem reports a broken model only by throwing; a normal return falls through
        // to the empty string.
        validate_problem(*r.p);
    } catch (const fatal_error &e) {
        EXPECT_EQ(e.status, 1);
        EXPECT_FALSE(e.to_stderr);
        return e.what();
    }
    return "";
}

TEST(Validate, NamesTheFirstBrokenReference) {
    // Each case expects the first broken reference in the model, or an empty message when the
    // model is complete. The second passing case shows that radiating faces, an inductor and a
    // symmetry condition on existing nodes add no error.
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
    // SCOPED_TRACE attaches each model's text to a failing comparison, so the case that failed can
    // be found.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validation_message(c.text), c.message);
    }
}

}  // namespace
