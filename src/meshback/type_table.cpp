/*
 * Holds the element keyword list and the table of exportable element types, and answers lookups
 * into both. The first 37 keywords are spelled and ordered exactly as the 37 table entries, so an
 * index from keyword_index below element_type_count is also an index into element_types. The later
 * keywords have no entry, and every lookup treats them as not exported. An export_selection starts
 * from each entry's default flag and add_limit narrows it; get_element_info then checks a keyword
 * index against a selection.
 */
#include "meshback/type_table.h"

#include <cstring>

const char *const element_keywords[element_keyword_count] = {
    "LINE03R", "LINE03Z", "LINE06I", "TRIA06E", "TRIA06F", "TRIA06G", "TRIA06M", "TRIA06P",
    "TRIA06R", "TRIA06Z", "QUAD08C", "QUAD08E", "QUAD08F", "QUAD08G", "QUAD08M", "QUAD08P",
    "QUAD08R", "QUAD08Z", "TETR10E", "TETR10F", "TETR10G", "TETR10M", "TETR10P", "PRIS15E",
    "PRIS15F", "PRIS15G", "PRIS15M", "PRIS15P", "HEXA20C", "HEXA20E", "HEXA20F", "HEXA20G",
    "HEXA20M", "HEXA20P", "QUAD16I", "QUAD16M", "TRIA12I",
    // Groups of these types stay in the solver file only.
    "FACE08E", "PLAT06E", "PLAT08E", "PYRA13E", "PYRA13F", "PYRA13G", "PYRA13M", "PYRA13P",
    "SHEL03E", "SHEL06C", "SHEL08C", "SPRI02E", "TRIL06P", "TRIL08P"};

namespace {

// Each array lists, for each GiD node in turn, its 1-based position on the solver element line,
// and unlisted slots stay 0. In quad8, for example, GiD node 3 takes solver position 4 and GiD
// node 4 takes position 3.
constexpr std::array<int, 20> line3{1, 2, 3};
constexpr std::array<int, 20> line_interface{1, 2, 5};
constexpr std::array<int, 20> tria6{1, 2, 3, 4, 5, 6};
constexpr std::array<int, 20> quad8{1, 2, 4, 3, 5, 7, 8, 6};
constexpr std::array<int, 20> tetr10{1, 2, 3, 4, 5, 6, 7, 10, 8, 9};
constexpr std::array<int, 20> pris15{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<int, 20> hexa20{1,  2,  4,  3,  5,  6,  8,  7,  9,  12,
                                     10, 11, 13, 14, 16, 15, 17, 20, 18, 19};
// These two take only some positions of longer lines: quad16 writes 8 GiD nodes from positions up
// to 12, and tria12 writes 6 nodes from positions up to 9.
constexpr std::array<int, 20> quad16{1, 2, 4, 3, 9, 11, 12, 10};
constexpr std::array<int, 20> tria12{1, 2, 3, 7, 8, 9};

// The zero padding never wins because h starts at 0, so tria12 gives a positions_needed of 9.
constexpr int highest(const std::array<int, 20> &order) {
    int h = 0;
    for (int p : order) h = p > h ? p : h;
    return h;
}

constexpr element_type_entry entry(const char *name, bool exported, int dimension,
                                   const char *gid_type, int nnode,
                                   const std::array<int, 20> &order) {
    return {name, exported, dimension, gid_type, nnode, order, highest(order)};
}

}  // namespace

// Entries follow the first 37 element_keywords one for one, because keyword indices index this
// array directly. nnode equals the number of filled order slots, which is 8 for QUAD16I.
const element_type_entry element_types[element_type_count] = {
    entry("LINE03R", false, 2, "Linear", 3, line3),
    entry("LINE03Z", false, 2, "Linear", 3, line3),
    entry("LINE06I", false, 2, "Linear", 3, line_interface),
    entry("TRIA06E", true, 2, "Triangle", 6, tria6),
    entry("TRIA06F", true, 2, "Triangle", 6, tria6),
    entry("TRIA06G", true, 2, "Triangle", 6, tria6),
    entry("TRIA06M", true, 2, "Triangle", 6, tria6),
    entry("TRIA06P", true, 2, "Triangle", 6, tria6),
    entry("TRIA06R", false, 2, "Triangle", 6, tria6),
    entry("TRIA06Z", false, 2, "Triangle", 6, tria6),
    entry("QUAD08C", true, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08E", true, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08F", true, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08G", true, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08M", true, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08P", true, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08R", false, 2, "Quadrilateral", 8, quad8),
    entry("QUAD08Z", false, 2, "Quadrilateral", 8, quad8),
    entry("TETR10E", true, 3, "Tetrahedra", 10, tetr10),
    entry("TETR10F", true, 3, "Tetrahedra", 10, tetr10),
    entry("TETR10G", true, 3, "Tetrahedra", 10, tetr10),
    entry("TETR10M", true, 3, "Tetrahedra", 10, tetr10),
    entry("TETR10P", true, 3, "Tetrahedra", 10, tetr10),
    entry("PRIS15E", true, 3, "prism", 15, pris15),
    entry("PRIS15F", true, 3, "prism", 15, pris15),
    entry("PRIS15G", true, 3, "prism", 15, pris15),
    entry("PRIS15M", true, 3, "prism", 15, pris15),
    entry("PRIS15P", true, 3, "prism", 15, pris15),
    entry("HEXA20C", true, 3, "Hexahedra", 20, hexa20),
    entry("HEXA20E", true, 3, "Hexahedra", 20, hexa20),
    entry("HEXA20F", true, 3, "Hexahedra", 20, hexa20),
    entry("HEXA20G", true, 3, "Hexahedra", 20, hexa20),
    entry("HEXA20M", true, 3, "Hexahedra", 20, hexa20),
    entry("HEXA20P", true, 3, "Hexahedra", 20, hexa20),
    entry("QUAD16I", false, 2, "Quadrilateral", 8, quad16),
    entry("QUAD16M", false, 2, "Quadrilateral", 8, quad16),
    entry("TRIA12I", false, 2, "Triangle", 6, tria12),
};

// limited starts false, so the first accepted add_limit still knows it must clear these defaults.
export_selection::export_selection() {
    for (int i = 0; i < element_type_count; ++i) exported[i] = element_types[i].exported_by_default;
}

// The search is case-sensitive and linear. Lengths are compared first, so text need not end in a
// NUL, and a prefix such as "TRIA06" with length 6 matches nothing.
int keyword_index(const char *text, std::size_t length) {
    for (int i = 0; i < element_keyword_count; ++i) {
        const char *k = element_keywords[i];
        if (std::strlen(k) == length && std::memcmp(k, text, length) == 0) return i;
    }
    return -1;
}

namespace {

// ASCII only: the names are plain upper-case words and no locale is set.
bool same_name_ignoring_case(const char *a, const char *b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b)))
            return false;
    // The names are equal only when both end together, so "hexa20" does not match "HEXA20C".
    return *a == *b;
}

}  // namespace

// Only the 37 table types can be chosen. A later keyword or an unknown name returns false and
// leaves both the flags and limited as they were. The table names all differ, so each call sets at
// most one flag, and later calls add to the types already chosen.
bool add_limit(export_selection &selection, const char *name) {
    bool found = false;
    for (int i = 0; i < element_type_count; ++i) {
        if (!same_name_ignoring_case(element_types[i].name, name)) continue;
        if (!selection.limited) {
            selection.exported.fill(false);
            selection.limited = true;
        }
        selection.exported[i] = true;
        found = true;
    }
    return found;
}

// The range check comes before the flag is read, so -1 or a keyword from 37 up returns null
// without indexing exported.
const element_type_entry *get_element_info(const export_selection &selection, int keyword) {
    if (keyword < 0 || keyword >= element_type_count || !selection.exported[keyword]) return nullptr;
    return &element_types[keyword];
}

// These three ignore the selection and return 0 or null for any index outside the table.
int get_GiD_dimension(int keyword) {
    return keyword >= 0 && keyword < element_type_count ? element_types[keyword].dimension : 0;
}

const char *get_GiD_elemtype(int keyword) {
    return keyword >= 0 && keyword < element_type_count ? element_types[keyword].gid_type : nullptr;
}

int get_GiD_nnode(int keyword) {
    return keyword >= 0 && keyword < element_type_count ? element_types[keyword].nnode : 0;
}
