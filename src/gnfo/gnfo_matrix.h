// gnfoMatrix: small dense matrices of doubles for the material property
// conversions and the least-squares circle and sphere fit.  Element access
// with 1-based (matrix_get_value) and 0-based (matrix_get_ndx_value)
// indices, arithmetic that returns new matrices or works in place, and
// inversion by Gaussian elimination with full pivoting.
//
// Every operation that makes a matrix returns a gnfoMatrix_ptr (freed with
// matrix_free), null on failure.
#pragma once

#include <memory>
#include <vector>

struct gnfoMatrix {
    int rows = 0;
    int cols = 0;
    double determinant = 0;     // set by imatrix_TrianguleO on the matrix it factors
    std::vector<double> data;   // rows * cols values, row by row
};

void matrix_free(gnfoMatrix *m);

struct gnfoMatrix_deleter {
    void operator()(gnfoMatrix *m) const noexcept { matrix_free(m); }
};
using gnfoMatrix_ptr = std::unique_ptr<gnfoMatrix, gnfoMatrix_deleter>;

// New zero matrix; null for a negative dimension or when memory runs out.
gnfoMatrix_ptr matrix_create(int rows, int cols);

int matrix_check_same_dimensions(const gnfoMatrix *a, const gnfoMatrix *b);
int matrix_check_multiply_dimensions(const gnfoMatrix *a, const gnfoMatrix *b);

// 1-based access: 0 (get) or -1 (set, add) outside the matrix.
double matrix_get_value(const gnfoMatrix *m, int row, int col);
int matrix_set_value(gnfoMatrix *m, int row, int col, double value);
int matrix_add_value(gnfoMatrix *m, int row, int col, double value);
// 0-based access.
double matrix_get_ndx_value(const gnfoMatrix *m, int row, int col);
int matrix_set_ndx_value(gnfoMatrix *m, int row, int col, double value);

// Copies the values when the shapes agree; 0, else -1.
int matrix_assign(gnfoMatrix *destination, const gnfoMatrix *source);
// 1 on the diagonal, 0 elsewhere (any shape).
void matrix_identity(gnfoMatrix *m);

// New a + b, a - b (null when the shapes differ), transpose, a * b (null
// when cols of a != rows of b), s * a.
gnfoMatrix_ptr matrix_plus(const gnfoMatrix *a, const gnfoMatrix *b);
gnfoMatrix_ptr matrix_minus(const gnfoMatrix *a, const gnfoMatrix *b);
gnfoMatrix_ptr matrix_transposed(const gnfoMatrix *a);
gnfoMatrix_ptr matrix_times(const gnfoMatrix *a, const gnfoMatrix *b);
gnfoMatrix_ptr matrix_scalar_times(const gnfoMatrix *a, double s);

// In place: transpose (rows and cols exchanged); a += b, a -= b; a = a * b,
// only when the product has a's shape (b square); a = s * a.  0, or -1 when
// the shapes do not fit (a unchanged) or memory runs out.
int matrix_transpose(gnfoMatrix *a);
int matrix_add(gnfoMatrix *a, const gnfoMatrix *b);
int matrix_subtract(gnfoMatrix *a, const gnfoMatrix *b);
int matrix_multiply(gnfoMatrix *a, const gnfoMatrix *b);
int matrix_scalar_multiply(gnfoMatrix *a, double s);

// New inverse; null when a is not square, is singular or memory runs out.
// Sets a's determinant field (0 when singular); a's values stay as they are.
gnfoMatrix_ptr matrix_inverse(gnfoMatrix *a);
// Replaces a by its inverse; 0, or -1 when matrix_inverse fails (a's values unchanged).
int matrix_invert(gnfoMatrix *a);

// The elimination steps.  n is the order, W the n * n working array (row
// major), Jx and Iy the row and column permutations (n entries each):
// Jx[k] is the row of A now in row k of W, Iy[k] the column of A now in
// column k.  sign is +1 or -1, negated by every exchange.
void imatrix_InitJxIy(int n, int *Jx, int *Iy);
void imatrix_CopiAAT(int n, const double *A, double *W);
// Largest absolute value in rows and columns k..n-1, scanned row by row (a
// later entry wins only when strictly larger); its row in *p, column in *q.
double imatrix_ChercheMax(int n, int k, const double *W, int *p, int *q);
void imatrix_PermuteLig(int n, int k, int p, double *W, int *Jx, double *sign);
void imatrix_PermuteCol(int n, int k, int q, double *W, int *Iy, double *sign);
// Elimination step k: the rows below k lose their column-k part; the strict
// lower part of W accumulates the row operations (the inverse of the unit
// lower factor), the rest holds U.
void imatrix_Reduit(int n, int k, double *W);
// Factorises the square matrix a into W, Jx, Iy and sets a's determinant;
// 0, or -1 when a is singular (or not square).
int imatrix_TrianguleO(gnfoMatrix *a, double *W, int *Jx, int *Iy);
// Solves A x = b with the factorised array and both permutations.
void imatrix_ResouTrO(int n, const double *W, const int *Jx, const int *Iy, const double *b,
                      double *x);
