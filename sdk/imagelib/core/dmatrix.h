#pragma once

#include <cstdint>

class DVektor;

// Dense matrix of doubles, row after row: element (i, j) at i x columns + j.
// Operations write into a caller-supplied result of the right size; 1 for success,
// -1 to -3 for the size mismatch that each operation names. Only the named sizes are
// compared; the caller keeps the others in range.
class DMatrix
{
public:
    explicit DMatrix(std::int32_t rows = 0, std::int32_t columns = 0);
    DMatrix(const DMatrix&) = delete;
    DMatrix& operator=(const DMatrix&) = delete;
    virtual ~DMatrix();

    // Frees the old elements; rows x columns elements (contents undefined), none when a
    // size is below 1. 1.
    int Create(std::int32_t rows, std::int32_t columns);
    // Takes the other's sizes and elements. 0.
    int Kopiere(const DMatrix* other);
    // n x n identity. 1.
    int Einheitsmatrix(std::int32_t n);

    int SetzeSpalte(const DVektor* v, std::int32_t firstRow, std::int32_t column);
    int HoleSpalte(DVektor* v, std::int32_t firstRow, std::int32_t column) const;
    int SetzeZeile(const DVektor* v, std::int32_t row);
    int HoleZeile(DVektor* v, std::int32_t row) const;
    // endColumn = column + block columns; -1 when it exceeds the columns.
    int SetzeTeilmatrix(const DMatrix* block, std::int32_t row, std::int32_t column, std::int32_t endColumn);
    int HoleTeilmatrix(DMatrix* block, std::int32_t row, std::int32_t column, std::int32_t endColumn) const;

    // C = this x B, sums in ascending k.
    int Multipliziere(const DMatrix* b, DMatrix* c) const;
    // w(i) = sum over j < n of this(i, j) v(j); n is the column count.
    int MultipliziereVektor(const DVektor* v, DVektor* w, std::int32_t n) const;
    // t(j, i) = this(i, j); n is the column count.
    int Transponiere(DMatrix* t, std::int32_t n) const;
    int Subtrahiere(const DMatrix* b, DMatrix* c) const;
    // c(k) = x this(k) for the first n elements. 1.
    int Skaliere(double x, DMatrix* c, std::int32_t n) const;
    double Quadratsumme() const;
    double MaximumBetrag() const;
    // Newton-Schulz (pseudo-)inverse of this n x n matrix into x; at most 1000 rounds.
    // -2 when x's columns, -3 when x's rows differ from n; else 1, converged or not.
    int InverseIterativ(DMatrix* x, double tolerance, std::int32_t n, std::int32_t m) const;

    // Output sized 3t x 3t with the block rows [this B 0; B C D; 0 D E] of t x t blocks
    // (defined with the colour management). 1.
    int SetzeBlockmatrix3(const DMatrix* b, const DMatrix* c, const DMatrix* d, const DMatrix* e, DMatrix* aus,
                          std::int32_t t) const;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    double* elements = nullptr;

private:
    std::int64_t Anzahl() const;
};

// C = A + B element by element; -1 when C's element count differs from A's, else 1.
int DMatrixAddition(const DMatrix* a, const DMatrix* b, DMatrix* c);
