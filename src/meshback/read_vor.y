/* Grammar of the part of the solver input file that meshback reads: any
   keyword lines, NODES with one line per node, ELEMENTS with the element
   groups, END, and any lines after it.

   A run of the parser stops at the first syntax error; the reader then
   starts a new run on the next line, in the section where the error was.
   The run learns that section from a token of its own that the reader puts
   before the input (yy_RESUME_...): the rules it starts are the rest of
   the file as seen from inside that section, built so that every error
   gives the message that the first run would give at the same place. */

%define api.prefix {vor}
%define api.pure full
%define parse.error custom
%parse-param {vor_reader &reader} {vor_scanner &scanner}
%lex-param {vor_scanner &scanner}

%code requires {
#include <string>

#include "meshback/read_vor.h"

class vor_scanner;

/* A number token: its value as a real (atof) and, for integers, as an int
   when it fits. */
struct vor_number {
    double real;
    int value;
    bool fits;
};

/* The tokens whose line a record keeps carry it in their value: the
   keyword or word that opens an element group, and the line end of an
   element.  The parser keeps no other positions. */
struct vor_keyword {
    int index;
    int line;
};

struct vor_word {
    std::string *text;
    int line;
};
}

%code {
#include <cstdio>

#include "meshback/read_vor_scanner.h"
#include "meshback/type_table.h"

void vorerror(vor_reader &reader, vor_scanner &scanner, const char *message);

/* Left-recursive lists keep the stack shallow; a deeper stack means a broken
   file. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

/* The routines of the actions that run once per group header or error are
   kept out of the parser's loop (cold, never inlined): inlined, their code
   makes the compiler keep the loop's values on the stack instead of in
   registers, which every token pays for. */
#define VOR_COLD __attribute__((cold, noinline))

namespace {

VOR_COLD void start_group(vor_reader &reader, int keyword, std::string *material, int line) {
    std::unique_ptr<std::string> name(material);
    add_group(reader, keyword, name ? lookup_material(reader, *name) : 0, line);
}

/* A record of the element line that cannot be stored: the message, then the
   parse error of the state the line is in (an integer or the line end is
   expected). */
VOR_COLD void element_line_error(vor_reader &reader, const char *message, int line) {
    std::printf("%s\n", message);
    const char *expected[] = {"yy_INTEGER", "yy_EOL"};
    print_parse_error(expected, 2, line);
    ++reader.errors;
    reader.stop = vor_stop::in_line;
}

}  // namespace
}

%union {
    vor_number number;
    vor_word word;
    vor_keyword keyword;
    int line;
}

%token yy_NODES yy_ELEMENTS yy_END
%token <keyword> yy_LINE03R yy_LINE03Z yy_LINE06I yy_TRIA06E yy_TRIA06F yy_TRIA06G yy_TRIA06M
%token <keyword> yy_TRIA06P yy_TRIA06R yy_TRIA06Z yy_QUAD08C yy_QUAD08E yy_QUAD08F yy_QUAD08G
%token <keyword> yy_QUAD08M yy_QUAD08P yy_QUAD08R yy_QUAD08Z yy_TETR10E yy_TETR10F yy_TETR10G
%token <keyword> yy_TETR10M yy_TETR10P yy_PRIS15E yy_PRIS15F yy_PRIS15G yy_PRIS15M yy_PRIS15P
%token <keyword> yy_HEXA20C yy_HEXA20E yy_HEXA20F yy_HEXA20G yy_HEXA20M yy_HEXA20P yy_QUAD16I
%token <keyword> yy_QUAD16M yy_TRIA12I
%token <keyword> yy_FACE08E yy_PLAT06E yy_PLAT08E yy_PYRA13E yy_PYRA13F yy_PYRA13G yy_PYRA13M
%token <keyword> yy_PYRA13P yy_SHEL03E yy_SHEL06C yy_SHEL08C yy_SPRI02E yy_TRIL06P yy_TRIL08P
%token <number> yy_INTEGER yy_FLOAT
%token <word> yy_ID
%token <line> yy_EOL
/* Put by the reader before the rest of the input after an error: go on in
   the nodes section, in the current element group, after END, or at an
   ELEMENTS keyword already read. */
%token yy_RESUME_NODES yy_RESUME_ELEMENTS yy_RESUME_TRAILER yy_RESUME_AT_ELEMENTS

%nterm <keyword> keyword

%initial-action {
    if (reader.resume != 0) yychar = reader.resume;
}

%destructor { delete $$.text; } <word>

%%

start
    : header_list nodes elements header_list
    | yy_RESUME_NODES resumed_nodes elements header_list
    | yy_RESUME_ELEMENTS resumed_groups end_of_elements header_list
    | yy_RESUME_TRAILER header_list
    | yy_RESUME_AT_ELEMENTS elements_rest header_list
    ;

/* Keyword lines before NODES and the condition lines after END. */
header_list
    : %empty
    | header_list header
    ;

header
    : yy_INTEGER
    | yy_FLOAT
    | yy_ID       { delete $1.text; }
    | yy_EOL
    ;

nodes
    : yy_NODES yy_EOL { reader.mesh.nodes.clear(); reader.section = vor_section::nodes; } node_coord_list
    ;

resumed_nodes
    : node_coord_list
    ;

node_coord_list
    : %empty
    | node_coord_list node
    ;

/* Two or three coordinates, each an integer or a real.  Every combination
   is written out, so that a coordinate costs the parser no reduction of its
   own; the tokens expected at each point of the line are the same. */
node
    : yy_INTEGER yy_INTEGER yy_EOL             { reader.mesh.nodes.push_back({$1.real, $2.real, 0.0}); }
    | yy_INTEGER yy_FLOAT   yy_EOL             { reader.mesh.nodes.push_back({$1.real, $2.real, 0.0}); }
    | yy_FLOAT   yy_INTEGER yy_EOL             { reader.mesh.nodes.push_back({$1.real, $2.real, 0.0}); }
    | yy_FLOAT   yy_FLOAT   yy_EOL             { reader.mesh.nodes.push_back({$1.real, $2.real, 0.0}); }
    | yy_INTEGER yy_INTEGER yy_INTEGER yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_INTEGER yy_INTEGER yy_FLOAT   yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_INTEGER yy_FLOAT   yy_INTEGER yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_INTEGER yy_FLOAT   yy_FLOAT   yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_FLOAT   yy_INTEGER yy_INTEGER yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_FLOAT   yy_INTEGER yy_FLOAT   yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_FLOAT   yy_FLOAT   yy_INTEGER yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    | yy_FLOAT   yy_FLOAT   yy_FLOAT   yy_EOL  { reader.mesh.nodes.push_back({$1.real, $2.real, $3.real}); }
    ;

elements
    : yy_ELEMENTS elements_rest
    ;

elements_rest
    : yy_EOL { reader.mesh.groups.clear(); reader.section = vor_section::elements; } element_group_list end_of_elements
    ;

end_of_elements
    : yy_END { reader.section = vor_section::trailer; }
    ;

/* The groups from the current one (its element lines first) to END. */
resumed_groups
    : resumed_group
    | resumed_groups element_group
    ;

resumed_group
    : element_list
    ;

element_group_list
    : %empty
    | element_group_list element_group
    ;

element_group
    : element_group_header element_list
    ;

/* Keyword, material name and geometry number (not used); keyword and
   material; keyword alone (material 0).  A header whose first word is no
   element keyword (a convection or thermal group, say) opens a group that is
   never exported. */
element_group_header
    : keyword yy_ID yy_INTEGER yy_EOL  { start_group(reader, $1.index, $2.text, $1.line); }
    | keyword yy_ID yy_EOL             { start_group(reader, $1.index, $2.text, $1.line); }
    | keyword yy_EOL                   { start_group(reader, $1.index, nullptr, $1.line); }
    | yy_ID yy_ID yy_INTEGER yy_EOL    { delete $1.text; start_group(reader, -1, $2.text, $1.line); }
    | yy_ID yy_ID yy_EOL               { delete $1.text; start_group(reader, -1, $2.text, $1.line); }
    | yy_ID yy_EOL                     { delete $1.text; start_group(reader, -1, nullptr, $1.line); }
    ;

element_list
    : %empty
    | element_list element
    ;

element
    : int_list yy_EOL {
        vor_group &group = *reader.mesh.groups.back();
        vor_element e;
        e.first = static_cast<std::uint32_t>(group.values.size());
        e.count = reader.line_count;
        e.line = $2;
        group.values.insert(group.values.end(), reader.line_values.begin(),
                            reader.line_values.begin() + reader.line_count);
        group.elements.push_back(e);
        reader.line_count = no_element_line;
    }
    ;

int_list
    : %empty { reader.line_count = 0; }
    | int_list yy_INTEGER {
        /* The integer is the last token read: nothing but this reduction
           can follow it, so the parser reduces without looking ahead. */
        if (reader.line_count == max_int_list) {
            element_line_error(reader, "MAX_INT_LIST reached!", scanner.token_line());
            YYABORT;
        }
        if (!$2.fits) {
            element_line_error(reader, "Integer out of range!", scanner.token_line());
            YYABORT;
        }
        reader.line_values[reader.line_count++] = $2.value;
    }
    ;

keyword
    : yy_LINE03R | yy_LINE03Z | yy_LINE06I | yy_TRIA06E | yy_TRIA06F | yy_TRIA06G | yy_TRIA06M
    | yy_TRIA06P | yy_TRIA06R | yy_TRIA06Z | yy_QUAD08C | yy_QUAD08E | yy_QUAD08F | yy_QUAD08G
    | yy_QUAD08M | yy_QUAD08P | yy_QUAD08R | yy_QUAD08Z | yy_TETR10E | yy_TETR10F | yy_TETR10G
    | yy_TETR10M | yy_TETR10P | yy_PRIS15E | yy_PRIS15F | yy_PRIS15G | yy_PRIS15M | yy_PRIS15P
    | yy_HEXA20C | yy_HEXA20E | yy_HEXA20F | yy_HEXA20G | yy_HEXA20M | yy_HEXA20P | yy_QUAD16I
    | yy_QUAD16M | yy_TRIA12I
    | yy_FACE08E | yy_PLAT06E | yy_PLAT08E | yy_PYRA13E | yy_PYRA13F | yy_PYRA13G | yy_PYRA13M
    | yy_PYRA13P | yy_SHEL03E | yy_SHEL06C | yy_SHEL08C | yy_SPRI02E | yy_TRIL06P | yy_TRIL08P
    ;

%%

static_assert(yy_TRIA12I - yy_LINE03R == element_type_count - 1, "keyword tokens follow the type table");
static_assert(yy_TRIL08P - yy_LINE03R == element_keyword_count - 1, "keyword tokens follow the keyword list");

/* The message of the parser generators of old, which users and scripts know:
   "parse error", then up to four expected tokens, and where it happened. */
VOR_COLD static int yyreport_syntax_error(const yypcontext_t *ctx, vor_reader &reader, vor_scanner &scanner) {
    yysymbol_kind_t expected[4];
    int n = yypcontext_expected_tokens(ctx, expected, 4);
    if (n < 0) n = 0;
    const char *names[4];
    for (int i = 0; i < n; ++i)
        names[i] = expected[i] == YYSYMBOL_YYEOF ? "$" : yysymbol_name(expected[i]);
    print_parse_error(names, n, scanner.token_line());
    ++reader.errors;
    /* In the element section, a state that expects at most two tokens while
       no element line has begun is inside a group header (after its keyword
       or word, its material, its number); between the lines of a group the
       parser expects END or any header word. */
    reader.in_header = reader.line_count == no_element_line && yypcontext_expected_tokens(ctx, nullptr, 0) <= 2;
    switch (yypcontext_token(ctx)) {
    case YYSYMBOL_yy_EOL:
    case YYSYMBOL_YYEOF: reader.stop = vor_stop::line_ended; break;
    case YYSYMBOL_yy_NODES:
        reader.stop = scanner.section_opens_line() ? vor_stop::at_nodes : vor_stop::in_line;
        break;
    case YYSYMBOL_yy_ELEMENTS:
        reader.stop = scanner.section_opens_line() ? vor_stop::at_elements : vor_stop::in_line;
        break;
    default: reader.stop = vor_stop::in_line; break;
    }
    return 0;
}

void vorerror(vor_reader &reader, vor_scanner &scanner, const char *message) {
    /* Only the stack limit reaches here; syntax errors are reported above. */
    std::string text = message;
    if (text == "memory exhausted") text = "parser stack overflow";
    std::printf("%s (line %d)\n", text.c_str(), scanner.token_line());
    ++reader.errors;
    reader.stop = vor_stop::in_line;
}
