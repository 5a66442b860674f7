/*
 * Repairs marked 2 x 2 blocks in three colour planes, one segment of the list at a time.
 * SegmentKorrigieren builds a padded mask per plane in which 1 is an open pixel, 2 one filled in
 * the current pass and 0 a usable one. Durchlauf fills open pixels with the best candidate, and
 * Nachzaehlen then turns 2 into 0, so the next pass can build on them. The patience geduld is
 * shared by the whole run and sets how many candidates the eight-direction passes ask for.
 */
#include "rgbblemishclusterkorrektur000.h"

#include "bildpruefung.h"

#include "farbposition.h"

#include "core/arbeitsspeicher.h"
#include "core/blemishsegment.h"
#include "core/cblemishpixel1.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

std::int64_t Betrag(std::int64_t v)
{
    return v < 0 ? -v : v;
}

float Teiler(std::uint16_t v)
{
    // A zero reference value counts as 1, which keeps the ratios finite.
    return v ? static_cast<float>(v) : 1.0f;
}

// A float estimate truncated into a range that any clip handles.
std::int64_t Abgeschnitten(float v)
{
    return static_cast<std::int64_t>(std::clamp(v, -1e9f, 1e9f));
}

// Reference planes of each plane, in the order they are tried.
constexpr int kReferenzen[3][2] = {{1, 2}, {0, 2}, {0, 1}};

}  // namespace

std::uint16_t RGBBlemishClusterKorrektur000::Begrenzt(std::int64_t v) const
{
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, minimum, maximum));
}

int RGBBlemishClusterKorrektur000::BesterKandidat(const Kandidaten& k)
{
    int beste = 0;
    for (int i = 1; i < k.anzahl; ++i)
        if (k.mass[i] < k.mass[beste])
            beste = i;
    return beste;
}

void RGBBlemishClusterKorrektur000::KandidatenVerhaeltnis(int p, int r, std::int64_t x, std::int64_t y, bool acht,
                                                         Kandidaten& k) const
{
    // x indexes the planes and y the masks; each direction entry holds the same move for both, as
    // their row lengths differ.
    const std::uint16_t* P = ebenen_[p]->pixels + x;
    const std::uint16_t* R = ebenen_[r]->pixels + x;
    const std::uint8_t* mp = masken_[p] + y;
    const std::uint8_t* mr = masken_[r] + y;
    if (!acht) {
        for (const auto& d : vier_) {
            const std::int64_t s = d[0], t = d[1];
            if (mp[t] || mp[-t] || mr[t] || mr[-t])
                continue;
            // Mean ratio of the two opposite neighbours times the reference at the pixel: P 100
            // and 120, R 200 and 200 and R[0] 210 give 0.55 * 210, cut to 115. The measure is then
            // |220 - 230| + |100 - 120| = 30.
            const float e = 0.5f * (P[s] / Teiler(R[s]) + P[-s] / Teiler(R[-s])) * R[0];
            const std::int64_t w = Begrenzt(Abgeschnitten(e));
            k.Add(Betrag(std::int64_t{P[s]} + P[-s] - 2 * w) + Betrag(std::int64_t{P[s]} - P[-s]), w);
        }
        return;
    }
    for (const auto& d : acht_) {
        const std::int64_t s = d[0], t = d[1];
        if (mp[t] || mp[2 * t] || mr[t] || mr[2 * t])
            continue;
        // Continues the ratio in a straight line from two pixels on one side, so a pixel with good
        // neighbours on only one side can still be filled; the measure is the bend of the plane's
        // values.
        const float e = (2.0f * P[s] / Teiler(R[s]) - P[2 * s] / Teiler(R[2 * s])) * R[0];
        const std::int64_t w = Begrenzt(Abgeschnitten(e));
        k.Add(Betrag(w + P[2 * s] - 2 * std::int64_t{P[s]}), w);
    }
}

void RGBBlemishClusterKorrektur000::KandidatenEinzeln(int p, std::int64_t x, std::int64_t y, bool acht,
                                                     Kandidaten& k) const
{
    const std::uint16_t* P = ebenen_[p]->pixels + x;
    const std::uint8_t* mp = masken_[p] + y;
    if (!acht) {
        for (const auto& d : vier_) {
            const std::int64_t s = d[0], t = d[1];
            if (mp[t] || mp[-t])
                continue;
            const std::int64_t w = Begrenzt((std::int64_t{P[s]} + P[-s]) >> 1);
            k.Add(Betrag(std::int64_t{P[s]} + P[-s] - 2 * w) + Betrag(std::int64_t{P[s]} - P[-s]), w);
        }
        return;
    }
    for (const auto& d : acht_) {
        const std::int64_t s = d[0], t = d[1];
        // Three pixels in a row must be usable, since the measure rates only them: 100, 90, 85
        // going outwards give the value 110 and the measure |185 - 180| + |90 - 100| = 15.
        if (mp[t] || mp[2 * t] || mp[3 * t])
            continue;
        const std::int64_t w = Begrenzt(2 * std::int64_t{P[s]} - P[2 * s]);
        k.Add(Betrag(std::int64_t{P[s]} + P[3 * s] - 2 * std::int64_t{P[2 * s]}) + Betrag(std::int64_t{P[2 * s]} - P[s]),
              w);
    }
}

int RGBBlemishClusterKorrektur000::Durchlauf(Art art, int p)
{
    int korrigiert = 0;
    std::uint8_t* maske = masken_[p];
    // The marked blocks reach one row and column past the segment, and this range covers them; the
    // padding of 4 leaves room for the three steps the estimators look outwards.
    for (std::int64_t i = 0; i < hoehe_ + kRand; ++i) {
        for (std::int64_t j = 0; j < breite_ + kRand; ++j) {
            const std::int64_t y = (kRand + i) * stride_ + kRand + j;
            if (maske[y] != 1)
                continue;
            const std::int64_t x = (r0_ + i) * columns_ + c0_ + j;
            Kandidaten k;
            const bool acht = art == Art::Verhaeltnis8 || art == Art::Einzeln8;
            if (art == Art::Verhaeltnis4 || art == Art::Verhaeltnis8) {
                // Two references with eight directions give at most 16 candidates, which just
                // fills kMaxKandidaten.
                for (const int r : kReferenzen[p])
                    if (masken_[r][y] == 0)
                        KandidatenVerhaeltnis(p, r, x, y, acht, k);
            } else {
                KandidatenEinzeln(p, x, y, acht, k);
            }
            // The eight-direction passes also want more candidates than the patience.
            if (k.anzahl < 1 || (acht && k.anzahl <= geduld))
                continue;
            ebenen_[p]->pixels[x] = static_cast<std::uint16_t>(k.wert[BesterKandidat(k)]);
            // The value 2 still blocks the pixel as a source, so the result of a pass does not
            // depend on the scan order.
            maske[y] = 2;
            ++korrigiert;
        }
    }
    return korrigiert;
}

std::int32_t RGBBlemishClusterKorrektur000::Nachzaehlen(int p)
{
    std::int32_t n = 0;
    for (std::int64_t i = 0; i < hoehe_ + kRand; ++i) {
        std::uint8_t* z = masken_[p] + (kRand + i) * stride_ + kRand;
        for (std::int64_t j = 0; j < breite_ + kRand; ++j) {
            if (z[j] == 2)
                z[j] = 0;
            n += z[j] == 1;
        }
    }
    return n;
}

int RGBBlemishClusterKorrektur000::SegmentKorrigieren(std::int32_t i)
{
    const BlemishSegment& s = liste_->clusters[i];
    if (s.height < 1 || s.width < 1 || !s.mask)
        return 1;
    const std::int64_t r0 = std::int64_t{s.firstRow} - rowOffset, c0 = std::int64_t{s.firstColumn} - columnOffset;
    // At least 4 inside every edge: blocks and estimators stay inside the planes.
    if (r0 < kRand || c0 < kRand || r0 + s.height + kRand > rows_ || c0 + s.width + kRand > columns_)
        return 1;
    r0_ = r0;
    c0_ = c0;
    hoehe_ = s.height;
    breite_ = s.width;
    stride_ = breite_ + 2 * kRand;
    const std::int64_t C = columns_, T = stride_;
    const std::int64_t vier[4][2] = {{C, T}, {C - 1, T - 1}, {1, 1}, {C + 1, T + 1}};
    const std::int64_t acht[8][2] = {{-C, -T}, {1 - C, 1 - T}, {1, 1},   {C + 1, T + 1},
                                     {C, T},   {C - 1, T - 1}, {-1, -1}, {-C - 1, -T - 1}};
    std::copy(&vier[0][0], &vier[0][0] + 8, &vier_[0][0]);
    std::copy(&acht[0][0], &acht[0][0] + 16, &acht_[0][0]);
    const std::size_t groesse = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(hoehe_ + 2 * kRand);
    // Frees the masks on every way out, including the return after a failed allocation; masks not
    // yet allocated are null, which free accepts.
    struct Masken
    {
        std::uint8_t** m;
        ~Masken()
        {
            for (int k = 0; k < 3; ++k) {
                std::free(m[k]);
                m[k] = nullptr;
            }
        }
    } freigabe{masken_};
    for (int k = 0; k < 3; ++k) {
        masken_[k] = static_cast<std::uint8_t*>(ArbeitsspeicherHolen(groesse));
        if (!masken_[k])
            return 2;
        std::memset(masken_[k], 0, groesse);
    }
    std::int32_t gesamt = 0;
    for (int k = 0; k < 3; ++k)
        zaehler_[k] = 0;
    for (std::int64_t a = 0; a < hoehe_; ++a)
        for (std::int64_t b = 0; b < breite_; ++b) {
            if (!s.mask[a * breite_ + b])
                continue;
            const int p = FarbPosition(phase, r0_ + a, c0_ + b);
            std::uint8_t* m = masken_[p] + (a + kRand) * stride_ + b + kRand;
            m[0] = m[1] = m[stride_] = m[stride_ + 1] = 1;
            // Where blocks of one plane overlap, shared pixels are counted more than once, so the
            // totals are upper bounds until the first Nachzaehlen.
            zaehler_[p] += 4;
            gesamt += 4;
        }
    auto nachzaehlen = [&] {
        gesamt = 0;
        for (int k = 0; k < 3; ++k)
            gesamt += zaehler_[k] = Nachzaehlen(k);
        return gesamt;
    };
    auto durchlauf = [&](Art art) {
        for (int k = 0; k < 3; ++k)
            if (zaehler_[k] > 0)
                Durchlauf(art, k);
        return nachzaehlen();
    };
    std::int32_t b = gesamt;
    // Ratio stage: the eight-direction pass runs only when the four-direction pass has not lowered
    // the count, and the loop ends once a whole round leaves the count where it was.
    for (;;) {
        if (durchlauf(Art::Verhaeltnis4) == b)
            durchlauf(Art::Verhaeltnis8);
        if (gesamt >= b)
            break;
        b = gesamt;
    }
    // Single-plane stage: a round in which neither pass fills a pixel costs one unit of patience.
    // From 3 downwards the eight-direction pass needs 4, 3, 2 and then 1 candidates; a further
    // stall makes geduld negative and leaves the remaining pixels as they are.
    while (gesamt > 0) {
        const std::int32_t vorher = gesamt;
        if (durchlauf(Art::Einzeln4) == vorher && durchlauf(Art::Einzeln8) == vorher)
            --geduld;
        if (geduld < 0)
            break;
    }
    return 1;
}

int RGBBlemishClusterKorrektur000::Start(I2Matrix& e1, I2Matrix& e2, I2Matrix& e3, const CBlemishPixel1& liste)
{
    if (!GleicheEbenen(e1, e2, e3))
        return 8;
    ebenen_[0] = &e1;
    ebenen_[1] = &e2;
    ebenen_[2] = &e3;
    liste_ = &liste;
    rows_ = e1.rows;
    columns_ = e1.columns;
    geduld = 3;
    int ergebnis = 0;
    for (std::int32_t i = 0, n = std::min(liste.clusterCount, liste.clusters.Gueltig()); i < n; ++i)
        if (SegmentKorrigieren(i) == 2)
            ergebnis = 2;
    return ergebnis;
}

int RGBBlemishClusterKorrektur000::SetzeParameter(const std::int32_t* ints)
{
    VersatzSetzen(ints, rowOffset, columnOffset);
    return 1;
}

int RGBBlemishClusterKorrektur000::HoleParameter(std::int32_t* ints) const
{
    VersatzHolen(ints, rowOffset, columnOffset);
    return 1;
}
