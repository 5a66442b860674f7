/*
 * Smooths colour and leaves green alone: red and blue become shares of r + g + b, the shares are
 * smoothed and interpolated, and the colours are rebuilt from them and green. Start runs the steps
 * in a fixed order and keeps the shares in the red and blue outputs. The outlier smoothing works
 * on pixels with even row + column and uses the pixel to the right of each as scratch, which is
 * refilled afterwards. Meanwhile green out holds its marks and receives the green samples only
 * later.
 */
#include "farbglaettung000.h"

#include "core/pixelhilfen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace
{

inline std::uint16_t* Pixel(I2Matrix* b)
{
    return b->pixels;
}

// The share of one colour: K x / s, 0 for s = 0.
inline std::uint16_t Anteil(std::int64_t k, std::int64_t x, std::int64_t s)
{
    return static_cast<std::uint16_t>(s != 0 ? k * x / s : 0);
}

}  // namespace

FarbGlaettung000::FarbGlaettung000() : ZeitTabelle(std::make_unique<CTimeTable>()) {}

FarbGlaettung000::~FarbGlaettung000() = default;

int FarbGlaettung000::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                            I2Matrix* gruenAus, I2Matrix* blauAus)
{
    for (const I2Matrix* b : {gruenEin, blauEin, rotAus, gruenAus, blauAus})
        if (!pixelhilfen::GleicheGroesse(*b, *rotEin))
            return 8;
    // The marks go into green out while green in is still read, so a variant that wants the two
    // separate refuses a shared plane. An empty image passes.
    if (GruenGetrennt() && gruenAus->pixels == gruenEin->pixels && rotEin->rows > 0 && rotEin->columns > 0)
        return 8;
    RotEin = rotEin;
    GruenEin = gruenEin;
    BlauEin = blauEin;
    RotAus = rotAus;
    GruenAus = gruenAus;
    BlauAus = blauAus;
    if (Ueberwachung)
        Ueberwachung->SetzeTeiler(100);
    ZeitTabelle->Clear();
    Schrittzaehler = 0;
    Zeilen = rotEin->rows;
    Spalten = rotEin->columns;
    Protokolliere("Start Glaettung");
    try
    {
        Vorbereiten();
        FarbtonBerechnung();
        Schritt("FarbtonBerechnung ");
        Glaettungsschritte();
        // Has to follow the smoothing, whose marks it overwrites, and precede FarbBerechnung,
        // which reads green out.
        if (GruenEin->pixels != GruenAus->pixels)
            std::memcpy(GruenAus->pixels, GruenEin->pixels,
                        static_cast<std::size_t>(Zeilen) * Spalten * sizeof(std::uint16_t));
        Schritt("SchnelleBildCopy ");
        InterpolationsSchritt();
        Schritt("FarbtonInterpolation ");
        FarbBerechnung();
        Schritt("FarbBerechnung ");
    }
    catch (int code)
    {
        // The outputs keep the intermediate state reached when the int was thrown.
        return code;
    }
    return 0;
}

void FarbGlaettung000::Schritt(const char* text)
{
    Protokolliere(text);
    if (Ueberwachung)
        Ueberwachung->Weiter(100);
}

int FarbGlaettung000::Vorbereiten()
{
    Zeilen = RotEin->rows;
    Spalten = RotEin->columns;
    DreiSpalten = 3 * Spalten;
    VierSpalten = 4 * Spalten;
    return 0;
}

// Green's share is not stored, as it is K less the other two. If K were 1000, the samples 200,
// 600, 200 would give 200 and 200; a black pixel gives 0 and 0.
int FarbGlaettung000::FarbtonBerechnung()
{
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(Zeilen) * Spalten;
    const std::uint16_t *r = Pixel(RotEin), *g = Pixel(GruenEin), *b = Pixel(BlauEin);
    std::uint16_t *s1 = Pixel(RotAus), *s2 = Pixel(BlauAus);
    for (std::ptrdiff_t i = 0; i < n; ++i)
    {
        const std::int64_t rr = r[i], bb = b[i], s = rr + g[i] + bb;
        s1[i] = Anteil(K, rr, s);
        s2[i] = Anteil(K, bb, s);
    }
    return 1;
}

// Estimates the share at i from its four direct neighbours; the one whose green is closer to the
// pixel's weighs more. Green differences of 10 above and 30 below with shares 100 and 200 give v =
// (10 * 200 + 30 * 100) / 40 = 125. It reads three rows and columns away, so i must keep that
// distance from the border.
int FarbGlaettung000::InterpoliereFarbton(const std::uint16_t* s, std::ptrdiff_t i) const
{
    const std::ptrdiff_t w = Spalten;
    const std::uint16_t* gr = GruenEin->pixels;
    const int g = gr[i];
    const float gu = static_cast<float>(std::abs(g - gr[i - w])), gd = static_cast<float>(std::abs(g - gr[i + w]));
    const float gl = static_cast<float>(std::abs(g - gr[i - 1])), gre = static_cast<float>(std::abs(g - gr[i + 1]));
    const float su = s[i - w], sd = s[i + w], sl = s[i - 1], sr = s[i + 1];
    const float v = gu + gd > 0 ? (gu * sd + gd * su) / (gu + gd) : (sd + su) * 0.5f;
    const float h = gl + gre > 0 ? (gl * sr + gre * sl) / (gl + gre) : (sl + sr) * 0.5f;
    // The quarter terms in double, as the smoothing has always formed them.
    const float av = std::fabs(sd + su - 2 * v) + std::fabs(su - sd) +
                     0.25 * (std::abs(s[i + w] - s[i + DreiSpalten]) + std::abs(s[i - DreiSpalten] - s[i - w]));
    const float ah = std::fabs(sl + sr - 2 * h) + std::fabs(sr - sl) +
                     0.25 * (std::abs(s[i - 1] - s[i - 3]) + std::abs(s[i + 3] - s[i + 1]));
    // av and ah measure how rough each direction is, and each weights the other direction's
    // estimate, so the smoother one wins. av = 150, v = 125, ah = 50 and h = 140 give 27250 / 200
    // = 136.25, returned as 136.
    const float neu = av + ah > 0 ? (av * h + ah * v) / (av + ah) : (h + v) * 0.5f;
    return static_cast<int>(neu);
}

// The rule of InterpoliereFarbton in 64-bit integers. Each division cuts off its fraction, so
// results can differ slightly from the float form.
int FarbGlaettung000::InterpoliereFarbtonGanzzahlig(const std::uint16_t* s, std::ptrdiff_t i) const
{
    const std::ptrdiff_t w = Spalten;
    const std::uint16_t* gr = GruenEin->pixels;
    const std::int64_t g = gr[i];
    const std::int64_t gu = std::llabs(g - gr[i - w]), gd = std::llabs(g - gr[i + w]);
    const std::int64_t gl = std::llabs(g - gr[i - 1]), gre = std::llabs(g - gr[i + 1]);
    const std::int64_t su = s[i - w], sd = s[i + w], sl = s[i - 1], sr = s[i + 1];
    const std::int64_t v = gu + gd > 0 ? (gu * sd + gd * su) / (gu + gd) : (sd + su) / 2;
    const std::int64_t h = gl + gre > 0 ? (gl * sr + gre * sl) / (gl + gre) : (sl + sr) / 2;
    const std::int64_t av = std::llabs(sd + su - 2 * v) + std::llabs(su - sd) +
                            (std::abs(s[i + w] - s[i + DreiSpalten]) + std::abs(s[i - DreiSpalten] - s[i - w])) / 4;
    const std::int64_t ah = std::llabs(sl + sr - 2 * h) + std::llabs(sr - sl) +
                            (std::abs(s[i + 3] - s[i + 1]) + std::abs(s[i - 1] - s[i - 3])) / 4;
    return static_cast<int>(av + ah > 0 ? (av * h + ah * v) / (av + ah) : (h + v) / 2);
}

// Writes pixels with odd row + column, while the kernels read shares 1 and 3 steps away, where the
// sum is even; working in place is therefore independent of the visiting order. The margin of 4
// keeps the border shares, and an image with fewer than 9 rows or columns is not changed.
template <class Kern>
void FarbGlaettung000::Interpolation(Kern kern)
{
    const std::ptrdiff_t w = Spalten;
    for (std::uint16_t* s : {Pixel(RotAus), Pixel(BlauAus)})
        for (int r = 4; r <= Zeilen - 5; ++r)
            for (int c = 4 + (r + 5) % 2; c <= Spalten - 5; c += 2)
            {
                const std::ptrdiff_t i = r * w + c;
                s[i] = static_cast<std::uint16_t>(kern(s, i));
            }
}

int FarbGlaettung000::FarbtonInterpolation()
{
    Interpolation([this](const std::uint16_t* s, std::ptrdiff_t i) { return InterpoliereFarbton(s, i); });
    return 1;
}

int FarbGlaettung000::FarbBerechnung()
{
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(Zeilen) * Spalten;
    const std::uint16_t* g = Pixel(GruenAus);
    std::uint16_t *a1 = Pixel(RotAus), *a2 = Pixel(BlauAus);
    const std::int64_t k = K;
    for (std::ptrdiff_t i = 0; i < n; ++i)
    {
        std::int64_t s1 = a1[i], s2 = a2[i], h;
        // Shares that use up K leave nothing for green, so they are scaled down to K and green's
        // share is set to 1. With K = 1000, 900 and 300 become 750 and 250.
        if (s1 + s2 >= k)
        {
            const std::int64_t summe = s1 + s2;
            s1 = k * s1 / summe;
            s2 = k * s2 / summe;
            h = 1;
        }
        else
            h = k - s1 - s2;
        const std::int64_t gg = g[i];
        // t is the rebuilt r + g + b. With K = 1000, green 600 and h = 600 give 1000, and a share
        // of 200 gives back 200. The cap matters for a small h: h = 1 would give 600000 and is
        // held at 2600. h is at least 1 from both branches, so the division is defined.
        const std::int64_t t = std::min(k * gg / h, gg + 2 * k);
        if (t > 0)
        {
            a1[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(t * s1 / k, 0, Maximum));
            a2[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(t * s2 / k, 0, Maximum));
        }
        else
            a1[i] = a2[i] = 0;
    }
    return 1;
}

int FarbGlaettung000::AnzahlSchritte()
{
    return 4;
}

// Entries are numbered from 0 in each run, and snprintf cuts a long text to fit the buffer.
int FarbGlaettung000::Protokolliere(const char* text)
{
    char eintrag[256];
    std::snprintf(eintrag, sizeof eintrag, "%s : %d %d %d %d ", text, Zeilen, Spalten, 0, 0);
    ZeitTabelle->AddEntry(Schrittzaehler++, eintrag);
    return 1;
}

int FarbGlaettung000::SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung)
{
    Ueberwachung = ueberwachung;
    return 1;
}

int FarbGlaettung000::SetzeParameter(const int*)
{
    return 1;
}

int FarbGlaettung000::HoleParameter(int*)
{
    return 1;
}

// ---- Outlier smoothing ----

namespace
{

// The mark of share plane e lives in byte e of the green output's word.
inline bool Markiert(const std::uint16_t* marken, std::ptrdiff_t i, int e)
{
    return ((marken[i] >> (8 * e)) & 0xff) != 0;
}

inline void Markieren(std::uint16_t* marken, std::ptrdiff_t i, int e)
{
    marken[i] = static_cast<std::uint16_t>(marken[i] | (1 << (8 * e)));
}

// Clears the whole byte of plane e and keeps the other plane's mark: 257 becomes 256 for e = 0.
inline void Loeschen(std::uint16_t* marken, std::ptrdiff_t i, int e)
{
    marken[i] = static_cast<std::uint16_t>(marken[i] & ~(0xff << (8 * e)));
}

// Added to a correction that belongs to the main diagonal. Shares must stay below it, or the flag
// could not be told from the value.
constexpr int kHauptFlag = 32768;

}  // namespace

// The base version comes first because the diagonal offsets need its Spalten. The limits of
// SetzeParameter are applied again before the values are used.
int FarbGlaettung001::Vorbereiten()
{
    FarbGlaettung000::Vorbereiten();
    AntiDiagonale = Spalten - 1;
    HauptDiagonale = Spalten + 1;
    Iterationen = std::clamp(Iterationen, 0, 10);
    Schwelle = std::max(Schwelle, 0);
    return 0;
}

// Two steps per iteration on top of the four in Start; 3 iterations make 10.
int FarbGlaettung001::AnzahlSchritte()
{
    return 2 * Iterationen + 4;
}

// Reads entries 4 and 6 only, so p needs at least 7 entries.
int FarbGlaettung001::SetzeParameter(const int* p)
{
    Iterationen = std::clamp(p[4], 0, 10);
    Schwelle = std::max(p[6], 0);
    return 1;
}

int FarbGlaettung001::HoleParameter(int* p)
{
    p[4] = Iterationen;
    p[6] = Schwelle;
    return 1;
}

void FarbGlaettung001::Glaettungsschritte()
{
    // Every mark set (257) before the first iteration.
    std::memset(GruenAus->pixels, 1, static_cast<std::size_t>(Zeilen) * Spalten * sizeof(std::uint16_t));
    // Marking comes first because the iteration takes a nonzero scratch value for a correction.
    // With every mark set, the first marking pass replaces the raw shares in the scratch pixels;
    // from then on a cleared mark goes with a scratch value of 0.
    for (int n = 0; n < Iterationen; ++n)
    {
        GlaettungsMarkierung();
        Schritt("GlaettungsMarkierung ");
        GlaettungsIteration();
        Schritt("GlaettungsIteration ");
    }
    // Without an iteration no scratch pixel was written and the shares there still hold.
    if (Iterationen > 0)
        RandZellenNeu();
}

// The order of a and b does not matter: 50 against 80 and 60 gives 10, and a value between them
// gives 0.
int FarbGlaettung001::Intervallabstand(int v, int a, int b)
{
    const int lo = std::min(a, b), hi = std::max(a, b);
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
}

// Weights crosswise by green along one diagonal: differences of 10 and 30 with shares 100 and 200
// give 125. If green is equal at all three pixels, the plain mean avoids a division by zero.
int FarbGlaettung001::DiagonalInterpolation(const std::uint16_t* s, std::ptrdiff_t i, std::ptrdiff_t o) const
{
    const std::uint16_t* g = GruenEin->pixels;
    const std::int64_t d1 = std::abs(g[i] - g[i - o]), d2 = std::abs(g[i] - g[i + o]);
    if (d1 + d2 > 0)
        return static_cast<int>((d2 * s[i - o] + d1 * s[i + o]) / (d1 + d2));
    return (s[i - o] + s[i + o]) >> 1;
}

// Returns the correction for the scratch pixel. When the share lies within Schwelle of both
// diagonal intervals, it clears the mark and returns 0. s[i] stays unchanged, so a whole marking
// pass compares the same state.
int FarbGlaettung001::Markiere(std::uint16_t* s, int ebene, std::ptrdiff_t i)
{
    const std::ptrdiff_t a = AntiDiagonale, m = HauptDiagonale;
    const std::int64_t ea = Intervallabstand(s[i], s[i - a], s[i + a]);
    const std::int64_t em = Intervallabstand(s[i], s[i - m], s[i + m]);
    const bool aAus = ea > Schwelle, mAus = em > Schwelle;
    if (aAus && mAus)
    {
        // The diagonal that is missed by more weighs more and decides the flag. ea = 30, em = 10,
        // ia = 100 and im = 140 give (1400 + 3000) / 40 = 110 without the flag. em + ea cannot be
        // 0, as both exceed a threshold of at least 0.
        const std::int64_t ia = DiagonalInterpolation(s, i, a), im = DiagonalInterpolation(s, i, m);
        return static_cast<int>((im * em + ia * ea) / (em + ea)) + (em > ea ? kHauptFlag : 0);
    }
    if (aAus)
        return DiagonalInterpolation(s, i, a);
    if (mAus)
        return DiagonalInterpolation(s, i, m) + kHauptFlag;
    Loeschen(GruenAus->pixels, i, ebene);
    return 0;
}

// A changed share can make outliers of its diagonal neighbours, so all four are marked for the
// next marking pass.
void FarbGlaettung001::Glaette(std::uint16_t* s, int ebene, std::ptrdiff_t i, int x)
{
    const std::ptrdiff_t a = AntiDiagonale, m = HauptDiagonale;
    std::uint16_t* marken = GruenAus->pixels;
    for (const std::ptrdiff_t o : {-a, a, -m, m})
        Markieren(marken, i + o, ebene);
    const bool haupt = x >= kHauptFlag;
    const int n = haupt ? x - kHauptFlag : x;
    // When the scratch values beside the two neighbours on the chosen diagonal are not both 0, the
    // share moves only three quarters of the way: n = 110 and s[i] = 150 give (330 + 150) >> 2 =
    // 120. Otherwise n is taken whole.
    const std::ptrdiff_t o = haupt ? m : a;
    // The neighbours' results sit one pixel to their right.
    if (s[i - o + 1] + s[i + o + 1] != 0)
        s[i] = static_cast<std::uint16_t>((3 * n + s[i]) >> 2);
    else
        s[i] = static_cast<std::uint16_t>(n);
}

int FarbGlaettung001::GlaettungsMarkierung()
{
    const std::ptrdiff_t w = Spalten;
    std::uint16_t* ebenen[2] = {Pixel(RotAus), Pixel(BlauAus)};
    const std::uint16_t* marken = GruenAus->pixels;
    for (int r = 4; r <= Zeilen - 5; ++r)
        for (int c = 4 + r % 2; c <= Spalten - 5; c += 2)
        {
            const std::ptrdiff_t i = r * w + c;
            for (int e = 0; e < 2; ++e)
                if (Markiert(marken, i, e))
                    ebenen[e][i + 1] = static_cast<std::uint16_t>(Markiere(ebenen[e], e, i));
        }
    return 1;
}

// Corrections are read from scratch pixels and written to the others, so no visit influences a
// later one.
int FarbGlaettung001::GlaettungsIteration()
{
    const std::ptrdiff_t w = Spalten;
    std::uint16_t* ebenen[2] = {Pixel(RotAus), Pixel(BlauAus)};
    for (int r = 4; r <= Zeilen - 5; ++r)
        for (int c = 4 + r % 2; c <= Spalten - 5; c += 2)
        {
            const std::ptrdiff_t i = r * w + c;
            for (int e = 0; e < 2; ++e)
                if (const int x = ebenen[e][i + 1])
                    Glaette(ebenen[e], e, i, x);
        }
    return 1;
}

// Smoothing ends at column Spalten - 5, and its scratch pixel one further right is out of
// Interpolation's reach. Those shares are computed anew from the inputs, which must still hold
// their samples. With 100 columns c = 95 is odd, so column 96 is restored in rows 5, 7, 9 and so
// on.
void FarbGlaettung001::RandZellenNeu()
{
    const int c = Spalten - 5;
    if (c < 4)
        return;
    const std::uint16_t *r = Pixel(RotEin), *g = Pixel(GruenEin), *b = Pixel(BlauEin);
    std::uint16_t *s1 = Pixel(RotAus), *s2 = Pixel(BlauAus);
    for (int zeile = 4 + (c % 2); zeile <= Zeilen - 5; zeile += 2)
    {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(zeile) * Spalten + c + 1;
        const std::int64_t s = static_cast<std::int64_t>(r[i]) + g[i] + b[i];
        s1[i] = Anteil(K, r[i], s);
        s2[i] = Anteil(K, b[i], s);
    }
}

int FarbGlaettung002::FarbtonInterpolationGanzzahlig()
{
    Interpolation([this](const std::uint16_t* s, std::ptrdiff_t i) { return InterpoliereFarbtonGanzzahlig(s, i); });
    return 1;
}

// Maximum = 16383 still takes the integer form, 16384 the float form.
void FarbGlaettung002::InterpolationsSchritt()
{
    if (Maximum < 0x4000)
        FarbtonInterpolationGanzzahlig();
    else
        FarbtonInterpolation();
}
