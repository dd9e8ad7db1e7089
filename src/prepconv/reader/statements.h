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

// Working state shared by the statements of one data file.  It lives for one
// read_dat call and is set back to its start values at the beginning of the
// next one.
struct reader_state {
    problem *p = nullptr;
    interval *pint = nullptr;        // the interval being defined
    material *pmat = nullptr;        // the material being defined

    std::vector<int> nIntList;       // the node list of the current statement (at most MAX_INT_LIST)

    // Per-axis kind, value and group of the last displacement, rotation or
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
    // pointers into this store, which is emptied with the state.
    std::deque<std::string> words;
};

// The one working state of the reader.
reader_state &the_reader();
// Starts a new data file: every working value back to its start.
void reset_reader_state(problem &p, long count_limit);
// Releases what the last data file left in the working state.
void release_reader_state();

// Keeps a copy of an identifier's text for the rest of the parse.
const char *keep_word(const char *text, std::size_t length);
// The length of a word that keep_word returned last (NUL bytes included);
// strlen for any other text.
std::size_t kept_word_length(const char *word);

// Appends one integer of a node list; false once the list is full.
bool append_to_node_list(int value);

// A diagnostic print hook of the reader; prints nothing.
int dwb_printf(const char *format, ...);

// ---------------------------------------------------------------- problem settings

void st_incident_pressure(const char *word);
void st_transient(int method, int n1, int n2, double p1, double p2, double p3, double p4);

// ---------------------------------------------------------------- intervals

void st_interval(int number);
void st_interval_type(int type);
void st_interval_value(int which, double value);   // which: 0 frequency, 1 min, 2 max, 3 count, 4 weight

// ---------------------------------------------------------------- nodes, elements, local axes

std::string st_number_nodes(int count);
void st_node(int number, double x, double y, double z);
std::string st_number_elements(int count);
std::string st_element(int number, int material_number);
void st_localaxes(double t1, double t2, double t3, double x, double y, double z);

// ---------------------------------------------------------------- materials

void st_material();
// A name that reaches the solver file holding a control character (a line
// end above all) is refused: the file's layout must not depend on a name.
std::string st_material_name(const char *word);
void st_material_type(int type);
// Fields of the material record set by one number.
enum material_field {
    MF_YOUNGS_MODULUS, MF_POISSON_RATIO, MF_DENSITY, MF_E_DP, MF_NU_DP,
    MF_E11S, MF_E33S, MF_DELTA_M, MF_DELTA_P, MF_DELTA_D,
    MF_S11H, MF_S12H, MF_S13H, MF_S33H, MF_S44H, MF_MU11S, MF_MU33S,
    MF_BULK_MODULUS, MF_COMP_DP, MF_PERMEABILITY, MF_SPECIFIC_HEAT,
};
void st_material_value(material_field field, double value);
void st_symmetry_class(int code);
void st_compliance(int index, double value);        // index = 6 * (row - 1) + column - 1
void st_piezo_constant(int index, double value);    // index = 6 * (row - 1) + column - 1
void st_permittivity(int index, double value);      // index = 3 * (row - 1) + column - 1
void st_thermal_conductivity(double k1, double k2, double k3);

// ---------------------------------------------------------------- conditions and loads

struct axis_operands {
    const char *word;
    double amplitude, phase;
    int group;
};
void st_displacement_definition(bool rotation, const axis_operands axes[3]);
void st_displacement_nodes();
void st_point_force_definition(const axis_operands axes[3]);
void st_point_force_nodes();
std::string st_potential(int node, const char *mode, double amplitude, double phase, int group,
                         const double loaded[3], const char *waveform, const double wave[3]);
void st_magnetic_potential(int node, const char *mode, double amplitude, double phase, int group);
std::string st_inductor(const char *shape, const double reals[15], int k, const char *excitation,
                        double amplitude, double phase);
void st_temperature(int node, const char *mode, double value, int group);
void st_symmetry(int node);

// ---------------------------------------------------------------- special elements

std::string st_radiating(int number);
std::string st_bem(int number);
std::string st_pressure(int number, const char *mode, double amplitude, double phase, int group);
std::string st_impedance(int n1, const double first[6], int n2, const double second[6], int number);
std::string st_convection(double h, double t, int number);
std::string st_polarization(int element_number, int axes_number, const char *word);
std::string st_line_spring(int element_number, double stiffness);
std::string st_elastic_shell(int number, double thickness, double modulus, double ratio, int density, int identifier);
