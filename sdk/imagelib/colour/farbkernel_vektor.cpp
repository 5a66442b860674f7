/*
 * Tests whether a fixed-point transformation fits the 16-bit lanes of the vector kernels, packs it
 * for them, and picks the kernel table of the active instruction set. A refusal can leave v partly
 * filled, so it may be used only after true.
 */
#include "colour/farbkernel_vektor.h"

#include "core/befehlssatz.h"

#include <algorithm>
#include <cstdlib>

extern const farbkernel::FarbKerne kFarbKerneSse2;
extern const farbkernel::FarbKerne kFarbKerneAvx2;
extern const farbkernel::FarbKerne kFarbKerneAvx512;

namespace farbkernel {

bool InVektorform(const Festkomma& f, Vektorform& v)
{
    // Offset 32768 still fits: sample 0 gives -32768, the lowest signed 16-bit value.
    if (!f.Passt32() || f.offset < 0 || f.offset > 32768)
        return false;
    for (int k = 0; k < 3; ++k) {
        // min(p, halt + offset) - offset in 16 bits.
        if (f.halt[k] > 32767 || f.halt[k] + f.offset < 0)
            return false;
        // With halt 1000 and offset 64 the limit is 1064; sample 5000 then gives 1064 - 64 = 1000,
        // as Halte does.
        v.grenze[k] = static_cast<std::uint16_t>(f.halt[k] + f.offset);
    }
    for (std::int32_t c : f.c)
        if (std::abs(c) > 32767)
            return false;
    v.offset = static_cast<std::uint16_t>(f.offset);
    for (int r = 0; r < 3; ++r) {
        // The mask keeps the sign bits of a negative low coefficient out of the high half.
        v.paar01[r] = static_cast<std::int32_t>((static_cast<std::uint32_t>(f.c[3 * r]) & 0xFFFFu) |
                                                (static_cast<std::uint32_t>(f.c[3 * r + 1]) << 16));
        v.paar2[r] = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.c[3 * r + 2]) & 0xFFFFu);
    }
    v.kappe = f.kappe;
    v.ueber = f.ueber;
    if (f.kappe < 0 || f.ueber < 0)
        return false;
    // Outputs are 0, a sum up to the clip limit or the overflow value, shifted.
    return (std::max(f.kappe, f.ueber) >> kSchieben) <= 65535;
}

const FarbKerne* SchnelleFarbKerne()
{
    switch (AktiverBefehlssatz()) {
    case Befehlssatz::Avx512: return &kFarbKerneAvx512;
    case Befehlssatz::Avx2: return &kFarbKerneAvx2;
    case Befehlssatz::Sse2: return &kFarbKerneSse2;
    default: return nullptr;
    }
}

}  // namespace farbkernel
