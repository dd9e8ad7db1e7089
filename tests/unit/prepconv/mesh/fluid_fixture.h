// Small problems for the fluid-structure mesh steps, built as the reader and
// the grouping step build them: nodes, materials, elements with 0-based node
// references, and groups of one type and material holding the elements in
// order with their distinct nodes in order of first use.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "prepconv/mesh/fluid_structure.h"
#include "prepconv/model/model.h"

struct mesh_builder {
    std::unique_ptr<problem> p = new_problem();

    int node(float x, float y, float z = 0) {
        p->nodes.push_back(new_node(x, y, z));
        return static_cast<int>(p->nodes.size()) - 1;
    }
    int material(int type) {
        auto m = new_material();
        m->type = type;
        m->name = "M" + std::to_string(p->materials.size());
        p->materials.push_back(std::move(m));
        return static_cast<int>(p->materials.size()) - 1;
    }
    element *element_of(int kind, int mat, std::initializer_list<int> nodes) {
        auto e = new_element(kind);
        e->material = mat;
        e->nodes.assign(nodes);
        p->elements.push_back(std::move(e));
        return p->elements.back().get();
    }
    // A group of elements of one kind and material, as the grouping step
    // makes it.
    group_of_elements *group(int kind, int mat, std::initializer_list<element *> elements,
                             int prop = -1) {
        auto g = new_group_of_elements(kind);
        g->material = mat;
        g->property = prop;
        for (element *e : elements) add_element_to_group_of_elements(*g, *e, *p);
        p->groups_of_elements.push_back(std::move(g));
        return p->groups_of_elements.back().get();
    }
    pressure_element *pressure(std::initializer_list<int> nodes, float re = 0, float im = 0,
                               int mode = 1, int grp = 0) {
        const int kind = give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(
            static_cast<int>(nodes.size()));
        auto pe = new_pressure_element(kind);
        std::copy(nodes.begin(), nodes.end(), pe->nodes.begin());
        pe->real = re;
        pe->imag = im;
        pe->mode = static_cast<condition_mode>(mode);
        pe->group = grp;
        p->pressure_elements.push_back(std::move(pe));
        return p->pressure_elements.back().get();
    }
    radiating_element *radiating(std::initializer_list<int> nodes) {
        const int kind = give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(
            static_cast<int>(nodes.size()));
        auto r = new_radiating_element(kind);
        r->nodes.assign(nodes);
        p->radiating_elements.push_back(std::move(r));
        return p->radiating_elements.back().get();
    }
    bem_element *bem(std::initializer_list<int> nodes) {
        const int kind = give_the_type_of_a_pressure_element_according_to_the_number_of_nodes(
            static_cast<int>(nodes.size()));
        auto b = new_bem_element(kind);
        b->nodes.assign(nodes);
        p->bem_elements.push_back(std::move(b));
        return p->bem_elements.back().get();
    }
    // The steps of the writer from the shells on.
    void process() {
        reorder_node_for_elastic_shell_element(*p);
        create_nodes_for_new_pressure_element(*p);
        create_new_interface_elements(*p);
        reorder_node_for_radiating_element(*p);
    }
};

// A unit QUAD08 (nodes 0-7, counter-clockwise) with a TRIA06 on its top
// edge (corners 3, 2 and 8 at (0.5, 2); mid nodes 6, 9, 10).
struct quad_and_triangle : mesh_builder {
    element *quad = nullptr;
    element *tria = nullptr;
    explicit quad_and_triangle(int structure_type = ELASTIC) {
        const float xy[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {.5f, 0}, {1, .5f},
                               {.5f, 1}, {0, .5f}, {.5f, 2}, {.75f, 1.5f}, {.25f, 1.5f}};
        for (const auto &c : xy) node(c[0], c[1]);
        const int s = material(structure_type);
        const int f = material(FLUID);
        quad = element_of(QUAD08, s, {0, 1, 2, 3, 4, 5, 6, 7});
        tria = element_of(TRIA06, f, {3, 2, 8, 6, 9, 10});
        group(QUAD08, s, {quad});
        group(TRIA06, f, {tria});
    }
};

// Runs a step that must stop the run; returns the message and checks the
// status.
template <class F>
std::string fatal_text(F step, int status = 1) {
    try {
        step();
    } catch (const fatal_error &e) {
        EXPECT_EQ(e.status, status);
        EXPECT_FALSE(e.to_stderr);
        return e.what();
    }
    ADD_FAILURE() << "the step did not stop the run";
    return {};
}

inline std::vector<int> first(const std::vector<int> &v, std::size_t n) {
    return std::vector<int>(v.begin(), v.begin() + static_cast<long>(n));
}
