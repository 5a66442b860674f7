#pragma once

#include <cstdint>

class DMatrix;

// Vector of doubles; owns its elements (array new/delete).
class DVektor
{
public:
    explicit DVektor(std::int32_t n = 0);
    DVektor(const DVektor&) = delete;
    DVektor& operator=(const DVektor&) = delete;
    virtual ~DVektor();

    // Frees the old elements; n elements (contents undefined), none when n < 1. 1.
    int Create(std::int32_t n);
    // As Create, every element 1.0. 1.
    int CreateEins(std::int32_t n);
    // w(k) = this(k) + v(k) for k < n; -1 when n differs from w's length, else 1.
    int Addiere(const DVektor* v, DVektor* w, std::int32_t n) const;

    // Helpers of the colour fits (defined with the colour management).
    // aus = [this, b, c] (b and c as long as this). 1.
    int Verkette3(const DVektor* b, const DVektor* c, DVektor* aus) const;
    // aus(i) = b(i) this(i) for i below this length (aus and b at least as long). 1.
    int MultipliziereElementweise(const DVektor* b, DVektor* aus) const;
    // The first n values into the matrix elements row after row; -2 unless rows is 3. 1.
    int KopiereInMatrix(DMatrix* aus, std::int32_t n, std::int32_t rows) const;

    // This, b and c into rows 0, 1, 2 of m; -2 when anzahl differs from c's length, -3 from
    // m's columns, -4 unless m has 3 rows, else 1.
    int SetzeAlsZeilen(const DVektor* b, const DVektor* c, DMatrix* m, std::int32_t anzahl) const;

    std::int32_t n = 0;
    double* elements = nullptr;
};
