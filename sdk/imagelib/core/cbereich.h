#pragma once

#include <cstdint>

class C3I1Matrix;
class C3I2Matrizen;
struct I1Matrix;
struct I2Matrix;
class CBildInfo;
class CBildInfoMomente;
class CBildInfoSumme;
class CBildInfoPotenzmittel;
class CBildInfoGradient;

// Rectangular region, bounds inclusive. Set takes columns first and stores rows first.
class CBereich
{
public:
    CBereich() = default;

    virtual int Set(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn, std::int32_t lastRow);
    // Copies the four bounds; 1.
    int Kopiere(const CBereich* other);

    // Operations of this region on images, defined with the general image algorithms:
    // copies out of and into images, thresholded and XOR pastes, cutting the region out in
    // place, clearing and mirror-filling everything outside it. Positions are {row, column}
    // pairs: where the region's first pixel lands in the target.

    // aus(r, c) = ein(first row + r, first column + c) over the output's size; only the part
    // of the output that lies inside the input is written, the rest keeps its values. 0.
    int BereichCopyI2(const I2Matrix& ein, I2Matrix& aus) const;
    int BereichCopyI1(const I1Matrix& ein, I1Matrix& aus) const;
    // The same for 3-byte colour images.
    int BereichCopyC3I1(const C3I1Matrix& ein, C3I1Matrix& aus) const;

    // Copies the region of ein to `position` of aus. -1 unless the region's first row and
    // column and the position are >= 0, the region is not empty and both images hold it; 0.
    int BereichCopyNachI2(const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus) const;
    // The same with the offset as two numbers: bild(zeile + r, spalte + c) = quelle(first
    // row + r, first column + c) over the region; -1 with nothing copied on the same checks; 0.
    int BereichEinfuegenI2(const I2Matrix& quelle, std::int32_t zeile, std::int32_t spalte, I2Matrix& bild) const;
    // The same for the three planes (plane size).
    int BereichCopyNachI2x3(const C3I2Matrizen& ein, const std::int32_t* position, C3I2Matrizen& aus) const;
    // As BereichCopyNachI2, writing only source pixels above t.
    int BereichCopyMitSchwelleI2(const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus, int t) const;
    // Three planes; a pixel is written in all planes when plane k >= t_k (t1, t2 below 0
    // stand for t0).
    int BereichCopyMitSchwelleI2x3(const C3I2Matrizen& ein, const std::int32_t* position, C3I2Matrizen& aus, int t0,
                                   int t1, int t2) const;
    // As BereichCopyNachI2 with aus = (ein XOR aus) AND 0x3FFF.
    int BereichXorI2(const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus) const;

    // Moves the region to the start of the same buffer as a compact image of region height
    // x region width; the caller sets the size fields. -1 on the checks of the copies; 0.
    int BereichAusschneidenI2(I2Matrix& bild) const;
    int BereichAusschneidenI2x3(C3I2Matrizen& ebenen) const;

    // Sets every pixel outside the region to 0 (size from the first plane). 0.
    int RandLoeschenI2x3(I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) const;
    int RandLoeschenC3I1(C3I1Matrix& bild) const;

    // Mirror fill outside the region, per side by flags: 8 above, 16 below, 2 left, 4 right
    // (the edge row or column repeated once; corners from the mirrored rows). -1 unless the
    // region contains the image centre; flags 0 only check. 0.
    int RandSpiegelungI2(I2Matrix& bild, int flags) const;
    int RandSpiegelungAlleI2(I2Matrix& bild) const;
    int RandSpiegelungC3I1(C3I1Matrix& bild, int flags) const;

    // Colour-plane transforms over the region clipped to A (a); b and c are addressed at a's
    // pixel index and must have a's layout (not checked). M is the largest pixel value,
    // h = (M + 1) / 2. Defined with the noise filters; each returns 1.

    // a = a - b + M + 1, c = c - b + M + 1 (low 16 bits).
    int FarbDifferenzenPur(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const;
    // a = clip(a + b - M - 1), c likewise, to 0..M.
    int FarbSummenPurMitGrenze(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const;
    // a = h + (a - b) / 2, c likewise.
    int FarbDifferenzenHalb(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const;
    // a = clip(b + 2a - 2h), c likewise.
    int FarbSummenHalbMitGrenze(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const;
    // From the old values: a = h + (a - b) / 2, c = h + (c - b) / 2, b = h + (a - c) / 2.
    int FarbDifferenzenDrei(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const;
    // Opponent colours: a = h + (a - b) / 2, b = (a + b + c) / 3, c = h + ((a + b) / 2 - c) / 2.
    int GegenfarbenHin(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const;
    // The inverse of GegenfarbenHin up to the halvings, clipped to 0..M.
    int GegenfarbenZurueck(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const;
    // With t = (a + b + c) / 3: each plane = h + (plane - t) / 2.
    int MittelAbweichungen(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const;
    // Each plane = |plane - t|.
    int MittelAbweichungenAbsolut(I2Matrix& a, I2Matrix& b, I2Matrix& c) const;

    // Measures over the region clamped into the image (defined with the further filters).
    // Statistik, Momente, LogStatistik, Gradientenenergie, Potenzmittel: 0.
    // DifferenzStatistik: 1 (record untouched) when the images differ in size.
    // Gradientenstatistik: -2 distance < 1, -3 distance >= width, -4 distance >= height
    // (record untouched); 0.
    int Statistik(const I2Matrix& bild, CBildInfo& info) const;
    int Momente(const I2Matrix& bild, CBildInfoMomente& info) const;
    int LogStatistik(const I2Matrix& bild, CBildInfo& info) const;
    int DifferenzStatistik(const I2Matrix& a, const I2Matrix& b, CBildInfo& info) const;
    int Gradientenenergie(const I2Matrix& bild, CBildInfoSumme& info) const;
    int Potenzmittel(const I2Matrix& bild, CBildInfoPotenzmittel& info) const;
    int Gradientenstatistik(const I2Matrix& bild, CBildInfoGradient& info) const;

    // Fills the region of the plane with the value, its bounds limited to the plane (defined
    // with the colour management). 1.
    int Fuelle(I2Matrix& ebene, int wert) const;

    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
};
