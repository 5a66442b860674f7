// Output, Bayer and gamut LUTs, rebuilt lazily from their stored inputs, and the 256-entry curve.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"
#include "general/bildalgorithmeninterface1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kKurvenEintraege = 256;

// A new array of laenge + 1 entries; on failure (or above the test limit grenze, -1 none) the
// LUT is absent and keeps its length.
bool Neu(Lut& lut, int laenge, std::int64_t grenze)
{
    // The old table is released first, so its contents are lost even when the new allocation
    // fails. Pointers handed out earlier become invalid here.
    std::free(lut.werte);
    // laenge is the highest index, not the number of entries: 4095 needs 4096. Negative lengths
    // count as 0.
    const std::size_t eintraege = static_cast<std::size_t>(std::max(laenge, 0)) + 1;
    const bool erlaubt = grenze < 0 || static_cast<std::int64_t>(eintraege) <= grenze;
    lut.werte = erlaubt ? static_cast<std::uint16_t*>(std::malloc(sizeof(std::uint16_t) * eintraege)) : nullptr;
    if (!lut.werte)
        return false;
    lut.laenge = std::max(laenge, 0);
    return true;
}

// Entry of a LUT, its index limited to the table (tables of one chain may differ in length).
inline int Bei(const Lut& lut, int i)
{
    // Limits the upper end alone; i must not be negative.
    return lut.werte[std::min(i, lut.laenge)];
}

// Copies n entries widened to int; entries a shorter or absent LUT lacks stay as they were.
void KopiereBreit(const Lut& lut, int n, int* ziel)
{
    // A null target means the caller does not want this table.
    if (!lut.werte || !ziel)
        return;
    std::copy_n(lut.werte, std::min(n, lut.laenge + 1), ziel);
}

// The copy rule of the LUT queries: L + 1 entries when they fit, else the negative length.
bool Passt(int laenge, int kapazitaet, int* anzahl)
{
    // With length 4095, a capacity of 4096 gives 4096 entries, while 4000 gives -4095, from which
    // the caller can tell the size it needs. Length 0 gives 0.
    if (laenge < 1) {
        *anzahl = 0;
        return false;
    }
    if (laenge < kapazitaet) {
        *anzahl = laenge + 1;
        return true;
    }
    *anzahl = -laenge;
    return false;
}

}  // namespace

// Common builder for LUTs A, B and C; index 0, 1 or 2 selects the parameter block 1400 + index.
// Without a positive maximum the previous length is kept.
int BildEntwicklungInterface1::ErzeugeBildLut(Lut& lut, int index)
{
    const int maximum = bloecke.b4000[2];
    if (!Neu(lut, maximum > 0 ? maximum : lut.laenge, luts.grenze))
        return 6;
    algorithmen->ErzeugeLutAusPrm(lut.laenge, lut.werte, index);
    // Cleared after a successful build, so a failed allocation leaves the change pending.
    algorithmen->LoeschePrmGeaendert(1400 + index);
    return 0;
}

int BildEntwicklungInterface1::ErzeugeLutPrm()
{
    const int r = ErzeugeBildLut(luts.lutA, 0);
    if (r == 0)
        luts.markeA = true;
    return r;
}

int BildEntwicklungInterface1::ErzeugeLutPrm2()
{
    const int r = ErzeugeBildLut(luts.lutB, 1);
    if (r == 0)
        luts.markeB = true;
    return r;
}

int BildEntwicklungInterface1::ErzeugeLutPrm3()
{
    const int r = ErzeugeBildLut(luts.lutC, 2);
    // LUT C feeds two chains: mark 0 is for the output LUTs, mark 1 for the Bayer LUT. Each chain
    // clears its own, so a rebuild caused by one is still noticed by the other.
    if (r == 0)
        luts.markeC[0] = luts.markeC[1] = true;
    return r;
}

// Builds the gamut LUT, which extends b4000[26] entries beyond the image maximum, and derives the
// curve parameters from this reserve and the knee in b4000[27].
int BildEntwicklungInterface1::ErzeugeLutPrm4()
{
    const int maximum = bloecke.b4000[2];
    const int reserve = bloecke.b4000[26];
    if (!Neu(luts.gamut, maximum > 0 ? maximum + reserve : luts.gamut.laenge, luts.grenze))
        return 6;
    luts.gamutKnie = bloecke.b4000[27];
    luts.gamutReserve = reserve;
    int ints[2] = {};
    double doubles[40] = {};
    algorithmen->HolePrm(1403, ints, doubles);
    const int e = std::max(reserve, 2);
    const int d = std::max(luts.gamutKnie, 1);
    // Keeps 1 <= x < e, so the ratio e / x stays above 1. With reserve 512, a knee of 256 is used
    // as it is and one of 600 becomes 511.
    const int x = std::min(d, e - 1);
    ints[0] = 9;
    // For maximum 4095, reserve 512 and knee 256 the three values are about 0.0625, exactly 2 and
    // about 0.25.
    doubles[3] = static_cast<double>(x) / maximum;
    doubles[4] = static_cast<double>(e) / x;
    doubles[8] = 2.0 * e / maximum;
    algorithmen->SetzePrm(1403, ints, doubles);
    algorithmen->ErzeugeLutAusPrm(luts.gamut.laenge, luts.gamut.werte, 3);
    // Follows SetzePrm and the build, so the parameters written here do not make the table look
    // outdated.
    algorithmen->LoeschePrmGeaendert(1403);
    luts.markeGamut[0] = luts.markeGamut[1] = true;
    return 0;
}

// Builds the gamma table when one of its inputs differs from the last build and reports that
// through neu. A NaN gamma compares unequal and causes a rebuild each time.
int BildEntwicklungInterface1::AktualisiereGammaLut(int laenge, bool* neu)
{
    const int maximum = bloecke.b4000[2];
    const int srgb = bloecke.b4000[1];
    const int invers = bloecke.b4000[10];
    const int reihenfolge = bloecke.b4000[13];
    const double gamma = bloecke.b4000d[3];
    Lut& g = luts.gamma;
    // A table of another length than its chain would be read past its end.
    *neu = maximum != luts.gammaMaximum || srgb != luts.gammaSrgb || invers != luts.gammaInvers
           || reihenfolge != luts.gammaReihenfolge || !(gamma == luts.gammaWert) || !g.werte || g.laenge != laenge;
    if (!*neu)
        return 0;
    if (!Neu(g, laenge, luts.grenze))
        return 6;
    const int l = g.laenge;
    // In sRGB mode the gamma value and the inversion do not influence the table.
    if (srgb == 1) {
        algorithmen->LutSrgb(l, g.werte, 0.0);
    } else {
        // Zero, negative and NaN gammas become 1, which gives the identity table.
        double exponent = gamma > 0.0 ? gamma : 1.0;
        if (invers)
            exponent = 1.0 / exponent;
        g.werte[0] = 0;
        for (int i = 1; i <= l; ++i) {
            // Rounds to the nearest entry: l = 255, exponent 0.5 and i = 64 give 127.75, stored as
            // 128.
            const double w = std::trunc(l * std::pow(static_cast<double>(i) / l, exponent) + 0.5);
            g.werte[i] = static_cast<std::uint16_t>(std::min<double>(w, l));
        }
    }
    // The inputs are noted after the build, so a failed allocation does not make them pass as
    // current.
    luts.gammaMaximum = maximum;
    luts.gammaSrgb = srgb;
    luts.gammaInvers = invers;
    luts.gammaReihenfolge = reihenfolge;
    luts.gammaWert = gamma;
    luts.markeGamma[0] = luts.markeGamma[1] = true;
    return 0;
}

// Composes LUTs A, C and gamma into one table and derives its inverse and an 8-bit version. All
// three sources must exist; a missing one gives 6.
int BildEntwicklungInterface1::BaueAusgabeLuts()
{
    const Lut& a = luts.lutA;
    const Lut& c = luts.lutC;
    const Lut& g = luts.gamma;
    const int l = a.laenge;
    if (!a.werte || !c.werte || !g.werte)
        return 6;
    if (!Neu(luts.ausgabe, l, luts.grenze) || !Neu(luts.inversAusgabe, l, luts.grenze) ||
        !Neu(luts.ausgabe8, l, luts.grenze))
        return 6;
    std::uint16_t* aus = luts.ausgabe.werte;
    // Order 1 applies A, gamma, C; any other value applies gamma, A, C. Bei holds intermediate
    // values within the next table.
    for (int i = 0; i <= l; ++i)
        aus[i] = luts.gammaReihenfolge == 1 ? Bei(c, Bei(g, Bei(a, i))) : Bei(c, Bei(a, Bei(g, i)));
    // Smallest j with aus[j] >= v: each new running maximum answers the values up to it.
    std::uint16_t* inv = luts.inversAusgabe.werte;
    // Values the curve does not reach keep this default, the last index.
    std::fill_n(inv, l + 1, static_cast<std::uint16_t>(l));
    int erreicht = -1;
    for (int j = 0; j <= l && erreicht < l; ++j) {
        // The curve {0, 0, 2, 3} with l = 3 gives the inverse {0, 2, 2, 3}: index 2 is the first
        // to reach 1 as well as 2. Limiting w to l keeps the writes inside inv, and falling
        // sections of the curve add nothing.
        const int w = std::min<int>(aus[j], l);
        for (int v = erreicht + 1; v <= w; ++v)
            inv[v] = static_cast<std::uint16_t>(j);
        erreicht = std::max(erreicht, w);
    }
    // Scales to 0..255 with rounding: for l = 4095 the value 2048 becomes 128. Length 0 is handled
    // apart to avoid dividing by zero.
    for (int i = 0; i <= l; ++i)
        luts.ausgabe8.werte[i] = l > 0 ? static_cast<std::uint16_t>((aus[i] * 255 + l / 2) / l) : 0;
    return 0;
}

// Brings the output LUTs up to date: first the sources A, C and gamma, then their composition once
// if a source is new. The marks also catch sources that were rebuilt elsewhere, for example by
// UpdateLutsBM.
int BildEntwicklungInterface1::UpdateLuts()
{
    const int maximum = bloecke.b4000[2];
    bool neuA = false, neuC = false, neuGamma = false;
    if (luts.lutA.laenge != maximum || !luts.lutA.werte || algorithmen->PrmGeaendert(1400)) {
        if (const int r = ErzeugeLutPrm())
            return r;
        neuA = true;
    }
    if (luts.lutC.laenge != maximum || !luts.lutC.werte || algorithmen->PrmGeaendert(1402)) {
        if (const int r = ErzeugeLutPrm3())
            return r;
        neuC = true;
    }
    // Runs after LUT A because the gamma table takes over its length.
    if (const int r = AktualisiereGammaLut(luts.lutA.laenge, &neuGamma))
        return r;
    if (neuA || neuC || luts.markeA || luts.markeC[0] || luts.markeGamma[0]) {
        if (const int r = BaueAusgabeLuts())
            return r;
    }
    // Reached on success alone; an early return leaves the marks set, so the next call tries
    // again.
    luts.markeA = false;
    luts.markeC[0] = false;
    luts.markeGamma[0] = false;
    timeTable->AddEntry(1, "UpdateLuts");
    return 0;
}

// Compares the current settings with those ErzeugeLutPrm4 noted for its last build.
bool BildEntwicklungInterface1::GamutVeraltet()
{
    return bloecke.b4000[2] + bloecke.b4000[26] != luts.gamut.laenge || bloecke.b4000[27] != luts.gamutKnie
           || bloecke.b4000[26] != luts.gamutReserve || algorithmen->PrmGeaendert(1403);
}

// Builds the Bayer LUT in steps on LUT B: optional gamma, optional black-level stretch, optional
// LUT C. The switches are b4000[11], [12] and [18] in that order.
int BildEntwicklungInterface1::BaueBayerLut()
{
    Lut& b = luts.lutB;
    const int l = b.laenge;
    if (!b.werte || !Neu(luts.bayer, l, luts.grenze))
        return 6;
    std::uint16_t* w = luts.bayer.werte;
    if (bloecke.b4000[11]) {
        const Lut& g = luts.gamma;
        for (int i = 0; i <= l; ++i)
            w[i] = luts.gammaReihenfolge == 1 ? Bei(g, Bei(b, i)) : Bei(b, Bei(g, i));
        luts.markeGamma[1] = false;
    } else {
        std::copy_n(b.werte, l + 1, w);
    }
    luts.markeB = false;
    if (bloecke.b4000[12]) {
        // The stretch reads at shifted indices of the table it overwrites, so it needs a copy of
        // the old entries.
        const std::vector<std::uint16_t> alt(w, w + l + 1);
        const int s = luts.bayerSchwarz;
        const double f = static_cast<double>(l) / (l - s);
        for (int i = 0; i <= l; ++i) {
            // Maps s..l onto 0..l. With l = 255 and s = 51 the factor is 1.25: entry 51 takes the
            // old entry 0, 151 takes 125 and 255 stays. Indices below s are clamped to 0.
            const double k = std::trunc((i - s) * f + 0.5);
            w[i] = alt[static_cast<int>(std::clamp(k, 0.0, static_cast<double>(l)))];
        }
    }
    if (bloecke.b4000[18]) {
        // Applied last, so LUT C sees the values after the stretch.
        for (int i = 0; i <= l; ++i)
            w[i] = static_cast<std::uint16_t>(Bei(luts.lutC, w[i]));
        luts.markeC[1] = false;
    }
    luts.markeGamut[1] = false;
    return 0;
}

// Collects reasons to rebuild the Bayer LUT and builds it at most once at the end. Sources behind
// a switched-off step are not refreshed.
int BildEntwicklungInterface1::UpdateLutsBM()
{
    const int maximum = bloecke.b4000[2];
    bool geaendertB = false;
    if (luts.lutB.laenge != maximum || !luts.lutB.werte || algorithmen->PrmGeaendert(1401)) {
        if (const int r = ErzeugeLutPrm2())
            return r;
        geaendertB = true;
    }
    const int schalter[3] = {bloecke.b4000[11], bloecke.b4000[12], bloecke.b4000[18]};
    if (schalter[0]) {
        bool neu = false;
        if (const int r = AktualisiereGammaLut(luts.lutB.laenge, &neu))
            return r;
        // neu covers a rebuild in this call; the mark covers one made earlier on the way to the
        // output LUTs.
        geaendertB |= neu || luts.markeGamma[1];
    }
    if (schalter[2]) {
        if (luts.lutC.laenge != maximum || !luts.lutC.werte || algorithmen->PrmGeaendert(1402)) {
            if (const int r = ErzeugeLutPrm3())
                return r;
            geaendertB = true;
        }
        geaendertB |= luts.markeC[1];
    }
    if (bloecke.b4000[25]) {
        if (GamutVeraltet()) {
            if (const int r = ErzeugeLutPrm4())
                return r;
        }
        geaendertB |= luts.markeGamut[1];
    }
    if (schalter[1]) {
        const int l = luts.lutB.laenge;
        // A black level equal to l would make l - s zero in the stretch; l + 1 avoids that
        // division.
        const int schwarz = bloecke.b6000[0] == l ? l + 1 : bloecke.b6000[0];
        if (schwarz != luts.bayerSchwarz) {
            luts.bayerSchwarz = schwarz;
            geaendertB = true;
        }
    }
    // Switching a step on or off also requires a rebuild, even if the source tables are unchanged.
    geaendertB |= !std::equal(schalter, schalter + 3, luts.bayerSchalter) || luts.markeB || !luts.bayer.werte;
    if (geaendertB) {
        if (const int r = BaueBayerLut())
            return r;
    }
    // Noted after a successful build; on failure the old switches remain and the difference is
    // seen again.
    std::copy(schalter, schalter + 3, luts.bayerSchalter);
    return 0;
}

int BildEntwicklungInterface1::UpdateLutCG()
{
    if (GamutVeraltet()) {
        if (const int r = ErzeugeLutPrm4())
            return r;
    }
    luts.markeGamut[0] = luts.markeGamut[1] = false;
    timeTable->AddEntry(1, "UpdateLutCG");
    return 0;
}

// Updates the LUTs first, then copies. A result of 0 does not mean that entries were copied: the
// caller has to look at anzahl, which is negative when the capacity is too small.
int BildEntwicklungInterface1::HoleAusgabeLut(int kapazitaet, int* anzahl, int* lut)
{
    if (const int r = UpdateLuts())
        return r;
    if (Passt(luts.lutA.laenge, kapazitaet, anzahl))
        KopiereBreit(luts.ausgabe, *anzahl, lut);
    return 0;
}

int BildEntwicklungInterface1::HoleLutKette(int kapazitaet, int* anzahl, int* lutA, int* ausgabe, int* lutC,
                                            int* gamma)
{
    if (const int r = UpdateLuts())
        return r;
    if (Passt(luts.lutA.laenge, kapazitaet, anzahl)) {
        // The four copies share one count taken from LUT A, and each target may be null.
        KopiereBreit(luts.lutA, *anzahl, lutA);
        KopiereBreit(luts.ausgabe, *anzahl, ausgabe);
        KopiereBreit(luts.lutC, *anzahl, lutC);
        KopiereBreit(luts.gamma, *anzahl, gamma);
    }
    return 0;
}

// Hands out the facade's own tables without updating them. The pointers hold until the next
// rebuild, which frees the arrays.
int BildEntwicklungInterface1::HoleAusgabeLuts(unsigned short** ausgabe, unsigned short** invers, int* laenge)
{
    *ausgabe = luts.ausgabe.werte;
    *invers = luts.inversAusgabe.werte;
    *laenge = luts.lutA.laenge;
    return 0;
}

int BildEntwicklungInterface1::HoleLutCG(int kapazitaet, int* anzahl, int* lut)
{
    if (luts.markeGamut[0]) {
        if (const int r = UpdateLutCG())
            return r;
    }
    if (Passt(luts.gamut.laenge, kapazitaet, anzahl))
        KopiereBreit(luts.gamut, *anzahl, lut);
    return 0;
}

// kurve must supply 256 entries. The buffer is allocated on the first call and reused afterwards.
int BildEntwicklungInterface1::SetzeKurve256(int maximum, const short* kurve)
{
    if (!luts.kurve256) {
        luts.kurve256 = static_cast<std::int16_t*>(std::malloc(sizeof(std::int16_t) * kKurvenEintraege));
        if (!luts.kurve256)
            return 6;
    }
    std::copy_n(kurve, kKurvenEintraege, luts.kurve256);
    luts.kurveAnzahl = kKurvenEintraege;
    luts.kurveMaximum = maximum;
    return 0;
}

int BildEntwicklungInterface1::HoleKurve256(int* maximum, short* kurve)
{
    // Without a stored curve the result is 2 and both outputs stay untouched.
    if (!luts.kurve256 || luts.kurveAnzahl == 0)
        return 2;
    std::copy_n(luts.kurve256, kKurvenEintraege, kurve);
    *maximum = luts.kurveMaximum;
    return 0;
}

// Stores a straight line that spreads the 256 inputs by a power of two.
int BildEntwicklungInterface1::ErzeugeKurve256(int maximum)
{
    const int k = BreitenShift(maximum);
    short kurve[kKurvenEintraege];
    for (int i = 0; i < kKurvenEintraege; ++i)
        kurve[i] = static_cast<short>(static_cast<std::uint16_t>(i << std::min(k, 16)));
    return SetzeKurve256(maximum, kurve);
}
