/* Grammar of the problem data file that GiD writes for a job.

   The file is 22 sections in a fixed order, each a run of statements of its
   own kinds (possibly none); the node and element sections begin with their
   title.  A statement is a keyword, its operands and ';' or ':' (yy_EOL);
   its action runs once that end has been read and fills the problem model.
   Every list is left-recursive so that the parser stack stays shallow.

   There are no recovery rules: the first syntax error, or a statement that
   rejects its operands, stops the parse. */

%define api.prefix {dat}
%define api.pure full
%define parse.error custom
%locations
%expect 0
%parse-param {reader_state &state} {void *scanner}
%lex-param {void *scanner}
%initial-action { @$.first_line = @$.last_line = 1; }

%code requires {
#include "prepconv/model/model.h"
#include "prepconv/reader/statements.h"

// Only lines are reported, so a location is two lines: the parser copies one
// per token and per reduction, and a data file holds millions of tokens.
struct DATLTYPE {
    int first_line;
    int last_line;
};
#define DATLTYPE_IS_DECLARED 1
#define YYLLOC_DEFAULT(Current, Rhs, N)                                   \
    do {                                                                  \
        if (N) {                                                          \
            (Current).first_line = YYRHSLOC(Rhs, 1).first_line;           \
            (Current).last_line = YYRHSLOC(Rhs, N).last_line;             \
        } else {                                                          \
            (Current).first_line = (Current).last_line = YYRHSLOC(Rhs, 0).last_line; \
        }                                                                 \
    } while (0)
}

%code {
#include <cstdio>
#include <cstring>
#include <string>

#include "prepconv/reader/read_dat.h"
#include "prepconv/reader/scanner.h"

#define P (state.p)

namespace {

void note_error_line(reader_state &state, int line) {
    if (state.error_line == 0) state.error_line = line > 0 ? line : 1;
}

}  // namespace

static void daterror(DATLTYPE *location, reader_state &state, void *scanner, const char *message);
static void statement_error(reader_state &state, const std::string &message, int line);

// A statement that rejects its operands prints its message, then the report
// of a syntax error in the parser's current state, and stops the parse.
// (The report is made out of line, from copies of what it needs: the
// parser's loop, which every token of the file goes through, stays small
// enough for the compiler to inline the node-list appending into it, and
// its stack pointer stays in a register.)
// GCC takes the attributes of a lambda after "mutable"; clang does not
// (there the report may be inlined: a matter of speed only).
#if defined(__GNUC__) && !defined(__clang__)
#define REJECTION_ATTRIBUTES __attribute__((noinline, cold))
#else
#define REJECTION_ATTRIBUTES
#endif
#define REJECT_STATEMENT(message, line)                                         \
    do {                                                                        \
        [top_ = yyssp, line_ = (line), location_ = yylloc, &state_ = state,     \
         scanner_ = scanner](const std::string &text_) mutable REJECTION_ATTRIBUTES { \
            yypcontext_t context_ = {top_, YYSYMBOL_YYEMPTY, &location_};       \
            statement_error(state_, text_, line_);                              \
            yyreport_syntax_error(&context_, state_, scanner_);                 \
        }(message);                                                             \
        YYABORT;                                                                \
    } while (0)

#define CHECK_STATEMENT(call, line)                                             \
    do {                                                                        \
        const std::string message_ = (call);                                    \
        if (!message_.empty()) REJECT_STATEMENT(message_, line);                \
    } while (0)
}

%union {
    int ival;
    double fval;
    const char *text;
    axis_operands axis;
}

/* Declaration order is the order in which the syntax-error report lists the
   tokens it expected. */
%token <ival> yy_INTEGER
%token <fval> yy_FLOAT
%token <text> yy_ID
%token <ival> yy_INTERVAL_TYPE yy_MATERIAL_TYPE yy_SYM_CLASS
%token yy_EOL
%token yy_NDIME yy_ANALYSIS yy_STATIC yy_MODAL yy_MODAL_RESANTIRES yy_HARMONIC yy_TRANSIENT
%token yy_PRINTING yy_PRECISION yy_SINGLE yy_DOUBLE yy_CLASS yy_AXISYMMETRIC yy_PLSTRESS yy_PLSTRAIN
%token yy_FOURIER yy_PROPAGATION yy_LOSSES yy_STRESS yy_INCIDENT_PRESSURE yy_SCALE
%token yy_NUMBER_OF_TIME_STEPS yy_CENTRAL yy_NEWMARK yy_WILSON yy_INTERVAL yy_TYPE yy_FREQUENCY
%token yy_MIN_FREQUENCY yy_MAX_FREQUENCY yy_NUMBER_OF_FREQUENCIES yy_WEIGHT yy_NUMBER yy_NODES
%token yy_ELEMENTS yy_NODE yy_ELEMENT yy_LOCALAXES yy_MATERIAL yy_NAME yy_YOUNGS_MODULUS
%token yy_POISSON_RATIO yy_DENSITY yy_E_DP yy_NU_DP yy_SYMMETRY_CLASS yy_S11E yy_S12E yy_S13E
%token yy_S14E yy_S15E yy_S16E yy_S21E yy_S22E yy_S23E yy_S24E yy_S25E yy_S26E yy_S31E yy_S32E
%token yy_S33E yy_S34E yy_S35E yy_S36E yy_S41E yy_S42E yy_S43E yy_S44E yy_S45E yy_S46E yy_S51E
%token yy_S52E yy_S53E yy_S54E yy_S55E yy_S56E yy_S61E yy_S62E yy_S63E yy_S64E yy_S65E yy_S66E
%token yy_D11 yy_D12 yy_D13 yy_D14 yy_D15 yy_D16 yy_D21 yy_D22 yy_D23 yy_D24 yy_D25 yy_D26 yy_D31
%token yy_D32 yy_D33 yy_D34 yy_D35 yy_D36 yy_E11T_E0 yy_E12T_E0 yy_E13T_E0 yy_E21T_E0 yy_E22T_E0
%token yy_E23T_E0 yy_E31T_E0 yy_E32T_E0 yy_E33T_E0 yy_E11S_E0 yy_E33S_E0 yy_DELTA_M yy_DELTA_P
%token yy_DELTA_D yy_S11H yy_S12H yy_S13H yy_S33H yy_S44H yy_MU11S_MU0 yy_MU33S_MU0 yy_BULK_MODULUS
%token yy_COMP_DP yy_PERMEABILITY yy_SPECIFIC_HEAT yy_THERMAL_CONDUCTIVITY yy_CONDITION_DISPLACEMENT
%token yy_CONDITION_ROTATION yy_LOADING_FORCE yy_POINT_FORCE yy_CONDITION_POTENTIAL
%token yy_ELEM_RADIATING yy_ELEM_POLARIZATION yy_ELEM_PRESSURE yy_CONDITION_MAGNETIC_POTENTIAL
%token yy_INDUCTOR yy_ELEM_LINE_SPRING yy_ELEM_BEM yy_ELEM_ELASTIC_SHELL yy_ELEM_IMPEDANCE
%token yy_ELEM_CONVECTION yy_CONDITION_TEMPERATURE yy_ELEM_PROPERTIES yy_CONDITION_SYMMETRY

%type <fval> number
%type <ival> transient_method material_key s_e_key d_key eps_t_key
%type <axis> displacement_axis force_axis

%%

data_file
    : settings intervals nodes_title nodes elements_title elements local_axes materials
      displacements point_forces potentials radiating_faces polarizations pressure_faces
      magnetic_potentials inductors line_springs bem_faces elastic_shells impedance_faces
      convection_faces temperatures symmetries element_properties
    ;

number
    : yy_INTEGER { $$ = $1; }
    | yy_FLOAT   { $$ = $1; }
    ;

node_list
    : %empty
    | node_list yy_INTEGER {
        if (!append_to_node_list(state, $2)) REJECT_STATEMENT("MAX_INT_LIST reached!", @2.first_line);
    }
    ;

/* ---------------------------------------------------------- 1: problem settings */

settings
    : %empty
    | settings setting
    ;

setting
    : yy_NDIME yy_INTEGER yy_EOL                 {
        // Every later step branches on 2 or 3; another value would give
        // the solver and GiD a dimension they cannot read.
        if ($2 != 2 && $2 != 3)
            REJECT_STATEMENT("ERROR: NDIME " + std::to_string($2) + " is neither 2 nor 3", @2.first_line);
        P->ndime = $2;
    }
    | yy_ANALYSIS yy_STATIC yy_EOL               { P->analysis = ANALYSIS_STATIC; }
    | yy_ANALYSIS yy_MODAL yy_EOL                { P->analysis = ANALYSIS_MODAL; }
    | yy_ANALYSIS yy_MODAL_RESANTIRES yy_EOL     { P->analysis = ANALYSIS_MODAL_RESANTIRES; }
    | yy_ANALYSIS yy_HARMONIC yy_EOL             { P->analysis = ANALYSIS_HARMONIC; }
    | yy_ANALYSIS yy_TRANSIENT yy_EOL            { P->analysis = ANALYSIS_TRANSIENT; }
    | yy_PRINTING yy_INTEGER yy_EOL              { P->printing = $2; }
    | yy_PRECISION yy_SINGLE yy_EOL              { P->precision = 0; }
    | yy_PRECISION yy_DOUBLE yy_EOL              { P->precision = 1; }
    | yy_STATIC yy_INTEGER yy_EOL                { }
    | yy_CLASS yy_AXISYMMETRIC yy_EOL            { P->class_2d = CLASS_AXISYMMETRIC; }
    | yy_CLASS yy_PLSTRESS yy_EOL                { P->class_2d = CLASS_PLSTRESS; }
    | yy_CLASS yy_PLSTRAIN yy_EOL                { P->class_2d = CLASS_PLSTRAIN; }
    | yy_CLASS yy_PROPAGATION yy_EOL             { P->class_2d = CLASS_PROPAGATION; }
    | yy_CLASS yy_FOURIER yy_EOL                 { P->class_2d = CLASS_FOURIER; }
    | yy_MODAL yy_INTEGER yy_EOL                 { P->number_of_modes = $2; }
    | yy_MODAL_RESANTIRES yy_INTEGER yy_EOL      { P->number_of_modes = $2; }
    | yy_HARMONIC yy_EOL                         { }
    | yy_TRANSIENT transient_method yy_INTEGER yy_INTEGER number number number number yy_EOL {
        st_transient(state, static_cast<transient_method_code>($2), $3, $4, $5, $6, $7, $8);
    }
    | yy_NUMBER_OF_TIME_STEPS yy_INTEGER yy_EOL  { P->number_of_time_steps = $2; }
    | yy_LOSSES yy_ID yy_EOL                     { P->losses = std::strncmp($2, "Yes", 3) == 0; }
    | yy_STRESS yy_ID yy_EOL                     { P->stress = std::strncmp($2, "Yes", 3) == 0; }
    | yy_INCIDENT_PRESSURE yy_ID yy_EOL          { st_incident_pressure(state, $2); }
    | yy_SCALE number yy_EOL                     { P->scale = static_cast<float>($2); }
    ;

transient_method
    : yy_CENTRAL { $$ = TRANSIENT_CENTRAL; }
    | yy_NEWMARK { $$ = TRANSIENT_NEWMARK; }
    | yy_WILSON  { $$ = TRANSIENT_WILSON; }
    ;

/* ---------------------------------------------------------- 2: frequency intervals */

intervals
    : %empty
    | intervals interval_statement
    ;

interval_statement
    : yy_INTERVAL yy_INTEGER yy_EOL                 { st_interval(state, $2); }
    | yy_TYPE yy_INTERVAL_TYPE yy_EOL               { st_interval_type(state, $2); }
    | yy_FREQUENCY number yy_EOL                    { st_interval_value(state, 0, $2); }
    | yy_MIN_FREQUENCY number yy_EOL                { st_interval_value(state, 1, $2); }
    | yy_MAX_FREQUENCY number yy_EOL                { st_interval_value(state, 2, $2); }
    | yy_NUMBER_OF_FREQUENCIES number yy_EOL        { st_interval_value(state, 3, $2); }
    | yy_WEIGHT number yy_EOL                       { st_interval_value(state, 4, $2); }
    ;

/* ---------------------------------------------------------- 3, 4, 5: mesh */

nodes_title
    : yy_NUMBER yy_NODES yy_INTEGER yy_EOL { CHECK_STATEMENT(st_number_nodes(state, $3), @1.first_line); }
    ;

nodes
    : %empty
    | nodes yy_NODE yy_INTEGER yy_FLOAT yy_FLOAT yy_FLOAT yy_EOL { st_node(state, $3, $4, $5, $6); }
    | nodes yy_NODE yy_INTEGER yy_FLOAT yy_FLOAT yy_EOL          { st_node(state, $3, $4, $5, 0.0); }
    ;

elements_title
    : yy_NUMBER yy_ELEMENTS yy_INTEGER yy_EOL {
        CHECK_STATEMENT(st_number_elements(state, $3), @1.first_line);
    }
    ;

elements
    : %empty
    | elements yy_ELEMENT yy_INTEGER yy_INTEGER node_list yy_EOL {
        CHECK_STATEMENT(st_element(state, $3, $4), @2.first_line);
    }
    ;

local_axes
    : %empty
    | local_axes yy_LOCALAXES yy_INTEGER number number number number number number yy_EOL {
        st_localaxes(state, $4, $5, $6, $7, $8, $9);
    }
    ;

/* ---------------------------------------------------------- 6: materials */

materials
    : %empty
    | materials material_statement
    ;

material_statement
    : yy_MATERIAL yy_INTEGER yy_EOL          { st_material(state); }
    | yy_NAME yy_ID yy_EOL                   { CHECK_STATEMENT(st_material_name(state, $2), @2.first_line); }
    | yy_TYPE yy_MATERIAL_TYPE yy_EOL        { st_material_type(state, $2); }
    | yy_SYMMETRY_CLASS yy_SYM_CLASS yy_EOL  { st_symmetry_class(state, $2); }
    | material_key number yy_EOL             { st_material_value(state, static_cast<material_field>($1), $2); }
    | s_e_key number yy_EOL                  { st_compliance(state, $1, $2); }
    | d_key number yy_EOL                    { st_piezo_constant(state, $1, $2); }
    | eps_t_key number yy_EOL                { st_permittivity(state, $1, $2); }
    | yy_THERMAL_CONDUCTIVITY number number number yy_EOL { st_thermal_conductivity(state, $2, $3, $4); }
    ;

material_key
    : yy_YOUNGS_MODULUS  { $$ = MF_YOUNGS_MODULUS; }
    | yy_POISSON_RATIO   { $$ = MF_POISSON_RATIO; }
    | yy_DENSITY         { $$ = MF_DENSITY; }
    | yy_E_DP            { $$ = MF_E_DP; }
    | yy_NU_DP           { $$ = MF_NU_DP; }
    | yy_E11S_E0         { $$ = MF_E11S; }
    | yy_E33S_E0         { $$ = MF_E33S; }
    | yy_DELTA_M         { $$ = MF_DELTA_M; }
    | yy_DELTA_P         { $$ = MF_DELTA_P; }
    | yy_DELTA_D         { $$ = MF_DELTA_D; }
    | yy_S11H            { $$ = MF_S11H; }
    | yy_S12H            { $$ = MF_S12H; }
    | yy_S13H            { $$ = MF_S13H; }
    | yy_S33H            { $$ = MF_S33H; }
    | yy_S44H            { $$ = MF_S44H; }
    | yy_MU11S_MU0       { $$ = MF_MU11S; }
    | yy_MU33S_MU0       { $$ = MF_MU33S; }
    | yy_BULK_MODULUS    { $$ = MF_BULK_MODULUS; }
    | yy_COMP_DP         { $$ = MF_COMP_DP; }
    | yy_PERMEABILITY    { $$ = MF_PERMEABILITY; }
    | yy_SPECIFIC_HEAT   { $$ = MF_SPECIFIC_HEAT; }
    ;

s_e_key
    : yy_S11E { $$ = 0; }
    | yy_S12E { $$ = 1; }
    | yy_S13E { $$ = 2; }
    | yy_S14E { $$ = 3; }
    | yy_S15E { $$ = 4; }
    | yy_S16E { $$ = 5; }
    | yy_S21E { $$ = 6; }
    | yy_S22E { $$ = 7; }
    | yy_S23E { $$ = 8; }
    | yy_S24E { $$ = 9; }
    | yy_S25E { $$ = 10; }
    | yy_S26E { $$ = 11; }
    | yy_S31E { $$ = 12; }
    | yy_S32E { $$ = 13; }
    | yy_S33E { $$ = 14; }
    | yy_S34E { $$ = 15; }
    | yy_S35E { $$ = 16; }
    | yy_S36E { $$ = 17; }
    | yy_S41E { $$ = 18; }
    | yy_S42E { $$ = 19; }
    | yy_S43E { $$ = 20; }
    | yy_S44E { $$ = 21; }
    | yy_S45E { $$ = 22; }
    | yy_S46E { $$ = 23; }
    | yy_S51E { $$ = 24; }
    | yy_S52E { $$ = 25; }
    | yy_S53E { $$ = 26; }
    | yy_S54E { $$ = 27; }
    | yy_S55E { $$ = 28; }
    | yy_S56E { $$ = 29; }
    | yy_S61E { $$ = 30; }
    | yy_S62E { $$ = 31; }
    | yy_S63E { $$ = 32; }
    | yy_S64E { $$ = 33; }
    | yy_S65E { $$ = 34; }
    | yy_S66E { $$ = 35; }
    ;
d_key
    : yy_D11 { $$ = 0; }
    | yy_D12 { $$ = 1; }
    | yy_D13 { $$ = 2; }
    | yy_D14 { $$ = 3; }
    | yy_D15 { $$ = 4; }
    | yy_D16 { $$ = 5; }
    | yy_D21 { $$ = 6; }
    | yy_D22 { $$ = 7; }
    | yy_D23 { $$ = 8; }
    | yy_D24 { $$ = 9; }
    | yy_D25 { $$ = 10; }
    | yy_D26 { $$ = 11; }
    | yy_D31 { $$ = 12; }
    | yy_D32 { $$ = 13; }
    | yy_D33 { $$ = 14; }
    | yy_D34 { $$ = 15; }
    | yy_D35 { $$ = 16; }
    | yy_D36 { $$ = 17; }
    ;
eps_t_key
    : yy_E11T_E0 { $$ = 0; }
    | yy_E12T_E0 { $$ = 1; }
    | yy_E13T_E0 { $$ = 2; }
    | yy_E21T_E0 { $$ = 3; }
    | yy_E22T_E0 { $$ = 4; }
    | yy_E23T_E0 { $$ = 5; }
    | yy_E31T_E0 { $$ = 6; }
    | yy_E32T_E0 { $$ = 7; }
    | yy_E33T_E0 { $$ = 8; }
    ;

/* ---------------------------------------------------------- 7, 8, 9: conditions on nodes */

displacements
    : %empty
    | displacements displacement_definition displacement_nodes
    ;

displacement_definition
    : yy_CONDITION_DISPLACEMENT displacement_axis displacement_axis displacement_axis yy_EOL {
        const axis_operands axes[3] = {$2, $3, $4};
        st_displacement_definition(state, false, axes);
    }
    | yy_CONDITION_ROTATION displacement_axis displacement_axis displacement_axis yy_EOL {
        const axis_operands axes[3] = {$2, $3, $4};
        st_displacement_definition(state, true, axes);
    }
    ;

displacement_axis
    : yy_ID number number yy_INTEGER { $$ = axis_operands{$1, $2, $3, $4}; }
    ;

displacement_nodes
    : node_list yy_EOL { st_displacement_nodes(state); }
    ;

point_forces
    : %empty
    | point_forces point_force_definition point_force_nodes
    ;

point_force_definition
    : yy_POINT_FORCE force_axis force_axis force_axis yy_EOL {
        const axis_operands axes[3] = {$2, $3, $4};
        st_point_force_definition(state, axes);
    }
    ;

force_axis
    : yy_ID number number { $$ = axis_operands{$1, $2, $3, 0}; }
    ;

point_force_nodes
    : node_list yy_EOL { st_point_force_nodes(state); }
    ;

potentials
    : %empty
    | potentials yy_CONDITION_POTENTIAL yy_INTEGER yy_ID number number yy_INTEGER
      number number number yy_ID number number number yy_EOL {
        const double loaded[3] = {$8, $9, $10};
        const double wave[3] = {$12, $13, $14};
        CHECK_STATEMENT(st_potential(state, $3, $4, $5, $6, $7, loaded, $11, wave), @2.first_line);
    }
    ;

/* ---------------------------------------------------------- 10, 11, 12: faces and polarizations */

radiating_faces
    : %empty
    | radiating_faces yy_ELEM_RADIATING yy_INTEGER node_list yy_EOL {
        CHECK_STATEMENT(st_radiating(state, $3), @2.first_line);
    }
    ;

polarizations
    : %empty
    | polarizations yy_ELEM_POLARIZATION yy_INTEGER yy_INTEGER yy_ID yy_EOL {
        CHECK_STATEMENT(st_polarization(state, $3, $4, $5), @2.first_line);
    }
    ;

pressure_faces
    : %empty
    | pressure_faces yy_ELEM_PRESSURE yy_INTEGER yy_ID number number yy_INTEGER node_list yy_EOL {
        CHECK_STATEMENT(st_pressure(state, $3, $4, $5, $6, $7), @2.first_line);
    }
    ;

/* ---------------------------------------------------------- 13, 14: magnetic potentials, inductors */

magnetic_potentials
    : %empty
    | magnetic_potentials yy_CONDITION_MAGNETIC_POTENTIAL yy_INTEGER yy_ID number number yy_INTEGER yy_EOL {
        st_magnetic_potential(state, $3, $4, $5, $6, $7);
    }
    ;

inductors
    : %empty
    | inductors yy_INDUCTOR yy_ID number number number number number number number number number
      yy_INTEGER number number number number number number yy_ID number number yy_EOL {
        const double reals[15] = {$4, $5, $6, $7, $8, $9, $10, $11, $12,
                                  $14, $15, $16, $17, $18, $19};
        CHECK_STATEMENT(st_inductor(state, $3, reals, $13, $20, $21, $22), @2.first_line);
    }
    ;

/* ---------------------------------------------------------- 15 to 19: springs, BEM, shells, impedance, convection */

line_springs
    : %empty
    | line_springs yy_ELEM_LINE_SPRING yy_INTEGER number yy_EOL {
        CHECK_STATEMENT(st_line_spring(state, $3, $4), @2.first_line);
    }
    ;

bem_faces
    : %empty
    | bem_faces yy_ELEM_BEM yy_INTEGER node_list yy_EOL { CHECK_STATEMENT(st_bem(state, $3), @2.first_line); }
    ;

elastic_shells
    : %empty
    | elastic_shells yy_ELEM_ELASTIC_SHELL yy_INTEGER number number number yy_INTEGER yy_INTEGER
      node_list yy_EOL {
        CHECK_STATEMENT(st_elastic_shell(state, $3, $4, $5, $6, $7, $8), @2.first_line);
    }
    ;

impedance_faces
    : %empty
    | impedance_faces yy_ELEM_IMPEDANCE yy_INTEGER number number number number number number
      yy_INTEGER number number number number number number yy_INTEGER node_list yy_EOL {
        const double first[6] = {$4, $5, $6, $7, $8, $9};
        const double second[6] = {$11, $12, $13, $14, $15, $16};
        CHECK_STATEMENT(st_impedance(state, $3, first, $10, second, $17), @2.first_line);
    }
    ;

convection_faces
    : %empty
    | convection_faces yy_ELEM_CONVECTION number number yy_INTEGER node_list yy_EOL {
        CHECK_STATEMENT(st_convection(state, $3, $4, $5), @2.first_line);
    }
    ;

/* ---------------------------------------------------------- 20, 21, 22 */

temperatures
    : %empty
    | temperatures yy_CONDITION_TEMPERATURE yy_INTEGER yy_ID number yy_INTEGER yy_EOL {
        st_temperature(state, $3, $4, $5, $6);
    }
    ;

symmetries
    : %empty
    | symmetries yy_CONDITION_SYMMETRY yy_INTEGER yy_EOL { st_symmetry(state, $3); }
    ;

element_properties
    : %empty
    | element_properties yy_ELEM_PROPERTIES yy_INTEGER yy_FLOAT yy_FLOAT yy_FLOAT yy_EOL { }
    ;

%%

// "parse error", then the tokens the parser would have accepted when there
// are fewer than five of them; the end of the input is shown as "$".
static int yyreport_syntax_error(const yypcontext_t *context, reader_state &state, void *) {
    note_error_line(state, yypcontext_location(context)->first_line);
    yysymbol_kind_t expected[4];
    int count = yypcontext_expected_tokens(context, expected, 4);
    if (count < 0) count = 0;
    std::string text = "parse error";
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? ", expecting `" : " or `";
        text += expected[i] == YYSYMBOL_YYEOF ? "$" : yysymbol_name(expected[i]);
        text += '\'';
    }
    text += '\n';
    std::fputs(text.c_str(), stdout);
    return 0;
}

static void statement_error(reader_state &state, const std::string &message, int line) {
    note_error_line(state, line);
    std::fputs(message.c_str(), stdout);
    std::fputc('\n', stdout);
}

// Only reached when the parser stack cannot grow any more.
static void daterror(DATLTYPE *location, reader_state &state, void *, const char *message) {
    note_error_line(state, location->first_line);
    if (std::strcmp(message, "memory exhausted") == 0) message = "parser stack overflow";
    std::fputs(message, stdout);
    std::fputc('\n', stdout);
}

// The size of what is left to read in the stream, or -1 when the stream
// cannot tell (a pipe).
static long remaining_size(std::FILE *stream) {
    const long here = std::ftell(stream);
    if (here < 0) return -1;
    if (std::fseek(stream, 0, SEEK_END) != 0) {
        std::clearerr(stream);
        return -1;
    }
    const long end = std::ftell(stream);
    if (std::fseek(stream, here, SEEK_SET) != 0) std::clearerr(stream);
    return end < here ? -1 : end - here;
}

read_result read_dat(std::FILE *stream, problem &p) {
    // Every read has its own state and scanner: nothing is left from, or
    // shared with, another read.
    reader_state state;
    state.p = &p;
    const long size = remaining_size(stream);
    state.count_limit = size >= 0 ? size : UNKNOWN_STREAM_COUNT_LIMIT;
    state.nIntList.reserve(64);
    data_scanner scanner(stream, state);

    const int status = datparse(state, scanner.handle());
    read_result result;
    result.ok = status == 0;
    // Every failure of the parse has noted its line.
    if (!result.ok) result.line = state.error_line > 0 ? state.error_line : state.line;
    return result;
}
