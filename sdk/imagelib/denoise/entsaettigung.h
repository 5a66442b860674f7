#pragma once
// The per-pixel rule shared by the sharpeners and the deconvolution (internal): green out =
// clip(G + S, 0, GwMax); each offset colour difference moves towards GwMax by E without
// crossing it.

#include <cstdint>

inline auto RegelPlusEntsaettigung(std::int32_t m)
{
    return [m](auto g, auto s, auto e, std::uint16_t r, std::uint16_t b, std::uint16_t& gAus, std::uint16_t& rAus,
               std::uint16_t& bAus) {
        using Zahl = decltype(g);
        const Zahl ri = r, bi = b, mz = m;
        rAus = static_cast<std::uint16_t>(ri > mz ? (ri - e > mz ? ri - e : mz) : (ri + e < mz ? ri + e : mz));
        bAus = static_cast<std::uint16_t>(bi > mz ? (bi - e > mz ? bi - e : mz) : (bi + e < mz ? bi + e : mz));
        const Zahl summe = g + s;
        gAus = static_cast<std::uint16_t>(summe < 0 ? 0 : (summe > mz ? mz : summe));
    };
}
