#pragma once
// Removes radial and tangential lens distortion from three 16-bit planes: a map built once
// per parameter change gives every output pixel its source pixel and 9-bit fractions; each
// picture is then resampled through the map.

#include <cstdint>
#include <vector>

class C3I2Matrizen;

class CKameraVerzeichnungskorrektur000
{
public:
    CKameraVerzeichnungskorrektur000() = default;
    virtual ~CKameraVerzeichnungskorrektur000() = default;

    // Camera matrix row by row (fx, cx, fy, cy at (0,0), (0,2), (1,1), (1,2)); kind 1 reads
    // k1, k2, k3, p1, p2 from the coefficients, any other kind k1, k2, p1, p2. Invalidates
    // the map. 0.
    int SetzeParameter(const double kamera[9], int art, const double* koeffizienten, int spalten, int zeilen);
    // Builds the map; 0.
    int ErzeugeKoordinaten();
    // -1 (target untouched) without a valid map or when source or target differ from the
    // map's size; 0.
    int KorrigiereNaechster(const C3I2Matrizen& quelle, C3I2Matrizen& ziel) const;
    // Bilinear from the pixel at the map position and its right, lower and diagonal
    // neighbours (the pixel itself for a missing one).
    int KorrigiereInterpoliert(const C3I2Matrizen& quelle, C3I2Matrizen& ziel) const;

    const std::vector<std::uint16_t>& QuellSpalten() const { return quellSpalte_; }
    const std::vector<std::uint16_t>& QuellZeilen() const { return quellZeile_; }
    const std::vector<std::uint16_t>& SpaltenAnteile() const { return spaltenAnteil_; }
    const std::vector<std::uint16_t>& ZeilenAnteile() const { return zeilenAnteil_; }

private:
    bool Passt(const C3I2Matrizen& quelle, const C3I2Matrizen& ziel) const;

    double kamera_[9] = {};
    int art_ = 0;
    double koeffizienten_[10] = {};
    int spalten_ = 0;
    int zeilen_ = 0;
    bool gueltig_ = false;
    std::vector<std::uint16_t> quellSpalte_, quellZeile_, spaltenAnteil_, zeilenAnteil_;
};
