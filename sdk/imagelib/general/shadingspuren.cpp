/*
 * Picks the white-shading vector kernel for the active instruction set and hands back its count of
 * corrected pixels; AVX-512 processors use the AVX2 kernel.
 */
#include "shadingspuren.h"

#include "core/befehlssatz.h"

extern const WeissKorrekturKern kWeissKorrekturSse2;
extern const WeissKorrekturKern kWeissKorrekturAvx2;

std::int64_t WeissKorrekturSpuren(std::uint16_t* p, const std::uint16_t* schwarz, std::uint16_t abzug,
                                  const std::uint16_t* faktoren, int s, std::int32_t o, std::int32_t obergrenze,
                                  std::int64_t n)
{
    switch (AktiverBefehlssatz()) {
    case Befehlssatz::Avx512:
    case Befehlssatz::Avx2: return kWeissKorrekturAvx2(p, schwarz, abzug, faktoren, s, o, obergrenze, n);
    case Befehlssatz::Sse2: return kWeissKorrekturSse2(p, schwarz, abzug, faktoren, s, o, obergrenze, n);
    // Returning 0 leaves every pixel to the caller's scalar loop.
    default: return 0;
    }
}
