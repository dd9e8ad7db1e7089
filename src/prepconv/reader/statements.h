// The statements of the problem data file and what each one does to the
// problem model.  The grammar (read_dat.y) recognises a statement and calls
// its function here once the statement's closing ';' or ':' has been read.
//
// A function that rejects its operands returns the message to print (one
// line, without line end); the parse then stops.  An empty text means the
// statement was taken.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "prepconv/model/model.h"

// The longest node list one statement may carry.
constexpr int MAX_INT_LIST = 2048;

// When the data stream's size cannot be learned (a pipe), no node or element
// count above this is believed.
constexpr long UNKNOWN_STREAM_COUNT_LIMIT = 1L << 24;

// What the last displacement or rotation definition does on one axis.
enum displacement_flag {
    AXIS_FREE = 0,
    DISPLACEMENT_CLAMPED = 1, DISPLACEMENT_FORCED = 2, DISPLACEMENT_FLOATING = 3,
    ROTATION_CLAMPED = 4, ROTATION_FORCED = 5, ROTATION_FLOATING = 6,
};
// Whether the last point-force definition loads one axis.
enum force_flag { FORCE_NONE = 0, FORCE_GIVEN = 1 };

// Working state of the reader for one data file: the scanner's place, the
// statements' values carried from one statement to the next and the line of
// the first error.  Each read_dat call has its own, so that two reads (two
// conversions in one process) share nothing.
struct reader_state {
    problem *p = nullptr;
    interval *pint = nullptr;        // the interval being defined
    material *pmat = nullptr;        // the material being defined

    std::vector<int> nIntList;       // the node list of the current statement (at most MAX_INT_LIST)

    // Per-axis flag (displacement_flag, or force_flag after a point-force
    // definition), value and group of the last displacement, rotation or
    // point-force definition; its node list uses them.
    int bFlagX = 0, bFlagY = 0, bFlagZ = 0;
    float fConditionX = 0, fConditionXi = 0, fConditionY = 0, fConditionYi = 0;
    float fConditionZ = 0, fConditionZi = 0;
    int nIdX = 0, nIdY = 0, nIdZ = 0;

    // The last shell definition: consecutive identical shells share one
    // property and one material.
    int property_number_shell = -1;
    float youngs_modulus_shell = -1.0f, poissons_ratio_shell = -1.0f;
    float thickness_shell = -1.0f, density_shell = -1.0f;
    int identifier_shell = 0;
    int count_shell = 0;

    // Node and element counts above this cannot be backed by the data file.
    long count_limit = UNKNOWN_STREAM_COUNT_LIMIT;

    // The texts of the identifiers read so far; the scanner hands the parser
    // pointers into this store, which goes with the state.
    std::deque<std::string> words;

    // The scanner's place: the line it has reached and the token of the
    // current match without the blanks before it.
    int line = 1;
    const char *token_text = nullptr;
    int token_length = 0;

    // Line of the first error of the parse (0 while there is none).
    int error_line = 0;
};

// Keeps a copy of an identifier's text for the rest of the parse.
const char *keep_word(reader_state &state, const char *text, std::size_t length);
// The length of a word that keep_word returned last (NUL bytes included);
// strlen for any other text.
std::size_t kept_word_length(reader_state &state, const char *word);

// Appends one integer of a node list; false once the list is full.
bool append_to_node_list(reader_state &state, int value);

// ---------------------------------------------------------------- problem settings

void st_incident_pressure(reader_state &state, const char *word);
void st_transient(reader_state &state, transient_method_code method, int n1, int n2, double p1, double p2, double p3, double p4);

// ---------------------------------------------------------------- intervals

void st_interval(reader_state &state, int number);
void st_interval_type(reader_state &state, int type);
void st_interval_value(reader_state &state, int which, double value);   // which: 0 frequency, 1 min, 2 max, 3 count, 4 weight

// ---------------------------------------------------------------- nodes, elements, local axes

std::string st_number_nodes(reader_state &state, int count);
void st_node(reader_state &state, int number, double x, double y, double z);
std::string st_number_elements(reader_state &state, int count);
std::string st_element(reader_state &state, int number, int material_number);
void st_localaxes(reader_state &state, double t1, double t2, double t3, double x, double y, double z);

// ---------------------------------------------------------------- materials

void st_material(reader_state &state);
// A name that reaches the solver file holding a control character (a line
// end above all) is refused: the file's layout must not depend on a name.
std::string st_material_name(reader_state &state, const char *word);
void st_material_type(reader_state &state, int type);
// Fields of the material record set by one number.
enum material_field {
    MF_YOUNGS_MODULUS, MF_POISSON_RATIO, MF_DENSITY, MF_E_DP, MF_NU_DP,
    MF_E11S, MF_E33S, MF_DELTA_M, MF_DELTA_P, MF_DELTA_D,
    MF_S11H, MF_S12H, MF_S13H, MF_S33H, MF_S44H, MF_MU11S, MF_MU33S,
    MF_BULK_MODULUS, MF_COMP_DP, MF_PERMEABILITY, MF_SPECIFIC_HEAT,
};
void st_material_value(reader_state &state, material_field field, double value);
void st_symmetry_class(reader_state &state, int code);
void st_compliance(reader_state &state, int index, double value);        // index = 6 * (row - 1) + column - 1
void st_piezo_constant(reader_state &state, int index, double value);    // index = 6 * (row - 1) + column - 1
void st_permittivity(reader_state &state, int index, double value);      // index = 3 * (row - 1) + column - 1
void st_thermal_conductivity(reader_state &state, double k1, double k2, double k3);

// ---------------------------------------------------------------- conditions and loads

struct axis_operands {
    const char *word;
    double amplitude, phase;
    int group;
};
void st_displacement_definition(reader_state &state, bool rotation, const axis_operands axes[3]);
void st_displacement_nodes(reader_state &state);
void st_point_force_definition(reader_state &state, const axis_operands axes[3]);
void st_point_force_nodes(reader_state &state);
std::string st_potential(reader_state &state, int node, const char *mode, double amplitude, double phase, int group,
                         const double loaded[3], const char *waveform, const double wave[3]);
void st_magnetic_potential(reader_state &state, int node, const char *mode, double amplitude, double phase, int group);
std::string st_inductor(reader_state &state, const char *shape, const double reals[15], int k, const char *excitation,
                        double amplitude, double phase);
void st_temperature(reader_state &state, int node, const char *mode, double value, int group);
void st_symmetry(reader_state &state, int node);

// ---------------------------------------------------------------- special elements

std::string st_radiating(reader_state &state, int number);
std::string st_bem(reader_state &state, int number);
std::string st_pressure(reader_state &state, int number, const char *mode, double amplitude, double phase, int group);
std::string st_impedance(reader_state &state, int n1, const double first[6], int n2, const double second[6], int number);
std::string st_convection(reader_state &state, double h, double t, int number);
std::string st_polarization(reader_state &state, int element_number, int axes_number, const char *word);
std::string st_line_spring(reader_state &state, int element_number, double stiffness);
std::string st_elastic_shell(reader_state &state, int number, double thickness, double modulus, double ratio, int density, int identifier);
