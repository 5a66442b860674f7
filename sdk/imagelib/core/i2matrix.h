#pragma once

#include <cstdint>

struct I1Matrix;
class CI4Matrix;
class IVektor;
struct PixelListe;

// Plain 16-bit image: rows x columns samples, row after row, stride = columns.
// Mostly a descriptor of somebody else's buffer, so it has no destructor; whoever
// calls Create frees the pixels with free(). The operations are non-virtual so the
// record stays trivially copyable.
struct I2Matrix
{
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint16_t* pixels = nullptr;

    // Frees the old pixels, stores the size and allocates new (uninitialised) pixels.
    // 0 on success; 1 when the allocation fails or the size is negative or too large
    // (pixels null, sizes kept).
    int Create(std::int32_t rows, std::int32_t columns);

    // The image operations below read this image and are defined with the general
    // image algorithms.

    // 2x enlargement into aus with pair and four-neighbour means (last row and column
    // widened by copies). An output smaller than twice this image gets the part of the full
    // result that lies inside it; -1 when aus has more than twice the rows or columns; 0.
    int BildVerdopplung(I2Matrix& aus) const;
    // The same with the diagonal half sum (p + e) >> 1 at the odd-odd positions.
    int BildVerdopplungDiagonal(I2Matrix& aus) const;
    // Transpose: aus(c, r) = this(r, c); aus must be columns x rows. -1 otherwise; 0.
    int BildSpiegelung(I2Matrix& aus) const;
    // anderes = |this - anderes| over rows x spalten pixels. -1 when the row counts
    // differ; 0.
    int DifferenzBetrag(I2Matrix& anderes, int spalten) const;
    // aus = |this - anderes| over rows x spalten pixels. -1 when the rows differ or aus is
    // not rows x spalten; 0.
    int DifferenzBetragNach(const I2Matrix& anderes, I2Matrix& aus, int spalten) const;
    // Bayer mosaic 4 x 4 -> 2 x 2 with weights 8/3/3/2 (>> 4); this image is exactly twice
    // aus. No checks; 0.
    int BayerVerkleinerung2zu1(I2Matrix& aus) const;
    // On the value image: per label l below the list's capacity, position and value of its
    // smallest pixel (the first in scan order on ties); Anzahl = largest label found + 1.
    // 1 on size mismatch; 0.
    int LabelMinimumSuche(const I2Matrix& labels, PixelListe& liste) const;
    // Interior pixels equal to all eight neighbours become 0 in aus, all others are
    // copied. 1 on size mismatch; 0.
    int GleichflaechenLoeschen(I2Matrix& aus) const;
    // Mean of the first n pixels in memory order (callers pass n >= 1). 0.
    int Mittelwert(double* ergebnis, int n) const;

    // Swaps the quadrants of floor(rows/2) x floor(columns/2) diagonally into aus (defined with
    // the further filters). With an odd size the input's last row or column is not read and
    // aus's keeps its content. 1 (nothing written) when aus has another size; 0.
    int QuadrantenTausch(I2Matrix& aus) const;

    // Format conversions (defined with the further filters); 0, or 1 on a size mismatch, a
    // size below 1 or a negative shift (nothing written). Shift right, clipped at 255.
    int KonvertiereNachI1(I1Matrix& ziel, int shift) const;
    // Bit replication into 32 bits: (v << s) | (v >> (16 - s)) (v alone above 16).
    int KonvertiereNachCI4(CI4Matrix& ziel, int shift) const;

    // Chromaticity transforms in place over the pixels of p1 (defined with the further
    // filters). Shares are in units of 1/a, quotients truncate, products are 64-bit; planes
    // p2, p3 with fewer pixels than p1 change nothing. Each returns its fixed result.
    // p1, p3 := shares, p2 kept. 1.
    static int BerechneFarbwertanteile(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a);
    static int BerechneRGBAusFarbwertanteilen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a);
    // p1, p3 := shares, p2 := the sum's low 16 bits. 0 (a <= 0: the inverse changes nothing).
    static int BerechneFarbwertanteileUndSumme(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a);
    static int BerechneRGBAusFarbwertanteilenUndSumme(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a);
    // p1, p2 := shares, p3 := the old p2. 1.
    static int BerechneFarbwertanteileRG(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a);
    static int BerechneRGBAusFarbwertanteilenRG(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a);
    // Logarithms of c1/c2 and c3/c2 offset by n, and c2 reduced by k bits (n 2^k >= a);
    // table size n below 3 changes nothing. 1.
    static int BerechneLogFarbdifferenzen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a, int n);
    static int BerechneRGBAusLogFarbdifferenzen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, int a, int n);
    // Toggles by `maske` every pixel whose thousandths of the channel sum lie within
    // `toleranz` of the reference colour's; the companion, with the same arguments, tests
    // the toggled values and so restores them. 1.
    static int MarkiereFarbort(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, const double* referenz, int toleranz,
                               int maske);
    // Value histogram with min(n, a + 1) bins (none when that is below 1), value v in bin
    // min(v, bins - 1). 0.
    int Histogramm(int a, int n, int* zaehler) const;
    // Largest value j with at most int(N x / 100) pixels at or below it, over the values
    // clamped to the top value n (negative n: 0). 0.
    int Perzentil(int n, double x, int* ergebnis) const;
    // The same per Bayer position over the 2 x 2 cells of the even-cut image, results in the
    // order (even, even), (even, odd), (odd, even), (odd, odd). 0.
    int BayerPerzentile(int n, double x, int* ergebnisse) const;
    // White-shading factors from this white reference (Bayer phases by row and column
    // parity): factor = ((phase level - black) << s) / max(sample - black, 1) in double,
    // above 65535 stored as 65535 (clip flag), below 0 as 0. The phase level walks down from
    // the maximum while more than n x percentile / 100 samples lie at or below it. 3 (sizes
    // differ) or 2 (odd size) with nothing written; -1 when memory is short; else
    // 2 x (samples above the maximum) + clip flag. Defined with the shading kernels.
    int WhiteShadingFaktoren(I2Matrix& faktoren, int s, int schwarz, int maximum, double perzentil) const;
    // In place, in row pairs (an odd last row unchanged): p = (level of its phase << s) / p,
    // or level << s where p is 0, stored as the low 16 bits. 0.
    int FaktorenAusPegeln(const int* pegel, int s);
    // Window histograms for patch measurement (defined with the colour management): the
    // label table gets 16386 entries label[i] = i - 1, each histogram 16386 counts (value v in
    // entry v + 1, 16384 and above in 16385). Windows are half-open [r0, r1) x [c0, c1).
    // The three Bayer-phase histograms, the window's start aligned to the phase (bit 0
    // column, bit 1 row). 0 for an invalid window, else 16385.
    int HistogrammBayer(int r0, int r1, int c0, int c1, int* label, int* h1, int* h2, int* h3, int phase) const;
    // One histogram of every pixel in the window. 0 for an invalid window, else 16385.
    int Histogramm(int r0, int r1, int c0, int c1, int* label, int* h) const;
    // Flags of the spectra in this matrix's rows (defined with the colour management): flags
    // re-created with one 0 per row; -1 for a row whose sum is below 100 x columns; j + 1
    // for a later row that, scaled to the sum of an earlier unflagged row j, differs from it
    // by a sum of squares below 10000 x columns. The double is not used. 1.
    int WaehleSpektren(double, IVektor& flags) const;
    static int DemarkiereFarbort(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, const double* referenz, int toleranz,
                                 int maske);
};
