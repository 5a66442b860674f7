/*
 * Smooths an image against a reference image, pixel by pixel. Where the two differ by less than a
 * limit from table T they are blended, with a reference weight that table W lowers as the
 * difference grows; otherwise the input value stands. RekursiverTiefpass owns the tables and
 * parameters, and the template Schritt does the work for the functions generated at the end. The
 * adaptive variants also keep a weight per pixel, so InitGewichtsbild has to run before them, and
 * the damped one needs ErzeugeDaempfungsLut as well. Init replaces only T, W and the parameters.
 */
#include "filters/rekursivertiefpass.h"

#include "core/daempfungslut000.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

RekursiverTiefpass::RekursiverTiefpass()
{
    SetzeStandardwerte();
}

RekursiverTiefpass::~RekursiverTiefpass()
{
    // The three tables come from malloc and need free, while the damping object was made with new.
    std::free(T);
    std::free(W);
    std::free(R);
    delete daempfung;
}

template <class TRegel, class WRegel>
int RekursiverTiefpass::NeueTabellen(int n, TRegel t, WRegel w)
{
    // One entry for each n-bit value, so a pixel limited to 2^n - 1 is always a valid index.
    const std::size_t anzahl = std::size_t{1} << n;
    auto* neuT = static_cast<std::int32_t*>(std::malloc(anzahl * sizeof(std::int32_t)));
    auto* neuW = static_cast<std::int32_t*>(std::malloc(anzahl * sizeof(std::int32_t)));
    if (!neuT || !neuW) {
        std::free(neuT);
        std::free(neuW);
        return 2;
    }
    for (std::size_t i = 0; i < anzahl; ++i) {
        neuT[i] = t(static_cast<std::int32_t>(i));
        neuW[i] = w(static_cast<std::int32_t>(i));
    }
    // The old tables are released only once the new pair is complete, so a failed allocation
    // leaves the object as it was.
    std::free(T);
    std::free(W);
    T = neuT;
    W = neuW;
    return 0;
}

int RekursiverTiefpass::SetzeStandardwerte()
{
    // The constant and the root part meet at i = 16, where sqrt(16) * 0.25 * 1024 is 1024 and 4 /
    // sqrt(16) * 16 is 16.
    const int r = NeueTabellen(
        14, [](std::int32_t i) { return i < 16 ? 1024 : static_cast<std::int32_t>(std::floor(std::sqrt(i) * 0.25 * 1024)); },
        [](std::int32_t i) { return i < 16 ? 16 : static_cast<std::int32_t>(std::floor(4 / std::sqrt(i) * 16)); });
    if (r != 0)
        return r;
    N = 14;
    B = 10;
    C = 1;
    D = 10;
    S = 8;
    D2 = 4;
    return 0;
}

int RekursiverTiefpass::Init(int n, int b, int c, int d, int s)
{
    // The limits keep the integer arithmetic in range: s <= 15 holds the square of 1 << s at 2^30
    // or less, and n - b + d <= 20 bounds the fixed-point scale used in Schritt.
    if (n < 1 || n > 16 || b < 0 || b > n || d < 0 || d > 16 || s < 1 || s > 15 || n - b + d > 20)
        return 1;
    // The product is formed before the shift, so n = 14, c = 1, d = 10 gives 16384 >> 10 = 16. A
    // result below 1 is refused; otherwise index 0 always takes the constant branch and the
    // division by sqrt(i) never meets zero.
    const std::int64_t knie = (static_cast<std::int64_t>(1) << n) * c >> d;
    if (knie < 1)
        return 1;
    const std::int32_t e = 1 << (n - b);
    const std::int32_t g = 1 << d;
    const double wurzelK = std::sqrt(static_cast<double>(knie));
    // Above the knee T rises with the root of i and W falls with it, so T[i] * W[i] stays at or
    // below e * g = 2^(n - b + d). With b = 10 added to the values above, e is 16 and g is 1024,
    // and i = 64 gives 32 and 512, whose product is 16384.
    const int r = NeueTabellen(
        n,
        [=](std::int32_t i) {
            return i < knie ? e : static_cast<std::int32_t>(std::floor(std::sqrt(static_cast<double>(i)) / wurzelK * e));
        },
        [=](std::int32_t i) {
            return i < knie ? g : static_cast<std::int32_t>(std::floor(wurzelK / std::sqrt(static_cast<double>(i)) * g));
        });
    if (r != 0)
        return r;
    // Parameters change only after the tables were built, so both always belong together. A new s
    // requires the weight sequence to be built again, or the adaptive steps return -1.
    N = n;
    B = b;
    C = c;
    D = d;
    S = s;
    D2 = d;
    return 0;
}

int RekursiverTiefpass::ErzeugeGewichtsfolge()
{
    const std::int32_t a = 1 << S;
    auto* neu = static_cast<std::uint16_t*>(std::malloc(static_cast<std::size_t>(a) * sizeof(std::uint16_t)));
    if (!neu)
        return 2;
    for (std::int32_t i = 0; i < a; ++i) {
        // Maps a weight to its successor. For a = 256 the sequence from entry 0 runs 128, 170,
        // 191, close to 1/2, 2/3 and 3/4 of a, the weights of a running mean.
        std::int32_t q = a * a / (2 * a - i);
        // Near the top the integer division can return i itself, as 65536 / 272 = 240 for i = 240,
        // and the weight would stop growing; it is moved on to 241.
        if (q == i)
            q = i + 1;
        // Has to follow the step above, which turns 255 into 256. Staying at a - 1 leaves the
        // input a share in each blend and keeps the value a valid index.
        if (q == a)
            q = a - 1;
        neu[i] = static_cast<std::uint16_t>(q);
    }
    std::free(R);
    R = neu;
    rAnzahl = a;
    return 0;
}

int RekursiverTiefpass::InitGewichtsbild(I2Matrix& gewicht)
{
    const int r = ErzeugeGewichtsfolge();
    if (r != 0)
        return r;
    // Negative sizes count as zero. Each pixel starts with the first weight, half of the full
    // scale.
    const std::size_t n = static_cast<std::size_t>(std::max(gewicht.rows, 0)) * std::max(gewicht.columns, 0);
    if (gewicht.pixels)
        std::fill(gewicht.pixels, gewicht.pixels + n, R[0]);
    return 0;
}

int RekursiverTiefpass::ErzeugeDaempfungsLut()
{
    // The object is created once and refilled on later calls; its table pointer is fetched anew
    // after each fill.
    if (!daempfung) {
        daempfung = new (std::nothrow) DaempfungsLut000;
        if (!daempfung)
            return 2;
    }
    // The size is the value Schritt computes as F, so call this again when Init has raised N - B +
    // D2.
    const int r = daempfung->Erzeuge(1 << (N - B + D2));
    daempfungsTabelle = daempfung->Tabelle();
    return r;
}

namespace
{

// Selects which image receives the blended value; the other one keeps its pixels.
enum class Form { Eingang, Referenz, Beide };

// Variants: 0 index r, 1 index x, 2 (r + x) >> 1, 3 the same in two stages, 4 adaptive,
// 5 adaptive damped.
template <int variante, Form form>
int Schritt(RekursiverTiefpass* tp, int a, I2Matrix* gewicht, I2Matrix* referenz, I2Matrix* eingang)
{
    constexpr bool adaptiv = variante >= 4;
    if (!tp || !referenz || !eingang || !tp->T || !tp->W)
        return -1;
    if (referenz->rows != eingang->rows || referenz->columns != eingang->columns)
        return -1;
    // The length check catches a weight sequence that was built for a different S.
    if (adaptiv && (!gewicht || !tp->R || tp->RAnzahl() != (1 << tp->S) || gewicht->rows != eingang->rows ||
                    gewicht->columns != eingang->columns))
        return -1;
    const int L = tp->N - tp->B + tp->D2;
    const std::int64_t F = std::int64_t{1} << L;
    // The damping table must still cover t W[k] < F after a later Init.
    if (variante == 5 && (!tp->daempfungsTabelle || tp->daempfung->Anzahl() < F))
        return -1;

    // Pixels above N bits are cut to M before they serve as table indices.
    const std::int32_t M = (1 << tp->N) - 1;
    const int S = tp->S;
    const std::int64_t A = std::int64_t{1} << S;
    const std::int32_t* T = tp->T;
    const std::int32_t* W = tp->W;
    const std::uint16_t* R = tp->R;
    const std::uint16_t* Q = tp->daempfungsTabelle;
    const std::int64_t n = static_cast<std::int64_t>(eingang->rows) * eingang->columns;
    std::uint16_t* ref = referenz->pixels;
    std::uint16_t* ein = eingang->pixels;
    std::uint16_t* gew = adaptiv ? gewicht->pixels : nullptr;
    // With S = 8, x = 56, r = 72 and w = 64 this gives (56 * 192 + 72 * 64) >> 8 = 60.
    const auto mischen = [S, M](std::int64_t neu, std::int64_t alt, std::int64_t w, std::int64_t A) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>((neu * (A - w) + alt * w) >> S, 0, M));
    };

    for (std::int64_t i = 0; i < n; ++i) {
        const std::int32_t r = std::min<std::int32_t>(ref[i], M);
        const std::int32_t x = std::min<std::int32_t>(ein[i], M);
        const std::int32_t t = std::abs(r - x);
        const std::int32_t k = variante == 0 ? r : variante == 1 ? x : (r + x) >> 1;
        // Too large a difference counts as a real change: the reference takes over the input and
        // the weight returns to its start. With Form::Eingang nothing needs writing, as the input
        // already holds the result.
        if (t >= T[k]) {
            if (form != Form::Eingang)
                ref[i] = static_cast<std::uint16_t>(x);
            if (adaptiv)
                gew[i] = R[0];
            continue;
        }
        // For N = 14, L = 14, W[64] = 512, r = 72 and x = 56, t is 16 and tw is 8192, half of F,
        // so a = 128 is lowered to w = 64.
        const std::int64_t tw = static_cast<std::int64_t>(t) * W[k];
        std::int64_t w;
        // With t = 0 the stored weight passes unchanged, and the lookup at the end of the loop
        // raises it, 128 to 170 to 191, so steady pixels are smoothed more with each call.
        if (variante == 4)
            w = ((F - tw) * gew[i]) >> L;
        else if (variante == 5)
            w = (F / 2 + (F - Q[tw]) * gew[i]) >> L;
        else
            w = (static_cast<std::int64_t>(a) * (F - tw)) >> L;
        std::int32_t y = mischen(x, r, w, A);
        // The second stage treats the first result as the reference and blends it with the input
        // again, using limits looked up at their mean. If the remaining difference reaches the
        // limit, the first result stays.
        if (variante == 3) {
            const std::int32_t t2 = std::abs(y - x);
            const std::int32_t k2 = (x + y) >> 1;
            if (t2 < T[k2]) {
                const std::int64_t w2 = (static_cast<std::int64_t>(a) * (F - static_cast<std::int64_t>(t2) * W[k2])) >> L;
                y = mischen(x, y, w2, A);
            }
        }
        if (form != Form::Referenz)
            ein[i] = static_cast<std::uint16_t>(y);
        if (form != Form::Eingang)
            ref[i] = static_cast<std::uint16_t>(y);
        // A foreign weight image could ask for more than the sequence holds.
        if (adaptiv)
            gew[i] = R[std::min<std::int64_t>(w, A - 1)];
    }
    return 0;
}

}  // namespace

// Each use defines three functions, one for each Form, sharing one variant of Schritt. They pass
// no weight image, so variant must be below 4.
#define KESTRIX_TIEFPASS_KERN(name, variante)                                                              \
    int name(RekursiverTiefpass* tp, int a, I2Matrix* referenz, I2Matrix* eingang)                         \
    {                                                                                                      \
        return Schritt<variante, Form::Eingang>(tp, a, nullptr, referenz, eingang);                        \
    }                                                                                                      \
    int name##InReferenz(RekursiverTiefpass* tp, int a, I2Matrix* referenz, I2Matrix* eingang)             \
    {                                                                                                      \
        return Schritt<variante, Form::Referenz>(tp, a, nullptr, referenz, eingang);                       \
    }                                                                                                      \
    int name##InBeide(RekursiverTiefpass* tp, int a, I2Matrix* referenz, I2Matrix* eingang)                \
    {                                                                                                      \
        return Schritt<variante, Form::Beide>(tp, a, nullptr, referenz, eingang);                          \
    }
// The adaptive functions take a weight image in place of the fixed weight a; the 0 passed for it
// is never used.
#define KESTRIX_TIEFPASS_KERN_ADAPTIV(name, variante)                                                      \
    int name(RekursiverTiefpass* tp, I2Matrix* gewicht, I2Matrix* referenz, I2Matrix* eingang)             \
    {                                                                                                      \
        return Schritt<variante, Form::Eingang>(tp, 0, gewicht, referenz, eingang);                        \
    }                                                                                                      \
    int name##InReferenz(RekursiverTiefpass* tp, I2Matrix* gewicht, I2Matrix* referenz, I2Matrix* eingang) \
    {                                                                                                      \
        return Schritt<variante, Form::Referenz>(tp, 0, gewicht, referenz, eingang);                       \
    }                                                                                                      \
    int name##InBeide(RekursiverTiefpass* tp, I2Matrix* gewicht, I2Matrix* referenz, I2Matrix* eingang)    \
    {                                                                                                      \
        return Schritt<variante, Form::Beide>(tp, 0, gewicht, referenz, eingang);                          \
    }

// The numbers select the branches in Schritt and have to match them.
KESTRIX_TIEFPASS_KERN(TiefpassSchrittReferenzwert, 0)
KESTRIX_TIEFPASS_KERN(TiefpassSchrittEingangswert, 1)
KESTRIX_TIEFPASS_KERN(TiefpassSchrittMittelwert, 2)
KESTRIX_TIEFPASS_KERN(TiefpassSchrittZweistufig, 3)
KESTRIX_TIEFPASS_KERN_ADAPTIV(TiefpassSchrittAdaptiv, 4)
KESTRIX_TIEFPASS_KERN_ADAPTIV(TiefpassSchrittAdaptivGedaempft, 5)
