/*
 * Runs averaging, window-sum and block-mean loops over rows of 16-bit samples, in whole vectors
 * first and then in a scalar tail. T supplies the vector type, the operations and the lane counts
 * k16 and k32, and Kerne gathers the instantiated functions into one ZeilenKerne table. Nothing is
 * remembered between calls: running sums and averaging levels live in the caller's buffers, which
 * have to come back unchanged for the next row.
 */
#pragma once
// The row kernels written once over the vector operations of vektorhelfer.h; each
// instruction set's source instantiates them (internal to those sources).

#include "base/vektorhelfer.h"
#include "zeilenkerne.h"

#include <cstddef>
#include <cstdint>

namespace zeilenkerne
{
// Internal linkage for the same reason as the vector helpers.
namespace
{

// The product needs 64 bits: with faktor = 2^30 a sum of 10 gives (10 * 2^30) >> 32 = 2. The cast
// keeps 16 bits, so the quotient must not exceed 65535.
inline std::uint16_t MulHi(std::uint32_t summe, std::uint32_t faktor)
{
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(summe) * faktor) >> 32);
}

inline std::uint16_t Nicht16(std::uint32_t x)
{
    return static_cast<std::uint16_t>(~x);
}

// For 3 and 4 the truncating average is 3; on their complements 65532 and 65531 this returns
// 65532, which is ~3.
inline std::uint16_t MittelAuf(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::uint16_t>((a + b + 1) >> 1);
}

// (s x faktor) >> 32 on vectors; a power of two is a plain shift.
template <class T>
class Division
{
public:
    explicit Division(std::uint32_t faktor) : m(T::Setze32(faktor)), bits(_mm_setzero_si128())
    {
        // Zero has to be excluded, since the search for k below would never meet it.
        potenz = faktor != 0 && (faktor & (faktor - 1)) == 0;
        if (potenz)
        {
            int k = 0;
            while ((std::uint32_t{1} << k) != faktor)
                ++k;
            // (s * 2^k) >> 32 equals s >> (32 - k): faktor = 2^30 gives k = 30 and a shift by 2.
            bits = _mm_cvtsi32_si128(32 - k);
        }
    }

    typename T::V operator()(typename T::V s) const { return potenz ? T::Schiebe32(s, bits) : T::MulHi32(s, m); }

private:
    typename T::V m;
    __m128i bits;
    bool potenz = false;
};

template <class T>
void NichtKopie(const std::uint16_t* q, std::uint16_t* z, int anzahl)
{
    int j = 0;
    for (; j + T::k16 <= anzahl; j += T::k16)
        T::Speichere(z + j, T::Nicht(T::Lade(q + j)));
    for (; j < anzahl; ++j)
        z[j] = Nicht16(q[j]);
}

// Must run upwards, so that z[j + 1] still holds its old value when z[j] is formed. {10, 13, 20}
// with ende = 2 becomes {12, 17, 20}.
template <class T>
void MittelstufeAuf(std::uint16_t* z, int ende)
{
    int j = 0;
    for (; j + T::k16 <= ende; j += T::k16)
        T::Speichere(z + j, T::MittelAuf16(T::Lade(z + j), T::Lade(z + j + 1)));
    for (; j < ende; ++j)
        z[j] = MittelAuf(z[j], z[j + 1]);
}

// Downwards, so every value is read before the move overwrites it.
template <class T>
void SchiebeNicht(std::uint16_t* z, int anzahl, int n)
{
    int j = anzahl;
    for (; j >= T::k16; j -= T::k16)
        T::Speichere(z + j - T::k16 + n, T::Nicht(T::Lade(z + j - T::k16)));
    // j is now the number of values left at the front. With k16 = 8 and 19 values the vectors take
    // 11 to 18 and 3 to 10, this loop 2 down to 0.
    for (--j; j >= 0; --j)
        z[j + n] = Nicht16(z[j]);
}

// Collapses 2N + 1 neighbours to one value in 2N passes of pairwise averaging. In plain values,
// 10, 13, 20 go to 11, 16 and then 13 for N = 1.
template <class T, int N>
void BinomialDirektN(const std::uint16_t* p, std::uint16_t* aus, int anzahl, bool ausNicht)
{
    constexpr int kWerte = 2 * N + 1;
    const std::uint16_t maske16 = ausNicht ? 0 : 0xFFFF;
    int x = 0;
    for (; x + T::k16 <= anzahl; x += T::k16)
    {
        typename T::V v[kWerte];
#pragma GCC unroll 8
        for (int i = 0; i < kWerte; ++i)
            v[i] = T::Nicht(T::Lade(p + x + i));
#pragma GCC unroll 8
        for (int stufe = 1; stufe < kWerte; ++stufe)
#pragma GCC unroll 8
            for (int i = 0; i + stufe < kWerte; ++i)
                v[i] = T::MittelAuf16(v[i], v[i + 1]);
        T::Speichere(aus + x, ausNicht ? v[0] : T::Nicht(v[0]));
    }
    for (; x < anzahl; ++x)
    {
        std::uint16_t v[kWerte];
        for (int i = 0; i < kWerte; ++i)
            v[i] = Nicht16(p[x + i]);
        for (int stufe = 1; stufe < kWerte; ++stufe)
            for (int i = 0; i + stufe < kWerte; ++i)
                v[i] = MittelAuf(v[i], v[i + 1]);
        aus[x] = static_cast<std::uint16_t>(v[0] ^ maske16);
    }
}

template <class T>
void BinomialDirekt(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n, bool ausNicht)
{
    // Any n other than 1 takes the N = 2 form, so callers must keep to kBinomialDirektMax.
    if (n == 1)
        BinomialDirektN<T, 1>(p, aus, anzahl, ausNicht);
    else
        BinomialDirektN<T, 2>(p, aus, anzahl, ausNicht);
}

// r carries level k-1 of neu up the levels. When neu serves as alt for the next row, level k
// covers the newest k + 1 rows. alt and neu must be separate storage, because level k-1 of neu is
// stored before level k-1 of alt is read.
template <class T>
void Dreieck(const std::uint16_t* zeile, bool zeileNicht, const std::uint16_t* alt, std::uint16_t* neu,
             std::ptrdiff_t ebene, int anzahl, int kmax, int stufe, std::uint16_t* ziel)
{
    const std::uint16_t maske16 = zeileNicht ? 0xFFFF : 0;
    // A level that is not computed yields no output.
    if (stufe < 0 || stufe > kmax)
        ziel = nullptr;
    int x = 0;
    for (; x + T::k16 <= anzahl; x += T::k16)
    {
        typename T::V r = T::Lade(zeile + x);
        r = zeileNicht ? T::Nicht(r) : r;
        T::Speichere(neu + x, r);
        if (ziel && stufe == 0)
            T::Speichere(ziel + x, T::Nicht(r));
        for (int k = 1; k <= kmax; ++k)
        {
            r = T::MittelAuf16(T::Lade(alt + (k - 1) * ebene + x), r);
            T::Speichere(neu + k * ebene + x, r);
            if (k == stufe && ziel)
                T::Speichere(ziel + x, T::Nicht(r));
        }
    }
    for (; x < anzahl; ++x)
    {
        std::uint16_t r = static_cast<std::uint16_t>(zeile[x] ^ maske16);
        neu[x] = r;
        if (ziel && stufe == 0)
            ziel[x] = Nicht16(r);
        for (int k = 1; k <= kmax; ++k)
        {
            r = MittelAuf(alt[(k - 1) * ebene + x], r);
            neu[k * ebene + x] = r;
            if (k == stufe && ziel)
                ziel[x] = Nicht16(r);
        }
    }
}

// p points at the window's centre. The sum is exact up to n = 32768, as 65537 * 65535 = 2^32 - 1.
inline std::uint32_t FensterSummeSkalar(const std::uint16_t* p, int n)
{
    std::uint32_t s = 0;
    for (int j = -n; j <= n; ++j)
        s += p[j];
    return s;
}

// Window sums of x = 0 .. anzahl-1, each vector handed to `nimm(x, summen)`, the rest to
// `nimmEine(x, summe)`. Short windows are summed directly; longer ones run
// s(x) = s(x-1) + p[x+n] - p[x-n-1] as a prefix sum inside each vector, so the cost does
// not grow with n. All in 32-bit wrap-around arithmetic: exact modulo 2^32.
template <class T, class Nimm, class NimmEine>
void Fenster(const std::uint16_t* p, int anzahl, int n, Nimm nimm, NimmEine nimmEine)
{
    // Long windows alternate between two chains, so the callbacks do not see ascending positions.
    // Their output must not overlap p, because later windows still read samples to their left.
    int x = 0;
    if (n <= 2)
    {
        for (; x + T::k32 <= anzahl; x += T::k32)
        {
            typename T::V s = T::Lade16zu32(p + x - n);
            for (int j = 1 - n; j <= n; ++j)
                s = T::Add32(s, T::Lade16zu32(p + x + j));
            nimm(x, s);
        }
    }
    else if (anzahl > 0)
    {
        // Two independent chains, from 1 and from `mitte`, so the carry of one hides the
        // latency of the other; the first covers whole vectors.
        const int mitte = 1 + (anzahl - 1) / (2 * T::k32) * T::k32;
        // Position 0 has no predecessor and is summed directly. With anzahl = 20 and k32 = 4,
        // mitte is 9: the chains cover 1 to 8 and 9 to 16, and 17 to 19 are summed singly.
        const std::uint32_t erste = FensterSummeSkalar(p, n);
        nimmEine(0, erste);
        typename T::V uebertragA = T::Setze32(erste);
        typename T::V uebertragB = T::Setze32(FensterSummeSkalar(p + mitte - 1, n));
        const auto schritt = [p, n, &nimm](int stelle, typename T::V& uebertrag) {
            // Each lane of d is the change from the previous window. Changes 2, -1, 3, 0 after a
            // carry of 10 give the sums 12, 11, 14, 14, and 14 is the next carry.
            const typename T::V d = T::Sub32(T::Lade16zu32(p + stelle + n), T::Lade16zu32(p + stelle - n - 1));
            const typename T::V s = T::Add32(T::Praefix32(d), uebertrag);
            nimm(stelle, s);
            uebertrag = T::Letzte32(s);
        };
        x = mitte;
        for (int a = 1; a < mitte; a += T::k32, x += T::k32)
        {
            schritt(a, uebertragA);
            schritt(x, uebertragB);
        }
        for (; x + T::k32 <= anzahl; x += T::k32)
            schritt(x, uebertragB);
    }
    for (; x < anzahl; ++x)
        nimmEine(x, FensterSummeSkalar(p + x, n));
}

template <class T>
void FensterSummen(const std::uint16_t* p, std::int32_t* ziel, int anzahl, int n)
{
    Fenster<T>(
        p, anzahl, n, [ziel](int x, typename T::V s) { T::Speichere(ziel + x, s); },
        [ziel](int x, std::uint32_t s) { ziel[x] = static_cast<std::int32_t>(s); });
}

// A factor for dividing by 3 has to be rounded up: 1431655766 turns a sum of 30 into 10, while
// 1431655765 would give 9.
template <class T>
void FensterMittel(const std::uint16_t* p, std::uint16_t* aus, int anzahl, int n, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    Fenster<T>(
        p, anzahl, n, [aus, m](int x, typename T::V s) { T::Speichere32zu16(aus + x, T::MulHi32(s, m)); },
        [aus, faktor](int x, std::uint32_t s) { aus[x] = MulHi(s, faktor); });
}

// Moves the window by one row and keeps summen for the next call. rein - raus must fit a signed
// 32-bit value, since the vectors subtract before they widen.
template <class T>
void KastenSpalten(std::int64_t* summen, const std::int32_t* rein, const std::int32_t* raus, std::uint16_t* aus,
                   int anzahl, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    int x = 0;
    for (; x + T::k32 <= anzahl; x += T::k32)
    {
        typename T::V unten;
        typename T::V oben;
        T::Erweitere32zu64(T::Sub32(T::Lade(rein + x), T::Lade(raus + x)), unten, oben);
        unten = T::Add64(T::Lade(summen + x), unten);
        oben = T::Add64(T::Lade(summen + x + T::k32 / 2), oben);
        T::Speichere(summen + x, unten);
        T::Speichere(summen + x + T::k32 / 2, oben);
        T::Speichere32zu16(aus + x, T::MulHi32(T::Schmaelere64zu32(unten, oben), m));
    }
    for (; x < anzahl; ++x)
    {
        summen[x] += static_cast<std::int64_t>(rein[x]) - raus[x];
        aus[x] = MulHi(static_cast<std::uint32_t>(summen[x]), faktor);
    }
}

template <class T>
void SpaltenMittel(std::uint32_t* summen, const std::uint16_t* rein, const std::uint16_t* raus, std::uint16_t* aus,
                   int anzahl, std::uint32_t faktor)
{
    const typename T::V m = T::Setze32(faktor);
    int x = 0;
    for (; x + T::k32 <= anzahl; x += T::k32)
    {
        // A negative difference wraps and the addition wraps it back: 50 + (3 - 10) gives 43 in
        // unsigned arithmetic.
        const typename T::V s =
            T::Add32(T::Lade(summen + x), T::Sub32(T::Lade16zu32(rein + x), T::Lade16zu32(raus + x)));
        T::Speichere(summen + x, s);
        T::Speichere32zu16(aus + x, T::MulHi32(s, m));
    }
    for (; x < anzahl; ++x)
    {
        summen[x] += static_cast<std::uint32_t>(rein[x]) - raus[x];
        aus[x] = MulHi(summen[x], faktor);
    }
}

// Sums of M neighbouring values (M = 2 or 4) for the next k32 blocks from z on.
template <class T, int M>
typename T::V BlockSumme(const std::uint16_t* z)
{
    // Four neighbours need two pairing steps: 1, 2, 3, 4 become 3, 7 and then 10. The second step
    // leaves 64-bit lanes, so two loads are narrowed and joined to fill k32 lanes.
    if constexpr (M == 2)
        return T::PaarSummen16(T::Lade(z));
    else
        return T::Schmaelere64zu32(T::PaarSummen32(T::PaarSummen16(T::Lade(z))),
                                   T::PaarSummen32(T::PaarSummen16(T::Lade(z + T::k16))));
}

inline std::uint32_t BlockSummeSkalar(const std::uint16_t* z, int m)
{
    std::uint32_t s = 0;
    for (int w = 0; w < m; ++w)
        s += z[w];
    return s;
}

// One vector step consumes exactly M * k32 samples, so nothing past zeile[M * anzahl - 1] is read.
template <class T, int M>
void BlockSummenM(const std::uint16_t* zeile, std::uint32_t* summen, int anzahl)
{
    int j = 0;
    for (; j + T::k32 <= anzahl; j += T::k32)
        T::Speichere(summen + j, T::Add32(T::Lade(summen + j), BlockSumme<T, M>(zeile + M * j)));
    for (; j < anzahl; ++j)
        summen[j] += BlockSummeSkalar(zeile + M * j, M);
}

template <class T>
void BlockSummen(const std::uint16_t* zeile, int m, std::uint32_t* summen, int anzahl)
{
    if (m == 4)
        BlockSummenM<T, 4>(zeile, summen, anzahl);
    else
        BlockSummenM<T, 2>(zeile, summen, anzahl);
}

// Adds the row without storing it, so summen stays as it was and the caller must reset it for the
// next block. A stored 150 plus 10 from the row, with faktor = 2^28, gives 160 >> 4 = 10.
template <class T, int M>
void BlockSummenTeileM(const std::uint16_t* zeile, const std::uint32_t* summen, std::uint16_t* aus, int anzahl,
                       std::uint32_t faktor)
{
    const Division<T> teile(faktor);
    int j = 0;
    for (; j + T::k32 <= anzahl; j += T::k32)
        T::Speichere32zu16(aus + j, teile(T::Add32(T::Lade(summen + j), BlockSumme<T, M>(zeile + M * j))));
    for (; j < anzahl; ++j)
        aus[j] = MulHi(summen[j] + BlockSummeSkalar(zeile + M * j, M), faktor);
}

template <class T>
void BlockSummenTeile(const std::uint16_t* zeile, int m, const std::uint32_t* summen, std::uint16_t* aus, int anzahl,
                      std::uint32_t faktor)
{
    if (m == 4)
        BlockSummenTeileM<T, 4>(zeile, summen, aus, anzahl, faktor);
    else
        BlockSummenTeileM<T, 2>(zeile, summen, aus, anzahl, faktor);
}

template <class T>
void PaarMittel2(const std::uint16_t* a, const std::uint16_t* b, std::uint16_t* aus, int anzahl, std::uint32_t faktor)
{
    const Division<T> teile(faktor);
    int j = 0;
    for (; j + T::k16 <= anzahl; j += T::k16)
    {
        // k16 means need 2 * k16 samples from each row, hence two loads per row. Samples 1, 2
        // above 3, 5 with faktor = 2^30 give 11 >> 2 = 2.
        const typename T::V unten = T::Add32(T::PaarSummen16(T::Lade(a + 2 * j)), T::PaarSummen16(T::Lade(b + 2 * j)));
        const typename T::V oben =
            T::Add32(T::PaarSummen16(T::Lade(a + 2 * j + T::k16)), T::PaarSummen16(T::Lade(b + 2 * j + T::k16)));
        T::Speichere(aus + j, T::Packe32zu16(teile(unten), teile(oben)));
    }
    for (; j < anzahl; ++j)
        aus[j] = MulHi(static_cast<std::uint32_t>(a[2 * j]) + a[2 * j + 1] + b[2 * j] + b[2 * j + 1], faktor);
}

// The initialisers go by position and must follow the field order of ZeilenKerne. Being constexpr,
// the function lets a table be built at compile time, before dynamic initialisation runs.
template <class T>
constexpr ZeilenKerne Kerne()
{
    return ZeilenKerne{&NichtKopie<T>,    &MittelstufeAuf<T>, &SchiebeNicht<T>,  &BinomialDirekt<T>, &Dreieck<T>,
                       &FensterSummen<T>, &FensterMittel<T>,  &KastenSpalten<T>, &SpaltenMittel<T>,
                       &BlockSummen<T>,   &BlockSummenTeile<T>, &PaarMittel2<T>};
}

} // namespace
} // namespace zeilenkerne
