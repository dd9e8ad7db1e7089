// Element shapes, Jacobians and measures of the model check against closed
// forms: a box, a ring, a cylinder and a sphere drawn axisymmetrically.
#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "prepconv/check/model_check.h"

namespace {

const int kinds[] = {LINE03, TRIA06, QUAD08, TETR10, PRIS15, HEXA20};

// Node k's function is 1 at node k and 0 at every other node: this pins the
// reference coordinates to GiD's node order.  The functions sum to 1
// everywhere and their derivatives to 0.
TEST(CheckGeometry, ShapeFunctionsInterpolateAtTheirNodes) {
    for (int kind : kinds) {
        const element_shape *s = shape_of_kind(kind);
        ASSERT_NE(s, nullptr);
        double n[20], d0[20], d1[20], d2[20];
        double *d[3] = {d0, d1, d2};
        for (int at = 0; at < s->nodes; ++at) {
            shape_functions(kind, s->reference[static_cast<std::size_t>(at)], n, d);
            for (int k = 0; k < s->nodes; ++k)
                EXPECT_NEAR(n[k], k == at ? 1 : 0, 1e-12) << "kind " << kind << " node " << k << " at " << at;
        }
        shape_functions(kind, {0.2, 0.1, 0.3}, n, d);
        double sum = 0, dsum[3] = {0, 0, 0};
        for (int k = 0; k < s->nodes; ++k) {
            sum += n[k];
            for (int j = 0; j < 3; ++j) dsum[j] += d[j][k];
        }
        EXPECT_NEAR(sum, 1, 1e-12) << "kind " << kind;
        for (double v : dsum) EXPECT_NEAR(v, 0, 1e-9) << "kind " << kind;
    }
}

// Every edge's middle node lies between the edge's corners in the reference
// element, and the corners come first.
TEST(CheckGeometry, EdgesJoinCornersThroughTheirMiddleNodes) {
    for (int kind : kinds) {
        const element_shape *s = shape_of_kind(kind);
        for (const element_edge &e : s->edges) {
            EXPECT_LT(e.a, s->corners);
            EXPECT_LT(e.b, s->corners);
            const point3 middle = 0.5 * (s->reference[static_cast<std::size_t>(e.a)] +
                                         s->reference[static_cast<std::size_t>(e.b)]);
            EXPECT_NEAR(length(middle - s->reference[static_cast<std::size_t>(e.middle)]), 0, 1e-15);
        }
    }
}

TEST(CheckGeometry, VolumesOfABoxCutIntoEachSolidKind) {
    const double a = 0.3, b = 0.5, c = 0.7;
    const std::vector<point3> box = box_corners(a, b, c);
    EXPECT_NEAR(element_measure(HEXA20, straight_element(HEXA20, box), MEASURE_SOLID), a * b * c, 1e-14);
    // The prism under the box's diagonal plane x/a + y/b = 1: half the box.
    const std::vector<point3> prism = {{0, 0, 0}, {a, 0, 0}, {0, b, 0}, {0, 0, c}, {a, 0, c}, {0, b, c}};
    EXPECT_NEAR(element_measure(PRIS15, straight_element(PRIS15, prism), MEASURE_SOLID), a * b * c / 2, 1e-14);
    // The corner tetrahedron: a sixth of the box.
    const std::vector<point3> tetra = {{0, 0, 0}, {a, 0, 0}, {0, b, 0}, {0, 0, c}};
    EXPECT_NEAR(element_measure(TETR10, straight_element(TETR10, tetra), MEASURE_SOLID), a * b * c / 6, 1e-14);
    // Faces and lines.
    const std::vector<point3> rectangle = {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0}};
    EXPECT_NEAR(element_measure(QUAD08, straight_element(QUAD08, rectangle), MEASURE_PLANE), a * b, 1e-14);
    EXPECT_NEAR(element_measure(SHEL08, straight_element(QUAD08, rectangle), MEASURE_SOLID), a * b, 1e-14);
    EXPECT_NEAR(element_measure(TRIA06, straight_element(TRIA06, {{0, 0, 0}, {a, 0, 0}, {0, b, 0}}), MEASURE_PLANE),
                a * b / 2, 1e-14);
    EXPECT_NEAR(element_measure(LINE03, straight_element(LINE03, {{0, 0, 0}, {a, b, 0}}), MEASURE_PLANE),
                std::hypot(a, b), 1e-14);
}

// A ring of inner radius r1, outer r2 and height h drawn as one QUAD08 in
// the r-z plane: pi (r2^2 - r1^2) h.  A full cylinder drawn as two TRIA06:
// pi R^2 h.
TEST(CheckGeometry, AxisymmetricRingAndCylinder) {
    const double r1 = 0.02, r2 = 0.05, h = 0.01;
    const auto ring = straight_element(QUAD08, {{r1, 0, 0}, {r2, 0, 0}, {r2, h, 0}, {r1, h, 0}});
    EXPECT_NEAR(element_measure(QUAD08, ring, MEASURE_AXISYMMETRIC), PI * (r2 * r2 - r1 * r1) * h, 1e-17);
    const double R = 0.04;
    const auto lower = straight_element(TRIA06, {{0, 0, 0}, {R, 0, 0}, {R, h, 0}});
    const auto upper = straight_element(TRIA06, {{0, 0, 0}, {R, h, 0}, {0, h, 0}});
    EXPECT_NEAR(element_measure(TRIA06, lower, MEASURE_AXISYMMETRIC) +
                    element_measure(TRIA06, upper, MEASURE_AXISYMMETRIC),
                PI * R * R * h, 1e-17);
    // A thin shell line of the cylinder's mantle: 2 pi R times its length.
    EXPECT_NEAR(element_measure(SHEL03, straight_element(SHEL03, {{R, 0, 0}, {R, h, 0}}), MEASURE_AXISYMMETRIC),
                2 * PI * R * h, 1e-17);
}

// A half disc of radius R in the r-z plane, cut into a fan of TRIA06 whose
// outer edges have their middle nodes on the circle, turns into a sphere.
TEST(CheckGeometry, AxisymmetricSphereFromCurvedTriangles) {
    const double R = 0.1;
    const int n = 16;
    double volume = 0;
    for (int i = 0; i < n; ++i) {
        const double t0 = -PI / 2 + PI * i / n, t1 = -PI / 2 + PI * (i + 1) / n, tm = 0.5 * (t0 + t1);
        auto x = straight_element(TRIA06, {{0, 0, 0}, {R * std::cos(t0), R * std::sin(t0), 0},
                                           {R * std::cos(t1), R * std::sin(t1), 0}});
        x[4] = {R * std::cos(tm), R * std::sin(tm), 0};
        volume += element_measure(TRIA06, x, MEASURE_AXISYMMETRIC);
    }
    // The quadratic edges follow the circle to about 1e-5 of the volume.
    EXPECT_NEAR(volume / (4.0 / 3 * PI * R * R * R), 1, 2e-5);
}

TEST(CheckGeometry, JacobianSignFollowsTheNodeOrder) {
    const auto box = straight_element(HEXA20, box_corners(1, 2, 3));
    EXPECT_NEAR(jacobian_determinant(HEXA20, box, {0, 0, 0}), 6.0 / 8, 1e-12);
    const auto tetra = straight_element(TETR10, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_GT(jacobian_determinant(TETR10, tetra, {0.25, 0.25, 0.25}), 0);
    const auto mirrored = straight_element(TETR10, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_LT(jacobian_determinant(TETR10, mirrored, {0.25, 0.25, 0.25}), 0);
    const auto clockwise = straight_element(QUAD08, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_NEAR(jacobian_determinant(QUAD08, clockwise, {0, 0, 0}), -0.25, 1e-12);
}

// Volumes and masses per material in SI units: a box drawn in millimetres
// with SCALE 0.001, a shell with its thickness, and an axisymmetric ring.
// Node coordinates and SCALE are floats: compared to a millionth.
TEST(CheckGeometry, MaterialVolumesAndMassesAfterScale) {
    auto p = new_problem();
    p->scale = 0.001f;
    add_material(*p, "STEEL", ELASTIC, 7800);
    add_material(*p, "WATER", FLUID, 1000);
    add_element(*p, HEXA20, 0, straight_element(HEXA20, box_corners(10, 20, 30)));
    add_element(*p, HEXA20, 0, straight_element(HEXA20, box_corners(10, 20, 30)));
    add_element(*p, TETR10, 1, straight_element(TETR10, {{0, 0, 0}, {60, 0, 0}, {0, 60, 0}, {0, 0, 60}}));
    const std::vector<material_summary> s = summarize_materials(*p);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].elements, 2u);
    EXPECT_NEAR((s[0].volume) / (2 * 6e-6), 1, 1e-6);
    EXPECT_NEAR((s[0].mass) / (2 * 6e-6 * 7800), 1, 1e-6);
    EXPECT_NEAR((s[0].longest_edge) / (0.03), 1, 1e-6);
    EXPECT_NEAR((s[1].volume) / (0.06 * 0.06 * 0.06 / 6), 1, 1e-6);
    EXPECT_NEAR((s[1].mass) / (36e-3), 1, 1e-6);

    auto q = new_problem();
    q->ndime = 2;
    q->class_2d = CLASS_AXISYMMETRIC;
    add_material(*q, "RING", ELASTIC, 2700);
    add_material(*q, "SHELL0", ELASTIC, 7800);
    add_element(*q, QUAD08, 0, straight_element(QUAD08, {{0.02, 0, 0}, {0.05, 0, 0}, {0.05, 0.01, 0}, {0.02, 0.01, 0}}));
    element &shell = add_element(*q, SHEL03, 1, straight_element(SHEL03, {{0.05, 0, 0}, {0.05, 0.01, 0}}));
    auto thickness = new_property();
    thickness->kind = PROPERTY_SHELL;
    thickness->thickness = 0.002f;
    q->properties.push_back(std::move(thickness));
    shell.property = 0;
    const std::vector<material_summary> t = summarize_materials(*q);
    EXPECT_NEAR((t[0].mass) / (2700 * PI * (0.05 * 0.05 - 0.02 * 0.02) * 0.01), 1, 1e-6);
    EXPECT_NEAR((t[1].volume) / (2 * PI * 0.05 * 0.01 * 0.002), 1, 1e-6);
    // Plane models give the volume per metre of thickness: the area.
    q->class_2d = CLASS_PLSTRAIN;
    EXPECT_NEAR((summarize_materials(*q)[0].volume) / (0.03 * 0.01), 1, 1e-6);
}

}  // namespace
