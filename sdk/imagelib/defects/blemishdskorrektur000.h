#pragma once
// Double columns: two adjacent defective columns over a run of rows. Both pixels of a row are
// estimated together along the row and two diagonals through the pair, from the colour ratio
// fitted on the clean pixels at both sides; the lines are mixed by their ratings.

#include <cstddef>
#include <cstdint>

class CBlemishPixel2;
class PunktWertListe;
struct I2Matrix;

class BlemishDSKorrektur000
{
public:
    BlemishDSKorrektur000() = default;
    BlemishDSKorrektur000(const BlemishDSKorrektur000&) = delete;
    BlemishDSKorrektur000& operator=(const BlemishDSKorrektur000&) = delete;
    virtual ~BlemishDSKorrektur000() = default;

    // Every double-column entry in list order. 1.
    virtual int Start(I2Matrix& bild, CBlemishPixel2& liste);
    virtual int InitGeometrie();
    virtual int SetzeBildZeiger();
    // 1 corrected, 0 skipped (too near an edge).
    virtual int KorrigiereDoppelSpalte(std::int32_t i);
    // Ratio fits of the line through p (position 0 left, 1 right) with step s. 1.
    virtual int VerhaeltnisNachbarn(const std::uint16_t* p, std::int64_t s);
    virtual int VerhaeltnisMitte(const std::uint16_t* p, std::int64_t s);
    // Both ratios, then the two estimates X0, X1. 1.
    virtual int PaarSchaetzung(const std::uint16_t* p, std::int64_t s);
    // The three saved lines mixed into one clipped value.
    virtual std::int32_t Gewichtung();
    // Rating of the last fit into the measure. 1.
    virtual int PaarFehlermass(const std::uint16_t* p, std::int64_t s);
    // ints[0] row offset, ints[1] column offset. 1.
    virtual int SetzeParameter(const std::int32_t* ints);
    virtual int HoleParameter(std::int32_t* ints) const;

    CBlemishPixel2* liste = nullptr;
    I2Matrix* bild = nullptr;
    std::uint16_t* pixel = nullptr;
    std::uint16_t* ende = nullptr;
    std::int32_t rows = 0, columns = 0, lastRow = -1, lastColumn = -1, columns2 = 0, columns3 = 0;
    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t rowMargin = 9, columnMargin = 9;
    std::int32_t doubleColumnCount = 0;
    const PunktWertListe* doppelSpalten = nullptr;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    double links = 1.0, rechts = 1.0, x0 = 0.0, x1 = 0.0, mass = 1.0;
    // Value and measure of the row, down-right and up-right line; a line whose right ratio is
    // 0 has no finite estimate and stays out of the mix.
    double werte[3] = {0, 0, 0}, masse[3] = {1, 1, 1};
    bool brauchbar[3] = {true, true, true};

protected:
    // Σx·y / Σx² over the pairs; 1 when Σx² is 0.
    template <std::size_t N>
    static double Verhaeltnis(const double (&paare)[N][2])
    {
        double xy = 0.0, xx = 0.0;
        for (const auto& p : paare)
            xy += p[0] * p[1], xx += p[0] * p[0];
        return xx == 0.0 ? 1.0 : xy / xx;
    }
    // X0 and X1 from the stored ratios with smoothing weight g.
    void Paar(const std::uint16_t* p, std::int64_t s, double g);
    // The eight difference terms of the rating: d1..d4, c1..c4.
    void Terme(const std::uint16_t* p, std::int64_t s, double (&d)[4], double (&c)[4]) const;
    // Truncated and clipped; the pixel's own value when no line is usable.
    std::int32_t Begrenzt(double v) const;
    // Mixing by reciprocal measures over the usable lines, measures first scaled by faktor
    // (diagonals), weights not above schwelle dropped.
    double Mischung(double diagonalFaktor, double schwelle, bool& leer) const;
    std::int32_t alterWert = 0;
    // Called after a pixel of the pair is written (left or right member).
    virtual void NachPixel(std::uint16_t* /*ziel*/, bool /*rechterPixel*/) {}
    // The squared rating with smoothing weight g: g (sum of d^2) + sum of c^2, at least 1.
    double QuadratMass(const std::uint16_t* p, std::int64_t s, double g) const;
    // The mix of the lines, clipped; the pixel's old value when no line counts.
    std::int32_t GemischterWert(double diagonalFaktor, double schwelle) const;

private:
    void Pixel(std::uint16_t* ziel, const std::uint16_t* const basis[3], bool rechterPixel);
};
