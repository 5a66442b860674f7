#pragma once
// Exact truncating division of bounded non-negative sums by a fixed divisor through one
// multiplication and a shift (internal). With M = ceil(2^k / d) and 2^k >= (Smax + 1) x d,
// (S x M) >> k equals S / d for every 0 <= S <= Smax. Falls back to the plain division
// when the product could leave 64 bits.

#include <cstdint>

class FesterTeiler
{
public:
    FesterTeiler() = default;

    FesterTeiler(std::uint64_t teiler, std::uint64_t groessteSumme) : d(teiler > 0 ? teiler : 1)
    {
        using u128 = unsigned __int128;
        const u128 ziel = static_cast<u128>(groessteSumme + 1) * d;
        int bits = 0;
        while (bits < 127 && (static_cast<u128>(1) << bits) < ziel)
            ++bits;
        if (bits >= 64)
            return;
        const u128 faktor = ((static_cast<u128>(1) << bits) + d - 1) / d;
        // Largest product: groessteSumme x faktor.
        if (static_cast<u128>(groessteSumme) * faktor >= (static_cast<u128>(1) << 64))
            return;
        m = static_cast<std::uint64_t>(faktor);
        k = bits;
        schnell = true;
        // The same product as the high half of a 32 x 32-bit multiplication, which vector
        // units do: M x 2^(32-k) fits 32 bits when d > 1 and k <= 32.
        if (k <= 32 && d > 1 && groessteSumme <= 0xFFFFFFFFull && (m << (32 - k)) <= 0xFFFFFFFFull)
            faktor32 = static_cast<std::uint32_t>(m << (32 - k));
    }

    std::uint64_t operator()(std::uint64_t summe) const { return schnell ? (summe * m) >> k : summe / d; }

    // F with (S x F) >> 32 == S / d for every allowed S (all below 2^32); 0 when there is none.
    std::uint32_t Faktor32() const { return faktor32; }

private:
    std::uint64_t d = 1;
    std::uint64_t m = 0;
    int k = 0;
    bool schnell = false;
    std::uint32_t faktor32 = 0;
};
