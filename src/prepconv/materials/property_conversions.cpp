/*
 * Carries out each conversion on gnfo matrices copied from the material record. The compliance is
 * inverted, the coupling term D S^-1 D^T is formed, and the clamped permittivity or a loss part is
 * combined from it and copied back into the record. Every matrix lives in a gnfoMatrix_ptr and is
 * released on return. Any allocation failure becomes std::bad_alloc, while a failed inversion
 * returns -1 before the record is written.
 */
#include "prepconv/materials/property_conversions.h"

#include <new>

#include "gnfo/gnfo_matrix.h"

namespace {

// A matrix the conversion cannot do without: running out of memory here
// ends the run like any other allocation failure of the converter.
gnfoMatrix_ptr need(gnfoMatrix_ptr m) {
    if (!m) throw std::bad_alloc();
    return m;
}

// The values are row-major and gnfo indices start at 1, so values[i * cols + j] goes to (i + 1, j
// + 1).
gnfoMatrix_ptr matrix_from(const double *values, int rows, int cols) {
    gnfoMatrix_ptr m = need(matrix_create(rows, cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) matrix_set_value(m.get(), i + 1, j + 1, values[i * cols + j]);
    return m;
}

gnfoMatrix_ptr compliance(const material &m) { return matrix_from(&m.s_e[0][0], 6, 6); }
gnfoMatrix_ptr coupling(const material &m) { return matrix_from(&m.d[0][0], 3, 6); }

// K = D x (D x S^-1)^T, with S already inverted.
gnfoMatrix_ptr coupling_term(const gnfoMatrix *d, const gnfoMatrix *s_inverse) {
    // With a = D S^-1, the result D (S^-1)^T D^T equals D S^-1 D^T when S is symmetric; a 3 × 6
    // times 6 × 3 product is 3 × 3.
    gnfoMatrix_ptr a = need(matrix_times(d, s_inverse));
    gnfoMatrix_ptr b = need(matrix_transposed(a.get()));
    return need(matrix_times(d, b.get()));
}

void store(const gnfoMatrix *m, double (*target)[3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) target[i][j] = matrix_get_value(m, i + 1, j + 1);
}

// -td x E - (tm - 2 tp) x K, with E the free permittivity (or permeability).
gnfoMatrix_ptr loss_part(gnfoMatrix *free_value, gnfoMatrix *k, const material &m) {
    // Both inputs are scaled in place, so after the call k no longer holds the coupling term. With
    // delta_d = 0.01, delta_m = 0.02 and delta_p = 0.015, the result is -0.01 E + 0.01 K.
    matrix_scalar_multiply(free_value, -m.delta_d);
    matrix_scalar_multiply(k, m.delta_m - 2 * m.delta_p);
    return need(matrix_minus(free_value, k));
}

}  // namespace

int calc_eps_s(material &m) {
    gnfoMatrix_ptr s = compliance(m);
    gnfoMatrix_ptr d = coupling(m);
    gnfoMatrix_ptr e = matrix_from(&m.eps_t[0][0], 3, 3);
    // A null inverse is not turned into bad_alloc: the function returns -1 and eps_s stays as it
    // was.
    gnfoMatrix_ptr s_inverse = matrix_inverse(s.get());
    if (!s_inverse) return -1;
    // This is the product of coupling_term, written out with a separate inverse.
    gnfoMatrix_ptr g = need(matrix_times(d.get(), s_inverse.get()));
    gnfoMatrix_ptr h = need(matrix_transposed(g.get()));
    gnfoMatrix_ptr k = need(matrix_times(d.get(), h.get()));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            m.eps_s[i - 1][j - 1] = matrix_get_value(e.get(), i, j) - matrix_get_value(k.get(), i, j);
    return 0;
}

int calc_eps_s_prime_from_eps_t(material &m) {
    gnfoMatrix_ptr s = compliance(m);
    gnfoMatrix_ptr d = coupling(m);
    gnfoMatrix_ptr e = matrix_from(&m.eps_t[0][0], 3, 3);
    // s is inverted in place and then handed to coupling_term as S^-1; a nonzero result returns
    // -1.
    if (matrix_invert(s.get()) != 0) return -1;
    gnfoMatrix_ptr k = coupling_term(d.get(), s.get());
    gnfoMatrix_ptr result = loss_part(e.get(), k.get(), m);
    store(result.get(), m.eps_s_prime);
    return 0;
}

int calc_eps_s_prime_from_eps_s(material &m) {
    gnfoMatrix_ptr s = compliance(m);
    gnfoMatrix_ptr d = coupling(m);
    gnfoMatrix_ptr e = matrix_from(&m.eps_s[0][0], 3, 3);
    if (matrix_invert(s.get()) != 0) return -1;
    gnfoMatrix_ptr k = coupling_term(d.get(), s.get());
    // The free permittivity, eps_T = eps_S + K.
    gnfoMatrix_ptr free_value = need(matrix_plus(e.get(), k.get()));
    // loss_part then scales both free_value and k; neither is used afterwards.
    gnfoMatrix_ptr result = loss_part(free_value.get(), k.get(), m);
    store(result.get(), m.eps_s_prime);
    return 0;
}

// The compliance is rebuilt from five constants, with s66 = 2 (s11h − s12h): s11h = 1e-11 and s12h
// = -3e-12 give 2.6e-11.
int calc_mu_s_prime_from_mu_s(material &m) {
    // Transversely isotropic about axis 3.
    const double s_h[6][6] = {
        {m.s11h, m.s12h, m.s13h, 0, 0, 0},
        {m.s12h, m.s11h, m.s13h, 0, 0, 0},
        {m.s13h, m.s13h, m.s33h, 0, 0, 0},
        {0, 0, 0, m.s44h, 0, 0},
        {0, 0, 0, 0, m.s44h, 0},
        {0, 0, 0, 0, 0, 2 * (m.s11h - m.s12h)},
    };
    // d15 fills both the 15 and 24 places, and d31 fills both the 31 and 32 places; only d[0][4],
    // d[2][0] and d[2][2] of the record are read.
    const double d_h[3][6] = {
        {0, 0, 0, 0, m.d[0][4], 0},
        {0, 0, 0, m.d[0][4], 0, 0},
        {m.d[2][0], m.d[2][0], m.d[2][2], 0, 0, 0},
    };
    // Only mu11s, used twice, and mu33s are read.
    const double mu[3][3] = {{m.mu11s, 0, 0}, {0, m.mu11s, 0}, {0, 0, m.mu33s}};
    gnfoMatrix_ptr s = matrix_from(&s_h[0][0], 6, 6);
    gnfoMatrix_ptr d = matrix_from(&d_h[0][0], 3, 6);
    gnfoMatrix_ptr mu_s = matrix_from(&mu[0][0], 3, 3);
    if (matrix_invert(s.get()) != 0) return -1;
    gnfoMatrix_ptr k = coupling_term(d.get(), s.get());
    // The free permeability, mu_T = mu_S + K'.
    gnfoMatrix_ptr free_value = need(matrix_plus(mu_s.get(), k.get()));
    gnfoMatrix_ptr result = loss_part(free_value.get(), k.get(), m);
    // Only the diagonal of the 3 × 3 loss part is kept; entries 0 and 1 come out equal, since both
    // equal d15^2 / s44h in the coupling term.
    for (int i = 0; i < 3; ++i) m.mu_s_prime[i] = matrix_get_value(result.get(), i + 1, i + 1);
    return 0;
}
