#pragma once

#include <cstdint>

// Fixed-point form of a 3 x 3 colour matrix for the integer kernels: coefficients with ten
// fractional bits plus the limits a kernel needs. Built fresh for each call, one computing
// operation, then read field by field.
class FarbtransformationsKoeffizienten000
{
public:
    FarbtransformationsKoeffizienten000() = default;
    virtual ~FarbtransformationsKoeffizienten000() = default;

    // Factor M / (M - o); clip limit and full scale M x 1024. 0.
    int Berechne(std::int32_t offset, std::int32_t maximum, const double* matrix);
    // M = largest white limit (at least 1); reduced white limits; clip limit from the row
    // sums at those limits, never below 0.9961 of full scale. 0.
    int BerechneMitWeissgrenzen(std::int32_t offset, const std::int32_t* weiss, const double* matrix);
    // As above, the clip pair of the output maximum B in AusgabeKappgrenze/AusgabeVollwert. 0.
    int BerechneMitWeissgrenzenUndMaximum(std::int32_t offset, const std::int32_t* weiss, std::int32_t b,
                                          const double* matrix);
    // As above, the coefficients also scaled by B / M. 0.
    int BerechneMitWeissgrenzenSkaliert(std::int32_t offset, const std::int32_t* weiss, std::int32_t b,
                                        const double* matrix);

    std::int32_t Bitverschiebung = 10;
    std::int32_t Koeffizienten[9] = {};
    std::int32_t Weissgrenzen[3] = {};
    std::int32_t Maximum = 0;
    std::int32_t Kappgrenze = 0;
    std::int32_t Vollwert = 0;
    std::int32_t AusgabeKappgrenze = 0;
    std::int32_t AusgabeVollwert = 0;
    std::int32_t Schwarzwert = 0;

private:
    void Grenzen(std::int32_t offset, const std::int32_t* weiss, double zusatzfaktor, const double* matrix);
    std::int32_t Kappung(std::int32_t vollwert) const;
};

// Two 3 x 3 matrices with one common scale, for kernels that choose a matrix per pixel.
class FarbtransformationsKoeffizienten001
{
public:
    FarbtransformationsKoeffizienten001() = default;
    virtual ~FarbtransformationsKoeffizienten001() = default;

    // Factor 1; clip limit and full scale M x 1024. 0.
    int Berechne(std::int32_t maximum, const double* a, const double* b);

    std::int32_t Bitverschiebung = 10;
    std::int32_t KoeffizientenA[9] = {};
    std::int32_t KoeffizientenB[9] = {};
    std::int32_t Maximum = 0;
    std::int32_t Kappgrenze = 0;
    std::int32_t Vollwert = 0;
};
