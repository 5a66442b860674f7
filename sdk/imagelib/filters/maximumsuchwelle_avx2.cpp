// Compiled with -mavx2; only reached when the processor runs AVX2.
//
// The carried selection along a skewed front: a window depends on its left and its upper
// neighbour only, so lane k of a vector holds row y0 + k and lags 2k columns behind lane 0;
// each step moves all sixteen rows of a band one window on. What a window needs besides its
// neighbours' selections is worked out beforehand, row by row, and turned into steps by 16 x 16
// transposes.
//
// A selection is kept as its place in the window, (row, column) from the top left corner, in
// bits 4-7 and 0-3, with their sum in bits 8-12 (the tie between the left and the upper
// neighbour goes by the sum). Bits 13-15 carry flags of the precomputed words and are masked
// wherever a selection is read. Zero is the top left corner, where neither neighbour's
// selection counts: the lanes start from it, and padding words of zero step to it.

#include "maximumsuchkerne.h"

#include "base/vektorhelfer.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{

using H = vektor::Avx2;
using V = H::V;

constexpr int kBand = 16;
// Lane k runs 2k columns behind lane 0: the upper neighbour's selection is then two steps old,
// and only the left one's lies on the chain from step to step.
constexpr int kVersatz = 2;
constexpr int kRand = kVersatz * (kBand - 1);
constexpr int kHoechstesFenster = 2 * kWelleHoechstesN + 1;


constexpr int Platz(int zeile, int spalte) { return (zeile + spalte) * 256 + zeile * 16 + spalte; }

// Rows to columns of a 16 x 16 block of 16-bit values, each 128-bit half first on its own.
__attribute__((always_inline)) inline void Transponiere16(V z[16])
{
    V a[16], b[16];
#pragma GCC unroll 16
    for (int i = 0; i < 16; i += 2)
    {
        a[i] = _mm256_unpacklo_epi16(z[i], z[i + 1]);
        a[i + 1] = _mm256_unpackhi_epi16(z[i], z[i + 1]);
    }
#pragma GCC unroll 16
    for (int i = 0; i < 16; i += 4)
    {
        b[i] = _mm256_unpacklo_epi32(a[i], a[i + 2]);
        b[i + 1] = _mm256_unpackhi_epi32(a[i], a[i + 2]);
        b[i + 2] = _mm256_unpacklo_epi32(a[i + 1], a[i + 3]);
        b[i + 3] = _mm256_unpackhi_epi32(a[i + 1], a[i + 3]);
    }
    // b[4h + q] holds columns 2q and 2q + 1 of rows 4h .. 4h + 3 (per half).
#pragma GCC unroll 16
    for (int h = 0; h < 2; ++h)
#pragma GCC unroll 16
        for (int q = 0; q < 4; ++q)
        {
            a[8 * h + 2 * q] = _mm256_unpacklo_epi64(b[8 * h + q], b[8 * h + 4 + q]);
            a[8 * h + 2 * q + 1] = _mm256_unpackhi_epi64(b[8 * h + q], b[8 * h + 4 + q]);
        }
    // a[c] and a[8 + c]: column c (low half) and c + 8 (high half) of rows 0-7 and 8-15.
#pragma GCC unroll 16
    for (int c = 0; c < 8; ++c)
    {
        z[c] = _mm256_permute2x128_si256(a[c], a[8 + c], 0x20);
        z[c + 8] = _mm256_permute2x128_si256(a[c], a[8 + c], 0x31);
    }
}

// N > 0: the half-length fixed at compile time; 0: n at run time. The full search's place is
// worked out beforehand only for n = 1 (nine samples); larger windows rarely need it, and then
// it is looked up for the lanes that do.
template <int N>
struct Band
{
    static constexpr bool kFensterVorab = N == 1;
    static constexpr int kWorte = kFensterVorab ? 3 : 2;

    const std::uint16_t* bild;
    int spalten;
    int n;
    int mitten;  // centre columns
    int laenge;  // steps of a band, a multiple of 16
    std::uint16_t* ring;      // row maxima of the band's window rows, 16 + 2n rows of `mitten`
    // Window maxima from index 1: the band's rows after the row above it.
    std::uint16_t* maxima[kBand + 1];
    std::uint16_t* worte[3];  // column word, row word, window word: 16 rows of `laenge` each
    std::uint16_t* wahl;      // selections: 16 rows of `laenge + 32`
    int y0 = 0;
    int reihen = 0;

    int Fenster() const { return 2 * (N > 0 ? N : n) + 1; }
    const std::uint16_t* Zeile(int y) const { return bild + static_cast<std::ptrdiff_t>(y) * spalten; }
    std::uint16_t* RingZeile(int y) const
    {
        return ring + static_cast<std::ptrdiff_t>(y % (Fenster() - 1 + kBand)) * mitten;
    }

    // The row maxima of row y (the rows above the first band; Worte makes the others).
    void ZeilenMaxima(int y) const
    {
        const int fenster = Fenster();
        const std::uint16_t* p = Zeile(y);
        std::uint16_t* aus = RingZeile(y);
        for (int j0 = 0; j0 < mitten; j0 += 16)
        {
            const int j = std::min(j0, mitten - 16);
            V m = H::Lade(p + j);
#pragma GCC unroll 16
            for (int c = 1; c < fenster; ++c)
                m = _mm256_max_epu16(m, H::Lade(p + j + c));
            H::Speichere(aus + j, m);
        }
    }

    // The full search's place in the window of lane k at centre column j: the last maximum in
    // its order, as the largest order key among the samples that equal the maximum. No branch
    // per sample: on tied frames these windows come at random.
    std::uint16_t FensterPlatz(int k, int j) const
    {
        const int fenster = Fenster();
        // Sixteen samples from the window's left column, moved back where they would pass the
        // row's end; the keys move with them.
        const int links = std::min(j, spalten - 16);
        const int weg = j - links;
        const std::uint16_t* oben = Zeile(y0 + k - fenster / 2) + links;
        const V hoechster = H::Setze16(maxima[k + 1][j]);
        V letzter = H::Null();
        for (int r = 0; r < fenster; ++r)
        {
            const V gleich = H::Gleich16(H::Lade(oben + static_cast<std::ptrdiff_t>(r) * spalten), hoechster);
            letzter = H::MaxU16(letzter, H::Und(gleich, H::Lade(ordnung[r] + kBand - weg)));
        }
        const __m128i haelften = _mm_max_epu16(_mm256_castsi256_si128(letzter), _mm256_extracti128_si256(letzter, 1));
        // The largest key is the smallest complement.
        const int kleinster = _mm_cvtsi128_si32(_mm_minpos_epu16(_mm_xor_si128(haelften, _mm_set1_epi32(-1))));
        return platzNach[static_cast<std::uint16_t>(~kleinster)];
    }

    // The words of row y (lane k) at places 2k .. 2k + mitten - 1 of the lane's rows:
    // - column word: the last place of the window maximum in the new right column (bit 15: none);
    // - row word: the last place of it in the new bottom row (bit 15: none);
    // - window word: bit 15 set where the new corner is not the maximum, bit 14 where the left
    //   window's maximum differs from this one, bit 13 the upper's; with kFensterVorab the place
    //   the full search selects.
    // Columns von .. bis - 1 (bis - von at least 16 unless bis reaches 16). Also the row maxima
    // of the new bottom row y + n, from the samples the row word compares.
    void Worte(int y, int k, int von, int bis) const
    {
        std::uint16_t* const m = maxima[k + 1];
        const std::uint16_t* const mOben = maxima[k];
        const int fenster = Fenster();
        const int letzte = fenster - 1;
        const std::uint16_t* ringZeilen[kHoechstesFenster];
        const std::uint16_t* zeilen[kHoechstesFenster];
        for (int r = 0; r < fenster; ++r)
        {
            ringZeilen[r] = RingZeile(y - fenster / 2 + r);
            zeilen[r] = Zeile(y - fenster / 2 + r);
        }
        std::uint16_t* const neueZeile = RingZeile(y + fenster / 2);
        std::uint16_t* const spaltenWorte = worte[0] + static_cast<std::ptrdiff_t>(k) * laenge + kVersatz * k;
        std::uint16_t* const zeilenWorte = worte[1] + static_cast<std::ptrdiff_t>(k) * laenge + kVersatz * k;
        std::uint16_t* const fensterWorte = worte[2] + static_cast<std::ptrdiff_t>(k) * laenge + kVersatz * k;
        V hoechsterVorher = _mm256_setzero_si256();
        int jVorher = von - 32;
        for (int j0 = von; j0 < bis; j0 += 16)
        {
            const int j = std::min(j0, bis - 16);
            V unten[kHoechstesFenster] = {};
            unten[0] = H::Lade(zeilen[letzte] + j);
            V zeilenMax = unten[0];
#pragma GCC unroll 16
            for (int c = 1; c < fenster; ++c)
            {
                unten[c] = H::Lade(zeilen[letzte] + j + c);
                zeilenMax = _mm256_max_epu16(zeilenMax, unten[c]);
            }
            H::Speichere(neueZeile + j, zeilenMax);
            V hoechster = zeilenMax;
#pragma GCC unroll 16
            for (int r = 0; r < letzte; ++r)
                hoechster = _mm256_max_epu16(hoechster, H::Lade(ringZeilen[r] + j));
            H::Speichere(m + j, hoechster);
            // The left neighbour's maximum: one lane along from the last vector when it adjoins.
            const V hoechsterLinks =
                j == jVorher + 16
                    ? _mm256_alignr_epi8(hoechster, _mm256_permute2x128_si256(hoechsterVorher, hoechster, 0x21), 14)
                    : H::Lade(m + j - 1);
            hoechsterVorher = hoechster;
            jVorher = j;
            V fensterPlatz = _mm256_setzero_si256();
            // The full search's order: shell s adds column s above row s, then row s.
            if (kFensterVorab)
            {
#pragma GCC unroll 16
                for (int s = 0; s < letzte; ++s)
                {
#pragma GCC unroll 16
                    for (int i = 0; i < s; ++i)
                        fensterPlatz = H::Waehle(H::Gleich16(H::Lade(zeilen[i] + j + s), hoechster), H::Setze16(Platz(i, s)), fensterPlatz);
#pragma GCC unroll 16
                    for (int c = 0; c <= s; ++c)
                        fensterPlatz = H::Waehle(H::Gleich16(H::Lade(zeilen[s] + j + c), hoechster), H::Setze16(Platz(s, c)), fensterPlatz);
                }
            }
            // The last shell is the new column above the new row.
            V spaltenPlatz = H::Setze16(0x8000), zeilenPlatz = H::Setze16(0x8000);
#pragma GCC unroll 16
            for (int i = 0; i < letzte; ++i)
                spaltenPlatz = H::Waehle(H::Gleich16(H::Lade(zeilen[i] + j + letzte), hoechster), H::Setze16(Platz(i, letzte)), spaltenPlatz);
#pragma GCC unroll 16
            for (int c = 0; c <= letzte; ++c)
                zeilenPlatz = H::Waehle(H::Gleich16(unten[c], hoechster), H::Setze16(Platz(letzte, c)), zeilenPlatz);
            if (kFensterVorab)
            {
                fensterPlatz = H::Waehle(_mm256_srai_epi16(spaltenPlatz, 15), fensterPlatz, spaltenPlatz);
                fensterPlatz = H::Waehle(_mm256_srai_epi16(zeilenPlatz, 15), fensterPlatz, zeilenPlatz);
            }
            // The corner closes both the new column and the new row.
            const V ecke = H::Gleich16(zeilenPlatz, H::Setze16(Platz(letzte, letzte)));
            spaltenPlatz = H::Waehle(ecke, zeilenPlatz, spaltenPlatz);
            const V links = H::Gleich16(hoechsterLinks, hoechster);
            const V obenGleich = H::Gleich16(H::Lade(mOben + j), hoechster);
            const V ungleiche = _mm256_or_si256(_mm256_andnot_si256(links, H::Setze16(0x4000)), _mm256_andnot_si256(obenGleich, H::Setze16(0x2000)));
            if (kFensterVorab)
            {
                H::Speichere(spaltenWorte + j, spaltenPlatz);
                H::Speichere(zeilenWorte + j, zeilenPlatz);
                H::Speichere(fensterWorte + j,
                          _mm256_or_si256(fensterPlatz, _mm256_or_si256(_mm256_andnot_si256(ecke, H::Setze16(0x8000)), ungleiche)));
            }
            else
            {
                // Without the window word its flags ride in bits 13 and 14 of the other two.
                H::Speichere(spaltenWorte + j, _mm256_or_si256(spaltenPlatz, ungleiche));
                H::Speichere(zeilenWorte + j, _mm256_or_si256(zeilenPlatz, _mm256_andnot_si256(ecke, H::Setze16(0x4000))));
            }
        }
    }

    // Sixteen steps from `t0`: the selections of the band's rows at steps t0 .. t0 + 15; s1 and
    // s2 hold the last two steps' selections.
    void Schritte(int t0, V& s1, V& s2) const
    {
        V spalte[16], zeile[16], fenster[16], neu[16];
#pragma GCC unroll 3
        for (int w = 0; w < kWorte; ++w)
        {
            V* ziel = w == 0 ? spalte : w == 1 ? zeile : fenster;
#pragma GCC unroll 16
            for (int k = 0; k < 16; ++k)
                ziel[k] = H::Lade(worte[w] + static_cast<std::ptrdiff_t>(k) * laenge + t0);
            Transponiere16(ziel);
        }
        const std::uint16_t* letzteReihe = wahl + static_cast<std::ptrdiff_t>(kBand - 1) * (laenge + 32);
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i)
        {
            // The upper neighbour: one lane down two steps back, lane 0 from the band above's
            // last row.
            const V vorher = _mm256_castsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(letzteReihe + t0 + i + kRand - 7)));
            const V u = _mm256_alignr_epi8(s2, _mm256_permute2x128_si256(vorher, s2, 0x20), 14);
            const V s = s1;
            const V lv = _mm256_cmpgt_epi16(_mm256_and_si256(s, H::Setze16(0x000F)), H::Setze16(1));
            const V uv = _mm256_cmpgt_epi16(_mm256_and_si256(u, H::Setze16(0x00F0)), H::Setze16(0x001F));
            const V a = spalte[i], b = zeile[i], f = kFensterVorab ? fenster[i] : _mm256_setzero_si256();
            const V flaggen = kFensterVorab ? f : a;
            // Of two valid neighbours the left one when its maximum is the larger, or on a tie
            // when its place is further along the diagonal: the sums compared with the flags of
            // unequal maxima above them (the upper one's lifts the left side, the left one's the
            // upper side past it).
            const V linksSeite = H::Oder(H::Und(s, H::Setze16(0x1F00)), H::Und(flaggen, H::Setze16(0x2000)));
            const V obenSeite = H::Oder(H::Und(u, H::Setze16(0x1F00)), H::Und(flaggen, H::Setze16(0x4000)));
            const V linksBesser = _mm256_cmpgt_epi16(linksSeite, obenSeite);
            const V nimmLinks = _mm256_andnot_si256(_mm256_andnot_si256(linksBesser, uv), lv);
            const V weiter = H::Waehle(nimmLinks, _mm256_sub_epi16(s, H::Setze16(Platz(0, 1))), _mm256_sub_epi16(u, H::Setze16(Platz(1, 0))));
            const V neuerPlatz = H::Waehle(lv, a, H::Waehle(uv, b, f));
            // Bit 15 of the word that rules whether the carried place stays: the corner's with
            // both neighbours, else the new column's or the new row's; none without either.
            const V eckWort = kFensterVorab ? f : _mm256_slli_epi16(b, 1);
            const V bleibt = _mm256_srai_epi16(H::Waehle(lv, H::Waehle(uv, eckWort, a), H::Und(uv, b)), 15);
            V neuS = H::Waehle(bleibt, weiter, neuerPlatz);
            if (!kFensterVorab)
            {
                const V einer = H::Oder(lv, uv);
                auto weder = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(einer));
                if (weder != 0)
                {
                    // Neither neighbour counts: the full search. Its order ends with the new
                    // column above the new row, so a maximum there is the place the row or the
                    // column word holds; only windows whose maximum lies further in are searched.
                    const V zeileHat = _mm256_cmpgt_epi16(b, H::Setze16(-1));
                    const V spalteHat = _mm256_cmpgt_epi16(a, H::Setze16(-1));
                    neuS = H::Waehle(einer, neuS, H::Waehle(zeileHat, b, a));
                    weder &= ~static_cast<std::uint32_t>(_mm256_movemask_epi8(H::Oder(zeileHat, spalteHat)));
                    if (weder != 0)
                        neuS = MitFensterPlatz(neuS, weder, t0 + i);
                }
            }
            s2 = s1;
            s1 = neuS;
            neu[i] = neuS;
        }
        Transponiere16(neu);
#pragma GCC unroll 16
        for (int k = 0; k < 16; ++k)
            H::Speichere(wahl + static_cast<std::ptrdiff_t>(k) * (laenge + 32) + t0, neu[k]);
    }

    // The lanes of step t that take the full search's place (two bits each in `weder`);
    // padding lanes keep theirs. Blended in lane by lane: a vector read back over freshly
    // written samples would stall.
    V MitFensterPlatz(V s, std::uint32_t weder, int t) const
    {
        const V spur = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        for (; weder != 0; weder &= weder - 1)
        {
            const int k = __builtin_ctz(weder) / 2;
            weder &= weder - 1;
            const int j = t - kVersatz * k;
            if (k < reihen && j >= 0 && j < mitten)
                s = H::Waehle(H::Gleich16(spur, H::Setze16(static_cast<std::uint16_t>(k))), H::Setze16(FensterPlatz(k, j)), s);
        }
        return s;
    }

    // Order keys of the full search, row by row after 16 zeros: 1 + the place's index in the
    // order (shell s: column s above row s, then row s), 0 past the window; and the place of
    // each key.
    void Ordne()
    {
        const int fenster = Fenster();
        for (int r = 0; r < fenster; ++r)
            for (int c = 0; c < fenster; ++c)
            {
                const int schale = std::max(r, c);
                const int index = schale * schale + (r < c ? r : schale + c);
                ordnung[r][kBand + c] = static_cast<std::uint16_t>(index + 1);
                platzNach[index + 1] = static_cast<std::uint16_t>(Platz(r, c));
            }
    }

    std::uint16_t ordnung[kHoechstesFenster][2 * kBand];
    std::uint16_t platzNach[kHoechstesFenster * kHoechstesFenster + 1];
};

template <int N>
void Welle(const std::uint16_t* bild, int zeilen, int spalten, int n, std::uint16_t* aus, MaximaListe* liste,
           std::vector<std::uint16_t>& arbeit)
{
    Band<N> band{};
    band.bild = bild;
    band.spalten = spalten;
    band.n = n;
    band.mitten = spalten - 2 * n;
    band.laenge = (band.mitten + kRand + 15) / 16 * 16;
    band.Ordne();
    const std::size_t ringGroesse = static_cast<std::size_t>(2 * n + kBand) * band.mitten;
    const std::size_t maxGroesse = static_cast<std::size_t>(band.mitten) + 16;
    constexpr int kMaxZeilen = kBand + 1;
    const std::size_t wortGroesse = static_cast<std::size_t>(kBand) * band.laenge;
    const int wahlLaenge = band.laenge + 32;
    const std::size_t wahlGroesse = static_cast<std::size_t>(kBand) * wahlLaenge;
    arbeit.resize(ringGroesse + kMaxZeilen * maxGroesse + 3 * wortGroesse + wahlGroesse);
    std::uint16_t* p = arbeit.data();
    band.ring = p;
    p += ringGroesse;
    for (int k = 0; k < kMaxZeilen; ++k, p += maxGroesse)
        band.maxima[k] = p + 1;
    for (int w = 0; w < 3; ++w, p += wortGroesse)
    {
        band.worte[w] = p;
        // Padding words are zero: lane k's row before 2k and after its centres.
        for (int k = 0; k < kBand; ++k)
        {
            std::uint16_t* zeile = p + static_cast<std::ptrdiff_t>(k) * band.laenge;
            std::fill(zeile, zeile + kVersatz * k, std::uint16_t{0});
            std::fill(zeile + kVersatz * k + band.mitten, zeile + band.laenge, std::uint16_t{0});
        }
    }
    band.wahl = p;
    // So are the selections above the first row.
    std::fill(p + static_cast<std::ptrdiff_t>(kBand - 1) * wahlLaenge, p + wahlGroesse, std::uint16_t{0});

    const V mitte = H::Setze16(Platz(n, n));
    for (int y = 0; y < 2 * n; ++y)
        band.ZeilenMaxima(y);
    // A band's words are made and stepped through in pieces of columns that stay in the cache.
    constexpr int kStueck = 128;
    for (int y0 = n; y0 < zeilen - n; y0 += kBand)
    {
        if (liste && liste->anzahl >= liste->kapazitaet)
            return;
        std::swap(band.maxima[0], band.maxima[kBand]);
        band.y0 = y0;
        band.reihen = std::min(kBand, zeilen - n - y0);
        V s1 = _mm256_setzero_si256(), s2 = s1;
        int t0 = 0;
        for (int von = 0; von < band.mitten; von += kStueck)
        {
            const int bis = std::min(von + kStueck, band.mitten);
            for (int k = 0; k < band.reihen; ++k)
                band.Worte(y0 + k, k, von, bis);
            // Step t reads lane 0's words at t and lane k's at t - 2k.
            const int bereit = bis < band.mitten ? bis : band.laenge;
            for (; t0 + 16 <= bereit; t0 += 16)
                band.Schritte(t0, s1, s2);
        }
        for (int k = 0; k < band.reihen; ++k)
        {
            const int y = y0 + k;
            const std::uint16_t* w = band.wahl + static_cast<std::ptrdiff_t>(k) * wahlLaenge + kVersatz * k;
            const std::uint16_t* zeile = band.Zeile(y) + n;
            if (liste)
            {
                for (int j0 = 0; j0 < band.mitten && liste->anzahl < liste->kapazitaet; j0 += 16)
                {
                    const int j = std::min(j0, band.mitten - 16);
                    const V gewaehlt = H::Gleich16(_mm256_and_si256(H::Lade(w + j), H::Setze16(0x1FFF)), mitte);
                    // Two bits a lane; the lanes before j0 were listed with the vector before.
                    auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(gewaehlt)) & 0x55555555u;
                    bits &= ~0u << (2 * (j0 - j));
                    for (; bits != 0 && liste->anzahl < liste->kapazitaet; bits &= bits - 1)
                    {
                        const int spalte = j + __builtin_ctz(bits) / 2;
                        liste->eintraege[liste->anzahl++] = {y, n + spalte, zeile[spalte]};
                    }
                }
                continue;
            }
            std::uint16_t* ziel = aus + static_cast<std::ptrdiff_t>(y) * spalten + n;
            for (int j0 = 0; j0 < band.mitten; j0 += 16)
            {
                const int j = std::min(j0, band.mitten - 16);
                const V gewaehlt = H::Gleich16(_mm256_and_si256(H::Lade(w + j), H::Setze16(0x1FFF)), mitte);
                H::Speichere(ziel + j, _mm256_and_si256(gewaehlt, H::Lade(zeile + j)));
            }
        }
    }
}

} // namespace

void MaximumSucheWelleAvx2(const std::uint16_t* bild, int zeilen, int spalten, int n, std::uint16_t* aus,
                           MaximaListe* liste, std::vector<std::uint16_t>& arbeit)
{
    n == 1   ? Welle<1>(bild, zeilen, spalten, n, aus, liste, arbeit)
    : n == 2 ? Welle<2>(bild, zeilen, spalten, n, aus, liste, arbeit)
    : n == 3 ? Welle<3>(bild, zeilen, spalten, n, aus, liste, arbeit)
             : Welle<0>(bild, zeilen, spalten, n, aus, liste, arbeit);
}
