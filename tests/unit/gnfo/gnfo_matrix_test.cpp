/*
 * Tests gnfoMatrix, a dense row-major array of doubles with rows, cols and a determinant field.
 * matrix_get_value and its kin count rows and columns from 1, while the _ndx forms count from 0;
 * outside the matrix both return 0.0 or -1. Operations either build a new matrix, null on a shape
 * mismatch, or change their first argument in place and return 0 or -1. Inversion goes through
 * imatrix_TrianguleO, a full-pivot triangulation that records exchanges in jx and iy and stores
 * the determinant in the source matrix. imatrix_ResouTrO then solves against one right-hand side.
 */
#include "gnfo/gnfo_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Replaces the zeros of matrix_create row by row; the list must hold rows * cols values.
gnfoMatrix_ptr make(int rows, int cols, std::initializer_list<double> values) {
    gnfoMatrix_ptr m = matrix_create(rows, cols);
    m->data.assign(values);
    return m;
}

std::vector<double> values(const gnfoMatrix_ptr &m) {
    return m->data;
}

TEST(GnfoMatrix, CreateAndAccess) {
    gnfoMatrix_ptr m = matrix_create(2, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rows, 2);
    EXPECT_EQ(m->cols, 3);
    EXPECT_EQ(m->determinant, 0.0);
    EXPECT_EQ(values(m), std::vector<double>(6, 0.0));
    // Negative rows give null; a 0 x 0 matrix is valid.
    EXPECT_FALSE(matrix_create(-1, 3));
    gnfoMatrix_ptr empty = matrix_create(0, 0);
    ASSERT_TRUE(empty);

    // Row 2, column 3 counted from 1 is the last cell, data[5]: 7.5 plus 1 gives 8.5. The _ndx
    // call at 0, 1 sets the cell the 1-based form calls 1, 2.
    EXPECT_EQ(matrix_set_value(m.get(), 2, 3, 7.5), 0);
    EXPECT_EQ(matrix_add_value(m.get(), 2, 3, 1.0), 0);
    EXPECT_EQ(matrix_set_ndx_value(m.get(), 0, 1, -2.0), 0);
    EXPECT_EQ(m->data[5], 8.5);   // row-major
    EXPECT_EQ(matrix_get_value(m.get(), 1, 2), -2.0);
    EXPECT_EQ(matrix_get_ndx_value(m.get(), 1, 2), 8.5);

    struct Outside {
        int row, col;
    } outside[] = {{0, 1}, {3, 1}, {1, 0}, {1, 4}, {-1, 1}};
    for (const Outside &o : outside) {
        EXPECT_EQ(matrix_get_value(m.get(), o.row, o.col), 0.0) << o.row << "," << o.col;
        EXPECT_EQ(matrix_set_value(m.get(), o.row, o.col, 1.0), -1) << o.row << "," << o.col;
        EXPECT_EQ(matrix_add_value(m.get(), o.row, o.col, 1.0), -1) << o.row << "," << o.col;
        EXPECT_EQ(matrix_get_ndx_value(m.get(), o.row - 1, o.col - 1), 0.0);
        EXPECT_EQ(matrix_set_ndx_value(m.get(), o.row - 1, o.col - 1, 1.0), -1);
    }
    EXPECT_EQ(matrix_get_value(nullptr, 1, 1), 0.0);
    EXPECT_EQ(matrix_set_value(nullptr, 1, 1, 0.0), -1);
}

TEST(GnfoMatrix, Arithmetic) {
    gnfoMatrix_ptr a = make(2, 3, {1, 2, 3, 4, 5, 6});
    gnfoMatrix_ptr b = make(2, 3, {6, 5, 4, 3, 2, 1});
    gnfoMatrix_ptr sq = make(3, 3, {1, 0, 2, 0, 1, 0, 0, 0, 1});
    gnfoMatrix_ptr col = make(3, 1, {1, 2, 3});

    // Elementwise: each pair sums to 7.
    EXPECT_EQ(values(matrix_plus(a.get(), b.get())), std::vector<double>(6, 7.0));
    EXPECT_EQ(values(matrix_minus(a.get(), b.get())), (std::vector<double>{-5, -3, -1, 1, 3, 5}));
    EXPECT_FALSE(matrix_plus(a.get(), sq.get()));
    EXPECT_FALSE(matrix_minus(a.get(), col.get()));
    EXPECT_EQ(values(matrix_scalar_times(a.get(), -2)), (std::vector<double>{-2, -4, -6, -8, -10, -12}));

    gnfoMatrix_ptr t = matrix_transposed(a.get());
    EXPECT_EQ(t->rows, 3);
    EXPECT_EQ(t->cols, 2);
    EXPECT_EQ(values(t), (std::vector<double>{1, 4, 2, 5, 3, 6}));

    // 3 x 3 times 3 x 1: the first row gives 1*1 + 0*2 + 2*3 = 7.
    gnfoMatrix_ptr p = matrix_times(sq.get(), col.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rows, 3);
    EXPECT_EQ(p->cols, 1);
    EXPECT_EQ(values(p), (std::vector<double>{7, 2, 3}));
    // a times sq: the third column picks up twice the first, 1*2 + 3 = 5 and 4*2 + 6 = 14.
    EXPECT_EQ(values(matrix_times(a.get(), sq.get())), (std::vector<double>{1, 2, 5, 4, 5, 14}));
    // 3 x 1 times 3 x 3 is one column against three rows, so it is refused; the checks below apply
    // the same rule and give 1 when the left's cols equal the right's rows.
    EXPECT_FALSE(matrix_times(col.get(), sq.get()));
    EXPECT_EQ(matrix_check_multiply_dimensions(a.get(), col.get()), 1);
    EXPECT_EQ(matrix_check_multiply_dimensions(col.get(), a.get()), 0);
    EXPECT_EQ(matrix_check_same_dimensions(a.get(), b.get()), 1);
    EXPECT_EQ(matrix_check_same_dimensions(a.get(), t.get()), 0);
}

TEST(GnfoMatrix, InPlaceOperations) {
    gnfoMatrix_ptr a = make(2, 3, {1, 2, 3, 4, 5, 6});
    gnfoMatrix_ptr b = make(2, 3, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(matrix_add(a.get(), b.get()), 0);
    EXPECT_EQ(values(a), (std::vector<double>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(matrix_subtract(a.get(), b.get()), 0);
    EXPECT_EQ(matrix_scalar_multiply(a.get(), 2), 0);
    EXPECT_EQ(values(a), (std::vector<double>{2, 4, 6, 8, 10, 12}));

    gnfoMatrix_ptr sq = make(3, 3, {1, 0, 2, 0, 1, 0, 0, 0, 1});
    EXPECT_EQ(matrix_add(a.get(), sq.get()), -1);
    EXPECT_EQ(matrix_subtract(a.get(), sq.get()), -1);
    // 2 x 3 times 3 x 3 is again 2 x 3, so a can hold it: 2*2 + 6 = 10 and 8*2 + 12 = 28.
    EXPECT_EQ(matrix_multiply(a.get(), sq.get()), 0);
    EXPECT_EQ(values(a), (std::vector<double>{2, 4, 10, 8, 10, 28}));

    // A product of another shape cannot replace a: refused, a unchanged.
    gnfoMatrix_ptr col = make(3, 1, {1, 2, 3});
    // 2 x 3 times 3 x 1 would be 2 x 1, and a times a does not fit at all; both are refused and a
    // keeps its values.
    EXPECT_EQ(matrix_multiply(a.get(), col.get()), -1);
    EXPECT_EQ(matrix_multiply(a.get(), a.get()), -1);
    EXPECT_EQ(values(a), (std::vector<double>{2, 4, 10, 8, 10, 28}));

    // In place, rows and cols swap along with the data.
    EXPECT_EQ(matrix_transpose(a.get()), 0);
    EXPECT_EQ(a->rows, 3);
    EXPECT_EQ(a->cols, 2);
    EXPECT_EQ(values(a), (std::vector<double>{2, 8, 4, 10, 10, 28}));

    gnfoMatrix_ptr c = matrix_create(3, 2);
    EXPECT_EQ(matrix_assign(c.get(), a.get()), 0);
    EXPECT_EQ(values(c), values(a));
    EXPECT_EQ(matrix_assign(c.get(), sq.get()), -1);

    // On a 3 x 2 matrix only cells (0,0) and (1,1) become 1.
    matrix_identity(c.get());
    EXPECT_EQ(values(c), (std::vector<double>{1, 0, 0, 1, 0, 0}));
}

TEST(GnfoMatrix, PivotSearchKeepsTheFirstOfEqualMagnitudes) {
    // |-3| at (0,1) and |3| at (1,0): the later one is not strictly larger.
    std::vector<double> w = {1, -3, 3, 2};
    int p = -1, q = -1;
    // Returns the largest magnitude, 3, and its position; the tie at (1,0) is not taken, because
    // only a strictly larger value replaces the first one found.
    EXPECT_EQ(imatrix_ChercheMax(2, 0, w.data(), &p, &q), 3.0);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(q, 1);
    // From step 1 only the lower right block counts.
    std::vector<double> w3 = {9, 9, 9, 9, 1, -2, 9, 2, 0};
    // Step 1 looks only at the block [[1, -2], [2, 0]]: |-2| at (1,2) comes first and the 2 at
    // (2,1) only ties it, while the 9s are ignored.
    EXPECT_EQ(imatrix_ChercheMax(3, 1, w3.data(), &p, &q), 2.0);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(q, 2);
}

TEST(GnfoMatrix, InverseWithZeroFirstPivot) {
    gnfoMatrix_ptr a = make(2, 2, {0, 2, 1, 0});
    // The zero at (0,0) cannot serve as a pivot, so the search must pick another cell.
    gnfoMatrix_ptr inverse = matrix_inverse(a.get());
    ASSERT_TRUE(inverse);
    EXPECT_EQ(values(inverse), (std::vector<double>{0, 1, 0.5, 0}));
    // The determinant is stored in the source matrix, whose values stay as they were.
    EXPECT_EQ(a->determinant, -2.0);
    EXPECT_EQ(values(a), (std::vector<double>{0, 2, 1, 0}));
}

// Pivot in the other corner: a row and a column exchange, and exact values
// throughout: [[1, 2], [3, 4]]^-1 = [[-2, 1], [1.5, -0.5]].
TEST(GnfoMatrix, InverseWithRowAndColumnExchange) {
    gnfoMatrix_ptr a = make(2, 2, {1, 2, 3, 4});
    std::vector<double> w(4);
    int jx[2], iy[2];
    ASSERT_EQ(imatrix_TrianguleO(a.get(), w.data(), jx, iy), 0);
    // The first pivot is 4 at (1,1), so both exchange records of step 0 point to index 1.
    EXPECT_EQ(w, (std::vector<double>{4, 3, -0.5, -0.5}));
    EXPECT_EQ(jx[0], 1);
    EXPECT_EQ(iy[0], 1);
    EXPECT_EQ(a->determinant, -2.0);
    double b[2] = {5, 6}, x[2];
    // Solves [[1,2],[3,4]] x = (5, 6): the inverse gives -2*5 + 6 = -4 and 1.5*5 - 0.5*6 = 4.5.
    imatrix_ResouTrO(2, w.data(), jx, iy, b, x);
    EXPECT_EQ(x[0], -4.0);
    EXPECT_EQ(x[1], 4.5);

    EXPECT_EQ(matrix_invert(a.get()), 0);
    EXPECT_EQ(values(a), (std::vector<double>{-2, 1, 1.5, -0.5}));
}

TEST(GnfoMatrix, PermutationInverseIsItsTranspose) {
    gnfoMatrix_ptr a = make(4, 4, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    gnfoMatrix_ptr inverse = matrix_inverse(a.get());
    ASSERT_TRUE(inverse);
    // With entries of 0 and 1 the inverse comes out exact, so plain equality holds.
    EXPECT_EQ(values(inverse), values(matrix_transposed(a.get())));
    EXPECT_EQ(a->determinant, -1.0);   // one 4-cycle: an odd permutation
}

TEST(GnfoMatrix, NoInverse) {
    gnfoMatrix_ptr equal_rows = make(3, 3, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    // Preset so that the check below shows the failed inversion resets it to 0.
    equal_rows->determinant = 42;
    EXPECT_FALSE(matrix_inverse(equal_rows.get()));
    EXPECT_EQ(equal_rows->determinant, 0.0);
    // The in-place form fails too and leaves the matrix as it was.
    EXPECT_EQ(matrix_invert(equal_rows.get()), -1);
    EXPECT_EQ(values(equal_rows), (std::vector<double>{1, 2, 3, 4, 5, 6, 1, 2, 3}));

    EXPECT_FALSE(matrix_inverse(matrix_create(3, 3).get()));   // all zero
    gnfoMatrix_ptr wide = matrix_create(2, 3);
    // Only square matrices invert; matrix_invert leaves the 2 x 3 shape alone.
    EXPECT_FALSE(matrix_inverse(wide.get()));
    EXPECT_EQ(matrix_invert(wide.get()), -1);
    EXPECT_EQ(wide->rows, 2);
    EXPECT_FALSE(matrix_inverse(nullptr));
}

// A random, well-conditioned 6 x 6 matrix whose largest entries lie off the
// diagonal, so that every step exchanges rows or columns: A * inv(A) = I.
TEST(GnfoMatrix, RandomInverse) {
    // A fixed seed makes the matrix the same on every run.
    unsigned seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0 * 2.0 - 1.0;   // [-1, 1)
    };
    const int n = 6;
    gnfoMatrix_ptr a = matrix_create(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) matrix_set_ndx_value(a.get(), i, j, next() + (j == (5 * i + 2) % n ? 4.0 : 0.0));
    gnfoMatrix_ptr inverse = matrix_inverse(a.get());
    ASSERT_TRUE(inverse);
    gnfoMatrix_ptr product = matrix_times(a.get(), inverse.get());
    gnfoMatrix_ptr other = matrix_times(inverse.get(), a.get());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Both products must be the identity to within 1e-14.
            EXPECT_NEAR(matrix_get_ndx_value(product.get(), i, j), i == j ? 1.0 : 0.0, 1e-14);
            EXPECT_NEAR(matrix_get_ndx_value(other.get(), i, j), i == j ? 1.0 : 0.0, 1e-14);
        }
    EXPECT_GT(std::fabs(a->determinant), 100.0);
    std::vector<double> w0(n * n);
    std::vector<int> jx0(n), iy0(n);
    imatrix_TrianguleO(a.get(), w0.data(), jx0.data(), iy0.data());
    // Not the identity sequence, so at least one step exchanged rows.
    EXPECT_NE(iy0, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Scaling a row scales the determinant.
    gnfoMatrix_ptr scaled = matrix_create(n, n);
    matrix_assign(scaled.get(), a.get());
    // data[0] to data[5] is row 0, which is doubled.
    for (int j = 0; j < n; ++j) scaled->data[j] *= 2;
    ASSERT_TRUE(matrix_inverse(scaled.get()));
    EXPECT_NEAR(scaled->determinant / a->determinant, 2.0, 1e-12);

    // Solving against one right-hand side agrees with the inverse's product.
    std::vector<double> w(n * n);
    std::vector<int> jx(n), iy(n);
    ASSERT_EQ(imatrix_TrianguleO(a.get(), w.data(), jx.data(), iy.data()), 0);
    std::vector<double> b = {1, -2, 3, -4, 5, -6}, x(n);
    imatrix_ResouTrO(n, w.data(), jx.data(), iy.data(), b.data(), x.data());
    for (int i = 0; i < n; ++i) {
        double ax = 0;
        for (int j = 0; j < n; ++j) ax += matrix_get_ndx_value(a.get(), i, j) * x[j];
        // Residual check: A times x must reproduce b.
        EXPECT_NEAR(ax, b[i], 1e-13);
    }
}

}  // namespace
