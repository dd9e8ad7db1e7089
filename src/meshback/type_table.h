// The element types that meshback knows: the 51 element group keywords of the
// solver file and, for the first 37 of them, how a group of that type is
// written to a GiD post-processing mesh.
#pragma once

#include <array>
#include <cstddef>

// 37 keywords with a GiD layout, then 14 that the solver file may hold but
// that are never exported.
constexpr int element_type_count = 37;
constexpr int element_keyword_count = 51;

// Keyword names, table types first, in the order of the usage text.
extern const char *const element_keywords[element_keyword_count];

struct element_type_entry {
    const char *name;          // solver keyword, 7 characters
    bool exported_by_default;
    int dimension;             // GiD dimension
    const char *gid_type;      // GiD element type name
    int nnode;                 // GiD node count
    std::array<int, 20> order; // for each GiD node, its 1-based position on the solver line
    int positions_needed;      // the highest position in `order`
};

extern const element_type_entry element_types[element_type_count];

// Which types are written.  Starts with the default flags; `add_limit`
// replaces them by the named types.
struct export_selection {
    std::array<bool, element_type_count> exported{};
    bool limited = false;
    export_selection();
};

// Index of the keyword spelled exactly by text[0..length), -1 for none.
int keyword_index(const char *text, std::size_t length);

// --limit NAME: false when NAME (compared without regard to case) is no
// table type.  The first accepted limit clears every flag first.
bool add_limit(export_selection &selection, const char *name);

// The table entry of a keyword when its groups are exported, else null.
// A negative keyword is a group header word that is no element keyword.
const element_type_entry *get_element_info(const export_selection &selection, int keyword);

int get_GiD_dimension(int keyword);
const char *get_GiD_elemtype(int keyword);
int get_GiD_nnode(int keyword);
