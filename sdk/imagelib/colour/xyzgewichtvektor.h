#pragma once

#include <cstdint>
#include <vector>

class FarbTripelVektor;
class IVektor;

// Weights of the X, Y and Z residual of one patch in a weighted fit.
class XYZGewicht
{
public:
    XYZGewicht(double x = 0.0, double y = 0.0, double z = 0.0) : x(x), y(y), z(z) {}
    virtual ~XYZGewicht() = default;

    double x;
    double y;
    double z;
};

// Growable list of weight triples; grows by 250 when full.
class XYZGewichtVektor
{
public:
    explicit XYZGewichtVektor(std::int32_t n);
    virtual ~XYZGewichtVektor() = default;

    // Appends one triple; the new count.
    std::int32_t Add(double wx, double wy, double wz);
    // Element i; element 0 outside 0..count-1 (a zero triple on an empty list).
    XYZGewicht& operator[](std::int32_t i);
    const XYZGewicht& operator[](std::int32_t i) const;
    // Zeroes elements start .. end - 1; -2 when end exceeds the count, else 1.
    int LoescheBereich(std::int32_t start, std::int32_t end);
    // Zeroes element i (below count and mask length) whose mask entry is non-zero. 1.
    int LoescheMaskierte(const IVektor& maske);
    // Multiplies by 10 the weights of every patch whose residual is longer than twice the
    // root of (sum of squared lengths) / (n - 1); fewer than two weights change nothing. 0.
    int GewichteAusreisserNach(const FarbTripelVektor& differenzen);

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::vector<XYZGewicht> elements;

private:
    XYZGewicht leer_;
};

// Appends n triples (1, 1, 1). 1.
int AddEinheitsgewichte(std::int32_t n, XYZGewichtVektor& gewichte);
