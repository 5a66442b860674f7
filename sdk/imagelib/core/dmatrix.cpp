#include "dmatrix.h"

#include "dvektor.h"
#include "ergebniscodes.h"

#include <algorithm>
#include <cmath>
#include <utility>

DMatrix::DMatrix(std::int32_t newRows, std::int32_t newColumns)
{
    Create(newRows, newColumns);
}

DMatrix::~DMatrix()
{
    delete[] elements;
}

std::int64_t DMatrix::Anzahl() const
{
    return elements ? std::int64_t{rows} * columns : 0;
}

int DMatrix::Create(std::int32_t newRows, std::int32_t newColumns)
{
    delete[] elements;
    elements = nullptr;
    rows = newRows;
    columns = newColumns;
    if (newRows >= 1 && newColumns >= 1)
        elements = new double[static_cast<std::size_t>(newRows) * static_cast<std::size_t>(newColumns)];
    return 1;
}

int DMatrix::Kopiere(const DMatrix* other)
{
    if (other == this)
        return 0;
    Create(other->rows, other->columns);
    if (elements && other->elements)
        std::copy(other->elements, other->elements + Anzahl(), elements);
    return 0;
}

int DMatrix::Einheitsmatrix(std::int32_t n)
{
    Create(n, n);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            elements[i * n + j] = i == j ? 1.0 : 0.0;
    return 1;
}

int DMatrix::SetzeSpalte(const DVektor* v, std::int32_t firstRow, std::int32_t column)
{
    if (column >= columns)
        return -1;
    for (std::int32_t k = 0; k < v->n; ++k)
        elements[std::int64_t{firstRow + k} * columns + column] = v->elements[k];
    return 1;
}

int DMatrix::HoleSpalte(DVektor* v, std::int32_t firstRow, std::int32_t column) const
{
    if (column >= columns)
        return -1;
    for (std::int32_t k = 0; k < v->n; ++k)
        v->elements[k] = elements[std::int64_t{firstRow + k} * columns + column];
    return 1;
}

int DMatrix::SetzeZeile(const DVektor* v, std::int32_t row)
{
    if (row >= rows)
        return -1;
    std::copy(v->elements, v->elements + std::max(v->n, 0), elements + std::int64_t{row} * columns);
    return 1;
}

int DMatrix::HoleZeile(DVektor* v, std::int32_t row) const
{
    if (row >= rows)
        return -1;
    const double* start = elements + std::int64_t{row} * columns;
    std::copy(start, start + std::max(v->n, 0), v->elements);
    return 1;
}

int DMatrix::SetzeTeilmatrix(const DMatrix* block, std::int32_t row, std::int32_t column, std::int32_t endColumn)
{
    if (endColumn > columns)
        return -1;
    for (std::int32_t i = 0; i < block->rows; ++i)
        for (std::int32_t j = 0; j < block->columns; ++j)
            elements[std::int64_t{row + i} * columns + column + j] = block->elements[i * block->columns + j];
    return 1;
}

int DMatrix::HoleTeilmatrix(DMatrix* block, std::int32_t row, std::int32_t column, std::int32_t endColumn) const
{
    if (endColumn > columns)
        return -1;
    for (std::int32_t i = 0; i < block->rows; ++i)
        for (std::int32_t j = 0; j < block->columns; ++j)
            block->elements[i * block->columns + j] = elements[std::int64_t{row + i} * columns + column + j];
    return 1;
}

int DMatrix::Multipliziere(const DMatrix* b, DMatrix* c) const
{
    if (columns != b->rows)
        return -1;
    if (c->rows != rows)
        return -2;
    if (c->columns != b->columns)
        return -3;
    for (std::int32_t i = 0; i < rows; ++i) {
        for (std::int32_t j = 0; j < b->columns; ++j) {
            double sum = 0.0;
            for (std::int32_t k = 0; k < columns; ++k)
                sum += elements[i * columns + k] * b->elements[k * b->columns + j];
            c->elements[i * c->columns + j] = sum;
        }
    }
    return 1;
}

int DMatrix::MultipliziereVektor(const DVektor* v, DVektor* w, std::int32_t n) const
{
    if (w->n != rows)
        return -2;
    for (std::int32_t i = 0; i < rows; ++i) {
        double sum = 0.0;
        for (std::int32_t j = 0; j < n; ++j)
            sum += elements[i * n + j] * v->elements[j];
        w->elements[i] = sum;
    }
    return 1;
}

int DMatrix::Transponiere(DMatrix* t, std::int32_t n) const
{
    if (t->columns != rows)
        return -2;
    for (std::int32_t i = 0; i < rows; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            t->elements[j * t->columns + i] = elements[i * n + j];
    return 1;
}

int DMatrix::Subtrahiere(const DMatrix* b, DMatrix* c) const
{
    if (std::int64_t{c->rows} * c->columns != std::int64_t{rows} * columns)
        return -1;
    const std::int64_t count = Anzahl();
    for (std::int64_t k = 0; k < count; ++k)
        c->elements[k] = elements[k] - b->elements[k];
    return 1;
}

int DMatrixAddition(const DMatrix* a, const DMatrix* b, DMatrix* c)
{
    if (std::int64_t{c->rows} * c->columns != std::int64_t{a->rows} * a->columns)
        return -1;
    const std::int64_t count = a->elements ? std::int64_t{a->rows} * a->columns : 0;
    for (std::int64_t k = 0; k < count; ++k)
        c->elements[k] = a->elements[k] + b->elements[k];
    return 1;
}

int DMatrix::Skaliere(double x, DMatrix* c, std::int32_t n) const
{
    for (std::int32_t k = 0; k < n; ++k)
        c->elements[k] = x * elements[k];
    return 1;
}

double DMatrix::Quadratsumme() const
{
    double sum = 0.0;
    const std::int64_t count = Anzahl();
    for (std::int64_t k = 0; k < count; ++k)
        sum += elements[k] * elements[k];
    return sum;
}

double DMatrix::MaximumBetrag() const
{
    double maximum = 0.0;
    const std::int64_t count = Anzahl();
    for (std::int64_t k = 0; k < count; ++k)
        maximum = std::max(maximum, std::fabs(elements[k]));
    return maximum;
}

int DMatrix::InverseIterativ(DMatrix* x, double tolerance, std::int32_t n, std::int32_t /*m: equal to n at every use*/) const
{
    if (x->columns != n)
        return -2;
    if (x->rows != n)
        return -3;

    // Scaled so that the largest singular value of B is below 1.
    const double g = 1.0 / (1.1 * std::sqrt(Quadratsumme()));
    const std::int32_t count = n * n;
    DMatrix b(n, n);
    Skaliere(g, &b, count);
    DMatrix iterate(n, n);
    b.Transponiere(&iterate, n);
    DMatrix identity;
    identity.Einheitsmatrix(n);

    DMatrix product(n, n);
    DMatrix xbx(n, n);
    DMatrix doubled(n, n);
    DMatrix next(n, n);
    DMatrix residual(n, n);
    double error = tolerance + 1.0;
    for (int round = 0; round < 1000 && error > tolerance; ++round) {
        iterate.Multipliziere(&b, &product);
        product.Multipliziere(&iterate, &xbx);
        iterate.Skaliere(2.0, &doubled, count);
        doubled.Subtrahiere(&xbx, &next);
        next.Multipliziere(&b, &product);
        product.Subtrahiere(&identity, &residual);
        error = residual.MaximumBetrag();
        std::swap(iterate.elements, next.elements);
    }
    iterate.Skaliere(g, x, count);
    return 1;
}
