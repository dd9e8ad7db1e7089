// Least-squares circle or sphere through a set of nodes: the radius of the
// radiating boundary and of axisymmetric shells.
#include <cmath>

#include "gnfo/gnfo_matrix.h"
#include "prepconv/mesh/fluid_structure.h"

float radius_of_nodes(int dimension, float center[3], const std::vector<node *> &nodes) {
    // x^2 + y^2 + z^2 = u1 x + u2 y + u3 (circle) or u1 x + u2 y + u3 z + u4
    // (sphere), solved through the normal equations M u = v.
    const bool sphere = dimension == 3;
    const int order = sphere ? 4 : 3;
    gnfoMatrix_ptr m = matrix_create(order, order);
    gnfoMatrix_ptr v = matrix_create(order, 1);
    if (!m || !v) fatal("Could not allocate memory for radius_of_nodes");
    for (const node *n : nodes) {
        const double x = n->x, y = n->y, z = n->z;
        const double s = x * x + y * y + z * z;
        // Row of the node's equation: its coordinates, then 1.
        double row[4];
        int k = 0;
        row[k++] = x;
        row[k++] = y;
        if (sphere) row[k++] = z;
        row[k++] = 1;
        for (int i = 0; i < order; ++i) {
            for (int j = 0; j < order; ++j) matrix_add_value(m.get(), i + 1, j + 1, row[i] * row[j]);
            matrix_add_value(v.get(), i + 1, 1, row[i] * s);
        }
    }

    gnfoMatrix_ptr inverse = matrix_inverse(m.get());
    if (!inverse) {
        center[0] = center[1] = center[2] = 0;
        return 0;
    }
    gnfoMatrix_ptr u = matrix_times(inverse.get(), v.get());
    if (!u) fatal("3. Error: could not multiply matrix with vector during radius computation.\n");

    center[0] = static_cast<float>(matrix_get_value(u.get(), 1, 1) / 2);
    center[1] = static_cast<float>(matrix_get_value(u.get(), 2, 1) / 2);
    center[2] = sphere ? static_cast<float>(matrix_get_value(u.get(), 3, 1) / 2) : 0.0f;
    const double cx = center[0], cy = center[1], cz = center[2];
    double squared = matrix_get_value(u.get(), order, 1) + cx * cx + cy * cy;
    if (sphere) squared += cz * cz;
    return static_cast<float>(std::sqrt(squared));
}
