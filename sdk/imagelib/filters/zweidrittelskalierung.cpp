/*
 * Shrinks images to two thirds in each direction. Zeile builds one output row from two source
 * rows, Zeilen picks those two rows for a range of output rows, and Parallel clips the size and
 * spreads the range over strips. The public functions are these templates fixed to 8-bit, 16-bit
 * or RGB samples. Strips may run at once without locking because they only read the source and
 * write separate output rows.
 */
#include "filters/zweidrittelskalierung.h"

#include "core/streifenlauf.h"

#include <algorithm>
#include <cstddef>

#include <omp.h>

namespace
{

// Output rows 0, 1, 2, 3 read main rows 0, 2, 3, 5 and neighbour rows 1, 1, 4, 4, so the middle
// row of a block serves both of its output rows.
inline int HauptIndex(int r) { return 3 * (r / 2) + ((r & 1) ? 2 : 0); }
inline int NachbarIndex(int r) { return 3 * (r / 2) + 1; }

// a main row/main column, b main row/neighbour column, c neighbour row/main column, d both
// neighbours.
inline int Gewichtet(int a, int b, int c, int d) { return ((2 * a + b + c) * 3641 + d * 1820) >> 14; }

// `kanaele` interleaved channels; the column pairs 2k, 2k + 1 read source columns 3k..3k+2.
template <class T, int kanaele>
void Zeile(const T* h, const T* nb, int quellSchritt, T* z, int breite)
{
    // Keeps reads inside the source row: 10 source columns allow 6 outputs, and the last pair
    // reads columns 6 to 8.
    breite = std::min(breite, 2 * (quellSchritt / kanaele) / 3);
    const int paare = breite / 2;
    for (int k = 0; k < paare; ++k) {
        const T* hp = h + 3 * k * kanaele;
        const T* np = nb + 3 * k * kanaele;
        T* zp = z + 2 * k * kanaele;
        for (int ch = 0; ch < kanaele; ++ch) {
            // The block's middle column is the neighbour of both outputs of the pair.
            const int h1 = hp[kanaele + ch];
            const int n1 = np[kanaele + ch];
            zp[ch] = static_cast<T>(Gewichtet(hp[ch], h1, np[ch], n1));
            zp[kanaele + ch] = static_cast<T>(Gewichtet(hp[2 * kanaele + ch], h1, np[2 * kanaele + ch], n1));
        }
    }
    // An odd width ends on a left-hand output, whose block may have just two source columns: 5
    // columns give 3 outputs, the last from columns 3 and 4. The pair loop would read a third.
    if (breite & 1) {
        const int k = paare;
        for (int ch = 0; ch < kanaele; ++ch)
            z[2 * k * kanaele + ch] = static_cast<T>(Gewichtet(h[3 * k * kanaele + ch], h[(3 * k + 1) * kanaele + ch],
                                                                nb[3 * k * kanaele + ch],
                                                                nb[(3 * k + 1) * kanaele + ch]));
    }
}

template <class T, int kanaele>
void Zeilen(int erste, int ende, const T* quelle, int quellSchritt, T* ziel, int zielSchritt, int breite)
{
    for (int r = erste; r < ende; ++r)
        Zeile<T, kanaele>(quelle + static_cast<std::ptrdiff_t>(HauptIndex(r)) * quellSchritt,
                          quelle + static_cast<std::ptrdiff_t>(NachbarIndex(r)) * quellSchritt, quellSchritt,
                          ziel + static_cast<std::ptrdiff_t>(r) * zielSchritt, breite);
}

template <class T, int kanaele>
void Parallel(const T* quelle, int breite, int hoehe, T* ziel, int zielBreite, int zielHoehe, int angefordert)
{
    if (!quelle || !ziel)
        return;
    // A smaller target receives the top left part of the result, not a stronger reduction; in a
    // larger one the surplus rows and columns stay untouched.
    const int n = std::min(ZweiDrittelGroesse(breite), zielBreite);
    const int m = std::min(ZweiDrittelGroesse(hoehe), zielHoehe);
    if (n <= 0 || m <= 0)
        return;
    // The strip rule is given 3m rows, so n = m = 400 counts as 480000 samples and may be split.
    const int t = BerechneStreifenAnzahl(angefordert, n, 3 * m);
    const int quellSchritt = kanaele * breite;
    const int zielSchritt = kanaele * zielBreite;
    auto streifen = [=](int s) {
        // Neighbouring strips share this boundary formula, so no row is lost or done twice: m = 10
        // and t = 3 give rows 0-2, 3-5 and 6-9. The product is 64-bit to avoid overflow.
        const int erste = static_cast<int>(static_cast<std::int64_t>(s) * m / t);
        const int ende = static_cast<int>(static_cast<std::int64_t>(s + 1) * m / t);
        Zeilen<T, kanaele>(erste, ende, quelle, quellSchritt, ziel, zielSchritt, n);
    };
    // One static-schedule region over the strips; nothing inside throws.
    StreifenLauf(t, false, streifen, false, 0, {std::int64_t(n) * m * kanaele, kNsEinfach});
}

}  // namespace

// Rounding down keeps the last block readable: 5 rows give 3, and output row 2 reads source rows 3
// and 4.
int ZweiDrittelGroesse(int a) { return 2 * a / 3; }

int BerechneStreifenAnzahl(int angefordert, int breite, int zeilen)
{
    if (angefordert < 1) {
        omp_set_dynamic(1);
        angefordert = omp_get_num_procs() + 2;
    }
    const int t = static_cast<std::int64_t>(breite) * zeilen <= 310000 ? 1 : angefordert;
    // With 16 strips requested, 40 rows of 10000 samples would get 2.5 rows each, so the result is
    // 40 / 5 + 1 = 9. Fewer than 5 rows still give 1, so callers can divide by the count.
    if (static_cast<double>(zeilen) / t >= 5.0)
        return t;
    return zeilen / 5 + 1;
}

void ZweiDrittelZeile8(const std::uint8_t* haupt, const std::uint8_t* nachbar, int quellSchritt, std::uint8_t* ziel,
                       int breite)
{
    Zeile<std::uint8_t, 1>(haupt, nachbar, quellSchritt, ziel, breite);
}

void ZweiDrittelZeile16(const std::uint16_t* haupt, const std::uint16_t* nachbar, int quellSchritt,
                        std::uint16_t* ziel, int breite)
{
    Zeile<std::uint16_t, 1>(haupt, nachbar, quellSchritt, ziel, breite);
}

// The width counts pixels while the source stride counts bytes: a width of 4 writes 12 bytes.
void ZweiDrittelZeileRgb8(const std::uint8_t* haupt, const std::uint8_t* nachbar, int quellSchritt, std::uint8_t* ziel,
                          int breite)
{
    Zeile<std::uint8_t, 3>(haupt, nachbar, quellSchritt, ziel, breite);
}

void BildKonvertierungZeilen8(int erste, int ende, const std::uint8_t* quelle, int quellSchritt, std::uint8_t* ziel,
                              int zielSchritt, int breite)
{
    Zeilen<std::uint8_t, 1>(erste, ende, quelle, quellSchritt, ziel, zielSchritt, breite);
}

void BildKonvertierungZeilen16(int erste, int ende, const std::uint16_t* quelle, int quellSchritt,
                               std::uint16_t* ziel, int zielSchritt, int breite)
{
    Zeilen<std::uint16_t, 1>(erste, ende, quelle, quellSchritt, ziel, zielSchritt, breite);
}

void BildKonvertierungZeilenRgb8(int erste, int ende, const std::uint8_t* quelle, int quellSchritt,
                                 std::uint8_t* ziel, int zielSchritt, int breite)
{
    Zeilen<std::uint8_t, 3>(erste, ende, quelle, quellSchritt, ziel, zielSchritt, breite);
}

void BildKonvertierungZeilenParallel8(const std::uint8_t* quelle, int breite, int hoehe, std::uint8_t* ziel,
                                      int zielBreite, int zielHoehe, int angefordert)
{
    Parallel<std::uint8_t, 1>(quelle, breite, hoehe, ziel, zielBreite, zielHoehe, angefordert);
}

void BildKonvertierungZeilenParallel(const std::uint16_t* quelle, int breite, int hoehe, std::uint16_t* ziel,
                                     int zielBreite, int zielHoehe, int angefordert)
{
    Parallel<std::uint16_t, 1>(quelle, breite, hoehe, ziel, zielBreite, zielHoehe, angefordert);
}

// All widths are in pixels here; Parallel multiplies them by 3 to get the byte strides.
void BildKonvertierungZeilenParallelRgb(const std::uint8_t* quelle, int breite, int hoehe, std::uint8_t* ziel,
                                        int zielBreite, int zielHoehe, int angefordert)
{
    Parallel<std::uint8_t, 3>(quelle, breite, hoehe, ziel, zielBreite, zielHoehe, angefordert);
}
