#pragma once
// Least-squares fit of a continuous piecewise-linear curve with ten knots to one profile of
// phase means, its residuals and the weights that play down intervals fitting badly. One
// object per worker: it owns its scratch.
#include "splinespeicher.h"

#include <cstdint>

class SplineFit {
public:
    static constexpr int kKnoten = 10;

    // Knots for abscissae 0 .. n - 1, spanning them with 0.001 to spare at both ends.
    static void Knoten(std::uint32_t n, double t[kKnoten]);
    // The interval (0..8) of abscissa x for a point after one of interval k: the last
    // interval takes every remaining point.
    static int Intervall(const double t[kKnoten], double x, int k);

    // residuals = fitted - y, weights in 0..1 from the interval errors and the factor.
    // 0, or -4 when the scratch cannot be allocated.
    int Fit(double factor, const double* x, const double* y, std::uint32_t n, double* residuals, double* weights);

    SplineVektor results;    // fitted values, slopes and interval errors of the last fit
    SplineVektor workspace;  // the sums and the tridiagonal system
    double factor = 0.0;
};
