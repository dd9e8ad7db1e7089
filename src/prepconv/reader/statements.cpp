/*
 * Carries out the statements of the data file as the parser reduces them. Each st_ function
 * receives the reader_state and either records a setting in the problem or builds a record and
 * appends it to one of its tables. Several values pass between statements through the state.
 * nIntList collects the node numbers of one statement and is cleared by the function that uses
 * them. pint and pmat point at the newest interval and material, so later value statements fill
 * those. The displacement and point-force definitions leave per-axis flags and values in the
 * state, which the matching _nodes function then applies to each listed node. Failures come back
 * as a message string, empty on success; a few cases only print to stdout and go on.
 */
#include "prepconv/reader/statements.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gnfo/portable_trig.h"

namespace {


// Word operands are compared on as many leading characters as the keyword
// has, case-sensitively: "Yes" matches Yes and Yesterday.
bool begins_with(const char *word, const char *keyword) {
    // A word shorter than the keyword never matches: strncmp meets the word's NUL before the
    // keyword's end, so "Fo" does not match Forced.
    return std::strncmp(word, keyword, std::strlen(keyword)) == 0;
}

// The 0-based index of a 1-based number of the data file.  Integers of the
// data file saturate at the 32-bit limits, so the lowest one stays put
// instead of wrapping around.
int index_of(int number) { return number == INT_MIN ? INT_MIN : number - 1; }

// An amplitude and a phase in degrees as a complex value, computed in double
// precision and stored in 32-bit floats.
void amplitude_and_phase(double amplitude, double phase, float &real, float &imag) {
    // Degrees become radians through PI / 180, so a phase of 180 gives an angle of PI. The
    // products are narrowed to float only at the end.
    const double angle = phase * PI / 180.0;
    real = static_cast<float>(amplitude * portable_cos(angle));
    imag = static_cast<float>(amplitude * portable_sin(angle));
}

// A real truncated toward zero; values beyond the 32-bit range saturate.
int truncate_to_int(double v) {
    // NaN is handled first because every comparison with it is false, so it would otherwise reach
    // the cast, which is undefined for NaN.
    if (std::isnan(v)) return 0;
    // Out-of-range doubles are undefined to cast, so the limits are tested first. For example 3e9
    // gives INT_MAX and -2.7 truncates to -2.
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// Surface kind of a face from the length of its node list, or -1.
int surface_kind_of_node_count(std::size_t count) {
    // Only 3, 6 and 8 nodes make a face. The -1 makes each caller return its "Unknown ... type!"
    // message.
    switch (count) {
    case 3: return SURFACE_3_NODES;
    case 6: return SURFACE_6_NODES;
    case 8: return SURFACE_8_NODES;
    default: return -1;
    }
}

// The declaration is separate so that GCC and Clang check every call's arguments against its
// printf format.
std::string printed(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string printed(const char *format, ...) {
    // Messages longer than 255 characters are cut short by vsnprintf, which still ends the text
    // with a NUL.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The element a special-element statement names, or null when the number
// names no element read from the element section.
element *existing_element(reader_state &state, int number) {
    // Numbers below 1 or past the table's size give null. A slot in range that no ELEMENT
    // statement filled holds an empty pointer, so it gives null too.
    const auto &elements = state.p->elements;
    if (number < 1 || static_cast<std::size_t>(number) > elements.size()) return nullptr;
    return elements[static_cast<std::size_t>(number) - 1].get();
}

template <class Face>
void fill_face_nodes(reader_state &state, Face &face) {
    // Copies as many numbers as both the list and face.nodes allow, dropping the rest. The list is
    // then cleared for the next statement.
    for (std::size_t i = 0; i < state.nIntList.size() && i < face.nodes.size(); ++i)
        face.nodes[i] = state.nIntList[i];
    state.nIntList.clear();
}

}  // namespace

const char *keep_word(reader_state &state, const char *text, std::size_t length) {
    // The text is copied with its given length, so it need not end with a NUL and may hold one.
    // The copy's text is returned.
    state.words.emplace_back(text, length);
    return state.words.back().c_str();
}

std::size_t kept_word_length(reader_state &state, const char *word) {
    // For the newest kept word the stored size is used, which counts characters past an embedded
    // NUL. Any other word falls back to strlen, which stops at the first NUL.
    if (!state.words.empty() && state.words.back().c_str() == word) return state.words.back().size();
    return std::strlen(word);
}

bool append_to_node_list(reader_state &state, int value) {
    // A full list refuses the value and returns false; the list keeps what it had.
    if (state.nIntList.size() >= static_cast<std::size_t>(MAX_INT_LIST)) return false;
    state.nIntList.push_back(value);
    return true;
}

// ---------------------------------------------------------------- problem settings

void st_incident_pressure(reader_state &state, const char *word) {
    // Any other word only prints a message, and the setting keeps its earlier value.
    if (begins_with(word, "Scattered"))
        state.p->incident_pressure = INCIDENT_SCATTERED;
    else if (begins_with(word, "Total"))
        state.p->incident_pressure = INCIDENT_TOTAL;
    else
        std::fputs("undefined incident pressure type\n", stdout);
}

void st_transient(reader_state &state, transient_method_code method, int n1, int n2, double p1, double p2, double p3, double p4) {
    problem &p = *state.p;
    // The four reals are stored narrowed to float.
    p.transient_method = method;
    p.transient_n1 = n1;
    p.transient_n2 = n2;
    p.transient_p1 = static_cast<float>(p1);
    p.transient_p2 = static_cast<float>(p2);
    p.transient_p3 = static_cast<float>(p3);
    p.transient_p4 = static_cast<float>(p4);
}

// ---------------------------------------------------------------- intervals

void st_interval(reader_state &state, int number) {
    // Each INTERVAL statement opens a new record. The TYPE and value statements that follow fill
    // the record pint points at.
    state.p->intervals.push_back(std::make_unique<interval>());
    state.pint = state.p->intervals.back().get();
    state.pint->number = number;
}

void st_interval_type(reader_state &state, int type) {
    // A TYPE met before any INTERVAL is ignored, as are the values in st_interval_value.
    if (state.pint) state.pint->type = type;
}

void st_interval_value(reader_state &state, int which, double value) {
    interval *i = state.pint;
    if (!i) return;
    switch (which) {
    case 0: i->frequency = value; break;
    case 1: i->min_frequency = value; break;
    case 2: i->max_frequency = value; break;
    // 0 to 3 select the four fields below; any other code writes the weight. A count such as 10.9
    // is truncated to 10.
    case 3: i->number_of_frequencies = truncate_to_int(value); break;
    default: i->weight = value; break;
    }
}

// ---------------------------------------------------------------- nodes, elements, local axes

// A count the data file cannot back up would only reserve memory for slots
// that stay empty (and a model with empty slots is refused anyway), so it is
// rejected before anything is allocated.
static std::string check_count(reader_state &state, const char *title, int count) {
    // A count passing both tests returns an empty string; the caller treats a non-empty one as the
    // error.
    if (count < 0) return printed("ERROR: %s %d is negative", title, count);
    if (count > state.count_limit)
        return printed("ERROR: %s %d is more than the data file can hold", title, count);
    return {};
}

std::string st_number_nodes(reader_state &state, int count) {
    std::string error = check_count(state, "NUMBER NODES", count);
    if (!error.empty()) return error;
    // Makes count empty slots. Each NODE statement then fills the slot of its number minus one.
    state.p->nodes.resize(static_cast<std::size_t>(count));
    return {};
}

void st_node(reader_state &state, int number, double x, double y, double z) {
    // The subtraction is done in long, so a number of INT_MIN does not overflow int.
    add_elem_to_array(state.p->nodes,
                      new_node(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                      static_cast<long>(number) - 1);
}

std::string st_number_elements(reader_state &state, int count) {
    // Node numbers left from an earlier statement are dropped so they cannot join the first
    // element.
    state.nIntList.clear();
    std::string error = check_count(state, "NUMBER ELEMENTS", count);
    if (!error.empty()) return error;
    state.p->elements.resize(static_cast<std::size_t>(count));
    return {};
}

std::string st_element(reader_state &state, int number, int material_number) {
    int kind;
    // The element kind comes only from how many node numbers the statement listed. For example 10
    // numbers make TETR10 and 7 give the error message.
    switch (state.nIntList.size()) {
    case 3: kind = LINE03; break;
    case 6: kind = TRIA06; break;
    case 8: kind = QUAD08; break;
    case 10: kind = TETR10; break;
    case 15: kind = PRIS15; break;
    case 20: kind = HEXA20; break;
    default: return "Unknown ELEMENT type!";
    }
    auto e = new_element(kind);
    e->nodes = state.nIntList;
    // The material number is 1-based in the file; index_of makes it 0-based, leaving INT_MIN as it
    // is.
    e->material = index_of(material_number);
    e->number = number;
    // The element takes the slot of its number minus one, computed in long like the node's.
    add_elem_to_array(state.p->elements, std::move(e), static_cast<long>(number) - 1);
    state.nIntList.clear();
    return {};
}

void st_localaxes(reader_state &state, double t1, double t2, double t3, double x, double y, double z) {
    // Axes are kept in the order read. ELEM_POLARIZATION refers to one by its 1-based position,
    // and st_polarization checks it against the table's size.
    state.p->axes_defs.push_back(
        new_axes_def(static_cast<float>(t1), static_cast<float>(t2), static_cast<float>(t3),
                     static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}

// ---------------------------------------------------------------- materials

void st_material(reader_state &state) {
    // From here on, material statements fill this record through pmat.
    state.p->materials.push_back(new_material());
    state.pmat = state.p->materials.back().get();
}

std::string st_material_name(reader_state &state, const char *word) {
    if (!state.pmat) return {};
    // The name is the word's first eight characters (a NUL ends it sooner).
    // Line ends and other control characters there would break the solver
    // file's lines; so would a NUL, which cut the name short silently.
    const std::size_t stored = std::min<std::size_t>(kept_word_length(state, word), 8);
    for (std::size_t i = 0; i < stored; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // materials.size() is the 1-based number of the material being named, since both places
        // that add a material point pmat at the newest one.
        if (c < 0x20 || c == 0x7F)
            return printed("ERROR: the NAME of material %d holds a line end or another control character",
                           static_cast<int>(state.p->materials.size()));
    }
    // The check above already rejected a NUL among the stored characters, so this loop reaches the
    // same length unless the word is shorter.
    std::size_t length = 0;
    while (length < 8 && word[length] != '\0') ++length;
    std::string name(word, length);
    // Only ASCII lower-case letters are raised; other bytes pass unchanged.
    for (char &c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    state.pmat->name = name;
    return {};
}

void st_material_type(reader_state &state, int type) {
    if (!state.pmat) return;
    state.pmat->type = type;
    // These flags are only raised here, never cleared, so one such material marks the whole
    // problem.
    if (type == PIEZOELECTRIC || type == PIEZOELECTRIC_LOSSES) state.p->has_piezoelectric = true;
    if (type == MAGNETOSTRICTIVE) state.p->has_magnetostrictive = true;
}

void st_material_value(reader_state &state, material_field field, double v) {
    // Only the thermal flag is raised without a material to fill.
    if (field == MF_SPECIFIC_HEAT && v > 0) state.p->thermal = true;
    material *m = state.pmat;
    if (!m) return;
    switch (field) {
    case MF_YOUNGS_MODULUS: m->youngs_modulus = v; break;
    case MF_POISSON_RATIO: m->poisson_ratio = v; break;
    case MF_DENSITY: m->density = v; break;
    case MF_E_DP: m->e_dp = v; break;
    case MF_NU_DP: m->nu_dp = v; break;
    // The relative value and its product with EPSILON_0 are both kept. MF_MU11S and MF_MU33S do
    // the same with MU_0.
    case MF_E11S: m->eps_s_rel[0][0] = v; m->eps_s[0][0] = v * EPSILON_0; break;
    case MF_E33S: m->eps_s_rel[2][2] = v; m->eps_s[2][2] = v * EPSILON_0; break;
    case MF_DELTA_M: m->delta_m = v; break;
    case MF_DELTA_P: m->delta_p = v; break;
    case MF_DELTA_D: m->delta_d = v; break;
    case MF_S11H: m->s11h = v; break;
    case MF_S12H: m->s12h = v; break;
    case MF_S13H: m->s13h = v; break;
    case MF_S33H: m->s33h = v; break;
    case MF_S44H: m->s44h = v; break;
    case MF_MU11S: m->mu11s_rel = v; m->mu11s = v * MU_0; break;
    case MF_MU33S: m->mu33s_rel = v; m->mu33s = v * MU_0; break;
    case MF_BULK_MODULUS: m->bulk_modulus = v; break;
    case MF_COMP_DP: m->comp_dp = v; break;
    // Only the product with MU_0 is kept for permeability; the value as read is not stored.
    case MF_PERMEABILITY: m->permeability = v * MU_0; break;
    case MF_SPECIFIC_HEAT: m->specific_heat = v; break;
    }
}

void st_symmetry_class(reader_state &state, int code) {
    if (state.pmat) state.pmat->symmetry_class = code;
}

void st_compliance(reader_state &state, int index, double value) {
    // index is row times 6 plus column, so index 13 writes s_e[2][1]. The caller must keep it
    // within the array's range; it is not checked here.
    if (state.pmat) state.pmat->s_e[index / 6][index % 6] = value;
}

void st_piezo_constant(reader_state &state, int index, double value) {
    // The same row-major scheme over six columns: index 7 writes d[1][1].
    if (state.pmat) state.pmat->d[index / 6][index % 6] = value;
}

void st_permittivity(reader_state &state, int index, double value) {
    if (!state.pmat) return;
    // A 3 by 3 layout: index 5 writes row 1, column 2. Both the relative value and its product
    // with EPSILON_0 are kept.
    state.pmat->eps_t_rel[index / 3][index % 3] = value;
    state.pmat->eps_t[index / 3][index % 3] = value * EPSILON_0;
}

void st_thermal_conductivity(reader_state &state, double k1, double k2, double k3) {
    // The flag is raised when any component is positive, even when no material is open to take the
    // values.
    if (k1 > 0 || k2 > 0 || k3 > 0) state.p->thermal = true;
    if (!state.pmat) return;
    state.pmat->thermal_conductivity[0] = k1;
    state.pmat->thermal_conductivity[1] = k2;
    state.pmat->thermal_conductivity[2] = k3;
}

// ---------------------------------------------------------------- conditions and loads

void st_displacement_definition(reader_state &state, bool rotation, const axis_operands axes[3]) {
    // Pointers to the X, Y and Z members let one loop fill all three axes.
    int *flags[3] = {&state.bFlagX, &state.bFlagY, &state.bFlagZ};
    float *reals[3] = {&state.fConditionX, &state.fConditionY, &state.fConditionZ};
    float *imags[3] = {&state.fConditionXi, &state.fConditionYi, &state.fConditionZi};
    int *groups[3] = {&state.nIdX, &state.nIdY, &state.nIdZ};
    for (int a = 0; a < 3; ++a) {
        *flags[a] = AXIS_FREE;
        if (begins_with(axes[a].word, "Clamped"))
            *flags[a] = rotation ? ROTATION_CLAMPED : DISPLACEMENT_CLAMPED;
        else if (begins_with(axes[a].word, "Forced"))
            *flags[a] = rotation ? ROTATION_FORCED : DISPLACEMENT_FORCED;
        else if (begins_with(axes[a].word, "Floating"))
            *flags[a] = rotation ? ROTATION_FLOATING : DISPLACEMENT_FLOATING;
        // Free axes store no amplitude or group; the other kinds store both.
        if (*flags[a] == AXIS_FREE) continue;
        amplitude_and_phase(axes[a].amplitude, axes[a].phase, *reals[a], *imags[a]);
        *groups[a] = axes[a].group;
    }
}

void st_displacement_nodes(reader_state &state) {
    // The definition is copied once and applied to every listed node. For example, nodes {4, 7}
    // with X clamped and Z forced give four conditions: X and Z at indices 3 and 6.
    const int flags[3] = {state.bFlagX, state.bFlagY, state.bFlagZ};
    const float reals[3] = {state.fConditionX, state.fConditionY, state.fConditionZ};
    const float imags[3] = {state.fConditionXi, state.fConditionYi, state.fConditionZi};
    const int groups[3] = {state.nIdX, state.nIdY, state.nIdZ};
    for (int number : state.nIntList) {
        for (int a = 0; a < 3; ++a) {
            if (flags[a] == AXIS_FREE) continue;
            auto c = new_condition();
            c->node = index_of(number);
            // X, Y, Z in order: DISPLACEMENT_X + a, ROTATION_X + a.
            const bool rotation = flags[a] >= ROTATION_CLAMPED;
            c->kind = static_cast<condition_kind>((rotation ? ROTATION_X : DISPLACEMENT_X) + a);
            switch (flags[a]) {
            case DISPLACEMENT_CLAMPED: case ROTATION_CLAMPED: c->mode = MODE_CLAMPED; break;
            case DISPLACEMENT_FORCED: case ROTATION_FORCED:
                c->mode = MODE_FORCED;
                c->real = reals[a];
                c->imag = imags[a];
                break;
            // Only floating conditions carry the group.
            default: c->mode = MODE_FLOATING; c->group = groups[a]; break;
            }
            state.p->conditions.push_back(std::move(c));
        }
    }
    // The list is cleared so the next statement starts empty.
    state.nIntList.clear();
}

void st_point_force_definition(reader_state &state, const axis_operands axes[3]) {
    int *flags[3] = {&state.bFlagX, &state.bFlagY, &state.bFlagZ};
    float *reals[3] = {&state.fConditionX, &state.fConditionY, &state.fConditionZ};
    float *imags[3] = {&state.fConditionXi, &state.fConditionYi, &state.fConditionZi};
    for (int a = 0; a < 3; ++a) {
        *flags[a] = FORCE_NONE;
        // An axis with zero amplitude, or with a word other than Forced, makes no loading.
        if (!begins_with(axes[a].word, "Forced") || axes[a].amplitude == 0) continue;
        *flags[a] = FORCE_GIVEN;
        amplitude_and_phase(axes[a].amplitude, axes[a].phase, *reals[a], *imags[a]);
    }
}

void st_point_force_nodes(reader_state &state) {
    const int flags[3] = {state.bFlagX, state.bFlagY, state.bFlagZ};
    const float reals[3] = {state.fConditionX, state.fConditionY, state.fConditionZ};
    const float imags[3] = {state.fConditionXi, state.fConditionYi, state.fConditionZi};
    for (int number : state.nIntList) {
        for (int a = 0; a < 3; ++a) {
            if (flags[a] == FORCE_NONE) continue;
            auto l = new_loading();
            l->node = index_of(number);
            // Directions are 1-based: 1 for X through 3 for Z.
            l->direction = a + 1;
            l->real = reals[a];
            l->imag = imags[a];
            state.p->loadings.push_back(std::move(l));
        }
    }
    state.nIntList.clear();
}

std::string st_potential(reader_state &state, int node, const char *mode, double amplitude, double phase, int group,
                         const double loaded[3], const char *waveform, const double wave[3]) {
    auto c = new_condition();
    c->kind = ELECTRIC_POTENTIAL;
    c->node = index_of(node);
    if (begins_with(mode, "Forced")) {
        // Forced with both amplitude and phase zero becomes a ground, the same as the Ground and
        // Clamped words below.
        if (amplitude == 0 && phase == 0) {
            c->mode = MODE_GROUND;
        } else {
            c->mode = MODE_FORCED;
            amplitude_and_phase(amplitude, phase, c->real, c->imag);
        }
    } else if (begins_with(mode, "Ground") || begins_with(mode, "Clamped")) {
        c->mode = MODE_GROUND;
    } else if (begins_with(mode, "Floating")) {
        c->mode = MODE_FLOATING;
        c->group = group;
    } else if (begins_with(mode, "Loaded")) {
        c->mode = MODE_LOADED;
        c->group = group;
        for (int i = 0; i < 3; ++i) c->loaded[i] = static_cast<float>(loaded[i]);
    } else if (begins_with(mode, "Transient")) {
        c->mode = MODE_TRANSIENT;
        const double p1 = wave[0], p2 = wave[1], p3 = wave[2];
        if (begins_with(waveform, "Sine")) {
            // The tests are written as negations, so NaN parameters fail them too.
            if (!(p1 > 0 && p2 > 0)) return "Invalid definition of Sine waveform for Transient excitation";
            c->waveform = WAVEFORM_SINE;
            c->real = static_cast<float>(p1);
            c->imag = static_cast<float>(p2);
        } else if (begins_with(waveform, "Raised_Cosine")) {
            if (!(p1 > 0 && p2 > 0))
                return "Invalid definition of Raised Cosine waveform for Transient excitation";
            c->waveform = WAVEFORM_RAISED_COSINE;
            // p1 is stored negated; p3 is not read for this waveform.
            c->real = static_cast<float>(-p1);
            c->imag = static_cast<float>(p2);
        } else if (begins_with(waveform, "Step")) {
            if (!(p1 > 0)) return "Invalid definition of Step waveform for Transient excitation";
            c->waveform = WAVEFORM_STEP;
            c->real = static_cast<float>(p1);
        } else if (begins_with(waveform, "Pulse")) {
            if (!(p1 > 0 && p3 > 0)) return "Invalid definition of Pulse waveform for Transient excitation";
            c->waveform = WAVEFORM_PULSE;
            c->real = static_cast<float>(p1);
            // p1 and p3, negated, are stored; p2 is not read for a pulse.
            c->imag = static_cast<float>(-p3);
        } else if (begins_with(waveform, "External")) {
            // A waveform word matching none of these leaves the waveform and values as
            // new_condition set them.
            c->waveform = WAVEFORM_EXTERNAL;
        }
    } else {
        // On every error return the condition is discarded, not added.
        return "Undefined Type in a Potential condition";
    }
    state.p->conditions.push_back(std::move(c));
    return {};
}

void st_magnetic_potential(reader_state &state, int node, const char *mode, double amplitude, double phase, int group) {
    auto c = new_condition();
    c->kind = MAGNETIC_POTENTIAL;
    c->node = index_of(node);
    c->group = group;
    amplitude_and_phase(amplitude, phase, c->real, c->imag);
    // Any mode word other than Floating counts as forced. Zero amplitude and phase then override
    // either mode to clamped.
    c->mode = begins_with(mode, "Floating") ? MODE_FLOATING : MODE_FORCED;
    if (amplitude == 0 && phase == 0) c->mode = MODE_CLAMPED;
    state.p->conditions.push_back(std::move(c));
}

std::string st_inductor(reader_state &state, const char *shape, const double reals[15], int k, const char *excitation,
                        double amplitude, double phase) {
    auto c = new_condition();
    // The inductor is not tied to a node.
    c->node = 0;
    c->kind = INDUCTOR;
    c->mode = MODE_INDUCTOR;
    // reals holds the direction in 0 to 2, the a values in 3 to 8 and the b values in 9 to 14.
    for (int i = 0; i < 3; ++i) c->inductor_direction[i] = static_cast<float>(reals[i]);
    for (int i = 0; i < 6; ++i) c->inductor_a[i] = static_cast<float>(reals[3 + i]);
    c->inductor_k = k;
    for (int i = 0; i < 6; ++i) c->inductor_b[i] = static_cast<float>(reals[9 + i]);

    float *d = c->inductor_direction;
    // The length is computed in double. For example a direction of (3, 4, 0) has length 5 and
    // becomes (0.6, 0.8, 0).
    const float length = static_cast<float>(
        std::sqrt(static_cast<double>(d[0]) * d[0] + static_cast<double>(d[1]) * d[1] +
                  static_cast<double>(d[2]) * d[2]));
    if (length == 0) return "Invalid inductor direction definition";
    for (int i = 0; i < 3; ++i) d[i] /= length;

    if (begins_with(excitation, "Current"))
        c->mode = MODE_CURRENT;
    else if (begins_with(excitation, "Voltage"))
        c->mode = MODE_VOLTAGE;
    else
        return "Invalid inductor excitation definition. Must be None, Current, or Voltage.";

    // Uniform_Field replaces the mode chosen from the excitation, but a valid excitation word is
    // still required before this point.
    if (begins_with(shape, "Uniform_Field")) {
        c->inductor_shape = INDUCTOR_UNIFORM_FIELD;
        c->mode = MODE_UNIFORM_FIELD;
    } else if (begins_with(shape, "Cylindrical")) {
        c->inductor_shape = INDUCTOR_CYLINDRICAL;
    } else if (begins_with(shape, "Rectangular")) {
        c->inductor_shape = INDUCTOR_RECTANGULAR;
    } else {
        return "Invalid inductor definition. Must be Uniform, Cylindrical, or Rectangular.";
    }

    // The flag is raised only after every check has passed, so a rejected inductor leaves it
    // unchanged.
    state.p->has_inductors = true;
    amplitude_and_phase(amplitude, phase, c->real, c->imag);
    state.p->conditions.push_back(std::move(c));
    return {};
}

void st_temperature(reader_state &state, int node, const char *mode, double value, int group) {
    auto c = new_condition();
    c->kind = TEMPERATURE;
    c->node = index_of(node);
    // Any temperature condition marks the problem thermal, whatever its mode.
    state.p->thermal = true;
    if (begins_with(mode, "Forced")) {
        // Forced zero becomes clamped. A mode word that is neither Forced nor Floating still adds
        // the condition, with the mode new_condition gave it.
        if (value == 0) {
            c->mode = MODE_CLAMPED;
        } else {
            c->mode = MODE_FORCED;
            c->real = static_cast<float>(value);
        }
    } else if (begins_with(mode, "Floating")) {
        c->mode = MODE_FLOATING;
        c->group = group;
    }
    state.p->conditions.push_back(std::move(c));
}

// A symmetry condition carries only its node.
void st_symmetry(reader_state &state, int node) {
    auto c = new_condition();
    c->kind = SYMMETRY;
    c->node = index_of(node);
    state.p->conditions.push_back(std::move(c));
}

// ---------------------------------------------------------------- special elements

std::string st_radiating(reader_state &state, int number) {
    // The face kind comes from the count of listed nodes, checked before anything is made.
    const int kind = surface_kind_of_node_count(state.nIntList.size());
    if (kind < 0) return "Unknown ELEM_RADIATING type!";
    auto f = new_radiating_element(kind);
    f->number = number;
    fill_face_nodes(state, *f);
    state.p->radiating_elements.push_back(std::move(f));
    return {};
}

std::string st_bem(reader_state &state, int number) {
    const int kind = surface_kind_of_node_count(state.nIntList.size());
    if (kind < 0) return "Unknown ELEM_BEM type!";
    auto f = new_bem_element(kind);
    f->number = number;
    fill_face_nodes(state, *f);
    state.p->bem_elements.push_back(std::move(f));
    state.p->has_bem = true;
    return {};
}

std::string st_pressure(reader_state &state, int number, const char *mode, double amplitude, double phase, int group) {
    const int kind = surface_kind_of_node_count(state.nIntList.size());
    if (kind < 0) return "Unknown ELEM_PRESSURE type!";
    auto f = new_pressure_element(kind);
    f->number = number;
    if (begins_with(mode, "Forced"))
        f->mode = MODE_FORCED;
    else if (begins_with(mode, "Floating"))
        f->mode = MODE_FLOATING;
    else
        f->mode = MODE_UNDEFINED;
    // Zero amplitude and phase make the face clamped whatever the mode word; the zero values are
    // still stored.
    if (amplitude == 0 && phase == 0) f->mode = MODE_CLAMPED;
    amplitude_and_phase(amplitude, phase, f->real, f->imag);
    f->group = group;
    fill_face_nodes(state, *f);   // the structural nodes; the pressure nodes come later
    state.p->pressure_elements.push_back(std::move(f));
    return {};
}

std::string st_impedance(reader_state &state, int n1, const double first[6], int n2, const double second[6], int number) {
    const int kind = surface_kind_of_node_count(state.nIntList.size());
    if (kind < 0) return "Unknown ELEMENT_IMPEDANCE type!";
    // The two sets of six reals fill impedance_r in order: first in 0 to 5, second in 6 to 11.
    auto prop = new_property();
    prop->kind = PROPERTY_IMPEDANCE;
    prop->impedance_n1 = n1;
    prop->impedance_n2 = n2;
    for (int i = 0; i < 6; ++i) {
        prop->impedance_r[i] = static_cast<float>(first[i]);
        prop->impedance_r[6 + i] = static_cast<float>(second[i]);
    }
    auto f = new_impedance_element(kind);
    f->number = number;
    // The element keeps the index of its property in the problem's property table.
    f->property = add_property_shared(*state.p, std::move(prop));
    fill_face_nodes(state, *f);
    state.p->impedance_elements.push_back(std::move(f));
    state.p->has_impedance = true;
    return {};
}

std::string st_convection(reader_state &state, double h, double t, int number) {
    const int kind = surface_kind_of_node_count(state.nIntList.size());
    if (kind < 0) return "Unknown ELEM_CONVECTION type!";
    auto prop = new_property();
    prop->kind = PROPERTY_CONVECTION;
    prop->convection_h = static_cast<float>(h);
    prop->convection_t = static_cast<float>(t);
    auto f = new_convection_element(kind);
    f->number = number;
    f->property = add_property_shared(*state.p, std::move(prop));
    fill_face_nodes(state, *f);
    state.p->convection_elements.push_back(std::move(f));
    state.p->thermal = true;
    return {};
}

std::string st_polarization(reader_state &state, int element_number, int axes_number, const char *word) {
    auto prop = new_property();
    prop->kind = PROPERTY_POLARIZATION;
    // The axes number is 1-based, so 0 or less gives a negative index.
    prop->axes = index_of(axes_number);
    if (begins_with(word, "Cartesian"))
        prop->polarization = 1;
    else if (begins_with(word, "Cylindrical"))
        prop->polarization = 2;
    else if (begins_with(word, "Spherical"))
        prop->polarization = 3;
    else
        return "Invalid polarization definition";
    // This case only prints a message and returns success; the statement adds nothing.
    if (prop->axes < 0) {
        std::fputs("Polarization uses an undefined Local Axes\n", stdout);
        return {};
    }
    problem &p = *state.p;
    // An index past the defined axes, or an element that does not exist, fails the run's statement
    // with a message.
    if (static_cast<std::size_t>(prop->axes) >= p.axes_defs.size())
        return printed("ERROR: ELEM_POLARIZATION of element %d uses local axes %d, but only %d are defined",
                       element_number, axes_number, static_cast<int>(p.axes_defs.size()));
    element *e = existing_element(state, element_number);
    if (!e) return printed("ERROR: ELEM_POLARIZATION names element %d, which does not exist", element_number);
    const int axes = prop->axes;
    // The property is added only after every check has passed, so a rejected statement leaves the
    // property table unchanged.
    const int index = add_property_shared(p, std::move(prop));
    // The chosen axes are marked as used.
    p.axes_defs[static_cast<std::size_t>(axes)]->used = true;
    e->property = index;
    return {};
}

std::string st_line_spring(reader_state &state, int element_number, double stiffness) {
    element *e = existing_element(state, element_number);
    if (!e) return printed("ERROR: ELEM_LINE_SPRING names element %d, which does not exist", element_number);
    // A spring joins the two end nodes of a 3-node line (the middle node is
    // dropped later); any other element cannot become one.
    if (e->type != LINE03 && e->type != SPRI02)
        return printed("ERROR: ELEM_LINE_SPRING names element %d, which is not a 3-node line", element_number);
    auto prop = new_property();
    prop->kind = PROPERTY_LINE_SPRING;
    prop->stiffness = static_cast<float>(stiffness);
    e->property = add_property_shared(*state.p, std::move(prop));
    e->type = SPRI02;
    return {};
}

std::string st_elastic_shell(reader_state &state, int number, double thickness, double modulus, double ratio, int density,
                             int identifier) {
    int kind;
    switch (state.nIntList.size()) {
    case 3: kind = SHEL03; break;
    case 6: kind = SHEL06; break;
    case 8: kind = SHEL08; break;
    default: return "Unknown ELEMENT_SHELL type!";
    }
    problem &p = *state.p;
    auto e = new_element(kind);
    e->number = number;
    const float t = static_cast<float>(thickness), E = static_cast<float>(modulus);
    // The integer density is converted to float here, so it can be compared with the cached one.
    const float nu = static_cast<float>(ratio), rho = static_cast<float>(density);
    // The cache only holds once a shell has been defined: before that its
    // start values could match a shell and leave it without property or
    // material.
    const bool same = state.property_number_shell >= 0 && E == state.youngs_modulus_shell &&
                      nu == state.poissons_ratio_shell && t == state.thickness_shell &&
                      identifier == state.identifier_shell && rho == state.density_shell;
    // A shell whose values all equal the previous shell's reuses its property and the newest
    // material instead of making new ones.
    if (same) {
        e->property = state.property_number_shell;
        e->material = static_cast<int>(p.materials.size()) - 1;
    } else {
        auto prop = new_property();
        prop->kind = PROPERTY_SHELL;
        prop->thickness = t;
        state.property_number_shell = add_property_shared(p, std::move(prop));
        state.thickness_shell = t;

        auto m = new_material();
        // The name is SHELL followed by the current count, for example SHELL3 when count_shell is
        // 3.
        m->name = "SHELL" + std::to_string(state.count_shell);
        m->type = ELASTIC;
        m->youngs_modulus = modulus;
        m->poisson_ratio = ratio;
        m->density = density;
        // Each new shell material gets its own number, so that the lookup
        // table tells them apart.
        ++state.count_shell;
        state.density_shell = rho;
        state.poissons_ratio_shell = nu;
        state.identifier_shell = identifier;
        state.youngs_modulus_shell = E;
        p.materials.push_back(std::move(m));
        // pmat now points at the shell's material, so any material value statements that follow
        // fill it.
        state.pmat = p.materials.back().get();
        e->property = state.property_number_shell;
        e->material = static_cast<int>(p.materials.size()) - 1;
    }
    e->nodes = state.nIntList;
    state.nIntList.clear();
    // Shells are appended, not placed in a slot by number as st_element does. They therefore
    // follow the slots sized by NUMBER ELEMENTS.
    p.elements.push_back(std::move(e));
    return {};
}
