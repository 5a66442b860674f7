/*
 * Checks the arithmetic and block access of DMatrix and its companions DVektor and IVektor on
 * small inputs with results worked out by hand. Elements lie row by row in one array, which the
 * tests read and write directly. Results go into objects the caller has already sized; a mismatch
 * is answered with a negative code that depends on the method. Success is 1 in most methods, but
 * DMatrix::Kopiere answers 0, so return values cannot be tested alike.
 */
#include "core/dmatrix.h"
#include "core/dvektor.h"
#include "core/ivektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace core_dmatrix {

// Fills row by row without a size check, so the list must not be longer than the matrix has
// elements.
void Fuelle(DMatrix* m, std::initializer_list<double> werte)
{
    int k = 0;
    for (double w : werte)
        m->elements[k++] = w;
}


TEST(DMatrixTest, CreateWithoutElementsStillAnswersOne)
{
    DMatrix m;
    // Without elements no storage is allocated, yet the requested sizes are kept. The sums below
    // must therefore cope with a null pointer and give 0.
    EXPECT_EQ(m.Create(0, 5), 1);
    EXPECT_EQ(m.elements, nullptr);
    EXPECT_EQ(m.rows, 0);
    EXPECT_EQ(m.columns, 5);
    EXPECT_EQ(m.Quadratsumme(), 0.0);
    EXPECT_EQ(m.MaximumBetrag(), 0.0);
    DVektor v;
    EXPECT_EQ(v.Create(-3), 1);
    EXPECT_EQ(v.elements, nullptr);
    IVektor iv;
    EXPECT_EQ(iv.n, 1);
    ASSERT_NE(iv.elements, nullptr);
}

TEST(DMatrixTest, CopiesAnswerTheirOwnCodes)
{
    DMatrix a(2, 2);
    Fuelle(&a, {1, 2, 3, 4});
    DMatrix b;
    EXPECT_EQ(b.Kopiere(&a), 0);
    EXPECT_EQ(b.rows, 2);
    EXPECT_EQ(b.elements[3], 4.0);
    // The copy takes on the source's size but owns separate storage.
    EXPECT_NE(b.elements, a.elements);

    IVektor v;
    v.Create(3);
    v.elements[0] = 7;
    v.elements[1] = 8;
    v.elements[2] = 9;
    IVektor w;
    EXPECT_EQ(w.Kopiere(&v), 1);
    EXPECT_EQ(w.n, 3);
    EXPECT_EQ(w.elements[2], 9);
}

TEST(DMatrixTest, MultiplyComparesOnlyTheNamedSizes)
{
    struct Fall
    {
        int ar, ac, br, bc, cr, cc, erwartet;
    };
    // In order: 3 columns of a against 2 rows of b give -1, a result with 3 columns instead of 4
    // gives -3, and one with 3 rows instead of 2 gives -2. Only the last case fits throughout.
    for (const Fall f : {Fall{2, 3, 2, 3, 2, 3, -1}, Fall{2, 3, 3, 4, 2, 3, -3}, Fall{2, 3, 3, 4, 3, 4, -2},
                         Fall{2, 3, 3, 4, 2, 4, 1}}) {
        DMatrix a(f.ar, f.ac);
        DMatrix b(f.br, f.bc);
        DMatrix c(f.cr, f.cc);
        for (int k = 0; k < f.ar * f.ac; ++k)
            a.elements[k] = k + 1;
        for (int k = 0; k < f.br * f.bc; ++k)
            b.elements[k] = k % 3 - 1;
        EXPECT_EQ(a.Multipliziere(&b, &c), f.erwartet);
    }
    DMatrix a(2, 2);
    Fuelle(&a, {1, 2, 3, 4});
    DMatrix b(2, 2);
    Fuelle(&b, {5, 6, 7, 8});
    DMatrix c(2, 2);
    ASSERT_EQ(a.Multipliziere(&b, &c), 1);
    // Row times column: 1 * 5 + 2 * 7 = 19.
    EXPECT_EQ(c.elements[0], 19.0);
    EXPECT_EQ(c.elements[1], 22.0);
    EXPECT_EQ(c.elements[2], 43.0);
    EXPECT_EQ(c.elements[3], 50.0);
}

TEST(DMatrixTest, VectorProductTransposeAndElementWiseOperations)
{
    DMatrix a(2, 3);
    Fuelle(&a, {1, 2, 3, 4, 5, 6});
    DVektor v;
    v.CreateEins(3);
    DVektor w(2);
    // With a vector of ones the product is the row sums, 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15. The
    // result needs one element per row, so length 3 is refused with -2.
    ASSERT_EQ(a.MultipliziereVektor(&v, &w, 3), 1);
    EXPECT_EQ(w.elements[0], 6.0);
    EXPECT_EQ(w.elements[1], 15.0);
    DVektor falsch(3);
    EXPECT_EQ(a.MultipliziereVektor(&v, &falsch, 3), -2);

    DMatrix t(3, 2);
    ASSERT_EQ(a.Transponiere(&t, 3), 1);
    EXPECT_EQ(t.elements[1], 4.0);  // t(0, 1) = a(1, 0)
    EXPECT_EQ(t.elements[4], 3.0);  // t(2, 0) = a(0, 2)
    DMatrix tFalsch(3, 3);
    EXPECT_EQ(a.Transponiere(&tFalsch, 3), -2);

    DMatrix summe(3, 2);  // same element count, other shape
    // Addition and subtraction compare element counts only: 3 * 2 passes against 2 * 3, while
    // klein with 2 elements is refused.
    EXPECT_EQ(DMatrixAddition(&a, &a, &summe), 1);
    EXPECT_EQ(summe.elements[5], 12.0);
    DMatrix klein(1, 2);
    EXPECT_EQ(DMatrixAddition(&a, &a, &klein), -1);
    EXPECT_EQ(a.Subtrahiere(&a, &klein), -1);
    DMatrix diff(2, 3);
    EXPECT_EQ(a.Subtrahiere(&summe, &diff), 1);
    // summe is twice a, so the difference is -a, here 3 - 6.
    EXPECT_EQ(diff.elements[2], -3.0);
    // The last argument limits scaling to the first 2 elements, so diff keeps the rest from the
    // subtraction.
    EXPECT_EQ(a.Skaliere(0.5, &diff, 2), 1);
    EXPECT_EQ(diff.elements[1], 1.0);
    EXPECT_EQ(diff.elements[2], -3.0);  // beyond n: unchanged

    DVektor x(2);
    x.elements[0] = 1;
    x.elements[1] = 2;
    DVektor y(2);
    EXPECT_EQ(x.Addiere(&x, &y, 2), 1);
    EXPECT_EQ(y.elements[1], 4.0);
    // Three elements are asked of vectors that have two, which is refused.
    EXPECT_EQ(x.Addiere(&x, &y, 3), -1);

    EXPECT_EQ(a.Quadratsumme(), 91.0);
    Fuelle(&a, {1, -7, 3, 4, 5, 6});
    EXPECT_EQ(a.MaximumBetrag(), 7.0);
}

TEST(DMatrixTest, RowColumnAndBlockAccess)
{
    DMatrix m(3, 4);
    // Each element equals its index, 4 * row + column, so expected values can be read off the
    // position.
    for (int k = 0; k < 12; ++k)
        m.elements[k] = k;
    DVektor zeile(4);
    EXPECT_EQ(m.HoleZeile(&zeile, 3), -1);
    ASSERT_EQ(m.HoleZeile(&zeile, 1), 1);
    EXPECT_EQ(zeile.elements[3], 7.0);
    DVektor spalte(2);
    EXPECT_EQ(m.HoleSpalte(&spalte, 0, 4), -1);
    // Starts at row 1 of column 2 and takes as many elements as the vector holds: indices 6 and
    // 10.
    ASSERT_EQ(m.HoleSpalte(&spalte, 1, 2), 1);
    EXPECT_EQ(spalte.elements[0], 6.0);
    EXPECT_EQ(spalte.elements[1], 10.0);
    spalte.elements[0] = -1;
    // Writes rows 0 and 1 of column 3. Index 7 changes to 10, while zeile still holds its earlier
    // copy of row 1.
    ASSERT_EQ(m.SetzeSpalte(&spalte, 0, 3), 1);
    EXPECT_EQ(m.elements[3], -1.0);
    EXPECT_EQ(m.elements[7], 10.0);
    EXPECT_EQ(m.SetzeZeile(&zeile, 3), -1);
    ASSERT_EQ(m.SetzeZeile(&zeile, 2), 1);
    EXPECT_EQ(m.elements[8], 4.0);

    DMatrix block(2, 2);
    Fuelle(&block, {100, 101, 102, 103});
    // In both calls the last argument is start column plus block width: 3 + 2 = 5 exceeds the 4
    // columns, 2 + 2 = 4 just fits.
    EXPECT_EQ(m.SetzeTeilmatrix(&block, 0, 3, 5), -1);
    ASSERT_EQ(m.SetzeTeilmatrix(&block, 1, 2, 4), 1);
    EXPECT_EQ(m.elements[6], 100.0);
    EXPECT_EQ(m.elements[11], 103.0);
    DMatrix aus(2, 2);
    EXPECT_EQ(m.HoleTeilmatrix(&aus, 0, 3, 5), -1);
    ASSERT_EQ(m.HoleTeilmatrix(&aus, 1, 2, 4), 1);
    EXPECT_EQ(aus.elements[2], 102.0);
}

TEST(DMatrixTest, IterativeInverse)
{
    DMatrix a(2, 2);
    Fuelle(&a, {2, 0, 0, 4});
    DMatrix x(2, 2);
    ASSERT_EQ(a.InverseIterativ(&x, 1e-7, 2, 2), 1);
    EXPECT_NEAR(x.elements[0], 0.5, 1e-7);
    EXPECT_NEAR(x.elements[1], 0.0, 1e-7);
    EXPECT_NEAR(x.elements[2], 0.0, 1e-7);
    EXPECT_NEAR(x.elements[3], 0.25, 1e-7);

    DMatrix b(3, 3);
    Fuelle(&b, {4, 1, 0, 1, 3, 1, 0, 1, 2});
    DMatrix y(3, 3);
    ASSERT_EQ(b.InverseIterativ(&y, 1e-9, 3, 3), 1);
    DMatrix produkt(3, 3);
    // The inverse is checked through its product with b, which must be the identity; this avoids
    // writing out its elements.
    b.Multipliziere(&y, &produkt);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(produkt.elements[i * 3 + j], i == j ? 1.0 : 0.0, 1e-7);

    // Singular: 1000 rounds without convergence still answer 1 with a finite iterate.
    DMatrix eins(2, 2);
    Fuelle(&eins, {1, 1, 1, 1});
    DMatrix z(2, 2);
    // The start content must not matter: the expected 0.25 has to come from the method and not
    // from what z held. An answer of 1 is thus no proof of convergence.
    Fuelle(&z, {-9, -9, -9, -9});
    EXPECT_EQ(eins.InverseIterativ(&z, 1e-12, 2, 2), 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(std::isfinite(z.elements[k]));
    EXPECT_NEAR(z.elements[0], 0.25, 1e-6);  // the pseudo-inverse of the all-ones matrix

    DMatrix falscheSpalten(2, 3);
    // Here -2 stands for wrong columns and -3 for wrong rows, the reverse of Multipliziere.
    EXPECT_EQ(a.InverseIterativ(&falscheSpalten, 1e-7, 2, 2), -2);
    DMatrix falscheZeilen(3, 2);
    EXPECT_EQ(a.InverseIterativ(&falscheZeilen, 1e-7, 2, 2), -3);
}

} // namespace core_dmatrix
