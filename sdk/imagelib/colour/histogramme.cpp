// Window histograms of 16-bit planes and Bayer mosaics for measuring chart patches.
#include "colour/histogramme.h"

#include "core/i2matrix.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Value v is counted at index v + 1, so entry 0 with label -1 stays empty. Callers must provide
// this many ints in the label array and in each histogram.
constexpr int kEintraege = 16386;
// Also the return value of both histogram functions; used as n in HistogrammStatistik it leaves
// the overflow entry out of mean and deviation.
constexpr int kUeberlauf = 16385;

void Vorbereiten(int* label, int* const* h, int anzahl)
{
    for (int i = 0; i < kEintraege; ++i)
        label[i] = i - 1;
    for (int k = 0; k < anzahl; ++k)
        std::memset(h[k], 0, sizeof(int) * kEintraege);
}

inline void Zaehle(int* h, std::uint16_t v)
{
    ++h[v < 16384 ? v + 1 : kUeberlauf];
}
} // namespace

int I2Matrix::HistogrammBayer(int r0, int r1, int c0, int c1, int* label, int* h1, int* h2, int* h3,
                              int phase) const
{
    // A negative start is as invalid as an end beyond the image.
    if (rows <= 0 || columns <= 0 || !pixels || c0 > c1 || r0 > r1 || c1 >= columns || r1 >= rows || r0 < 0 ||
        c0 < 0)
        return 0;
    int* const alle[3] = {h1, h2, h3};
    Vorbereiten(label, alle, 3);
    // Goes back to the start of the 2 x 2 cell, then on to the measured colour's row. Start 5
    // becomes 4 without the phase bit and 5 with it, so counting can begin one row before r0;
    // columns work alike.
    const int zeile0 = r0 - r0 % 2 + ((phase & 2) ? 1 : 0);
    const int spalte0 = c0 - c0 % 2 + ((phase & 1) ? 1 : 0);
    for (int r = zeile0; r < r1; ++r) {
        const std::uint16_t* zeile = pixels + static_cast<std::int64_t>(r) * columns;
        const bool ungeradeZeile = ((r - zeile0) & 1) != 0;
        // h1 receives the measured colour, h3 the colour diagonal to it, and h2 both remaining
        // sites of the cell.
        int* gerade = ungeradeZeile ? h2 : h1;
        int* ungerade = ungeradeZeile ? h3 : h2;
        int c = spalte0;
        for (; c + 1 < c1; c += 2) {
            Zaehle(gerade, zeile[c]);
            Zaehle(ungerade, zeile[c + 1]);
        }
        // An odd width leaves one pixel without a partner; it has the colour of the first column.
        if (c < c1)
            Zaehle(gerade, zeile[c]);
    }
    return kUeberlauf;
}

int I2Matrix::Histogramm(int r0, int r1, int c0, int c1, int* label, int* h) const
{
    // r1 and c1 are exclusive in the loops but must themselves be valid indices. An empty window
    // is accepted and gives a cleared histogram.
    if (r0 < 0 || c0 < 0 || r1 > rows - 1 || c1 > columns - 1 || rows <= 0 || columns <= 0 || !pixels)
        return 0;
    Vorbereiten(label, &h, 1);
    for (int r = r0; r < r1; ++r) {
        const std::uint16_t* zeile = pixels + static_cast<std::int64_t>(r) * columns;
        for (int c = c0; c < c1; ++c)
            Zaehle(h, zeile[c]);
    }
    return kUeberlauf;
}

int HistogrammStatistik(int n, const int* label, const int* h, double* mittel, double* abweichung)
{
    // Count, sum and sum of squares are enough for both results: 10 and 20 counted twice each give
    // mean 15 and deviation sqrt(250 - 225) = 5.
    double s0 = 0.0, s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double anzahl = h[i];
        const double wert = label[i];
        s0 += anzahl;
        s1 += anzahl * wert;
        s2 += anzahl * wert * wert;
    }
    *mittel = 0.0;
    *abweichung = 0.0;
    if (s0 > 0.0) {
        *mittel = s1 / s0;
        *abweichung = std::sqrt(s2 / s0 - *mittel * *mittel);
    }
    return 1;
}
