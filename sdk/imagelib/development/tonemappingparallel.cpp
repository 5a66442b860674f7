/*
 * Runs the tone mapping steps over horizontal strips of an image: luminance with its mean, the box
 * mean and the mapping itself. Images come in as tables of row addresses, and sample size 2
 * selects 16-bit samples. The public functions first limit the thread count, then Baender calls a
 * strip function once per strip, either in parallel or directly on the calling thread. Strips
 * share no writable state: partial sums and column buffers are allocated beforehand with one part
 * per strip. For a local mapping the luminance has to exist first, then its box mean, then the
 * mapping step.
 */
#include "tonemappingparallel.h"

#include "core/streifenlauf.h"

#include <omp.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// A table entry is the address of a row stored as an integer; y must be a valid index, as nothing
// is checked here.
template <class T>
inline T* Zeile(ZeilenTabelle tabelle, int y)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(tabelle[y]));
}

// Strips 0 .. T-1 of `band` in one region, or strip 0 of 1 on this thread for T <= 0.
template <class F>
void Baender(int T, F&& band)
{
    if (T <= 0) {
        band(0, 1);
        return;
    }
    // Lets the runtime supply fewer threads than requested. The results do not depend on it,
    // because rows and buffers are chosen by strip index and not by thread number.
    omp_set_dynamic(1);
    auto koerper = [&band, T](int i) { band(i, T); };
    StreifenLauf(T, false, koerper);
}

// Number of strips that Baender really passes on: a count of 0 or less still means one strip.
// Buffers and records must be sized with this value and not with T.
int Streifenzahl(int T)
{
    return T <= 0 ? 1 : T;
}

// Partial sums per strip (allocated before the region), added in strip order.
template <class F>
double Mittel(int T, double anzahl, F&& streifen)
{
    // Each strip adds into its own element, so no lock is needed. Adding in fixed order keeps the
    // floating-point result independent of which strip finishes first.
    std::vector<double> teil(static_cast<std::size_t>(Streifenzahl(T)), 0.0);
    Baender(T, [&](int s, int t) { streifen(s, t, teil[static_cast<std::size_t>(s)]); });
    double summe = 0.0;
    for (double v : teil)
        summe += v;
    // An image without pixels has the mean 0 instead of a division by zero.
    return anzahl > 0.0 ? summe / anzahl : 0.0;
}

// Treats negative sizes as empty, so that two negative sides do not multiply to a positive pixel
// count.
int Nicht0(int v)
{
    return v > 0 ? v : 0;
}

// One mapping step: the record filled for the strip count, then kernel K over the strips.
template <class Kern>
void Abbilden(ToneMappingAuftrag& auftrag, const ToneMappingWerte& w, Kern kern)
{
    // The kernel receives just its strip index, so the strip count stored in the record must agree
    // with the one Baender uses; both come from this T.
    const int T = BegrenzeThreadAnzahl(w.threads, w.breite, w.hoehe);
    auftrag.SetzeParameter(w.breite, w.hoehe, w.samplegroesse, w.maximum, w.mittelwert, w.schluessel, w.exponent,
                           Streifenzahl(T));
    Baender(T, [&](int s, int) { (auftrag.*kern)(s); });
}

// Box mean of a x h samples for one strip, with running sums: cs holds one sum per column over the
// current h rows, and summe slides over a of them. The cost per pixel thus does not grow with the
// window. For windows larger than 1 x 1, ein and aus must be different images, because source rows
// are read again after their target row has been written. spalten needs W + a - 1 elements.
template <class T>
void Kasten(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int W, int H, int s, int anzahl, std::uint32_t* spalten)
{
    a = std::max(a, 1);
    h = std::max(h, 1);
    if (W <= 0 || H <= 0)
        return;
    const Streifen st = StreifenGrenzen(H, s, anzahl);
    // A window of one sample is a plain copy; memmove also permits source and target to be the
    // same row.
    if (a == 1 && h == 1) {
        for (int y = st.erste; y < st.ende; ++y)
            std::memmove(Zeile<T>(aus, y), Zeile<const T>(ein, y), static_cast<std::size_t>(W) * sizeof(T));
        return;
    }
    // For an even side the extra sample lies before the pixel: a = 4 gives 2 on the left and 1 on
    // the right.
    const int links = a / 2;
    const int rechts = a - links - 1;
    const int oben = h / 2;
    const auto klemme = [H](int r) { return r < 0 ? 0 : (r >= H ? H - 1 : r); };
    std::uint32_t* cs = spalten + links;
    std::fill(cs, cs + W, 0u);
    // Each strip builds its first window itself, including rows that belong to the strip above, so
    // it need not wait for another strip. Rows outside the image repeat the edge row.
    for (int r = st.erste - oben; r < st.erste - oben + h; ++r) {
        const T* z = Zeile<const T>(ein, klemme(r));
        for (int x = 0; x < W; ++x)
            cs[x] += z[x];
    }
    // The 32-bit sums hold for 16-bit samples as long as a * h is at most 65537, since 65535 *
    // 65537 is exactly the largest value.
    const std::uint32_t teiler = static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(h);
    for (int y = st.erste; y < st.ende; ++y) {
        // The margins repeat the first and last column sum. They have to be refilled for each row
        // because the sums in between have moved on.
        std::fill(spalten, cs, cs[0]);
        std::fill(cs + W, cs + W + rechts, cs[W - 1]);
        std::uint32_t summe = 0;
        for (int t = 0; t < a; ++t)
            summe += spalten[t];
        T* o = Zeile<T>(aus, y);
        for (int x = 0; x < W; ++x) {
            o[x] = static_cast<T>(summe / teiler);
            // Without this test the last step would read spalten[W - 1 + a], one element past the
            // buffer. The difference may wrap below zero, but unsigned arithmetic brings the sum
            // out right.
            if (x + 1 < W)
                summe += spalten[x + a] - spalten[x];
        }
        // Moves the window down one row. Both rows are clamped as in the initial sum, so repeated
        // edge rows cancel correctly: with h = 3 at y = 0, row 2 enters and row -1, read as row 0,
        // leaves. This also runs after the last row, where the clamp keeps the indices inside the
        // image.
        const T* dazu = Zeile<const T>(ein, klemme(y - oben + h));
        const T* weg = Zeile<const T>(ein, klemme(y - oben));
        for (int x = 0; x < W; ++x)
            cs[x] += static_cast<std::uint32_t>(dazu[x]) - weg[x];
    }
}

}  // namespace

// A request of 0 or less passes unchanged, which later means the calling thread. Otherwise small
// images get one strip and larger ones at least five rows per strip: 8 threads for 1000 x 20
// become 4.
int BegrenzeThreadAnzahl(int angefordert, int breite, int hoehe)
{
    if (angefordert <= 0)
        return angefordert;
    // Multiplied in 64 bits, since the product of two int sides can overflow.
    if (static_cast<std::int64_t>(Nicht0(breite)) * Nicht0(hoehe) < 10000)
        return 1;
    return std::min(angefordert, std::max(hoehe / 5, 1));
}

// Mean over the whole image on the calling thread, without strips. A sample size other than 2 is
// read as bytes, and an empty image gives 0.
double BildMittelwertZeilen(ZeilenTabelle zeilen, int breite, int hoehe, int samplegroesse)
{
    breite = Nicht0(breite);
    hoehe = Nicht0(hoehe);
    double summe = 0.0;
    for (int y = 0; y < hoehe && breite > 0; ++y)
        summe += samplegroesse == 2 ? ZeilenSumme16(Zeile<const std::uint16_t>(zeilen, y), breite)
                                    : ZeilenSumme8(Zeile<const std::uint8_t>(zeilen, y), breite);
    const double anzahl = static_cast<double>(breite) * hoehe;
    return anzahl > 0.0 ? summe / anzahl : 0.0;
}

// Writes the luminance rows and sums them in the same pass. The mean is optional: mittelwert may
// be null.
void LuminanzRGBParallel(ZeilenTabelle ein, ZeilenTabelle lum, int breite, int hoehe, int samplegroesse, int threads,
                         double* mittelwert)
{
    const int T = BegrenzeThreadAnzahl(threads, breite, hoehe);
    const double m = Mittel(T, static_cast<double>(Nicht0(breite)) * Nicht0(hoehe), [&](int s, int t, double& summe) {
        LuminanzRgbStreifen(ein, lum, breite, hoehe, samplegroesse, s, t, 0, summe);
    });
    if (mittelwert)
        *mittelwert = m;
}

void LuminanzEbenenParallel(ZeilenTabelle r, ZeilenTabelle g, ZeilenTabelle b, ZeilenTabelle lum, int breite,
                            int hoehe, int samplegroesse, int threads, double* mittelwert)
{
    const int T = BegrenzeThreadAnzahl(threads, breite, hoehe);
    const double m = Mittel(T, static_cast<double>(Nicht0(breite)) * Nicht0(hoehe), [&](int s, int t, double& summe) {
        LuminanzEbenenStreifen(r, g, b, lum, breite, hoehe, samplegroesse, s, t, summe);
    });
    if (mittelwert)
        *mittelwert = m;
}

void LuminanzBayerParallel(ZeilenTabelle ein, ZeilenTabelle lum, int breite, int hoehe, int phase, int samplegroesse,
                           int threads, double* mittelwert)
{
    const int T = BegrenzeThreadAnzahl(threads, breite, hoehe);
    // The mean is taken over 2 x 2 cells, with an odd last row or column dropped: 121 x 103 gives
    // 60 * 51 = 3060 values. The thread limit above still uses the full image size.
    const double zellen = static_cast<double>(Nicht0(breite) / 2) * (Nicht0(hoehe) / 2);
    const double m = Mittel(T, zellen, [&](int s, int t, double& summe) {
        LuminanzBayerStreifen(ein, lum, breite, hoehe, phase, samplegroesse, s, t, summe);
    });
    if (mittelwert)
        *mittelwert = m;
}

void ToneMappingGrauParallel(ZeilenTabelle ein, ZeilenTabelle aus, const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    // For grey the input is its own luminance, so ein is passed twice. The null takes the place of
    // the local mean, which the global mapping does not have.
    a.SetzeZeilen(ein, ein, nullptr, aus);
    Abbilden(a, w, &ToneMappingAuftrag::GlobalGrau);
}

void ToneMappingGrauLokalParallel(ZeilenTabelle ein, ZeilenTabelle mittel, ZeilenTabelle aus, const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    // mittel has to be filled with the box means beforehand, as ToneMappingFilterParallel produces
    // them.
    a.SetzeZeilen(ein, ein, mittel, aus);
    Abbilden(a, w, &ToneMappingAuftrag::LokalGrau);
}

void ToneMappingBayerParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle aus, const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    a.SetzeZeilen(ein, lum, nullptr, aus);
    Abbilden(a, w, &ToneMappingAuftrag::GlobalBayer);
}

void ToneMappingBayerLokalParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle mittel, ZeilenTabelle aus,
                                   const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    a.SetzeZeilen(ein, lum, mittel, aus);
    Abbilden(a, w, &ToneMappingAuftrag::LokalBayer);
}

void ToneMappingRGBParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle aus, const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    a.SetzeZeilen(ein, lum, nullptr, aus);
    Abbilden(a, w, &ToneMappingAuftrag::GlobalRgb);
}

void ToneMappingRGBLokalParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle mittel, ZeilenTabelle aus,
                                 const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    a.SetzeZeilen(ein, lum, mittel, aus);
    Abbilden(a, w, &ToneMappingAuftrag::LokalRgb);
}

// The target planes come in the order a1, a2, a0 and are handed to SetzeEbenen in that same order.
// As the parameters share one type, the compiler does not notice a swap.
void ToneMappingEbenenParallel(ZeilenTabelle e0, ZeilenTabelle e1, ZeilenTabelle e2, ZeilenTabelle lum,
                               ZeilenTabelle a1, ZeilenTabelle a2, ZeilenTabelle a0, const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    a.SetzeEbenen(e0, e1, e2, lum, nullptr, a1, a2, a0);
    Abbilden(a, w, &ToneMappingAuftrag::GlobalEbenen);
}

void ToneMappingEbenenLokalParallel(ZeilenTabelle e0, ZeilenTabelle e1, ZeilenTabelle e2, ZeilenTabelle lum,
                                    ZeilenTabelle mittel, ZeilenTabelle a1, ZeilenTabelle a2, ZeilenTabelle a0,
                                    const ToneMappingWerte& w)
{
    ToneMappingAuftrag a;
    a.SetzeEbenen(e0, e1, e2, lum, mittel, a1, a2, a0);
    Abbilden(a, w, &ToneMappingAuftrag::LokalEbenen);
}

void ToneMappingFilterParallel(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int breite, int hoehe,
                               int samplegroesse, int threads)
{
    breite = Nicht0(breite);
    hoehe = Nicht0(hoehe);
    const int T = BegrenzeThreadAnzahl(threads, breite, hoehe);
    // One column buffer holds the width plus a - 1 margin elements: width 120 and a = 5 need 124,
    // and 8 strips together 992. The lower limit of 1 for a matches Kasten and keeps the size from
    // dropping below zero for an empty image.
    const std::size_t proStreifen = static_cast<std::size_t>(breite) + static_cast<std::size_t>(std::max(a, 1)) - 1;
    std::vector<std::uint32_t> spalten(proStreifen * static_cast<std::size_t>(Streifenzahl(T)));
    Baender(T, [&](int s, int t) {
        // Separate section for this strip; the column sums change with each row and must not be
        // shared.
        std::uint32_t* eigene = spalten.data() + proStreifen * static_cast<std::size_t>(s);
        if (samplegroesse == 2)
            KastenMittelwertZeilen16(a, h, ein, aus, breite, hoehe, s, t, eigene);
        else
            KastenMittelwertZeilen8(a, h, ein, aus, breite, hoehe, s, t, eigene);
    });
}

// Can be called directly for strip s of T. The caller then supplies spalten with breite + max(a,
// 1) - 1 elements, used by no other strip at the same time; its contents need no preparation.
void KastenMittelwertZeilen16(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int breite, int hoehe, int s, int T,
                              std::uint32_t* spalten)
{
    Kasten<std::uint16_t>(a, h, ein, aus, breite, hoehe, s, T, spalten);
}

void KastenMittelwertZeilen8(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int breite, int hoehe, int s, int T,
                             std::uint32_t* spalten)
{
    Kasten<std::uint8_t>(a, h, ein, aus, breite, hoehe, s, T, spalten);
}
