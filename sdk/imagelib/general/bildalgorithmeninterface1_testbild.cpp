// Test images, mosaics and shot noise (slots 336 to 341), with the fall-backs of block 1600
// for its negative entries.
#include "bildalgorithmeninterface1.h"

#include "testmuster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

// Block values may be anything: the fall-backs are formed in 64 bits and stored back in
// the int range.
int Int(std::int64_t v)
{
    // Limits the value before the cast, so it saturates and does not wrap: 2147483648 becomes
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// A negative n means extent / -n.
int Anteil(int wert, int ausdehnung)
{
    // -4 over an extent of 512 gives 128, and -3 gives 170 because the division truncates. Zero
    // and positive values are taken as sizes. Widening before the negation matters for INT32_MIN,
    // whose opposite does not fit an int.
    return wert < 0 ? Int(ausdehnung / -std::int64_t{wert}) : wert;
}

// Chosen for the entries of DPrm. Nothing is truncated, so -3 over 512 gives about 170.67.
double Anteil(double wert, int ausdehnung)
{
    return wert < 0 ? ausdehnung / -wert : wert;
}

// Any negative entry asks for the fall-back; 0 is a value of its own and is kept.
int Ersatz(int wert, int ersatz)
{
    return wert < 0 ? ersatz : wert;
}

double Ersatz(double wert, double ersatz)
{
    return wert < 0 ? ersatz : wert;
}

// 11 becomes 12, 12 stays. The callers pass halved sizes, so adding 1 cannot overflow.
int GeradeAufgerundet(int v)
{
    return v % 2 != 0 ? v + 1 : v;
}

// Smallest whole step with which nenner steps reach zaehler: 1000 over 640 gives (1000 + 639) /
// 640 = 2. A divisor below 1 counts as 1, and a negative result becomes 0.
int Aufgerundet(std::int64_t zaehler, std::int64_t nenner)
{
    nenner = std::max<std::int64_t>(nenner, 1);
    return static_cast<int>(std::max<std::int64_t>((zaehler + nenner - 1) / nenner, 0));
}

// Periods across an extent: round(extent / period) for a period >= 1, else -period.
int Perioden(int periode, int ausdehnung)
{
    // A period of 100 over 512 gives round(5.12) = 5 periods, while -7 asks for 7 periods directly
    // and 0 gives 0.
    return periode >= 1 ? static_cast<int>(std::lround(static_cast<double>(ausdehnung) / periode))
                        : Int(-std::int64_t{periode});
}

// One pattern on one plane; the seed of the noise patterns is raised by the plane index.
int Muster(int muster, int ebene, const std::int32_t* i, const double* d, I2Matrix& bild)
{
    const int zeilen = bild.rows, spalten = bild.columns;
    // Base level from which most grey-value fall-backs derive. With l = 1000 they are hoch 750,
    // tief 250, mittel 500 and amplitude 250, so tiefWert and hochWert come to 250 and 750 as
    // well.
    const int l = i[0];
    const int breite = Anteil(i[1], spalten), hoehe = Anteil(i[2], zeilen);
    const int hoch = Ersatz(i[3], Int(3LL * l / 4)), tief = Ersatz(i[4], l / 4);
    const int cx = Ersatz(i[6], spalten / 2), cy = Ersatz(i[7], zeilen / 2);
    const int mittel = Ersatz(i[9], l / 2);
    const int amplitude = Ersatz(i[12], l / 4);
    // A negative entry is a share of the shorter side: -2 on 480 x 640 gives a period of 240.
    const double periode = Anteil(d[12], std::min(zeilen, spalten));
    const int tiefWert = Int(std::int64_t{mittel} - amplitude), hochWert = Int(std::int64_t{mittel} + amplitude);
    // lauf divides in the staircase cases, hence at least 1.
    const int rand = i[15], lauf = std::max(i[16], 1);
    switch (muster)
    {
    case 0: return FuelleI2(std::max(l, 0), bild);
    case 1: return Schachbrett(breite, hoehe, hoch, tief, bild);
    case 2:
        // These fall-backs are divided as doubles: for l = 1001 the lower one is 250.25, where
        // tief would be 250.
        return Sektorstern(d[0], d[1], Ersatz(d[2], l / 4.0), Ersatz(d[3], 3.0 * l / 4.0), i[5], d[4], cx, cy, d[14],
                           d[15], bild);
    case 3: return Gausspunkt(Anteil(d[6], spalten), Anteil(d[7], zeilen), d[8], Ersatz(d[5], 3.0 * l / 4.0), bild);
    case 4:
        return GausspunktElliptisch(Anteil(d[6], spalten), Anteil(d[7], zeilen), d[9], d[10], d[11],
                                    Ersatz(d[5], 3.0 * l / 4.0), bild);
    case 5: return Saegezahn(l, i[8] < 0 ? Aufgerundet(l, spalten) : i[8], bild);
    case 6: return RauschenGleich(i[11] + ebene, mittel, i[10], bild);
    case 7: return RauschenGauss(i[11] + ebene, mittel, i[10], bild);
    case 8:
        return Sinusgitter(Perioden(i[13], spalten), Perioden(i[14], zeilen), tiefWert, hochWert,
                           bild);
    case 9: return Kosinusringe(periode, tiefWert, hochWert, bild);
    case 10: return RampeWaagerecht(l, i[8] < 0 ? Aufgerundet(l, std::int64_t{spalten} - rand - 1) : i[8], rand, bild);
    case 11:
    case 12:
    {
        // Derives the step from the number of whole runs left after the first run and the margin.
        // With 640 columns, lauf 16, rand 0 and l = 1000 there are 624 / 16 = 39, which gives a
        // step of 26. The inner limit of 1 covers images narrower than that.
        const int schritt = i[8] < 0 ? Aufgerundet(l, std::max<std::int64_t>(1, (std::int64_t{spalten} - lauf - rand) / lauf)) : i[8];
        return muster == 11 ? TreppeWaagerecht(l, schritt, i[21], rand, i[20], lauf, bild)
                            : TreppeSenkrecht(l, schritt, i[21], rand, i[20], lauf, bild);
    }
    case 14:
        return Spiralringe(periode, d[13] < 0 ? periode : d[13], d[4], tiefWert, hochWert, cx, cy,
                           bild);
    // The smaller of the two sizes serves both directions: 22 x 40 gives 11, rounded up to 12.
    case 15: return KreisRaster(GeradeAufgerundet(std::min(breite, hoehe) / 2), hoch, tief, bild);
    case 16: return RautenRaster(GeradeAufgerundet(breite / 2), GeradeAufgerundet(hoehe / 2), hoch, tief, bild);
    case 17: return EllipsenRaster(GeradeAufgerundet(breite / 2), GeradeAufgerundet(hoehe / 2), hoch, tief, bild);
    case 18: return Rahmenfolge(GeradeAufgerundet(breite / 2), GeradeAufgerundet(hoehe / 2), hoch, tief, bild);
    default: return 1;
    }
}

} // namespace

int BildAlgorithmenInterface1::TestbildFarbe(int muster, C3I2Matrizen* bild)
{
    if (muster < 0 || muster > 18)
        return 1;
    // The colour chart needs all three planes at once, so it is handled before the loop; Testbild
    // refuses 13 for a single plane.
    if (muster == 13)
        return Farbtafel(prmTestbild.IPrm[0], *bild);
    int ergebnis = 0;
    for (int k = 0; k < 3; ++k)
    {
        I2Matrix ebene;
        ebene.rows = bild->planeRows;
        ebene.columns = bild->planeColumns;
        ebene.pixels = bild->planes[k];
        const int r = Muster(muster, k, prmTestbild.IPrm, prmTestbild.DPrm, ebene);
        // Keeps the first non-zero code but still draws the remaining planes: 0, 1, 2 gives 1.
        ergebnis = ergebnis != 0 ? ergebnis : r;
    }
    return ergebnis;
}

int BildAlgorithmenInterface1::Testbild(int muster, I2Matrix* bild)
{
    if (muster < 0 || muster > 18 || muster == 13)
        return 1;
    return Muster(muster, 0, prmTestbild.IPrm, prmTestbild.DPrm, *bild);
}

// Uses the same seed entry, 11, as the noise patterns. Negative entries 18 (rows) and 17 (columns)
// are shares of the target, not of the source: -8 with 480 target rows gives 60.
int BildAlgorithmenInterface1::MosaikTestbildFarbe(const C3I2Matrizen* quelle, C3I2Matrizen* ziel)
{
    const std::int32_t* i = prmTestbild.IPrm;
    return MosaikC3I2(i[11], Anteil(i[18], ziel->planeRows), Anteil(i[17], ziel->planeColumns), i[19], *quelle,
                      *ziel);
}

int BildAlgorithmenInterface1::MosaikTestbild(const I2Matrix* quelle, I2Matrix* ziel)
{
    const std::int32_t* i = prmTestbild.IPrm;
    return MosaikI2(i[11], Anteil(i[18], ziel->rows), Anteil(i[17], ziel->columns), i[19], *quelle, *ziel);
}

// Takes everything from its arguments and does not read block 1600, so negative sizes are passed
// on without a fall-back. The second argument is ignored.
int BildAlgorithmenInterface1::MosaikTestbildPrm(int saat, int, int kleinsteHoehe, int kleinsteBreite, int stoppWert,
                                                 const I2Matrix* quelle, I2Matrix* ziel)
{
    return MosaikI2(saat, kleinsteHoehe, kleinsteBreite, stoppWert, *quelle, *ziel);
}

int BildAlgorithmenInterface1::Schrotrauschen(int saat, int maximum, I2Matrix* bild)
{
    // The leading :: is required, since the member of the same name would otherwise hide the free
    // function.
    return ::Schrotrauschen(saat, maximum, *bild);
}
