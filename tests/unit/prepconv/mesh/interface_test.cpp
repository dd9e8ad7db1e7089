// Pressure nodes, face orientation, radiating faces and fluid-structure
// interface elements.
#include <cmath>

#include "fluid_fixture.h"

namespace {

using ints = std::vector<int>;

void expect_same_place(const problem &p, int a, int b) {
    const node &na = *p.nodes[static_cast<std::size_t>(a)];
    const node &nb = *p.nodes[static_cast<std::size_t>(b)];
    EXPECT_EQ(na.x, nb.x) << a << " " << b;
    EXPECT_EQ(na.y, nb.y) << a << " " << b;
    EXPECT_EQ(na.z, nb.z) << a << " " << b;
}

TEST(InterfaceElements, QuadStructureAndTriangleFluidShareOneEdge) {
    quad_and_triangle m;
    problem &p = *m.p;
    create_nodes_for_new_pressure_element(p);
    create_new_interface_elements(p);

    ASSERT_EQ(p.nodes.size(), 14u);
    ASSERT_EQ(p.interface_elements.size(), 1u);
    const interface_element &ie = *p.interface_elements[0];
    EXPECT_EQ(ie.type, 0);
    // Structure side in the order of the quad's forward edge (2,3,6), then
    // the fluid-side copies made in that order.
    EXPECT_EQ(ie.nodes, (ints{2, 3, 6, 11, 12, 13}));
    expect_same_place(p, 2, 11);
    expect_same_place(p, 3, 12);
    expect_same_place(p, 6, 13);
    EXPECT_EQ(m.tria->nodes, (ints{12, 11, 8, 13, 9, 10}));
    EXPECT_EQ(m.quad->nodes, (ints{0, 1, 2, 3, 4, 5, 6, 7}));

    // Structure first, then fluid in element order.
    reorder_node_for_radiating_element(p);
    EXPECT_EQ(m.quad->nodes, (ints{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(m.tria->nodes, (ints{8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(p.interface_elements[0]->nodes, (ints{2, 3, 6, 9, 8, 11}));
    EXPECT_EQ(p.nodes[8]->x, 0.0f);
    EXPECT_EQ(p.nodes[9]->x, 1.0f);
    EXPECT_EQ(p.nodes[10]->y, 2.0f);
    EXPECT_EQ(p.nodes[11]->x, 0.5f);
    EXPECT_EQ(p.nodes[11]->y, 1.0f);
}

TEST(InterfaceElements, NoInterfaceWithoutAWholeFaceOrAcrossMagneticMaterial) {
    {   // magnetic material against fluid: neither side of an interface
        quad_and_triangle m(MAGNETIC);
        m.process();
        EXPECT_TRUE(m.p->interface_elements.empty());
        EXPECT_EQ(m.p->nodes.size(), 11u);
    }
    {   // a fluid triangle touching the quad at one corner only
        mesh_builder m;
        const float xy[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {.5f, 0}, {1, .5f}, {.5f, 1},
                               {0, .5f}, {2, 0}, {1.5f, 1}, {1.5f, 0}, {1.75f, .5f}, {1.25f, .5f}};
        for (const auto &c : xy) m.node(c[0], c[1]);
        const int s = m.material(ELASTIC), f = m.material(FLUID);
        element *quad = m.element_of(QUAD08, s, {0, 1, 2, 3, 4, 5, 6, 7});
        element *tria = m.element_of(TRIA06, f, {1, 8, 9, 10, 11, 12});
        m.group(QUAD08, s, {quad});
        m.group(TRIA06, f, {tria});
        create_new_interface_elements(*m.p);
        EXPECT_TRUE(m.p->interface_elements.empty());
        EXPECT_EQ(m.p->nodes.size(), 13u);
        EXPECT_EQ(tria->nodes, (ints{1, 8, 9, 10, 11, 12}));
    }
    {   // structure only, fluid only
        for (int type : {ELASTIC, FLUID}) {
            mesh_builder m;
            for (int i = 0; i < 8; ++i) m.node(float(i), float(i % 3));
            const int mat = m.material(type);
            m.group(QUAD08, mat, {m.element_of(QUAD08, mat, {0, 1, 2, 3, 4, 5, 6, 7})});
            create_new_interface_elements(*m.p);
            EXPECT_TRUE(m.p->interface_elements.empty());
            EXPECT_EQ(m.p->nodes.size(), 8u);
        }
    }
}

// Pressure faces on the bottom edge (given from the other corner) and on
// the right edge of the quad; they share node 1.
TEST(PressureElements, SharedNodeAndReorderedFace) {
    mesh_builder m;
    const float xy[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {.5f, 0}, {1, .5f}, {.5f, 1}, {0, .5f}};
    for (const auto &c : xy) m.node(c[0], c[1]);
    const int s = m.material(ELASTIC);
    m.group(QUAD08, s, {m.element_of(QUAD08, s, {0, 1, 2, 3, 4, 5, 6, 7})});
    pressure_element *bottom = m.pressure({1, 0, 4}, 1, 2, MODE_FORCED, 3);
    pressure_element *right = m.pressure({1, 2, 5}, 5, 6, MODE_FLOATING, 7);
    problem &p = *m.p;

    create_nodes_for_new_pressure_element(p);
    ASSERT_EQ(p.nodes.size(), 13u);
    EXPECT_EQ(bottom->nodes, (ints{1, 0, 4, 8, 9, 10}));
    EXPECT_EQ(right->nodes, (ints{1, 2, 5, 8, 11, 12}));
    ASSERT_EQ(p.conditions.size(), 5u);
    const struct { int node; float re, im; int mode, group; } want[] = {
        {8, 1, 2, MODE_FORCED, 3}, {9, 1, 2, MODE_FORCED, 3}, {10, 1, 2, MODE_FORCED, 3},
        {11, 5, 6, MODE_FLOATING, 7}, {12, 5, 6, MODE_FLOATING, 7}};
    for (std::size_t i = 0; i < 5; ++i) {
        const condition &c = *p.conditions[i];
        EXPECT_EQ(c.kind, PRESSURE);
        EXPECT_EQ(c.node, want[i].node);
        EXPECT_EQ(c.real, want[i].re);
        EXPECT_EQ(c.imag, want[i].im);
        EXPECT_EQ(c.mode, want[i].mode);
        EXPECT_EQ(c.group, want[i].group);
    }

    create_new_interface_elements(p);
    // The bottom face follows the quad's edge (0,1,4); its pressure nodes
    // follow their nodes.
    EXPECT_EQ(bottom->nodes, (ints{0, 1, 4, 9, 8, 10}));
    EXPECT_EQ(right->nodes, (ints{1, 2, 5, 8, 11, 12}));
    for (const pressure_element *pe : {bottom, right})
        for (int k = 0; k < 3; ++k) expect_same_place(p, pe->nodes[k], pe->nodes[3 + k]);

    // Own nodes keep the structure's numbers; pressure nodes follow in
    // face order, so the copies of nodes 0 and 1 exchange places.
    reorder_node_for_radiating_element(p);
    EXPECT_EQ(bottom->nodes, (ints{0, 1, 4, 8, 9, 10}));
    EXPECT_EQ(right->nodes, (ints{1, 2, 5, 9, 11, 12}));
    EXPECT_EQ(p.conditions[0]->node, 9);
    EXPECT_EQ(p.conditions[1]->node, 8);
    expect_same_place(p, 1, 9);
    expect_same_place(p, 0, 8);
}

TEST(PressureElements, FaceWithoutTheNodeToSwapWarnsAndGoesOn) {
    mesh_builder m;
    for (int i = 0; i < 8; ++i) m.node(float(i), 0);
    const int s = m.material(ELASTIC);
    m.group(QUAD08, s, {m.element_of(QUAD08, s, {0, 1, 2, 3, 4, 5, 6, 7})});
    // Node 0 twice: two pairs with the face's node 0 make the match, but no
    // position holds node 4.
    pressure_element *pe = m.pressure({0, 0, 1});
    create_nodes_for_new_pressure_element(*m.p);
    testing::internal::CaptureStdout();
    create_new_interface_elements(*m.p);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "swap_nodes did not find a node to swap!\n");
    EXPECT_EQ(pe->nodes, (ints{0, 1, 0, 8, 9, 8}));
}

// A unit HEXA20 (structure) under a PRIS15 (fluid) whose quadrilateral face
// is the hexahedron's top face; a pressure face on the bottom listed the
// other way round, a boundary-element face on the side x = 1.
TEST(InterfaceElements, HexahedronUnderPrismIn3D) {
    mesh_builder m;
    const float xyz[][3] = {
        {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
        {.5f, 0, 0}, {1, .5f, 0}, {.5f, 1, 0}, {0, .5f, 0}, {0, 0, .5f}, {1, 0, .5f}, {1, 1, .5f},
        {0, 1, .5f}, {.5f, 0, 1}, {1, .5f, 1}, {.5f, 1, 1}, {0, .5f, 1},
        // prism apexes and its own mid nodes
        {.5f, 0, 2}, {.5f, 1, 2}, {.75f, 0, 1.5f}, {.25f, 0, 1.5f}, {.5f, .5f, 2},
        {.75f, 1, 1.5f}, {.25f, 1, 1.5f}};
    for (const auto &c : xyz) m.node(c[0], c[1], c[2]);
    const int s = m.material(ELASTIC), f = m.material(FLUID);
    element *hexa = m.element_of(HEXA20, s, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                             10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    element *prism = m.element_of(PRIS15, f, {4, 5, 20, 7, 6, 21, 16, 22, 23, 19, 17, 24, 18, 25, 26});
    m.group(HEXA20, s, {hexa});
    m.group(PRIS15, f, {prism});
    pressure_element *pe = m.pressure({0, 3, 2, 1, 11, 10, 9, 8});
    bem_element *b = m.bem({1, 5, 6, 2, 13, 17, 14, 9});
    problem &p = *m.p;

    create_nodes_for_new_pressure_element(p);
    ASSERT_EQ(p.nodes.size(), 35u);
    create_new_interface_elements(p);

    EXPECT_EQ(pe->type, 2);
    EXPECT_EQ(first(pe->nodes, 8), (ints{0, 1, 2, 3, 8, 9, 10, 11}));
    EXPECT_EQ(ints(pe->nodes.begin() + 8, pe->nodes.end()), (ints{27, 30, 29, 28, 34, 33, 32, 31}));
    for (int k = 0; k < 8; ++k) expect_same_place(p, pe->nodes[k], pe->nodes[8 + k]);

    // Seen from outside the structure: the reversed face (1,2,6,5,...).
    EXPECT_EQ(b->type, 2);
    EXPECT_EQ(b->nodes, (ints{1, 2, 6, 5, 9, 14, 17, 13}));

    ASSERT_EQ(p.interface_elements.size(), 1u);
    const interface_element &ie = *p.interface_elements[0];
    EXPECT_EQ(ie.type, 2);
    EXPECT_EQ(ie.nodes, (ints{4, 7, 6, 5, 19, 18, 17, 16, 35, 36, 37, 38, 39, 40, 41, 42}));
    ASSERT_EQ(p.nodes.size(), 43u);
    for (int k = 0; k < 8; ++k) expect_same_place(p, ie.nodes[k], ie.nodes[8 + k]);
    EXPECT_EQ(prism->nodes, (ints{35, 38, 20, 36, 37, 21, 42, 22, 23, 39, 41, 24, 40, 25, 26}));
    EXPECT_EQ(hexa->nodes[4], 4);
}

// Two fluid triangles on a quarter and a half circle of radius 2 around the
// origin: O (0,0) A (2,0) B (0,2) C (-2,0), the arc nodes mAB and mBC.
struct fluid_fan : mesh_builder {
    int O, A, B, C, m1, mAB, m2, mBC, m3;
    element *t1 = nullptr, *t2 = nullptr;
    explicit fluid_fan(bool two_materials = false) {
        const float r = std::sqrt(2.0f);
        O = node(0, 0);
        A = node(2, 0);
        B = node(0, 2);
        C = node(-2, 0);
        m1 = node(1, 0);
        mAB = node(r, r);
        m2 = node(0, 1);
        mBC = node(-r, r);
        m3 = node(-1, 0);
        const int f1 = material(FLUID);
        const int f2 = two_materials ? material(FLUID) : f1;
        t1 = element_of(TRIA06, f1, {O, A, B, m1, mAB, m2});
        t2 = element_of(TRIA06, f2, {O, B, C, m2, mBC, m3});
        if (two_materials) {
            group(TRIA06, f1, {t1});
            group(TRIA06, f2, {t2});
        } else {
            group(TRIA06, f1, {t1, t2});
        }
    }
};

TEST(RadiatingElements, RebuiltFromTheFluidFacesAndPlacedLastByX) {
    fluid_fan m;
    problem &p = *m.p;
    p.ndime = 2;
    m.radiating({m.A, m.B, m.mAB});
    radiating_element *r2 = m.radiating({m.B, m.C, m.mBC});
    r2->material = 7;

    create_new_interface_elements(p);
    // The outward edges (2,1,4) of both triangles, in element order.
    EXPECT_EQ(p.radiating_elements[0]->nodes, (ints{m.B, m.A, m.mAB}));
    EXPECT_EQ(p.radiating_elements[1]->nodes, (ints{m.C, m.B, m.mBC}));
    for (const auto &r : p.radiating_elements) {
        EXPECT_EQ(r->type, 0);
        EXPECT_EQ(r->material, 0);
    }

    reorder_node_for_radiating_element(p);
    // Fluid nodes first (O, m1, m2, m3), then the arc by ascending x:
    // C, mBC, B, mAB, A.
    EXPECT_EQ(m.t1->nodes, (ints{0, 8, 6, 1, 7, 2}));
    EXPECT_EQ(m.t2->nodes, (ints{0, 6, 4, 2, 5, 3}));
    EXPECT_EQ(p.radiating_elements[0]->nodes, (ints{6, 8, 7}));
    EXPECT_EQ(p.radiating_elements[1]->nodes, (ints{4, 6, 5}));
    for (int k = 5; k < 9; ++k) EXPECT_LT(p.nodes[k - 1]->x, p.nodes[k]->x);
    EXPECT_NEAR(p.radius, 2.0f, 1e-5);
    EXPECT_NEAR(p.center[0], 0.0f, 1e-5);
    EXPECT_NEAR(p.center[1], 0.0f, 1e-5);
    EXPECT_EQ(p.center[2], 0.0f);
}

TEST(RadiatingElements, Errors) {
    {   // over two fluid materials: names the node whose material differs
        fluid_fan m(true);
        m.radiating({m.B, m.C, m.mBC});
        m.radiating({m.A, m.B, m.mAB});
        EXPECT_EQ(fatal_text([&] { create_new_interface_elements(*m.p); }),
                  "Error: Radiating element is not on fluid boundary!\n"
                  "       Check element containing node number: 2\n");
    }
    {   // on no fluid at all: it would have no material
        fluid_fan m;
        const int lone = m.node(5, 5);
        const int lone2 = m.node(6, 5);
        const int lone3 = m.node(5.5f, 5);
        m.radiating({m.A, m.B, m.mAB});
        m.radiating({lone, lone2, lone3});
        EXPECT_EQ(fatal_text([&] { create_new_interface_elements(*m.p); }),
                  "Error: Radiating element is not on fluid boundary!\n"
                  "       Check element containing node number: 9\n");
    }
    {   // every node of t1 marked: three faces for two radiating elements
        fluid_fan m;
        m.radiating({m.A, m.B, m.mAB});
        m.radiating({m.O, m.m2, m.m1});
        EXPECT_EQ(fatal_text([&] { create_new_interface_elements(*m.p); }),
                  "Error: found more radiating elements than were originally created!");
    }
    {   // a radiating node that the structure uses would get two numbers
        quad_and_triangle m;
        m.radiating({3, 0, 7});
        EXPECT_EQ(fatal_text([&] { reorder_node_for_radiating_element(*m.p); }),
                  "ERROR: radiating boundary node 4 is also used by the structure.");
    }
}

// A SHEL03 shell along the x axis from (0,0) to (2,0), listed in two shell
// groups (two thicknesses), with fluid above and below.
struct two_sided_shell : mesh_builder {
    element *up = nullptr, *down = nullptr;
    group_of_elements *fluid = nullptr;
    explicit two_sided_shell(int fluid_kind = TRIA06) {
        const int s = material(ELASTIC), f = material(FLUID);
        node(0, 0);  // 0
        node(2, 0);  // 1
        node(1, 0);  // 2
        element *s1 = element_of(SHEL03, s, {0, 1, 2});
        element *s2 = element_of(SHEL03, s, {0, 1, 2});
        if (fluid_kind == TRIA06) {
            node(1, 1);        // 3
            node(1.5f, .5f);   // 4
            node(.5f, .5f);    // 5
            node(1, -1);       // 6
            node(.5f, -.5f);   // 7
            node(1.5f, -.5f);  // 8
            up = element_of(TRIA06, f, {0, 1, 3, 2, 4, 5});
            down = element_of(TRIA06, f, {1, 0, 6, 2, 7, 8});
        } else {
            node(2, 1);        // 3
            node(0, 1);        // 4
            node(2, .5f);      // 5
            node(1, 1);        // 6
            node(0, .5f);      // 7
            node(0, -1);       // 8
            node(2, -1);       // 9
            node(0, -.5f);     // 10
            node(1, -1);       // 11
            node(2, -.5f);     // 12
            up = element_of(QUAD08, f, {0, 1, 3, 4, 2, 5, 6, 7});
            down = element_of(QUAD08, f, {1, 0, 8, 9, 2, 10, 11, 12});
        }
        group(SHEL03, s, {s1}, 0);
        group(SHEL03, s, {s2}, 1);
        fluid = group(fluid_kind, f, {up, down});
        p->properties.push_back(new_property());
        p->properties.push_back(new_property());
    }
};

TEST(InterfaceElements, ShellWithFluidOnBothSides) {
    for (int kind : {TRIA06, QUAD08}) {
        SCOPED_TRACE(kind);
        two_sided_shell m(kind);
        problem &p = *m.p;
        const int count = static_cast<int>(p.nodes.size());
        create_new_interface_elements(p);
        ASSERT_EQ(p.interface_elements.size(), 2u);
        // Both shells over the face (1,0,2); the first keeps the copies
        // c1, c0, c2 made by the first shell, which the upper element uses;
        // the second and the lower element move to second copies.
        const int c1 = count, c0 = count + 1, c2 = count + 2;
        EXPECT_EQ(p.interface_elements[0]->nodes, (ints{1, 0, 2, c1, c0, c2}));
        EXPECT_EQ(p.interface_elements[1]->nodes, (ints{1, 0, 2, c1 + 3, c0 + 3, c2 + 3}));
        ASSERT_EQ(p.nodes.size(), static_cast<std::size_t>(count + 6));
        for (int k = 0; k < 3; ++k) {
            expect_same_place(p, p.interface_elements[0]->nodes[k], p.interface_elements[0]->nodes[3 + k]);
            expect_same_place(p, p.interface_elements[1]->nodes[k], p.interface_elements[1]->nodes[3 + k]);
        }
        EXPECT_EQ(first(m.up->nodes, 2), (ints{c0, c1}));
        EXPECT_EQ(first(m.down->nodes, 2), (ints{c1 + 3, c0 + 3}));
        EXPECT_EQ(m.up->nodes[kind == TRIA06 ? 3 : 4], c2);
        EXPECT_EQ(m.down->nodes[kind == TRIA06 ? 3 : 4], c2 + 3);
    }
}

TEST(InterfaceElements, ElementKindsWithoutFaces) {
    {   // pressure faces on a pyramid mesh
        mesh_builder m;
        for (int i = 0; i < 13; ++i) m.node(float(i), 0, 0);
        const int s = m.material(ELASTIC);
        m.group(PYRA13, s, {m.element_of(PYRA13, s, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})});
        m.pressure({0, 1, 5});
        create_nodes_for_new_pressure_element(*m.p);
        EXPECT_EQ(fatal_text([&] { create_new_interface_elements(*m.p); }),
                  "Element not handled in create_new_interface_element");
    }
    {   // a shell with fluid on both sides next to a fluid of another kind
        two_sided_shell m;
        const int f = m.p->groups_of_elements[2]->material;
        for (int i = 0; i < 10; ++i) m.node(float(10 + i), 0, 0);
        m.group(TETR10, f, {m.element_of(TETR10, f, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18})});
        EXPECT_EQ(fatal_text([&] { create_new_interface_elements(*m.p); }),
                  "Element not handled in create_new_interface_element 3");
    }
}

}  // namespace
