// The in-memory problem model of the converter: one `problem` record with
// the job's settings, summary flags and one table per kind of object.
//
// A table owns its records; a record's position is its index, and every
// index stored inside a record is 0-based.  Node and element numbers in the
// data file are 1-based: node n sits at index n - 1 of `nodes`.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gnfo/fatal.h"
#include "gnfo/gnfo_interval.h"
#include "prepconv/model/material.h"
#include "prepconv/model/record_pool.h"

// A growable table of owned records.  Tables filled by index are first given
// their final length (new slots are null) and filled with add_elem_to_array.
template <class T>
using table = std::vector<std::unique_ptr<T>>;

// ---------------------------------------------------------------- element kinds

enum element_kind {
    SPRI02 = 0, LINE03 = 1, SHEL03 = 2, SHEL06 = 3, SHEL08 = 4, LINE06 = 5, TRIA06 = 6,
    QUAD08 = 7, TETR10 = 8, PYRA13 = 9, PRIS15 = 10, QUAD16 = 11, HEXA20 = 12,
};
constexpr int NUMBER_OF_ELEMENT_KINDS = 13;

// Surface kinds of pressure, interface, radiating, BEM, impedance and
// convection faces.
enum surface_kind { SURFACE_3_NODES = 0, SURFACE_6_NODES = 1, SURFACE_8_NODES = 2 };

struct problem;
// Node count of an element kind; 0 for an unknown kind.  A spring has the
// three nodes of the data file here.
int give_the_number_of_nodes_of_an_element(int kind);
// The same in a model: its springs have the model's spring node count, 3
// as read, 2 once their middle nodes are removed.
int give_the_number_of_nodes_of_an_element(const problem &p, int kind);
// Solver and GiD names of a kind, or nullptr.
const char *give_the_name_of_element_for_voran(int kind);
const char *give_the_name_of_element_for_gid(int kind);
// Kind whose solver name equals the text, among the kinds the data file can
// name; 0 for any other text.
int give_the_type_of_an_element(const char *voran_name);
// 3, 6, 8 nodes for surface kinds 0, 1, 2; 0 otherwise.
int give_the_number_of_nodes_of_a_pressure_element(int surface_kind);
// 1 for 6 nodes, 2 for 8 nodes, 0 otherwise.
int give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(int count);

// ---------------------------------------------------------------- records

// Result data that may be attached to a node (kinds 0..8 with 6, 3, 1, 3,
// 3, 3, 1, 1, 9 components).  The converter itself attaches none.
struct node_data {
    std::array<std::unique_ptr<std::vector<std::vector<float>>>, 9> values;
};

// Nodes and elements, of which a model may hold millions, come from pools.
struct node {
    float x = 0, y = 0, z = 0;
    std::unique_ptr<node_data> data;

    static void *operator new(std::size_t size) { return pooled_new<node>(size); }
    static void operator delete(void *p, std::size_t size) noexcept { pooled_delete<node>(p, size); }
};

struct element {
    int type = 0;
    int material = -1;
    int property = -1;
    int number = 0;           // the element's number in the data file (messages only)
    std::vector<int> nodes;   // node numbers (1-based while read, 0-based once the writer converts)

    static void *operator new(std::size_t size) { return pooled_new<element>(size); }
    static void operator delete(void *p, std::size_t size) noexcept { pooled_delete<element>(p, size); }
};

enum condition_kind {
    CONDITION_UNDEFINED = 0,
    DISPLACEMENT_X = 1, DISPLACEMENT_Y = 2, DISPLACEMENT_Z = 3,
    ROTATION_X = 4, ROTATION_Y = 5, ROTATION_Z = 6,
    PRESSURE = 7, ELECTRIC_POTENTIAL = 8, MAGNETIC_POTENTIAL = 9,
    INDUCTOR = 10, TEMPERATURE = 11, SYMMETRY = 12,
};

enum condition_mode {
    MODE_UNDEFINED = 0,
    MODE_FORCED = 1, MODE_CLAMPED = 2, MODE_GROUND = 3, MODE_FLOATING = 4,
    MODE_LOADED = 5, MODE_TRANSIENT = 6,
    // Inductors: an inductor whose excitation is not read yet, a uniform
    // field (driven by its current), and coils driven by a current or a
    // voltage (the solver's flux load).
    MODE_INDUCTOR = 7, MODE_UNIFORM_FIELD = 8, MODE_CURRENT = 9, MODE_VOLTAGE = 10,
};

// Transient excitation of a potential; its parameters are kept in the
// condition's real and imaginary parts.
enum waveform_code {
    WAVEFORM_NONE = 0, WAVEFORM_SINE = 1, WAVEFORM_RAISED_COSINE = 2, WAVEFORM_STEP = 3,
    WAVEFORM_PULSE = 4, WAVEFORM_EXTERNAL = 5,
};

enum inductor_shape_code {
    INDUCTOR_SHAPE_NONE = 0, INDUCTOR_UNIFORM_FIELD = 1, INDUCTOR_CYLINDRICAL = 2, INDUCTOR_RECTANGULAR = 3,
};

struct pressure_element {
    int type = 0;
    int number = 0;           // the GiD element number of its statement (messages only)
    std::vector<int> nodes;   // twice the kind's node count: the structural nodes, then the pressure nodes
    condition_mode mode = MODE_UNDEFINED;   // of the pressure conditions it gives its pressure nodes
    float real = 0, imag = 0;
    int group = 0;
};

struct interface_element {
    int type = 0;
    std::vector<int> nodes;   // twice the kind's node count: both sides of the interface
};

struct radiating_element {
    int type = 0;
    int number = 0;           // the GiD element number of its statement (messages only)
    int material = -1;
    std::vector<int> nodes;
};

struct bem_element {
    int type = 0;
    int number = 0;           // the GiD element number of its statement (messages only)
    int material = -1;        // unused for boundary-element faces
    std::vector<int> nodes;
};

struct impedance_element {
    int type = 0;
    int number = 0;           // the GiD element number of its statement (messages only)
    int material = -1;
    int property = -1;
    std::vector<int> nodes;
};

struct convection_element {
    int type = 0;
    int number = 0;           // the GiD element number of its statement (messages only)
    int material = -1;
    int property = -1;
    std::vector<int> nodes;
};

// Elements of one kind, material and property, with the distinct node
// records they use in order of first use.  Refers to records owned by the
// problem's `elements` and `nodes`.
struct group_of_elements {
    int type = 0;
    int material = -1;
    int property = -1;
    std::vector<node *> nodes;
    std::vector<element *> elements;
};

enum property_kind {
    PROPERTY_POLARIZATION = 1, PROPERTY_LINE_SPRING = 2, PROPERTY_SHELL = 3,
    PROPERTY_IMPEDANCE = 4, PROPERTY_CONVECTION = 5,
};

struct property {
    int kind = 0;
    int polarization = 0;         // 1 Cartesian, 2 cylindrical, 3 spherical
    int axes = -1;                // index into axes_defs
    int geometry_number = -1;     // number given by the solver-file writer
    float thickness = 0;
    float stiffness = 0;
    int impedance_n1 = 0, impedance_n2 = 0;
    float impedance_r[12] = {};
    float convection_h = 0, convection_t = 0;
    float shell_radius = 0;
};

struct condition {
    int node = -1;                // 0-based node index
    condition_kind kind = CONDITION_UNDEFINED;
    float real = 0, imag = 0;
    condition_mode mode = MODE_UNDEFINED;
    int group = -1;
    float loaded[3] = {};
    waveform_code waveform = WAVEFORM_NONE;
    inductor_shape_code inductor_shape = INDUCTOR_SHAPE_NONE;
    // The 16 words of an inductor definition, in data-file order: the unit
    // direction d1 d2 d3, six reals a1..a6, one integer k, six reals b1..b6.
    float inductor_direction[3] = {};
    float inductor_a[6] = {};
    int inductor_k = 0;
    float inductor_b[6] = {};
};

struct loading {
    int node = -1;                // 0-based node index
    int direction = 0;            // 1 X, 2 Y, 3 Z
    float real = 0, imag = 0;
};

struct axes_def {
    bool used = false;
    float origin[3] = {};
    float cartesian[4] = {};      // orientation angles in degrees, fourth value 0
    float cylindrical[4] = {};
};

// The stored properties by value, for add_property_shared: a model where
// every element has its own local axes, or every convection face its own
// coefficient, holds as many properties as elements, too many to compare
// one by one with each new one.  Keys hold every field, with -0 as 0; a
// property holding a NaN equals no other and is not indexed.
struct property_index {
    using key = std::array<std::uint32_t, 23>;
    struct key_hash {
        std::size_t operator()(const key &k) const noexcept;
    };
    std::unordered_map<key, int, key_hash> first;   // the first stored property of each value
    std::size_t indexed = 0;                          // properties[0, indexed) are in `first`
};

enum analysis_code {
    ANALYSIS_UNDEFINED = 0, ANALYSIS_STATIC = 1, ANALYSIS_MODAL = 2, ANALYSIS_MODAL_RESANTIRES = 3,
    ANALYSIS_HARMONIC = 4, ANALYSIS_TRANSIENT = 5, ANALYSIS_HARMONIC_LOSSES = 6,
};

// The class of a two-dimensional model.
enum class_2d_code {
    CLASS_UNDEFINED = 0, CLASS_AXISYMMETRIC = 1, CLASS_PLSTRESS = 2, CLASS_PLSTRAIN = 3,
    CLASS_PROPAGATION = 4, CLASS_FOURIER = 5,
};

// What the solver takes for the pressure of an incident wave.
enum incident_pressure_code { INCIDENT_NONE = 0, INCIDENT_SCATTERED = 1, INCIDENT_TOTAL = 2 };

enum transient_method_code {
    TRANSIENT_UNDEFINED = 0, TRANSIENT_CENTRAL = 1, TRANSIENT_NEWMARK = 2, TRANSIENT_WILSON = 3,
};

struct problem {
    int precision = 1;            // 0 single, 1 double
    class_2d_code class_2d = CLASS_UNDEFINED;
    analysis_code analysis = ANALYSIS_UNDEFINED;
    incident_pressure_code incident_pressure = INCIDENT_NONE;
    transient_method_code transient_method = TRANSIENT_UNDEFINED;
    int printing = 0;
    int ndime = 3;
    bool planar = false;
    bool losses = false;
    bool stress = false;
    bool has_piezoelectric = false;
    bool has_magnetostrictive = false;
    bool has_inductors = false;
    bool has_bem = false;
    bool has_impedance = false;
    bool thermal = false;
    int number_of_modes = 0;
    float radius = 0;
    float center[3] = {};
    float scale = 1.0f;
    int number_of_time_steps = 0;
    int transient_n1 = 0, transient_n2 = 0;
    float transient_p1 = 0, transient_p2 = 0, transient_p3 = 0, transient_p4 = 0;

    table<node> nodes;
    table<element> elements;
    table<pressure_element> pressure_elements;
    table<interface_element> interface_elements;
    table<radiating_element> radiating_elements;
    table<bem_element> bem_elements;
    table<impedance_element> impedance_elements;
    table<convection_element> convection_elements;
    table<group_of_elements> groups_of_elements;
    table<property> properties;
    table<axes_def> axes_defs;
    table<material> materials;
    table<condition> conditions;
    table<loading> loadings;
    table<interval> intervals;

    // Filled by add_property_shared while the data file is read (the
    // properties do not change before the writer numbers them).
    property_index property_lookup;

    // Nodes of a spring element: 3 as GiD meshes it, 2 once remove_nodes
    // has taken the middle nodes out.
    int spring_nodes = 3;
};

// ---------------------------------------------------------------- constructors

// A fresh problem with the defaults above.
std::unique_ptr<problem> new_problem();
// Releases every record of the problem (the tables own them).
void free_problem(std::unique_ptr<problem> &p);

std::unique_ptr<node> new_node(float x, float y, float z);
std::unique_ptr<node> new_node_with_data(float x, float y, float z);
std::unique_ptr<node_data> new_node_data();
// Appends a copy of `value` (as many floats as the kind has components) to
// the node's data of that kind; kinds outside 0..8 or a node without data
// are left alone.
void add_data_to_node(int kind, node &n, const float *value);

std::unique_ptr<element> new_element(int kind);
std::unique_ptr<pressure_element> new_pressure_element(int surface_kind);
std::unique_ptr<interface_element> new_interface_element(int surface_kind);
std::unique_ptr<radiating_element> new_radiating_element(int surface_kind);
std::unique_ptr<bem_element> new_bem_element(int surface_kind);
std::unique_ptr<impedance_element> new_impedance_element(int surface_kind);
std::unique_ptr<convection_element> new_convection_element(int surface_kind);
std::unique_ptr<property> new_property();
std::unique_ptr<loading> new_loading();
std::unique_ptr<condition> new_condition();
std::unique_ptr<group_of_elements> new_group_of_elements(int kind);
std::unique_ptr<material> new_material();

// Local axes from three angles (radians) and an origin: the Cartesian and
// cylindrical orientation angles in degrees, cleaned to hundredths.
std::unique_ptr<axes_def> new_axes_def(float t1, float t2, float t3, float x, float y, float z);
// Radians to degrees through a 32-bit float; below 0.01 degree in magnitude
// gives 0; then rounded downwards to hundredths.
float TransformAndClean(double radians);

// Index of the first stored property equal to the candidate in every field
// (floats by exact equality), or -1.
int is_this_property_exist(const table<property> &properties, const property &candidate);
// Stores the candidate unless an equal property exists; returns the index of
// the stored or the matching property.
int add_property_shared(problem &p, std::unique_ptr<property> candidate);

// Appends the element to the group and each of its nodes not yet in the
// group's node list (by identity).  The element's node numbers must already
// be 0-based indices into the problem's node table.
void add_element_to_group_of_elements(group_of_elements &group, element &e, problem &p);

// Stores the record in the existing slot `index` of a table filled by index.
// An index outside the table stores nothing and prints "Can't add elem".
template <class T>
void add_elem_to_array(table<T> &t, std::unique_ptr<T> record, long index) {
    if (index < 0 || static_cast<unsigned long>(index) >= t.size()) {
        std::fputs("Can't add elem\n", stdout);
        return;
    }
    t[static_cast<std::size_t>(index)] = std::move(record);
}

// Opens a file or stops the program with "Could not open the file : %s".
file_ptr file_opening(const std::string &path, const char *mode);
