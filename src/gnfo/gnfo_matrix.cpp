/*
 * Provides dense row-major matrices of doubles stored in a std::vector, with bounds-checked
 * element access. It offers arithmetic that either builds a new gnfoMatrix_ptr or rewrites a
 * matrix in place. Inversion copies the matrix into a work array that imatrix_TrianguleO factors
 * with full pivoting, recording the row and column permutations in Jx and Iy. imatrix_ResouTrO
 * then solves for each unit vector to fill one column of the inverse. The factoring stores the
 * determinant on the source matrix.
 */
#include "gnfo/gnfo_matrix.h"

#include <cmath>
#include <new>
#include <utility>

namespace {

// This 0-based check also covers a null matrix, so the accessors need no separate null test.
bool inside(const gnfoMatrix *m, int row, int col) {
    return m && row >= 0 && col >= 0 && row < m->rows && col < m->cols;
}

size_t at(const gnfoMatrix *m, int row, int col) {
    // Computing in size_t keeps row * cols from overflowing int.
    return static_cast<size_t>(row) * static_cast<size_t>(m->cols) + static_cast<size_t>(col);
}

bool same_shape(const gnfoMatrix *a, const gnfoMatrix *b) {
    return a && b && a->rows == b->rows && a->cols == b->cols;
}

// Element-wise combination of two matrices of the same shape.
template <class Op>
gnfoMatrix_ptr combine(const gnfoMatrix *a, const gnfoMatrix *b, Op op) {
    // Same shape guarantees both data vectors have as many values as the result.
    if (!same_shape(a, b)) return nullptr;
    gnfoMatrix_ptr c = matrix_create(a->rows, a->cols);
    if (!c) return nullptr;
    for (size_t i = 0; i < c->data.size(); ++i) c->data[i] = op(a->data[i], b->data[i]);
    return c;
}

}  // namespace

gnfoMatrix_ptr matrix_create(int rows, int cols) {
    // Zero dimensions are accepted and give an empty matrix. Allocation failure is caught and
    // turned into null.
    if (rows < 0 || cols < 0) return nullptr;
    try {
        gnfoMatrix_ptr m(new gnfoMatrix);
        m->data.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0.0);
        m->rows = rows;
        m->cols = cols;
        return m;
    } catch (const std::exception &) {
        return nullptr;
    }
}

void matrix_free(gnfoMatrix *m) {
    delete m;
}

int matrix_check_same_dimensions(const gnfoMatrix *a, const gnfoMatrix *b) {
    return same_shape(a, b) ? 1 : 0;
}

int matrix_check_multiply_dimensions(const gnfoMatrix *a, const gnfoMatrix *b) {
    return a && b && a->cols == b->rows ? 1 : 0;
}

double matrix_get_value(const gnfoMatrix *m, int row, int col) {
    // The 1-based indices shift to 0-based, so (1,1) is data[0], and row 0 falls outside and reads
    // 0.
    return matrix_get_ndx_value(m, row - 1, col - 1);
}

int matrix_set_value(gnfoMatrix *m, int row, int col, double value) {
    return matrix_set_ndx_value(m, row - 1, col - 1, value);
}

int matrix_add_value(gnfoMatrix *m, int row, int col, double value) {
    if (!inside(m, row - 1, col - 1)) return -1;
    m->data[at(m, row - 1, col - 1)] += value;
    return 0;
}

double matrix_get_ndx_value(const gnfoMatrix *m, int row, int col) {
    return inside(m, row, col) ? m->data[at(m, row, col)] : 0.0;
}

int matrix_set_ndx_value(gnfoMatrix *m, int row, int col, double value) {
    if (!inside(m, row, col)) return -1;
    m->data[at(m, row, col)] = value;
    return 0;
}

int matrix_assign(gnfoMatrix *destination, const gnfoMatrix *source) {
    if (!same_shape(destination, source)) return -1;
    // Assigning a matrix to itself skips the copy.
    if (destination != source) destination->data = source->data;
    return 0;
}

void matrix_identity(gnfoMatrix *m) {
    if (!m) return;
    for (int i = 0; i < m->rows; ++i)
        for (int j = 0; j < m->cols; ++j) m->data[at(m, i, j)] = i == j ? 1.0 : 0.0;
}

gnfoMatrix_ptr matrix_plus(const gnfoMatrix *a, const gnfoMatrix *b) {
    return combine(a, b, [](double x, double y) { return x + y; });
}

gnfoMatrix_ptr matrix_minus(const gnfoMatrix *a, const gnfoMatrix *b) {
    return combine(a, b, [](double x, double y) { return x - y; });
}

gnfoMatrix_ptr matrix_transposed(const gnfoMatrix *a) {
    if (!a) return nullptr;
    gnfoMatrix_ptr t = matrix_create(a->cols, a->rows);
    if (!t) return nullptr;
    for (int i = 0; i < a->rows; ++i)
        for (int j = 0; j < a->cols; ++j) t->data[at(t.get(), j, i)] = a->data[at(a, i, j)];
    return t;
}

gnfoMatrix_ptr matrix_times(const gnfoMatrix *a, const gnfoMatrix *b) {
    if (!matrix_check_multiply_dimensions(a, b)) return nullptr;
    gnfoMatrix_ptr c = matrix_create(a->rows, b->cols);
    if (!c) return nullptr;
    for (int i = 0; i < a->rows; ++i)
        for (int j = 0; j < b->cols; ++j) {
            double sum = 0.0;
            // Each result element is the dot product of row i of a and column j of b, over a->cols
            // terms.
            for (int k = 0; k < a->cols; ++k) sum += a->data[at(a, i, k)] * b->data[at(b, k, j)];
            c->data[at(c.get(), i, j)] = sum;
        }
    return c;
}

gnfoMatrix_ptr matrix_scalar_times(const gnfoMatrix *a, double s) {
    if (!a) return nullptr;
    gnfoMatrix_ptr c = matrix_create(a->rows, a->cols);
    if (!c) return nullptr;
    for (size_t i = 0; i < c->data.size(); ++i) c->data[i] = s * a->data[i];
    return c;
}

int matrix_transpose(gnfoMatrix *a) {
    if (!a) return -1;
    gnfoMatrix_ptr t = matrix_transposed(a);
    if (!t) return -1;
    // Swapping hands a the transposed values; t leaves with the old ones and frees them.
    a->data.swap(t->data);
    std::swap(a->rows, a->cols);
    return 0;
}

int matrix_add(gnfoMatrix *a, const gnfoMatrix *b) {
    if (!same_shape(a, b)) return -1;
    for (size_t i = 0; i < a->data.size(); ++i) a->data[i] += b->data[i];
    return 0;
}

int matrix_subtract(gnfoMatrix *a, const gnfoMatrix *b) {
    if (!same_shape(a, b)) return -1;
    for (size_t i = 0; i < a->data.size(); ++i) a->data[i] -= b->data[i];
    return 0;
}

int matrix_multiply(gnfoMatrix *a, const gnfoMatrix *b) {
    // The product replaces a only when it has a's shape; anything else is a
    // failure, so that a caller never mistakes an unchanged a for the product.
    if (!matrix_check_multiply_dimensions(a, b) || b->cols != a->cols) return -1;
    gnfoMatrix_ptr c = matrix_times(a, b);
    if (!c) return -1;
    // The check guarantees c is rows by a->cols, so rows and cols stay valid.
    a->data.swap(c->data);
    return 0;
}

int matrix_scalar_multiply(gnfoMatrix *a, double s) {
    if (!a) return -1;
    for (double &v : a->data) v = s * v;
    return 0;
}

gnfoMatrix_ptr matrix_inverse(gnfoMatrix *a) {
    if (!a || a->rows != a->cols) return nullptr;
    const int n = a->rows;
    try {
        std::vector<double> W(a->data.size());
        std::vector<int> Jx(static_cast<size_t>(n));
        std::vector<int> Iy(static_cast<size_t>(n));
        // This also sets a->determinant, which is 0 when a pivot search finds only zeros.
        if (imatrix_TrianguleO(a, W.data(), Jx.data(), Iy.data()) != 0) return nullptr;
        gnfoMatrix_ptr inverse = matrix_create(n, n);
        if (!inverse) return nullptr;
        std::vector<double> e(static_cast<size_t>(n), 0.0);
        std::vector<double> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Solving A x = e_i gives column i of the inverse. e is reset after each solve so only
            // one entry is ever 1.
            e[i] = 1.0;
            imatrix_ResouTrO(n, W.data(), Jx.data(), Iy.data(), e.data(), x.data());
            e[i] = 0.0;
            for (int r = 0; r < n; ++r) inverse->data[at(inverse.get(), r, i)] = x[r];
        }
        return inverse;
    } catch (const std::exception &) {
        return nullptr;
    }
}

int matrix_invert(gnfoMatrix *a) {
    gnfoMatrix_ptr inverse = matrix_inverse(a);
    if (!inverse) return -1;
    // The inverse of a square matrix has its shape, so only the values change.
    a->data.swap(inverse->data);
    return 0;
}

// --- Gaussian elimination with full pivoting --------------------------------

void imatrix_InitJxIy(int n, int *Jx, int *Iy) {
    for (int i = 0; i < n; ++i) Jx[i] = Iy[i] = i;
}

void imatrix_CopiAAT(int n, const double *A, double *W) {
    for (int i = 0; i < n * n; ++i) W[i] = A[i];
}

double imatrix_ChercheMax(int n, int k, const double *W, int *p, int *q) {
    // Starting from the diagonal entry with a strict comparison keeps the current position on
    // ties, so no exchange is done. The result is 0 only when every remaining entry is 0.
    double best = std::fabs(W[k * n + k]);
    *p = k;
    *q = k;
    for (int i = k; i < n; ++i)
        for (int j = k; j < n; ++j) {
            double v = std::fabs(W[i * n + j]);
            if (v > best) {
                best = v;
                *p = i;
                *q = j;
            }
        }
    return best;
}

void imatrix_PermuteLig(int n, int k, int p, double *W, int *Jx, double *sign) {
    // The whole row moves, including the columns left of k that hold row operations, so they stay
    // with their row.
    for (int j = 0; j < n; ++j) std::swap(W[k * n + j], W[p * n + j]);
    std::swap(Jx[k], Jx[p]);
    *sign = -*sign;
}

void imatrix_PermuteCol(int n, int k, int q, double *W, int *Iy, double *sign) {
    // Both columns are at or right of k, so the stored row operations are untouched. Rows above k
    // hold U entries, which move with their column.
    for (int i = 0; i < n; ++i) std::swap(W[i * n + k], W[i * n + q]);
    std::swap(Iy[k], Iy[q]);
    *sign = -*sign;
}

void imatrix_Reduit(int n, int k, double *W) {
    const double *pivot_row = W + k * n;
    for (int i = k + 1; i < n; ++i) {
        double *row = W + i * n;
        const double e = row[k] / pivot_row[k];
        for (int j = k + 1; j < n; ++j) row[j] -= e * pivot_row[j];
        // Columns left of k hold the row operations done so far: row i takes
        // on row k's combination, scaled by -e, as its values did.
        for (int j = 0; j < k; ++j) row[j] -= e * pivot_row[j];
        row[k] = -e;
    }
}

int imatrix_TrianguleO(gnfoMatrix *a, double *W, int *Jx, int *Iy) {
    if (!a || a->rows != a->cols) return -1;
    const int n = a->rows;
    imatrix_InitJxIy(n, Jx, Iy);
    imatrix_CopiAAT(n, a->data.data(), W);
    double sign = 1.0;
    for (int k = 0; k < n; ++k) {
        int p = k;
        int q = k;
        // A zero maximum means the remaining block is all zero, so the matrix is singular.
        if (imatrix_ChercheMax(n, k, W, &p, &q) == 0.0) {
            a->determinant = 0.0;
            return -1;
        }
        if (p != k) imatrix_PermuteLig(n, k, p, W, Jx, &sign);
        if (q != k) imatrix_PermuteCol(n, k, q, W, Iy, &sign);
        imatrix_Reduit(n, k, W);
    }
    double product = 1.0;
    // The determinant is the product of U's diagonal, signed by the exchanges. A product that
    // underflows to 0 is also reported as singular.
    for (int k = 0; k < n; ++k) product *= W[k * n + k];
    a->determinant = sign * product;
    return product == 0.0 ? -1 : 0;
}

void imatrix_ResouTrO(int n, const double *W, const int *Jx, const int *Iy, const double *b,
                      double *x) {
    // W holds M (strict lower part, unit diagonal implied) and U with
    // M P A Q = U, where P takes row Jx[k] of A to row k and Q column Iy[k]
    // to column k.  Then U (Q^T x) = M P b.
    std::vector<double> c(static_cast<size_t>(n));
    std::vector<double> y(static_cast<size_t>(n));
    // Row k of the permuted system is row Jx[k] of A, so it takes b[Jx[k]].
    for (int i = 0; i < n; ++i) c[i] = b[Jx[i]];
    for (int i = 0; i < n; ++i) {
        double s = c[i];
        // W's lower part holds M itself, not its inverse, so this multiplies with c rather than
        // substituting. With W [[2,4],[-3,-7]], identity permutations and b [1,0]: y is [1,-3].
        for (int j = 0; j < i; ++j) s += W[i * n + j] * c[j];
        y[i] = s;
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = y[i];
        for (int j = i + 1; j < n; ++j) s -= W[i * n + j] * y[j];
        // Continuing the example: y1 is -3/-7 = 3/7, y0 is (1 - 12/7)/2 = -5/14, the first column
        // of the inverse of [[2,4],[6,5]].
        y[i] = s / W[i * n + i];
    }
    // Column k of W came from column Iy[k] of A, so the unknown solved at k belongs at x[Iy[k]].
    for (int k = 0; k < n; ++k) x[Iy[k]] = y[k];
}
