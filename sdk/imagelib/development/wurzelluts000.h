#pragma once
// Square-root tables for noise-adaptive processing: a compression table
// root[i] = 2^s1 / sqrt(t) * sqrt(i) and a gain table gain[i] = 2^s2 below t and
// 2^s2 * sqrt(t) / sqrt(i) from t on, both rounded, for i = 0..n. The interpolation facade
// keeps one and lends the tables; a rebuild invalidates the borrowed pointers. Beside them the
// pairs of both, for kernels that look up gain and root of one brightness at once.

#include <cstdint>

class WurzelLuts000
{
public:
    WurzelLuts000() = default;
    WurzelLuts000(const WurzelLuts000&) = delete;
    WurzelLuts000& operator=(const WurzelLuts000&) = delete;
    virtual ~WurzelLuts000();

    // Erzeuge unless all four equal the stored values. 0 (or Erzeuge's code).
    virtual int Aktualisiere(int t, int s1, int s2, int n);
    // Stores the parameters and rebuilds both tables. 1 (tables and values kept) for t < 1,
    // n outside 0..65535 or a shift outside 0..15; 2 when the allocation fails; 0.
    virtual int Erzeuge(int t, int s1, int s2, int n);

    std::int32_t Schwelle() const { return t; }
    std::int32_t Shift1() const { return s1; }
    std::int32_t Shift2() const { return s2; }
    std::int32_t Maximum() const { return n; }
    const std::uint16_t* WurzelTabelle() const { return wurzel; }
    const std::uint16_t* VerstaerkungsTabelle() const { return verstaerkung; }
    // gain[i] | root[i] << 16 for i = 0..n.
    const std::uint32_t* PaarTabelle() const { return paare; }

private:
    std::int32_t t = 0;
    std::int32_t s1 = 0;
    std::int32_t s2 = 0;
    std::uint16_t* wurzel = nullptr;
    std::uint16_t* verstaerkung = nullptr;
    std::uint32_t* paare = nullptr;
    std::int32_t n = 16383;
};
