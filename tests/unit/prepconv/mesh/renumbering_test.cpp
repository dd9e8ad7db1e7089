// The circle and sphere fit, shell geometry and the final node numbering.
#include <algorithm>
#include <cmath>

#include "fluid_fixture.h"

namespace {

using ints = std::vector<int>;

// Raw node addresses let a test check which node record sits at each slot after the table has been
// reordered.
std::vector<node *> pointers(const problem &p) {
    std::vector<node *> v;
    for (const auto &n : p.nodes) v.push_back(n.get());
    return v;
}

// Cofactor expansion along the first row, used below for Cramer's rule.
long double det3(const long double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

TEST(RadiusOfNodes, CircleAndSphereThroughExactPoints) {
    {   // radius 2 around (1, 1)
        mesh_builder m;
        m.node(3, 1);
        m.node(1, 3);
        m.node(-1, 1);
        m.node(1, -1);
        // The centre starts at 9 so the test can show that the call writes every coordinate, with
        // the third set to 0 for the circle fit.
        float c[3] = {9, 9, 9};
        // The first argument is 2 for the circle fit in x and y and 3 for the sphere fit below.
        EXPECT_NEAR(radius_of_nodes(2, c, pointers(*m.p)), 2.0f, 1e-6);
        EXPECT_NEAR(c[0], 1.0f, 1e-6);
        EXPECT_NEAR(c[1], 1.0f, 1e-6);
        EXPECT_EQ(c[2], 0.0f);
    }
    {   // radius 3 around (1, 2, 3)
        mesh_builder m;
        // Six points at distance 3 along each axis about (1, 2, 3).
        const float d[][3] = {{3, 0, 0}, {-3, 0, 0}, {0, 3, 0}, {0, -3, 0}, {0, 0, 3}, {0, 0, -3}};
        for (const auto &v : d) m.node(1 + v[0], 2 + v[1], 3 + v[2]);
        float c[3];
        EXPECT_NEAR(radius_of_nodes(3, c, pointers(*m.p)), 3.0f, 1e-5);
        EXPECT_NEAR(c[0], 1.0f, 1e-5);
        EXPECT_NEAR(c[1], 2.0f, 1e-5);
        EXPECT_NEAR(c[2], 3.0f, 1e-5);
    }
    {   // collinear: no circle
        mesh_builder m;
        for (int i = 0; i < 4; ++i) m.node(float(i), 0);
        float c[3] = {9, 9, 9};
        // Four points on the x axis have no circle through them: the radius comes back as 0 and
        // the centre as all zeros.
        EXPECT_EQ(radius_of_nodes(2, c, pointers(*m.p)), 0.0f);
        EXPECT_EQ(c[0], 0.0f);
        EXPECT_EQ(c[1], 0.0f);
        EXPECT_EQ(c[2], 0.0f);
    }
}

// A noisy arc: the least-squares circle x^2 + y^2 = a x + b y + c, solved
// here by Cramer's rule in long double.
TEST(RadiusOfNodes, NoisyArcMatchesAnIndependentFit) {
    mesh_builder m;
    const double noise[] = {0.01, -0.02, 0.015, -0.005, 0.02, -0.01};
    for (int i = 0; i < 6; ++i) {
        // Angles run 10, 26, ..., 90 degrees, an 80-degree arc, and each point's radius is 3 plus
        // its own small radial offset.
        const double t = (10.0 + 16.0 * i) * 3.141592653589793 / 180.0;
        const double r = 3.0 + noise[i];
        m.node(static_cast<float>(1 + r * std::cos(t)), static_cast<float>(-2 + r * std::sin(t)));
    }
    // Each point gives the row (x, y, 1) and the target x^2 + y^2; the sums build the 3 by 3
    // normal equations and their right-hand side.
    long double a[3][3] = {}, rhs[3] = {};
    for (const auto &n : m.p->nodes) {
        const long double row[3] = {n->x, n->y, 1.0L};
        const long double s = static_cast<long double>(n->x) * n->x + static_cast<long double>(n->y) * n->y;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) a[i][j] += row[i] * row[j];
            rhs[i] += row[i] * s;
        }
    }
    long double u[3];
    const long double d = det3(a);
    for (int k = 0; k < 3; ++k) {
        long double b[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) b[i][j] = j == k ? rhs[i] : a[i][j];
        // Column k is replaced by the right-hand side, and the determinant ratio gives the kth
        // unknown.
        u[k] = det3(b) / d;
    }
    // With x^2 + y^2 = a x + b y + c, the centre is (a/2, b/2) and the radius is sqrt(c + cx^2 +
    // cy^2).
    const long double cx = u[0] / 2, cy = u[1] / 2;
    const long double radius = std::sqrt(u[2] + cx * cx + cy * cy);

    float c[3];
    const float fitted = radius_of_nodes(2, c, pointers(*m.p));
    EXPECT_NEAR(fitted, static_cast<double>(radius), 1e-5);
    EXPECT_NEAR(c[0], static_cast<double>(cx), 1e-5);
    EXPECT_NEAR(c[1], static_cast<double>(cy), 1e-5);
    EXPECT_GT(std::fabs(fitted - 3.0f), 1e-4);   // the noise moves it off 3
}

TEST(ShellGeometry, RadiusStoredAndEndNodesOrderedByX) {
    mesh_builder m;
    // Two shells on a circle of radius 5 around the origin.
    auto at = [&](double degrees) {
        const double t = degrees * 3.141592653589793 / 180.0;
        return m.node(static_cast<float>(5 * std::cos(t)), static_cast<float>(5 * std::sin(t)));
    };
    // Each shell is end, end, middle. a at 0 degrees has x = 5 and b at 20 degrees has x of about
    // 4.70, so the first shell runs toward smaller x; c at 40 degrees has x of about 3.83, so the
    // second runs from c up to b.
    const int a = at(0), b = at(20), ab = at(10), c = at(40), bc = at(30);
    const int s = m.material(ELASTIC);
    m.p->properties.push_back(new_property());
    m.p->properties[0]->kind = PROPERTY_SHELL;
    element *first = m.element_of(SHEL03, s, {a, b, ab});    // x falls from a to b: exchanged
    element *second = m.element_of(SHEL03, s, {c, b, bc});   // x rises: kept
    m.group(SHEL03, s, {first, second}, 0);
    // A third, vertical shell in a group of its own: equal x, kept.
    const int v0 = m.node(1, 0), v1 = m.node(1, 2), vm = m.node(1.1f, 1);
    element *vertical = m.element_of(SHEL03, s, {v0, v1, vm});
    m.p->properties.push_back(new_property());
    m.p->properties[1]->thickness = 1;
    m.group(SHEL03, s, {vertical}, 1);

    reorder_node_for_elastic_shell_element(*m.p);
    EXPECT_EQ(first->nodes, (ints{b, a, ab}));
    EXPECT_EQ(second->nodes, (ints{c, b, bc}));
    EXPECT_EQ(vertical->nodes, (ints{v0, v1, vm}));
    // Both shells of group 0 lie on the radius-5 circle, and that radius is stored on property 0.
    EXPECT_NEAR(m.p->properties[0]->shell_radius, 5.0f, 1e-4);
    EXPECT_GT(m.p->properties[1]->shell_radius, 0.0f);
}

TEST(ShellGeometry, StraightShellIsRefused) {
    mesh_builder m;
    const int s = m.material(ELASTIC);
    m.p->properties.push_back(new_property());
    // The three nodes lie on the x axis, so there is no circle through them, and the call stops
    // with the error.
    m.group(SHEL03, s, {m.element_of(SHEL03, s, {m.node(0, 0), m.node(2, 0), m.node(1, 0)})}, 0);
    EXPECT_EQ(fatal_text([&] { reorder_node_for_elastic_shell_element(*m.p); }),
              "Error: Invalid SHEL03 element topology.\n");
}

// Ten nodes: three on the radiating boundary at x = 5, 1, 3, six in a fluid
// element, one that nothing uses.
TEST(Renumbering, RadiatingBoundaryLastUnusedNodesBeforeIt) {
    mesh_builder m;
    // The radiating nodes 2, 5 and 8 have x = 5, 1 and 3; node 0 is the unused one.
    const float x[10] = {7, 0, 5, 0, 0, 1, 0, 0, 3, 0};
    for (int i = 0; i < 10; ++i) m.node(x[i], float(i));
    const int f = m.material(FLUID);
    element *e = m.element_of(TRIA06, f, {9, 7, 6, 4, 3, 1});
    m.group(TRIA06, f, {e});
    radiating_element *r = m.radiating({2, 5, 8});
    problem &p = *m.p;
    p.ndime = 2;
    for (int node : {0, 2, -3}) {
        auto c = new_condition();
        c->node = node;
        p.conditions.push_back(std::move(c));
    }
    auto l = new_loading();
    l->node = 5;
    p.loadings.push_back(std::move(l));
    const std::vector<node *> before = pointers(p);

    reorder_node_for_radiating_element(p);
    // Fluid nodes are numbered first, in the order the element lists them: 9, 7, 6, 4, 3, 1 become
    // 0 to 5.
    EXPECT_EQ(e->nodes, (ints{0, 1, 2, 3, 4, 5}));
    // The radiating nodes come last, ordered by x: node 5 becomes 7, node 8 becomes 8 and node 2
    // becomes 9.
    EXPECT_EQ(r->nodes, (ints{9, 7, 8}));
    EXPECT_EQ(p.nodes[6].get(), before[0]);   // unused: after the fluid
    EXPECT_EQ(p.nodes[7].get(), before[5]);   // x = 1
    EXPECT_EQ(p.nodes[8].get(), before[8]);   // x = 3
    EXPECT_EQ(p.nodes[9].get(), before[2]);   // x = 5
    // Condition 0 follows the unused node to 6, condition 2 follows radiating node 2 to 9, and the
    // loading on node 5 follows it to 7.
    EXPECT_EQ(p.conditions[0]->node, 6);
    EXPECT_EQ(p.conditions[1]->node, 9);
    EXPECT_EQ(p.conditions[2]->node, 2);     // a negative value n becomes -n - 1
    EXPECT_EQ(p.loadings[0]->node, 7);
}

// With no radiating element there is nothing to fit, so the preset radius and centre must be left
// as they were.
TEST(Renumbering, WithoutRadiatingElementsRadiusAndCentreStay) {
    quad_and_triangle m;
    m.p->radius = 4.5f;
    m.p->center[0] = 1.5f;
    m.process();
    EXPECT_EQ(m.p->radius, 4.5f);
    EXPECT_EQ(m.p->center[0], 1.5f);
    EXPECT_EQ(m.p->center[1], 0.0f);
}

// Every reference names the same node record after the renumbering, and the
// node table is a permutation of what it was.
TEST(Renumbering, EveryReferenceKeepsItsNode) {
    quad_and_triangle m;
    problem &p = *m.p;
    // Only a condition refers to this node, so no element places it in the numbering.
    const int loose = m.node(9, 9);   // used by a condition only
    m.pressure({1, 0, 4}, 1, 0);
    m.bem({0, 3, 7});
    auto imp = new_impedance_element(0);
    imp->nodes = {1, 2, 5};
    p.impedance_elements.push_back(std::move(imp));
    auto conv = new_convection_element(0);
    conv->nodes = {10, 3, 8};
    p.convection_elements.push_back(std::move(conv));
    for (int n : {loose, 2, 9}) {
        auto c = new_condition();
        c->node = n;
        p.conditions.push_back(std::move(c));
    }
    auto l = new_loading();
    l->node = 6;
    p.loadings.push_back(std::move(l));

    // Pressure-element nodes and interface elements are created first, so their references are
    // checked too.
    create_nodes_for_new_pressure_element(p);
    create_new_interface_elements(p);

    // Pointers to each stored reference let it be read again in place after renumbering.
    std::vector<int *> refs;
    for (const auto &g : p.groups_of_elements)
        for (element *e : g->elements)
            for (int &v : e->nodes) refs.push_back(&v);
    auto add = [&](auto &t) {
        for (auto &s : t)
            for (int &v : s->nodes) refs.push_back(&v);
    };
    add(p.pressure_elements);
    add(p.interface_elements);
    add(p.bem_elements);
    add(p.impedance_elements);
    add(p.convection_elements);
    for (auto &c : p.conditions) refs.push_back(&c->node);
    for (auto &l2 : p.loadings) refs.push_back(&l2->node);
    std::vector<node *> named;
    // The node record each reference names before the call, to be compared afterwards.
    for (int *r : refs) named.push_back(p.nodes[static_cast<std::size_t>(*r)].get());
    std::vector<node *> before = pointers(p);
    node *const before_loose = before[static_cast<std::size_t>(loose)];

    reorder_node_for_radiating_element(p);
    for (std::size_t i = 0; i < refs.size(); ++i)
        EXPECT_EQ(p.nodes[static_cast<std::size_t>(*refs[i])].get(), named[i]) << i;
    std::vector<node *> after = pointers(p);
    // Equal sorted address lists mean the new table is a permutation of the old one, with no node
    // lost or repeated.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
    // The node only a condition uses comes last (no radiating boundary).
    EXPECT_EQ(p.nodes.back().get(), before_loose);
}

TEST(Renumbering, NodeReferenceOutsideTheTableIsRefused) {
    quad_and_triangle m;
    // Index 40 in an 11-node table; the message reports it one-based, as 41, together with the
    // table size.
    m.tria->nodes[2] = 40;
    EXPECT_EQ(fatal_text([&] { reorder_node_for_radiating_element(*m.p); }),
              "ERROR: node number 41 lies outside the node table (11 nodes).\n");
}

}  // namespace
