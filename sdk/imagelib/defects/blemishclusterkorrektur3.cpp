/*
 * Fills the defect pixels of each cluster segment from clean neighbours, from the rim inwards.
 * ClusterLauf is handed SegmentGewichtet, which copies the segment mask into a bordered work mask
 * and repeats GewichteterDurchlauf until no defect is left; that pass lets PixelGewichtet
 * extrapolate the pixels it can reach. Work mask bytes are 0 for usable, 1 for defect and 2 for
 * corrected in the current pass. Buffers, weight and threshold of the current segment live in
 * members, so one object handles one segment at a time.
 */
#include "blemishclusterkorrektur3.h"

#include "clustersegment.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel1.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

int BlemishClusterKorrektur3::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    if (ints)
        rowOffset = ints[0], columnOffset = ints[1], startSchwelle = ints[2];
    if (doubles)
        gewichtFaktor = doubles[0];
    return 1;
}

int BlemishClusterKorrektur3::HoleParameter(std::int32_t* ints, double* doubles) const
{
    if (ints)
        ints[0] = rowOffset, ints[1] = columnOffset, ints[2] = startSchwelle;
    if (doubles)
        doubles[0] = gewichtFaktor;
    return 1;
}

int BlemishClusterKorrektur3::KorrigiereClusterMaskenGewichtet(I2Matrix& b, CBlemishPixel1& l)
{
    bild = &b;
    liste = &l;
    rowMargin = columnMargin = 4;
    return ClusterLauf(b, l, rows, columns, columns2, segmentCount,
                       [this](const BlemishSegment& s) { return SegmentGewichtet(s); });
}

int BlemishClusterKorrektur3::SegmentGewichtet(const BlemishSegment& s)
{
    if (!SegmentImBild(s, rowOffset, columnOffset, rows, columns, 4, ersteZeile, ersteSpalte))
        return 0;
    breite = s.width, hoehe = s.height, flaeche = breite * hoehe;
    // The mask gets a frame of 4 zero bytes because PixelGewichtet looks up to 4 steps away;
    // pixels outside the segment therefore count as clean.
    maskenBreite = breite + 8, maskenHoehe = hoehe + 8;
    const std::size_t maskenBytes = static_cast<std::size_t>(maskenBreite) * maskenHoehe;
    maske = static_cast<std::uint8_t*>(ArbeitsspeicherHolen(maskenBytes));
    if (!maske)
        return -2;
    zeilenZaehler = static_cast<std::int32_t*>(ArbeitsspeicherHolen(sizeof(std::int32_t) * hoehe));
    if (!zeilenZaehler)
    {
        std::free(maske);
        maske = nullptr;
        return -3;
    }
    std::memset(maske, 0, maskenBytes);
    verbleibend = 0;
    for (std::int32_t r = 0; r < hoehe; ++r)
    {
        std::int32_t n = 0;
        std::uint8_t* ziel = maske + static_cast<std::size_t>(r + 4) * maskenBreite + 4;
        const std::uint8_t* quelle = s.mask + static_cast<std::size_t>(r) * breite;
        // Any nonzero byte is a defect, so the pass loop always ends.
        for (std::int32_t c = 0; c < breite; ++c)
            n += ziel[c] = quelle[c] != 0;
        zeilenZaehler[r] = n;
        verbleibend += n;
    }
    // Each segment starts over with full weight and the start threshold, since the previous one
    // may have changed both.
    gewicht = 1.0;
    schwelle = startSchwelle;
    while (verbleibend > 0)
    {
        const std::int32_t korrigiert = GewichteterDurchlauf();
        gewicht *= gewichtFaktor;
        // Only now do this pass's corrections become sources. Until here their 2 blocks the
        // neighbours, so the result does not depend on the scan order.
        for (std::size_t i = 0; i < maskenBytes; ++i)
            if (maske[i] & 2)
                maske[i] = 0;
        // Without a correction the mask stays the same, so a higher limit is what lets a later
        // pass succeed: 800, 1800, 2800.
        if (korrigiert == 0)
            schwelle += 1000;
    }
    std::free(zeilenZaehler);
    std::free(maske);
    zeilenZaehler = nullptr;
    maske = nullptr;
    return 0;
}

std::int32_t BlemishClusterKorrektur3::GewichteterDurchlauf()
{
    std::int32_t korrigiert = 0;
    verbleibend = 0;
    for (std::int32_t r = 0; r < hoehe; ++r)
    {
        if (zeilenZaehler[r] > 0)
        {
            std::uint16_t* p = bild->pixels + static_cast<std::int64_t>(ersteZeile + r) * columns + ersteSpalte;
            std::uint8_t* m = maske + static_cast<std::size_t>(r + 4) * maskenBreite + 4;
            for (std::int32_t c = 0; c < breite; ++c)
                if ((m[c] & 1) && PixelGewichtet(p + c, m + c))
                    --zeilenZaehler[r], ++korrigiert;
        }
        verbleibend += zeilenZaehler[r];
    }
    return korrigiert;
}

int BlemishClusterKorrektur3::PixelGewichtet(std::uint16_t* p, std::uint8_t* m)
{
    const std::int64_t C = columns, M = maskenBreite;
    // Left, right, up, down, up-right, down-right, down-left, up-left.
    const std::int64_t schritte[8][2] = {{-1, -1},        {1, 1},         {-C, -M},         {C, M},
                                         {-C + 1, -M + 1}, {C + 1, M + 1}, {C - 1, M - 1}, {-C - 1, -M - 1}};
    bool erste = true;
    std::int64_t b = 0, a = 0, d = 0;
    for (const auto& st : schritte)
    {
        const std::int64_t s = st[0], sm = st[1];
        if (m[sm] || m[2 * sm] || m[3 * sm] || m[4 * sm])
            continue;
        // Steps 2 and 4 give value and slope, 1 and 3 only check that slope. With 510, 1000, 500,
        // 980 going outwards, bk is 1000, ak is 20 and dk is 20 + 500 - 510 = 10.
        const std::int64_t bk = p[2 * s], ak = bk - p[4 * s], dk = ak + p[3 * s] - p[s];
        if (erste)
        {
            b = bk, a = ak, d = dk, erste = false;
            continue;
        }
        // The direction with the smaller mismatch gets the larger share: with d 10 and dk 30 the
        // former estimate counts 30/40 and the new one 10/40. If both are 0, the former one is
        // kept.
        const std::int64_t wd = std::abs(d), wk = std::abs(dk), n = wd + wk;
        if (n == 0)
            continue;
        b = (wd * bk + wk * b) / n;
        a = (wd * ak + wk * a) / n;
        d = (wk * d + wd * dk) / n;
    }
    if (erste || std::abs(a) >= schwelle || std::abs(d) >= schwelle / 2)
        return 0;
    // A weight factor set from outside may be anything: keep the product finite and in range.
    const double produkt = static_cast<double>(a) * gewicht;
    const std::int64_t anteil = std::isfinite(produkt) ? static_cast<std::int64_t>(std::trunc(std::clamp(produkt, -1e9, 1e9))) : 0;
    const std::int64_t wert = b + anteil;
    *p = static_cast<std::uint16_t>(std::clamp<std::int64_t>(wert, minimum, std::max(minimum, maximum)));
    *m = 2;
    return 1;
}
