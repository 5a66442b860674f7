/*
 * Derives the two colours from ratios to green instead of differences, keeping the ratios in four
 * row buffers. InitGeometrie allocates the buffers, RotBlauPass rolls them down the image, and
 * Freigabe or the destructor releases them. Within a block the Ebene methods depend on pb, blockNr
 * and the buffer entries that the pass has set just before, so they cannot be called on their own.
 */
#include "bmfarbinterpolation034.h"

#include "core/arbeitsspeicher.h"

#include <cstdlib>
#include <utility>

BMFarbinterpolation034::~BMFarbinterpolation034()
{
    for (float*& p : puffer) {
        std::free(p);
        // Clearing the pointer lets Freigabe and the destructor both run, as free ignores null.
        p = nullptr;
    }
}

int BMFarbinterpolation034::InitGeometrie()
{
    const int ergebnis = BMFarbinterpolation033::InitGeometrie();
    if (ergebnis != 0)
        return ergebnis;
    for (float*& p : puffer) {
        p = static_cast<float*>(ArbeitsspeicherHolen(static_cast<std::size_t>(ebenenSpalten) * sizeof(float)));
        // Buffers obtained before a failure stay in puffer and are released by Freigabe or the
        // destructor.
        if (!p)
            return 2;
    }
    return 0;
}

int BMFarbinterpolation034::Freigabe()
{
    for (float*& p : puffer) {
        std::free(p);
        p = nullptr;
    }
    return BMFarbinterpolation033::Freigabe();
}

float BMFarbinterpolation034::Verhaeltnis(int m, int g)
{
    // A green of 0 counts as 1, so a colour of 5 over it gives the ratio 4 rather than a division
    // by zero.
    const int n = g == 0 ? 1 : g;
    return static_cast<float>(m - n) / static_cast<float>(n);
}

// Ratios 0.5 and 0 on a green of 200 give 1.25 times 200, that is 250.
int BMFarbinterpolation034::RotBlauAusVerhaeltnis(int gruen, float r1, float r2)
{
    return Klemme(static_cast<std::int64_t>(((r1 + r2) / 2.0f + 1.0f) * static_cast<float>(gruen)));
}

void BMFarbinterpolation034::RotBlauPass()
{
    NaechsteIterationZeiger();
    oben3 = puffer[0];
    unten3 = puffer[1];
    oben1 = puffer[2];
    unten1 = puffer[3];
    const std::ptrdiff_t M = mosaikSpalten, P = ebenenSpalten;
    std::ptrdiff_t zeile = static_cast<std::ptrdiff_t>(gueltigOben) * P + gueltigLinks;
    const int bloecke = spalten / 2;
    // One entry more than there are blocks, because each block also reads the ratio at its right
    // edge. Entry j stands for column 2j in the plane 1 rows and for column 2j - 1 in the plane 3
    // rows.
    for (int j = 0; j <= bloecke; ++j) {
        const std::ptrdiff_t c = 2 * j;
        oben1[j] = Verhaeltnis(mosaikZeile[c], g[zeile + c]);
        oben3[j] = Verhaeltnis(mosaikZeile[c - M - 1], g[zeile + c - P - 1]);
    }
    for (const std::uint16_t* m = mosaikZeile; m < mosaikEnde; m += mosaikSpalten2, zeile += ebenenSpalten2) {
        // The loop below fills only entry blockNr + 1, so the leftmost entry of both lower rows is
        // set here.
        unten3[0] = Verhaeltnis(m[M - 1], g[zeile + P - 1]);
        unten1[0] = Verhaeltnis(m[2 * M], g[zeile + 2 * P]);
        for (blockNr = 0; blockNr < bloecke; ++blockNr) {
            mb = m + 2 * blockNr;
            pb = zeile + 2 * blockNr;
            // The right-hand lower ratios must be stored before the Ebene calls, which read them.
            unten3[blockNr + 1] = Verhaeltnis(mb[M + 1], g[pb + P + 1]);
            unten1[blockNr + 1] = Verhaeltnis(mb[2 * M + 2], g[pb + 2 * P + 2]);
            FarbUebernahme();
            Ebene1IP01();
            Ebene1IP10();
            Ebene1IP11();
            Ebene3IP01();
            Ebene3IP10();
            Ebene3IP00();
        }
        // The lower rows become the upper rows of the next row pair, so no ratio is calculated
        // twice; the old upper rows are overwritten.
        std::swap(oben3, unten3);
        std::swap(oben1, unten1);
    }
}

int BMFarbinterpolation034::Ebene1IP01()
{
    h[pb + 1] = static_cast<std::uint16_t>(RotBlauAusVerhaeltnis(g[pb + 1], oben1[blockNr], oben1[blockNr + 1]));
    return 1;
}

int BMFarbinterpolation034::Ebene1IP10()
{
    const std::ptrdiff_t i = pb + ebenenSpalten;
    h[i] = static_cast<std::uint16_t>(RotBlauAusVerhaeltnis(g[i], oben1[blockNr], unten1[blockNr]));
    return 1;
}

int BMFarbinterpolation034::Ebene1IP11()
{
    const std::ptrdiff_t i = pb + ebeneRechtsUnten, k = blockNr;
    // Each diagonal is estimated and clamped separately before the two are averaged.
    const int c1 = RotBlauAusVerhaeltnis(g[i], oben1[k], unten1[k + 1]);
    const int c2 = RotBlauAusVerhaeltnis(g[i], unten1[k], oben1[k + 1]);
    h[i] = static_cast<std::uint16_t>((c1 + c2) >> 1);
    return 1;
}

int BMFarbinterpolation034::Ebene3IP01()
{
    // Plane 3 is measured on odd rows and columns, so this site has its neighbours above and
    // below, where plane 1 has them left and right.
    v[pb + 1] = static_cast<std::uint16_t>(RotBlauAusVerhaeltnis(g[pb + 1], oben3[blockNr + 1], unten3[blockNr + 1]));
    return 1;
}

int BMFarbinterpolation034::Ebene3IP10()
{
    const std::ptrdiff_t i = pb + ebenenSpalten;
    v[i] = static_cast<std::uint16_t>(RotBlauAusVerhaeltnis(g[i], unten3[blockNr], unten3[blockNr + 1]));
    return 1;
}

int BMFarbinterpolation034::Ebene3IP00()
{
    const std::ptrdiff_t k = blockNr;
    const int c1 = RotBlauAusVerhaeltnis(g[pb], oben3[k], unten3[k + 1]);
    const int c2 = RotBlauAusVerhaeltnis(g[pb], unten3[k], oben3[k + 1]);
    v[pb] = static_cast<std::uint16_t>((c1 + c2) >> 1);
    return 1;
}

float BMFarbinterpolation034::VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f)
{
    const int kp = b + c - 2 * a, kg = e + f - 2 * d, k = kruemmungsSchwelle;
    // The current value stays only where plane and guide are both flat; one bend above the
    // threshold is enough for the ratio estimate, whereas SelektiveSchaetzung demands both. With
    // threshold 100, bends of 0 and 200 lead to an estimate here.
    if (kp <= k && kp >= -k && kg <= k && kg >= -k)
        return static_cast<float>(a);
    return BMFarbinterpolation026::VerhaeltnisSchaetzung(a, b, c, d, e, f);
}
