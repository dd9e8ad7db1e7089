/*
 * Runs the mesh steps on a completed model in a fixed order, and supplies the steps kept here:
 * 0-based node references, geometry numbers and the condition order. The condition order rests on
 * compare_conditions, a field-by-field comparison built from compare_unsigned and compare_real.
 * Both the qsort-style compare_cond_node_number and the stable sort in sort_conditions use it.
 */
#include "prepconv/mesh/process_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prepconv/mesh/element_groups.h"
#include "prepconv/mesh/fluid_structure.h"

namespace {

// Negative values become large after the cast, so -1 (4294967295) sorts after 5.
int compare_unsigned(int a, int b) {
    const auto x = static_cast<std::uint32_t>(a), y = static_cast<std::uint32_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Reals: -1 below, +1 above, 0 equal.  A NaN sorts after every number and
// equal to another NaN, so that the order stays a strict weak order.
int compare_real(float a, float b) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // This is reached only when at least one side is a NaN, since every ordered or equality
    // comparison with a NaN is false.
    const bool an = std::isnan(a), bn = std::isnan(b);
    return an == bn ? 0 : an ? 1 : -1;
}

int compare_conditions(const condition &a, const condition &b) {
    int r;
    if ((r = compare_unsigned(a.kind, b.kind))) return r;
    if ((r = compare_real(a.real, b.real))) return r;
    if ((r = compare_real(a.imag, b.imag))) return r;
    if ((r = compare_unsigned(a.mode, b.mode))) return r;
    if ((r = compare_unsigned(a.group, b.group))) return r;
    for (int i = 0; i < 3; ++i)
        if ((r = compare_real(a.loaded[i], b.loaded[i]))) return r;
    if ((r = compare_unsigned(a.waveform, b.waveform))) return r;
    // The waveform parameters live in `real` and `imag`; there are no
    // separate waveform reals to compare.
    if ((r = compare_unsigned(a.inductor_shape, b.inductor_shape))) return r;
    for (int i = 0; i < 3; ++i)
        if ((r = compare_real(a.inductor_direction[i], b.inductor_direction[i]))) return r;
    for (int i = 0; i < 6; ++i)
        if ((r = compare_real(a.inductor_a[i], b.inductor_a[i]))) return r;
    if ((r = compare_unsigned(a.inductor_k, b.inductor_k))) return r;
    for (int i = 0; i < 6; ++i)
        if ((r = compare_real(a.inductor_b[i], b.inductor_b[i]))) return r;
    // Only the node compares as signed, so a negative index sorts before index 0.
    return a.node < b.node ? -1 : a.node > b.node ? 1 : 0;
}

template <class Record>
void decrement_faces(table<Record> &faces) {
    for (auto &face : faces) {
        // The count is clamped to the stored nodes, so a face whose type calls for more nodes than
        // it holds is not overrun. Nodes past the count keep their numbers.
        const std::size_t count = std::min<std::size_t>(
            static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(face->type)), face->nodes.size());
        for (std::size_t i = 0; i < count; ++i) --face->nodes[i];
    }
}

}  // namespace

int compare_cond_node_number(const void *a, const void *b) {
    return compare_conditions(**static_cast<const condition *const *>(a), **static_cast<const condition *const *>(b));
}

void convert_node_references(problem &p) {
    for (auto &e : p.elements) {
        const std::size_t count = std::min<std::size_t>(
            static_cast<std::size_t>(give_the_number_of_nodes_of_an_element(p, e->type)), e->nodes.size());
        for (std::size_t i = 0; i < count; ++i) --e->nodes[i];
    }
    decrement_faces(p.radiating_elements);
    decrement_faces(p.pressure_elements);
    // Impedance and convection faces refer to the DUMMY material, which the
    // driver appends last.
    const int dummy = static_cast<int>(p.materials.size());
    for (auto &e : p.impedance_elements) e->material = dummy;
    decrement_faces(p.impedance_elements);
    decrement_faces(p.bem_elements);
    for (auto &e : p.convection_elements) e->material = dummy;
    decrement_faces(p.convection_elements);
}

void number_the_geometries(problem &p) {
    // Geometry 1 is kept for the radiating radius when there are radiating elements. Example: with
    // radiating elements, an impedance property with counts 3 and 2 gets 2 and, since 5 > 4, skips
    // 3; the next non-polarization property then gets 4.
    int geometry = 1;
    if (!p.radiating_elements.empty()) ++geometry;
    for (auto &pr : p.properties) {
        if (pr->polarization != 0) continue;
        pr->geometry_number = geometry++;
        // A long impedance definition takes two geometry numbers.  The
        // counts are whatever the data file gave, so their sum is taken wide
        // enough never to overflow.
        if (pr->kind == PROPERTY_IMPEDANCE && static_cast<long long>(pr->impedance_n1) + pr->impedance_n2 > 4)
            ++geometry;
    }
    // Polarizations follow by kind 1, 2, 3. One whose axes index is out of range, or whose axes
    // are not used, gets no number here and keeps its previous geometry_number.
    for (int kind = 1; kind <= 3; ++kind) {
        for (auto &pr : p.properties) {
            if (pr->polarization != kind) continue;
            if (pr->axes < 0 || static_cast<std::size_t>(pr->axes) >= p.axes_defs.size()) continue;
            if (!p.axes_defs[static_cast<std::size_t>(pr->axes)]->used) continue;
            pr->geometry_number = geometry++;
        }
    }
}

void sort_conditions(problem &p) {
    // compare_real's NaN rule keeps this a strict weak order, which std::stable_sort needs; equal
    // conditions stay in their input order.
    std::stable_sort(p.conditions.begin(), p.conditions.end(),
                     [](const std::unique_ptr<condition> &a, const std::unique_ptr<condition> &b) {
                         return compare_conditions(*a, *b) < 0;
                     });
}

void process_mesh(problem &p) {
    // Every later step reads 0-based indices, so this conversion runs first and only once: a
    // second call would shift every reference down again.
    convert_node_references(p);
    reorganize_elements_from_gid_into_group_of_elements(p);
    remove_double_shell_elements(p);
    if (p.planar) check_2D_element_orientation(p);
    reorder_node_for_elastic_shell_element(p);
    create_nodes_for_new_pressure_element(p);
    create_new_interface_elements(p);
    reorder_node_for_radiating_element(p);
    number_the_geometries(p);
    sort_conditions(p);
    remove_double_convection_elements(p);
}
