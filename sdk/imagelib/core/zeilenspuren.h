#pragma once
// Eight columns of one parity of a 16-bit row, or eight consecutive samples, as 32-bit vector
// lanes (GCC vector extensions): the block kernels, the D line's row kernels and the
// checkerboard filters walk every second column, the pixel steps of the C line every one.
// Whole 32-byte words are read and written, one value beyond the last lane included, so a
// caller runs a group only where a further block or position follows.
// Include only in kernel sources built with -Wno-psabi: vectors stay inside inlined helpers
// and never cross a call between differently built code, so GCC's AVX ABI note is moot.

#include "core/befehlssatz.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace spuren {

typedef std::int32_t IV __attribute__((vector_size(32)));
constexpr int kSpuren = 8;

// p[0], p[2], ..., p[14]: the low halves of eight 32-bit words.
[[gnu::always_inline]] inline IV Gerade(const std::uint16_t* p)
{
    IV v;
    std::memcpy(&v, p, sizeof v);
    return v & 0xffff;
}

// p[1], p[3], ..., p[15] (reads p[0] .. p[15]).
[[gnu::always_inline]] inline IV Ungerade(const std::uint16_t* p)
{
    IV v;
    std::memcpy(&v, p, sizeof v);
    return (v >> 16) & 0xffff;
}

// p[0 .. 15] from the even lanes g and the odd lanes u (each 0 .. 65535 or taken modulo).
[[gnu::always_inline]] inline void Verschraenke(std::uint16_t* p, IV g, IV u)
{
    const IV v = (g & 0xffff) | (u << 16);
    std::memcpy(p, &v, sizeof v);
}

// Writes the lanes to p[0], p[2], ..., p[14] and keeps p[1], p[3], ..., p[15].
[[gnu::always_inline]] inline void SpeichereGerade(std::uint16_t* p, IV g)
{
    Verschraenke(p, g, Ungerade(p));
}

typedef std::uint16_t HV __attribute__((vector_size(16)));

// p[0 .. 7], eight consecutive samples, one a lane.
[[gnu::always_inline]] inline IV Acht(const std::uint16_t* p)
{
    HV h;
    std::memcpy(&h, p, sizeof h);
    return __builtin_convertvector(h, IV);
}

// The set a lane kernel is being built for, for the helpers whose best form differs between
// them: a kernel that takes one runs as [&](auto satz) { ... } under MitBefehlssatz.
struct SatzBasis {};
struct SatzAvx2 {};

[[gnu::always_inline]] inline IV Acht(SatzBasis, const std::uint16_t* p)
{
    return Acht(p);
}

// As Acht(p): GCC 12 widens the converted vector in two halves (five instructions), while this
// shuffle with zeros becomes one vpmovzxwd under AVX2. Under SSE2 it would become a scalar loop.
[[gnu::always_inline]] inline IV Acht(SatzAvx2, const std::uint16_t* p)
{
    typedef std::uint16_t WV __attribute__((vector_size(32)));
    HV h;
    std::memcpy(&h, p, sizeof h);
    const WV w = __builtin_shufflevector(h, HV{}, 0, 8, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8);
    return reinterpret_cast<IV>(w);
}

// The lanes (0 .. 65535 or taken modulo) to p[0 .. 7].
[[gnu::always_inline]] inline void SpeichereAcht(std::uint16_t* p, IV v)
{
    const HV h = __builtin_convertvector(v, HV);
    std::memcpy(p, &h, sizeof h);
}

// p[0 .. 7] of a 32-bit work row, one a lane.
[[gnu::always_inline]] inline IV Acht(const std::int32_t* p)
{
    IV v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The lanes to p[0 .. 7] as 32-bit values.
[[gnu::always_inline]] inline void SpeichereAcht(std::int32_t* p, IV v)
{
    std::memcpy(p, &v, sizeof v);
}

// Whether no lane of m is set.
[[gnu::always_inline]] inline bool KeineSpur(IV m)
{
    typedef long long LV __attribute__((vector_size(32)));
    const LV l = reinterpret_cast<LV>(m);
    return (l[0] | l[1] | l[2] | l[3]) == 0;
}

[[gnu::always_inline]] inline IV Betrag(IV v)
{
    return v < 0 ? -v : v;
}

// s / 2 truncated toward zero.
[[gnu::always_inline]] inline IV Halb(IV s)
{
    return (s + (s < 0 ? 1 : 0)) >> 1;
}

// s / 4 truncated toward zero.
[[gnu::always_inline]] inline IV Viertel(IV s)
{
    return (s + (s < 0 ? 3 : 0)) >> 2;
}

// Below lo lo, else at most hi (the block kernels' clamp).
[[gnu::always_inline]] inline IV Klemme(IV v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// v limited lane by lane to lo .. hi where lo <= hi: one minimum and one maximum.
[[gnu::always_inline]] inline IV Begrenzt(IV v, IV lo, IV hi)
{
    const IV oben = v < hi ? v : hi;
    return oben > lo ? oben : lo;
}

[[gnu::always_inline]] inline IV Begrenzt(IV v, int lo, int hi)
{
    return Begrenzt(v, IV{} + lo, IV{} + hi);
}

// d pulled toward m by a >= 0 lane by lane, never across it: d less its distance from m limited
// to +-a (the desaturation of the C line's colour differences).
[[gnu::always_inline]] inline IV ZurMitte(IV d, IV a, IV m)
{
    return d - Begrenzt(d - m, -a, a);
}

// The columns of a row of `spalten` columns (blocks of two) that groups of kSpuren blocks cover
// while a further block follows: a group's whole-word reads and writes then stay inside what
// that block reads. The rest runs block by block.
inline std::ptrdiff_t GruppenSpalten(std::ptrdiff_t spalten)
{
    const std::ptrdiff_t breite = 2 * kSpuren;
    std::ptrdiff_t gruppen = 0;
    while (gruppen + breite < spalten)
        gruppen += breite;
    return gruppen;
}

// Runs `rechne(c)` for the groups c = 0, 2 kSpuren, ... below `gruppen` and `speichere(c, r)`
// with its result, each group's reads before the stores of the group before it. For passes
// whose stores share words with the next group's reads but never change the values read: a
// load that partly overlaps a store still in flight would wait for it.
template <class R, class S>
[[gnu::always_inline]] inline void GruppenVersetzt(std::ptrdiff_t gruppen, const R& rechne, const S& speichere)
{
    const std::ptrdiff_t breite = 2 * kSpuren;
    if (gruppen <= 0)
        return;
    auto r = rechne(0);
    for (std::ptrdiff_t c = breite; c < gruppen; c += breite) {
        const auto naechste = rechne(c);
        speichere(c - breite, r);
        r = naechste;
    }
    speichere(gruppen - breite, r);
}

// Calls `lauf` with the set's tag where it takes one.
template <class F, class Satz>
[[gnu::always_inline]] inline void Rufe(const F& lauf, Satz satz)
{
    if constexpr (std::is_invocable_v<const F&, Satz>)
        lauf(satz);
    else
        lauf();
}

// Runs `lauf` built for AVX2 where that set is active, else for the base set. `lauf` and
// every lane helper it calls must be always inlined so that their code is built with it.
template <class F>
[[gnu::target("avx2")]] void LaufAvx2(const F& lauf)
{
    Rufe(lauf, SatzAvx2{});
}

template <class F>
void LaufBasis(const F& lauf)
{
    Rufe(lauf, SatzBasis{});
}

template <class F>
void MitBefehlssatz(const F& lauf)
{
    if (MitAvx2())
        LaufAvx2(lauf);
    else
        LaufBasis(lauf);
}

} // namespace spuren
